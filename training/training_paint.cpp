// One frame of the training scene: the court, the ball machine, the game's objects, the
// balls, the net, the user's player and the heads-up texts; and the board's close-up.
//
// On a pause's still (CTennis::drawOnlyFrame) nothing here changes a state: the close-up is
// not opened, no ball leaves the list, the serve-speed panel does not fade.
#include <algorithm>

#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/rigid_body.h"
#include "runtime/array.h"
#include "runtime/frames.h"
#include "runtime/static_class.h"
#include "runtime/string.h"
#include "device/graphics.h"
#include "device/image.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"
#include "training/ctraining.h"
#include "training/level_rules.h"

namespace sorv {
namespace {

using T = CTraining;

// The court image is drawn 32 pixels higher and moves against the view's offset.
constexpr int32_t kCourtYOffset = 32;
// A ball whose z is above this is drawn after the net; a ball at or below it is drawn before the
// net.
constexpr int32_t kNetZ = 18300;
// Indices of the machine's start x and start z in machineParams.
constexpr int32_t kStartX = 3, kStartZ = 5;
// When the board's hit animation ends, the board goes back to animation 0 and a close-up of 24
// frames starts.
constexpr int32_t kBoardHitAnim = 1, kBoardAnim = 0, kCloseUpFrames = 24;
constexpr int32_t kBonusAnim = 28, kWrongBonusAnim = 29;
constexpr int32_t kBonusNumberAnchor = 528, kBonusNumberWidth = 3200, kBonusNumberRise = 5;
// The alpha goes into the top byte of the colour, over the zone's RGB.
constexpr int32_t kZoneAlpha = 0x99;
constexpr int32_t kCentreAnchor = 272;
constexpr int32_t kCloseUpX = 400, kCloseUpY = 240, kCloseUpRadius = 58, kCaptionY = 303;
constexpr int32_t kRed = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0x000000, kMarkSize = 8;
// Captions come from text pack 3 at kFirstCaption + k, which is entries 64 to 68 for k from 1 to
// 5.
constexpr int32_t kTexts = 3, kFirstCaption = 63, kNoCaption = 6;
constexpr int32_t kHudMenu = 67, kPowerHudMenu = 68, kStepHudMenu = 69, kHudBacking = 0;
constexpr int32_t kPointsLabel = 60, kBallsLabel = 4, kTanksLabel = 7, kTimeLabel = 61;
constexpr int32_t kConstSlash = 101;

Graphics* gfx() { return CGame::gfx; }
ASprite* hintFont() { return CGame::GetAnimationIDByClass(3); }
ASprite* titleFont() { return CGame::GetAnimationIDByClass(2); }
ASprite* smallFont() { return CGame::GetAnimationIDByClass(4); }

// Writes into the shared hintPos array and returns it, so each call overwrites the last one; read
// x and y before projecting again.
IntArray* projected(int32_t x, int32_t y, int32_t z) {
  IntArray* p = T::hintPos;
  CTennis::project3D2Screen(p, x, y, z);
  return p;
}

bool inObjectList(RigidBody* body) {
  ObjectArray* list = CTennis::objectList;
  for (int32_t i = 0; !isNull(list) && i < list->length; i++) {
    if (aload(list, i) == body) return true;
  }
  return false;
}

void paintBall(RigidBody* b) {
  b->paint();
  b->paintShadow();
}

// Builds "done/total", for example "7" + slash + "10", with the total localized.
String* ofTotal(String* done, int32_t total) {
  StringBuffer* s = StringBuffer::create(16);
  StringBuffer::appendString(s, done);
  StringBuffer::appendString(s, StaticClass::getConstant(kConstSlash));
  StringBuffer::appendString(s, CGame::FormatMathStringLocalize(total));
  return s->toString();
}

// A full disc whose square bounding box of side size starts at (x, y).
void fillCircle(Graphics* g, int32_t colour, int32_t x, int32_t y, int32_t size) {
  g->setColor(colour);
  g->fillArc(x, y, size, size, 0, 360);
}

}  // namespace

void CTraining::paint() {
  SORV_FRAME("CTraining.paint()V");
  Graphics* g = gfx();
  if (isNull(g)) return reportError("NullPointer");
  if (!isNull(courtImage)) g->drawImage(courtImage, -viewX, -kCourtYOffset - viewY, 0);
  CGame::drawBlurBuffer();
  // The ball machine is drawn only in Power, Accuracy and NetAccuracy.
  if (game == kGamePower || game == kGameAccuracy || game == kGameNetAccuracy) paintTrailHorse();
  if (game == kGameServe) {
    drawTarget();
    if (!isNull(barrier)) barrier->paint();
    if (CGame::serveSpeedBarShown) {
      // On a pause's still the bar is drawn but does not move.
      if (!drawOnlyFrame) CGame::updateServeSpeedBar();
      CGame::paintServeSpeedBar(!isNull(player) && player->serveFromLeft);
    }
  }
  if (game == kGamePower) {
    for (int32_t i = 0; !isNull(tanks) && i < kTankSlots; i++) {
      RigidBody* tank = static_cast<RigidBody*>(aload(tanks.get(), i));
      if (!isNull(tank)) tank->paint();
    }
  }
  if (game == kGameAccuracy || game == kGameNetAccuracy) drawCheckPoint();
  // Step shows no balls: only the net, the zone and the bonuses.
  if (game == kGameStep) {
    drawNet();
    drawReplaceZone();
    drawBonus();
  } else {
    RigidBody* b = ball;
    if (!isNull(b) && b->z > kNetZ) {
      drawNet();
      drawBalls();
    } else {
      drawBalls();
      drawNet();
    }
    // Only the main ball shows where it will land.
    if (!isNull(b)) b->paintPointOfFall();
  }
  CPlayer* p = player;
  if (!isNull(p)) {
    // The player is drawn after the balls and the net, so the player appears over them.
    p->paintYourself();
    p->paint();
  }
  if (levelStarted) drawHints();
}

void CTraining::drawBalls() {
  RigidBody* main = ball;
  // The main ball is drawn first, and only while it is still in the object list.
  if (!isNull(main) && inObjectList(main)) paintBall(main);
  ObjectArray* list = objectList;
  for (int32_t i = 0; !isNull(list) && i < list->length; i++) {
    RigidBody* b = static_cast<RigidBody*>(aload(list, i));
    if (isNull(b) || b == main || !b->isBall()) continue;
    // A ball at x = 0 and z = 0 is not drawn, but it can still be removed below.
    if (b->x != 0 || b->z != 0) paintBall(b);
    // Spent balls leave the list; the slot is read again since the list closes up.
    if (!drawOnlyFrame && b->flightFrames > level_rules::kBallFlightFrames) {
      CGame::p_remove(list, b);
      i--;
    }
  }
}

void CTraining::drawTarget() {
  RigidBody* board = target;
  if (isNull(board)) return;
  board->paint();
  CActor* actor = board->actor;
  // Acts only when the hit animation has ended. Setting animation 0 right after makes the close-up
  // start once per hit.
  if (drawOnlyFrame || isNull(actor) || actor->animation != kBoardHitAnim || !actor->ended) return;
  actor->setSprite(sprite, kBoardAnim, 0);
  // A pause of kind 0 shows the close-up for kCloseUpFrames frames; it starts only from the
  // playing state.
  if (trainingState == 0) pause(0, kCloseUpFrames);
}

void CTraining::drawCheckPoint() {
  RigidBody* cp = checkPoint;
  if (isNull(cp)) return;
  IntArray* at = projected(cp->x, cp->y, cp->z);
  const int32_t x = aload(at, 0), y = aload(at, 1);
  CActor* marker = checkPointActor;
  // While the route is valid, the marker's running animation is shown; after it ends, the static
  // frame named in column 4 of the current checkpoint row is shown.
  if (cp->routeValid && !isNull(marker) && !marker->ended) {
    marker->paintCurrentFrame(gfx(), x, y);
  } else if (!isNull(checkPointSprite)) {
    ShortArray* row = static_cast<ShortArray*>(aload(checkPointRows.get(), checkPointIndex));
    checkPointSprite->PaintFrame(gfx(), aload(row, 4), x, y, 0, 0, 0);
  }
  cp->paint();
}

void CTraining::drawBonus() {
  ObjectArray* list = bonuses;
  ASprite* font = titleFont();
  // Drawing starts at nextBonus, clamped to 0. Numbers follow the list index: with nextBonus at 2,
  // the first bonus drawn shows "3".
  for (int32_t i = std::max(0, nextBonus); !isNull(list) && i < list->length; i++) {
    RigidBody* bonus = static_cast<RigidBody*>(aload(list, i));
    if (isNull(bonus) || isNull(bonus->screenPos)) continue;
    // screenPos holds the projection, so the wrong-bonus mark below can read it.
    CTennis::project3D2Screen(bonus->screenPos, bonus->x, bonus->y, bonus->z);
    const int32_t x = aload(bonus->screenPos, 0), y = aload(bonus->screenPos, 1);
    if (!isNull(sprite)) sprite->PaintAFrame(gfx(), kBonusAnim, 0, x, y);
    bonus->paint();
    if (!isNull(font)) {
      font->DrawString(gfx(), String::valueOfInt(i + 1), x, y - kBonusNumberRise, kBonusNumberAnchor, kBonusNumberWidth);
    }
  }
  // The mark is drawn only for an index inside the list. An index below nextBonus uses the
  // position from its last projection.
  if (wrongBonusIndex < 0 || isNull(list) || wrongBonusIndex >= list->length) return;
  RigidBody* wrong = static_cast<RigidBody*>(aload(list, wrongBonusIndex));
  if (!isNull(wrong) && !isNull(wrong->screenPos) && !isNull(sprite)) {
    sprite->PaintAFrame(gfx(), kWrongBonusAnim, 0, aload(wrong->screenPos, 0), aload(wrong->screenPos, 1));
  }
}

void CTraining::drawReplaceZone() {
  RigidBody* c = circle;
  if (isNull(c)) return;
  IntArray* at = projected(c->x, c->y, c->z);
  const int32_t cx = aload(at, 0), cy = aload(at, 1);
  // This corner is offset by half the box height in x and half the box width in z; only its screen
  // point is used.
  at = projected(c->x - c->boxHeight / 2, c->y, c->z + c->boxWidth / 2);
  const int32_t kx = aload(at, 0), ky = aload(at, 1);
  // The rectangle spans from the corner to its mirror about the centre. For example, cx 300, kx
  // 260, cy 200 and ky 220 give the rectangle x 260, y 180, width 80, height 40.
  const int32_t h = 2 * (ky - cy);
  const int32_t colour = circleOpen ? circleOpenColour : circleClosedColour;
  CGame::fillRect(gfx(), (kZoneAlpha << 24) | (colour & 0xFFFFFF), kx, ky - h, 2 * (cx - kx), h);
  int32_t frames = stageTime;
  if (stageStart != -1) {
    // A finished run stops the count at finishFrame. Before the stage starts, the whole stageTime
    // is shown.
    const int32_t now = finishFrame == -1 ? matchFrame : finishFrame;
    frames = stageTime - (now - stageStart);
  }
  // For example, 70 frames give 70000 / 7 / 1000 = 10, and 20 frames give 2. A negative count
  // shows 0.
  const int32_t seconds = std::max(0, frames * 1000 / 7 / 1000);
  ASprite* font = hintFont();
  if (!isNull(font)) font->DrawString(gfx(), String::valueOfInt(seconds), cx, cy, kCentreAnchor);
}

void CTraining::paintTrailHorse() {
  CActor* machine = machineActor;
  ShortArray* m = machineParams;
  if (isNull(machine) || isNull(m)) return;
  IntArray* at = projected(aload(m, kStartX), 0, aload(m, kStartZ));
  machine->paintCurrentFrame(gfx(), aload(at, 0), aload(at, 1));
}

void CTraining::drawHints() {
  // Texts are drawn only in state 0, not during a pause.
  if (trainingState != 0) return;
  CGame::SetMenuGfx(gfx());
  // The texts stand on their backing: over the stands and the court they would not read.
  CGame::DrawRectAsItem(0, game == kGamePower ? kPowerHudMenu : (game == kGameStep ? kStepHudMenu : kHudMenu), kHudBacking);
  switch (game) {
    case kGamePower:
      CGame::DrawStringAsItem(CGame::GetString(kTexts, kTanksLabel), kPowerHudMenu, 1, false);
      CGame::DrawStringAsItem(ofTotal(String::valueOfInt(tanksLeft), tankCount), kPowerHudMenu, 2, false);
      return;
    case kGameStep: {
      int32_t f = stepTime;
      // While the stage runs and levelResult is not 0, the frames since stageStart are added to
      // stepTime.
      if (stageStart != -1 && levelResult != 0) f += matchFrame - stageStart;
      CGame::DrawStringAsItem(CGame::GetString(kTexts, kTimeLabel), kStepHudMenu, 2, false);
      CGame::DrawStringAsItem(formatTime(f), kStepHudMenu, 3, false);
      return;
    }
    default: {
      CGame::DrawStringAsItem(CGame::GetString(kTexts, kPointsLabel), kHudMenu, 2, false);
      CGame::DrawStringAsItem(ofTotal(CGame::FormatMathStringLocalize(points), goalPoints), kHudMenu, 4, false);
      CGame::DrawStringAsItem(CGame::GetString(kTexts, kBallsLabel), kHudMenu, 3, false);
      // A negative ballsLeft counts as 0; for example, ballCount 10 and ballsLeft 3 show 7/10.
      const int32_t played = ballCount - std::max(ballsLeft, 0);
      CGame::DrawStringAsItem(ofTotal(String::valueOfInt(played), ballCount), kHudMenu, 5, false);
      return;
    }
  }
}

void CTraining::paintTargetFrame() {
  SORV_FRAME("CTraining.paintTargetFrame()V");
  Graphics* g = gfx();
  if (isNull(g)) return reportError("NullPointer");
  // At least one ring, so the division by rings below is never by 0.
  const int32_t rings = std::max<int32_t>(1, targetRings);
  const int32_t step = kCloseUpRadius / rings;
  for (int32_t i = 0; i < rings; i++) {
    // Each ring moves in by step on every side and alternates colour, starting with red outside.
    // For example, 5 rings give a step of 11 and diameters of 116, 94, 72 and so on.
    const int32_t size = 2 * kCloseUpRadius - 2 * i * step;
    fillCircle(g, i % 2 == 0 ? kRed : kWhite, kCloseUpX - kCloseUpRadius + i * step,
               kCloseUpY - kCloseUpRadius + i * step, size);
  }
  const int32_t r = std::max<int32_t>(1, targetRadius);
  RigidBody* board = target;
  const int32_t boardX = isNull(board) ? 0 : board->x;
  // The hit is scaled from the board radius r to 58 pixels, and a y of r falls on the centre. For
  // example, r 200 and a hit of (boardX + 100, 100) put the mark at (429, 269).
  const int32_t px = kCloseUpX + (aload(hitMark.get(), 0) - boardX) * kCloseUpRadius / r;
  const int32_t py = kCloseUpY + (r - aload(hitMark.get(), 1)) * kCloseUpRadius / r;
  fillCircle(g, kBlack, px - kMarkSize / 2, py - kMarkSize / 2, kMarkSize);
  // k is how many rings in from the outside the hit landed. Only k from 1 to 5 has a caption; k =
  // 1 uses the hint font.
  const int32_t k = targetRings - lastRing;
  String* caption = k >= 1 && k <= 5 ? CGame::GetString(kTexts, kFirstCaption + k) : StaticClass::getConstant(kNoCaption);
  ASprite* font = k == 1 ? hintFont() : smallFont();
  if (!isNull(font)) font->DrawString(g, caption, kCloseUpX, kCaptionY, 16);
}

}  // namespace sorv
