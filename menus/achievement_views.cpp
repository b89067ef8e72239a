// The achievements table (state 60, screen 63), the achievement browser (state 61, screen 64)
// and the records list (state 62, screen 65), also drawn by the in-game menu over the paused
// match; and the rows and the rank footer that the unlock screen shares.
#include <algorithm>
#include <cstdint>

#include "device/graphics.h"
#include "device/image.h"
#include "game/cae.h"
#include "game/cgame.h"
#include "menus/arrow_touch.h"
#include "menus/career_text.h"
#include "menus/list_view.h"
#include "menus/row_tap.h"
#include "runtime/frames.h"
#include "runtime/static_class.h"
#include "runtime/string.h"
#include "tools/data/resource_ids.h"

namespace sorv {

namespace {

// Menu ids of the table, the browser and the records list.
constexpr int32_t kTableMenu = 18, kBrowserMenu = 19, kRecordsMenu = 20;
// Templates drawn at a moved paint origin: menu 60 is a list row and menu 77 is the rank and gold
// footer.
constexpr int32_t kRowMenu = 60, kFooterMenu = 77;
constexpr int32_t kBrowserScreen = 64, kRecordsScreen = 65;
// Entry codes that open the browser and the records list from the table.
constexpr int32_t kAchievementsCode = 228, kRecordsCode = 229;
constexpr int32_t kSelectKeys = 0x50020, kBackKey = 0x20000;
// Frame items drawn only in the views' own states: the backdrop and the bottom bar.
constexpr int32_t kBackdropItem = 1, kBarItem = 2;
// Table items 9 and 10 are read only for their y values: the first row's y and the row spacing.
constexpr int32_t kTableFirstRow = 9, kTableSecondRow = 10, kTableFooter = 13;
// Size of each table row's tap box.
constexpr int32_t kRowBoxW = 310, kRowBoxH = 60;
constexpr int32_t kBrowserFooter = 10, kDescriptionItem = 11, kBrowserRow = 14;
constexpr int32_t kBrowserPrev = 15, kBrowserNext = 16, kBrowserBar = 17;
constexpr int32_t kRecordsFirstRow = 9, kRecordsSecondRow = 10, kRecordsNext = 11, kRecordsPrev = 12;
constexpr int32_t kRecordsBar = 13;
// The records list shows records 0 to 14; slot 15 (the serve record in the other unit) is
// never highlighted, as the arrows and the thumb assume.
constexpr int32_t kShownRecords = 15;
// Palette for locked achievements that are not under the cursor.
constexpr int32_t kLockedPalette = 4;
// The browser's scroll thumb is a fixed 4 px high; the records list uses listStep - 1 instead.
constexpr int32_t kBrowserThumbHeight = 4;
constexpr int32_t kRowRectAlpha = 100, kRowTitleItem = 1, kRowValueItem = 2, kRowHighlightItem = 3;
constexpr int32_t kFooterRankItem = 1, kFooterGoldItem = 2;
// Rank names follow one another from 235, indexed by the achievement rank level.
constexpr int32_t kGoldText = 232, kRankText = 234, kFirstRankName = 235;
// Record 4 gets a speed-unit suffix; records 13 and 14 are shown as times.
constexpr int32_t kSpeedRecord = 4, kFirstTimeRecord = 13, kLastTimeRecord = 14;
constexpr int32_t kSpeedUnitOption = 1;

using Triangle = int32_t[6];
// Each triangle is three x,y vertices, painted in place of an arrow while it is touched.
constexpr Triangle kBrowserPrevTriangle = {385, 47, 356, 76, 414, 76};
constexpr Triangle kBrowserNextTriangle = {356, 190, 385, 219, 414, 190};
constexpr Triangle kRecordsPrevTriangle = {370, 92, 400, 62, 428, 92};
constexpr Triangle kRecordsNextTriangle = {370, 375, 400, 405, 428, 375};

// The low 16 bits, sign-extended, give x and the high half gives y: 0x00C8012C gives x 300 and y
// 200.
int32_t xOf(int32_t packed) { return static_cast<int16_t>(packed); }
int32_t yOf(int32_t packed) { return packed >> 16; }
String* constant(int32_t n) { return StaticClass::getConstant(n); }

// A null array counts as empty.
int32_t length(IntArray* a) { return isNull(a) ? 0 : a->length; }

// A view's arrow: a release presses its key, a held press shows it red, a release green.
void viewArrow(int32_t menu, int32_t item, bool previous, const Triangle& triangle) {
  // A release sets keysPressed and lastNavKey to the previous or next keys, as if that key had
  // been pressed.
  const arrow_touch::Touch touch = list_view::arrowTouch(menu, item);
  if (touch == arrow_touch::Touch::kReleased) {
    CGame::keysPressed = previous ? list_view::kPrevKeys : list_view::kNextKeys;
    CGame::lastNavKey = CGame::keysPressed;
  }
  // While touched, the arrow is painted as a filled triangle instead of its animation item.
  if (touch != arrow_touch::Touch::kNone) {
    arrow_touch::fill(triangle, touch);
  } else {
    CGame::DrawAnimationAsItem(-1, -1, -1, menu, item, false);
  }
}

// What the three views draw first: the last frame (or the blurred match in the pause), and in
// their own states the backdrop and the bar, which keep one frame's texts from piling up on
// the last.
void commonFrame(int32_t menu, int32_t ownState) {
  // Draws the saved screen first, if there is one, so the view sits over it.
  Graphics* g = CGame::gfx;
  if (!isNull(CGame::screenBuffer) && !isNull(g)) g->drawImage(CGame::screenBuffer, 0, 0, 0);
  CGame::drawBk(nullptr, -1, -1, nullptr);
  if (CGame::GET_CURRENT_STATE() == ownState) {
    CGame::DrawFrameAsItem(-1, -1, menu, kBackdropItem, false);
    CGame::DrawFrameAsItem(-1, -1, menu, kBarItem, false);
  }
  // The menu itself is drawn after the backdrop and bar, so it lies on top of them.
  CGame::DrawMenu(menu, true);
}

}  // namespace

namespace list_view {

// Reads the row count and the bar's rectangle. listStep is the thumb height: 5 rows, listH 200 and
// 15 entries give 66.
void setUp(int32_t menu, int32_t barItem, int32_t entries) {
  CGame::listRows = CGame::MenuGetItemLabelNum(menu);
  const int32_t at = CGame::GetMenuItemPosition(menu, barItem);
  const int32_t size = CGame::GetMenuItemSize(menu, barItem);
  CGame::listX = xOf(at);
  CGame::listY = yOf(at);
  CGame::listW = xOf(size);
  CGame::listH = yOf(size);
  // An empty list has no thumb: its height would divide by zero.
  CGame::listStep = entries > 0 ? CGame::listRows * CGame::listH / entries : 0;
}

namespace {
constexpr int32_t kArrowLeft = 35, kArrowUp = 17, kArrowW = 100, kArrowH = 50;
}  // namespace

// The hit box is 100 by 50, set 35 px left of and 17 px above the item. An item at (400, 80) with
// a zero paint origin is hit from (365, 63).
arrow_touch::Touch arrowTouch(int32_t menu, int32_t item) {
  const int32_t at = CGame::GetMenuItemPosition(menu, item);
  return arrow_touch::of(xOf(at) + CGame::menuPaintX - kArrowLeft, yOf(at) + CGame::menuPaintY - kArrowUp, kArrowW,
                         kArrowH, true);
}

// The offset is recorded even when the height is not positive and nothing is drawn. The fill is
// inset by 1 px from the bar's left, top and right.
void drawThumb(int32_t offset, int32_t height) {
  CGame::scrollThumbOffset = offset;
  if (height <= 0) return;
  CGame::fillRect(CGame::GetMenuGfx(), kThumbColour, CGame::listX + 1, CGame::listY + offset + 1, CGame::listW - 2,
                  height);
}

// The localized number, a joiner and the gold word; gives null if the buffer cannot be made.
String* goldText(int32_t gold) {
  StringBuffer* text = StringBuffer::create(24);
  if (isNull(text)) return nullptr;
  StringBuffer::appendString(text, CGame::FormatMathStringLocalize(gold));
  StringBuffer::appendString(text, constant(kConstOrdinalJoiner));
  StringBuffer::appendString(text, CGame::GetString(0, kGoldText));
  return text->toString();
}

// The time records go through INT2Time. Others are a plain or grouped number, and the speed record
// adds the unit text chosen by option 1. Callers in this file pass grouped false.
String* recordText(int32_t record, int32_t value, bool grouped) {
  if (record == kFirstTimeRecord || record == kLastTimeRecord) return CGame::INT2Time(value);
  StringBuffer* text = StringBuffer::create(24);
  if (isNull(text)) return nullptr;
  StringBuffer::appendString(text, constant(kConstEmpty));
  StringBuffer::appendString(text, grouped ? CGame::FormatMathStringLocalize(value) : String::valueOfInt(value));
  if (record == kSpeedRecord) {
    StringBuffer::appendString(text, constant(kConstOrdinalJoiner));
    StringBuffer::appendString(text, CGame::GetString(0, kTextSpeedUnits + CGame::optionValue(kSpeedUnitOption)));
  }
  return text->toString();
}

// The rank caption, a joiner and the name for the current rank level.
String* rankLine() {
  return joinedText(CGame::GetString(0, kRankText), kConstRankCaptionJoiner,
                    CGame::GetString(0, kFirstRankName + CAE::GetAchievementRankLevel()));
}

// The total gold of all achievements, after the empty constant.
String* goldTotalLine() {
  StringBuffer* gold = StringBuffer::create(32);
  if (isNull(gold)) return nullptr;
  StringBuffer::appendString(gold, constant(kConstEmpty));
  StringBuffer::appendString(gold, goldText(CAE::achiGold));
  return gold->toString();
}

}  // namespace list_view

// Select reads the highlighted entry's code and does nothing if it is negative. Any other code is
// stored in mainMenuChoice, but only the two known codes push a view. Back pops only when select
// was not pressed.
void CGame::menuUpdate_achiTable() {
  SORV_FRAME("CGame.menuUpdate_achiTable()V");
  MenuProcessInput(kTableMenu, nullptr, 0, true);
  if ((keysPressed & kSelectKeys) != 0) {
    const int32_t code = highlightedEntry();
    if (code < 0) return;
    mainMenuChoice = code;
    if (code == kAchievementsCode) MenuPushState(kBrowserScreen, CGame::kAchievementViewState);
    if (code == kRecordsCode) MenuPushState(kRecordsScreen, CGame::kRecordViewState);
  } else if ((keysPressed & kBackKey) != 0) {
    MenuPopState();
  }
}

// A textPack of -1 means pack 0. Rows are spaced by items 9 and 10: y values of 120 and 190 put
// row i at 120 + 70i.
void CGame::menuPaint_achiTable(int32_t textPack) {
  SORV_FRAME("CGame.menuPaint_achiTable(I)V");
  commonFrame(kTableMenu, CGame::kAchievementsState);
  const int32_t pack = textPack == -1 ? 0 : textPack;
  const int32_t first = yOf(GetMenuItemPosition(kTableMenu, kTableFirstRow));
  const int32_t step = yOf(GetMenuItemPosition(kTableMenu, kTableSecondRow)) - first;
  const int32_t count = length(menuItems.get());
  // Every tap box is registered before any row is drawn, so lit() can show a touched row as
  // highlighted as well as the cursor row.
  for (int32_t i = 0; i < count; i++) row_tap::touch(i, 0, first + i * step, kRowBoxW, kRowBoxH);
  for (int32_t i = 0; i < count; i++) {
    // The list may have been replaced by a tap's push: read it again each row.
    IntArray* entries = menuItems.get();
    if (i >= length(entries)) break;
    drawOptMenu(pack, entries->elements()[i], nullptr, 0, first + i * step, 0, 0, -1,
                row_tap::lit(i, i == menuCursor), false);
  }
  // advance is called after all rows, once per frame.
  row_tap::advance();
  drawAchievementLevel(kTableMenu, kTableFooter);
}

// Copies each achievement's title id and gold into arrays that the browser indexes by row. A
// negative count becomes 0; if an array is null the loop is skipped and the paint shows only the
// footer.
void CGame::initAchiView() {
  SORV_FRAME("CGame.initAchiView()V");
  const int32_t count = std::max(CAE::getAchiNum(), 0);
  IntArray* titles = Array::newIntArray(count);
  achiTitleIds = titles;
  IntArray* golds = Array::newIntArray(count);
  achiGoldValues = golds;
  for (int32_t i = 0; i < count && !isNull(titles) && !isNull(golds); i++) {
    titles->elements()[i] = CAE::GetAchiTitleId(i);
    golds->elements()[i] = CAE::GetAchiGold(i);
  }
  // setUp needs the count for the thumb size, and the scroll starts at the top.
  list_view::setUp(kBrowserMenu, kBrowserBar, count);
  menuScroll = 0;
}

// The records list always has kShownRecords entries, whatever the record store holds.
void CGame::initRecordView() {
  SORV_FRAME("CGame.initRecordView()V");
  list_view::setUp(kRecordsMenu, kRecordsBar, kShownRecords);
}

void CGame::menuUpdate_achiViewAchi() {
  SORV_FRAME("CGame.menuUpdate_achiViewAchi()V");
  // The browser's cursor moves over the title ids, one row per achievement.
  MenuProcessInput(kBrowserMenu, achiTitleIds.get(), 0, true);
  if ((keysPressed & kBackKey) != 0) MenuPopState();
}

void CGame::menuUpdate_achiViewRec() {
  SORV_FRAME("CGame.menuUpdate_achiViewRec()V");
  MenuProcessInput(kRecordsMenu, CAE::achiRecords.get(), 0, true);
  if ((keysPressed & kBackKey) != 0) MenuPopState();
}

void CGame::menuPaint_achiViewAchi() {
  SORV_FRAME("CGame.menuPaint_achiViewAchi()V");
  commonFrame(kBrowserMenu, CGame::kAchievementViewState);
  IntArray* titles = achiTitleIds.get();
  IntArray* golds = achiGoldValues.get();
  const int32_t count = std::min(length(titles), length(golds));
  // An empty table shows the footer only: there is no achievement to describe, and the
  // thumb's offset would divide by zero.
  if (count == 0) return drawAchievementLevel(kBrowserMenu, kBrowserFooter);
  const int32_t at = GetMenuItemPosition(kBrowserMenu, kBrowserRow);
  // Row n is menuScroll + k. The locked palette applies only to this row and is reset after it.
  for (int32_t k = 0; k < listRows; k++) {
    const int32_t n = menuScroll + k;
    if (n < 0 || n >= count) break;
    const bool cursorRow = k == menuCursor;
    if (!cursorRow && !CAE::IsUnlock(n)) setMenuPaintItemPal(kLockedPalette);
    // Only the low 16 bits of the stored gold are shown.
    drawAchievementItem(titles->elements()[n], golds->elements()[n] & 0xFFFF, xOf(at), yOf(at), cursorRow);
    resetMenuPaintItemPal();
  }
  // The highlight is clamped to 0 to count - 1 before it picks the description id.
  const int32_t h = std::clamp(MenuGetHighLightItem(), 0, count - 1);
  DrawStringAsItem(GetString(0, CAE::GetAchiDescId(h)), kBrowserMenu, kDescriptionItem, false);
  drawAchievementLevel(kBrowserMenu, kBrowserFooter);
  // An arrow appears only when there is a previous or next entry.
  if (h > 0) viewArrow(kBrowserMenu, kBrowserPrev, true, kBrowserPrevTriangle);
  if (h < count - 1) viewArrow(kBrowserMenu, kBrowserNext, false, kBrowserNextTriangle);
  // An offset of (listH - 4) * scroll / count keeps the 4 px thumb inside the bar: listH 200,
  // scroll 10 and 40 entries give 49.
  list_view::drawThumb((listH - kBrowserThumbHeight) * menuScroll / count, kBrowserThumbHeight);
}

void CGame::menuPaint_achiViewRec() {
  SORV_FRAME("CGame.menuPaint_achiViewRec()V");
  commonFrame(kRecordsMenu, CGame::kRecordViewState);
  const int32_t first = GetMenuItemPosition(kRecordsMenu, kRecordsFirstRow);
  const int32_t step = yOf(GetMenuItemPosition(kRecordsMenu, kRecordsSecondRow)) - yOf(first);
  for (int32_t k = 0; k < listRows; k++) {
    const int32_t record = menuScroll + k;
    if (record < 0 || record >= kShownRecords) break;
    // The record index is also passed as its kind, so recordText formats records 4, 13 and 14 in
    // their own ways.
    drawRecordItem(record, record, xOf(first), yOf(first) + k * step, k == menuCursor);
  }
  const int32_t h = MenuGetHighLightItem();
  if (h > 0) viewArrow(kRecordsMenu, kRecordsPrev, true, kRecordsPrevTriangle);
  if (h < kShownRecords - 1) viewArrow(kRecordsMenu, kRecordsNext, false, kRecordsNextTriangle);
  // Offset scroll * listH / 15: listH 300 at scroll 5 gives 100. The height is listStep - 1.
  list_view::drawThumb(menuScroll * listH / kShownRecords, listStep - 1);
}

// Moves the menu paint origin to the row, draws the row template, the title and the gold, and the
// highlight rectangle at alpha 100 only when highlighted. It then restores the origin so later
// menus draw in their normal place.
void CGame::drawAchievementItem(int32_t titleId, int32_t gold, int32_t x, int32_t y, bool highlight) {
  SORV_FRAME("CGame.drawAchievementItem(IIIIZ)V");
  setMenuPaintPosition(x, y);
  DrawMenu(kRowMenu, false);
  DrawStringAsItem(GetString(0, titleId), kRowMenu, kRowTitleItem, highlight);
  DrawStringAsItem(list_view::goldText(gold), kRowMenu, kRowValueItem, highlight);
  if (highlight) DrawRectAsItem(kRowRectAlpha, kRowMenu, kRowHighlightItem);
  resetMenuPaintPosition();
}

// Same layout as an achievement row, with the record's name and its value as formatted by
// recordText.
void CGame::drawRecordItem(int32_t record, int32_t kind, int32_t x, int32_t y, bool highlight) {
  SORV_FRAME("CGame.drawRecordItem(IIIIZ)V");
  setMenuPaintPosition(x, y);
  DrawMenu(kRowMenu, false);
  DrawStringAsItem(CAE::getRecordName(record), kRowMenu, kRowTitleItem, highlight);
  DrawStringAsItem(list_view::recordText(kind, CAE::getRecordVal(record), false), kRowMenu, kRowValueItem,
                   highlight);
  if (highlight) DrawRectAsItem(kRowRectAlpha, kRowMenu, kRowHighlightItem);
  resetMenuPaintPosition();
}

// Draws the footer template at the given item's position in the calling menu, with the rank line
// and the total gold.
void CGame::drawAchievementLevel(int32_t menuId, int32_t item) {
  SORV_FRAME("CGame.drawAchievementLevel(II)V");
  const int32_t at = GetMenuItemPosition(menuId, item);
  setMenuPaintPosition(xOf(at), yOf(at));
  DrawMenu(kFooterMenu, false);
  DrawStringAsItem(list_view::rankLine(), kFooterMenu, kFooterRankItem, false);
  DrawStringAsItem(list_view::goldTotalLine(), kFooterMenu, kFooterGoldItem, false);
  resetMenuPaintPosition();
}

}  // namespace sorv
