// Seeded matches, computer against computer, watched at the moments the court's people act:
// a line judge holding out the out signal for the user's ball wide of his line, and the two
// runners racing in for a ball the net stopped. A first run of the seed writes the match
// trace; its point line names the frames (the serve's set-up and the dead ball), and a second
// run of the same seed takes the shots there, so the shots follow the play when it changes.
// Each shot is compared with the same place once the point is over.
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/picture.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/trace_fields.h"
#include "tests/e2e/script_input.h"

namespace sorv {
namespace {

using test::has;
using test::readText;

constexpr int kRunSeconds = 120;
// The match command runs after the road to the main menu; trace frames count from the boot.
const int kMatchCommandFrame = test::scriptFrames(test::kToMainMenu);

using test::Fields;
using test::linesOf;
using test::number;

// Pure white pixels (the gestures' arms, flags, legs and streaks, and the labels' letters) in
// a box of the panel.
int whiteIn(const test::Picture& p, const std::array<int, 4>& box) {
  int n = 0;
  for (int y = box[1]; y < box[3] && y < p.height; y++)
    for (int x = box[0]; x < box[2] && x < p.width; x++) n += p.at(x, y) == 0xFFFFFFu;
  return n;
}

class CourtPeopleRoad : public test::ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    env_["SORV_VCLOCK"] = "1";
    env_["SORV_AUTOPLAY"] = "1";
    env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  }
  std::string shot(const char* name) const { return dir_ + "/" + name + ".png"; }

  // A singles match on court 1 of six-game sets, best of three, on a fresh install (so a
  // second run plays as the first) of the labelled data (the gestures are found by their
  // white), with a shot at each of the given trace frames and run to the last frame; the
  // program's exit status.
  int watch(const char* seed, const std::vector<std::pair<int, const char*>>& shots, int last) {
    EXPECT_TRUE(installData("--labels"));
    std::remove((dir_ + "/match.txt").c_str());
    env_["SORV_SEED"] = seed;
    std::string s = test::kToMainMenu + "match 0 1 4 1\n";
    int at = kMatchCommandFrame;
    for (const auto& [frame, name] : shots) {
      if (frame <= at) ADD_FAILURE() << name << " at frame " << frame << " comes too early";
      s += "frames " + std::to_string(frame - at) + "\nshot " + shot(name) + "\n";
      at = frame;
    }
    if (last > at) s += "frames " + std::to_string(last - at) + "\n";
    std::ofstream(dir_ + "/script.txt") << s + "quit\n";
    return wait(spawn(executable("sorv-headless"), {"--script", dir_ + "/script.txt"}), kRunSeconds);
  }
  std::string matchTrace() const { return readText(dir_ + "/match.txt"); }

  // The first point the test asks for and the one after it, from a first run to the frame.
  bool findPoint(const char* seed, int frames, bool (*wanted)(const Fields&), Fields& point, Fields& next) {
    EXPECT_EQ(watch(seed, {}, frames), 0) << out();
    const std::vector<Fields> points = linesOf(matchTrace(), "point");
    for (size_t i = 0; i + 1 < points.size(); i++) {
      if (!wanted(points[i])) continue;
      point = points[i];
      next = points[i + 1];
      return true;
    }
    ADD_FAILURE() << "no such point within " << frames << " frames:\n" << matchTrace();
    return false;
  }
};

TEST_F(CourtPeopleRoad, AJudgeHoldsOutTheOutSignalForTheUsersBallWideOfHisLine) {
  // Seed 59's first point of the fourth game ends with the user's return of serve wide of
  // the right singles line: the judge of the right lines signals with the dead ball and
  // lowers the signal when the next point is set up. (It is the lowest seed whose shots show
  // that signal.)
  Fields point, next;
  ASSERT_TRUE(findPoint("59", 3400,
                        [](const Fields& p) {
                          return number(p, "game") == 3 && number(p, "winner") == 1 && number(p, "call") == 10;
                        },
                        point, next));
  EXPECT_EQ(point.at("score"), "0-1");
  EXPECT_EQ(point.at("end"), "out");
  const int start = number(point, "start"), dead = number(point, "dead"), nextStart = number(next, "start");
  ASSERT_EQ(watch("59", {{start + 13, "before"}, {dead + 5, "signal"}, {nextStart + 10, "after"}}, nextStart + 10), 0)
      << out();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
  // The second run plays the first's match.
  EXPECT_TRUE(has(matchTrace(), "game=3 score=0-1 winner=1 server=R")) << matchTrace();
  const test::Picture before = test::readPng(shot("before")), signal = test::readPng(shot("signal")),
                      after = test::readPng(shot("after"));
  ASSERT_GT(signal.width, 0);
  // The judge of the right lines sits by the far service line: his arm and flag add to his
  // label.
  const std::array<int, 4> judgeBox{269, 590, 309, 640};
  const int up = whiteIn(signal, judgeBox);
  EXPECT_GT(up, whiteIn(before, judgeBox) + 100);
  EXPECT_GT(up, whiteIn(after, judgeBox) + 100);
}

TEST_F(CourtPeopleRoad, TheRunnersRaceInForABallTheNetStopped) {
  // Seed 46's first rally ball the net stopped, at 30-15 in the first game:
  // the runner of its side sets off with the dead ball, is on his way four frames later and
  // back in his place once the next point is under way.
  Fields point, next;
  ASSERT_TRUE(findPoint("46", 1200, [](const Fields& p) { return p.count("end") != 0 && p.at("end") == "net"; }, point,
                        next));
  EXPECT_EQ(number(point, "game"), 0);
  EXPECT_EQ(point.at("score"), "2-1");
  const int dead = number(point, "dead"), nextStart = number(next, "start");
  ASSERT_EQ(watch("46", {{dead + 4, "running"}, {nextStart + 28, "rest"}}, nextStart + 28), 0) << out();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
  // The second run plays the first's match, and the shots come before the next point is
  // decided.
  const std::vector<Fields> points = linesOf(matchTrace(), "point");
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points.back().at("dead"), point.at("dead")) << matchTrace();
  EXPECT_EQ(points.back().at("end"), "net");
  const test::Picture running = test::readPng(shot("running")), rest = test::readPng(shot("rest"));
  ASSERT_GT(running.width, 0);
  // The runner of the ball's side in its stride, legs and label, in the lane along the net
  // where no one stands between points (short of the ball kids' places at its far end).
  const std::array<int, 4> lane{150, 60, 300, 700};
  EXPECT_GT(whiteIn(running, lane), whiteIn(rest, lane) + 100) << "no runner on its way";
}

}  // namespace
}  // namespace sorv
