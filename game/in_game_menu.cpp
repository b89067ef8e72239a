// The in-game menu: its entries and their actions, the questions it asks, the sound toggle
// and help pages, and its drawing with the entries' touch boxes. It also serves the help
// screens (4, 26, 27) outside a match.
#include <algorithm>
#include <cstdint>

#include "device/graphics.h"
#include "device/image.h"
#include "device/sound_glue.h"
#include "game/cae.h"
#include "game/cgame.h"
#include "game/zentukr09.h"
#include "match/ctennis.h"
#include "runtime/frames.h"
#include "runtime/lang_system.h"
#include "runtime/log.h"
#include "runtime/static_class.h"
#include "runtime/string.h"
#include "tools/data/resource_ids.h"
#include "training/ctraining.h"

namespace sorv {

namespace {

// Screen codes.
constexpr int32_t kMatchMenu = 20, kLeaveQuestion = 21, kHelpMenu = 22, kQuitQuestion = 23;
constexpr int32_t kCareerLeaveQuestion = 24, kTrainingMenu = 25, kControlsHelp = 26, kSkillsHelp = 27;
constexpr int32_t kCareerMatchMenu = 28, kRetireQuestion = 29;
constexpr int32_t kAchievementsTable = 63, kAchievementsView = 64, kRecordsView = 65;
// Menu ids.
constexpr int32_t kMatchLayout = 27, kTrainingLayout = 54, kAchievementsList = 19, kRecordsList = 20;
constexpr int32_t kTitleItem = 7, kFirstRowItem = 21, kSecondRowItem = 22;
constexpr int32_t kTrainingFirstRow = 6, kTrainingSecondRow = 7;
constexpr int32_t kUpArrowItem = 28, kDownArrowItem = 29;
// Entry codes (their text ids of text pack 0).
constexpr int32_t kResume = 1, kLeave = 2, kSound = 3, kHelp = 4, kAchievements = 5, kQuit = 6;
constexpr int32_t kRetire = 7, kCareerLeave = 8, kControls = 34, kSkills = 77;
constexpr int32_t kAchievementList = 228, kRecordList = 229;
constexpr int32_t kSetTitleText = 89, kTrainingTitleText = 31;
constexpr int32_t kYesLabel = 13, kNoLabel = 14, kCancelLabel = 10;

// Each mask joins the game-key bits that count as one action; the action is taken when any of its
// bits is set in keysPressed.
constexpr int32_t kDownKeys = 0x1100, kUpKeys = 0x2004, kSelectKeys = 0x50020;
constexpr int32_t kSideKeys = 0xC050, kLeftKeys = 0x4010;
constexpr int32_t kBackKey = 0x20000, kConfirmKey = 0x40000;
// Left or right flips the sound at most once within this many milliseconds.
constexpr int64_t kSoundToggleGapMs = 400;
constexpr int32_t kSoundSample = 2;
constexpr int32_t kEntryBoxW = 310, kEntryBoxH = 60;
constexpr int32_t kHelpLayout = 29, kHelpTopFrame = 1, kHelpBottomFrame = 4, kHelpFirstRow = 9, kHelpSecondRow = 10;

// A new run starts with no pending touch, the help on its first page and four help pages.
void resetMenuStatics() {
  CGame::igmPointerChosen = false;
  CGame::igmPointerItem = -1;
  CGame::lastSoundToggleTime = 0;
  CGame::helpPage = 0;
  CGame::helpPageCount = 4;
}

// The packed item position keeps y in its upper 16 bits.
int32_t yOfItem(int32_t menu, int32_t item) { return CGame::GetMenuItemPosition(menu, item) >> 16; }

int32_t entryCount() {
  IntArray* list = CGame::menuItems.get();
  return isNull(list) ? 0 : list->length;
}

int32_t entryAt(int32_t i) { return aload(CGame::menuItems.get(), i); }

// The code of the entry chosen on the menu one level up, -1 when there is none.
int32_t parentEntry() {
  // getParentMenuId serves as the cursor into the parent menu's list; a negative parent, a null
  // list or a cursor outside the list gives -1.
  const int32_t parent = CGame::getParentMenu();
  IntArray* list = parent < 0 ? nullptr : CGame::getMenuString(parent);
  const int32_t cursor = CGame::getParentMenuId();
  if (isNull(list) || cursor < 0 || cursor >= list->length) return -1;
  return list->elements()[cursor];
}

void resumePlay() {
  CGame::MenuPopState();
  GameSound::resumeMusic();
}

// Codes not listed here, the sound entry among them, do nothing when selected; each view entry
// builds its view before the screen that paints it is pushed.
void runEntry(int32_t code) {
  switch (code) {
    case kResume: return resumePlay();
    case kLeave: case kCareerLeave: return CGame::MenuPush(kLeaveQuestion);
    case kHelp: return CGame::MenuPush(kHelpMenu);
    case kAchievements: return CGame::MenuPush(kAchievementsTable);
    case kQuit: return CGame::MenuPush(kQuitQuestion);
    case kRetire: return CGame::MenuPush(kRetireQuestion);
    case kControls:
      CGame::helpPage = 0;
      return CGame::MenuPush(kControlsHelp);
    case kSkills: return CGame::MenuPush(kSkillsHelp);
    case kAchievementList:
      CGame::initAchiView();
      return CGame::MenuPush(kAchievementsView);
    case kRecordList:
      CGame::initRecordView();
      return CGame::MenuPush(kRecordsView);
    default: return;  // the sound entry changes with left and right only
  }
}

void toggleSound() {
  const int64_t now = System::currentTimeMillis();
  // A second toggle within kSoundToggleGapMs of the last one is dropped, so two presses close
  // together flip the sound only once.
  if (now - CGame::lastSoundToggleTime <= kSoundToggleGapMs) return;
  // Option 0 at 1 becomes 0 and stops all sound; any other value becomes 1 and plays a sample.
  const int32_t on = CGame::optionValue(0) == 1 ? 0 : 1;
  astore(CGame::optionValues.get(), 0, on);
  if (on == 1) {
    GameSound::play(kSoundSample, false);
  } else {
    GameSound::stopAll();
  }
  CGame::lastSoundToggleTime = now;
}

void turnHelpPage(bool back) {
  const int32_t count = CGame::helpPageCount;
  if (count <= 0) return;
  // Adding count before the second modulo keeps the page in range when stepping back: page 0 of 4
  // goes to (-1 % 4 + 4) % 4 = 3.
  CGame::helpPage = ((back ? CGame::helpPage - 1 : CGame::helpPage + 1) % count + count) % count;
}

void leaveMatch() {
  CGame::key_resetKey();
  // A plain leave goes straight to the main menu; leaving any match other than training asks the
  // career leave question first; leaving training saves the career record, unloads training and
  // clears the menus.
  if (parentEntry() == kLeave) return CGame::backToMainMenu();
  if (CTennis::matchKind != CTennis::kKindTraining) return CGame::MenuPush(kCareerLeaveQuestion);
  CGame::switch2CareerUpdate(true);
  CGame::RMS(true, CGame::kCareerRecord);
  CTraining::unload();
  CGame::MenuClear();
}

// Retiring ends the tournament as lost and closes the week, as a lost match's table does:
// the weekly update counts in the points of the round reached, and the next week follows.
void retire() {
  CGame::tournamentResult = -1;
  CGame::tournamentStrokes = 0;
  GameSound::stopAll();
  CTennis::deInit();
  CGame::matchObject = nullptr;
  CGame::MenuClear();
  CGame::switch2CareerUpdate(true);
}

// Reached with the confirm key; only the four question screens act on it.
void confirm(int32_t screen) {
  switch (screen) {
    case kLeaveQuestion: return leaveMatch();
    case kQuitQuestion: return ZentuKR09::quitApp();
    case kCareerLeaveQuestion: return CGame::backToMainMenu();
    case kRetireQuestion: return retire();
    default: return;
  }
}

void back(int32_t screen) {
  // Closing a menu over play pops both the game state and the menu; backing out of the career
  // leave question still saves the career record before returning to the main menu; any other
  // screen steps back one menu.
  if (screen == kMatchMenu || screen == kTrainingMenu || screen == kCareerMatchMenu) {
    CGame::POP_STATE();
    CGame::MenuPop();
    GameSound::resumeMusic();
  } else if (screen == kCareerLeaveQuestion) {
    CGame::RMS(true, CGame::kCareerRecord);
    CGame::backToMainMenu();
  } else {
    CGame::MenuPop();
  }
}

// The two-row window of the match menu follows the selection, also when it wraps round.
int32_t firstShownRow(int32_t count) {
  CGame::Calc_my_start_off();
  const int32_t selection = CGame::menuCursor;
  // The window stays put unless the selection leaves it, then moves just enough: first row 1 with
  // selection 3 becomes 2, and a wrap to selection 0 makes it 0; the result is then held within 0
  // to count - 2.
  int32_t first = std::clamp(CGame::setupFirstRow, selection - 1, selection);
  first = std::clamp(first, 0, std::max(count - 2, 0));
  CGame::setupFirstRow = first;
  return first;
}

void touchEntry(int32_t i, int32_t x, int32_t y) {
  // Pressing or dragging over the box only moves the highlight; a release inside it also records
  // the entry and sets igmPointerChosen, which the next updateIGM treats like the select key.
  if ((CGame::pointerDown && CGame::isPointerClickedInBox(x, y, kEntryBoxW, kEntryBoxH, false)) ||
      CGame::isPointerDraggingInBox(x, y, kEntryBoxW, kEntryBoxH, false)) {
    CGame::menuCursor = i;
  }
  if (CGame::isPointerReleasedInBox(x, y, kEntryBoxW, kEntryBoxH, true)) {
    CGame::menuCursor = i;
    CGame::igmPointerItem = i;
    CGame::igmPointerChosen = true;
    Debug::trace("%s", String::toUtf8(StaticClass::getConstant(kConstEntryTouched)).c_str());
  }
}

}  // namespace

SORV_STATIC_INIT(kCGame, resetMenuStatics);

void CGame::updateIGM() {
  SORV_FRAME("CGame.updateIGM()V");
  const int32_t screen = menuScreenCode;
  const int32_t keys = keysPressed;
  const int32_t count = entryCount();
  // Up and down wrap round the entries: with 4 entries, down from 3 goes to 0 and up from 0 goes
  // to 3.
  if (count > 0) {
    if ((keys & kDownKeys) != 0) {
      menuCursor = (menuCursor + 1) % count;
      lastNavKey = kDownKeys;
    } else if ((keys & kUpKeys) != 0) {
      menuCursor = (menuCursor + count - 1) % count;
      lastNavKey = kUpKeys;
    } else if ((keys & kSelectKeys) != 0 || igmPointerChosen) {
      igmPointerChosen = false;
      if (menuCursor >= 0 && menuCursor < count) runEntry(entryAt(menuCursor));
    }
  }
  // Cleared even with no entries, so a touch from this frame cannot select on a later screen.
  igmPointerChosen = false;
  // Left or right turns the help page on the controls screen, or flips the sound while the sound
  // entry is highlighted.
  if ((keysPressed & kSideKeys) != 0) {
    if (screen == kControlsHelp) {
      turnHelpPage((keysPressed & kLeftKeys) != 0);
    } else if (menuCursor >= 0 && menuCursor < entryCount() && entryAt(menuCursor) == kSound) {
      toggleSound();
    }
  }
  // The views have no entry list: the browser scrolls over the achievements, the records list
  // over CAE's records.
  if ((keysPressed & (kUpKeys | kDownKeys)) != 0 && screen == kAchievementsView) {
    MenuProcessInput(kAchievementsList, achiTitleIds.get(), 0, true);
  } else if ((keysPressed & (kUpKeys | kDownKeys)) != 0 && screen == kRecordsView) {
    MenuProcessInput(kRecordsList, CAE::achiRecords.get(), 0, true);
  }
  // If an entry's action has already changed the screen, back and confirm are left to the new
  // screen; back is checked first, so a frame with both keys never confirms.
  if (menuScreenCode != screen) return;
  if ((keysPressed & kBackKey) != 0) return back(screen);
  if ((keysPressed & kConfirmKey) != 0) confirm(screen);
}

void CGame::paintIGM() {
  SORV_FRAME("CGame.paintIGM()V");
  switch (menuScreenCode) {
    case kMatchMenu: case kCareerMatchMenu: {
      DrawMenu(kMatchLayout, false);
      String* title = GetString(1, kSetTitleText);
      // The set number replaces '#', counted from 1: setIndex 0 shows '1'.
      if (!isNull(title)) title = String::replace(title, '#', '1' + CTennis::setIndex);
      DrawStringAsItem(title, kMatchLayout, kTitleItem, false);
      paintMatchStatistic();
      const int32_t y = yOfItem(kMatchLayout, kFirstRowItem);
      // The distance between the first two row items is the step for every drawn row.
      drawIGMItems(0, y, yOfItem(kMatchLayout, kSecondRowItem) - y, 0);
      break;
    }
    case kTrainingMenu: {
      DrawMenu(kTrainingLayout, false);
      drawBk(GetString(0, kTrainingTitleText), kCancelLabel, -1, nullptr);
      const int32_t y = yOfItem(kTrainingLayout, kTrainingFirstRow);
      drawIGMItems(0, y, yOfItem(kTrainingLayout, kTrainingSecondRow) - y, 0);
      break;
    }
    case kLeaveQuestion: case kQuitQuestion: case kCareerLeaveQuestion: case kRetireQuestion:
      // A question shows its first entry's text as the message, with the no and yes labels.
      drawBk(nullptr, kNoLabel, kYesLabel, entryCount() > 0 ? GetString(0, entryAt(0)) : nullptr);
      break;
    case kHelpMenu: MenuPaint_Help(); break;
    case kControlsHelp: drawControlsHelp(); break;
    case kSkillsHelp: drawSkillsHelp(); break;
    case kAchievementsTable: menuPaint_achiTable(0); break;
    case kAchievementsView: menuPaint_achiViewAchi(); break;
    case kRecordsView: menuPaint_achiViewRec(); break;
    default: break;
  }
}

void CGame::drawIGMItems(int32_t x, int32_t y, int32_t dy, int32_t menuArg) {
  SORV_FRAME("CGame.drawIGMItems(IIII)V");
  const int32_t count = entryCount();
  if (count <= 0) return;
  // Only the match menus show a two-row window that follows the selection; other screens draw
  // every entry.
  const bool window = menuScreenCode == kMatchMenu || menuScreenCode == kCareerMatchMenu;
  const int32_t first = window ? firstShownRow(count) : 0;
  const int32_t last = window ? std::min(first + 2, count) : count;
  for (int32_t i = first; i < last; i++, y += dy) {
    const int32_t code = entryAt(i);
    ObjectArray* names = nullptr;
    int32_t value = 0;
    // The sound entry draws its choices from option list 0 with the current sound value; other
    // entries draw with no choices and value 0.
    if (code == kSound && !isNull(optionTexts.get()) && optionTexts->length > 0) {
      names = static_cast<ObjectArray*>(optionTexts->elements()[0]);
      value = optionValue(0);
    }
    drawOptMenu(menuArg, code, names, x, y, 0, 0, value, i == menuCursor, false);
    touchEntry(i, x, y);
  }
  if (window) Paint_ArrowsUpDn(kMatchLayout, kUpArrowItem, kDownArrowItem);
}

void CGame::MenuPaint_Help() {
  SORV_FRAME("CGame.MenuPaint_Help()V");
  if (isNull(gfx)) return reportError("NullPointer");
  // The screen buffer is drawn first as the background of the help.
  if (!isNull(screenBuffer)) gfx->drawImage(screenBuffer, 0, 0, 0);
  drawBk(nullptr, -1, -1, nullptr);
  if (GET_CURRENT_STATE() == CGame::kPlainMenuState) {
    DrawFrameAsItem(-1, -1, kHelpLayout, kHelpTopFrame, false);
    DrawFrameAsItem(-1, -1, kHelpLayout, kHelpBottomFrame, false);
  }
  DrawMenu(kHelpLayout, true);
  const int32_t y = yOfItem(kHelpLayout, kHelpFirstRow);
  drawIGMItems(0, y, yOfItem(kHelpLayout, kHelpSecondRow) - y, 0);
}

}  // namespace sorv
