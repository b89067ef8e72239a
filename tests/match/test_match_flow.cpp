// The sequence between points and the match frame: the waits, the skip, the change of ends,
// the decided scene, the entry's skip, and every transition of the match states.
#include <cstdint>
#include <functional>
#include <string>

#include "game/cae.h"
#include "tests/match/flow_fixture.h"

namespace sorv::test {
namespace {

// Each case ends a point one way and counts, through framesToNextPoint, the frames until the next
// point starts. Traced from the table: a net ball waits 21 frames, an out or a double 28, and a
// break-point text 47 whatever ended the point. A tutorial waits 14 even with that text. Reward
// words written into the same field keep the plain wait by reason, so reward words after a
// break-point text give 28, not 47.
TEST_F(FlowTest, TheWaitBetweenPointsByWhatEndedThePoint) {
  struct Case {
    const char* name;
    int tutorial;
    bool breakPointText, rewardWords;
    int32_t reason;
    int frames;
  };
  const Case cases[] = {
      {"net", -1, false, false, CTennis::kReasonNet, 21},
      {"break-point text", -1, true, false, CTennis::kReasonOut, 47},
      {"break-point text after a net ball", -1, true, false, CTennis::kReasonNet, 47},
      {"tutorial", 1, false, false, CTennis::kReasonNet, 14},
      {"tutorial with a break-point text", 1, true, false, CTennis::kReasonOut, 14},
      {"out", -1, false, false, CTennis::kReasonOut, 28},
      {"twice", -1, false, false, CTennis::kReasonTwice, 28},
      // The reward words share the break-point text's field but not its wait.
      {"an ace's reward words", -1, false, true, CTennis::kReasonTwice, 28},
      {"reward words after a break-point text", -1, true, true, CTennis::kReasonTwice, 28},
      {"reward words after a net ball", -1, false, true, CTennis::kReasonNet, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    deadPoint(kSingles, c.reason);
    CTennis::tutorialIndex = CTennis::tutorialKind = c.tutorial;
    if (c.breakPointText) {
      // As the point's start announces it: a break point at 30:40 on the user's serve.
      CTennis::server = CTennis::player;
      astore(CTennis::gamePoints.get(), 0, 2);
      astore(CTennis::gamePoints.get(), 1, 3);
      // checkPoint reads the server and the game points set just above and leaves its announcement
      // in rewardText, which the assert below requires before the wait is measured.
      CTennis::checkPoint();
      ASSERT_FALSE(isNull(CTennis::rewardText.get()));
      // The next point's start finds no situation to announce.
      astore(CTennis::gamePoints.get(), 0, 0);
      astore(CTennis::gamePoints.get(), 1, 0);
    }
    // showRewardWords writes over the same rewardText, which is why these cases fall back to the
    // wait by reason.
    if (c.rewardWords) CTennis::showRewardWords(20);
    // framesToNextPoint returns how many frames the next point took to start within the given
    // limit, or -1 when it did not start.
    EXPECT_EQ(framesToNextPoint(80), c.frames);
    // Once the next point has begun, the after-point stage is back at 0 and the text field is
    // empty, so neither text carries into the new point.
    EXPECT_EQ(CTennis::afterPointStage, 0);
    EXPECT_TRUE(CTennis::rewardText.get() == nullptr);
  }
}

// A new point keeps the ball's trail kind: after a special stroke (kinds 3 and 4) the next
// serve goes to the plain area whatever its toss.
TEST_F(FlowTest, TheTrailKindCarriesIntoTheNextServe) {
  // Kinds 3 and 4 must steer the serve to area 1; kinds 0, 2 and 5 check the opposite, that the
  // area is then not 1.
  for (const int32_t kind : {0, 2, 3, 4, 5}) {
    SCOPED_TRACE(kind);
    startMatch(kSingles, 4, 0);
    // The ball is made here and given its kind before startPoint, so the first check shows that
    // startPoint leaves trailKind as it found it.
    CTennis::ball = RigidBody::create(CGame::matchObject, RigidBody::kTypeBall);
    CTennis::ball->trailKind = kind;
    CTennis::startPoint();
    EXPECT_EQ(CTennis::ball->trailKind, kind);
    CPlayer* server = CTennis::server;
    // A fixed toss timing; with it the area choice may be 1 exactly when the kind is 3 or 4.
    server->tossTiming = 20;
    EXPECT_EQ(server->getServeAreaChoice() == 1, kind == 3 || kind == 4);
  }
}

TEST_F(FlowTest, TheWaitHoldsWhileTheCallIsShownOrAPlayerActs) {
  deadPoint(kSingles, CTennis::kReasonOut);
  CTennis::scoreCallState = 1;  // the call and score still on screen
  // With scoreCallState at 1 the point never starts, even in 60 frames. Clearing it to -1 is not
  // enough while the rival's actor runs; once that ends, the very first frame starts the point.
  EXPECT_EQ(framesToNextPoint(60), -1);
  CTennis::scoreCallState = -1;
  runActor(CTennis::rival);
  EXPECT_EQ(framesToNextPoint(10), -1);
  endActor(CTennis::rival);
  EXPECT_EQ(framesToNextPoint(1), 1);
}

TEST_F(FlowTest, SkipEndsTheWaitAndEveryRunningAction) {
  // Doubles is run as well so that the partners' actors are skipped too; in singles playerOf
  // returns null for the missing slots and the loop passes over them.
  for (int category : {kSingles, kDoubles}) {
    SCOPED_TRACE(category);
    deadPoint(category, CTennis::kReasonOut);
    CTennis::scoreCallState = 1;
    forEachPlayer(runActor);
    EXPECT_FALSE(CTennis::isSpecialActionOver());
    // Each running action jumps to its last frame and the skip is used up.
    CTennis::skipRequested = true;
    EXPECT_TRUE(CTennis::isSpecialActionOver());
    for (int i = 0; i < 4; i++) {
      if (CPlayer* p = playerOf(i)) {
        // The last frame is the frame count minus one, for example 7 for an 8-frame animation. An
        // animation with no frames gives -1, which the check counts as 0.
        const int32_t last = p->animActor->sprite->GetAFrames(p->animActor->animation) - 1;
        EXPECT_EQ(p->animActor->currentFrame, last < 0 ? 0 : last) << i;
        EXPECT_FALSE(p->animActor->paused) << i;
      }
    }
    EXPECT_FALSE(CTennis::skipRequested);
    // The skip also resets the dead-ball frame count to 0.
    EXPECT_EQ(CTennis::deadBallFrame, 0);
    // In the flow the skip also cuts the wait for the call display short.
    forEachPlayer(runActor);
    CTennis::skipRequested = true;
    // With actions running and the call still shown, a skip makes the next frame start the point,
    // and the request is used up.
    EXPECT_EQ(framesToNextPoint(1), 1);
    EXPECT_FALSE(CTennis::skipRequested);
  }
}

// The change of ends walks through its stages: 0 during the 28-frame wait, then 1, then 2 while
// all walk off. Stage 5 comes once every action has ended, with courtEnd moved from 1 to 2.
// Players then walk in at the new end, and the point follows through stage 3.
TEST_F(FlowTest, AChangeOfEndsWaitsUntilAllHaveWalkedIn) {
  for (int category : {kSingles, kDoubles}) {
    SCOPED_TRACE(category);
    deadPoint(category, CTennis::kReasonOut);
    CTennis::changeEnds = true;
    CTennis::courtEnd = 1;
    EXPECT_EQ(framesToNextPoint(28), -1);  // the wait, then the scene's set-up
    EXPECT_EQ(CTennis::afterPointStage, 1);
    EXPECT_EQ(framesToNextPoint(1), -1);
    EXPECT_EQ(CTennis::afterPointStage, 2);
    for (int i = 0; i < 4; i++) {
      if (CPlayer* p = playerOf(i)) {
        EXPECT_EQ(p->animActor->animation, 14) << i;  // the walk off from end 1
      }
    }
    forEachPlayer(runActor);
    EXPECT_EQ(CTennis::barMode, 1);
    EXPECT_EQ(CTennis::rightSoftKeyText, 17);
    if (category == kDoubles) {
      // In doubles each partner stands one z unit from its teammate: +1 on the user's side, -1 on
      // the rival's.
      EXPECT_EQ(CTennis::partner->z, CTennis::player->z + 1);
      EXPECT_EQ(CTennis::rivalPartner->z, CTennis::rival->z - 1);
    }
    EXPECT_EQ(framesToNextPoint(100), -1);  // walking off while the actions run
    EXPECT_EQ(CTennis::afterPointStage, 2);
    forEachPlayer(endActor);
    for (int f = 0; f < 100 && CTennis::afterPointStage == 2; f++) framesToNextPoint(1);
    EXPECT_EQ(CTennis::afterPointStage, 5);  // the ends changed
    EXPECT_EQ(CTennis::courtEnd, 2);
    forEachPlayer(runActor);  // walking in at the new end
    EXPECT_EQ(framesToNextPoint(100), -1);
    // Only the user's actor is marked ended, yet endsWalkOver already reports true.
    CTennis::player->animActor->ended = true;  // the first action to end, all walks in
    EXPECT_TRUE(CTennis::endsWalkOver());
    EXPECT_EQ(framesToNextPoint(2), 2);  // stage 3, then the point
    EXPECT_EQ(CTennis::barMode, 0);
  }
}

TEST_F(FlowTest, TheDecidedSceneMeetsAtTheNetThenCelebratesOnce) {
  for (int category : {kSingles, kDoubles}) {
    SCOPED_TRACE(category);
    deadPoint(category, CTennis::kReasonOut);
    CTennis::matchFinished = true;
    // One set won by side 0 and a pending game message: the scene must not start while the message
    // stands.
    astore(CTennis::setsWon.get(), 0, 1);
    CTennis::gameMessage = CGame::GetString(0, 26);
    EXPECT_EQ(framesToNextPoint(60), -1);
    EXPECT_EQ(CTennis::afterPointStage, 0) << "waits for the match's message";
    CTennis::gameMessage = nullptr;
    EXPECT_EQ(framesToNextPoint(2), -1);
    EXPECT_EQ(CTennis::afterPointStage, 2);
    // At the net both singles players share x 9085, with the user at z 18300; in doubles the
    // user's partner stands at x 10585, 1500 to the side.
    EXPECT_EQ(CTennis::player->x, 9085);
    EXPECT_EQ(CTennis::player->z, 18300);
    EXPECT_EQ(CTennis::rival->x, 9085);
    EXPECT_EQ(CTennis::player->animActor->animation, 13);
    if (category == kDoubles) {
      EXPECT_EQ(CTennis::partner->x, 10585);
      EXPECT_EQ(CTennis::rivalPartner->animActor->animation, 13);
    }
    // The meeting plays on the user's actor as animation 13.
    runActor(CTennis::player);
    EXPECT_EQ(framesToNextPoint(15), -1);
    EXPECT_EQ(CTennis::player->animActor->animation, 13);
    CTennis::matchFrame++;
    CTennis::updatePlaying();
    const int32_t celebration = CTennis::player->animActor->animation;
    EXPECT_TRUE(celebration == 25 || celebration == 26) << celebration;
    EXPECT_EQ(CTennis::rival->animActor->animation, 21);
    if (category == kDoubles) {
      // The partner takes the other of the two celebrations: 51 - 25 gives 26, and 51 - 26 gives
      // 25.
      EXPECT_EQ(CTennis::partner->animActor->animation, 51 - celebration);
    }
    // With the celebration frame above and these 15, play lasts 16 updates; the 16th update below
    // moves to match over with left soft key text 11.
    for (int f = 1; f < 16; f++) {
      CTennis::matchFrame++;
      CTennis::updatePlaying();
      ASSERT_EQ(CTennis::matchState, CTennis::kStatePlaying) << f;
    }
    CTennis::matchFrame++;
    CTennis::updatePlaying();
    EXPECT_EQ(CTennis::matchState, CTennis::kStateMatchOver);
    EXPECT_EQ(CTennis::leftSoftKeyText, 11);
  }
}

// The back buffer is painted white first so that any drawing shows. After the skip frame, rows 0
// and 479 are still white. The frame after it draws the bars and changes row 0.
TEST_F(FlowTest, ASkipDuringTheEntryGoesToTheServeAndDrawsNothing) {
  startMatch(kSingles, 4, 0);
  CTennis::switchToPlayerEnterCourt();
  ASSERT_EQ(CTennis::matchState, CTennis::kStateEnter);
  Graphics* g = CGame::backBufferGraphics;
  g->setColor(0xFFFFFF);
  g->fillRect(0, 0, CGame::kGameWidth, CGame::kGameHeight);
  CGame::initBlackScreen(6, false);  // the bars would draw on any painted frame
  const uint16_t white = backPixel(400, 0);
  CTennis::skipRequested = true;
  EXPECT_EQ(frame(), -1);
  EXPECT_EQ(CTennis::matchState, CTennis::kStateServing);
  EXPECT_EQ(backPixel(400, 0), white);
  EXPECT_EQ(backPixel(400, 479), white);
  EXPECT_EQ(frame(), -1);
  EXPECT_NE(backPixel(400, 0), white) << "a painted frame draws the bars";
}

// Each case puts the match in its from state and runs one action; it must land in the to state,
// and isLegalTransition must accept the pair. The log must stay free of transition-table messages
// across all cases, while a forced 7 -> 5 afterwards must log one.
TEST_F(FlowTest, EveryTransitionOfTheTable) {
  struct Case {
    const char* name;
    int32_t from, to;
    std::function<void()> act;
    int32_t result;  // of the frame, where a frame runs
  };
  auto withKeys = [](int32_t keys) {
    return [keys] {
      CGame::keysPressed = keys;
      frame();
    };
  };
  const Case cases[] = {
      {"the walk-on", 0, 1, [] { CTennis::switchToPlayerEnterCourt(); }, -1},
      {"a resumed match", 0, 2, [] { CTennis::switchToServing(); }, -1},
      {"skip the walk-on", 1, 2, [] { CTennis::skipRequested = true; frame(); }, -1},
      {"the next point", 5, 2, [] { CTennis::deadBallReason = CTennis::kReasonOut; CTennis::skipRequested = true;
                                    CTennis::updatePlaying(); }, -1},
      {"the decided scene ends", 5, 7, [] {
         CTennis::deadBallReason = CTennis::kReasonOut;
         CTennis::matchFinished = true;
         CTennis::afterPointStage = 2;
         // Setting stageFrame 16 frames back makes the decided scene's time run out on this one
         // update, the same 16 updates the decided-scene test counts.
         CTennis::stageFrame = CTennis::matchFrame - 16;
         CTennis::updatePlaying(); }, -1},
      {"OK after the pages", 7, 8, [&] { CGame::mainMenuChoice = 3; withKeys(CTennis::kKeyOk)(); }, -1},
      {"a new match", 8, 2, [&] { withKeys(CGame::kKeySoftLeft)(); }, -1},
      {"the test restarts", 9, 2, [&] { withKeys(CTennis::kKeyStar)(); }, -1},
      {"a tutorial's query", 2, 11, [] { CTennis::switchToQueryTraining(2, 0); }, -1},
      {"the query ends in serving", 11, 2, [] { CTennis::trainingQueryToTraining(2); }, -1},
      {"the query ends in training play", 11, 5, [] { CTennis::trainingQueryToTraining(5); }, -1},
      {"the test state", 5, 9, [] { CTennis::setMatchState(9); }, -1},
      {"the serve", 2, 5, [] { CTennis::setMatchState(5); }, -1},
      {"a challenge", 5, 12, [] { CTennis::initContestReferee(5000, 12000); }, -1},
      {"the challenge ends", 12, 5, [] { CTennis::setMatchState(5); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startMatch(kSingles, 4, 0);
    CTennis::currentCourt = 1;
    CTennis::serveTurn = 2;
    CTennis::matchState = c.from;
    CTennis::deadBallReason = 0;
    // matchFrame 200 gives the decided-scene case a stageFrame of 184.
    CTennis::matchFrame = 200;
    c.act();
    CGame::keysPressed = 0;
    CTennis::skipRequested = false;
    EXPECT_EQ(CTennis::matchState, c.to);
    EXPECT_TRUE(CTennis::isLegalTransition(c.from, c.to));
    // Cleared after every case, so no tutorial step or finished match reaches the next one.
    CTennis::tutorialIndex = CTennis::tutorialKind = -1;
    CTennis::tutorialStep = -1;
    CTennis::matchFinished = false;
  }
  EXPECT_EQ(logText().find("transition table"), std::string::npos) << logText();
  CTennis::matchState = CTennis::kStateMatchOver;
  CTennis::setMatchState(CTennis::kStatePlaying);
  EXPECT_NE(logText().find("match state 7 -> 5 is not in the transition table"), std::string::npos);
}

// The frame's result tells the caller where to go: 4 when a quick match answers no to another
// match, 55 for OK after a tournament or career match, and -1 where the match screen stays. For
// choice 2, OK moves state 7 to 8; without a key it stays at 7.
TEST_F(FlowTest, TheFrameHandsBackTheMenusOrTheTournamentTable) {
  struct Case {
    int32_t state, choice;
    bool career;
    int32_t keys, result, after;
  };
  const Case cases[] = {
      {8, 3, false, CGame::kKeySoftRight, 4, 8},   // no to another match
      {7, 4, false, CTennis::kKeyOk, 55, 7},       // a tournament match
      {7, 1, true, CTennis::kKeyOk, 55, 7},        // the career
      {7, 2, false, CTennis::kKeyOk, -1, 8},       // a quick match asks to go on
      {7, 2, false, 0, -1, 7},                     // waits for OK
  };
  for (const Case& c : cases) {
    // The trace joins state and choice, for example 803 for state 8 with choice 3.
    SCOPED_TRACE(c.state * 100 + c.choice);
    startMatch(kSingles, 4, 0);
    CTennis::matchState = c.state;
    CTennis::unlockPage = -1;
    CGame::mainMenuChoice = c.choice;
    CGame::isCareer = c.career;
    CGame::keysPressed = c.keys;
    EXPECT_EQ(frame(), c.result);
    EXPECT_EQ(CTennis::matchState, c.after);
    CGame::isCareer = false;
    CGame::keysPressed = 0;
  }
}

TEST_F(FlowTest, TheMatchOverPagesShowWhatWasUnlockedFirst) {
  startMatch(kSingles, 4, 0);
  CTennis::matchState = CTennis::kStateMatchOver;
  CTennis::unlockPage = -1;
  CGame::mainMenuChoice = 3;
  // Two entries are queued. Each OK then shows one unlock page, 0 then 1, before a third OK
  // reaches the continue question with the queue emptied.
  CAE::pushQueue(1, 5, 0);
  CAE::pushQueue(1, 2, 1);
  CGame::keysPressed = CTennis::kKeyOk;
  frame();
  EXPECT_EQ(CTennis::unlockPage, 0);
  CGame::keysPressed = CTennis::kKeyOk;
  frame();
  EXPECT_EQ(CTennis::unlockPage, 1);
  EXPECT_EQ(CTennis::matchState, CTennis::kStateMatchOver);
  CGame::keysPressed = CTennis::kKeyOk;
  frame();
  EXPECT_EQ(CTennis::matchState, CTennis::kStateContinue);
  EXPECT_TRUE(CAE::IsQueueEmpty(1, CAE::kKindAny));
  CGame::keysPressed = 0;
}

TEST_F(FlowTest, ThePauseKeyIsIgnoredWhileTheShellIsPaused) {
  startMatch(kSingles, 4, 0);
  CTennis::matchState = CTennis::kStateServing;
  // A shell state is pushed on top; the menu key must push nothing more and leave 42 as the
  // current state.
  CGame::PUSH_STATE(42);
  const int32_t depth = CGame::stateTop;
  CGame::keysPressed = CGame::kKeyMenuButton;
  frame();
  EXPECT_EQ(CGame::stateTop, depth);
  EXPECT_EQ(CGame::GET_CURRENT_STATE(), 42);
  CGame::keysPressed = 0;
}

}  // namespace
}  // namespace sorv::test
