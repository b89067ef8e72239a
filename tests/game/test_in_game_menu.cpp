// The in-game menu on a loaded match: moving over its entries, the sound entry, the help
// pages, the scroll arrows and touch, leaving it, and each question's two answers.
#include <gtest/gtest.h>

#include <string>

#include "device/sound_glue.h"
#include "runtime/lang_system.h"
#include "tests/game/pause_fixture.h"
#include "tools/mkdata/sound_builder.h"

namespace sorv::test {
namespace {

constexpr int32_t kMatchEntries[] = {1, 3, 4, 5, 2};

// The cursor starts on entry 0: up from 0 wraps to 4, the last of the five, and down from 4 wraps
// back to 0, so both ends are crossed each way.
TEST_F(PauseTest, EntriesWrapBothWays) {
  CGame::initPause(0);
  ASSERT_EQ(CGame::menuItems->length, 5);
  for (int32_t i = 0; i < 5; i++) EXPECT_EQ(CGame::menuItems->elements()[i], kMatchEntries[i]);
  struct Step {
    int32_t keys, cursor;
  };
  const Step steps[] = {{kUp, 4}, {kDown, 0}, {kDown, 1}, {kUp, 0}, {kUp, 4}, {kUp, 3}, {kDown, 4}, {kDown, 0}};
  for (const Step& s : steps) {
    press(s.keys);
    EXPECT_EQ(CGame::menuCursor, s.cursor);
  }
}

TEST_F(PauseTest, EntriesOpenTheirScreens) {
  struct Case {
    int32_t code, screen;
  };
  // Each pair is an entry code and the screen that firing on it opens; the state stack stays {40,
  // 42}, so the opened screen is a menu inside the pause state, not a state of its own.
  const Case cases[] = {{2, 21}, {4, 22}, {5, 63}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    playing(5);
    openAt(c.code);
    press(kFire);
    EXPECT_EQ(CGame::menuScreenCode, c.screen);
    EXPECT_EQ(stack(), (std::vector<int32_t>{40, 42}));
  }
  // The help list, then the controls pages from their first.
  playing(5);
  openAt(4);
  press(kFire);
  ASSERT_EQ(CGame::menuScreenCode, 22);
  ASSERT_FALSE(isNull(CGame::menuItems));
  EXPECT_EQ(CGame::menuItems->length, 2);
  // Page 2 is set beforehand to show that opening the controls pages puts helpPage back to 0.
  CGame::helpPage = 2;
  press(kFire);
  EXPECT_EQ(CGame::menuScreenCode, 26);
  EXPECT_EQ(CGame::helpPage, 0);
  // Back from the controls pages returns to help list 22; down then selects its second entry,
  // which opens 27, and two backs return to the match menu 20.
  press(kBack);
  press(kDown);
  press(kFire);
  EXPECT_EQ(CGame::menuScreenCode, 27);
  press(kBack);
  press(kBack);
  EXPECT_EQ(CGame::menuScreenCode, 20);
}

TEST_F(PauseTest, HelpPagesWrapOverFour) {
  CGame::initPause(0);
  CGame::MenuPush(26);
  CGame::helpPage = 0;
  struct Step {
    int32_t keys, page;
  };
  // Four pages, 0 to 3: left from 0 wraps to 3 and right from 3 wraps to 0; the raw masks 0x4000
  // and 0x10 each step back one page here, 1 to 0 and 0 to 3.
  const Step steps[] = {{kLeft, 3}, {kLeft, 2}, {kRight, 3}, {kRight, 0}, {kRight, 1}, {0x4000, 0}, {0x10, 3}};
  for (const Step& s : steps) {
    press(s.keys);
    EXPECT_EQ(CGame::helpPage, s.page);
  }
}

TEST_F(PauseTest, TheSetTitleShowsTheCurrentSet) {
  CGame::initPause(0);
  auto title = [] {
    clear();
    CGame::paintIGM();
    // Only the title strip is compared, so set 0 and set 1 must draw different pixels there and
    // repainting set 0 must give the same pixels as before.
    return region(100, 10, 600, 40);
  };
  CTennis::setIndex = 0;
  const auto first = title();
  CTennis::setIndex = 1;
  const auto second = title();
  EXPECT_NE(first, second);
  CTennis::setIndex = 0;
  EXPECT_EQ(title(), first);
}

// A point of menu 27's up arrow box that no entry row covers.
constexpr int32_t kUpArrowX = 350, kUpArrowY = 280;
// The pixel read to tell the arrow's colour.
constexpr int32_t kTriangleX = 255, kTriangleY = 296;  // inside the up triangle

TEST_F(PauseTest, TheUpArrowIsAbsentOnTheFirstEntry) {
  CGame::initPause(0);
  CGame::releaseX = kUpArrowX;
  CGame::releaseY = kUpArrowY;
  // With the cursor on entry 0 there is no up arrow, so a release on its box sets no key.
  CGame::paintIGM();
  EXPECT_EQ(CGame::keysPressed, 0);
  CGame::menuCursor = 1;
  clear();
  CGame::releaseX = kUpArrowX;
  CGame::releaseY = kUpArrowY;
  CGame::paintIGM();
  EXPECT_EQ(CGame::keysPressed, kUp);
  // With the cursor on entry 1 the release becomes an up key, the triangle is drawn green, and the
  // next update uses that key to move the cursor to 0.
  EXPECT_EQ(at(kTriangleX, kTriangleY), rgb(0x00FF00));
  CGame::updateIGM();
  EXPECT_EQ(CGame::menuCursor, 0);
}

TEST_F(PauseTest, APressedArrowIsRedForThreeFrames) {
  CGame::initPause(0);
  CGame::menuCursor = 2;
  CGame::pointerDown = true;
  CGame::pressX = kUpArrowX;
  CGame::pressY = kUpArrowY;
  std::vector<bool> red;
  for (int32_t frame = 0; frame < 5; frame++) {
    clear();
    CGame::paintIGM();
    red.push_back(at(kTriangleX, kTriangleY) == rgb(0xFF0000));
    // The press coordinates are cleared after the first frame, so only frame 0 carries the press;
    // the arrow stays red for frames 0 to 2 and no key is set, because only a release sets one.
    CGame::pressX = CGame::pressY = -1;
  }
  CGame::pointerDown = false;
  EXPECT_EQ(red, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(CGame::keysPressed, 0);
}

TEST_F(PauseTest, TheTopicArrowsKeepTheirFirstRowNearTheSelection) {
  struct Case {
    bool up;
    int32_t selection, top, after;
  };
  // The top moves by at most one row: up with selection 3 and top 3 gives 2 but keeps top 2, and
  // up with selection 1 and top 5 gives 4; down with selection 2 and top 0 gives 1, with selection
  // 1 keeps 0, and with selection 5 and top 2 gives 3.
  const Case cases[] = {{true, 3, 3, 2}, {true, 3, 2, 2}, {true, 1, 5, 4}, {false, 2, 0, 1}, {false, 1, 0, 0},
                        {false, 5, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection * 10 + c.top);
    // Eight items keep every selection used here, up to 5, in range.
    CGame::menuItems = Array::newIntArray(8);
    CGame::menuCursor = c.selection;
    CGame::menuScroll = 0;
    CGame::arrowScrollTop = c.top;
    CGame::releaseX = 420;
    CGame::releaseY = c.up ? 70 : 340;  // the arrows of menu 38, items 19 and 20
    CGame::Paint_ArrowsUpDn(38, 19, 20);
    EXPECT_EQ(CGame::keysPressed, c.up ? kUp : kDown);
    EXPECT_EQ(CGame::arrowScrollTop, c.after);
    // Clears the key so the next case's check sees only its own arrow.
    CGame::keysPressed = 0;
  }
  // Restored so later tests do not start with a scrolled list.
  CGame::arrowScrollTop = 0;
}

// Entry rows of menu 27 start at y 316, 64 apart; only two are shown.
TEST_F(PauseTest, TwoEntriesAreShownAndATouchRunsOne) {
  struct Case {
    int32_t cursorKeys;  // moves before the touch
    int32_t y;
    int32_t chosen;      // -1 none
  };
  // Rows start at 316 and 380, so y 330 hits the first shown row, 400 the second, and 460 lies
  // below both; after up the cursor wraps to 4, so the shown rows are entries 3 and 4.
  const Case cases[] = {{0, 330, 0}, {0, 400, 1}, {0, 460, -1}, {kUp, 330, 3}, {kUp, 400, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y * 10 + c.cursorKeys);
    playing(5);
    CGame::initPause(0);
    if (c.cursorKeys != 0) press(c.cursorKeys);
    CGame::paintIGM();  // the window follows the selection
    // Reset so that only the second paint's touch can set the item.
    CGame::igmPointerItem = -1;
    CGame::releaseX = 100;
    CGame::releaseY = c.y;
    CGame::paintIGM();
    EXPECT_EQ(CGame::igmPointerItem, c.chosen);
    EXPECT_EQ(CGame::igmPointerChosen, c.chosen != -1);
    if (c.chosen == -1) continue;
    EXPECT_EQ(CGame::menuCursor, c.chosen);
    // The update runs it as select does: the first entry resumes.
    CGame::updateIGM();
    EXPECT_FALSE(CGame::igmPointerChosen);
    if (c.chosen == 0) {
      // Entry 0 resumes the match, which pops the pause state and leaves only 40.
      EXPECT_EQ(stack(), std::vector<int32_t>{40});
    }
  }
}

TEST_F(PauseTest, TheCareerMenuShowsTwoEntriesToo) {
  CTennis::careerMatch = true;
  CGame::initPause(0);
  ASSERT_EQ(CGame::menuScreenCode, 28);
  CGame::releaseX = 100;
  // The career menu also shows two rows, so y 460 is below them and chooses nothing.
  CGame::releaseY = 460;
  CGame::paintIGM();
  EXPECT_FALSE(CGame::igmPointerChosen);
}

TEST_F(PauseTest, BackLeavesTheTopMenus) {
  for (int32_t state : {40, 44}) {
    for (bool career : {false, true}) {
      SCOPED_TRACE(state * 10 + career);
      playing(5);
      // Pausing pushes 42 on top of state 40 or 44, with or without a career; back pops it and
      // leaves no menu screen (-1).
      setState(state);
      CTraining::trainingState = 0;
      CTennis::careerMatch = career;
      CGame::initPause(0);
      ASSERT_EQ(stack(), (std::vector<int32_t>{state, 42}));
      press(kBack);
      EXPECT_EQ(stack(), std::vector<int32_t>{state});
      EXPECT_EQ(CGame::menuScreenCode, -1);
    }
  }
}

TEST_F(PauseTest, QuestionsBackToTheMenu) {
  struct Case {
    bool career;
    int32_t code, question, menu;
  };
  // A career match lists the leave entry as 8 and the retire entry as 7; back from either question
  // returns to career menu 28.
  const Case cases[] = {{false, 2, 21, 20}, {true, 8, 21, 28}, {true, 7, 29, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    playing(5);
    CTennis::careerMatch = c.career;
    openAt(c.code);
    press(kFire);
    ASSERT_EQ(CGame::menuScreenCode, c.question);
    press(kBack);
    EXPECT_EQ(CGame::menuScreenCode, c.menu);
    EXPECT_EQ(stack(), (std::vector<int32_t>{40, 42}));
  }
}

TEST_F(PauseTest, LeavingFromTheMatchMenuGoesToTheMainMenu) {
  openAt(2);
  press(kFire);
  // Confirming question 21 outside a career leaves only the loading state 11, aimed at target 5.
  press(kConfirm);
  EXPECT_EQ(stack(), std::vector<int32_t>{11});
  EXPECT_EQ(CGame::loadingTarget, 5);
}

TEST_F(PauseTest, LeavingACareerMatchAsksAgainAndBackSavesTheCareer) {
  for (bool saved : {false, true}) {
    SCOPED_TRACE(saved);
    playing(5);
    resetNamedCareer();
    CTennis::careerMatch = true;
    openAt(8);
    press(kFire);
    press(kConfirm);
    ASSERT_EQ(CGame::menuScreenCode, 24);
    // Confirming the first question asks again on screen 24; back there saves the career record
    // while confirm does not, and both go on to the same loading.
    press(saved ? kBack : kConfirm);
    EXPECT_EQ(stack(), std::vector<int32_t>{11});
    EXPECT_EQ(CGame::loadingTarget, 5);
    EXPECT_EQ(CGame::hasRecord(CGame::kCareerRecord), saved);
  }
}

TEST_F(PauseTest, LeavingATrainingMatchClosesTheWeek) {
  resetNamedCareer();
  CTennis::careerMatch = true;
  CTennis::matchKind = CTennis::kKindTraining;
  openAt(8);
  press(kFire);
  press(kConfirm);
  // For a training match the second question is skipped: the menu closes and the career record is
  // written.
  EXPECT_EQ(CGame::menuScreenCode, -1);
  EXPECT_TRUE(CGame::hasRecord(CGame::kCareerRecord));
}

TEST_F(PauseTest, QuittingStopsTheGame) {
  CGame::MenuPush(20);
  CGame::MenuPush(23);
  press(kConfirm);
  EXPECT_FALSE(CGame::gameRunning);
  // Restored so later tests run with the game on.
  CGame::gameRunning = true;
}

// Retiring closes the week as a lost tournament's table does: the next week, straight into
// the weekly update, the career saved.
TEST_F(PauseTest, RetiringClosesTheWeekIntoTheCareerUpdate) {
  CTennis::careerMatch = true;
  resetNamedCareer();
  CGame::careerWeek = 2;
  openAt(7);
  press(kFire);
  ASSERT_EQ(CGame::menuScreenCode, 29);
  press(kConfirm);
  // The week goes from 2 to 3, the tournament record is dropped and the career record kept, and
  // state 26 is all that is left on the stack.
  EXPECT_EQ(stack(), std::vector<int32_t>{26});
  EXPECT_EQ(CGame::careerWeek, 3);
  EXPECT_TRUE(CGame::careerUpdateFromMatch) << "the lobby comes through the loading screen";
  EXPECT_EQ(CGame::menuScreenCode, -1);
  EXPECT_FALSE(CGame::hasRecord(CGame::kCareerTournamentRecord));
  EXPECT_TRUE(CGame::hasRecord(CGame::kCareerRecord));
}

TEST_F(PauseTest, QuestionsShowTheirText) {
  for (int32_t question : {21, 23, 24, 29}) {
    SCOPED_TRACE(question);
    CGame::MenuClear();
    CGame::MenuPush(question);
    ASSERT_FALSE(isNull(CGame::menuItems));
    ASSERT_EQ(CGame::menuItems->length, 1);
    // Each question screen has one item whose string in pack 0 resolves, and painting it draws
    // something on the 800 by 480 screen.
    EXPECT_FALSE(isNull(CGame::GetString(0, CGame::menuItems->elements()[0])));
    clear();
    CGame::paintIGM();
    EXPECT_FALSE(blank(0, 0, 800, 480));
  }
}

class MenuSoundTest : public PauseTest {
 protected:
  void SetUp() override {
    PauseTest::SetUp();
    std::string error;
    // The sound files are written into the install folder before any sound is loaded from it.
    ASSERT_TRUE(mkdata::writeSoundFiles(install_.string(), &error)) << error;
    GameSound::setSoundOptionReader(nullptr);
    GameSound::unloadForTests();  // the loader may have loaded them before the files were there
    GameSound::loadAll();
    // No sound plays when a test starts.
    GameSound::stopAll();
  }
};

TEST_F(MenuSoundTest, ASecondSoundToggleWithin400MsIsIgnored) {
  openAt(3);
  astore(CGame::optionValues.get(), 0, 0);
  // A toggle 1000 ms ago lets right switch option 0 on and play sound 2; left at once is then
  // ignored, as is one 400 ms after the last toggle, while at 401 ms left switches it off and
  // stops sound 4.
  CGame::lastSoundToggleTime = System::currentTimeMillis() - 1000;
  press(kRight);
  EXPECT_EQ(CGame::optionValue(0), 1);
  EXPECT_TRUE(GameSound::isPlaying(2));
  GameSound::stopAll();
  press(kLeft);
  EXPECT_EQ(CGame::optionValue(0), 1);
  EXPECT_FALSE(GameSound::isPlaying(2));
  CGame::lastSoundToggleTime = System::currentTimeMillis() - 400;
  press(kLeft);
  EXPECT_EQ(CGame::optionValue(0), 1);
  GameSound::play(4, false);
  CGame::lastSoundToggleTime = System::currentTimeMillis() - 401;
  press(kLeft);
  EXPECT_EQ(CGame::optionValue(0), 0);
  EXPECT_FALSE(GameSound::isPlaying(4));
  // Other entries ignore left and right.
  press(kUp);
  CGame::lastSoundToggleTime = 0;
  press(kRight);
  EXPECT_EQ(CGame::optionValue(0), 0);
}

TEST_F(MenuSoundTest, ResumingBringsTheMusicBack) {
  astore(CGame::optionValues.get(), 0, 1);
  GameSound::play(0, true);
  openAt(1);
  // Opening the menu stops the music; resuming with the sound option on starts sound 0 again.
  EXPECT_FALSE(GameSound::isPlaying(0));
  press(kFire);
  EXPECT_EQ(stack(), std::vector<int32_t>{40});
  EXPECT_TRUE(GameSound::isPlaying(0));
}

}  // namespace
}  // namespace sorv::test
