// The serve and every stroke: where the ball must land, whose turn it is, the return-of-serve
// fault, the predicted point of fall and the smash marker, the serve's speed records, the
// net's reaction to a ball, and the players' special actions between points.
#include <cstdint>

#include "device/sound_glue.h"
#include "game/cae.h"
#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/ctennis.h"
#include "match/match_trace.h"
#include "runtime/frames.h"
#include "runtime/lang_system.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"

namespace sorv {

namespace {

// matchState while a point is played: serveBall sets it only after the serve's stroke is handled,
// so onReturnBall still sees the serve as a serve.
constexpr int32_t kPlaying = 5;
constexpr int32_t kHoldLastFrame = -2, kLoopFromStart = 0;
constexpr int32_t kStrokeEffectAnim = 32, kSmashMarkerAnim = 25;
constexpr int32_t kSoundFault = 9;
// Compared with vectorToScalar of the ball's velocity at scale 12: a ball at or above it gets
// routeStep 1, anything slower 0.
constexpr int32_t kFastBall = 12000;
// A rising ball whose apex reaches kHighFlight gets fall mark kind 2; calSmashPoint only places a
// smash point for flights whose apex stays below kSmashApex.
constexpr int32_t kHighFlight = 3000, kSmashApex = 4001;
// Animation range isSpecialActionOver treats as celebrations, which keep the action running even
// when another player's animation has ended.
constexpr int32_t kCelebrationFirst = 27, kCelebrationLast = 33;
// Indexes into the line tables.
constexpr int32_t kDoublesLeft = 0, kSinglesLeft = 1, kCentre = 2, kSinglesRight = 3, kDoublesRight = 4;
// Row indexes run from the far baseline through the net to the near baseline; a target rectangle
// is given as a column pair and a row pair.
constexpr int32_t kFarBase = 0, kFarService = 1, kNet = 2, kNearService = 3, kNearBase = 4;

// Restarts the actor's current sprite on another animation; a null actor is ignored, so missing
// linesmen or judges are skipped.
void play(CActor* a, int32_t anim, int32_t loop) {
  if (!isNull(a)) a->setSprite(a->sprite, anim, loop);
}

// Gives nullptr for a missing list or an index outside it, which play() then ignores.
CActor* linesman(int32_t i) {
  ObjectArray* list = CTennis::linesmen;
  if (isNull(list) || i < 0 || i >= list->length) return nullptr;
  return static_cast<CActor*>(list->elements()[i]);
}

// The serve goes into the receivers' service box on the diagonal from the server's half.
void serveRect(CPlayer* server) {
  const bool userTeam = server->userTeamSide;
  // Team and serve side agreeing picks the left box: a user-team server serving from the left aims
  // at columns kSinglesLeft..kCentre, while a rival serving from the left aims at
  // kCentre..kSinglesRight.
  const bool leftBox = userTeam == server->serveFromLeft;
  const int32_t left = leftBox ? kSinglesLeft : kCentre;
  const int32_t right = leftBox ? kCentre : kSinglesRight;
  // The user's team serves into the far service box (kFarService to the net), the rival team into
  // the near one (net to kNearService).
  if (userTeam) {
    CTennis::setBallInRect(left, kFarService, right, kNet);
  } else {
    CTennis::setBallInRect(left, kNet, right, kNearService);
  }
}

// A rally ball may land anywhere in the receiving half, widened to the alleys in doubles, from the
// net to that half's baseline.
void rallyRect(CPlayer* striker) {
  const int32_t left = CTennis::isDoubles ? kDoublesLeft : kSinglesLeft;
  const int32_t right = CTennis::isDoubles ? kDoublesRight : kSinglesRight;
  if (striker->userTeamSide) {
    CTennis::setBallInRect(left, kFarBase, right, kNet);
  } else {
    CTennis::setBallInRect(left, kNet, right, kNearBase);
  }
}

// Gives nullptr for a null ball, a null route or an index past the route; a_onReturnBall2 reads
// point 4 as the fall and calSmashPoint point 1.
IntArray* routePoint(RigidBody* b, int32_t i) {
  if (isNull(b) || isNull(b->route) || i < 0 || i >= b->route->length) return nullptr;
  return static_cast<IntArray*>(b->route->elements()[i]);
}

// The return of serve: a fault by the returner decides the point; the judges watch it.
void judgeReturnOfServe(CPlayer* returner) {
  CPlayer* receiver = CTennis::getRivalPlayer(CTennis::server);
  // The receiver is the server's rival; in doubles a return struck by anyone else is a fault as
  // well, and onBallDead then gives the point to the server's team.
  if (returner->receivingFault || (CTennis::isDoubles && returner != receiver)) {
    GameSound::play(kSoundFault, false);
    CTennis::deadBallReason |= CTennis::kReasonReceivingFault;
    CTennis::onBallDead();
  }
  // Linesman 1 reacts only to returns by the rival team; the net judge's animation depends on
  // which court end is in use.
  if (!returner->userTeamSide) play(linesman(1), 14, kHoldLastFrame);
  play(CTennis::netJudge, CTennis::courtEnd == 2 ? 1 : 0, kHoldLastFrame);
}

bool actorRunning(CActor* a) {
  return !isNull(a) && !isNull(a->sprite) && !a->ended && !a->onLastFrame;
}

}  // namespace

void CTennis::serveBall() {
  SORV_FRAME("CTennis.serveBall()V");
  CPlayer* s = server;
  if (isNull(s)) return;
  lastStrikerUser = player;
  lastStrikerRival = rival;
  addMatchStat(secondServe ? 4 : 0, s->team());
  MatchTrace::serveStruck(s->team(), secondServe ? 2 : 1);
  deadBallFrame = 0;
  deadBallReason = 0;
  serveNetTouched = false;
  s->serveBall();
  CGame::activeServeSpeedBar(14);
  // Both calls run while matchState is not yet kPlaying, so onReturnBall picks the service box;
  // they also take rallyStrokes up by one, so the next stroke is seen as the return of serve.
  onReturnBall(s);
  onReturnBall2(s);
  RigidBody* b = ball;
  if (!isNull(b)) {
    b->markX = b->markZ = kNoPoint;
    // The ball joins objectList, which updateAllScreen walks and a_followBall searches to decide
    // whether the camera follows the ball.
    CGame::p_add(objectList, b);
  }
  outX = outZ = 0;
  deadBallInfo = -1;
  scoreCallState = -1;
  deadBallTimer = 0;
  matchState = kPlaying;
  // The serve count drives the lesson's every-fourth-rival-serve close in onBallDead; the clock is
  // taken once, at the first computer serve.
  if (tutorialIndex != -1) {
    tutorialServeCount++;
    if (tutorialServeClock == 0 && s->computerControlled) tutorialServeClock = System::currentTimeMillis();
  }
  challengeReplay = false;
}

void CTennis::onReturnBall(CPlayer* striker) {
  SORV_FRAME("CTennis.onReturnBall(LCPlayer;)V");
  if (isNull(striker)) return;
  if (striker->strokeKind == 1) addMatchStat(9, striker->team());
  // The actor is kept before the record is made: the record's allocation may collect.
  striker->racketActor = CActor::create(judgeSprite, kStrokeEffectAnim, kHoldLastFrame);
  // The racket effect is placed at the ball's screen position at the strike; if the ball or its
  // screen point is missing the record stays unfilled.
  striker->racketPos = Array::newIntArray(2);
  RigidBody* b = ball;
  if (!isNull(b) && !isNull(b->screenPos) && !isNull(striker->racketPos)) {
    striker->racketPos->elements()[0] = aload(b->screenPos, 0);
    striker->racketPos->elements()[1] = aload(b->screenPos, 1);
  }

  // In a lesson a computer player's ball targets the whole receiving half even outside a played
  // point.
  const bool tutorialThrow = tutorialIndex != -1 && striker->computerControlled;
  if (matchState != kPlaying && !tutorialThrow) {
    serveRect(striker);
  } else {
    rallyRect(striker);
  }

  // strikeSide names the team to strike next: true after a rival-team stroke, so the user's team
  // answers.
  strikeSide = !striker->userTeamSide;
  lineDistanceX = lineDistanceZ = kNoPoint;
  lineCallKind = 0;
  playerPendingAction = rivalPendingAction = -1;

  // A count of 1 on entry means the serve alone has been struck, so this stroke is the return of
  // serve.
  if (rallyStrokes == 1 && !isNull(server)) judgeReturnOfServe(striker);
  if (isDoubles) {
    CPlayer* mate = getPalPlayer(striker);
    if (!isNull(mate)) mate->onPalReturnBall();
  }
  rallyStrokes++;
  matchStrokes++;
  resetSmashPoint();
}

void CTennis::onReturnBall2(CPlayer* striker) {
  SORV_FRAME("CTennis.onReturnBall2(LCPlayer;)V");
  if (isNull(striker)) return;
  a_onReturnBall2(striker);
  // The main player of the team to strike next is told of the stroke; in doubles its partner too,
  // and then the two are settled on who returns.
  CPlayer* next = strikeSide ? player.get() : rival.get();
  if (!isNull(next)) next->onRivalReturnBall(striker);
  if (tutorialIndex == -1) calSmashPoint();
  if (striker->userTeamSide) {
    lastStrikerUser = striker;
  } else {
    lastStrikerRival = striker;
  }
  if (!isDoubles) return;
  CPlayer* mate = strikeSide ? partner.get() : rivalPartner.get();
  if (!isNull(mate)) mate->onRivalReturnBall(striker);
  if (!isNull(next)) doubleDecideWhoShouldReturnBall(next);
}

int32_t CTennis::apexHeight(RigidBody* b) {
  // The top is y + vy² / (2·(gravity − lift − ay)) in 64 bits, clamped to int32: y 0, vy 100 and a
  // net pull of 5 give 10000 / 10 = 1000.
  const int64_t fall = int64_t{2} * (RigidBody::kGravity - b->lift - b->ay);
  // Spin that cancels gravity exactly leaves the ball no top: unbounded, not a division by 0.
  if (fall == 0) return INT32_MAX;
  const int64_t top = b->y + int64_t{b->vy} * b->vy / fall;
  return top > INT32_MAX ? INT32_MAX : top < INT32_MIN ? INT32_MIN : static_cast<int32_t>(top);
}

void CTennis::a_onReturnBall2(CPlayer* /*striker*/) {
  SORV_FRAME("CTennis.a_onReturnBall2(LCPlayer;)V");
  RigidBody* b = ball;
  if (isNull(b)) return;
  b->calculateRouteInfo();
  IntArray* fall = routePoint(b, 4);
  if (b->vz > 0 && !isNull(fall)) {
    b->fallX = aload(fall, 0);
    b->fallZ = aload(fall, 1);
    b->fallMarkKind = apexHeight(b) >= kHighFlight && b->vy > 0 ? 2 : 1;
  } else {
    // Only balls coming to the user's team show where they will land.
    b->fallX = b->fallZ = kNoPoint;
    b->fallMarkKind = 1;
  }
  b->routeStep = RigidBody::vectorToScalar(b->vx, b->vy, b->vz, 12) >= kFastBall ? 1 : 0;
}

void CTennis::calSmashPoint() {
  SORV_FRAME("CTennis.calSmashPoint()V");
  RigidBody* b = ball;
  CPlayer* user = player;
  // Smash points are only placed when the user's team strikes next.
  if (!strikeSide || isNull(b) || isNull(user)) return;
  IntArray* first = routePoint(b, 1);
  // The depth is route point 1's second value minus 700; it is kept only within 1701 of the user's
  // z, and beyond 19300 it also gets its x from the ball's route, else the depth is cleared to 0.
  if (apexHeight(b) < kSmashApex && !isNull(first) && aload(first, 1) != kNoPoint) {
    smashPointY = aload(first, 1) - 700;
    if (user->z - smashPointY < 1701) {
      if (smashPointY > 19300) {
        smashPointX = b->getXOnBallRoute(smashPointY);
      } else {
        smashPointY = 0;
      }
    }
  }
  projectSmash();
}

void CTennis::projectSmash() {
  SORV_FRAME("CTennis.projectSmash()V");
  IntArray* p = projPoint;
  // Nothing is projected while smashPointX is 0; once projected, both fields hold logical pixels
  // rather than court units.
  if (smashPointX == 0 || isNull(p)) return;
  project3DTo2D(p, smashPointX, 0, smashPointY);
  project2D2Logical(p);
  smashPointX = aload(p, 0);
  smashPointY = aload(p, 1);
  if (!isNull(sharedActor)) sharedActor->setSprite(judgeSprite, kSmashMarkerAnim, kLoopFromStart);
}

// The serve's first bounce: the user's serve speed against its achievements and record.
void CTennis::checkServeSpeed() {
  SORV_FRAME("CTennis.checkServeSpeed()V");
  RigidBody* b = ball;
  if (isNull(b) || server.get() != player.get() || isNull(player) || rallyStrokes != 1 ||
      b->bounceCount != 1 || deadBallReason != 0) {
    return;
  }
  // The settled value the panel ends on, never a frame of its rolling digits.
  const int32_t raw = CGame::serveSpeedTarget;
  // Option 1 at 0 means the panel shows miles per hour; the km value feeds the achievements while
  // the record keeps the raw value.
  const bool mph = aload(CGame::optionValues.get(), 1) == 0;
  // For example 100 mph gives 160 km/h, which picks achievement 6.
  const int32_t speed = mph ? raw * 16 / 10 : raw;  // miles to km
  bool changed = CAE::CheckAchi(speed < 120 ? 7 : 6, speed) >= 0;
  // Each check sits left of the ||, so all three run even after an earlier one reported a change;
  // the achievements are saved once at the end.
  changed = CAE::CheckAchi(5, speed) >= 0 || changed;
  changed = CAE::checkRecord(4, raw) || changed;
  MatchTrace::serveSpeed(raw, mph, speed);
  if (changed) CAE::saveAchievement();
}

void CTennis::netTouched() {
  if (!isNull(netActor)) {
    // An actor without a sprite falls back to the shared net sprite.
    ASprite* sprite = isNull(netActor->sprite) ? netSprite.get() : netActor->sprite;
    netActor->setSprite(sprite, getNetAnim(), -1);
  }
  play(netJudge, courtEnd == 1 ? 4 : 5, kHoldLastFrame);
}

void CTennis::resetAllNextSpecialAction() {
  for (int32_t i = 0; i < playerCount; i++) {
    if (CPlayer* p = CTennis::playerAt(i); !isNull(p)) p->resetPlayerAction();
  }
}

void CTennis::resetPlayersAction() {
  for (int32_t i = 0; i < playerCount; i++) {
    CPlayer* p = CTennis::playerAt(i);
    if (isNull(p)) continue;
    // A player still braking stops where it is rather than start the action mid-run.
    if (p->moveState == 2) {
      p->move(0, true);
    } else {
      p->setSpecialAction(0, 0);
    }
  }
}

void CTennis::dealAdditionalAction() {
  SORV_FRAME("CTennis.dealAdditionalAction()V");
  // With no pending action for either side there are no black bars, no action reset and the camera
  // stays free.
  if (playerPendingAction == -1 && rivalPendingAction == -1) return;
  startBlackBars(6);
  afterPointStage = 1;
  resetPlayersAction();
  // Court end 1 fixes the view at x 0, else -1 becomes kScrollWidth − 1; y is 16.
  fixViewport(courtEnd == 1 ? 0 : -1, 16);
}

bool CTennis::isSpecialActionOver() {
  SORV_FRAME("CTennis.isSpecialActionOver()Z");
  bool anyEnded = false, anyRunning = false, celebrating = false;
  for (int32_t i = 0; i < playerCount; i++) {
    CPlayer* p = CTennis::playerAt(i);
    CActor* a = isNull(p) ? nullptr : p->animActor;
    if (isNull(a) || isNull(a->sprite)) continue;
    if (actorRunning(a)) {
      anyRunning = true;
      if (a->animation >= kCelebrationFirst && a->animation <= kCelebrationLast) celebrating = true;
    } else {
      anyEnded = true;
    }
  }
  // The action is over once some animation has ended with no celebration running, or when none is
  // running; otherwise only a skip request ends it.
  if ((anyEnded && !celebrating) || !anyRunning) return true;
  if (!skipRequested) return false;
  for (int32_t i = 0; i < playerCount; i++) {
    CPlayer* p = CTennis::playerAt(i);
    CActor* a = isNull(p) ? nullptr : p->animActor;
    if (isNull(a) || isNull(a->sprite)) continue;
    const int32_t last = a->sprite->GetAFrames(a->animation) - 1;
    // A skip jumps every animation to its last frame, or frame 0 for an empty one, and clears its
    // timer and end flags.
    a->currentFrame = a->shownFrame = last < 0 ? 0 : last;
    a->timer = 0;
    a->paused = a->ended = a->onLastFrame = false;
  }
  CGame::closePaintDirectInBuffer(CGame::kPdbInfoBand);
  deadBallFrame = 0;
  skipRequested = false;
  return true;
}

}  // namespace sorv
