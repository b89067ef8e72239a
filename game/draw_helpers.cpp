// Drawing helpers every screen uses: clips, outlined and translucent rectangles and lines on
// the menu Graphics, the information band, animation playback, the menu arrow actors and
// the offset the menu engine adds to item positions.
#include <algorithm>
#include <cstdlib>

#include "device/graphics.h"
#include "device/image.h"
#include "game/cgame.h"
#include "match/ctennis.h"
#include "runtime/frames.h"
#include "runtime/static_class.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"

namespace sorv {

namespace {

constexpr int32_t kNoColour = -1;
// The information band counts as open from this fade level on.
constexpr int32_t kInfoBandReadable = 35;
// The band darkens from its edges in steps of a one-line band's eleventh, to its most opaque
// from the sixth step in: a taller band keeps that darkness over all its middle, so no line of
// a longer message stands on the lighter edges.
constexpr int32_t kInfoBandSteps = 11, kOneLineBand = 39;
constexpr int32_t kInfoBandEdgePercent = 20, kInfoBandStepPercent = 12, kInfoBandMostPercent = 80;
constexpr int32_t kInfoBandGradient = 80, kInfoBandGradientKind = 1;
constexpr int32_t kMenuSpriteClass = 19;
constexpr int32_t kUpArrowAnim = 33, kDownArrowAnim = 34;

// The actor shows frame f and loops back to it.
void holdAt(CActor* actor, int32_t f) {
  if (isNull(actor)) return;
  actor->loopFrame = f;
  actor->SetCurrentFrame(f, false);
}

// A new run starts with no offset, the band open and both tickers idle.
void resetDrawHelpers() {
  CGame::menuPaintX = CGame::menuPaintY = 0;
  CGame::infoBgClosed = false;
  CGame::scrollStringX = CGame::rollStringX1 = CGame::rollStringX2 = CGame::kTickerIdle;
}

}  // namespace

SORV_STATIC_INIT(kCGame, resetDrawHelpers);

void CGame::SetClip(Graphics* g, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (isNull(g)) return reportError("NullPointer");
  g->setClip(x, y, w, h);
  g->clipRect(x, y, w, h);
}

void CGame::DrawColorRect(int32_t fill, int32_t outline, int32_t x, int32_t y, int32_t w, int32_t h) {
  SORV_FRAME("CGame.DrawColorRect(IIIIII)V");
  Graphics* g = GetMenuGfx();
  if (isNull(g)) return reportError("NullPointer");
  if (fill != kNoColour) {
    g->setColor(fill);
    g->fillRect(x, y, w, h);
  }
  if (outline != kNoColour && outline != fill) {
    g->setColor(outline);
    g->drawRect(x, y, w - 1, h - 1);
  }
}

void CGame::DrawAlphaRect(int32_t fill, int32_t outline, int32_t x, int32_t y, int32_t w, int32_t h,
                          int32_t alpha) {
  SORV_FRAME("CGame.DrawAlphaRect(IIIIIII)V");
  Graphics* g = GetMenuGfx();
  if (isNull(g)) return reportError("NullPointer");
  // The alpha byte over the colour's RGB: what lies below shows through fill and outline
  // alike, so the fill stays inside the outline rather than under it.
  const int32_t a = std::clamp(alpha, 0, 0xFF) << 24;
  const bool ringed = outline != kNoColour && outline != fill && w > 0 && h > 0;
  SetClip(g, x, y, w, h);
  if (fill != kNoColour) {
    if (ringed) {
      fillRect(g, a | (fill & 0xFFFFFF), x + 1, y + 1, w - 2, h - 2);
    } else {
      fillRect(g, a | (fill & 0xFFFFFF), x, y, w, h);
    }
    g->setColor(fill);
  }
  if (ringed) {
    const int32_t colour = a | (outline & 0xFFFFFF);
    fillRect(g, colour, x, y, w, 1);
    if (h > 1) fillRect(g, colour, x, y + h - 1, w, 1);
    fillRect(g, colour, x, y + 1, 1, h - 2);
    if (w > 1) fillRect(g, colour, x + w - 1, y + 1, 1, h - 2);
    g->setColor(outline);
  }
  SetClip(g, 0, 0, kGameWidth, kGameHeight);
}

void CGame::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Graphics* g = GetMenuGfx();
  if (isNull(g)) return reportError("NullPointer");
  g->drawLine(x1, y1, x2, y2);
}

