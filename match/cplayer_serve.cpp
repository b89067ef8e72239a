// The serve: the energy meter, the toss and the serve swing of both the user's player (on
// the keys, a_updateServing) and a computer player (updateServe and its three decisions).
#include "device/sound_glue.h"
#include "game/cae.h"
#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/cplayer_internal.h"
#include "match/ctennis.h"
#include "runtime/frames.h"
#include "runtime/java_int.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"

namespace sorv {

using namespace player_detail;

namespace {

// Meter animations in the shared meter sprite: a normal and a power meter, each with a "perfect"
// variant. serveTossBall switches to the perfect variant when the charge stops at its peak.
constexpr int32_t kMeterNormal = 0, kMeterNormalPerfect = 1, kMeterPower = 2, kMeterPowerPerfect = 3;
constexpr int32_t kServeSound = 3, kThunderServe = 3;
constexpr int32_t kPerfectPowerServeAchievement = 11;
constexpr int32_t kServeTutorial = 1;
// Bit masks tested against CGame::keysHeld. While any kServeKeys bit is held during the toss, the
// offset press is not recorded.
constexpr int32_t kFire = 0x10000, kDigit5 = 0x20, kServeKeys = 0x1F3FE;

void playMeter(int32_t anim, int32_t loop) {
  CActor* meter = CTennis::sharedActor;
  if (!isNull(meter)) meter->setSprite(CTennis::ballSprite0, anim, loop);
}

// This is non-zero once waitFrames frames have passed since waitStartFrame. For example, a start
// at frame 100 with waitFrames 5 is over from frame 105.
int32_t waitOver(const CPlayer* p) { return CTennis::matchFrame - p->waitStartFrame >= p->waitFrames; }

}  // namespace

// Starts the meter swinging and moves to state 2. A power serve needs attrServe of at least 4 and
// then a RAND(0, 10) roll below 3.
void CPlayer::serveChooseEnergy() {
  SORV_FRAME("CPlayer.serveChooseEnergy()V");
  powerServe = attrServe >= 4 && CGame::RAND(0, 10) < 3;
  changeState(2);
  play(this, 1, 0, -1);
  playMeter(powerServe ? kMeterPower : kMeterNormal, -1);
  resetSpeed();
  // serveChooseOffset only records a press while tossPressFrame is 0, so zeroing it re-arms that
  // press for this serve.
  tossTiming = 0;
  tossPressFrame = 0;
}

void CPlayer::serveTossBall() {
  SORV_FRAME("CPlayer.serveTossBall()V");
  tossTiming = CTennis::matchFrame;
  changeState(3);
  CActor* meter = CTennis::sharedActor;
  const int32_t n = isNull(meter) || isNull(meter->sprite) ? 0 : meter->sprite->GetAFrames(meter->animation);
  // The meter swings up and back, so its peak is the middle frame. With n = 9 frames, maxCharge is
  // 4. Frame 6 gives charge 5, which folds back to 9 - 5 - 1 = 3.
  maxCharge = (n + 1) / 2 - 1;
  charge = isNull(meter) || meter->ended ? 0 : meter->currentFrame - 1;
  if (charge < 0) charge = 0;
  // The meter swings up and back: past the middle it counts down again.
  if (charge > maxCharge) charge = n - charge - 1;
  timing = charge;
  // powerServeHit is set only when a power meter stops exactly on its peak. serveBall then grants
  // the achievement and the special pause.
  if (powerServe) powerServeHit = charge == maxCharge;
  if (timing < 8) {
    play(this, 1, 28, -1);
    CAE::CheckAchi(this, 8, true);
  }
  if (charge == maxCharge) playMeter(powerServe ? kMeterPowerPerfect : kMeterNormalPerfect, 0);
}

void CPlayer::serveChooseOffset() {
  if (tossPressFrame == 0) tossPressFrame = CTennis::matchFrame;
}

void CPlayer::serveBall() {
  SORV_FRAME("CPlayer.serveBall()V");
  RigidBody* b = CTennis::ball;
  CPlayer* user = CTennis::player;
  GameSound::stopAll();
  IntArray* start = flightA;
  // The second coordinate of the start is 1000 when the player's animation is non-zero, otherwise
  // 3000. A tutorial computer server starts 1000 to one side instead.
  int32_t sx = x, sy = actorAnimation(this) != 0 ? 1000 : 3000;
  if (CTennis::tutorialIndex != -1 && type == kTypeComputer) {
    sx = x + (forehandSide ? -1000 : 1000);
    sy = 1000;
  }
  astore(start, 0, sx);
  astore(start, 1, sy);
  astore(start, 2, z);
  if (!isNull(b)) {
    b->init(start, nullptr, nullptr);
    // Trail kind 5 is the one setReturnBallDir sets for a direction-0 return. It is cleared so it
    // does not carry over into the serve.
    if (b->trailKind == 5) b->trailKind = 0;
  }
  // State 8 must be set before setBallRoute, because getMaxStrikeSpeed takes its serve-speed
  // branch only in state 8.
  changeState(8);
  setBallRoute(b);
  if (powerServeHit && powerServe) {
    CAE::CheckAchi(this, kPerfectPowerServeAchievement, true);
    CGame::initSPEPause(kThunderServe);
  } else {
    GameSound::play(kServeSound, false);
  }
  // A flag left over from the user's own earlier serve must not count once another player has
  // served.
  if (this != user && !isNull(user)) user->powerServeHit = false;
  resetStrikeState();
  aimAway = false;
  if (type == kTypeComputer && !isNull(user)) user->timeToBall = 0;
}

// Runs the computer's serve through states 1, 2 and 3. Each step waits for its timer to run out
// before acting.
void CPlayer::updateServe() {
  SORV_FRAME("CPlayer.updateServe()V");
  if (state == 1) {
    if (!waitOver(this)) return;
    ASprite* meter = CTennis::ballSprite0;
    const int32_t n = isNull(meter) ? 0 : meter->GetAFrames(kMeterNormal);
    waitStartFrame = CTennis::matchFrame;
    // The pause before the toss runs from a quarter to three quarters of the normal meter's
    // frames; 16 frames give RAND(4, 12). An 11% roll makes it a single frame, so the meter is
    // stopped early.
    waitFrames = CGame::RAND(ishr(n, 2), ishr(3 * n, 2));
    if (CGame::RAND(0, 100) < 11) waitFrames = 1;
    serveChooseEnergy();
  } else if (state == 2) {
    if (!waitOver(this)) return;
    setReturnBallDir(AI_decideServeBallDir());
    serveTossBall();
    waitStartFrame = CTennis::matchFrame;
    // The offset press comes energy * 12 / 100 frames after the toss: 9 to 12 on a first serve, 0
    // to 2 on a second. A longer wait raises tossTiming, and getServeAreaChoice turns that into a
    // bolder area.
    waitFrames = idiv(AI_decideEnergy() * 12, 100);
    strokeKind = -1;
  } else if (state == 3) {
    if (waitOver(this)) serveChooseOffset();
  }
}

// Every second serve goes in direction 5, the whole box. For serve style 0, a roll of 55 lands
// between 50 and 75 and gives 4. Serving from the right mirrors 1↔3 and 4↔6, leaving 2 and 5 as
// they are. Any other style returns -1, which setReturnBallDir ignores.
int32_t CPlayer::AI_decideServeBallDir() {
  if (CTennis::secondServe) return 5;
  const int32_t r = CGame::RAND(1, 100);
  // Upper bounds of the rolls for directions 1, 3, 4 (6 takes the rest), by serve style.
  int32_t bounds[3];
  switch (serveMoveDir) {
    case 0: bounds[0] = 25; bounds[1] = 50; bounds[2] = 75; break;
    case 3: bounds[0] = 60; bounds[1] = 70; bounds[2] = 90; break;
    case 4: bounds[0] = 10; bounds[1] = 50; bounds[2] = 60; break;
    default: return -1;
  }
  int32_t d = r <= bounds[0] ? 1 : (r <= bounds[1] ? 3 : (r <= bounds[2] ? 4 : 6));
  if (!serveFromLeft) {
    static constexpr int32_t kMirror[7] = {0, 3, 2, 1, 6, 5, 4};
    d = kMirror[d];
  }
  return d;
}

// Rolls up to 10 pick style 3 from the left (4 from the right), rolls 11 to 20 pick the other
// style, and the rest pick 0.
int32_t CPlayer::AI_decideServeMovDir() {
  const int32_t r = randomMod(100) + 1;
  if (r <= 10) return serveFromLeft ? 3 : 4;
  if (r <= 20) return serveFromLeft ? 4 : 3;
  return 0;
}

int32_t CPlayer::AI_decideEnergy() { return CTennis::secondServe ? CGame::RAND(0, 20) : CGame::RAND(80, 100); }

// In state 1 the user may move (except at tutorial mini step 2), and Fire or 5 starts the meter.
// In state 2 a direction key tosses the ball. In state 3, letting go of every serve key records
// the offset press.
void CTennis::a_updateServing() {
  SORV_FRAME("CTennis.a_updateServing()V");
  CPlayer* p = player;
  if (isNull(p)) return;
  const bool serveTutorial = tutorialIndex == kServeTutorial;
  const bool miniStep2 = serveTutorial && getTutMiniStep() == 2;
  if (p->state == 1) {
    if (!miniStep2) p->move(getMoveChoice(), false);
    if (serveTutorial && getTutMiniStep() < 2) return;
    if ((CGame::keysHeld & (kFire | kDigit5)) != 0) {
      CGame::key_resetKey();
      p->serveChooseEnergy();
      if (miniStep2) setTrainingTimer(10, 3);
    }
  } else if (p->state == 2) {
    CActor* meter = sharedActor;
    // If the meter ran out with no toss, the serve starts over from state 1 and the player stops.
    if (isNull(meter) || meter->ended) {
      p->changeState(1);
      p->move(0, true);
      return;
    }
    const int32_t dir = getStrikeChoiceKeyDownOrPress();
    if (dir > 0 && !miniStep2) {
      p->setReturnBallDir(dir);
      p->serveTossBall();
    }
  } else if (p->state == 3) {
    if ((CGame::keysHeld & kServeKeys) == 0) p->serveChooseOffset();
  }
}

}  // namespace sorv
