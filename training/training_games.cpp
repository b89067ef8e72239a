// The five games' rule steps, the ball machine that feeds three of them, the user's player
// under training control, the match callbacks a training level answers, and the level's
// final points.
#include <algorithm>
#include <cstdlib>

#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/rigid_body.h"
#include "runtime/array.h"
#include "runtime/frames.h"
#include "runtime/util_random.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"
#include "training/ctraining.h"

namespace sorv {
namespace {

using T = CTraining;

// Serve phases run prepare, serving, in flight, and back to prepare for each ball while balls
// remain; any other value makes the serve step do nothing.
constexpr int32_t kServePrepare = 0, kServing = 1, kInFlight = 2;
// A serve stays live until the ball's fourth bounce; until then the player can only move.
constexpr int32_t kServeOverBounces = 4;
// Tanks that reach kNetZ stop and fail the level; crossing kSlowDownZ halves their speed, which
// never drops below kSlowestTank in size; a failed tank is moved to x kFailX.
constexpr int32_t kNetZ = 18300, kSlowDownZ = 15100, kSlowestTank = 250, kFailX = 9085;
constexpr int32_t kNetAccuracyMaxZ = 22800;
constexpr int32_t kTankIdle = 5, kTankStart = 6, kTankDestroyed = 7, kTankStopped = 26, kTankFailed = 27;
constexpr int32_t kLaunchFrame = 5;
constexpr int32_t kHitFxAnim = 8;
// Indices into the machine's parameters: the least number of frames between launches, the shortest
// and longest flight in ticks, and the launch point.
constexpr int32_t kMachine = 0, kFlightMin = 1, kFlightMax = 2, kStartX = 3, kStartY = 4, kStartZ = 5;
constexpr int32_t kServeBarFrames = 14;
constexpr int32_t kTexts = 3, kTimeOutText = 26, kTimeOutFrames = 36;
constexpr int32_t kMaxTimeouts = 3;
constexpr int32_t kCloseUpKind = 0;
constexpr int32_t kSpeedPrecision = 12;
constexpr int32_t kTickMs = 20;

int32_t ballSpeed(RigidBody* b) { return RigidBody::vectorToScalar(b->vx, b->vy, b->vz, kSpeedPrecision); }

RigidBody* tankAt(int32_t slot) { return static_cast<RigidBody*>(aload(T::tanks.get(), slot)); }

int32_t tanksOnCourt() {
  int32_t n = 0;
  // Counts the filled tank slots; with no tank table the count is 0.
  for (int32_t i = 0; !isNull(T::tanks) && i < T::kTankSlots; i++) n += isNull(tankAt(i)) ? 0 : 1;
  return n;
}

void play(CActor* actor, int32_t animation, int32_t loop) {
  if (!isNull(actor)) actor->setSprite(T::sprite, animation, loop);
}

// |next int| mod n of the game's generator, the sign bit cleared.
int32_t randomBelow(int32_t n) {
  Random* generator = CGame::random.get();
  // Masking the sign bit keeps the remainder non-negative: nextInt -5 becomes 2147483643 before
  // the modulo. No generator or n <= 0 gives 0.
  return isNull(generator) || n <= 0 ? 0 : (generator->nextInt() & 0x7FFFFFFF) % n;
}

// levelResult is 0 for passed and 1 for failed; -1 means the level is still running.
void endLevel(bool passed) { T::levelResult = passed ? 0 : 1; }

// A destroyed tank whose animation has ended.
void tankDestroyed(int32_t slot, RigidBody* tank) {
  const bool running = T::levelResult == -1;
  // While running, a tank destroyed short of the net counts down tanksLeft. With tanksLeft 3 after
  // the decrement and 2 on court, one new tank joins in a random lane.
  if (running && tank->z < kNetZ) {
    T::removeTank(tank);
    T::tanksLeft--;
    if (T::tanksLeft < 1) return endLevel(true);
    if (T::tanksLeft > tanksOnCourt()) {
      const int32_t lanes = T::tankLanes->length;
      const int32_t lane = CGame::RAND(0, lanes - 1);
      T::addTank(T::newTank(lane), lane, -1);
    }
    return;
  }
  // A destroyed tank at the net, or any once the level is decided, does not count: at the net it
  // plays the fail animation, otherwise it just leaves.
  if (tank->z >= kNetZ) {
    // It stopped on the line: it goes to the middle and fails the level.
    tank->x = kFailX;
    play(tank->actor, kTankFailed, -1);
  } else {
    T::removeTank(tank);
  }
  (void)slot;
}

void stepTank(int32_t slot) {
  RigidBody* tank = tankAt(slot);
  if (isNull(tank)) return;
  CActor* actor = tank->actor;
  if (isNull(actor)) return;
  // Finished animations chain: start goes to idle, stopped to destroyed, destroyed to the
  // count-down, and failed ends the level.
  if (actor->ended) {
    switch (actor->animation) {
      case kTankFailed:
        T::removeTank(tank);
        return endLevel(false);
      case kTankStopped:
        play(actor, kTankDestroyed, -1);
        tank->vz = 0;
        return;
      case kTankStart: return play(actor, kTankIdle, 0);
      case kTankDestroyed: return tankDestroyed(slot, tank);
      default: return;
    }
  }
  // Zeroing vz makes the stop fire once, on the frame the tank reaches the net.
  if (tank->z >= kNetZ && tank->vz != 0) {
    play(actor, kTankStopped, -1);
    tank->vz = 0;
  } else if (tank->z >= kSlowDownZ && tank->prevZ <= kSlowDownZ) {
    int32_t vz = tank->vz >> 1;
    if (std::abs(vz) <= kSlowestTank) vz = vz >= 0 ? kSlowestTank : -kSlowestTank;
    tank->vz = vz;
  }
}

}  // namespace

void CTraining::serveBall() {
  SORV_FRAME("CTraining.serveBall()V");
  CPlayer* p = player;
  RigidBody* b = ball;
  if (isNull(p) || isNull(b)) return;
  p->serveBall();
  b->markX = b->markZ = kNoPoint;
  // The ball joins the object list only once served; newServe takes it out again.
  CGame::p_add(objectList, b);
  servePhase = kInFlight;
  // The speed is taken right after the serve so the speed bar and the final average use the launch
  // speed.
  shotSpeed = ballSpeed(b);
  CGame::activeServeSpeedBar(kServeBarFrames);
  onReturnBall(p);
  onReturnBall2(p);
}

int32_t CTraining::shownServeSpeed(int32_t speed) {
  // The integer divisions truncate: speed 50000 shows 180, or 111 when option 1 is 0.
  const int32_t kmh = speed * 36 / 10000;
  return aload(CGame::optionValues.get(), 1) == 0 ? kmh * 1000 / 1609 : kmh;
}

void CTraining::onBallCollision(RigidBody* body, int32_t, int32_t, int32_t, int32_t) {
  SORV_FRAME("CTraining.onBallCollision(LRigidBody;IIII)V");
  // Only live play reacts: any other training state, or a pause still, leaves the bounce alone.
  if (trainingState != 0 || isNull(body) || drawOnlyFrame) return;
  if (game == kGameServe) {
    // The second bounce of a serve whose route is not valid shows the hint over the target.
    if (body->bounceCount == 2 && !body->routeValid && !serveBlocked && !isNull(target)) {
      getPosOnScreen(hintPos, target);
      CGame::activeFloatHint(CGame::GetString(kTexts, 11), CGame::GetAnimationIDByClass(3), 1, aload(hintPos.get(), 0),
                             aload(hintPos.get(), 1), 12, 0);
    }
  } else if (game == kGameAccuracy || game == kGameNetAccuracy) {
    RigidBody* cp = checkPoint;
    // In the accuracy games the hint shows on the live ball's second bounce before the
    // checkpoint's route is valid, and it breaks the streak.
    if (!isNull(cp) && !cp->routeValid && body->bounceCount == 2 && body == ball.get()) {
      getPosOnScreen(hintPos, cp);
      CGame::activeFloatHint(CGame::GetString(kTexts, 11), CGame::GetAnimationIDByClass(3), 1, aload(hintPos.get(), 0),
                             aload(hintPos.get(), 1), 12, 0);
      streak = 0;
    }
  }
}

void CTraining::onReturnBall2(CPlayer* striker) {
  SORV_FRAME("CTraining.onReturnBall2(LCPlayer;)V");
  a_onReturnBall2(striker);
  if (!isNull(player)) player->onRivalReturnBall(striker);
}

void CTraining::onReturnBall(CPlayer* striker) {
  SORV_FRAME("CTraining.onReturnBall(LCPlayer;)V");
  if (!isNull(striker)) striker->resetStrikeState();
  if (!isNull(ball)) shotSpeed = ballSpeed(ball);
}

// Without strikes, without a ball, or after the second bounce, the player only moves.
void CTraining::updateReturn(bool canStrike) {
  CPlayer* p = player;
  RigidBody* b = ball;
  if (isNull(p)) return;
  if (!canStrike || isNull(b) || b->bounceCount >= 2) return p->move(getMoveChoice(), false);
  // While the ball comes and the strike is in state 1 or 2, the held direction key aims the
  // return.
  if (p->state == CPlayer::kStateBallComing && (p->strikeState == 1 || p->strikeState == 2)) {
    p->setReturnBallDir(getStrikeChoiceKeyDownOrPress());
    if (b->vz != 0) p->updatePlayerStrike();
    return;
  }
  if (p->state == CPlayer::kStateStrike) {
    // During the swing the charge becomes the timing before the key release is checked.
    p->timing = p->charge;
    p->checkStrikeKeyRelease();
  } else {
    p->move(getMoveChoice(), false);
    // In net accuracy the player never moves past z 22800.
    if (game == kGameNetAccuracy && p->z >= kNetAccuracyMaxZ) p->setZ(kNetAccuracyMaxZ);
  }
  // The strike only updates while the ball still moves in z.
  if (b->vz != 0) p->updatePlayerStrike();
}

bool CTraining::updateTrailHorse(bool shotOver) {
  if (!shotOver) return false;
  CActor* machine = machineActor;
  // The machine's animation advances before the wait check, so it keeps playing while the minimum
  // gap since the last launch runs.
  const int32_t f = isNull(machine) ? -1 : machine->update();
  if (machineTimer != -1 && matchFrame - machineTimer < aload(machineParams.get(), kMachine)) return false;
  // A ball leaves only on launch frame 5; true tells the caller the player does not move this
  // frame.
  if (f == kLaunchFrame) {
    if (game == kGamePower) {
      RigidBody* b = newBall();
      ball = b;
      // Every tank on court becomes a barrier of the new ball.
      for (int32_t i = 0; i < kTankSlots; i++) {
        if (!isNull(tankAt(i)) && !isNull(b)) CGame::p_add(b->barriers, tankAt(i));
      }
      getProbRoot(workPoint, launchTable, true);
      trailHorseServeBall(workPoint, true);
    } else if (game == kGameAccuracy || game == kGameNetAccuracy) {
      if (ballsLeft > 0) {
        removeCheckPoint();
        addCheckPoint(newCheckPoint());
        RigidBody* b = newBall();
        ball = b;
        if (!isNull(checkPoint) && !isNull(b)) CGame::p_add(b->barriers, checkPoint.get());
        getProbRoot(workPoint, launchTable, true);
        trailHorseServeBall(workPoint, true);
      }
      // ballsLeft drops even with no ball to launch: from 1 a launch leaves 0, the next launch
      // frame leaves -1, and the accuracy step ends the level.
      ballsLeft--;
    }
    return true;
  }
  // When the update returns -1 the animation is rewound to frame 0 so it can run again.
  if (f == -1 && !isNull(machine)) machine->SetCurrentFrame(0, false);
  return false;
}

void CTraining::trailHorseServeBall(IntArray* aim, bool notify) {
  RigidBody* b = ball;
  ShortArray* m = machineParams;
  if (isNull(b) || isNull(m)) return reportError("NullPointer");
  b->x = b->prevX = aload(m, kStartX);
  b->y = b->prevY = aload(m, kStartY);
  b->z = b->prevZ = aload(m, kStartZ);
  const int32_t low = aload(m, kFlightMin), high = aload(m, kFlightMax);
  int32_t t = high;
  // With flight 40 to 50, randomBelow(11) gives 0 to 10, so t is 40 to 50 ticks.
  if (high != low) t = low + randomBelow(high - low + 1);
  // The flight value counts the solver's ticks of 1/50 s from the launch point.
  IntArray* velocity = Array::newIntArray(3);
  IntArray* start = Array::fillInts(Array::newIntArray(3), {b->x, b->y, b->z});
  // The solver is given milliseconds: 45 ticks is 900 ms.
  b->calculateInitialVelocity(velocity, start, aim, t * kTickMs);
  b->vx = aload(velocity, 0);
  b->vy = aload(velocity, 1);
  b->vz = aload(velocity, 2);
  // Only a notified launch ends the player's last ball and resets the view.
  if (notify && !isNull(player)) {
    player->onDeadBall(-1, 0);
    CGame::trainingObject->onReturnBall2(player);
    resetViewport();
  }
  b->markX = b->markZ = kNoPoint;
  b->bounceCount = 0;
  b->hitCount = 0;
  CGame::p_add(objectList, b);
  // The launch frame starts the wait that the next launch must outlast.
  machineTimer = matchFrame;
}

void CTraining::newServe(CPlayer* p) {
  RigidBody* b = ball;
  if (isNull(p) || isNull(b)) return;
  // The ball leaves the object list and is zeroed so the serve starts from the player, not where
  // the last serve ended.
  CGame::p_remove(objectList, b);
  b->bounceCount = 0;
  p->prepareServe(p->serveFromLeft, 0);
  resetViewport();
  b->x = b->y = b->z = b->prevX = b->prevY = b->prevZ = 0;
  b->vx = b->vy = b->vz = b->ax = b->ay = b->az = 0;
  b->routeValid = false;
  b->clearTail();
  serveBlocked = false;
  // Each prepared serve uses one ball; the serve step ends the level when none remain.
  ballsLeft--;
}

void CTraining::updateTraining_Serve() {
  RigidBody* b = ball;
  CPlayer* p = player;
  if (isNull(b) || isNull(p)) return;
  switch (servePhase) {
    case kServePrepare:
      newServe(p);
      servePhase = kServing;
      return;
    case kServing: return a_updateServing();
    case kInFlight: break;
    default: return;
  }
  if (b->bounceCount < kServeOverBounces) return updateReturn(false);
  // A valid route advances to the next row of targets and switches serving side. With 3 rows and
  // index 2, the index stays at 2.
  if (b->routeValid) {
    // The last row stays once every row has had its board: more hits than rows read no
    // further.
    targetIndex = std::min<int32_t>(targetIndex + 1, targetRowCount - 1);
    p->serveFromLeft = !p->serveFromLeft;
    removeTarge();
    addTarget(newTarget(targetIndex));
    removeBarrier();
    addBarrier(newBarrier(targetIndex));
  }
  if (ballsLeft >= 1) {
    servePhase = kServePrepare;
  } else {
    // The level passes when the points reach the goal.
    endLevel(points >= goalPoints);
  }
}

void CTraining::updateTraining_Power() {
  for (int32_t i = 0; !isNull(tanks) && i < kTankSlots; i++) stepTank(i);
  // Tanks step first; the player returns only on frames without a launch.
  if (!updateTrailHorse(true)) updateReturn(true);
}

void CTraining::updateTraining_Accuracy() {
  RigidBody* cp = checkPoint;
  RigidBody* b = ball;
  // With no checkpoint the shot is over at once; with a valid route it ends when the marker's
  // animation ends, otherwise at the ball's first bounce.
  bool shotOver = isNull(cp);
  if (!shotOver && cp->routeValid) {
    CActor* marker = checkPointActor;
    shotOver = isNull(marker) || marker->update() == -1;
  } else if (!shotOver) {
    shotOver = !isNull(b) && b->bounceCount > 0;
  }
  if (!updateTrailHorse(shotOver)) return updateReturn(true);
  if (ballsLeft < 0) endLevel(points >= goalPoints);
}

void CTraining::updateTraining_Step() {
  // stageStart -1 means the stage clock has not started; this frame starts it.
  if (stageStart == -1) {
    stageStart = matchFrame;
    updateReturn(false);
  } else if (stageTime - (matchFrame - stageStart) < 1) {
    for (int32_t i = nextBonus; !isNull(bonuses) && i < bonuses->length; i++) removeBonus(i);
    newCircle(stage, true);
    if (timeouts < kMaxTimeouts) {
      pause(CGame::GetString(kTexts, kTimeOutText), kTimeOutFrames, CGame::interfaceSprite, 0, 272, 240, 0);
    }
    timeouts++;
    if (timeouts > kMaxTimeouts) endLevel(false);
  } else {
    updateReturn(false);
  }
  // The wrong bonus stays flagged until the player no longer overlaps it; leaving it clears the
  // flag and breaks the streak.
  if (wrongBonusIndex >= 0) {
    RigidBody* bonus = static_cast<RigidBody*>(aload(bonuses.get(), wrongBonusIndex));
    CPlayer* p = player;
    const bool overlaps = !isNull(bonus) && !isNull(p) &&
                          p->isCollideRect(workPoint, bonus->boxAxis, bonus->x, bonus->y, bonus->z, bonus->boxWidth,
                                                     bonus->boxHeight);
    if (!overlaps) {
      wrongBonus = false;
      wrongBonusIndex = -1;
      streak = 0;
    }
  }
}

int32_t CTraining::getFinalPts() {
  SORV_FRAME("CTraining.getFinalPts()I");
  switch (game) {
    case kGameServe: {
      // With speedSum 300 over 3 hits the average is 100, multiplied by speedFactor; no hits gives
      // 0.
      const int32_t average = targetHits == 0 ? 0 : speedSum / targetHits;
      return speedFactor * average + points;
    }
    case kGamePower: {
      // 70 frames give 70000 / 7 / 1000 = 10 seconds; the time bonus never goes below 0.
      const int32_t seconds = (levelEndFrame - levelStartFrame) * 1000 / 7 / 1000;
      return std::max(0, timeBase - timePenalty * seconds) + points;
    }
    default: return points;
  }
}

int32_t CTraining::updateJackpot() {
  // The count-up shrinks by jackpotStep each call and stops at 0.
  jackpot = std::max(0, jackpot - jackpotStep);
  return jackpot;
}

void CTraining::activeHitFX(int32_t x, int32_t y) {
  CActor* fx = hitFxActor;
  if (isNull(fx)) return;
  // The fx plays once at the given position; the flow's frame update draws it there until it ends.
  fx->setSprite(sprite, kHitFxAnim, -1);
  hitFxX = x;
  hitFxY = y;
}

}  // namespace sorv
