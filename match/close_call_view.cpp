// The close-call inset (where the ball landed next to the judged line, drawn as a 106-pixel
// square in the top right corner), the challenge's picture over it, and the highlight band
// that the information messages open on.
#include "device/graphics.h"
#include "game/cgame.h"
#include "match/close_call_geometry.h"
#include "match/ctennis.h"
#include "runtime/frames.h"
#include "runtime/lang_math.h"
#include "runtime/static_class.h"
#include "runtime/string.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"
#include "sprites/turned_frame.h"

namespace sorv {

namespace {

// Paints the close-call inset for the first 30 frames after a ball that died out or bouncing
// twice, and the challenge's offer and verdict over it. paintInstantReplay draws the court picture
// into the 106-pixel square, clips to it, draws the judged lines shifted by the bounce offsets, an
// optional second line, the grass tint and the ball's flight, then restores the full-screen clip
// for the frame and caption. paintContestReferee shows the offer while a challenge is undecided
// and timed, paints the inset unless the black bars run, and from frame 24 of a decided challenge
// adds the verdict and the challenges-left message.
constexpr int32_t kInsetX = 689, kInsetY = 25, kInsetSize = 106;
constexpr int32_t kShownFrames = 30;
constexpr int32_t kBar = 7;
constexpr int32_t kWhite = 0xFFFFFF, kGrassTint = 0x438648;
constexpr int32_t kMarkFrame = 4, kBallFrame = 31;
constexpr int32_t kVerdictDelay = 24, kVerdictItem = 18, kVerdictPalette = 3, kVerdictRise = 32;
constexpr int32_t kOfferText = 86, kLeftText = 87, kLeftSuffix = 92, kCloseCallText = 88;
constexpr int32_t kBandTop = 185, kBandHeight = 110, kBandColour = 0x0EBA3C;

void bar(Graphics* g, int32_t x, int32_t y, int32_t w, int32_t h) { g->fillRect(x, y, w, h); }

// The lines of kind `line` around the bounce, shifted by the bounce's offset (dx, dz).
void drawLines(Graphics* g, int32_t line, int32_t dx, int32_t dz) {
  g->setColor(kWhite);
  // 739 is kInsetX + 50 and 75 is kInsetY + 50, so with no offset the 7-pixel bar covers 739..745,
  // around the square's middle at 742.
  const int32_t lineX = 739 - dx, lineY = 75 - dz;
  switch (line) {
    // A corner: the horizontal bar runs from the left edge to the vertical line when lineZone is
    // nonzero, else from the line onwards; with dx = 10 that is x 729 with width 67, ending at
    // 796, one pixel past the right edge, which the clip cuts.
    case 9: {
      const int32_t barY = CTennis::lineZoneZ == 0 ? lineY : kInsetY;
      if (CTennis::lineZone != 0) {
        bar(g, kInsetX, barY, 53 - dx, kBar);
      } else {
        bar(g, lineX, barY, dx + 57, kBar);
      }
      if (CTennis::lineZoneZ != 0) {
        bar(g, lineX, kInsetY, kBar, 53 - dz);
      } else {
        bar(g, lineX, lineY, kBar, dz + 57);
      }
      return;
    }
    // This switch draws a kind's horizontal bar, the next one its vertical bar: kinds 1, 3, 5 and
    // 7 span the full width, 4 only the right part, 6 only the left.
    case 1: case 3: case 5: case 7: bar(g, kInsetX, lineY, kInsetSize, kBar); break;
    case 4: bar(g, 742 - dx, lineY, dx + 53, kBar); break;
    case 6: bar(g, kInsetX, lineY, 53 - dx, kBar); break;
    default: break;
  }
  switch (line) {
    case 2: case 3: case 4: case 6: bar(g, lineX, kInsetY, kBar, kInsetSize); break;
    // Kind 5 runs the vertical bar from just below the horizontal one down to the bottom edge,
    // kind 7 from the top edge down to 78 - dz.
    case 5: bar(g, lineX, 78 - dz, kBar, dz + 53); break;
    case 7: bar(g, lineX, kInsetY, kBar, 53 - dz); break;
    default: break;
  }
}

// On grass the outside of the line is tinted once the rally had a return.
void tintOutside(Graphics* g, int32_t line, int32_t dx, int32_t dz) {
  // Kind 2 gets no depth-side tint and kind 1 no side tint; zone 0 tints above or left of the
  // line, zone 4 below or right.
  if (line != 2) {
    // 26 + 49 - dz equals lineY, so the tint stops at the bar's top edge; the zone-4 tint starts
    // at lineY + 7 and its height 49 + dz reaches the bottom edge at 131.
    if (CTennis::lineZoneZ == 0) CGame::fillRect(g, kGrassTint, 690, 26, 105, 49 - dz, 100);
    if (CTennis::lineZoneZ == 4) CGame::fillRect(g, kGrassTint, kInsetX, 82 - dz, kInsetSize, 49 + dz, 100);
  }
  if (line != 1) {
    if (CTennis::lineZone == 0) CGame::fillRect(g, kGrassTint, 690, 26, 49 - dx, 105, 100);
    if (CTennis::lineZone == 4) CGame::fillRect(g, kGrassTint, 746 - dx, 26, 49 + dx, 105, 100);
  }
}

// The ball flying in and, once it has passed, the bounce mark turned along its flight.
void drawFlight(Graphics* g, int32_t dx, int32_t dz, int32_t t) {
  // The mark sits 7 pixels from the square's centre (742, 78), moved by Math::sideOf of each
  // offset.
  const int32_t markX = 742 + 7 * Math::sideOf(dx), markY = 78 + 7 * Math::sideOf(dz);
  const int32_t vx = CTennis::bounceVelocityX, vz = CTennis::bounceVelocityZ;
  const int32_t p = close_call::flightProgress(t);
  // With vz below zero the ball enters at the bottom edge and rises p pixels, otherwise it enters
  // at the top and falls.
  const int32_t y = vz < 0 ? kInsetY + kInsetSize - p : kInsetY + p;
  // A bounce with no depth speed falls straight down onto the mark.
  const int32_t x = vz == 0 ? markX : markX - static_cast<int32_t>(static_cast<int64_t>(markY - y) * vx / vz);
  ASprite* hud = CTennis::hudSprite;
  if (!isNull(hud)) hud->PaintFrame(g, kBallFrame, x, y, 0, 0);
  // Only once the ball is past the mark's depth in its direction of travel is the mark painted,
  // turned by atan2(-vz, vx).
  const bool passed = vz < 0 ? y < markY : y > markY;
  ASprite* marks = CTennis::replayBgSprite;
  if (passed && !isNull(marks)) paintFrameTurned(marks, g, kMarkFrame, markX, markY, CGame::atan2(-vz, vx));
}

}  // namespace

void CTennis::paintInstantReplay() {
  SORV_FRAME("CTennis.paintInstantReplay()V");
  const int32_t t = matchFrame - deadBallFrame;
  // A decided challenge always shows as an out ball.
  const int32_t reason = challengeDecided ? kReasonOut : deadBallReason;
  // Zeroing lineCallKind makes every later call return at once until a new line call is set.
  if (t >= kShownFrames || (reason & (kReasonOut | kReasonTwice)) == 0 || lineCallKind == 0) {
    lineCallKind = 0;
    return;
  }
  Graphics* g = CGame::gfx;
  if (isNull(g)) return;
  // Set only after a graphics context was found, so it means the inset was really drawn.
  insetShown = true;
  const bool out = (reason & kReasonOut) != 0;
  // The horizontal offset comes from lineDistanceZ and the vertical one from lineDistanceX.
  const int32_t dx = close_call::insetOffset(lineDistanceZ, out), dz = close_call::insetOffset(lineDistanceX, out);
  const int32_t line = lineCallKind;
  if (!isNull(replayBgSprite)) replayBgSprite->PaintFrame(g, currentCourt, kInsetX, kInsetY, 0, 0);
  g->setColor(kWhite);
  g->drawRect(kInsetX, kInsetY, kInsetSize, kInsetSize);
  // The clip keeps the bars and tints, which may run past the square, inside it.
  g->setClip(kInsetX, kInsetY, kInsetSize, kInsetSize);
  drawLines(g, line, dx, dz);
  // Kind 2 may carry a second depth line, drawn on the right part when lineZone is 1 and on the
  // left part otherwise.
  if (line == 2 && secondLine != -1) {
    const int32_t d2 = close_call::insetOffset(secondLineDistance, out);
    if (lineZone == 1) {
      bar(g, 742 - dx, 75 - d2, dx + 53, kBar);
    } else {
      bar(g, kInsetX, 75 - d2, 53 - dx, kBar);
    }
  }
  if (currentCourt == 1 && rallyStrokes >= 2) tintOutside(g, line, dx, dz);
  drawFlight(g, dx, dz, t);
  // The clip is reset before the frame and caption, which lie partly outside the square.
  g->setClip(0, 0, CGame::kGameWidth, CGame::kGameHeight);
  if (!isNull(replaySprite)) replaySprite->PaintFrame(g, currentCourt == 0 ? 12 : 13, 688, kInsetY, 0, 0);
  ASprite* small = CGame::GetAnimationIDByClass(4);
  if (!isNull(small)) small->DrawString(g, CGame::GetString(1, kCloseCallText), 692, 17, 0);
  if (!isNull(replayActor)) replayActor->update(g, 779, 16);
}

void CTennis::paintContestReferee() {
  SORV_FRAME("CTennis.paintContestReferee()V");
  if (!challengeDecided && challengeTimer > 0) {
    paintContestRefereeLineEffect();
    CGame::drawInfoMessage(CGame::GetString(1, kOfferText), true, true);
  }
  if (!blackBarsRunning()) paintInstantReplay();
  // The verdict waits until 24 frames after the dead ball.
  if (!challengeDecided || matchFrame - deadBallFrame < kVerdictDelay) return;
  // The band the review restarted for the verdict: it also brings the frame, drawn into the
  // screen buffer while the band runs, onto the screen.
  paintContestRefereeLineEffect();
  const int32_t layout = courtLayoutMenu;
  ASprite* effects = CGame::MenuGetItemSprite(layout, kVerdictItem);
  const int32_t frame = CGame::GetMenuItemFrameID(layout, kVerdictItem);
  if (!isNull(effects) && frame >= 0) {
    const int32_t position = CGame::GetMenuItemPosition(layout, kVerdictItem);
    // The item's position packs x in the low and y in the high 16 bits, both signed: 0x00640190
    // gives x 400 - viewX and y 100 - viewY - 32.
    const int32_t x = static_cast<int16_t>(position & 0xFFFF) - viewX;
    const int32_t y = static_cast<int16_t>(position >> 16) - viewY - kVerdictRise;
    const int32_t previous = effects->GetCurrentPalette();
    // Palette 3 is used only when the sprite has it, and the previous palette is put back
    // afterwards.
    if (effects->paletteCount > kVerdictPalette) effects->SetCurrentPalette(kVerdictPalette);
    // The frame after the item's own shows an upheld challenge.
    effects->PaintFrame(CGame::gfx, frame + (challengeUpheld ? 1 : 0), x, y, 0, 0);
    effects->SetCurrentPalette(previous);
  }
  // The message is the text, the count of challenges left and a suffix constant.
  StringBuffer* text = StringBuffer::create(32);
  StringBuffer::appendString(text, CGame::GetString(1, kLeftText));
  StringBuffer::appendInt(text, challengesLeft);
  StringBuffer::appendString(text, StaticClass::getConstant(kLeftSuffix));
  CGame::drawInfoMessage(text->toString(), true, false);
}

void CTennis::paintContestRefereeLineEffect() {
  SORV_FRAME("CTennis.paintContestRefereeLineEffect()V");
  CGame::paintInfoBand(kBandTop, kBandHeight, -1, kBandColour);
}

}  // namespace sorv
