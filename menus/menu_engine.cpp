// The menu engine's state: the current screen and its entry list, the cursor and scrolled
// window, the menu stack, and keyboard navigation over a menu or a given list.
#include <cstdint>

#include "game/cae.h"
#include "game/cgame.h"
#include "menus/menu_record.h"
#include "menus/row_tap.h"
#include "promo/igp.h"
#include "runtime/frames.h"
#include "tools/data/menu_screens.h"
#include "tools/data/resource_ids.h"

namespace sorv {

namespace {

// One level fewer than the stack arrays hold: MenuPush saves a screen only while menuDepth is
// below this.
constexpr int32_t kSavedLevels = CGame::kMenuStackLevels - 1;
constexpr int32_t kMainMenuScreen = 1, kRecordsScreen = 12;
constexpr int32_t kSetupScreen = 7, kInGameSetupScreen = 34;
// The main menu panel starts at item 11 of menu 5 and runs 84 frames, the count
// drawAchievementInMainMenu counts down from.
constexpr int32_t kPanelMenu = 5, kPanelItem = 11, kPanelFrames = 84;
constexpr int32_t kPrevVertical = 0x2004, kNextVertical = 0x1100;
constexpr int32_t kPrevHorizontal = 0x4010, kNextHorizontal = 0x8040;

// Copies a constant prepared list into a new array on each call; an index outside the table, or a
// failed allocation, gives null.
IntArray* preparedList(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(std::size(kPreparedLists))) return nullptr;
  const PreparedList& source = kPreparedLists[index];
  IntArray* list = Array::newIntArray(source.count);
  if (isNull(list)) return nullptr;
  for (int32_t i = 0; i < source.count; i++) list->elements()[i] = source.ids[i];
  return list;
}

// Needs two or more entries; a list of one gives null rather than an empty array.
IntArray* withoutLast(IntArray* list) {
  if (isNull(list) || list->length < 2) return nullptr;
  IntArray* shorter = Array::newIntArray(list->length - 1);
  if (isNull(shorter)) return nullptr;
  for (int32_t i = 0; i < shorter->length; i++) shorter->elements()[i] = list->elements()[i];
  return shorter;
}

// Both promotions available pick the third main menu, VIP alone the fourth, the promotion alone
// the second, and neither the first.
int32_t mainMenuId() {
  const bool vip = IGP::isZVipAvailable(), promo = IGP::IsAvailable();
  return vip && promo ? kMainMenus[2] : vip ? kMainMenus[3] : promo ? kMainMenus[1] : kMainMenus[0];
}

}  // namespace

IntArray* CGame::getMenuString(int32_t screen) {
  SORV_FRAME("CGame.getMenuString(I)[I");
  if (screen < 0 || screen >= kScreenCount) return nullptr;
  const ScreenSource& source = kScreenTable[static_cast<size_t>(screen)];
  switch (source.kind) {
    case ScreenList::kPrepared: return preparedList(source.value);
    case ScreenList::kMenu: return MenuGetMenuItemList(source.value);
    case ScreenList::kMenuButLast: return withoutLast(MenuGetMenuItemList(source.value));
    case ScreenList::kMainMenu: return MenuGetMenuItemList(mainMenuId());
    case ScreenList::kNone: return nullptr;
  }
  // Reached only by a kind outside the enum's listed values.
  return nullptr;
}

void CGame::ConfigMenu(int32_t screen) {
  SORV_FRAME("CGame.ConfigMenu(I)V");
  // Resets the cursor and roster rows but not menuScroll, which MenuPush zeroes and MenuPop
  // restores through Set_MenuItem_StartOff.
  menuCursor = 0;
  rosterFirst0 = rosterFirst1 = 0;
  menuScreenCode = screen;
  menuItems = getMenuString(screen);
  if (screen == kMainMenuScreen) {
    // Entering the main menu puts its panel at the layout position (x in the low 16 bits, y in the
    // high 16) with 84 frames to run, and sets the selection delay to -1 so MenuUpdate_mainmenu
    // reads keys again.
    const int32_t at = GetMenuItemPosition(kPanelMenu, kPanelItem);
    panelX = static_cast<int16_t>(at);
    panelY = at >> 16;
    panelCounter = kPanelFrames;
    mainMenuDelay = -1;
  }
}