void CGame::closeInfoBg() { infoBgClosed = true; }

bool CGame::drawInfoBg(int32_t top, int32_t height, int32_t edge, int32_t fill, bool keepClosed) {
  SORV_FRAME("CGame.drawInfoBg(IIIIZ)Z");
  infoBgClosed = infoBgClosed && keepClosed;
  if (infoBgClosed) return false;
  paintInfoBand(top, height, edge, fill);
  if (pdbStep < 1) infoBgClosed = true;
  return pdbLevel >= kInfoBandReadable;
}

void CGame::paintInfoBand(int32_t top, int32_t height, int32_t edge, int32_t fill) {
  SORV_FRAME("CGame.paintInfoBand(IIII)V");
  if (!pdbActive || pdbKind != kPdbInfoBand) return;
  // The band opens from its middle as the fade level rises, and stands open from the level
  // its message shows at: no line of the message is ever drawn outside it.
  const int32_t opened = std::clamp(pdbLevel, 0, kInfoBandReadable);
  const int32_t shut = (kInfoBandReadable - opened) * std::max(height, 0) / kInfoBandReadable;
  const int32_t half = shut / 2;
  // The frame went into the screen buffer: the open part is tinted there, then the whole
  // frame goes onto the screen, even under a band of no height: left in the buffer, the
  // frame would never show and would stand behind the next page drawn on the buffer.
  if (!isNull(savedScreenGraphics) && !isNull(screenBuffer)) {
    if (height > 0) {
      paintVerticalGradientEffect(screenBuffer->getGraphics(), 0, top + half, kGameWidth, height - shut,
                                  kInfoBandGradient, kInfoBandGradientKind);
    }
    switchToScreen();
    if (isNull(gfx)) return reportError("NullPointer");
    gfx->drawImage(screenBuffer, 0, 0, 0);
  }
  if (height <= 0) return;
  Graphics* g = gfx;
  if (isNull(g)) return reportError("NullPointer");
  // The open part, from the middle out, each run of rows at one darkness in one fill.
  auto percentAt = [&](int32_t row) {
    const int32_t fromEdge = std::min(row - top, top + height - 1 - row);
    return std::min(kInfoBandEdgePercent + kInfoBandStepPercent * (fromEdge * kInfoBandSteps / kOneLineBand),
                    kInfoBandMostPercent);
  };
  const int32_t end = top + height - half;
  for (int32_t row = top + half; row < end;) {
    const int32_t percent = percentAt(row);
    int32_t next = row + 1;
    while (next < end && percentAt(next) == percent) next++;
    fillRect(g, (percent * 255 / 100) << 24 | (fill & 0xFFFFFF), 0, row, kGameWidth, next - row);
    row = next;
  }
  if (edge == kNoColour || top + half >= end) return;
  fillRect(g, edge | 0xFF000000, 0, top + half, kGameWidth, 1);
  fillRect(g, edge | 0xFF000000, 0, end - 1, kGameWidth, 1);
}

void CGame::DrawAnimation(Graphics* g, ASprite* s, int32_t anim, int64_t time, int32_t x, int32_t y,
                          int32_t, int32_t flags, int32_t alpha) {
  SORV_FRAME("CGame.DrawAnimation(Ljavax/microedition/lcdui/Graphics;LASprite;IJIIIII)V");
  if (isNull(s)) return;
  const int32_t length = s->GetActionTime(anim);
  int32_t frame = 0;
  // A length of 0 comes from a sprite whose frame times are all 0: its first frame stands.
  if (length > 0) {
    int64_t t = time % length;
    // A time before 0 counts back from the end rather than past the first frame.
    if (t < 0) t += length;
    frame = s->GetAFrameID(anim, static_cast<int32_t>(t));
  }
  s->PaintAFrame(g, anim, frame, x, y, flags, 0, 0, alpha);
}

void CGame::prepareAnimationArrows() {
  SORV_FRAME("CGame.prepareAnimationArrows()V");
  upArrowActor = nullptr;
  downArrowActor = nullptr;
  ASprite* menuSprite = GetAnimationIDByClass(kMenuSpriteClass);
  upArrowActor = CActor::create(menuSprite, kUpArrowAnim, 0);
  downArrowActor = CActor::create(menuSprite, kDownArrowAnim, 0);
  holdAt(upArrowActor, 0);
  holdAt(downArrowActor, 1);
}

}  // namespace sorv
