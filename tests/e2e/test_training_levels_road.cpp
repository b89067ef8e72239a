// Every training level passed in play: on the seeded game the self-playing user plays each
// level of each game through the headless "training G L" command, and the level's line in
// the match trace says it passed. Then each game from fresh progress: its five levels one
// after the other as a player goes on from the result page with OK, each pass opening the
// next level in the game's record, and after a restart the level list offers the last level,
// which is played from there. Under the sanitizer and the memory stress a run is many times
// slower: each game plays its first level only, and goes on through two.
#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/career_road.h"
#include "tests/support/run_budget.h"

namespace sorv {
namespace {

using namespace test;  // the script helpers and the headless run

// The longest level (Footwork's last) takes about 1100 frames; the result page waits.
constexpr int kLevelFrames = 2000;
constexpr int kLoadLimit = 300;
constexpr int kRunSeconds = 300;
constexpr int kLevels = 5;
constexpr int kRecordBytes = 11, kUnlockedByte = 10;
constexpr int kGameList = 30;

bool slowBuild() { return kSanitizerBuild || memoryStressOn(); }

class TrainingLevelsRoad : public CareerRoad, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CareerRoad::SetUp();
    env_["SORV_AUTOPLAY"] = "1";
    env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  }
  std::string matchTrace() const { return readText(dir_ + "/match.txt"); }
  static std::string levelLine(int game, int level) {
    return "training game " + std::to_string(game) + " level " + std::to_string(level) + " ";
  }
  // The script until the trace has the level's line: the rest would wait on its page.
  int playUntilLine(const std::string& script, int game, int level) {
    std::ofstream(dir_ + "/script.txt") << script;
    const pid_t pid = spawn(executable("sorv-headless"), {"--script", dir_ + "/script.txt"});
    const std::string line = levelLine(game, level);
    return wait(pid, kRunSeconds, [&] { return has(matchTrace(), line); });
  }
  // The result of each line of the game in the trace, in order: "passed" or "failed".
  std::vector<std::string> results(int game) const {
    std::vector<std::string> out;
    const std::regex line("training game " + std::to_string(game) + " level (\\d) (passed|failed) score (-?\\d+)");
    const std::string t = matchTrace();
    for (std::sregex_iterator m(t.begin(), t.end(), line), end; m != end; ++m) out.push_back((*m)[1].str() + (*m)[2].str());
    return out;
  }
  std::string trainingRecord(int game) const { return record(8 + game); }
  // The first level asks about the tutorial first: the right soft key declines it.
  static std::string start(int game, int level) {
    return kToMainMenu + "training " + std::to_string(game) + " " + std::to_string(level) + "\n" + await(44, kLoadLimit) +
           frames(5) + (level == 0 ? key(kRightSoft, 10) : "");
  }
};

TEST_P(TrainingLevelsRoad, EveryLevelPassesInPlay) {
  const int game = GetParam();
  const int levels = slowBuild() ? 1 : kLevels;
  for (int level = 0; level < levels; level++) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(installData());
    std::remove((dir_ + "/match.txt").c_str());
    ASSERT_EQ(playUntilLine(start(game, level) + frames(kLevelFrames) + "quit\n", game, level), 0) << out();
    expectNoRuntimeErrors();
    // On fresh progress too: the command plays the level asked, unlocked or not.
    EXPECT_TRUE(has(matchTrace(), levelLine(game, level) + "passed score ")) << matchTrace() << log();
  }
}

TEST_P(TrainingLevelsRoad, EachPassOpensTheNextLevelAndARestartKeepsThem) {
  const int game = GetParam();
  const int levels = slowBuild() ? 2 : kLevels;
  // From fresh progress: OK on each page goes on to the next level; after the last (or the
  // last one played) the right soft key leaves for the menus, saving the record.
  std::string s = start(game, 0);
  for (int level = 0; level < levels; level++) {
    s += frames(kLevelFrames);
    s += level + 1 < levels ? key(kKey5, 10) + await(44, kLoadLimit) + frames(5) : key(kRightSoft, 10);
  }
  s += await(6, kLoadLimit) + frames(5) + "quit\n";
  ASSERT_EQ(play(s, kRunSeconds * 2), 0) << out();
  expectNoRuntimeErrors();
  std::vector<std::string> expected;
  for (int level = 0; level < levels; level++) expected.push_back(std::to_string(level) + "passed");
  EXPECT_EQ(results(game), expected) << matchTrace();
  std::string r = trainingRecord(game);
  ASSERT_EQ(r.size(), static_cast<size_t>(kRecordBytes));
  EXPECT_EQ(r[kUnlockedByte], levels) << "each pass opened the next level";
  for (int level = 0; level < levels; level++) {
    EXPECT_GT(static_cast<uint8_t>(r[2 * level]) + 256 * static_cast<uint8_t>(r[2 * level + 1]), 0) << level;
  }
  // After a restart the level list offers the last level reached: down to its row, OK.
  const int last = std::min(levels, kLevels - 1);
  std::string again = kToMainMenu + "state push " + std::to_string(kGameList) + "\n" + frames(10);
  for (int g = 0; g < game; g++) again += key(kKey8, 3);
  again += key(kKey5, 10) + take("levels");
  for (int level = 0; level < last; level++) again += key(kKey8, 3);
  again += key(kKey5, 10) + await(44, kLoadLimit) + frames(5) + (last == 0 ? key(kRightSoft, 10) : "") +
           frames(kLevelFrames) + "quit\n";
  std::remove((dir_ + "/match.txt").c_str());
  ASSERT_EQ(playUntilLine(again, game, last), 0) << out();
  expectNoRuntimeErrors();
  EXPECT_TRUE(has(matchTrace(), levelLine(game, last) + "passed score ")) << matchTrace() << trace();
  r = trainingRecord(game);
  ASSERT_EQ(r.size(), static_cast<size_t>(kRecordBytes));
  EXPECT_EQ(r[kUnlockedByte], levels);
}

INSTANTIATE_TEST_SUITE_P(Games, TrainingLevelsRoad, ::testing::Range(0, 5));

}  // namespace
}  // namespace sorv
