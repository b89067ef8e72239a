// The options screen (screen 2, menu 13): two option rows (sound, speed unit) whose values
// wrap both ways and are saved in record 2 after each change, then two action rows.
#include <cstdint>

#include "device/graphics.h"
#include "device/image.h"
#include "device/sound_glue.h"
#include "game/cgame.h"
#include "menus/row_tap.h"
#include "runtime/array.h"
#include "runtime/frames.h"
#include "runtime/lang_system.h"
#include "runtime/log.h"
#include "runtime/string.h"

namespace sorv {

namespace {

constexpr int32_t kOptionsMenu = 13, kOptionRows = 2;
constexpr int32_t kPrevValueKeys = 0x4010, kNextValueKeys = 0x8040;
constexpr int32_t kSelectKeys = 0x50020, kBackKey = 0x20000;
// On the sound row, a change within 400 ms of the last accepted one is ignored. A change at 1000
// ms blocks one at 1300 ms, and one at 1401 ms goes through.
constexpr int64_t kSoundChangeGapMs = 400;
constexpr int32_t kSoundSample = 2;
constexpr int32_t kHelpEntry = 10, kAboutEntry = 11;
constexpr int32_t kHelpScreen = 4, kAboutScreen = 66;
constexpr int32_t kFirstRowItem = 11, kSecondRowItem = 12, kHintBoxItem = 9, kHintItem = 10;
constexpr int32_t kMarkerItem = 5, kTitleItem = 8;
constexpr int32_t kRowW = 330, kRowH = 45;
constexpr int32_t kOptionsHint = 283;
// Labels of each row's values: text pack and ids by value.
struct RowLabels {
  int32_t pack, ids[2];
};
// Row 0's values are texts 28 and 27 of pack 0. Row 1's values are texts 161 and 162 of pack 2.
constexpr RowLabels kRowLabels[kOptionRows] = {{0, {28, 27}}, {2, {161, 162}}};

// This returns null when the texts are not built or the row is out of range. valueCount then
// reports 0 values.
ObjectArray* labelsOf(int32_t row) {
  ObjectArray* rows = CGame::optionTexts.get();
  if (isNull(rows) || row < 0 || row >= rows->length) return nullptr;
  return static_cast<ObjectArray*>(rows->elements()[row]);
}

int32_t valueCount(int32_t row) {
  ObjectArray* labels = labelsOf(row);
  return isNull(labels) ? 0 : labels->length;
}

void changeValue(int32_t row, bool next) {
  const int64_t now = System::currentTimeMillis();
  if (row == 0 && now - CGame::optionSoundTime <= kSoundChangeGapMs) return;
  const int32_t count = valueCount(row);
  // A row with no labels cannot change.
  if (count <= 0) return;
  const int32_t value = CGame::optionValue(row);
  // Values wrap both ways. With 2 values, value 1 going next gives (1 + 1) % 2 = 0, and value 0
  // going back gives (0 + 2 - 1) % 2 = 1.
  const int32_t moved = next ? (value + 1) % count : (value + count - 1) % count;
  astore(CGame::optionValues.get(), row, moved);
  if (row == 0) {
    // Sound value 1 plays sample 2 once. Any other value stops all sounds.
    if (moved == 1) {
      GameSound::play(kSoundSample, false);
    } else {
      GameSound::stopAll();
    }
    // Only an accepted sound-row change restarts the 400 ms gap.
    CGame::optionSoundTime = now;
  }
  CGame::optionRow1Copy = aload(CGame::optionValues.get(), 1);
  // Every accepted change saves the options record at once, after row 1's copy is refreshed.
  CGame::RMS(true, CGame::kOptionsRecord);
}

void selectEntry() {
  const int32_t entry = CGame::highlightedEntry();
  // The highlighted entry is stored as mainMenuChoice. Only the help and about entries open a
  // screen here.
  CGame::mainMenuChoice = entry;
  if (entry == kHelpEntry) {
    CGame::MenuPush(kHelpScreen);
  } else if (entry == kAboutEntry) {
    CGame::MenuPushState(kAboutScreen, CGame::kAboutState);
  }
}

int32_t yOf(int32_t packed) { return packed >> 16; }
int32_t xOf(int32_t packed) { return static_cast<int16_t>(packed); }

// A row the set-up lists as locked shows its marker; before any set-up none is.
bool lockedRow(int32_t row) {
  IntArray* locked = CGame::setupLockedRows;
  // A null list counts as no locked rows.
  return !isNull(locked) && CGame::isInArray(row, locked);
}

}  // namespace

void CGame::buildOptionTexts() {
  // Each row gets two labels, looked up through kRowLabels. A failed allocation stops the build
  // and leaves later rows unset.
  ObjectArray* rows = Array::newObjectArray(0, kOptionRows);
  if (isNull(rows)) return;
  optionTexts = rows;
  for (int32_t r = 0; r < kOptionRows; r++) {
    ObjectArray* labels = Array::newObjectArray(0, 2);
    if (isNull(labels)) return;
    optionTexts->elements()[r] = labels;
    for (int32_t v = 0; v < 2; v++) labels->elements()[v] = GetString(kRowLabels[r].pack, kRowLabels[r].ids[v]);
  }
}

// The values come from record 2, a file: one outside its row is taken as the first.
int32_t CGame::optionValue(int32_t row) {
  IntArray* values = optionValues.get();
  if (isNull(values) || row < 0 || row >= values->length) return 0;
  const int32_t value = values->elements()[row];
  const int32_t count = valueCount(row);
  // When a row has no labels, any non-negative value is accepted. For example, a saved 3 on a row
  // of 2 values is replaced by 0.
  if (value >= 0 && (value < count || count == 0)) return value;
  Debug::trace("options: saved value %d of row %d is outside its %d values; 0 taken", value, row, count);
  // The 0 is written back, so the same saved value is not traced again.
  values->elements()[row] = 0;
  return 0;
}

void CGame::copyOptionToSettingUI() {
  SORV_FRAME("CGame.copyOptionToSettingUI()V");
  astore(matchSettings.get(), 0, 0);
  astore(matchSettings.get(), 4, 2);
}

void CGame::MenuUpdate_option() {
  SORV_FRAME("CGame.MenuUpdate_option()V");
  MenuProcessInput(kOptionsMenu, nullptr, 0, true);
  const int32_t row = MenuGetHighLightItem();
  const bool prev = (keysPressed & kPrevValueKeys) != 0, next = (keysPressed & kNextValueKeys) != 0;
  // Previous and next act only on the two value rows. When both are held, prev wins because next
  // is passed as !prev.
  if ((prev || next) && row >= 0 && row < kOptionRows) {
    changeValue(row, !prev);
  } else if ((keysPressed & kBackKey) != 0) {
    MenuPopState();
  } else if ((keysPressed & kSelectKeys) != 0) {
    selectEntry();
  }
}

void CGame::MenuPaint_option() {
  SORV_FRAME("CGame.MenuPaint_option()V");
  if (!isNull(screenBuffer) && !isNull(gfx)) gfx->drawImage(screenBuffer, 0, 0, 0);
  drawBk(nullptr, -1, -1, nullptr);
  DrawMenu(kOptionsMenu, false);
  const int32_t first = GetMenuItemPosition(kOptionsMenu, kFirstRowItem);
  // The row step is the y distance between menu items 11 and 12. Row i is drawn at the first row's
  // y + i * step.
  const int32_t step = yOf(GetMenuItemPosition(kOptionsMenu, kSecondRowItem)) - yOf(first);
  IntArray* entries = menuItems.get();
  const int32_t count = isNull(entries) ? 0 : entries->length;
  for (int32_t i = 0; i < count; i++) {
    const int32_t x = xOf(first), y = yOf(first) + i * step;
    const bool option = i < kOptionRows;
    // The value rows take a drag; the action rows (help, about) are tapped like buttons: the
    // touched row blinks, then opens.
    if (option) {
      // A drag over a value row moves the cursor there. Its value changes only through the arrows
      // or the keys.
      if (isPointerDraggingInBox(x, y, kRowW, kRowH, false)) menuCursor = i;
    } else {
      row_tap::touch(i, x, y, kRowW, kRowH);
    }
    // Action rows get no labels and value -1, so drawOptMenu draws them without a value or arrows.
    // row_tap decides when each row is lit.
    drawOptMenu(2, menuItems->elements()[i], option ? labelsOf(i) : nullptr, x, y, 0, i, option ? optionValue(i) : -1,
                row_tap::lit(i, menuCursor == i), lockedRow(i));
  }
  // This runs once per frame, after every row has been touched and drawn.
  row_tap::advance();
  const int32_t h = highlightedEntry();
  // The hint box shows only while a value row, not help or about, is highlighted.
  if (h != kHelpEntry && h != kAboutEntry) {
    DrawRectAsItem(100, kOptionsMenu, kHintBoxItem);
    DrawStringAsItem(GetString(2, kOptionsHint), kOptionsMenu, kHintItem, false);
  }
  DrawItem(GetItemPointer(kOptionsMenu, kMarkerItem), false, true, 0);
  DrawStringAsItem(nullptr, kOptionsMenu, kTitleItem, false);
}

}  // namespace sorv
