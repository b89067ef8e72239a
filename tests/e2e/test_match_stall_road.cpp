// The headless stall check (SORV_STALL_FRAMES) and the match that once stalled between two
// points: on seed 3030 both players struck their last balls with swings that held their
// last frame, so their strokes never closed, the pre-serve scene's actions ended into the
// ready pose and the next point never started. Play has changed since; seed 3037 now meets
// the same scene before the same game.
#include <cstdlib>
#include <string>

#include "tests/e2e/program_process.h"

namespace sorv {
namespace {

using test::countLinesWith;
using test::has;
using test::readText;

constexpr int kRunSeconds = 300;
const std::string kToMainMenu = "frames 59\nkey down 53\nkey up 53\nframes 25\n";

std::string lastLineOf(const std::string& text) {
  const size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return "";
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

class MatchStall : public test::ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    keepErrors_ = true;
    env_["SORV_VCLOCK"] = "1";
    env_["SORV_AUTOPLAY"] = "1";
    env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
    env_["SORV_STALL_FRAMES"] = "3000";
  }

  std::string matchTrace() const { return readText(dir_ + "/match.txt"); }

  void expectLegal() {
    const std::string report = dir_ + "/check.txt";
    std::system(("'" + executable("sorv-trace-check") + "' '" + dir_ + "/match.txt' > '" + report + "'").c_str());
    EXPECT_TRUE(has(readText(report), ", 0 errors")) << readText(report).substr(0, 2000);
  }
};

TEST_F(MatchStall, TheSeedThatStalledAfterItsPreServeScenePlaysToTheEnd) {
  env_["SORV_SEED"] = "3037";
  ASSERT_EQ(runToShell(kToMainMenu + "match 0 2 2 0 3 0 1\nframes 20000\nquit\n", kRunSeconds), 0)
      << out() << errors();
  EXPECT_FALSE(has(errors(), "stall: ")) << errors();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
  const std::string trace = matchTrace();
  // Every pre-serve scene is followed by a played point.
  int scenes = 0;
  for (size_t at = trace.find("\npreserve "); at != std::string::npos; at = trace.find("\npreserve ", at + 1)) {
    scenes++;
    EXPECT_NE(trace.find("\npoint ", at), std::string::npos) << trace.substr(at, 200);
  }
  EXPECT_GT(scenes, 0) << trace;
  // The user wins; the match's result says so, and a quick match leaves the career's won flag
  // clear.
  EXPECT_TRUE(has(trace, "\nover winner=0 sets=1-0 result=1-0 ")) << trace;
  EXPECT_TRUE(has(trace, "\nshell state=4 careerwon=0 ")) << trace;
  expectLegal();
}

// A match that goes the limit's frames of play without a new serve ends the run with status 3
// and one line, on the standard error and in the log, naming the seed, the frame and the last
// trace line. A pause (and what is held like it) does not count; the checker's limit of 3000
// frames is far above the longest quiet stretch of a match that plays on.
TEST_F(MatchStall, AQuietStretchOfPlayLongerThanTheLimitEndsTheRun) {
  struct Case {
    const char* name;
    const char* limit;
    const char* script;
    bool stalls;
  };
  const Case cases[] = {
      // No rally, walk-on or scene lasts 40 frames without a serve after it.
      {"tiny limit", "40", "match 0 2 0 0\nframes 9000\nquit\n", true},
      // Paused in a point for longer than the limit, so the in-game menu shows on the return;
      // then play goes on to the end.
      {"long pause", "3000",
       "match 0 2 0 0\nframes 480\nfocus lose\nframes 4000\nfocus gain\nframes 10\nkey down 53\nkey up 53\n"
       "frames 9000\nquit\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove((dir_ + "/match.txt").c_str());
    std::remove((dir_ + "/err.txt").c_str());
    std::remove((dir_ + "/log.txt").c_str());
    env_["SORV_SEED"] = "77";
    env_["SORV_STALL_FRAMES"] = c.limit;
    const int status = runToShell(kToMainMenu + c.script, kRunSeconds);
    if (!c.stalls) {
      EXPECT_EQ(status, 0) << out() << errors();
      EXPECT_FALSE(has(errors(), "stall: ")) << errors();
      EXPECT_EQ(countLinesWith(matchTrace(), "over winner="), 1) << matchTrace();
      EXPECT_TRUE(has(trace(), "-> 42 push")) << trace();
      continue;
    }
    EXPECT_EQ(status, 3) << out() << errors();
    const std::string err = errors();
    ASSERT_EQ(countLinesWith(err, "stall: "), 1) << err;
    const std::string line = lastLineOf(err.substr(0, err.find('\n', err.find("stall: "))));
    const std::string frames = out().substr(out().find("frames ") + 7);
    const std::string frame = frames.substr(0, frames.find(' '));
    EXPECT_EQ(line, "stall: seed=77 frame=" + frame + " no point started in " + c.limit +
                        " frames; last trace line: " + lastLineOf(matchTrace()));
    EXPECT_TRUE(has(log(), line)) << log();
    EXPECT_FALSE(has(matchTrace(), "over winner=")) << matchTrace();
  }
}

}  // namespace
}  // namespace sorv
