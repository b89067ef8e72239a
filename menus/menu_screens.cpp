// The per-screen update and paint of the menu states, and the two training choice lists
// (game, then level), which stop at both ends.
#include <algorithm>
#include <cstdint>

#include "device/sound_glue.h"
#include "game/cgame.h"
#include "menus/menu_paint.h"
#include "runtime/frames.h"
#include "runtime/string.h"
#include "training/ctraining.h"

namespace sorv {

namespace {

// These are the screen codes of the training game list and the training level list.
constexpr int32_t kGameList = 5, kLevelList = 6;
constexpr int32_t kPrevKeys = 0x2004, kNextKeys = 0x1100, kSelectKeys = 0x50020, kBackKey = 0x20000;
constexpr int32_t kFirstTrainingText = 15;
constexpr int32_t kGameTitle = 14, kLevelTitle = 20, kLeftLabel = 10, kRightLabel = 11;
constexpr int32_t kRowY = 110, kRowStep = 20;
constexpr int32_t kRowMenu = 12, kRowBackItem = 0;
constexpr int32_t kBarColour = 0x331FB7, kBarY = 285, kBarHeight = 13, kBarAlpha = 70;

// On the level list the last entry is the unlocked level, capped at kLevelCount - 1. For example,
// unlocked level 7 with 5 levels gives 4. Other screens use the last index of menuItems, or -1
// when it is null.
int32_t lastEntry(int32_t screen) {
  if (screen == kLevelList) return std::min<int32_t>(CTraining::unlockedLevel, CTraining::kLevelCount - 1);
  IntArray* entries = CGame::menuItems.get();
  return isNull(entries) ? -1 : entries->length - 1;
}

int32_t lastEntryOf() { return lastEntry(CGame::menuScreenCode); }
int32_t xOfPair(int32_t packed) { return static_cast<int16_t>(packed); }
int32_t yOfPair(int32_t packed) { return packed >> 16; }

// Rows step by the style-0 row's height: the 20 pixels of the list would overlap its rows.
int32_t rowStep() {
  // This is the larger of 20 and the height of the style-0 row background. A 45-pixel row gives a
  // step of 45.
  return std::max(kRowStep, yOfPair(CGame::GetMenuItemSize(kRowMenu, kRowBackItem)));
}

// A press or drag on a row moves the cursor there, a release on it selects it.
bool rowReleased() {
  IntArray* entries = CGame::menuItems.get();
  // Touch checks cover only rows up to the last selectable entry, so level rows past the unlocked
  // one take no touches.
  const int32_t count = std::min(isNull(entries) ? 0 : entries->length, lastEntryOf() + 1);
  const int32_t w = xOfPair(CGame::GetMenuItemSize(kRowMenu, kRowBackItem)), h = rowStep();
  for (int32_t i = 0; i < count; i++) {
    // Row i's box starts at y = 110 + step * i. This is the same layout paintTrainingList uses.
    const int32_t y = kRowY + rowStep() * i;
    if ((CGame::pointerDown && CGame::isPointerClickedInBox(0, y, w, h, false)) ||
        CGame::isPointerDraggingInBox(0, y, w, h, false)) {
      CGame::menuCursor = i;
    }
    // The first row released on ends the scan. That row becomes the cursor, and its release counts
    // as select.
    if (CGame::isPointerReleasedInBox(0, y, w, h, true)) {
      CGame::menuCursor = i;
      return true;
    }
  }
  return false;
}

void updateTrainingList(int32_t screen) {
  // A row release replaces the frame's keys with the select keys, so the tapped row is chosen
  // below.
  const int32_t keys = rowReleased() ? kSelectKeys : CGame::keysPressed;
  // Only one action runs per frame, checked in this order: previous, next, select, back.
  if ((keys & kPrevKeys) != 0) {
    // The cursor stops at both ends and does not wrap: it never goes below 0 or past lastEntry.
    if (CGame::menuCursor > 0) CGame::menuCursor--;
  } else if ((keys & kNextKeys) != 0) {
    if (CGame::menuCursor < lastEntry(screen)) CGame::menuCursor++;
  } else if ((keys & kSelectKeys) != 0) {
    if (screen == kGameList) {
      IntArray* entries = CGame::menuItems.get();
      if (isNull(entries) || CGame::menuCursor < 0 || CGame::menuCursor >= entries->length) return;
      // The game number is the entry's text id minus 15, so text 15 is game 0.
      CTraining::selectGame(static_cast<int8_t>(entries->elements()[CGame::menuCursor] - kFirstTrainingText));
      CGame::MenuPushState(kLevelList, CGame::kCheatMenuState);
    } else {
      CTraining::selectLevel(static_cast<int8_t>(CGame::menuCursor));
      CGame::PUSH_STATE(CGame::kTrainingLoadState);
      // All sounds stop once the training load has been pushed.
      GameSound::stopAll();
    }
  } else if ((keys & kBackKey) != 0) {
    CGame::MenuPopState();
  }
}

void paintTrainingList(int32_t screen) {
  CGame::drawInterfaceBk(CGame::GetString(2, screen == kGameList ? kGameTitle : kLevelTitle), kLeftLabel,
                          kRightLabel);
  // The bar goes under the rows: our rows are taller than its place assumes, and drawn
  // last it ran across the fourth row's text.
  CGame::fillRect(CGame::GetMenuGfx(), kBarColour, 0, kBarY, CGame::kGameWidth, kBarHeight, kBarAlpha);
  IntArray* entries = CGame::menuItems.get();
  const int32_t count = isNull(entries) ? 0 : entries->length;
  for (int32_t i = 0; i < count; i++) {
    // The row under the cursor is drawn highlighted. Rows use style 0 with no values, so they show
    // no arrows.
    CGame::drawMenuItem(2, CGame::menuItems->elements()[i], -1, kRowY + rowStep() * i, 0, i == CGame::menuCursor);
  }
}

}  // namespace

void CGame::MenuUpdate() {
  SORV_FRAME("CGame.MenuUpdate()V");
  // Screen codes that are not listed get no update.
  switch (menuScreenCode) {
    case 1: case 50: MenuUpdate_mainmenu(); break;
    case 2: MenuUpdate_option(); break;
    case 4: case 26: case 27: updateIGM(); break;
    case kGameList: case kLevelList: updateTrainingList(menuScreenCode); break;
    case 11: case 60: case 61: MenuUpdate_Load(); break;
    default: break;
  }
}

void CGame::MenuPaint() {
  SORV_FRAME("CGame.MenuPaint()V");
  switch (menuScreenCode) {
    case 1: case 50: MenuPaint_MainMenu(GetMenuGfx(), 80, 94, 150, 120); break;
    case 2: MenuPaint_option(); break;
    case 4: MenuPaint_Help(); break;
    case kGameList: case kLevelList: paintTrainingList(menuScreenCode); break;
    // Screen 62 is painted by the load screen but has no update case.
    case 11: case 60: case 61: case 62: MenuPaint_Load(); break;
    case 26: drawControlsHelp(); break;
    case 27: drawSkillsHelp(); break;
    default: break;
  }
}

}  // namespace sorv
