// How a player runs: the eight directions and three move states with their animations, the
// limits of its half, running to a point, and the fixed places of serve, return and training.
#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/cplayer_internal.h"
#include "match/ctennis.h"
#include "runtime/frames.h"
#include "runtime/java_int.h"
#include "sprites/cactor.h"

namespace sorv {

using namespace player_detail;

namespace {

constexpr int32_t kNet = RigidBody::kNetZ, kCentreX = 9085;
constexpr int32_t kServeStep = 3750;
constexpr int32_t kBaseDepth = 12385, kFrontDepth = 6900;
constexpr int32_t kServerX = 1028, kWideX = 3615, kReceiverPartnerX = 2712;
constexpr int32_t kIdleAnim = 20;
constexpr int32_t kNoBrakeRow = 4;
// Running animation by direction 1..8 and move state 1..3.
constexpr int32_t kMoveAnims[8][3] = {{11, 16, 3}, {12, 15, 4}, {10, 14, 2}, {9, 13, 1},
                                      {10, 15, 6}, {9, 13, 7},  {9, 15, 5},  {10, 14, 8}};
// Turns: per current direction 1..8, the directions that keep running (45 degrees) and the
// ones that restart it (90 degrees); every other change brakes.
constexpr int32_t kSmoothTurn[8][2] = {{5, 7}, {6, 8}, {5, 8}, {6, 7}, {1, 3}, {2, 4}, {1, 4}, {2, 3}};
constexpr int32_t kRestartTurn[8][2] = {{3, 4}, {3, 4}, {1, 2}, {1, 2}, {7, 8}, {7, 8}, {5, 6}, {5, 6}};

// Velocity (x, z) of a full-speed run in direction d (side 1's axes) and its animation row.
void runVelocity(int32_t d, int32_t t, int32_t* vxOut, int32_t* vzOut) {
  const int32_t side = shortAt(CPlayer::runSpeedSide, t), fwd = shortAt(CPlayer::runSpeedForward, t);
  const int32_t back = shortAt(CPlayer::runSpeedBack, t);
  const int32_t df = shortAt(CPlayer::runSpeedDiagForward, t), db = shortAt(CPlayer::runSpeedDiagBack, t);
  int32_t x = 0, z = 0;
  // Each move-table lookup uses this direction mapping in side 1's axes: 1 is -z (forward), 2 is
  // +z (back), 3 is +x, 4 is -x, 5 is forward with +x, 6 is back with -x, 7 is forward with -x,
  // and 8 is back with +x. Any other d leaves the velocity at zero. getMoveInfo and
  // waitReceiveMove negate the result for side 0.
  switch (d) {
    case 1: z = -fwd; break;
    case 2: z = back; break;
    case 3: x = side; break;
    case 4: x = -side; break;
    case 5: x = df; z = -df; break;
    case 6: x = -db; z = db; break;
    case 7: x = z = -df; break;
    case 8: x = z = db; break;
    default: break;
  }
  *vxOut = x;
  *vzOut = z;
}

// The row is the court type and the column is the speed column. A missing table or row gives 0,
// and getMoveInfo's percentage then stops the run.
int32_t percentOf(ObjectArray* table, int32_t row, int32_t column) {
  return intAt(static_cast<IntArray*>(rowAt(table, row)), column);
}

// The start-up row a run of e frames has reached: the first whose time covers e. A run that
// outlasted the table brakes as hard as its last row: turning a full-speed run without a brake
// would be a plain fault.
int32_t brakeRow(ObjectArray* starts, int32_t col, int32_t e) {
  // With no start-up table, move gets kNoBrakeRow and sets no braking frame times.
  if (isNull(starts) || starts->length == 0) return kNoBrakeRow;
  // Example: if the column holds 2, 5, 9 and e is 6, the result is row 2. If e is 1, the result is
  // row 0, and move treats the run as too young to brake and restarts it in the new direction.
  for (int32_t row = 0; row < starts->length; row++) {
    if (intAt(static_cast<IntArray*>(rowAt(starts, row)), col) >= e) return row;
  }
  return starts->length - 1;
}

// +1 for side 1. Places sit this sign times a depth from kNet, and a serving player's side step is
// flipped by it.
int32_t sideSign(const CPlayer* p) { return p->userTeamSide ? 1 : -1; }

// sx of the fixed places: +1 on side 1 serving from the left, mirrored on side 0.
int32_t placeSign(const CPlayer* p, bool fromLeft) { return (p->userTeamSide == fromLeft) ? 1 : -1; }

// A point's place: the server or receiver (role 0) at the base line ownAcross from the centre
// line, its partner at the front partnerAcross from it, signed by the side fromLeft gives; in
// doubles the place is also the player's home.
void takePlace(CPlayer* p, bool fromLeft, int32_t role, int32_t ownAcross, int32_t partnerAcross) {
  // onMoveAction reads serveFromLeft to keep a serving player inside its half of x.
  p->serveFromLeft = fromLeft;
  const int32_t sz = sideSign(p), sx = placeSign(p, fromLeft);
  if (role == 0) {
    p->setPos(kCentreX + sx * ownAcross, kNet + sz * kBaseDepth);
  } else {
    p->setPos(kCentreX + sx * partnerAcross, kNet + sz * kFrontDepth);
  }
  // In doubles, runTo's wander steps away from home, and reaching a run target moves home there.
  if (CTennis::isDoubles) {
    p->homeX = p->x;
    p->homeZ = p->z;
  }
}

}  // namespace

// Returns 3 to keep running (a 45 degree turn), 1 to restart (a 90 degree turn) and 2 to brake.
// When no run is under way, the result is 2. Example: running in direction 1, d 5 gives 3, d 3
// gives 1 and d 2 gives 2.
int32_t CPlayer::getMoveState(int32_t d) {
  const int32_t m = moveDir;
  if (m < 1 || m > 8) return 2;
  if (d == kSmoothTurn[m - 1][0] || d == kSmoothTurn[m - 1][1]) return 3;
  if (d == kRestartTurn[m - 1][0] || d == kRestartTurn[m - 1][1]) return 1;
  return 2;
}

// Writes animation, vx and vz into out[0..2]. t = attrSpeed - 1 selects the speed entry, so
// attribute 1 reads entry 0.
void CPlayer::getMoveInfo(IntArray* out, int32_t d) {
  const int32_t t = attrSpeed - 1;
  if (d < 1 || d > 8) {
    // A stop shows kIdleAnim only before play (matchState up to 2) or while idleFlag is set, and
    // never in game state 44. Otherwise it shows animation 0.
    const bool idle = (CTennis::matchState <= 2 || CTennis::idleFlag) && CGame::GET_CURRENT_STATE() != 44;
    astore(out, 0, idle ? kIdleAnim : 0);
    astore(out, 1, 0);
    astore(out, 2, 0);
    return;
  }
  int32_t x = 0, z = 0;
  runVelocity(d, t, &x, &z);
  if (!userTeamSide) {
    x = -x;
    z = -z;
  }
  const int32_t c = courtType(), col = clampInt(t, 0, 4);
  // Start-up (1) and braking (2) scale the full speed by a court- and speed-dependent percent,
  // while state 3 runs at full speed. Example: x 400 at 50 percent gives 200, and the 3/2 step
  // below makes it 300.
  if (moveState == 1 || moveState == 2) {
    const int32_t pct = percentOf(moveState == 1 ? moveScale1 : moveScale2, c, col);
    x = idiv(x * pct, 100);
    z = idiv(z * pct, 100);
  }
  int32_t anim = kMoveAnims[d - 1][clampInt(moveState, 1, 3) - 1];
  x = idiv(x * 3, 2);
  z = idiv(z * 3, 2);
  // A side step replaces the animation (22 for direction 4, 21 otherwise) and keeps 40 percent of
  // the speed, so 300 becomes 120.
  if (serveSideStep) {
    anim = d == 4 ? 22 : 21;
    x = idiv(x * 4, 10);
    z = idiv(z * 4, 10);
  }
  astore(out, 0, anim);
  astore(out, 1, x);
  astore(out, 2, z);
}

// A receiver in state 9 shuffles at half the run speed. A d outside 0..8 gets animation 20, and
// any d outside 1..8 gets zero velocity.
int32_t CPlayer::waitReceiveMove(int32_t d) {
  static constexpr int32_t kWaitAnims[9] = {20, 23, 24, 21, 22, 23, 24, 23, 24};
  int32_t x = 0, z = 0;
  if (d >= 1 && d <= 8) runVelocity(d, attrSpeed - 1, &x, &z);
  x = idiv(x * 50, 100);
  z = idiv(z * 50, 100);
  if (!userTeamSide) {
    x = -x;
    z = -z;
  }
  vx = x;
  vz = z;
  return kWaitAnims[d >= 0 && d <= 8 ? d : 0];
}

// Ignored during a strike, in states other than 1, 5, 6, 7 and 9, and for the current direction
// unless forced.
void CPlayer::move(int32_t dir, bool force) {
  if (strikeState != 0) return;
  if (state != 1 && state != 5 && state != 6 && state != 7 && state != 9) return;
  if (dir == moveDir && !force) return;
  int32_t anim = 0, loop = 0;
  IntArray* info = moveInfo;
  // A serving player only slides along the base line at kServeStep: animation 18 for direction 3,
  // 19 for direction 4 and 17 for a stop.
  if (state == 1) {
    const int32_t s = sideSign(this);
    anim = dir == 3 ? 18 : (dir == 4 ? 19 : 17);
    vx = dir == 3 ? s * kServeStep : (dir == 4 ? -s * kServeStep : 0);
    vz = 0;
  } else if (state == 9) {
    anim = waitReceiveMove(dir);
  } else {
    // Forcing jumps straight to full speed (state 3), which prepareServe and others use to stop at
    // once with direction 0.
    if (force) {
      moveState = 3;
      getMoveInfo(info, dir);
    } else if (moveDir == 0 && moveState != 2) {
      moveState = 1;
      moveStartFrame = CTennis::matchFrame - 3;
      getMoveInfo(info, dir);
      loop = -1;
    } else {
      // While sliding, a direction change during braking is dropped, and any other change brakes.
      if (sliding && moveState == 2) return;
      const int32_t next = sliding ? 2 : getMoveState(dir);
      if (next != 2) {
        moveState = next;
        getMoveInfo(info, dir);
        if (next == 1) loop = -1;
      } else {
        // Braking keeps the old direction's velocity and animation. The run's age e then chooses
        // the braking row.
        moveState = 2;
        getMoveInfo(info, moveDir);
        loop = -1;
        const int32_t e = CTennis::matchFrame - moveStartFrame;
        const int32_t col = clampInt(attrSpeed - 1, 0, 4);
        const int32_t k = brakeRow(startUpTimes, col, e);
        if (k == 0) {
          moveState = 1;
          getMoveInfo(info, dir);
        } else if (k < kNoBrakeRow && !isNull(animActor)) {
          ObjectArray* court = static_cast<ObjectArray*>(rowAt(brakingTable, courtType()));
          ObjectArray* row = static_cast<ObjectArray*>(rowAt(court, k));
          animActor->ownFrameTimes = frameTimes(static_cast<ByteArray*>(rowAt(row, col)));
        }
      }
    }
    anim = aload(info, 0);
    vx = aload(info, 1);
    vz = aload(info, 2);
  }
  play(this, 0, anim, loop);
  // lastMoveDir keeps the last non-zero direction, so a stop does not erase it.
  if (moveDir != 0) lastMoveDir = moveDir;
  moveDir = dir;
}

// Advances the move state: start-up becomes full speed. Braking becomes full speed when stopped
// (dropping the braking frame times) or a fresh start-up when a direction is held. Every other
// state is forced to a stop.
void CPlayer::manageMove() {
  if (moveState != 1 && moveState != 2) return move(0, true);
  int32_t loop = 0;
  if (moveState == 1) {
    moveState = 3;
  } else {
    if (moveDir == 0) {
      moveState = 3;
      if (!isNull(animActor)) animActor->ownFrameTimes = nullptr;
    } else {
      moveState = 1;
      loop = -1;
    }
    // A finished slide records its logical screen position and vx in the slip trace. It also sets
    // slideFlag for the main player in a match on court type 0.
    if (sliding) {
      CTennis::project3DTo2D(work, x, 0, z);
      CTennis::project2D2Logical(work);
      addSlipTrace(aload(work, 0), aload(work, 1), vx);
      if (this == CTennis::player.get() && CTennis::matchKind == CTennis::kKindMatch && courtType() == 0) {
        slideFlag = 1;
      }
    }
    sliding = false;
  }
  getMoveInfo(moveInfo, moveDir);
  play(this, 0, aload(moveInfo, 0), loop);
  vx = aload(moveInfo, 1);
  vz = aload(moveInfo, 2);
}

void CPlayer::onMoveAction() {
  if (vx == 0 && vz == 0) return;
  // z stays inside the player's half and x inside 3060..15110. A serving player is limited to x
  // above or below the centre, by serveFromLeft.
  const int32_t zLow = userTeamSide ? 19300 : 1415, zHigh = userTeamSide ? 35185 : 17300;
  if (z < zLow) setZ(zLow);
  if (z > zHigh) setZ(zHigh);
  int32_t xLow = 3060, xHigh = 15110;
  if (state == 1) {
    const bool right = userTeamSide == serveFromLeft;  // the half of x above the centre
    xLow = right ? 9285 : 5170;
    xHigh = right ? 13000 : 8885;
  }
  const bool clamped = x < xLow || x > xHigh;
  if (x < xLow) setX(xLow);
  if (x > xHigh) setX(xHigh);
  // A computer player pushed back inside the limits is marked targetFixed.
  if (clamped && type == kTypeComputer) targetFixed = 1;
}

// Returns true once at the target: exactly there, or within 100 units, where it stops. Otherwise
// it steers a step.
bool CPlayer::runToXY(int64_t tx, int64_t tz) {
  const int64_t dx = tx - x, dz = tz - z;
  if (dx == 0 && dz == 0) return true;
  if (CGame::sqrt(dx * dx + dz * dz, 6) < 100) {
    move(0, false);
    return true;
  }
  const bool away = userTeamSide ? dz > 0 : dz < 0;
  // The dead zone t is a seventh of the run distance, read from the back table when the target
  // lies away from the net. Example: with t 200, dx 50 and dz 500, dir is 1. Side 1's direction
  // goes through CGame::invertMoveDir, and dir 0 (inside the zone on both axes) counts as arrived.
  const int64_t t = idiv(shortAt(away ? runDistanceBack : runDistanceForward, attrSpeed - 1), 7);
  int32_t dir = 0;
  if (dx >= -t && dx <= t) {
    dir = dz > t ? 1 : (dz < -t ? 2 : 0);
  } else if (dx < -t) {
    dir = dz > t ? 5 : (dz < -t ? 8 : 3);
  } else {
    dir = dz > t ? 7 : (dz < -t ? 6 : 4);
  }
  if (userTeamSide) dir = CGame::invertMoveDir(dir);
  move(dir, false);
  return dir == 0;
}

void CPlayer::runTo() {
  // Zero target coordinates mean "no target", so a target lying on x 0 or z 0 is taken as the
  // player's current x or z.
  if (targetX == 0 && targetZ == 0) {
    if (CTennis::isDoubles && strikeState == 0) {
      if (state != 5 && state != 6) return move(0, false);
      if (CTennis::deadBallReason != 0) return move(0, false);
      if (wanderX != 0 || wanderZ != 0) {
        // The wander is a side step: its own animation, at a slower pace.
        serveSideStep = true;
        const bool there = runToXY(wanderX, wanderZ);
        serveSideStep = false;
        if (there) {
          wanderX = wanderZ = 0;
          wanderTimer = 0;
        }
        return;
      }
      // Idle doubles players wait 13..20 calls, then side-step 500..800 past home: to the right
      // when at or left of home, otherwise to the left.
      if (wanderTimer == 0) {
        wanderTimer = CGame::RAND(13, 20);
      } else if (--wanderTimer == 0) {
        const int32_t s = x <= homeX ? 1 : -1;
        wanderX = homeX + s * CGame::RAND(500, 800);
        wanderZ = homeZ;
      }
    }
    return move(0, false);
  }
  if (targetX == 0) targetX = x;
  if (targetZ == 0) targetZ = z;
  // On arrival, home follows the target in doubles, and the player stops and is marked
  // targetFixed.
  if (!runToXY(targetX, targetZ)) return;
  if (CTennis::isDoubles) {
    homeX = targetX;
    homeZ = targetZ;
  }
  NpcStop(false);
  targetFixed = 1;
}

void CPlayer::setPos(int32_t px, int32_t pz) {
  setX(px);
  setZ(pz);
}

// The server stands kServerX from the centre line and the server's partner kWideX on the other
// side of it.
void CPlayer::positionServe(bool fromLeft, int32_t role) { takePlace(this, fromLeft, role, kServerX, -kWideX); }

// The receiver stands kWideX out and the receiver's partner kReceiverPartnerX across.
void CPlayer::positionToReceiveServe(bool fromLeft, int32_t role) {
  takePlace(this, fromLeft, role, kWideX, -kReceiverPartnerX);
}

void CPlayer::prepareServe(bool fromLeft, int32_t role) {
  SORV_FRAME("CPlayer.prepareServe(ZI)V");
  // The server enters state 1 and its partner state 5. The forced stop comes before placement so
  // no run velocity survives.
  changeState(role == 0 ? 1 : 5);
  if (role != 0) resetSpeed();
  move(0, true);
  resetStrikeState();
  resetSpecialAction();
  positionServe(fromLeft, role);
  if (type != kTypeComputer) return;
  // A computer server waits 12..48 frames. npcDecisionFrame set to the largest int holds off later
  // decisions.
  if (role == 0) {
    waitStartFrame = CTennis::matchFrame;
    waitFrames = CGame::RAND(12, 48);
  }
  npcDecisionFrame = 0x7FFFFFFF;
}

void CPlayer::prepareToReceiveServe(bool fromLeft, int32_t role) {
  SORV_FRAME("CPlayer.prepareToReceiveServe(ZI)V");
  // The receiver enters state 9 and its partner state 6. A computer receiver waits 0..36 frames
  // and picks its serve move direction now.
  changeState(role == 0 ? 9 : 6);
  move(0, true);
  resetStrikeState();
  resetSpecialAction();
  positionToReceiveServe(fromLeft, role);
  if (type != kTypeComputer) return;
  if (role == 0) {
    waitStartFrame = CTennis::matchFrame;
    waitFrames = CGame::RAND(0, 36);
    serveMoveDir = AI_decideServeMovDir();
  }
  npcDecisionFrame = 0x7FFFFFFF;
}

// When the rival returns the ball, this player enters state 6, and a computer player restarts its
// reaction clock and frees its target.
void CPlayer::onRivalReturnBall(CPlayer*) {
  resetStrikeState();
  changeState(6);
  strikeX = 0;
  if (type != kTypeComputer) return;
  abandonBall = false;
  reactTime = now();
  targetFixed = 0;
}

// When the partner returns the ball, this player enters state 5, and any strike of its own is
// cancelled with a forced stop.
void CPlayer::onPalReturnBall() {
  if (type == kTypeComputer) {
    reactTime = now();
    targetFixed = 0;
  }
  changeState(5);
  if (strikeState != 0) {
    resetStrikeState();
    move(0, true);
  }
}

void CPlayer::trainingPrepareReceiveBall() {
  changeState(6);
  move(0, true);
  resetStrikeState();
  resetSpecialAction();
  // Tutorial steps 2..4 put the player back at its previous position, and every other step uses
  // the centre of its base line.
  if (CTennis::tutorialStep >= 2 && CTennis::tutorialStep <= 4) {
    x = prevX;
    z = prevZ;
  } else {
    x = kCentreX;
    z = kNet + sideSign(this) * kBaseDepth;
  }
}

// Starts a training throw: strike state 2, state 6 at the centre of the base line, playing
// animation 24 of set 1.
void CPlayer::startTrainingThrowBall() {
  resetSpeed();
  resetStrikeState();
  strikeState = 2;
  x = kCentreX;
  state = 6;
  swingFrames = 3;
  z = kNet + sideSign(this) * kBaseDepth;
  play(this, 1, 24, -1);
}

// Serves the training ball with fixed charge and timing values.
void CPlayer::trainingThrowBall() {
  maxCharge = 12;
  charge = 6;
  timing = 6;
  swingCount = 4;
  setReturnBallDir(4);
  if (!isNull(match)) match->serveBall();
}

void CPlayer::strikeMoveTo(int32_t target, int32_t time) {
  // Velocity per 1000 time units. Example: 500 units in time 250 gives 2000. A time of 0 or less
  // sets vx to the target value itself.
  vx = time > 0 ? static_cast<int32_t>(ldiv(int64_t{target - x} * 1000, time)) : target;
}

void CPlayer::strikeMoveToZ(int32_t target, int32_t time) {
  vz = time > 0 ? static_cast<int32_t>(ldiv(int64_t{target - z} * 1000, time)) : target;
}

// The slip trace is a ring of kSlipTraceRows rows of [lx, ly, svx]. After a wrap, the oldest row
// is overwritten.
void CPlayer::addSlipTrace(int32_t lx, int32_t ly, int32_t svx) {
  if (isNull(slipTrace)) resetSlipTrace();
  IntArray* row = static_cast<IntArray*>(aload(slipTrace.get(), slipTraceNext));
  astore(row, 0, lx);
  astore(row, 1, ly);
  astore(row, 2, svx);
  slipTraceNext = (slipTraceNext + 1) % kSlipTraceRows;
}

void CPlayer::resetSlipTrace() {
  // The rows are created once and zeroed on every reset, and slipTraceNext starts again at 0.
  if (isNull(slipTrace)) {
    slipTrace = Array::newObjectArray(0, kSlipTraceRows);
    for (int32_t i = 0; i < kSlipTraceRows && !isNull(slipTrace.get()); i++) {
      astore(slipTrace.get(), i, static_cast<Object*>(Array::newIntArray(3)));
    }
  }
  for (int32_t i = 0; i < kSlipTraceRows; i++) {
    IntArray* row = static_cast<IntArray*>(aload(slipTrace.get(), i));
    for (int32_t k = 0; k < 3; k++) astore(row, k, 0);
  }
  slipTraceNext = 0;
}

}  // namespace sorv
