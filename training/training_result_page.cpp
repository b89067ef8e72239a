// The result page of a passed level: the game's score blocks, the counted-up total, the
// level's best and the notice of an unlocked level or of the best; and the time format the
// page and the heads-up texts share.
//
// On a pause's still the page only draws: the count-up and the best wait for a real frame.
#include <algorithm>

#include "device/graphics.h"
#include "device/image.h"
#include "game/cgame.h"
#include "runtime/array.h"
#include "runtime/frames.h"
#include "runtime/static_class.h"
#include "runtime/string.h"
#include "tools/data/resource_ids.h"
#include "training/ctraining.h"

namespace sorv {
namespace {

using T = CTraining;

// Draws the result page for a passed level. paintRequestPage lays down the saved screen and the
// page frame, then picks a layout by game: Serve, Power, Step, or the accuracy layout for any
// other game. Each layout stacks score blocks drawn by drawStyleScoreItem, placing each block at
// the y returned by the block above it. On real frames the level's best is then stored in
// levelBest, and an optional notice box shows text chosen by noticeText. The counted total and the
// blinking notice both read jackpot, so they change only as updateJackpot advances it.
constexpr int32_t kTexts = 3;
constexpr int32_t kPassedText = 14, kUnlockedText = 15, kAccuracyTitle = 16, kTotalText = 17, kPointsText = 18;
constexpr int32_t kPtsUnit = 20, kTimeBlock = 21, kSpeedBlock = 22, kLevelWord = 13, kBestText = 51;
constexpr int32_t kPenaltyText = 52, kTimeUsedText = 53, kWrongText = 54, kStepFirstBlock = 55, kStepLastBlock = 56;
constexpr int32_t kBestTimeText = 57, kStepMiddleBlock = 58;
constexpr int32_t kAverageText = 19, kSpeedPointsText = 23, kTimePointsText = 27;
constexpr int32_t kSpeedUnitOption = 1;
constexpr int32_t kConstSpace = 76, kConstBonus = 98, kConstColon = 99, kConstPoints = 6;
constexpr int32_t kPageMenu = 51, kBlockMenu = 52, kNoticeMenu = 53, kTitleLineMenu = 66;
constexpr int32_t kFrameItem = 1, kTitleItem = 2, kLineBackItem = 3, kLineItem = 4;
constexpr int32_t kNoticeText = 3, kNoticeBox = 4;
constexpr int32_t kLineAlpha = 100;
constexpr int32_t kNoticeColour = 0x98A5A5, kBlinkColour = 0xFFF000;
constexpr int32_t kNextLabel = 10, kBackLabel = 19, kOkLabel = 11, kMainMenuLabel = 2;
constexpr int32_t kBlockX = 80, kSecondColumnX = 420, kBlocksTop = 90, kBlockGap = 8;
constexpr int32_t kAccuracyBlockX = 250, kAccuracyBlockTop = 130;
// Three times 7000/1000 gives 21 frames per wrong touch, which formatTime shows as 3 seconds.
constexpr int32_t kStepPenaltyFrames = 3 * 7000 / 1000;
constexpr int32_t kScreenWidth = 800;

// The low 16 bits, sign-extended, so a packed 0x0014FFF6 gives x = -10.
int32_t xOf(int32_t packed) { return static_cast<int16_t>(packed); }
// The arithmetic shift keeps the sign of the high half, so the same 0x0014FFF6 gives y = 20.
int32_t yOf(int32_t packed) { return packed >> 16; }

String* text(int32_t id) { return CGame::GetString(kTexts, id); }
String* constant(int32_t id) { return StaticClass::getConstant(id); }

// Null parts are skipped, so a block can pass nullptr as a value and show only its label.
String* join(std::initializer_list<String*> parts) {
  StringBuffer* s = StringBuffer::create(32);
  for (String* part : parts) {
    if (!isNull(part)) StringBuffer::appendString(s, part);
  }
  return s->toString();
}

String* number(int32_t n) { return CGame::FormatMathStringLocalize(n); }

// Copies the list into a String array, because drawStyleScoreItem indexes labels and values by
// line.
ObjectArray* strings(std::initializer_list<String*> items) {
  ObjectArray* a = Array::newObjectArray(kString, static_cast<int32_t>(items.size()));
  int32_t i = 0;
  for (String* s : items) astore(a, i++, static_cast<Object*>(s));
  return a;
}

// The labels list decides the line count, so values must have at least as many entries.
int32_t block(int32_t x, int32_t y, int32_t title, std::initializer_list<String*> labels,
              std::initializer_list<String*> values) {
  return T::drawStyleScoreItem(x, y, text(title), static_cast<int32_t>(labels.size()), strings(labels), strings(values));
}

// Integer steps: 875 frames give 875000 / 7 = 125000, then / 1000 = 125 seconds.
int32_t levelSeconds() { return (T::levelEndFrame - T::levelStartFrame) * 1000 / 7 / 1000; }

// The total counted up on Serve and Power; the others show theirs at once.
int32_t countedTotal() {
  // On a still frame the remaining jackpot is only read, so the shown total does not move.
  const int32_t left = CTennis::drawOnlyFrame ? T::jackpot : T::updateJackpot();
  return T::finalPoints - left;
}

// A bare "+39" says nothing: each bonus line is named, "Speed points +39".
String* bonusLabel(int32_t name) { return join({text(name), constant(kConstSpace), constant(kConstBonus)}); }

void drawServeBlocks(String* unit) {
  // With no target hits the average is 0 rather than a division by zero.
  const int32_t average = T::targetHits == 0 ? 0 : T::speedSum / T::targetHits;
  // The serves were summed in the unit the player chose, as the speed panel shows them.
  String* speedUnit = CGame::GetString(0, kTextSpeedUnits + CGame::optionValue(kSpeedUnitOption));
  int32_t y = block(kBlockX, kBlocksTop, kPointsText, {number(T::points)}, {unit});
  y = block(kBlockX, y + kBlockGap, kSpeedBlock,
            {join({text(kAverageText), constant(kConstSpace), String::valueOfInt(average), constant(kConstSpace)}),
             bonusLabel(kSpeedPointsText)},
            {speedUnit, number(T::speedFactor * average)});
  block(kSecondColumnX, kBlocksTop, kTotalText, {number(countedTotal())}, {unit});
}

void drawPowerBlocks(String* unit) {
  const int32_t seconds = levelSeconds();
  String* time = join({CGame::FormatString(seconds / 60, 2), constant(kConstColon), CGame::FormatString(seconds % 60, 2)});
  int32_t y = block(kBlockX, kBlocksTop, kPointsText, {number(T::points)}, {constant(kConstPoints)});
  block(kBlockX, y + kBlockGap, kTimeBlock, {time, bonusLabel(kTimePointsText)},
        {nullptr, number(std::max(0, T::timeBase - T::timePenalty * seconds))});
  block(kSecondColumnX, kBlocksTop, kTotalText, {number(countedTotal())}, {unit});
}

// The title line, and under it the level's score: the notice below may be the unlocked
// level's, which leaves the score nowhere else on the page.
void drawAccuracyBlocks(String* unit) {
  const int32_t width = xOf(CGame::GetMenuItemSize(kTitleLineMenu, 0));
  // Subtracting the item's own x makes it land centred: a width of 400 at item x 20 gives 180, so
  // the line starts at 200.
  const int32_t x = (kScreenWidth - width) / 2 - xOf(CGame::GetMenuItemPosition(kTitleLineMenu, 0));
  CGame::setMenuPaintPosition(x, 0);
  CGame::DrawRectAsItem(kLineAlpha, kTitleLineMenu, 0);
  // The title text is drawn at the menu's own position; only the line behind it is shifted.
  CGame::setMenuPaintPosition(0, 0);
  CGame::DrawStringAsItem(text(kAccuracyTitle), kTitleLineMenu, 1, false);
  CGame::resetMenuPaintPosition();
  block(kAccuracyBlockX, kAccuracyBlockTop, kTotalText, {number(T::finalPoints)}, {unit});
}

void drawStepBlocks() {
  String* sep = constant(kConstSpace);
  // Penalties are counted in frames, so they add directly to stepTime in the total block.
  const int32_t penalty = T::wrongTouches * kStepPenaltyFrames;
  int32_t y = block(kBlockX, kBlocksTop, kStepFirstBlock, {join({text(kTimeUsedText), sep})}, {T::formatTime(T::stepTime)});
  block(kBlockX, y + kBlockGap, kStepMiddleBlock, {join({text(kWrongText), sep}), join({text(kPenaltyText), sep})},
        {String::valueOfInt(T::wrongTouches), T::formatTime(penalty)});
  // The total line has no value, so join shows only the time.
  block(kSecondColumnX, kBlocksTop, kStepLastBlock, {T::formatTime(T::stepTime + penalty)}, {nullptr});
}

String* noticeText(int32_t best) {
  String* sep = constant(kConstSpace);
  // The notice names the unlocked level only when this level is the one just unlocked and is not
  // the last; level 3 would show the number 5.
  if (T::level == T::unlockedLevel && T::level < T::kLevelCount - 1) {
    return join({text(kLevelWord), sep, String::valueOfInt(T::unlockedLevel + 2), constant(kConstSpace), text(kUnlockedText)});
  }
  // While the total is still counting, the old best is shown, so the new best appears only once
  // the count ends.
  const int32_t shown = T::jackpot > 0 ? T::previousBest : best;
  return T::game == T::kGameStep ? join({text(kBestTimeText), sep, T::formatTime(120000 - shown)})
                                 : join({text(kBestText), sep, number(shown)});
}

}  // namespace

void CTraining::paintRequestPage(bool withNotice) {
  SORV_FRAME("CTraining.paintRequestPage(Z)V");
  Graphics* g = CGame::gfx;
  // Without a graphics context nothing can be drawn; the error is reported and the page is
  // skipped.
  if (isNull(g)) return reportError("NullPointer");
  // The saved screen goes first, so the page frame and blocks are drawn over it.
  if (!isNull(CGame::screenBuffer)) g->drawImage(CGame::screenBuffer, 0, 0, 0);
  // In a career the left label is -1 and no next label is drawn.
  CGame::drawBk(text(kPassedText), CGame::isCareer ? -1 : kNextLabel, kBackLabel, nullptr);
  CGame::SetMenuGfx(g);
  CGame::resetMenuPaintPosition();
  CGame::DrawMenu(kPageMenu, false);
  String* unit = join({constant(kConstSpace), text(kPtsUnit)});
  switch (game) {
    case kGameServe: drawServeBlocks(unit); break;
    case kGamePower: drawPowerBlocks(unit); break;
    case kGameStep: drawStepBlocks(); break;
    default: drawAccuracyBlocks(unit); break;
  }
  CGame::resetMenuPaintPosition();
  IntArray* bests = levelBest;
  int32_t best = aload(bests, level);
  if (!drawOnlyFrame) {
    // The stored best only grows, and noticeText receives the updated value.
    best = std::max(best, finalPoints);
    astore(bests, level, best);
  }
  if (withNotice) {
    // The notice blinks only after the count has finished and the final points beat the previous
    // best.
    const bool beaten = jackpot <= 0 && finalPoints > previousBest;
    // The colour changes on each matchFrame, so the box alternates between the blink and notice
    // colours.
    CGame::menuRectColour = beaten && CTennis::matchFrame % 2 == 0 ? kBlinkColour : kNoticeColour;
    CGame::DrawRectAsItem(kLineAlpha, kNoticeMenu, kNoticeBox);
    // The colour is reset so that later rectangles are not drawn in the notice colour.
    CGame::menuRectColour = 0;
    CGame::DrawStringAsItem(noticeText(best), kNoticeMenu, kNoticeText, false);
  }
  // The right soft key leaves for the main menu outside a career: the page says so.
  CGame::drawMenuBar(CGame::isCareer ? -1 : kMainMenuLabel, kOkLabel, true);
}

int32_t CTraining::drawStyleScoreItem(int32_t x, int32_t y, String* title, int32_t lines, ObjectArray* labels,
                                      ObjectArray* values) {
  SORV_FRAME("CTraining.drawStyleScoreItem(IILjava/lang/String;I[Ljava/lang/String;[I[Ljava/lang/String;[I)I");
  // The line height comes from the line-back item's size, so every line and the closing frame are
  // spaced by it.
  const int32_t step = yOf(CGame::GetMenuItemSize(kBlockMenu, kLineBackItem));
  CGame::setMenuPaintPosition(x, y);
  CGame::DrawStringAsItem(title, kBlockMenu, kTitleItem, false);
  for (int32_t i = 0; i < lines; i++) {
    // Line i is drawn one step below line i-1, starting at the block's own y.
    CGame::setMenuPaintPosition(x, y + i * step);
    CGame::DrawRectAsItem(kLineAlpha, kBlockMenu, kLineBackItem);
    // Each line is the label with its value appended; a null value leaves the label alone.
    String* line = join({static_cast<String*>(aload(labels, i)), static_cast<String*>(aload(values, i))});
    CGame::DrawStringAsItem(line, kBlockMenu, kLineItem, false);
  }
  CGame::setMenuPaintPosition(x, y + lines * step);
  // The frame item is drawn after the last line, one step below it.
  CGame::DrawMenuItem(kBlockMenu, kFrameItem);
  CGame::resetMenuPaintPosition();
  // Returns the y below the block: with y 90, item offset 4, step 20 and one line, 90 + 4 + 40 =
  // 134.
  return y + yOf(CGame::GetMenuItemPosition(kBlockMenu, kLineBackItem)) + (lines + 1) * step;
}

String* CTraining::formatTime(int32_t frames) {
  // Uses the same integer conversion as levelSeconds; 875 frames give 125 seconds, shown as 02 and
  // 05 around the colon.
  const int32_t seconds = frames * 1000 / 7 / 1000;
  return join({CGame::FormatString(seconds / 60, 2), StaticClass::getConstant(kConstColon),
               CGame::FormatString(seconds % 60, 2)});
}

}  // namespace sorv
