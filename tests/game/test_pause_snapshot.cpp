// No pause advances the match: a snapshot of everything the match keeps, taken before a pause
// opens, equals one taken when play resumes; and the match's frame painted into the screen
// buffer runs draw-only, keeps the generator and drops its result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/cplayer.h"
#include "match/rigid_body.h"
#include "runtime/util_random.h"
#include "sprites/cactor.h"
#include "tests/game/pause_fixture.h"

namespace sorv::test {
namespace {

using Values = std::vector<int64_t>;

// Appends an array's elements as numbers, recursing into object arrays. A null array adds -1 so it
// differs from an empty one; any other class adds nothing.
void addInts(Values& out, Object* array) {
  if (isNull(array)) return out.push_back(-1);
  if (array->classId == kIntArray) {
    auto* a = static_cast<IntArray*>(array);
    out.insert(out.end(), a->elements(), a->elements() + a->length);
  } else if (array->classId == kByteArray) {
    auto* a = static_cast<ByteArray*>(array);
    out.insert(out.end(), a->elements(), a->elements() + a->length);
  } else if (array->classId == kObjectArray) {
    auto* a = static_cast<ObjectArray*>(array);
    for (int32_t i = 0; i < a->length; i++) addInts(out, a->elements()[i]);
  }
}

// Records one actor's animation state; a null actor adds a single -1.
void addActor(Values& out, CActor* a) {
  if (isNull(a)) return out.push_back(-1);
  out.insert(out.end(), {a->animation, a->currentFrame, a->shownFrame, a->timer, a->paused, a->ended, a->onLastFrame});
}

// A null array adds nothing here, unlike in addInts, so a missing list and an empty one look
// alike.
void addActors(Values& out, Object* array) {
  auto* a = static_cast<ObjectArray*>(array);
  for (int32_t i = 0; !isNull(a) && i < a->length; i++) addActor(out, static_cast<CActor*>(a->elements()[i]));
}

// Records a player's movement and stroke state and then its three actors, so a paused frame that
// steps an animation shows up.
void addPlayer(Values& out, CPlayer* p) {
  if (isNull(p)) return out.push_back(-1);
  out.insert(out.end(), {p->state, p->strikeState, p->moveState, p->tossTiming, p->tossPressFrame, p->specialAction,
                         p->slideFlag, p->dustStep, p->sliding, p->vx, p->vz});
  addActor(out, p->animActor);
  addActor(out, p->racketActor);
  addActor(out, p->strokeEffect);
}

// The match as a list of numbers.
Values snapshot() {
  // The scalar match, call and overlay counters come first. Two snapshots are compared position by
  // position, so both must be built by this same code.
  Values v = {CTennis::matchState, CTennis::matchFrame, CTennis::setIndex, CTennis::gameIndex,
              CTennis::serveTurn,  CTennis::secondServe, CTennis::courtEnd, CTennis::rallyStrokes,
              CTennis::matchStrokes, CTennis::pointStreak, CTennis::deadBallReason, CTennis::deadBallFrame,
              CTennis::deadBallTimer, CTennis::deadBallSoundStep, CTennis::challengeTimer,
              CTennis::scoreCallState, CTennis::afterPointStage, CTennis::barStart, CTennis::barDuration,
              CTennis::matchFinished, CTennis::strikeSide, CTennis::leftSoftKeyText, CTennis::rightSoftKeyText,
              CGame::animatedNumberActive, CGame::animatedNumberPhase, CGame::animatedNumberTick,
              CGame::frameDeadline, CGame::padFlash};
  // The server is recorded by identity: 0 for player, 1 for rival, 2 for anyone else or null.
  v.push_back(CTennis::server.get() == CTennis::player.get() ? 0 : CTennis::server.get() == CTennis::rival.get() ? 1 : 2);
  addInts(v, CTennis::gamePoints);
  addInts(v, CTennis::setGames);
  addInts(v, CTennis::setsWon);
  addInts(v, CTennis::matchStats);
  addInts(v, CTennis::recordValues);
  addInts(v, CGame::floatHintData);
  // Records the position, velocity, acceleration and flight frames of every non-null rigid body,
  // so any physics step during a pause changes the snapshot.
  ObjectArray* bodies = CTennis::objectList;
  for (int32_t i = 0; !isNull(bodies) && i < bodies->length; i++) {
    auto* b = static_cast<RigidBody*>(bodies->elements()[i]);
    if (isNull(b)) continue;
    v.insert(v.end(), {b->x, b->y, b->z, b->vx, b->vy, b->vz, b->ax, b->ay, b->az, b->flightFrames});
  }
  // Text objects count only as null or not; their contents are not compared.
  v.insert(v.end(), {CTennis::serveCounter, CTennis::stageFrame, CTennis::messageStep, CTennis::messageDeadBall,
                     CTennis::deadBallInfo, CTennis::lineCallKind, CTennis::ballVisible, CGame::infoBgClosed,
                     isNull(CTennis::rewardText.get()), isNull(CTennis::gameMessage.get()), isNull(CTennis::barText.get()),
                     CGame::serveSpeedBarShown, CGame::matchScoreShown});
  // A missing partner adds a single -1.
  for (CPlayer* p : {CTennis::player.get(), CTennis::rival.get(), CTennis::partner.get(), CTennis::rivalPartner.get()}) {
    addPlayer(v, p);
  }

  for (CActor* a : {CTennis::sharedActor.get(), CTennis::netActor.get(), CTennis::replayActor.get(),
                    CTennis::netJudge.get(), CTennis::courtActor.get(), CTennis::hitEffectActor.get(),
                    CGame::dustActor0.get(), CGame::dustActor1.get()}) {
    addActor(v, a);
  }
  addActors(v, CTennis::ballKidActors);
  addActors(v, CTennis::linesmen);
  addActors(v, CTennis::courtDecor);
  // Records the paint-direct-in-buffer state, so a pause that stepped or ended the fade shows a
  // difference.
  v.insert(v.end(), {CGame::pdbActive, CGame::pdbClosing, CGame::pdbKind, CGame::pdbStep, CGame::pdbLevel,
                     CGame::pdbStartFrame, CGame::pdbHoldFrames});
  Random* r = CGame::random;
  // Both seed halves, or -1 when there is no generator, catch any random number drawn during a
  // pause.
  v.push_back(isNull(r) ? -1 : r->seedLow);
  v.push_back(isNull(r) ? -1 : r->seedHigh);
  return v;
}

// The positions where two snapshots differ, for the failure message.
std::string differences(const Values& a, const Values& b) {
  std::string out;
  for (size_t i = 0; i < a.size() && i < b.size(); i++) {
    if (a[i] != b[i]) out += " [" + std::to_string(i) + "] " + std::to_string(a[i]) + "->" + std::to_string(b[i]);
  }
  if (a.size() != b.size()) out += " sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size());
  return out;
}

// A named way into a pause and out again; the captureless lambdas in kScenarios convert to the
// plain function pointer.
struct Scenario {
  const char* name;
  void (*run)();
};

using SnapshotTest = PauseTest;

// The menu's first entry, resume, selected; where play may not be paused no menu opened.
void resumeFromMenu() {
  // A scenario whose pause did not open the menu leaves no state 42, so nothing is pressed.
  if (CGame::GET_CURRENT_STATE() != 42) return;
  CGame::menuCursor = 0;
  // Puts the cursor on entry 0 and feeds one update this key value, cleared afterwards so later
  // frames see no key.
  CGame::keysPressed = 0x10000;
  CGame::updatePause();
  CGame::keysPressed = 0;
}

// Every way into a pause, each run until play resumes.
const Scenario kScenarios[] = {
    {"focus lost and back, menu resumed",
     [] {
       // Losing and regaining focus opens the menu where play may be paused; the menu is then
       // resumed.
       CGame::gameCanvas->hideNotify();
       CGame::gameCanvas->showNotify();
       resumeFromMenu();
     }},
    {"the menu button",
     [] {
       CGame::initPause(0);
       resumeFromMenu();
     }},
    {"the attribute editor",
     [] {
       // The editor closes on its own soft right key, not through the menu.
       CGame::initPause(1);
       CGame::keysPressed = CGame::kKeySoftRight;
       CGame::updatePause();
       CGame::keysPressed = 0;
     }},
    {"the thunder serve",
     [] {
       CGame::initSPEPause(3);
       // Forty updates cover the thunder's fourteen; painting each frame, as a running game does,
       // lets paint-time state changes show too.
       for (int32_t i = 0; i < 40 && CGame::GET_CURRENT_STATE() == 41; i++) {
         CGame::updateSPEPause();
         CGame::paintSPEPause();
       }
     }},
    {"the rain interruption",
     [] {
       CGame::initSPEPause(2);
       // One key press on the first update only; a hundred updates bound the rain's bars.
       CGame::keysPressed = 0x10000;
       for (int32_t i = 0; i < 100 && CGame::GET_CURRENT_STATE() == 41; i++) {
         CGame::updateSPEPause();
         CGame::paintSPEPause();
         CGame::keysPressed = 0;
       }
     }},
};

TEST_F(SnapshotTest, NoPauseAdvancesTheMatch) {
  struct Moment {
    const char* name;
    int32_t matchState;
  };
  const Moment moments[] = {{"mid-rally", 5}, {"between points", 2}, {"during a call", 9}};
  // Where play may be paused, a focus loss and its return open the menu.
  CGame::gameCanvas->hideNotify();
  CGame::gameCanvas->showNotify();
  EXPECT_EQ(stack(), (std::vector<int32_t>{40, 42}));
  resumeFromMenu();
  // All 15 combinations of scenario and moment run from a freshly set match state.
  for (const Scenario& s : kScenarios) {
    for (const Moment& m : moments) {
      SCOPED_TRACE(std::string(s.name) + ", " + m.name);
      playing(m.matchState);
      // A nonzero frame, timer and fade step make any advance during the pause show up in the
      // snapshot.
      CTennis::matchFrame = 120;
      CTennis::deadBallTimer = 4;
      CGame::enablePaintDirectInBuffer(CGame::kPdbInfoBand, 0);
      CGame::pdbStep = 2;
      const Values before = snapshot();
      s.run();
      // Every scenario must end with only the match state on the stack.
      EXPECT_EQ(stack(), std::vector<int32_t>{40});
      EXPECT_EQ(snapshot(), before);
      // Switches the fade off so the next combination starts it afresh.
      CGame::disablePaintDirectInBuffer();
    }
  }
}

// A seeded match played by its own frames and the autoplay keys.
class PlayedSnapshotTest : public SnapshotTest {
 protected:
  // A fixed seed makes every run play the same points, so playUntil reaches the same moments each
  // time.
  void SetUp() override {
    SnapshotTest::SetUp();
    // The players are made when the match loads: the user's is a computer player then.
    CTennis::autoplay = true;
    loadFirstCourt();
    CGame::random = Random::create(2009);
    CTennis::startFormalMatch();
    setState(kMatchState);
  }
  void TearDown() override {
    // Clears the shared autoplay flag so later tests load players without it.
    CTennis::autoplay = false;
    SnapshotTest::TearDown();
  }

