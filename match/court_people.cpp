// The court and its people: the court image, the ball kids (two at the back, two runners and
// one by the net), the linesmen and their calls, the net judge and the net, their rest
// between points, and the freezing of the court's actors while a message holds the match.
#include "device/graphics.h"
#include "device/image.h"
#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/ctennis.h"
#include "runtime/frames.h"
#include "runtime/log.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"
#include "tools/data/court_geometry.h"
#include "tools/data/resource_ids.h"

namespace sorv {

namespace {

// Draws the court's people and the net each frame and puts them back at rest between points. Fixed
// places come from the court layout menu's items, turned into screen points by courtLayoutPoint,
// while the two runners are rigid bodies whose 3D positions are projected each frame. Animations
// change through setSprite; an in-call makes the judge the hit effect so the rally can end the
// signal later. freezeAllActor and unfreezeAllActor pause the players, the shared actor, the
// decorations and the net, and resetView returns kids, judges, the net judge and the players to
// rest and redraws the speed and time panels.
constexpr int32_t kRunnerFirst = 2, kRunnerSecond = 3, kNetKid = 4;
constexpr int32_t kRunnerAnimFirst = 7, kRunnerAnimSecond = 8;
constexpr int32_t kRunnerIdleFirst = 5, kRunnerIdleSecond = 6;
constexpr int32_t kRunnerSpeed = 4600;
constexpr int32_t kLinesmanItem = 13, kLinesmen = 5;
constexpr int32_t kCourtActorItem = 2;
using court::kNetLogicalX, court::kNetLogicalY;
constexpr int32_t kHoldLastFrame = -2;
// The line zones 0 to 4 (the x lines of the court) and the three judges who call them: the
// left lines, the centre line, the right lines. Their signals are the data set's.
constexpr int32_t kLineZones = 5;
// Zones 0 and 1 are called by judge 0, zone 2 by judge 1, zones 3 and 4 by judge 2.
constexpr int32_t kJudgeOfZone[kLineZones] = {0, 0, 1, 2, 2};

CActor* actorAt(ObjectArray* list, int32_t i) {
  if (isNull(list) || i < 0 || i >= list->length) return nullptr;
  return static_cast<CActor*>(list->elements()[i]);
}

void setAnim(CActor* a, int32_t anim, int32_t loop) {
  if (!isNull(a)) a->setSprite(a->sprite, anim, loop);
}

int32_t kidAnim(int32_t kid) {
  CActor* a = CTennis::ballKidActorAt(kid);
  return isNull(a) ? -1 : a->animation;
}

// The players, the shared actor, the court's decorations and the net; the people around the
// court keep moving.
void setActorsPaused(bool paused) {
  ObjectArray* all = CTennis::players;
  // Bounded by both playerCount and the array's length.
  for (int32_t i = 0; !isNull(all) && i < CTennis::playerCount && i < all->length; i++) {
    CPlayer* p = static_cast<CPlayer*>(all->elements()[i]);
    if (!isNull(p) && !isNull(p->animActor)) p->animActor->paused = paused;
  }
  if (!isNull(CTennis::sharedActor)) CTennis::sharedActor->paused = paused;
  ObjectArray* decor = CTennis::courtDecor;
  for (int32_t i = 0; !isNull(decor) && i < decor->length; i++) {
    if (CActor* a = actorAt(decor, i); !isNull(a)) a->paused = paused;
  }
  if (!isNull(CTennis::netActor)) CTennis::netActor->paused = paused;
}

// The judge who calls a line zone; null for a zone off the court.
CActor* judgeOfZone(int32_t zone) {
  if (zone < 0 || zone >= kLineZones) return nullptr;
  return actorAt(CTennis::linesmen, kJudgeOfZone[zone]);
}

}  // namespace

int32_t CTennis::getNetAnim() { return isDoubles ? 1 : 0; }

void CTennis::freezeAllActor() { setActorsPaused(true); }
void CTennis::unfreezeAllActor() { setActorsPaused(false); }

void CTennis::removeAllActor() {
  ObjectArray* list = objectList;
  // Every slot is cleared; the list keeps its length.
  for (int32_t i = 0; !isNull(list) && i < list->length; i++) list->elements()[i] = nullptr;
}

void CTennis::resetSmashPoint() { smashPointX = smashPointY = 0; }

void CTennis::drawBall(int32_t ballZ, int32_t depth) {
  // ballVisible is cleared after painting, so the ball is painted at most once until it is set
  // again, and only when ballZ lies below depth.
  if (!ballVisible || ballZ >= depth || isNull(ball)) return;
  ballVisible = false;
  ball->paint();
}

RigidBody* CTennis::ballKidAt(int32_t i) {
  ObjectArray* kids = ballKids;
  if (isNull(kids) || i < 0 || i >= kids->length) return nullptr;
  return static_cast<RigidBody*>(kids->elements()[i]);
}

CActor* CTennis::ballKidActorAt(int32_t i) { return actorAt(ballKidActors, i); }

void CTennis::courtLayoutPoint(int32_t item, int32_t* x, int32_t* y) {
  // Low 16 bits are x and high 16 bits y, both signed, then moved by the view and the court
  // image's raise.
  const int32_t packed = CGame::GetMenuItemPosition(courtLayoutMenu, item);
  *x = static_cast<int16_t>(packed & 0xFFFF) - viewX;
  *y = static_cast<int16_t>(packed >> 16) - viewY - kCourtImageRaise;
}

void CTennis::drawCourt() {
  Graphics* g = CGame::gfx;
  if (!isNull(courtImage) && !isNull(g)) g->drawImage(courtImage, -viewX, -kCourtImageRaise - viewY, 0);
  // The court actor is shown only in match state 5 with a dead ball reason.
  if (matchState == 5 && deadBallReason != 0 && !isNull(courtActor)) {
    int32_t x, y;
    courtLayoutPoint(kCourtActorItem, &x, &y);
    courtActor->update(x, y);
  }
}

int32_t CTennis::drawBallKids(int32_t kid, int32_t x, int32_t y) {
  CActor* a = CTennis::ballKidActorAt(kid);
  if (isNull(a)) return -1;
  // An ended actor reports its current frame without being updated.
  if (a->ended) return a->currentFrame;
  return a->update(x, y);
}

void CTennis::drawAllBallKids() {
  drawBallKids(0, kBackKidX[0] - viewX, kBackKidY - viewY);
  // Back kid 1 is left out while its animation is 3 or 4.
  if (kidAnim(1) != 3 && kidAnim(1) != 4) drawBallKids(1, kBackKidX[1] - viewX, kBackKidY - viewY);
  // In match state 1 only the back kids are drawn.
  if (matchState == 1) return;
  for (int32_t r = 0; r < 2; r++) {
    const int32_t kid = kRunnerFirst + r;
    const int32_t anim = kidAnim(kid);
    RigidBody* body = CTennis::ballKidAt(r);
    // A runner in its running animation is drawn by drawBallPickerNearNet instead.
    if (anim == kRunnerAnimFirst || anim == kRunnerAnimSecond || isNull(body) || isNull(body->screenPos)) continue;
    drawBallKids(kid, body->screenPos->elements()[0], body->screenPos->elements()[1]);
  }
}

void CTennis::setRunBallPickerPos() {
  RigidBody* first = CTennis::ballKidAt(0);
  RigidBody* second = CTennis::ballKidAt(1);
  if (isNull(first) || isNull(second)) return;
  // The runners stand at x 3160 and 15010; their depths 20300 and 15500 swap with the court end.
  const bool end1 = courtEnd == 1;
  first->x = 3160;
  first->y = 0;
  first->z = end1 ? 20300 : 15500;
  second->x = 15010;
  second->y = 0;
  second->z = end1 ? 15500 : 20300;
  first->updateScreen();
  second->updateScreen();
}

void CTennis::resetRunPicker() {
  const int32_t anim = kidAnim(kRunnerFirst);
  // Runners already idle stay as they are unless the ends change.
  if (!changeEnds && (anim == kRunnerIdleFirst || anim == kRunnerIdleSecond)) return;
  setAnim(CTennis::ballKidActorAt(kRunnerFirst), kRunnerIdleFirst, -2);
  setAnim(CTennis::ballKidActorAt(kRunnerSecond), kRunnerIdleSecond, -2);
  setRunBallPickerPos();
}

void CTennis::ballPickerPickBall() {
  if (tutorialIndex != -1) return;
  // Runner 0 starts at x 3160 moving +4600 and runner 1 at 15010 moving -4600, so they run towards
  // each other.
  setAnim(CTennis::ballKidActorAt(kRunnerSecond), kRunnerAnimSecond, 2);
  if (RigidBody* b = CTennis::ballKidAt(1); !isNull(b)) b->vx = -kRunnerSpeed;
  setAnim(CTennis::ballKidActorAt(kRunnerFirst), kRunnerAnimFirst, 2);
  if (RigidBody* b = CTennis::ballKidAt(0); !isNull(b)) b->vx = kRunnerSpeed;
}

void CTennis::drawBallPickerNearNet(bool near) {
  // The second runner is the one drawn when (courtEnd == 1) equals near.
  const bool second = (courtEnd == 1) == near;
  RigidBody* body = CTennis::ballKidAt(second ? 1 : 0);
  const int32_t kid = second ? kRunnerSecond : kRunnerFirst;
  const int32_t anim = second ? kRunnerAnimSecond : kRunnerAnimFirst;
  CActor* a = CTennis::ballKidActorAt(kid);
  if (isNull(body) || isNull(a) || a->animation != anim || isNull(projPoint)) return;
  project3DTo2D(projPoint, body->x, body->y, body->z);
  project2D2Logical(projPoint);
  logical2Screen(projPoint);
  // The ball leaves the object list and the runner's animation restarts from frame 1.
  if (a->update(projPoint->elements()[0], projPoint->elements()[1]) == -1) {
    // The kid has the ball now.
    CGame::p_remove(objectList, ball);
    a->setSprite(a->sprite, anim, 2);
    a->SetCurrentFrame(1, false);
  }
}

void CTennis::drawLinesMen() {
  for (int32_t i = 0; i < kLinesmen; i++) {
    CActor* a = actorAt(linesmen, i);
    if (isNull(a)) continue;
    int32_t x, y;
    // Linesman i stands at layout item 13 + i.
    courtLayoutPoint(kLinesmanItem + i, &x, &y);
    a->update(x, y);
  }
}

void CTennis::resetNetManSprite() { setAnim(netJudge, courtEnd == 1 ? 2 : 3, -2); }

void CTennis::drawNetMan() {
  if (isNull(netJudge)) return;
  // When the net judge's animation ends it is reset to its rest animation for the court end.
  if (netJudge->update(-viewX, -viewY) == -1) resetNetManSprite();
}

void CTennis::raiseJudgeSignal(int32_t zone) {
  SORV_FRAME("CTennis.raiseJudgeSignal(I)V");
  CActor* judge = judgeOfZone(zone);
  if (isNull(judge)) return;
  judge->setSprite(effectsSprite, kJudgeOutSignals[kJudgeOfZone[zone]], kHoldLastFrame);
}

// The judge shows the ball in; the rally ends the signal after a while (the hit effect).
void CTennis::judgeCallIn(int32_t zone) {
  SORV_FRAME("CTennis.judgeCallIn(I)V");
  CActor* judge = judgeOfZone(zone);
  if (isNull(judge)) return;
  judge->setSprite(effectsSprite, kJudgeInSignal, kHoldLastFrame);
  // The judge and this frame are kept as the hit effect.
  hitEffectActor = judge;
  hitEffectFrame = matchFrame;
}

void CTennis::ballKidsAnimate(int32_t animation) {
  SORV_FRAME("CTennis.ballKidsAnimate(I)V");
  for (int32_t kid = 0; kid < 2; kid++) {
    // Only the two back kids take the animation.
    if (CActor* a = CTennis::ballKidActorAt(kid); !isNull(a)) a->setSprite(ballKidSprite, animation, kHoldLastFrame);
  }
}

void CTennis::relaxJudge() {
  for (int32_t i = 0; i < kLinesmen; i++) {
    CActor* a = actorAt(linesmen, i);
    if (isNull(a) || isNull(a->sprite)) continue;
    // Each linesman's rest animation is its layout item's action id.
    setAnim(a, CGame::GetMenuItemActionID(courtLayoutMenu, kLinesmanItem + i), -2);
  }
}

void CTennis::drawNet() {
  if (isNull(projPoint)) return;
  IntArray* p = projPoint;
  // The net's fixed logical point is turned into a screen point; without an animated net actor the
  // net sprite's frame for singles or doubles is painted.
  p->elements()[0] = kNetLogicalX;
  p->elements()[1] = kNetLogicalY;
  logical2Screen(p);
  const int32_t x = p->elements()[0], y = p->elements()[1];
  if (!isNull(netActor) && !isNull(netActor->sprite)) {
    if (netActor->update(x, y) == -1) netActor->setSprite(nullptr, getNetAnim(), 0);
  } else if (!isNull(netSprite)) {
    netSprite->PaintFrame(CGame::gfx, isDoubles ? 1 : 0, x, y, 0, 0);
  }
}

void CTennis::resetView() {
  // Training keeps its own view.
  if (isTraining) return;
  setAnim(CTennis::ballKidActorAt(0), 0, -2);
  setAnim(CTennis::ballKidActorAt(1), 0, -2);
  resetRunPicker();
  setAnim(CTennis::ballKidActorAt(kNetKid), 0, -2);
  relaxJudge();
  setAnim(netJudge, courtEnd == 1 ? 2 : 3, -2);
  ObjectArray* all = players;
  for (int32_t i = 0; !isNull(all) && i < playerCount && i < all->length; i++) {
    CPlayer* p = static_cast<CPlayer*>(all->elements()[i]);
    if (isNull(p)) continue;
    // Each player is stopped and its speed reset.
    p->vx = p->vy = p->vz = 0;
    p->resetSpeed();
  }
  resetViewport();
  // Court 3 draws no speed or time panels.
  if (currentCourt != 3) {
    drawSpeedToBg(0);
    drawTimeToBg(matchStrokes);
  }
}

}  // namespace sorv
