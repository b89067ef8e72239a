// A stroke from start to contact: when the swing begins and how it is timed against the
// ball, the frames of the swing (drawn here too), the contact and the struck ball's flight.
#include "device/sound_glue.h"
#include "game/cae.h"
#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/cplayer_internal.h"
#include "match/ctennis.h"
#include "device/graphics.h"
#include "runtime/frames.h"
#include "runtime/string.h"
#include "runtime/java_int.h"
#include "runtime/log.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"

namespace sorv {

using namespace player_detail;

namespace {

// The net's depth; setBallSpeedByFallPoint divides the distance from the ball to it by the depth
// speed to time the flight's passage over the net.
constexpr int32_t kNet = RigidBody::kNetZ;
// Limits on timeToBall, which is the depth gap times 1000 over the ball's depth speed. A stroke
// that waits for the ball may start its swing only inside this window: the long one for type 1
// kind 1, the short one for other kinds up to 2.
constexpr int32_t kShortWindow = 600, kLongWindow = 800;
// The swing's contact comes when the actor's next frame is swingFrames + 1, so this fixes the
// contact frame of every stroke.
constexpr int32_t kStrikeSwingFrames = 5;
// How far a mis-hit lowers the net crossing point; it can be applied twice in one stroke.
constexpr int32_t kLowerAim = 500;
// A flight rising above kMaxApex is solved again for kFlatApex. A trail-5 flight below kLobApex is
// solved again for it. Every flight solve gets kNetClearance.
constexpr int32_t kMaxApex = 10000, kFlatApex = 8000, kLobApex = 6000, kNetClearance = 1200;
// The frame offset passed to frameTimes when a late ball stretches a second-table swing;
// first-table swings stretch from 0.
constexpr int32_t kSecondTableStretch = 3;

RigidBody* theBall() { return CTennis::ball.get(); }

ByteArray* swingRow(ObjectArray* table, int32_t i) { return static_cast<ByteArray*>(rowAt(table, i)); }

// Apex of a flight from height y with vertical speed vy under gravity g (< 0).
int64_t apexOf(int32_t y, int32_t vy, int32_t g) {
  if (g >= 0 || vy <= 0) return y;
  return y + int64_t{vy} * vy / (-2 * int64_t{g});
}

}  // namespace

// Runs each stage whose state holds, in order. With no stroke pending it may pick one through
// updateStrikeState. A waiting stroke (1) starts its swing once the ball is near enough. A swing
// under way (2) drives the speed-line effect. The ball is trimmed to meet the player, and key
// release is checked while a stroke is live.
void CPlayer::updatePlayerStrike() {
  SORV_FRAME("CPlayer.updatePlayerStrike()V");
  RigidBody* b = theBall();
  if (state == 6 && strikeState == 0) {
    if (!getPlayerStrikeCondition(moveInfo)) {
      resetStrikeState();
    } else {
      // moveInfo, as getPlayerStrikeCondition filled it: slot 0 the kind, 1 the stroke type, 2 the
      // ready flag, 3 the hand.
      ready = aload(moveInfo, 2) == 1;
      updateStrikeState(aload(moveInfo, 1), aload(moveInfo, 0), aload(moveInfo, 3) == 1);
    }
  }
  if (strikeState == 1 && !isNull(b)) {
    // Frames until the ball reaches this player's depth; a negative count means it has passed, and
    // the stroke is dropped.
    const int32_t f = b->computeDesireFrameCountToZ(z);
    const int32_t anim = strokeType == 1 ? 19 : getStrikingAnim();
    const bool second = strokeKind < 3 && (strokeType == 4 || strokeType == 5);
    ObjectArray* table = second ? swingTable2 : swingTable1;
    const int32_t rows = isNull(table) ? 0 : table->length;
    int32_t n = rows;
    // A computer's swing is shortened by difficulty but kept at one frame or more. Example: 8 rows
    // with a shortening of 2 give n = 6, and the computer waits while 6 or more frames remain.
    if (type == kTypeComputer) n -= kSwingShortening[difficultyOf(this)];
    if (n < 1) n = 1;
    if (type == kTypeComputer && f >= n) {
      // not yet: the computer waits for the ball
    } else if (f < 0) {
      resetStrikeState();
      move(0, true);
    } else if (anim != -1 && returnDir != -1 && rows > 0) {
      play(this, 1, anim, -1);
      swingFrames = kStrikeSwingFrames;
      strikeState = 2;
      swingCount = 0;
      charge = timing = f;
      maxCharge = n - 1;
      // A ball later than the longest swing caps the charge and stretches the last row's frame
      // times by the excess. Example: n 6 and f 8 give charge 5 and a stretch of 3.
      if (f > n - 1) {
        charge = n - 1;
        // Stretch the swing so that its contact frame still meets a late ball.
        const int32_t at = second ? kSecondTableStretch : 0;
        if (!isNull(animActor)) animActor->ownFrameTimes = frameTimes(swingRow(table, rows - 1), at, f - maxCharge);
      } else if (!isNull(animActor)) {
        animActor->ownFrameTimes = frameTimes(swingRow(table, f));
      }
      resetSpeed();
      // The sideways step is timed to the f frames left, on the same f * 1000 / 7 scale the
      // swing's own move uses.
      if (strikeXOffset != 0) strikeMoveTo(strikeXOffset, idiv(f * 1000, 7));
      // strikeFrame is the HUD frame updateStrike paints at contact; it depends on the side, the
      // stroke type and the hand.
      if (strokeType == 1) {
        strikeFrame = userTeamSide ? 8 : 5;
      } else {
        strikeFrame = userTeamSide ? (forehand ? 3 : 4) : (forehand ? 6 : 7);
      }
    }
  }
  if (strikeState == 2 && swingCount >= 0) {
    // A released key (doubleDir set) ends the speed lines. Otherwise, the tenth swing frame of
    // animation 4, 5 or 24 starts them around a point beside the player.
    if (doubleDir != 0) {
      CGame::EndSpeedLineEffect();
      strokeEffect = nullptr;
    } else if (++swingCount == 10) {
      const int32_t anim = actorAnimation(this);
      if (anim == 4 || anim == 5 || anim == 24) {
        strokeEffect = CActor::create(CTennis::ballSprite1, 0, 0);
        if (!userTeamSide) CGame::StartSpeedLineEffect(0, 0);
        // flightA is scratch shared with setBallSpeedByFallPoint's target, so its contents do not
        // outlast either use.
        IntArray* centre = flightA;
        astore(centre, 0, aload(screenPos, 0) + (forehand ? 16 : -16));
        astore(centre, 1, aload(screenPos, 1) + (anim == 4 ? -30 : -15));
        CGame::SetSpeedLineCenterPosition(centre);
      }
    }
  }
  // A ball at normal speed that is 0 to 3 frames from this player's depth is trimmed to reach it
  // exactly.
  if (!isNull(b) && b->speedFactor == 100) {
    const int32_t f = b->computeDesireFrameCountToZ(z);
    if (f >= 0 && f < 4) b->trimToReachZ(z, f);
  }
  if (strikeState == 1 || strikeState == 2) checkStrikeKeyRelease();
}

// Sets the stroke's offsets and movement target. Window strokes wait in state 1 for
// updatePlayerStrike to start the swing. Other strokes start at once (state 2) when the ball is 1
// to 5 frames away. The stroke stays at 0 if neither happens.
void CPlayer::updateStrikeState(int32_t t, int32_t kind, bool fore) {
  SORV_FRAME("CPlayer.updateStrikeState(IIZ)V");
  RigidBody* b = theBall();
  strikeXOffset = 0;
  strokeType = t;
  strokeKind = kind;
  forehand = fore;
  const int32_t anim = swingAnimation(t, kind, fore);
  // A missing animation or ball clears the stroke instead of starting one.
  if (anim == -1 || isNull(b)) return resetStrikeState();
  swingAnim = anim;
  // s turns the sideways offsets toward the hand's side: -1 when the side flag matches the hand, 1
  // otherwise.
  const int32_t s = userTeamSide == fore ? -1 : 1;
  int32_t window = 0;
  int32_t toX = strikeX, toZ = z;
  if (t == 1) {
    if (kind == 1) {
      strikeXOffset = strikeX;
      window = kLongWindow;
    } else {
      toX = strikeX + 200;
    }
  } else if (t == 7) {
    // Type 7 moves in depth as well, to 100 behind the last route point still strikable, on the
    // player's own side.
    const int32_t j = CTennis::getLastBallPosCanBeStrike();
    IntArray* point = static_cast<IntArray*>(rowAt(b->route, j));
    if (j >= 0 && !isNull(point) && aload(point, 1) != kNoPoint) toZ = aload(point, 1) + (userTeamSide ? -100 : 100);
  } else if (kind <= 2) {
    strikeXOffset = strikeX + s * 750;
    window = kShortWindow;
  } else {
    toX = strikeX + s * 1400;
  }
  int32_t frames = 0;
  if (window > 0) {
    // A ball that does not come on in depth gives no time to wait for.
    if (b->vz == 0) return;
    // Example: a gap of 3000 and a depth speed of 6000 give 500, inside the short window. A
    // negative time means the ball is moving away, and no stroke starts.
    timeToBall = static_cast<int32_t>(ldiv(int64_t{z - b->z} * 1000, b->vz));
    if (timeToBall < 0) return;
    if (type == kTypeHuman) {
      const int32_t k = CTennis::getStrikeChoiceKeyPress();
      const bool tooEarly = k == -1 && timeToBall > window;
      // A ball still short of 19901 in depth but falling at 21500 or deeper keeps a human from
      // committing to the stroke.
      const bool shortBall = b->z < 19901 && b->fallZ >= 21500;
      if (!tooEarly && !shortBall) {
        strikeState = 1;
        // A key pressed now also sets the return direction; any fall mark shown switches to kind
        // 3.
        if (k != -1) setReturnBallDir(k);
        if (b->fallMarkKind != 0) b->fallMarkKind = 3;
      }
    } else if (timeToBall <= window) {
      strikeState = 1;
    }
  } else {
    // The actual count is in hundredths of a frame; adding 50 rounds it, so 349 gives 3.
    frames = (b->computeActualFrameCountToZ(z) + 50) / 100;
    if (frames >= 1 && frames <= 5) strikeState = 2;
  }
  if (strikeState == 0) return;
  swingFrames = kStrikeSwingFrames;
  // A swing that waits for the ball holds its last frame until the swing proper starts it
  // again; one under way at once plays through, so it ends and closes the stroke (a held one
  // never would, and the player would keep its pose and its stroke into the next point).
  play(this, 1, anim, strikeState == 1 ? -2 : -1);
  resetSpeed();
  strikeFrame = -1;
  if (strikeState == 1) {
    if (!isNull(animActor)) animActor->ownFrameTimes = nullptr;
    return;
  }
  ObjectArray* table = swingTable1;
  const int32_t rows = isNull(table) ? 0 : table->length;
  maxCharge = rows - 1;
  // With an empty table maxCharge is -1 and the charge is held at 0.
  charge = clampInt(frames, 0, rows - 1 < 0 ? 0 : rows - 1);
  if (kind == 3 && t != 7 && rows > 0) {
    charge = frames;
    ByteArray* any = swingRow(table, 0);
    const int32_t rowLength = isNull(any) ? 0 : any->length;
    // Picks the frame-time row from how far the frame count exceeds the part of a row beyond the
    // table. Example: 6 rows of length 8 and 5 frames give row 5 - 3 = 2.
    const int32_t r = clampInt(frames - (rowLength - rows + 1), 0, rows - 1);
    if (!isNull(animActor)) animActor->ownFrameTimes = frameTimes(swingRow(table, r));
  }
  const int32_t time = idiv(swingFrames * 1000, 7);
  strikeMoveTo(toX, time);
  if (t == 7) strikeMoveToZ(toZ, time);
  timing = charge;
}

// Each frame: at the contact frame, it moves the player and hits or misses the ball. It paints the
// player, with the near side under the HUD frame and the far side over it. It plays the contact
// sound, and when the animation ends (paint returns -1) it closes the stroke and returns to state
// 5.
void CPlayer::updateStrike() {
  SORV_FRAME("CPlayer.updateStrike()V");
  RigidBody* b = theBall();
  const int32_t frame = isNull(animActor) ? -1 : animActor->getNextFrameIndex();
  const bool atSwing = frame == swingFrames + 1;
  if (atSwing && strikeState == 2) {
    resetSpeed();
    if (strokeKind >= 3 && strokeKind <= 6 && !isNull(animActor)) {
      const int32_t d = strokeKind == 3 ? 200 : 1000;
      const bool plus = userTeamSide == forehand;
      const int32_t count = isNull(animActor->sprite) ? 0 : animActor->sprite->GetAFrames(animActor->animation);
      // The distance still to cover from contact to the animation's last frame times the
      // follow-through step.
      const int32_t left = animActor->getFrameDistance(count - 1) - animActor->getFrameDistance(swingFrames + 1);
      strikeMoveTo(strikeX + (plus ? d : -d), idiv(left * 1000, 7));
    }
    if (CTennis::tutorialIndex != -1 && type == kTypeComputer) {
      trainingThrowBall();
    } else if (strokeKind != 6 && state == 6 && returnDir != -1 && !isNull(b)) {
      // Kinds up to 2 always reach. Others need the ball coming toward the player and within 800
      // in depth ahead of it. A miss keeps the ball and drops the HUD frame.
      bool reach = strokeKind <= 2;
      if (!reach) {
        reach = userTeamSide ? (b->vz >= 1 && b->z - z < 800) : (b->vz < 0 && b->z - z >= -799);
      }
      if (reach) {
        returnBall();
      } else {
        strikeFrame = -1;
      }
    }
  }
  int32_t result = 0;
  if (userTeamSide) {
    result = paintPlayer();
    if (!isNull(strokeEffect)) CGame::DrawSpeedLineEffect(CGame::gfx);
  }
  if (state == 4 && atSwing && !isNull(animActor) && !animActor->ended && !isNull(b)) {
    int32_t sound = -1;
    // effect is 0 when no HUD frame is set. The tests run in order, so a later match wins: trail 5
    // always gives sound 4.
    const int32_t effect = strikeFrame + 1;
    if (b->trailKind == 2 || effect == 0) sound = 2;
    if (b->trailKind != 2 && effect >= 4 && effect <= 9) sound = 5;
    if (b->trailKind != 2 && effect >= 10 && effect <= 15) sound = 6;
    if (b->trailKind == 5) sound = 4;
    if (sound != -1) GameSound::play(sound, false);
  }
  bool drawnEffect = false;
  if (strikeFrame != -1 && !isNull(CTennis::hudSprite) && !isNull(screenPos) &&
      (atSwing || frame == swingFrames + 2)) {
    CTennis::hudSprite->PaintFrame(CGame::gfx, strikeFrame, aload(screenPos, 0), aload(screenPos, 1), 0, 0);
    drawnEffect = true;
    if (!atSwing) strikeFrame = -1;
  }
  if (!userTeamSide) {
    result = paintPlayer();
    // The far player's stroke counts as over five frames past contact, or when its animation ends.
    const bool over = result == -1 || (!isNull(animActor) && animActor->currentFrame >= swingFrames + 5);
    // The far player lets go of its key by itself.
    if ((state == 5 || state == 4) && doubleDir == 0 && over) {
      doubleDir = CTennis::matchFrame + 1;
      changeBallRouteByReleaseKey();
    }
  }
  // Only a finished animation goes on to clear the frame times, restore ball speed and close the
  // stroke.
  if (result != -1) return;
  if (!isNull(animActor)) animActor->ownFrameTimes = nullptr;
  if (!isNull(b)) b->speedFactor = 100;
  if (!drawnEffect) strikeFrame = -1;
  if (state == 7 && specialAction != -1) {
    resetStrikeState();
    return doNextSpecialAction();
  }
  if (strokeType >= 3 && strokeType <= 5 && strokeKind == 3) CAE::CheckAchi(this, forehandSide == forehand ? 10 : 9, true);
  CAE::CheckAchi(this, 12, swingAnim == 31);
  CAE::saveAchievement();
  resetStrikeState();
  changeState(5);
  move(0, true);
}

// The contact itself. It marks the frame, records a key release (always for the computer; for a
// human only on easy levels or in the tutorial, when none is recorded yet), sends the ball on its
// new route, and tells the match.
void CPlayer::returnBall() {
  SORV_FRAME("CPlayer.returnBall()V");
  RigidBody* b = theBall();
  CPlayer* user = CTennis::player;
  contactFrame = CTennis::matchFrame;
  const bool tutorial = CTennis::tutorialIndex != -1;
  if (type == kTypeComputer) {
    doubleDir = CTennis::matchFrame;
  } else if ((difficulty() <= 1 || tutorial) && (doubleDir == 0 || tutorial)) {
    doubleDir = CTennis::matchFrame;
  }
  if (!isNull(b)) {
    b->speedFactor = 100;
    setBallRoute(b);
  }
  changeState(4);
  if (!isNull(match)) {
    match->onReturnBall(this);
    // The second notice needs a release and no receiving-fault reason.
    if (doubleDir != 0 && (CTennis::deadBallReason & 8) == 0) match->onReturnBall2(this);
  }
  if (type == kTypeComputer) {
    reactTime = now();
    targetFixed = 0;
  }
  // A swing held eight frames or more and released no earlier than the frame before contact shifts
  // the HUD frame six frames on.
  if (strikeFrame != -1 && swingCount >= 8 && doubleDir >= contactFrame - 1) strikeFrame += 6;
  if (type == kTypeComputer && !isNull(user)) user->timeToBall = 0;
}

// CTennis::ball is pointed at b for the callees, which read the shared ball, and restored before
// returning. The stroke's figures are kept for later reading.
void CPlayer::setBallRoute(RigidBody* b) {
  SORV_FRAME("CPlayer.setBallRoute(LRigidBody;)V");
  if (isNull(b)) return;
  RigidBody* saved = CTennis::ball;
  CTennis::ball = b;
  if (strokeKind == 5 && state != 8 && CGame::RAND(1, 100) < 50) {
    setBallFly(true);
  } else {
    setBallSpeedByFallPoint();
  }
  b->flightSpeed = RigidBody::vectorToScalar(b->vx, b->vy, b->vz, 12);
  lastStrokeKind = strokeKind;
  lastStrokeType = strokeType;
  lastSecondDir = secondDir;
  lastStrokeDir = returnDir;
  lastStrokeZ = z;
  lastStrokeSpeed = b->flightSpeed;
  lastStrokeTiming = charge;
  CTennis::speedLineFlag = 0;
  b->bounceCount = 0;
  CTennis::ball = saved;
}

void CPlayer::setBallSpeedByFallPoint() {
  SORV_FRAME("CPlayer.setBallSpeedByFallPoint()V");
  RigidBody* b = theBall();
  if (isNull(b)) return;
  int32_t lower = 0;
  // A possible mis-hit: a random share e of the swing is weighed against the incoming speed.
  // Example: speed 30, e 4 give 20 * 4 / 10 = 8, which beats a charge of 3. A roll whose range
  // narrows with attrStroke decides.
  const int32_t e = maxCharge > 0 ? randomMod(maxCharge + 1) : 0;
  const int32_t v = RigidBody::vectorToScalar(b->vx, b->vy, b->vz, 12) / 1000;
  if (idiv((v - 10) * e, 10) > charge && CGame::RAND(0, 5 - clampInt(attrStroke, 1, 5)) >= 1) {
    // The rally's first stroke skips the mis-hit on a roll below 6 of RAND(0, 10). Otherwise half
    // of the mis-hits fly off and the rest aim lower.
    const int32_t spared = CTennis::rallyStrokes == 0 ? 6 : 0;
    if (!(CGame::RAND(0, 10) < spared)) {
      if (CGame::RAND(0, 1) == 0) return setBallFly(false);
      lower = kLowerAim;
    }
  }
  if (maxCharge > 0 && randomMod(2 * maxCharge + 1) < charge && returnDir > 6) lower += kLowerAim;
  IntArray* target = flightA;
  const bool tutorial = CTennis::tutorialIndex != -1;
  if (state != 6 && !(type == kTypeComputer && tutorial)) {
    getServePointOfFall(target);
  } else if (tutorial) {
    getPointOfFall(target, strikeState != 2 || strokeType == 1 ? 5 : getLobReturnBallPos());
  } else {
    getPointOfFall(target, returnDir);
  }
  b->ay = 0;
  // The point of fall comes as (x, depth) and is reshaped to (x, 0, depth) for the solver.
  const int32_t fx = aload(target, 0), fz = aload(target, 1);
  astore(target, 0, fx);
  astore(target, 1, 0);
  astore(target, 2, fz);
  b->setAngularVelocity(strokeSpin);
  int32_t speed = getMaxStrikeSpeed();
  // A trail-2 ball takes 90 percent of the maximum speed, so 5000 becomes 4500.
  if (b->trailKind == 2) speed = idiv(speed * 90, 100);
  IntArray* flight = flightB;
  // When no flight is found, the ball keeps its incoming velocity.
  if (b->calculateInitialVelocity(flight, target, speed, kNetClearance) < 0) {
    Debug::trace("%s", "no flight to the point of fall");
    return;
  }
  if (apexOf(b->y, aload(flight, 1), b->gravity()) > kMaxApex) {
    b->calculateInitialVelocity(flight, kFlatApex, target, kNetClearance);
  }
  const int32_t trail = b->trailKind;
  if (trail != 2 && trail != 4 && trail != 5 && speed > 0) {
    // q is the solved speed as a percentage of the allowed one. Under 90 it adds a dip in
    // proportion to the shortfall, doubled under 61 except on trail 3. Example: q 70 gives 30
    // percent of kDipAcceleration.
    const int32_t q = idiv(RigidBody::vectorToScalar(aload(flight, 0), aload(flight, 1), aload(flight, 2), 10) * 100, speed);
    if (q < 90) {
      int32_t dip = idiv((100 - q) * kDipAcceleration, 100);
      if (q < 61 && trail != 3) dip *= 2;
      b->ay = dip;
      // A dip no flight can take is dropped: the flight solved without it stands, where
      // flown with the dip it would dive into the court short of the net.
      if (b->calculateInitialVelocity(flight, target, speed, kNetClearance) < 0) b->ay = 0;
    }
  }
  if (trail == 5 && apexOf(b->y, aload(flight, 1), b->gravity()) < kLobApex) {
    b->ay = -5000;
    if (b->calculateInitialVelocity(flight, kLobApex, target, kNetClearance) < 0) b->ay = 0;
  }
  // Through the net: the stroke's error moves the crossing point, which the flight keeps
  // reaching at the same moment; a mis-hit crosses lower (heights grow upwards), into the net
  // when the flight had little to spare.
  IntArray* pass = work;
  const int32_t wz = aload(flight, 2);
  if (b->calculateCoordOnNet(pass, flight) == 0 && wz != 0) {
    generatePassNetPoint(pass);
    astore(pass, 1, aload(pass, 1) - lower);
    // Example: from depth 6300 at depth speed 12000 to the net at 18300 gives t = 1000.
    const int32_t t = idiv((kNet - b->z) * 1000, wz);
    IntArray* start = RigidBody::solverStart;
    astore(start, 0, b->x);
    astore(start, 1, b->y);
    astore(start, 2, b->z);
    if (t > 0 && b->calculateInitialVelocity(flight, start, pass, t) == 0) {
      b->vx = aload(flight, 0);
      b->vy = aload(flight, 1);
      b->vz = aload(flight, 2);
      return;
    }
  }
  b->vx = aload(flight, 0);
  b->vy = aload(flight, 1);
  b->vz = aload(flight, 2);
}

// A serve direction in 1..9 lies in columns of three; serving from the left swaps the outer
// columns, so 4 becomes 6. It picks a random point in each of two target rectangles, keeps one at
// random, and adjusts it.
void CPlayer::getServePointOfFall(IntArray* out) {
  int32_t q = getServeAreaChoice();
  if (q > 3) q = 3;
  int32_t dir = returnDir;
  if (serveFromLeft && dir >= 1 && dir <= 9) {
    const int32_t col = (dir - 1) % 3;
    if (col == 0) dir += 2;
    if (col == 2) dir -= 2;
  }
  computeFallRect(serveTargets, q, dir);
  for (int32_t i = 0; i < 2; i++) {
    getRandPointInRect(static_cast<IntArray*>(aload(servePoints, i)), static_cast<IntArray*>(aload(serveTargets, i)));
  }
  IntArray* chosen = static_cast<IntArray*>(aload(servePoints, randomMod(2)));
  astore(out, 0, aload(chosen, 0));
  astore(out, 1, aload(chosen, 1));
  computeActualPoint(out);
}

}  // namespace sorv