  // Plays on until the moment holds after at least one frame; false if it never came.
  bool playUntil(bool (*reached)(), int limit = 20000) {
    for (int i = 0; i < limit; i++) {
      frame();
      // The power serve's thunder pauses over the match; anything else ends it.
      if (aload(CGame::stateStack.get(), 0) != kMatchState) return false;
      if (CGame::stateTop == 0 && reached()) return true;
    }
    return false;
  }
};

// A dead ball is a playing state with a nonzero deadBallReason.
bool deadBall() { return CTennis::matchState == CTennis::kStatePlaying && CTennis::deadBallReason != 0; }

struct PlayedMoment {
  const char* name;
  bool (*reached)();
};

// The moments are sought in this order in one continuing match, each after the previous
// combination has ended.
const PlayedMoment kPlayedMoments[] = {
    {"the serve toss", [] { return !isNull(CTennis::server.get()) && CTennis::server->state == 3; }},
    {"mid-rally",
     [] { return CTennis::matchState == CTennis::kStatePlaying && CTennis::deadBallReason == 0 && CTennis::rallyStrokes >= 1; }},
    {"a call",
     [] {
       // A call is caught when the message belongs to the current dead ball and is at step 1 or 3.
       return deadBall() && CTennis::messageDeadBall == CTennis::deadBallFrame &&
              (CTennis::messageStep == 1 || CTennis::messageStep == 3);
     }},
    {"between points", [] { return deadBall() && CTennis::afterPointStage != 0; }},
    {"waiting to serve", [] { return CTennis::matchState == CTennis::kStateServing && CTennis::serveCounter > 0; }},
};

TEST_F(PlayedSnapshotTest, NoPauseAdvancesAPlayedMatch) {
  for (const PlayedMoment& m : kPlayedMoments) {
    // Five moments times five scenarios. The match plays on from where each pause left it, so a
    // failed ASSERT skips all later combinations.
    for (const Scenario& s : kScenarios) {
      SCOPED_TRACE(std::string(m.name) + ", " + s.name);
      ASSERT_TRUE(playUntil(m.reached));
      const Values before = snapshot();
      s.run();
      EXPECT_EQ(stack(), std::vector<int32_t>{kMatchState});
      const Values after = snapshot();
      // The failure message lists which snapshot positions changed.
      EXPECT_EQ(after, before) << differences(before, after);
    }
  }
}

// Cheats 8 and 9 by digit keys and the pad's menu button by touch, in the played match.
TEST_F(PlayedSnapshotTest, CheatsAndTheMenuButtonPauseAPlayedMatch) {
  // Presses and releases each character and runs one frame after each, like a user typing one key
  // per frame.
  const auto type = [this](const char* keys) {
    for (const char* k = keys; *k != 0; k++) {
      CGame::gameCanvas->keyPressed(*k);
      CGame::gameCanvas->keyReleased(*k);
      frame();
    }
  };
  const auto inPlay = [] { return CTennis::matchState == CTennis::kStatePlaying && CTennis::deadBallReason == 0; };
  ASSERT_TRUE(playUntil(inPlay));
  // "0008" starts the thunder serve's special pause, state 41; up to 100 frames then let it end.
  type("0008");
  EXPECT_EQ(stack(), (std::vector<int32_t>{kMatchState, 41}));
  for (int i = 0; i < 100 && CGame::stateTop > 0; i++) frame();
  EXPECT_EQ(stack(), std::vector<int32_t>{kMatchState});

  // The thunder took the key that ended its cheat, so the other sequences still stand where
  // it left them: another key starts them afresh.
  type("50009");
  // "50009" opens the attribute editor with pauseKind 1; key -7 then closes it within three
  // frames.
  EXPECT_EQ(stack(), (std::vector<int32_t>{kMatchState, 42}));
  EXPECT_EQ(CGame::pauseKind, 1);
  CGame::gameCanvas->keyPressed(-7);
  CGame::gameCanvas->keyReleased(-7);
  frames(3);
  EXPECT_EQ(stack(), std::vector<int32_t>{kMatchState});

  // The pad's menu button, game point (740, 40) on the turned panel.
  ASSERT_TRUE(playUntil(inPlay));
  // Press and release come a frame apart, then two more frames let the button act.
  CGame::gameCanvas->pointerPressed(440, 740);
  frame();
  CGame::gameCanvas->pointerReleased(440, 740);
  frames(2);
  EXPECT_EQ(stack(), (std::vector<int32_t>{kMatchState, 42}));
  EXPECT_EQ(CGame::pauseKind, 0);
  // "5" resumes play from the menu.
  type("5");
  EXPECT_EQ(stack(), std::vector<int32_t>{kMatchState});
  // The match must still play on to its end after all these pauses.
  EXPECT_TRUE(playUntil([] { return CTennis::matchFinished; }));
}

TEST_F(SnapshotTest, PausedFramesLeaveTheMatchAlone) {
  const Values before = snapshot();
  // Four frames with the menu open must leave the menu up and the match untouched.
  CGame::initPause(0);
  ASSERT_EQ(stack(), (std::vector<int32_t>{40, 42}));
  frames(4);
  EXPECT_EQ(stack(), (std::vector<int32_t>{40, 42}));
  EXPECT_EQ(snapshot(), before);
}

TEST_F(SnapshotTest, TheBufferPassOfTheMatchIsDrawOnly) {
  const Values before = snapshot();
  CTennis* match = CGame::matchObject;
  // With paintingIntoBuffer set, updateGame paints the match frame only: the match state, the
  // match object and the stack all stay, and drawOnlyFrame is clear again afterwards.
  CGame::paintingIntoBuffer = true;
  CGame::updateGame();
  CGame::paintingIntoBuffer = false;
  EXPECT_FALSE(CTennis::drawOnlyFrame);
  EXPECT_EQ(CGame::matchObject.get(), match);
  EXPECT_EQ(stack(), std::vector<int32_t>{40});
  EXPECT_EQ(snapshot(), before);
  // Painted through the screen buffer, as a pause does, with the pad flashing a key.
  CGame::padFlash = 2;
  const Values flashing = snapshot();
  CGame::updateScreenBuffer(false);
  EXPECT_EQ(CGame::padFlash, 2);
  EXPECT_FALSE(CTennis::drawOnlyFrame);
  EXPECT_EQ(CGame::matchObject.get(), match);
  EXPECT_EQ(snapshot(), flashing);
  CGame::padFlash = 0;
}

TEST_F(SnapshotTest, TheTrainingsBufferPassKeepsItsState) {
  // A training with match state 7 checks that the same rule holds when a training sits under the
  // buffer pass.
  CGame::trainingObject = CTraining::create();
  setState(kTrainingState);
  CTennis::matchState = 7;
  const Values before = snapshot();
  CGame::updateScreenBuffer(false);
  EXPECT_EQ(stack(), std::vector<int32_t>{kTrainingState});
  EXPECT_EQ(snapshot(), before);
}

TEST_F(SnapshotTest, TheGeneratorIsRestoredAfterTheBufferPass) {
  // The seed halves of the generator held before the pass must be the same after it.
  Random* r = CGame::random;
  ASSERT_FALSE(isNull(r));
  const uint32_t low = r->seedLow, high = r->seedHigh;
  CGame::paintingIntoBuffer = true;
  CGame::updateGame();
  CGame::paintingIntoBuffer = false;
  EXPECT_EQ(r->seedLow, low);
  EXPECT_EQ(r->seedHigh, high);
}

}  // namespace
}  // namespace sorv::test
