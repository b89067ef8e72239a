// Text helpers in a sprite font: the winner label and the two tickers, whose positions are
// shared statics (one ticker of each kind runs at a time).
#include "device/graphics.h"
#include "game/cgame.h"
#include "runtime/frames.h"
#include "runtime/string.h"
#include "sprites/asprite.h"

namespace sorv {

namespace {

constexpr int32_t kSmallFontClass = 4;
constexpr int32_t kWinTextPack = 2, kWinText = 163;
constexpr int32_t kWinOutline = 0xFFFF00;
// Opaque alpha over the same RGB as kMessageBarColour.
constexpr int32_t kWinFill = static_cast<int32_t>(0xFF331FB7);

int32_t widthOf(ASprite* font, String* s) { return isNull(s) ? 0 : font->getStringWidth(s); }

}  // namespace

void CGame::drawWinLogo(int32_t x, int32_t y) {
  SORV_FRAME("CGame.drawWinLogo(II)V");
  String* text = GetString(kWinTextPack, kWinText);
  ASprite* font = GetAnimationIDByClass(kSmallFontClass);
  if (isNull(font) || isNull(gfx)) return reportError("NullPointer");
  // Three pixels wider than the text, because the fill starts one pixel inside the outline and the
  // text two; a missing string still gets a three-pixel box.
  const int32_t w = widthOf(font, text) + 3;
  const int32_t left = x - w / 2;
  gfx->setColor(kWinOutline);
  gfx->drawRect(left, y - 5, w, 10);
  fillRect(gfx, kWinFill, left + 1, y - 4, w - 1, 9);
  if (!isNull(text)) font->DrawString(gfx, text, left + 2, y - 2, 0);
}

bool CGame::DrawRowRollString(ASprite* font, String* s, int32_t x, int32_t y, int32_t gap,
                              int32_t rightMargin, int32_t speed, bool centred) {
  SORV_FRAME("CGame.DrawRowRollString(LASprite;Ljava/lang/String;IIIIIZ)Z");
  if (isNull(font)) {
    reportError("NullPointer");
    return false;
  }
  const int32_t w = widthOf(font, s);
  const int32_t anchor = centred ? 1 : 0;
  // An idle ticker puts its first copy at x and its second one width plus gap behind it: x 10,
  // width 50 and gap 20 give 10 and 80.
  if (rollStringX1 == kTickerIdle) {
    rollStringX2 = x + w + gap;
    rollStringX1 = x;
  }
  if (!isNull(s)) {
    font->DrawString(gfx, s, rollStringX1, y, anchor);
    // The second copy is drawn only once its start, the first copy's end plus gap, lies left of
    // the right margin.
    if (rollStringX1 + w + gap < kGameWidth - rightMargin) font->DrawString(gfx, s, rollStringX2, y, anchor);
  }
  rollStringX1 -= speed;
  rollStringX2 -= speed;
  // Once the first copy has scrolled wholly left of x, the copies swap and a new second one is
  // queued; at speed 2 this first happens on the 26th call, leaving 28 and 98, and only such calls
  // return true.
  if (rollStringX1 + w < x) {
    rollStringX1 = rollStringX2;
    rollStringX2 = rollStringX2 + w + gap;
    return true;
  }
  return false;
}

}  // namespace sorv