void CGame::SetMenu(int32_t screen) {
  SORV_FRAME("CGame.SetMenu(I)V");
  key_resetKey();
  ConfigMenu(screen);
  // Depth 0 drops every saved screen, so a later MenuPop stays on this one.
  menuDepth = 0;
}

void CGame::MenuPopState() {
  // Menu and state come off in the reverse of MenuPushState's order.
  MenuPop();
  POP_STATE();
}

void CGame::MenuPushState(int32_t screen, int32_t state) {
  MenuPush(screen);
  PUSH_STATE(state);
}

void CGame::MenuPush(int32_t screen) {
  SORV_FRAME("CGame.MenuPush(I)V");
  key_resetKey();
  repaintAll = true;
  row_tap::end();  // a tap left pending fires on no screen of the new one
  // A full stack switches the screen without saving the one below.
  if (menuDepth < kSavedLevels) {
    // Each level saves the screen, its cursor and rosterFirst0; rosterFirst1 is not saved, and
    // MenuPop gives it rosterFirst0's value.
    menuStackScreen[menuDepth] = menuScreenCode;
    menuStackCursor[menuDepth] = menuCursor;
    menuStackFirst[menuDepth] = rosterFirst0;
    menuDepth++;
  }
  ConfigMenu(screen);
  menuScroll = 0;
}

void CGame::MenuPop() {
  SORV_FRAME("CGame.MenuPop()V");
  repaintAll = true;
  key_resetKey();
  row_tap::end();
  // At depth 0 the screen stays, but the picked avatars are still cleared and the scroll still
  // restored.
  if (menuDepth > 0) {
    menuDepth--;
    ConfigMenu(menuStackScreen[menuDepth]);
    menuCursor = menuStackCursor[menuDepth];
    rosterFirst0 = rosterFirst1 = menuStackFirst[menuDepth];
  }
  for (int32_t& picked : pickedAvatars) picked = -1;
  pickIndex = 0;
  // Restores the scroll saved by Backup_MenuItem_StartOff for the main menu and records screens.
  Set_MenuItem_StartOff();
}

void CGame::MenuClear() {
  menuCursor = 0;
  rosterFirst0 = rosterFirst1 = 0;
  menuItems = nullptr;
  menuScreenCode = -1;
  menuDepth = 0;
}

// The screen below the current one on the stack, or -1 at the top level.
int32_t CGame::getParentMenu() { return menuDepth > 0 ? menuStackScreen[menuDepth - 1] : -1; }

// The cursor that screen below had when it was left, or -1 at the top level.
int32_t CGame::getParentMenuId() { return menuDepth > 0 ? menuStackCursor[menuDepth - 1] : -1; }

void CGame::SetMenuLevel(int32_t state, int32_t cursor) {
  // The previous state and cursor are kept before the new ones are set; scroll, counters and the
  // about marker start over.
  menuPrevState = menuState;
  menuPrevCursor = menuCursor;
  menuState = state;
  menuCursor = cursor;
  menuScroll = 0;
  menuLabelNum = 0;
  menuFrames = menuMoveFrames = 0;
  menuPaintCount = 0;
  menuHighlightText = -1;
  aboutCounter = 0;
  aboutMarker = -1;
  setMenuNeedReflash();
}

void CGame::setMenuNeedReflash() { menuNeedReflash = true; }

// Cursor 2 with menuScroll 3 gives entry 5.
int32_t CGame::MenuGetHighLightItem() { return menuCursor + menuScroll; }

