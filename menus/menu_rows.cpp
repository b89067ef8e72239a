// Option rows (a title, a value between two arrows that take touches) and the main menu's
// fly-in of its labels.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "device/graphics.h"
#include "device/image.h"
#include "game/cgame.h"
#include "menus/arrow_touch.h"
#include "runtime/frames.h"
#include "runtime/string.h"

namespace sorv {

namespace {

// Indexed by the style argument of drawOptMenu: style 0 draws with menu 12, style 1 with menu 36,
// style 2 with menu 61. drawOptMenu draws nothing for any other style.
constexpr int32_t kRowMenus[] = {12, 36, 61};
constexpr int32_t kBackgroundItem = 0, kFrameItem = 1, kTitleItem = 2;
constexpr int32_t kRightArrowItem = 3, kLeftArrowItem = 4, kValueItem = 5;
constexpr int32_t kValueStep = 2;
// Each arrow sits this far past the value text's half width, measured from the value item's
// position. For a value 100 pixels wide, half is 50 + 24 = 74, so the arrows go at vx - 74 and vx
// + 74.
constexpr int32_t kArrowGap = 24;
// The two touch boxes meet at the value item's x. The left box spans vx - 210 to vx and the right
// box spans vx to vx + 210. Both span vy - 35 to vy + 35.
constexpr int32_t kTouchWidth = 210, kTouchHeight = 70;
// Arrow animations: plain, pressed, released; the set-up screens take menu 39's.
constexpr int32_t kLeftPressed = 7, kRightPressed = 6, kLeftReleased = 9, kRightReleased = 8;
constexpr int32_t kSetupArrowMenu = 39;
constexpr int32_t kSetupLeftPressed = 17, kSetupRightPressed = 16;
constexpr int32_t kSetupLeftReleased = 19, kSetupRightReleased = 18;
constexpr int32_t kLeftKeys = 0x4010, kRightKeys = 0x8040;

// Label i starts off screen at x = 800 + 10 * i, so label 0 starts at 800 and label 3 at 830. Each
// painted frame moves every label 46 pixels left until it reaches its target.
constexpr int32_t kFlyStart = 800, kFlyApart = 10, kFlyStep = 46;
constexpr int32_t kFlyFrames[] = {1, 5, 2, 6, 4};
constexpr int32_t kFlyStrings[] = {3, 7};
// Button i of the fly-in is menu item 12 + i, and its text is item 16 + i.
constexpr int32_t kFirstButton = 12, kFirstLabel = 16;

// A packed position holds a signed x in its low 16 bits and y in its high 16 bits. For example,
// 0x0064FFF6 gives x = -10 and y = 100.
int32_t xOf(int32_t packed) { return static_cast<int16_t>(packed); }
int32_t yOf(int32_t packed) { return packed >> 16; }

// One arrow: its animation follows the pointer, and a release presses its key. The set-up
// screens show menu 39's arrow items while pressed and released.
void drawArrow(int32_t row, int32_t item, int32_t x, int32_t y, bool left, int32_t boxX, int32_t boxY,
               int32_t rowIndex) {
  // Only states 51 and 53 use menu 39's arrow items. Every other state uses the row's own arrow
  // items.
  const int32_t state = CGame::GET_CURRENT_STATE();
  const bool setup = state == 51 || state == 53;
  // A value of -1 leaves the animation unset, and the arrow is drawn plain.
  int32_t shown = -1;
  const arrow_touch::Touch touch = arrow_touch::of(boxX, boxY, kTouchWidth, kTouchHeight, false);
  if (touch == arrow_touch::Touch::kReleased) {
    shown = setup ? (left ? kSetupLeftReleased : kSetupRightReleased) : (left ? kLeftReleased : kRightReleased);
    // A release writes the arrow's key bits into keysPressed. The same key handling that steps a
    // value with the keys then runs for the touch.
    CGame::keysPressed = left ? kLeftKeys : kRightKeys;
    // A rowIndex below 0 leaves the cursor where it is.
    if (rowIndex >= 0) CGame::menuCursor = rowIndex;
    CGame::scrollStringX = CGame::kTickerRestart;
    CGame::itemScrollX = INT_MIN;  // the new value starts at its box's edge
  } else if (touch == arrow_touch::Touch::kPressed) {
    shown = setup ? (left ? kSetupLeftPressed : kSetupRightPressed) : (left ? kLeftPressed : kRightPressed);
  }
  // DrawAnimationAsItem takes offsets from the menu paint position, so the absolute arrow position
  // is made relative here.
  const int32_t dx = x - CGame::menuPaintX, dy = y - CGame::menuPaintY;
  // A pressed or released arrow on a set-up screen is drawn from menu 39. In every other case the
  // row's own item is drawn, with the chosen animation or plain.
  if (shown != -1 && setup) {
    CGame::DrawAnimationAsItem(-1, -1, -1, kSetupArrowMenu, shown, dx, dy, false);
  } else {
    CGame::DrawAnimationAsItem(shown, -1, -1, row, item, dx, dy, false);
  }
}

}  // namespace

// When values is null or valueIndex is out of range, only the frame and the title are drawn, with
// no value and no arrows. A locked row shows its value without arrows.
void CGame::drawOptMenu(int32_t pack, int32_t textId, ObjectArray* values, int32_t x, int32_t y,
                        int32_t style, int32_t row, int32_t valueIndex, bool highlight, bool locked) {
  SORV_FRAME("CGame.drawOptMenu(II[Ljava/lang/String;IIIIIZZ)V");
  if (style < 0 || style >= static_cast<int32_t>(std::size(kRowMenus))) return;
  const int32_t menu = kRowMenus[style];
  // The paint position set here is used by every item draw below. It must be reset at the end so
  // later menus draw at their own positions.
  setMenuPaintPosition(x, y);
  DrawMenu(menu, true);
  const bool hasValues = !isNull(values);
  // Only a style-0 row that has values gets the background rectangle.
  if (style == 0 && hasValues) DrawRectAsItem(100, menu, kBackgroundItem);
  DrawFrameAsItem(-1, -1, menu, kFrameItem, highlight);
  DrawStringAsItem(GetString(pack, textId), menu, kTitleItem, highlight);
  if (hasValues && valueIndex >= 0 && valueIndex < values->length) {
    String* value = static_cast<String*>(values->elements()[valueIndex]);
    DrawStringAsItem_Scrolling(value, menu, kValueItem, kValueStep, 0);
    // The arrows keep their distance from the value label's edges.
    const int32_t at = GetMenuItemPosition(menu, kValueItem);
    const int32_t vx = xOf(at) + menuPaintX, vy = yOf(at) + menuPaintY;
    // lastStringW is read right after the value has been drawn, so the arrows follow that string's
    // width.
    const int32_t half = lastStringW / 2 + kArrowGap;
    if (!locked) {
      // row becomes the rowIndex, so touching either arrow also moves the cursor to this row.
      drawArrow(menu, kLeftArrowItem, vx - half, vy, true, vx - kTouchWidth, vy - kTouchHeight / 2, row);
      drawArrow(menu, kRightArrowItem, vx + half, vy, false, vx, vy - kTouchHeight / 2, row);
    }
  }
  resetMenuPaintPosition();
}

void CGame::drawMenuItem(int32_t pack, int32_t textId, int32_t x, int32_t y, int32_t style, bool highlight) {
  // This is a plain row: the null values and the locked flag leave only the frame and the title.
  drawOptMenu(pack, textId, nullptr, x, y, style, -1, -1, highlight, true);
}

void CGame::init_MenuFlyIn(int32_t menu) {
  SORV_FRAME("CGame.init_MenuFlyIn(I)V");
  // An ongoing fly-in is never restarted. Only paintMenuFlyIn clears menuFlyX, once every label
  // has arrived.
  if (!isNull(menuFlyX)) return;
  // A negative label count from the menu gives an empty array.
  const int32_t labels = std::max(MenuGetItemLabelNum(menu), 0);
  IntArray* xs = Array::newIntArray(labels);
  if (isNull(xs)) return;
  for (int32_t i = 0; i < labels; i++) xs->elements()[i] = kFlyStart + kFlyApart * i;
  menuFlyX = xs;
  menuFlyMenu = menu;
}

void CGame::paintMenuFlyIn() {
  SORV_FRAME("CGame.paintMenuFlyIn()V");
  IntArray* xs = menuFlyX.get();
  if (isNull(xs)) return;
  const int32_t menu = menuFlyMenu;
  if (!isNull(gfx) && !isNull(screenBuffer)) gfx->drawImage(screenBuffer, 0, 0, 0);
  drawBk(nullptr, -1, -1, nullptr);
  for (int32_t item : kFlyFrames) DrawMenuItem(menu, item);
  for (int32_t item : kFlyStrings) DrawMenuItem(menu, item);
  const int32_t labels = xs->length;
  // Every label stops at the same x, the x of the last button item. With 4 labels this is item 12
  // + 4 - 1 = 15.
  const int32_t target = xOf(GetMenuItemPosition(menu, labels + kFirstButton - 1));
  bool arrived = true;
  for (int32_t i = 0; i < labels; i++) {
    const int32_t x = menuFlyX->elements()[i];
    const int32_t button = GetMenuItemPosition(menu, kFirstButton + i);
    // The button frame moves along x only and keeps the y stored in the menu.
    DrawFrameAsItem(-1, -1, menu, kFirstButton + i, x, yOf(button), false);
    IntArray* entries = menuItems.get();
    if (!isNull(entries) && i < entries->length) {
      const int32_t label = GetMenuItemPosition(menu, kFirstLabel + i);
      // The text keeps its offset from its button while it flies. Its x is the current x plus the
      // text item's x minus the button item's x.
      DrawStringAsItem(GetString(2, entries->elements()[i]), menu, kFirstLabel + i, xOf(label) + x - xOf(button),
                       yOf(label), -1, false);
    }
    // This clamps at the target. For example, with target 100 a label at 120 moves to max(74, 100)
    // = 100 and then stays there.
    const int32_t moved = std::max(x - kFlyStep, target);
    menuFlyX->elements()[i] = moved;
    if (moved != target) arrived = false;
  }
  // Each entry into the main menu flies the labels in again.
  if (arrived) {
    // Clearing the array lets the next init_MenuFlyIn start a new fly-in. The state switches only
    // after every label has reached the target.
    menuFlyX = nullptr;
    SWITCH_STATE(CGame::kMenuState);
  }
}

}  // namespace sorv
