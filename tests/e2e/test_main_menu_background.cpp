// The main menu paints its own background: at rest after the boot (its labels flown in over
// the title picture) and back from a match (flown in over the court) it shows the same
// picture, whatever the screen held before.
#include <string>

#include "tests/e2e/picture.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/script_input.h"

namespace sorv {
namespace {

using test::has;
using test::ProgramRun;

constexpr int kRunSeconds = 300;
// A match of one set of two games, computer against computer, is back on the main menu well
// within this many frames.
constexpr int kMatchFrames = 7000;

class MainMenuBackground : public ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    env_["SORV_SEED"] = "25";
    env_["SORV_VCLOCK"] = "1";
    env_["SORV_AUTOPLAY"] = "1";
  }
  std::string shot(const char* name) const { return dir_ + "/" + name + ".png"; }
};

// The pixels of two shots of the same size that differ inside panel box [x0, x1) x [y0, y1).
int differing(const test::Picture& a, const test::Picture& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int x = x0; x < x1; x++)
    for (int y = y0; y < y1; y++) n += a.at(x, y) != b.at(x, y);
  return n;
}

TEST_F(MainMenuBackground, TheMenuLooksTheSameAfterTheBootAndAfterAMatch) {
  // The labels at rest and the achievement panel gone.
  std::string s = "frames 59\nkey down 53\nkey up 53\nframes 122\nshot " + shot("boot") + "\n";
  s += "match 0 1 0 0\nframes " + std::to_string(kMatchFrames) + "\nshot " + shot("after-match") + "\nquit\n";
  std::ofstream(dir_ + "/script.txt") << s;
  ASSERT_EQ(wait(spawn(executable("sorv-headless"), {"--script", dir_ + "/script.txt"}), kRunSeconds), 0) << out();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
  // The match over, the menus load again and the main menu flies in.
  ASSERT_TRUE(has(trace(), "state 4 -> 11 switch\nstate 11 -> 5 switch\n")) << trace();

  const test::Picture boot = test::readPng(shot("boot")), after = test::readPng(shot("after-match"));
  ASSERT_FALSE(boot.rgb.empty());
  ASSERT_EQ(after.width, boot.width);
  ASSERT_EQ(after.height, boot.height);
  EXPECT_EQ(differing(after, boot, 0, 0, boot.width, boot.height), 0) << "the match shows through the menu";
  // The queue of the in-play pop-up is drained while the match plays.
  EXPECT_FALSE(has(log(), "is full")) << log();
}

// Main menu (menu 64): Quit is entry 7; the list's down arrow at (600, 415) moves the cursor
// one entry, and the fourth button (x 600, y 350) shows entry 7 once the cursor is there.
constexpr int kQuitEntry = 7;
constexpr int kDownArrowX = 600, kDownArrowY = 415, kFourthButtonY = 350;
constexpr int kRightSoftX = 700, kSoftY = 450;

TEST_F(MainMenuBackground, AfterAMatchTheQuitQuestionStandsOnTheMenuByKeysAndByTouch) {
  using namespace test;
  std::string s = "frames 59\n" + key(kKey5, 122) + "match 0 1 0 0\nframes " + std::to_string(kMatchFrames) + "\n";
  s += "shot " + shot("menu") + "\n";
  for (int i = 0; i < kQuitEntry; i++) s += key(kKey8);
  s += key(kKey5, 20) + "shot " + shot("question-keys") + "\n" + key(kRightSoft, 10);
  // Back on Quick match by keys, then to Quit by the list's arrow and a tap.
  for (int i = 0; i < kQuitEntry; i++) s += key(kKey2);
  for (int i = 0; i < kQuitEntry; i++) s += tap(kDownArrowX, kDownArrowY);
  s += tap(kDownArrowX, kFourthButtonY, 20) + "shot " + shot("question-touch") + "\n" + tap(kRightSoftX, kSoftY, 12);
  s += "quit\n";
  ASSERT_EQ(runHeadless(s, false, kRunSeconds), 0) << out();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
  ASSERT_TRUE(has(trace(), "state 11 -> 5 switch\nstate 5 -> 6 switch\n")) << trace();
  EXPECT_TRUE(has(trace(), "state 11 -> 40 switch")) << "the match was played";

  // Around the box: the title and the rackets of the menu (game x 250..420, y 0..240; the
  // achievement panel slides in left of them), not the court.
  const test::Picture menu = test::readPng(shot("menu"));
  for (const char* question : {"question-keys", "question-touch"}) {
    const test::Picture q = test::readPng(shot(question));
    ASSERT_TRUE(q.width == menu.width && q.height == menu.height) << question;
    EXPECT_NE(q.rgb, menu.rgb) << question << ": the question is shown";
    EXPECT_EQ(differing(q, menu, 479 - 240, 250, 480, 420), 0) << question << " stands on the menu";
  }
}

TEST_F(MainMenuBackground, KeysPressedWhileTheMenuFliesInAreKept) {
  using namespace test;
  // On the first arrival, from the title, and on the arrival after a match: two downs pressed
  // as the labels fly in (in one frame after the match) land on Career, whose Return opens it.
  std::string s = "frames 59\n" + key(kKey5, 1) + key(kKey8, 1) + key(kKey8, 1) + await(6, 40) + frames(3);
  s += "shot " + shot("first-arrival") + "\n" + key(kKey5, 20) + key(kRightSoft, 20);
  s += "match 0 1 0 0\n" + await(40, 1000) + await(5, kMatchFrames);
  s += "key down 56\nkey up 56\nkey down 56\nkey up 56\nframes 1\n" + await(6, 40) + frames(3);
  s += "shot " + shot("after-match") + "\n" + key(kKey5, 20) + "quit\n";
  ASSERT_EQ(runHeadless(s, false, kRunSeconds), 0) << out();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
  const std::string t = trace();
  ASSERT_TRUE(has(t, "state 11 -> 5 switch\nstate 5 -> 6 switch\n")) << t;
  EXPECT_EQ(test::countLinesWith(t, "state 6 -> 20 push"), 2) << t;
  EXPECT_FALSE(has(t, "state 6 -> 53 push")) << "a down was lost: Tournament";
  // The cursor stood on Career before its Return, both times: the same description (game x
  // 10..410, y 290..430).
  const test::Picture first = test::readPng(shot("first-arrival")), after = test::readPng(shot("after-match"));
  ASSERT_EQ(first.width, after.width);
  EXPECT_EQ(differing(first, after, 479 - 430, 10, 479 - 290, 410), 0);
}

}  // namespace
}  // namespace sorv