void CGame::MenuProcessInput(int32_t menu, IntArray* list, int32_t direction, bool enabled) {
  SORV_FRAME("CGame.MenuProcessInput(I[IIZ)V");
  if (keysPressed == 0 || !enabled) return;
  const int32_t o = MenuOffset(menu);
  if (o < 0) return;
  const int8_t* b = menuData->elements();
  const int32_t labelNum = b[o + menu_record::kLabels] + 1;
  const int32_t rows = b[o + menu_record::kRows] + 1;
  menuLabelNum = labelNum;
  int32_t count = 0;
  bool hasList = !isNull(list);
  if (hasList) {
    // The records list takes CAE's 16 values and shows records 0 to 14: slot 15 (the serve
    // record in the other unit) is never a position.
    count = list == CAE::achiRecords.get() ? list->length - 1 : list->length;
  } else if (IntArray* ids = GetMenu(menu); !isNull(ids)) {
    hasList = true;
    count = ids->length - 1;  // after the list header
  }
  // A list longer than the rows scrolls; a list that fits moves only the cursor.
  const bool scrolling = hasList && rows < count;
  int32_t prev = -1, next = -1;
  if (direction == 0) {
    prev = kPrevVertical;
    next = kNextVertical;
  } else if (direction == 1) {
    prev = kPrevHorizontal;
    next = kNextHorizontal;
  }
  int32_t positions = labelNum;
  // A list that fits wraps over its own length: 3 entries in 5 rows cycle the cursor through 0 to
  // 2.
  if (!scrolling && hasList) positions = rows < count ? rows : count;
  // With no positions (a label count of 0, an empty list) nothing moves: the steps below
  // would divide by zero.
  bool moved = false, handled = false;
  if ((keysPressed & prev) != 0) {
    handled = true;
    // At the top row the list scrolls back by one, but stops at scroll 0 without wrapping.
    if (scrolling && menuCursor == 0) {
      if (menuScroll > 0) {
        menuScroll = (menuScroll + count - 1) % count;
        moved = true;
      }
    } else if (positions > 0) {
      // Cursor 0 with 4 positions wraps to 3.
      menuCursor = (menuCursor + positions - 1) % positions;
      moved = true;
    }
  } else if ((keysPressed & next) != 0) {
    handled = true;
    // At the last label row the list scrolls on while menuScroll is below count - labelNum: 8
    // entries with 5 labels stop at scroll 3, showing entries 3 to 7.
    if (scrolling && menuCursor >= labelNum - 1) {
      if (menuScroll < count - labelNum) {
        menuScroll = (menuScroll + count + 1) % count;
        moved = true;
      }
    } else if (positions > 0) {
      menuCursor = (menuCursor + positions + 1) % positions;
      moved = true;
    }
  }
  // A handled key is consumed and the ticker restarts; menuMoveFrames goes back to 0 only on a
  // real move, restarting the highlight animation.
  if (handled) {
    key_resetKey();
    scrollStringX = kTickerRestart;
    if (moved) menuMoveFrames = 0;
  }
  // Runs on every call that gets past the early returns, keeping the saved scroll of screens 1 and
  // 12 current.
  Backup_MenuItem_StartOff();
}

void CGame::Backup_MenuItem_StartOff() {
  if (menuScreenCode == kMainMenuScreen) menuSavedScroll1 = menuScroll;
  if (menuScreenCode == kRecordsScreen) menuSavedScroll12 = menuScroll;
}

void CGame::Set_MenuItem_StartOff() {
  switch (menuScreenCode) {
    case kMainMenuScreen: menuScroll = menuSavedScroll1; break;
    case kRecordsScreen: menuScroll = menuSavedScroll12; break;
    case kSetupScreen:
    // The set-up screens reset their two-row window and leave menuScroll as it is.
    case kInGameSetupScreen: setupFirstRow = 0; break;
    default: menuScroll = 0; break;
  }
}

// The two-row window of the set-up screens follows the cursor one row at a time.
void CGame::Calc_my_start_off() {
  if ((lastNavKey & kNextVertical) != 0) {
    // Cursor 3 with first row 1 moves the window to rows 2 and 3; moving up above the first row
    // pulls it back by one.
    if (setupFirstRow + 2 <= menuCursor) setupFirstRow++;
  } else if ((lastNavKey & kPrevVertical) != 0) {
    if (setupFirstRow > menuCursor) setupFirstRow--;
  }
}

}  // namespace sorv
