// The training run's flow on the shipped data: the choice of game and level, unlocking, the
// result page's keys outside the career, the level's title, a pause's clocks, the saved
// progress and the cheats.
#include <algorithm>
#include <string>
#include <vector>

#include "game/cae.h"
#include "game/cgame.h"
#include "runtime/array.h"
#include "runtime/string.h"
#include "sprites/asprite.h"
#include "tests/training/training_fixture.h"

namespace sorv::test {
namespace {

using T = CTraining;

// Values written to CGame::keysPressed: as the cases below show, kFire confirms a result page, a
// question or a tutorial page, and kRightSoft leaves a result page or declines the tutorial
// question.
constexpr int32_t kFire = 0x10020, kRightSoft = 0x20000;

class FlowTest : public TrainingTest {
 protected:
  // Writes a game's unlocked level straight into the saved-progress table, without going through
  // openNextLevel; selectGame and selectLevel then read it from there.
  static void unlock(int32_t game, int32_t level) {
    astore(T::unlockedLevels.get(), game, static_cast<int8_t>(level));
  }
  // A null string gives "" so that a missing pause text can still be compared, and is never
  // converted.
  static std::string text(String* s) { return isNull(s) ? "" : String::toUtf8(s); }
  // A level played into its result page with the given result.
  static void resultPage(int32_t game, int32_t level, int32_t unlocked, int32_t result) {
    // The unlock comes first because selectLevel clamps the asked level to the unlocked one, so
    // for example asking for level 2 with only 1 unlocked would play level 1.
    unlock(game, unlocked);
    T::selectGame(static_cast<int8_t>(game));
    T::selectLevel(static_cast<int8_t>(level));
    // This uses T::level, the level after clamping, not the one asked for.
    startTraining(game, T::level);
    T::newLevel(game, T::level);
    // State 3 is the result page; the test sets it and the result directly rather than playing the
    // level out.
    T::trainingState = 3;
    T::levelResult = result;
  }
  static int32_t keys(int32_t pressed) {
    // Presses the given keys for one updateResultKeys call and returns the state it asks for: in
    // these tests 44 keeps the page, 43 replays, 11 goes back to the menus and 26 closes the
    // career week.
    CGame::keysPressed = pressed;
    return T::updateResultKeys();
  }
};

TEST_F(FlowTest, GameAndLevelChoices) {
  struct Case {
    int32_t unlocked, asked, played;
  };
  // Each case is {unlocked, asked, played}. For example {5, 9, 4} is held to 4 even with 5
  // unlocked, {2, -3, 0} raises a negative ask to 0, and {1, 3, 1} stops at the unlocked level.
  for (const Case& c : {Case{1, 3, 1}, Case{5, 9, 4}, Case{0, 0, 0}, Case{2, -3, 0}, Case{4, 2, 2}}) {
    SCOPED_TRACE(c.asked);
    unlock(1, c.unlocked);
    // This is cleared first so that the check below sees only what this selectLevel set;
    // askTutorial ends true exactly when level 0 is played.
    T::askTutorial = false;
    T::selectGame(1);
    T::selectLevel(static_cast<int8_t>(c.asked));
    EXPECT_EQ(T::level, c.played);
    EXPECT_EQ(T::askTutorial, c.played == 0);
  }
  // Outside the five games nothing is chosen and the game stays; one line says so.
  for (int32_t bad : {5, -1, 100}) {
    // The capture is scoped to each bad index, so the count covers a single rejected call.
    LogCapture log;
    T::selectGame(static_cast<int8_t>(bad));
    // Game 1 is still the one chosen by the loop above.
    EXPECT_EQ(T::game, 1) << bad;
    EXPECT_EQ(countLinesWith(log.text(), "is not one of the 5 games"), 1) << log.text();
  }
}

TEST_F(FlowTest, OpenNextLevelUnlocksOnlyFromTheHighest) {
  struct Case {
    int32_t unlocked, level, after;
  };
  for (const Case& c : {Case{0, 0, 1}, Case{4, 2, 4}, Case{4, 4, 5}, Case{5, 4, 5}, Case{3, 3, 4}}) {
    // selectGame loads unlockedLevel from the table, so the table is written before it.
    unlock(2, c.unlocked);
    T::selectGame(2);
    T::level = static_cast<int8_t>(c.level);
    T::openNextLevel();
    // Only playing the highest unlocked level moves the unlock on: {4, 2} stays at 4 and {4, 4}
    // opens 5. The table and the field must agree.
    EXPECT_EQ(T::unlockedLevel, c.after) << c.unlocked << " " << c.level;
    EXPECT_EQ(aload(T::unlockedLevels.get(), 2), c.after);
  }
}

TEST_F(FlowTest, ResultPageKeysOutsideTheCareer) {
  struct Case {
    int32_t level, unlocked, result, pressed;
    int32_t state, nextLevel, unlockedAfter;
    bool asks;
  };
  const Case cases[] = {
      {2, 4, 0, kFire, 43, 3, 4, false},        // an older level unlocks nothing, still saves
      {4, 4, 0, kFire, 11, -1, 5, false},       // the last level goes back to the menus
      {1, 1, 1, kFire, 43, 1, 1, false},        // a fail retries the same level
      {0, 0, 1, kFire, 43, 0, 0, true},         // level 0 again asks about the tutorial
      {1, 1, 0, kRightSoft, 11, -1, 2, false},  // leaving after a pass still unlocks
      {1, 1, 0, 0, 44, 1, 1, false},            // no key, the page stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level * 10 + c.result);
    // The saved record is cleared so that hasRecord below reflects only this case's key press.
    CGame::resetRMS(CGame::kFirstTrainingRecord + T::kGameServe);
    resultPage(T::kGameServe, c.level, c.unlocked, c.result);
    // This is reset after resultPage because selectLevel(0) inside it has already set askTutorial;
    // the level 0 case then shows that the key itself asks again.
    T::askTutorial = false;
    EXPECT_EQ(keys(c.pressed), c.state);
    EXPECT_EQ(aload(T::unlockedLevels.get(), T::kGameServe), c.unlockedAfter);
    if (c.nextLevel >= 0) {
      EXPECT_EQ(T::level, c.nextLevel);
    }
    EXPECT_EQ(T::askTutorial, c.asks);
    // Any key press saves the progress, while no key saves nothing.
    EXPECT_EQ(CGame::hasRecord(CGame::kFirstTrainingRecord), c.pressed != 0);
    // State 11 leaves training, so the level must already be unloaded.
    if (c.state == 11) {
      EXPECT_EQ(T::loadingStep, 0) << "the level was unloaded";
    }
  }
}

TEST_F(FlowTest, TheTitleShowsFortyFramesAndSaysGoAtTwenty) {
  unlock(T::kGameServe, 1);
  T::selectGame(T::kGameServe);
  T::selectLevel(1);
  startTraining(T::kGameServe, 1);
  T::switchToTrainning();
  ASSERT_EQ(T::trainingState, 2);
  // The title counts levels from one, so level 1 shows as "Level 2".
  EXPECT_EQ(text(T::pauseText), "Level 2");
  const std::string go = text(CGame::GetString(3, 63));
  // Each pass advances matchFrame before update, as a running match does: the text turns to "go"
  // on frame 20, and the title state lasts until frame 40.
  for (int32_t f = 1; f <= 40; f++) {
    CTennis::matchFrame++;
    CGame::trainingObject->update();
    if (f == 19) {
      EXPECT_NE(text(T::pauseText), go);
    }
    if (f == 20) {
      EXPECT_EQ(text(T::pauseText), go);
    }
    if (f < 40) {
      EXPECT_EQ(T::trainingState, 2) << f;
    }
  }
  EXPECT_EQ(T::trainingState, 0);
  EXPECT_TRUE(T::levelStarted);
}

// While the level runs the touch pad shows, and its own button is the menu: the soft-key
// bar leaves out its pause icon, which would lie under the pad's lower left keys.
TEST_F(FlowTest, ARunningLevelLeavesTheMenuIconToThePad) {
  unlock(T::kGameServe, 1);
  T::selectGame(T::kGameServe);
  T::selectLevel(1);
  startTraining(T::kGameServe, 1);
  T::switchToTrainning();
  for (int32_t f = 0; f < 40; f++) {
    CTennis::matchFrame++;
    CGame::trainingObject->update();
  }
  ASSERT_EQ(T::trainingState, 0);
  // 39 is the left soft-key label of a running level. The corner is drawn with it and with -1 (no
  // label), and the two must match.
  ASSERT_EQ(T::leftSoftKeyText, 39);
  setState(44);  // the training's state, in which the shell draws the pad
  ASSERT_FALSE(CGame::isAllVirtualKeyDisabled()) << "the pad shows";
  // Draws one frame with the given label and returns the lower left corner, where the pause icon
  // would go.
  auto corner = [](int32_t label) {
    T::leftSoftKeyText = label;
    clear();
    CGame::trainingObject->update();
    return region(0, 420, 200, 60);
  };
  const std::vector<uint16_t> withIcon = corner(39), without = corner(-1);
  EXPECT_EQ(withIcon, without);
  // The label is put back so that later updates see the running level's value.
  T::leftSoftKeyText = 39;
}

TEST_F(FlowTest, APauseMovesEveryRunningClockOn) {
  startTraining(T::kGameStep, 1);
  T::newLevel(T::kGameStep, 1);
  T::trainingState = 0;
  // Paused at frame 100 and resumed at 160, every running clock moves on 60 frames: machineTimer
  // goes 90 to 150, levelStartFrame 50 to 110 and stageStart 95 to 155. A finishFrame of -1 marks
  // the Step run as still going.
  CTennis::matchFrame = 100;
  T::machineTimer = 90;
  T::levelStartFrame = 50;
  T::stageStart = 95;
  T::finishFrame = -1;
  T::pause(1, -1);
  EXPECT_EQ(T::trainingState, 2);
  CTennis::matchFrame = 160;
  T::resumeMatch();
  EXPECT_EQ(T::trainingState, 0);
  EXPECT_EQ(T::machineTimer, 150);
  EXPECT_EQ(T::levelStartFrame, 110);
  EXPECT_EQ(T::stageStart, 155);
  // A finished Step run keeps its stage start: its time is taken.
  T::finishFrame = 170;
  T::pause(1, -1);
  CTennis::matchFrame = 200;
  T::resumeMatch();
  EXPECT_EQ(T::stageStart, 155);
}

TEST_F(FlowTest, ProgressIsSavedInTensAndADamagedUnlockLoadsAsZero) {
  T::selectGame(T::kGameAccuracy);
  struct Case {
    int32_t best, stored, unlocked, loaded;
  };
  // Each case is {best, stored, unlocked, loaded}. Bests are cut to tens and capped (1234 to 1230,
  // 9 to 0, 700000 to 655350). An unlock of 9 or -2 loads as 0 with one log line, while 3 and 5
  // load as saved.
  for (const Case& c : {Case{1234, 1230, 3, 3}, Case{9, 0, 5, 5}, Case{700000, 655350, 9, 0}, Case{0, 0, -2, 0}}) {
    astore(T::levelBest.get(), 2, c.best);
    unlock(T::kGameAccuracy, c.unlocked);
    // RMS(true) writes the game's record and RMS(false) reads it back, as the checks after the
    // read show.
    ASSERT_TRUE(CGame::RMS(true, CGame::kFirstTrainingRecord + T::kGameAccuracy));
    // The best is overwritten so that the checked value can only come from the load.
    astore(T::levelBest.get(), 2, -1);
    LogCapture log;
    ASSERT_TRUE(CGame::RMS(false, CGame::kFirstTrainingRecord + T::kGameAccuracy));
    EXPECT_EQ(aload(T::levelBest.get(), 2), c.stored) << c.best;
    EXPECT_EQ(aload(T::unlockedLevels.get(), T::kGameAccuracy), c.loaded) << c.unlocked;
    EXPECT_EQ(countLinesWith(log.text(), "loaded as 0"), c.unlocked == c.loaded ? 0 : 1) << log.text();
  }
}

TEST_F(FlowTest, OtherGamesUnlockedLevelsAreReadBestsUntouched) {
  for (int32_t g = 1; g < T::kGameCount; g++) {
    T::selectGame(static_cast<int8_t>(g));
    // Every other game's record is saved with 5 unlocked and a best of 5000 in slot 0.
    unlock(g, 5);
    astore(T::levelBest.get(), 0, 5000);
    ASSERT_TRUE(CGame::RMS(true, CGame::kFirstTrainingRecord + g));
  }
  T::selectGame(T::kGameServe);
  for (int32_t g = 1; g < T::kGameCount; g++) unlock(g, 0);
  astore(T::levelBest.get(), 0, 77);
  // Only the unlocked levels come back from the other games' records. The chosen game and the
  // in-memory best of 77 are left alone.
  T::readOtherUnlockedLevels();
  EXPECT_EQ(T::game, T::kGameServe);
  EXPECT_EQ(aload(T::levelBest.get(), 0), 77);
  for (int32_t g = 1; g < T::kGameCount; g++) EXPECT_EQ(aload(T::unlockedLevels.get(), g), 5) << g;
}

TEST_F(FlowTest, CheatsTakeThePlayedPathToTheResultPage) {
  struct Case {
    int32_t lastKey, result;
  };
  for (const Case& c : {Case{3, 0}, Case{4, 1}}) {
    unlock(T::kGameServe, 1);
    T::selectGame(T::kGameServe);
    T::selectLevel(1);
    startTraining(T::kGameServe, 1);
    T::switchToTrainning();
    // resumeMatch skips the title and closeInfoBg the info panel, so the key presses reach the
    // running level.
    T::resumeMatch();
    CGame::closeInfoBg();
    // One key per frame, passed as a bit index: three presses of key 0, then key 3 ends the level
    // passed (result 0) or key 4 ends it failed (result 1).
    for (int32_t key : {0, 0, 0, c.lastKey}) {
      CGame::keysPressed = 1 << key;
      CTennis::matchFrame++;
      CGame::trainingObject->update();
    }
    EXPECT_EQ(T::levelResult, c.result);
    EXPECT_EQ(T::trainingState, 3) << c.lastKey;
    // A cheat's end must score and stamp the end frame just as a played end does.
    EXPECT_EQ(T::finalPoints, T::getFinalPts());
    EXPECT_EQ(T::levelEndFrame, CTennis::matchFrame);
  }
}


TEST_F(FlowTest, TheTutorialPagesThroughItsTextsThenReloadsTheLevel) {
  unlock(T::kGameServe, 0);
  T::selectGame(T::kGameServe);
  T::selectLevel(0);
  startTraining(T::kGameServe, 0);
  T::switchToTrainning();
  // Entry 3 of messageBox is 1 while the tutorial question is up and 3 once the tutorial is over.
  // Its soft keys are labels 13 and 14.
  ASSERT_EQ(aload(T::messageBox.get(), 3), 1) << "the question";
  EXPECT_EQ(T::leftSoftKeyText, 13);
  EXPECT_EQ(T::rightSoftKeyText, 14);
  CGame::keysPressed = kFire;
  T::updatePauseMessage();
  EXPECT_TRUE(T::tutorialPending);
  // Accepting only marks the tutorial as pending and leaves the run state at 0; startTutorial then
  // opens the pages.
  EXPECT_EQ(T::trainingState, 0);
  T::startTutorial();
  const int32_t pages = T::tutorialTexts->length;
  ASSERT_GT(pages, 1);
  for (int32_t page = 0; page < pages; page++) {
    EXPECT_EQ(T::tutorialPage, page);
    EXPECT_EQ(text(T::pauseText), text(CGame::GetString(3, aload(T::tutorialTexts.get(), page))));
    // Every page but the last shows label 11, and the last shows 12.
    EXPECT_EQ(T::leftSoftKeyText, page == pages - 1 ? 12 : 11) << page;
    CGame::keysPressed = kFire;
    T::updatePauseMessage();
  }
  EXPECT_EQ(aload(T::messageBox.get(), 3), 3) << "the tutorial is over";
  CGame::keysPressed = 0;
  // A frame with no key after the last page reloads the level (state 4).
  T::updatePauseMessage();
  EXPECT_EQ(T::trainingState, 4) << "the level reloads";
  EXPECT_FALSE(T::tutorialPending);
  // Declined, the question reloads the level at once.
  T::selectLevel(0);
  T::switchToTrainning();
  CGame::keysPressed = kRightSoft;
  T::updatePauseMessage();
  EXPECT_EQ(T::trainingState, 4);
  EXPECT_FALSE(T::tutorialPending);
}

// Every message stands on a band that holds it over the court: the question, the level's
// title (built after the title is up), a wrapping message and every tutorial page. A one-line
// page keeps the band of one line.
TEST_F(FlowTest, EveryMessageStandsInsideItsBand) {
  ASprite* font = CGame::GetAnimationIDByClass(2);
  ASSERT_FALSE(isNull(font));
  // Measures the text with drawing turned off, so nothing is painted, at a width of 560, and reads
  // the height that DrawString leaves in ASprite::textHeight.
  auto textHeight = [&](String* s) {
    ASprite::drawEnabled = false;
    font->DrawString(s, 0, 0, 0, 560);
    ASprite::drawEnabled = true;
    return ASprite::textHeight;
  };
  auto expectHeld = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(T::trainingState, 2);
    // Entry 0 of the band is its height: at least 39 and at least the height of the text it holds.
    EXPECT_GE(aload(T::messageBand.get(), 0), std::max(39, textHeight(T::pauseText))) << text(T::pauseText);
  };
  for (int32_t game = 0; game < T::kGameCount; game++) {
    SCOPED_TRACE(testing::Message() << "game " << game);
    unlock(game, 1);
    T::selectGame(static_cast<int8_t>(game));
    T::selectLevel(1);
    startTraining(game, 1);
    T::switchToTrainning();
    expectHeld("title");
    T::selectLevel(0);
    T::switchToTrainning();
    expectHeld("question");
    // Entry 1 is the band colour: 0x7F7F7F for the question and 0 for a message passed to pause.
    EXPECT_EQ(aload(T::messageBand.get(), 1), 0x7F7F7F);
    T::pause(String::fromCString("A message long enough to wrap onto a second line and a third one, "
                                 "since the band is as wide as the screen and the text is not"),
             36, nullptr, 0, 272, 240, 0);
    expectHeld("a long message");
    EXPECT_GT(textHeight(T::pauseText), 39);
    EXPECT_EQ(aload(T::messageBand.get(), 1), 0) << "a message's own colour, not the question's";
    T::startTutorial();
    for (int32_t page = 0; page < T::tutorialTexts->length; page++) {
      SCOPED_TRACE(testing::Message() << "page " << page);
      expectHeld("tutorial page");
      // A page that fits in one font line keeps the minimum band of 39.
      if (textHeight(T::pauseText) <= font->GetFontHeight()) {
        EXPECT_EQ(aload(T::messageBand.get(), 0), 39);
      }
      T::nextTutorialPage();
    }
    T::unload();
  }
}

TEST_F(FlowTest, InTheCareerTheResultPageClosesTheWeek) {
  CGame::isCareer = true;
  resultPage(T::kGameServe, 0, 0, 0);
  // The achievement queue is emptied so that no achievement page comes before the week closes.
  CAE::ClearAchiQueue();
  // Every ability starts at 100, so gained is the sum of what the pass added.
  CGame::careerAttrPts = Array::fillInts(Array::newIntArray(5), {100, 100, 100, 100, 100});
  // With no key the page stays at 44, and the fire key closes the week at 26.
  EXPECT_EQ(keys(0), 44);
  EXPECT_EQ(keys(kFire), 26);
  EXPECT_EQ(aload(T::unlockedLevels.get(), T::kGameServe), 1);
  int32_t gained = 0;
  for (int32_t i = 0; i < 5; i++) gained += aload(CGame::careerAttrPts.get(), i) - 100;
  EXPECT_GT(gained, 0) << "the pass adds to the career's abilities";
  EXPECT_EQ(T::loadingStep, 0);
  // An earned achievement's page comes first, then the week closes.
  resultPage(T::kGameServe, 1, 1, 1);
  // With one achievement queued, the first press shows its page (44) and the second closes the
  // week (26).
  CAE::pushQueue(1, 50, CAE::kKindAchievement);
  EXPECT_EQ(keys(kFire), 44);
  EXPECT_EQ(keys(kFire), 26);
  EXPECT_EQ(aload(T::unlockedLevels.get(), T::kGameServe), 1) << "a fail unlocks nothing";
  // This is reset because the other tests expect to run outside the career.
  CGame::isCareer = false;
}


TEST_F(FlowTest, NothingOfOneLevelLeaksIntoTheNext) {
  // A Step run finished and a tutorial's band, then a fresh level of each game.
  for (int32_t game = 0; game < T::kGameCount; game++) {
    SCOPED_TRACE(game);
    // Leftovers are planted in a Step level (a finished run, a bonus, a result, points and a
    // tutorial band) and then unloaded. Every game's fresh level must start from -1 or 0 again.
    startTraining(T::kGameStep, 1);
    T::newLevel(T::kGameStep, 1);
    T::finishFrame = 500;
    T::wrongBonus = true;
    T::wrongBonusIndex = 1;
    T::levelResult = 0;
    T::points = 77;
    Array::fillInts(T::messageBand, {39, 0, 0});
    T::unload();
    startTraining(game, 1);
    T::newLevel(game, 1);
    EXPECT_EQ(T::finishFrame, -1);
    EXPECT_EQ(T::wrongBonusIndex, -1);
    EXPECT_FALSE(T::wrongBonus);
    EXPECT_EQ(T::levelResult, -1);
    EXPECT_EQ(T::points, 0);
    EXPECT_EQ(aload(T::messageBand.get(), 0), 0);
    T::unload();
  }
}

}  // namespace
}  // namespace sorv::test
