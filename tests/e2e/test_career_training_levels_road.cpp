// A career's training ground played level after level, as a player goes: a new career, the
// week's lobby with the cursor walked onto the game's ground, the level the ground offers
// passed by the self-playing user, OK through the result page to the weekly update and the
// next week's lobby, where the same ground offers the next level. The career keeps these
// unlocks in its own save, apart from the quick training's records; after a restart the
// continued career's ground still offers the level reached, and it is played there. Every
// game goes from its first level to its second, Serve through all five (under the sanitizer
// and the memory stress only to its second too).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/career_road.h"
#include "tests/support/run_budget.h"

namespace sorv {
namespace {

using namespace test;  // the script helpers and the career's road

// The longest level (Footwork's last) takes about 1100 frames; the result page waits.
constexpr int kLevelFrames = 2000;
constexpr int kLoadLimit = 300;
constexpr int kRunSeconds = 300;
constexpr int kLevels = 5;
constexpr int kFirstGround = 23;
constexpr int kLobby = 23, kUpdate = 26, kTraining = 44;
// Record 3's unlocked level of each game.
constexpr int kUnlockByte = 54;
constexpr int kFirstTrainingRecord = 8;
// Frames for the lobby's map to scroll to a place across it.
constexpr int kScrollFrames = 50;
// The lobby's line under the map that names the place under the cursor ("... Level 2").
constexpr Box kPlaceName = {14, 350, 512, 26};

// The places of the weeks played, in the lobby's order (by their place on the map, left to
// right; the home is the one a new career starts with), and the one the cursor starts a week
// on: the first tournament not yet played, or the home.
struct Week {
  std::vector<int> places;
  int start;
};
const Week kWeeks[] = {
    {{28, 23}, 28},
    {{24, 28, 23}, 28},
    {{24, 25, 28, 4, 23}, 4},
    {{24, 25, 28, 4, 23, 26}, 4},
    {{24, 25, 16, 28, 4, 23, 27, 26}, 16},
    {{24, 25, 16, 28, 23, 27, 26}, 16},
};

// The presses of "next" that move the week's cursor onto the place.
int pressesTo(int week, int place) {
  const std::vector<int>& p = kWeeks[week].places;
  const int n = static_cast<int>(p.size());
  const int from = static_cast<int>(std::find(p.begin(), p.end(), kWeeks[week].start) - p.begin());
  const int to = static_cast<int>(std::find(p.begin(), p.end(), place) - p.begin());
  return to < n ? (to - from + n) % n : -1;
}

class CareerTrainingLevelsRoad : public CareerRoad, public ::testing::WithParamInterface<int> {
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
  // The week's lobby with its cursor on the game's ground, shot. The cursor takes a press only
  // once the map has scrolled near the place under it: each press waits for that.
  std::string toGround(int week, int game, const std::string& name) const {
    const int presses = pressesTo(week, kFirstGround + game);
    std::string s = frames(kScrollFrames);
    for (int i = 0; i < presses; i++) s += key(kKey6, kScrollFrames);
    return s + take(name);
  }
  std::string quickTrainingRecords() const {
    std::string all;
    for (int g = 0; g < kLevels; g++) all += record(kFirstTrainingRecord + g) + "|";
    return all;
  }
  // OK on the ground; the first level asks about its tutorial first: the right soft key
  // declines it. The level is played to its result page.
  static std::string playLevel(int level) {
    return key(kKey5, 4) + await(kTraining, kLoadLimit) + frames(5) + (level == 0 ? key(kRightSoft, 10) : "") +
           frames(kLevelFrames);
  }
  // OK on the result page, and on the achievement page a first and a last level passed open
  // over it, to the weekly update.
  static std::string toUpdate(int level) {
    const bool achievement = level == 0 || level == kLevels - 1;
    return key(kKey5, 10) + (achievement ? key(kKey5, 10) : "") + await(kUpdate, 60);
  }
  // The shot copied into the build's look/ folder, to be looked at.
  void keep(const std::string& name) const { keepInLook(shot(name), "career-ground-" + name); }
  int unlocked(int game) const {
    const std::string saved = career();
    return saved.size() == kCareerBytes ? saved[kUnlockByte + game] : -1;
  }
};

TEST_P(CareerTrainingLevelsRoad, EachPassOffersTheNextLevelOnTheGroundAndARestartKeepsIt) {
  const int game = GetParam();
  const int passes = game == 0 ? scaled(kLevels - 1, 1) : 1;
  const std::string g = std::to_string(game);
  const std::string quickProgress = quickTrainingRecords();

  // A new career; the weeks before the game's ground is first offered skipped.
  std::string s = kNewCareer;
  for (int w = 0; w < game; w++) s += nextWeekCheat() + frames(40);
  for (int level = 0; level < passes; level++) {
    const int week = game + level;
    s += toGround(week, game, g + "-level" + std::to_string(level + 1));
    // The pass, the weekly update, OK to the next week's lobby.
    s += playLevel(level) + toUpdate(level) + frames(60);
    s += take(g + "-update" + std::to_string(level + 1)) + key(kKey5, 10) + await(kLobby, 100) + frames(10);
  }
  s += toGround(game + passes, game, g + "-offered") + "quit\n";
  ASSERT_EQ(play(s, kRunSeconds * 2), 0) << out();
  expectNoRuntimeErrors();
  for (int level = 0; level < passes; level++) {
    EXPECT_TRUE(has(matchTrace(), levelLine(game, level) + "passed score ")) << level << "\n" << matchTrace() << log();
  }
  EXPECT_EQ(countLinesWith(trace(), "state 44 -> 26 switch"), passes) << trace();
  EXPECT_EQ(unlocked(game), passes) << "the career's save holds the level reached";
  for (int other = 0; other < kLevels; other++) {
    if (other != game) {
      EXPECT_EQ(unlocked(other), 0) << other;
    }
  }
  EXPECT_EQ(quickTrainingRecords(), quickProgress) << "the quick training's progress is left alone";
  // The ground's line names the level it offers: each pass changed it.
  std::vector<std::string> offered;
  for (int level = 0; level < passes; level++) offered.push_back(g + "-level" + std::to_string(level + 1));
  offered.push_back(g + "-offered");
  for (size_t i = 1; i < offered.size(); i++) {
    EXPECT_FALSE(sameIn(picture(offered[i - 1]), picture(offered[i]), kPlaceName)) << offered[i];
  }
  for (const std::string& name : offered) keep(name);
  keep(g + "-update1");

  // The restart: the career continued from its card, the ground offers the level reached and
  // plays it.
  const std::string restarted = g + "-restarted";
  std::string again = kToLoad + frames(6) + key(kKey5, 4) + await(kLobby, 60) + frames(10);
  again += toGround(game + passes, game, restarted) + playLevel(passes) + toUpdate(passes) + frames(10) + "quit\n";
  std::remove((dir_ + "/match.txt").c_str());
  ASSERT_EQ(play(again, kRunSeconds), 0) << out();
  expectNoRuntimeErrors();
  EXPECT_TRUE(has(matchTrace(), levelLine(game, passes) + "passed score ")) << matchTrace() << log();
  EXPECT_EQ(countLinesWith(trace(), "state 44 -> 26 switch"), passes + 1) << "both runs' trace\n" << trace();
  EXPECT_TRUE(sameIn(picture(g + "-offered"), picture(restarted), kPlaceName)) << "the same level offered";
  keep(restarted);
  EXPECT_EQ(unlocked(game), std::min(passes + 1, kLevels));
}

INSTANTIATE_TEST_SUITE_P(Games, CareerTrainingLevelsRoad, ::testing::Range(0, 5));

}  // namespace
}  // namespace sorv
