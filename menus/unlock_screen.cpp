// The unlock pages at a match's end: what the match earned from the second display queue,
// one page of achievements and one of records, a row each, scrolling past three rows.
#include <algorithm>
#include <cstdint>

#include "game/cae.h"
#include "game/cgame.h"
#include "match/ctennis.h"
#include "menus/list_view.h"
#include "runtime/frames.h"
#include "runtime/string.h"

namespace sorv {

namespace {

constexpr int32_t kUnlockMenu = 26, kUnlockRowMenu = 62;
constexpr int32_t kHeadingItem = 2, kFirstRowItem = 3, kSecondRowItem = 4, kBarItem = 5;
constexpr int32_t kCaptionItem = 8, kAnimationItem = 10, kFooterItem = 11;
constexpr int32_t kPrevItem = 12, kNextItem = 13;
constexpr int32_t kFirstHeadingText = 99;   // text pack 1, + kind
constexpr int32_t kFirstCaptionText = 228;  // text pack 0, + kind
constexpr int32_t kFirstKindAnimation = 6;
constexpr int32_t kCaptionPeriod = 6, kCaptionShownFrom = 3;
constexpr int32_t kThumbInset = 2;
constexpr int32_t kRowRectAlpha = 100, kRowBackItem = 0, kRowNameItem = 1, kRowValueItem = 2, kRowHighlightItem = 3;

// Positions come packed with x in the low 16 bits, sign-extended, and y in the high 16 bits;
// 0x0014FFFE gives x = -2, y = 20.
int32_t xOf(int32_t packed) { return static_cast<int16_t>(packed); }
int32_t yOf(int32_t packed) { return packed >> 16; }

// The three lists are read in parallel, so only the shortest length is counted, and any null list
// means no rows at all.
int32_t entryCount() {
  IntArray* ids = CGame::achiTitleIds.get();
  IntArray* values = CGame::achiGoldValues.get();
  IntArray* kinds = CGame::achiKinds.get();
  if (isNull(ids) || isNull(values) || isNull(kinds)) return 0;
  return std::min({ids->length, values->length, kinds->length});
}

// Every kind other than achievement is named as a record.
String* entryName(int32_t id, int32_t kind) {
  if (kind != CAE::kKindAchievement) return CAE::getRecordName(id);
  return CGame::GetString(0, CAE::GetAchiTitleId(id));
}

String* entryValue(int32_t id, int32_t kind, int32_t value) {
  // Only the low 16 bits are shown: 0x00030064 shows as 100.
  const int32_t w = value & 0xFFFF;
  if (kind == CAE::kKindAchievement) return list_view::goldText(w);
  return list_view::recordText(id, w, true);
}

// The scroll bar, its thumb and the arrows; an arrow's release moves the list this frame.
void drawScrolling(int32_t n) {
  CGame::DrawMenuItem(kUnlockMenu, kBarItem);
  // The thumb's offset scales the scroll over the bar's height: scroll 2 of 8 entries on a listH
  // of 96 puts it at 24.
  list_view::drawThumb(CGame::menuScroll * CGame::listH / n, CGame::listStep - kThumbInset);
  const int32_t h = CGame::MenuGetHighLightItem();
  // The previous arrow shows only past the first item and the next arrow only before the last.
  if (h > 0) {
    // A released arrow stands in for its keys before the input is processed below, so the tap
    // moves the list in this same frame.
    if (list_view::arrowTouch(kUnlockMenu, kPrevItem) == arrow_touch::Touch::kReleased) CGame::keysPressed = list_view::kPrevKeys;
    CGame::DrawAnimationAsItem(-1, -1, -1, kUnlockMenu, kPrevItem, false);
  }
  if (h < n - 1) {
    if (list_view::arrowTouch(kUnlockMenu, kNextItem) == arrow_touch::Touch::kReleased) CGame::keysPressed = list_view::kNextKeys;
    CGame::DrawAnimationAsItem(-1, -1, -1, kUnlockMenu, kNextItem, false);
  }
  CGame::MenuProcessInput(kUnlockMenu, CGame::achiTitleIds.get(), 0, true);
}

}  // namespace

void CGame::initAchievementUnlock(int32_t queue, int32_t kind) {
  SORV_FRAME("CGame.initAchievementUnlock(II)V");
  IntArray* pairs = CAE::getQueueItems(queue, kind);
  // The queue holds id and kind in turn for each entry; a null queue gives empty lists, and an odd
  // last element is dropped.
  const int32_t n = isNull(pairs) ? 0 : pairs->length / 2;
  achiTitleIds = Array::newIntArray(n);
  achiGoldValues = Array::newIntArray(n);
  achiKinds = Array::newIntArray(n);
  for (int32_t i = 0; i < n; i++) {
    const int32_t id = aload(pairs, 2 * i);
    astore(achiTitleIds.get(), i, id);
    astore(achiKinds.get(), i, aload(pairs, 2 * i + 1));
    // Achievements keep their gold and records their value, which entryValue later reads back by
    // the same kind test.
    astore(achiGoldValues.get(), i, kind != CAE::kKindAchievement ? CAE::getRecordVal(id) : CAE::GetAchiGold(id));
  }
  // The page starts at its first row, whatever the last list left.
  menuCursor = 0;
  menuScroll = 0;
  list_view::setUp(kUnlockMenu, kBarItem, n);
}

// This reads the lists that initAchievementUnlock built, so that call must come first; the first
// parameter is unused.
void CGame::drawAchievementUnlock(int32_t, int32_t kind) {
  SORV_FRAME("CGame.drawAchievementUnlock(II)V");
  DrawMenu(kUnlockMenu, false);
  const int32_t n = entryCount();
  // The bar, the arrows and the row highlight appear only when the entries outrun the visible
  // rows.
  const bool scrolls = n > listRows;
  if (scrolls) drawScrolling(n);
  DrawStringAsItem(GetString(1, kFirstHeadingText + kind), kUnlockMenu, kHeadingItem, false);
  const int32_t first = GetMenuItemPosition(kUnlockMenu, kFirstRowItem);
  const int32_t step = yOf(GetMenuItemPosition(kUnlockMenu, kSecondRowItem)) - yOf(first);
  for (int32_t k = 0; k < listRows; k++) {
    // menuCursor counts rows within the window, while menuScroll is the first entry shown.
    const int32_t e = menuScroll + k;
    if (e < 0 || e >= n) break;
    const int32_t id = aload(achiTitleIds.get(), e), entryKind = aload(achiKinds.get(), e);
    drawUnlockItem(entryName(id, entryKind), entryValue(id, entryKind, aload(achiGoldValues.get(), e)), xOf(first),
                   yOf(first) + k * step, scrolls && k == menuCursor);
  }
  // The caption blinks: with a period of 6 it shows on frames 3 to 5 of each cycle.
  if (CTennis::matchFrame % kCaptionPeriod >= kCaptionShownFrom) {
    DrawStringAsItem(GetString(0, kFirstCaptionText + kind), kUnlockMenu, kCaptionItem, false);
  }
  DrawAnimationAsItem(kFirstKindAnimation + kind, -1, -1, kUnlockMenu, kAnimationItem, false);
  drawAchievementLevel(kUnlockMenu, kFooterItem);
}

void CGame::drawUnlockItem(String* name, String* value, int32_t x, int32_t y, bool highlight) {
  SORV_FRAME("CGame.drawUnlockItem(Ljava/lang/String;Ljava/lang/String;IIZ)V");
  // The row menu's items are offset to this row, and the offset is reset afterwards so that later
  // menus draw at their own positions.
  setMenuPaintPosition(x, y);
  DrawMenu(kUnlockRowMenu, false);
  DrawRectAsItem(kRowRectAlpha, kUnlockRowMenu, kRowBackItem);
  DrawStringAsItem(name, kUnlockRowMenu, kRowNameItem, highlight);
  DrawStringAsItem(value, kUnlockRowMenu, kRowValueItem, highlight);
  // The highlight rectangle is drawn after the texts, so it lies over them.
  if (highlight) DrawRectAsItem(kRowRectAlpha, kUnlockRowMenu, kRowHighlightItem);
  resetMenuPaintPosition();
}

}  // namespace sorv
