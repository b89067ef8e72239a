// Career tournaments from the lobby, seeded on the virtual clock, the computer playing the
// user's points and the match's hidden keys deciding them: one lost in its second round,
// continued after a restart at its table, and closed by the weekly update, which a quit
// cannot cut short; one won across two segments; a crash at every step of the saves after a
// career match; retiring and leaving with a save from a career match's menu; and the turn of
// the season.
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/career_road.h"
#include "tests/support/run_budget.h"

namespace sorv {
namespace {

using namespace test;  // the script helpers and the career's road

constexpr int kLongRunSeconds = 900;
// Tournament 4 (four rounds) is offered in weeks 3 to 5, tournament 16 (four rounds) in
// weeks 5 to 7: the lobby's target once the week before is skipped.
constexpr int kFirstPlace = 4, kSecondPlace = 16;
// Ranking points of tournament 4 lost in round 0 or 1, and of tournament 16 won.
constexpr int kLostInRound0 = 80, kLostInRound1 = 160, kSecondTitle = 250;
constexpr int kNewPoints = 20;
constexpr int kTitlesStat = 0;
constexpr int kUpdateState = 26, kTableState = 57, kLobbyState = 23;
// The shell state a career match hands back to.
constexpr int kTournamentTable = 55;
// The weekly update's rows: the points, the rank and the attributes.
constexpr Box kUpdateRows = {40, 90, 720, 330};
// The table's bracket and names, still once the user's line has grown.
constexpr Box kBracket = {0, 0, 800, 400};

const std::string kToTable = key(kKey5, 6) + await(kTableState, 100) + frames(kLineFrames);
const std::string kContinue = kToLoad + frames(6) + key(kKey5, 6);
class CareerTournamentRoad : public CareerRoad {
 protected:
  void SetUp() override {
    CareerRoad::SetUp();
    env_["SORV_AUTOPLAY"] = "1";
    env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  }
  // The career's won flag of each match handed back so far, as its shell line gives it, after
  // checking it against the match: 1 only for a match the user won below the hardest level.
  std::vector<int> careerWonFlags() const {
    std::vector<int> flags;
    std::istringstream lines(readText(dir_ + "/match.txt"));
    int difficulty = -1, winner = -1;
    const auto field = [](const std::string& line, const std::string& name) {
      const size_t at = line.find(" " + name + "=");
      return at == std::string::npos ? -1 : std::stoi(line.substr(at + name.size() + 2));
    };
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("match ", 0) == 0) difficulty = field(line, "difficulty");
      if (line.rfind("over ", 0) == 0) winner = field(line, "winner");
      if (line.rfind("shell ", 0) != 0) continue;
      flags.push_back(field(line, "careerwon"));
      EXPECT_EQ(flags.back(), winner == 0 && difficulty != 2 ? 1 : 0) << line;
      EXPECT_EQ(field(line, "state"), kTournamentTable) << line;
    }
    return flags;
  }
  // The week's update, seen moving, then arrived and left by OK to the lobby.
  std::string updateToLobby(const std::string& moving, const std::string& arrived, const std::string& lobby) const {
    return await(kUpdateState, 60) + frames(2) + take(moving) + frames(120) + take(arrived) + key(kKey5, 4) +
           await(kLobbyState, 100) + frames(40) + take(lobby);
  }
  int placeState(const std::string& record, int place) const {
    return static_cast<uint8_t>(record[kPlaceStateByte + place]);
  }
};

// Tournament 4 lost in its second round, with a restart at its table between the rounds and a
// quit inside the weekly update; then tournament 16 won across its two segments.
TEST_F(CareerTournamentRoad, LostAfterARestartThenWonAcrossTwoSegments) {
  std::string s = kNewCareer + nextWeekCheat() + nextWeekCheat() + frames(40) + take("lobby-week3");
  s += kToTable + take("table") + matchFromTable(key(kKey5), kKey1) + take("won-1") + "quit\n";
  ASSERT_EQ(play(s, kLongRunSeconds), 0);
  expectNoRuntimeErrors();
  EXPECT_TRUE(has(trace(), "state 23 -> 57 push")) << trace();
  EXPECT_EQ(record(4).size(), 116u) << "the running tournament is saved";
  EXPECT_EQ(placeState(career(), kFirstPlace), 1) << "played";
  // Tournament 4 is played at the easiest level: the match won sets the career's won flag.
  EXPECT_EQ(careerWonFlags(), std::vector<int>{1});

  // The restart: continue reaches the same table; the second round is lost; the weekly update
  // is quit while it moves.
  s = kContinue + await(kTableState, 100) + frames(kLineFrames) + take("table-continued");
  s += matchFromTable(key(kKey5), kKey2) + take("out") + key(kKey5, 4) + await(kUpdateState, 60) + frames(3);
  s += take("update-quit") + "quit\n";
  ASSERT_EQ(play(s, kLongRunSeconds), 0);
  expectNoRuntimeErrors();
  EXPECT_TRUE(has(trace(), "state 20 -> 57 push")) << trace();
  EXPECT_TRUE(sameIn(picture("won-1"), picture("table-continued"), kBracket)) << "the table the first run left";
  EXPECT_FALSE(sameIn(picture("table-continued"), picture("out"), kBracket)) << "the message of the loss";
  std::string saved = career();
  ASSERT_EQ(saved.size(), kCareerBytes);
  EXPECT_EQ(saved[kWeekByte], 3) << "the week closed";
  EXPECT_EQ(careerPoints(saved), kNewPoints + kLostInRound1) << "the points the update was still counting";
  EXPECT_TRUE(record(4).empty());
  EXPECT_TRUE(record(5).empty());
  EXPECT_EQ(careerWonFlags(), (std::vector<int>{1, 0})) << "the lost match clears it";

  // Continued into the lobby of the next week; a week skipped; tournament 16 won over its
  // two segments; the update arrives and OK goes back to the lobby.
  s = kContinue + await(kLobbyState, 60) + frames(40) + take("lobby-after-loss") + nextWeekCheat() + frames(40);
  s += take("lobby-week5") + kToTable + take("table-2");
  for (int round = 1; round <= 3; round++) s += matchFromTable(key(kKey5), kKey1) + take("round-" + std::to_string(round));
  s += matchFromTable(key(kKey5), kKey1) + take("champion") + key(kKey5, 4);
  s += updateToLobby("update-moving", "update-arrived", "lobby-after-title") + "quit\n";
  ASSERT_EQ(play(s, kLongRunSeconds), 0);
  expectNoRuntimeErrors();
  saved = career();
  ASSERT_EQ(saved.size(), kCareerBytes);
  EXPECT_EQ(saved[kWeekByte], 5);
  EXPECT_EQ(careerPoints(saved), kNewPoints + kLostInRound1 + kSecondTitle);
  EXPECT_EQ(placeState(saved, kFirstPlace), 1);
  EXPECT_EQ(placeState(saved, kSecondPlace), 2) << "won";
  EXPECT_EQ(careerStat(saved, kTitlesStat), 1);
  EXPECT_EQ(careerWonFlags().size(), 6u);
  EXPECT_FALSE(sameIn(picture("update-moving"), picture("update-arrived"), kUpdateRows)) << "the rows moved";
  EXPECT_FALSE(sameIn(picture("lobby-after-loss"), picture("lobby-after-title"), kCardText)) << "the rank";
  EXPECT_FALSE(sameIn(picture("round-2"), picture("round-3"), kBracket)) << "the second segment's table";
  EXPECT_FALSE(sameIn(picture("lobby-week3"), picture("lobby-after-loss"), kWeekCaption));
}

// A crash at each step of the saves that end a career match (the career, then its tournament,
// each written beside the old and renamed over it): after a restart, continue reaches the
// table as it was before the match or after it.
TEST_F(CareerTournamentRoad, ACrashAtEveryStepOfTheMatchsSavesLeavesTheTableBeforeOrAfterIt) {
  const std::string create = kNewCareer + nextWeekCheat() + nextWeekCheat() + frames(40) + kToTable +
                             take("before") + "quit\n";
  const std::string toContinued = kContinue + await(kTableState, 100) + frames(kLineFrames);
  const std::string playRound = toContinued + matchFromTable(key(kKey5), kKey1) + take("after") + "quit\n";
  const std::string lookAgain = toContinued + take("continued") + "quit\n";

  // The reference run lists its write steps: continuing saves nothing, so the first save of
  // the career is the match's end; the store's index follows each record, then the
  // tournament's record and the index again.
  ASSERT_EQ(play(create), 0);
  env_["SORV_KILL_AT_WRITE"] = "list";
  ASSERT_EQ(play(playRound, kLongRunSeconds), 0);
  env_.erase("SORV_KILL_AT_WRITE");
  static const std::regex stepLine("^kill-at-write: step (\\d+) (open|write|sync folder|sync|close|rename) (.+)$");
  constexpr size_t kSteps = 24, kCareerRename = 4, kTournamentRename = 16;
  std::vector<std::pair<int, std::string>> steps;
  std::istringstream lines(log());
  for (std::string text; std::getline(lines, text) && steps.size() < kSteps;) {
    std::smatch m;
    if (!std::regex_match(text, m, stepLine)) continue;
    if (steps.empty() && !(m[2] == "open" && has(m[3], "_rec3.rms"))) continue;
    steps.push_back({std::stoi(m[1]), std::string(m[2]) + " " + std::string(m[3])});
  }
  ASSERT_EQ(steps.size(), kSteps) << log();
  EXPECT_TRUE(has(steps[kCareerRename].second, "rename") && has(steps[kCareerRename].second, "_rec3.rms"));
  EXPECT_TRUE(has(steps[kTournamentRename].second, "rename") && has(steps[kTournamentRename].second, "_rec4.rms"));
  const Picture before = picture("before"), after = picture("after");
  ASSERT_FALSE(sameIn(before, after, kBracket));

  // Under the sanitizer and the stress switches the steps on either side of the records'
  // renames.
  const bool few = !test::fullBudget();
  for (size_t i = 0; i < steps.size(); i++) {
    if (few && i != kCareerRename && i != kCareerRename + 1 && i != kTournamentRename && i != kTournamentRename + 1) {
      continue;
    }
    SCOPED_TRACE("killed before step " + std::to_string(steps[i].first) + " " + steps[i].second);
    ASSERT_TRUE(installData());
    ASSERT_EQ(play(create), 0);
    env_["SORV_KILL_AT_WRITE"] = std::to_string(steps[i].first);
    ASSERT_EQ(play(playRound, kLongRunSeconds), -1) << "killed";
    env_.erase("SORV_KILL_AT_WRITE");
    ASSERT_EQ(play(lookAgain), 0);
    expectNoRuntimeErrors();
    // The tournament's record decides the table: once renamed into place it shows the match.
    const bool renamed = i > kTournamentRename;
    EXPECT_TRUE(sameIn(picture("continued"), renamed ? after : before, kBracket))
        << (renamed ? "the table after the match" : "the table before it");
  }
}

// A career match's menu: leaving with a save keeps the tournament for the load screen's
// continue; retiring closes the week with the points of the round reached: the update, its
// bars and rank band drawn though the match left the menus' pictures behind, then the next
// week, whose lobby no longer offers the tournament.
TEST_F(CareerTournamentRoad, LeftWithASaveThenRetired) {
  // The menu opens in play: the pause comes while the next serve is awaited.
  const std::string pause = "await match 2 600\nframes 1\nfocus lose\nframes 2\nfocus gain\nframes 3\n";
  std::string s = kNewCareer + nextWeekCheat() + nextWeekCheat() + frames(40) + take("lobby-week3") + kToTable;
  s += key(kKey5) + await(40, kToMatchFrames) + frames(kPlayFrames) + pause + take("career-menu");
  // Up to the last entry (leave with a save), its question, the career's question.
  s += key(kKey2) + key(kKey5, 4) + take("leave") + key(kLeftSoft, 4) + take("leave-career");
  s += key(kLeftSoft, 40) + await(6, 100) + frames(4) + "quit\n";
  ASSERT_EQ(play(s, kLongRunSeconds), 0);
  expectNoRuntimeErrors();
  EXPECT_EQ(record(4).size(), 116u) << "the tournament is kept";

  s = kContinue + await(kTableState, 100) + frames(kLineFrames) + take("table-again");
  s += key(kKey5) + await(40, kToMatchFrames) + frames(kPlayFrames) + pause;
  // Up twice to retiring, its question, yes.
  s += key(kKey2) + key(kKey2) + key(kKey5, 4) + take("retire") + key(kLeftSoft, 4);
  s += updateToLobby("retired-moving", "retired-arrived", "lobby-retired") + "quit\n";
  ASSERT_EQ(play(s, kLongRunSeconds), 0);
  expectNoRuntimeErrors();
  const std::string t = trace();
  for (const char* change : {"state 42 -> 26 switch", "state 26 -> 11 switch", "state 11 -> 23 switch"}) {
    EXPECT_TRUE(has(t, change)) << change << "\n" << t;
  }
  const std::string saved = career();
  ASSERT_EQ(saved.size(), kCareerBytes);
  EXPECT_EQ(saved[kWeekByte], 3) << "retiring closes the week";
  EXPECT_EQ(careerPoints(saved), kNewPoints + kLostInRound0) << "the points of the first round";
  EXPECT_TRUE(record(4).empty());
  EXPECT_FALSE(sameIn(picture("career-menu"), picture("retire"), {0, 0, 800, 480}));
  const Picture arrived = picture("retired-arrived");
  EXPECT_GT(barPixels(arrived, kUpdateBars), 3000) << "the attribute bars";
  EXPECT_TRUE(drawnIn(arrived, kUpdateBand)) << "the rank band";
  EXPECT_FALSE(sameIn(picture("lobby-week3"), picture("lobby-retired"), kWeekCaption)) << "the next week's lobby";
}

// By touch, the OK corners: a tournament entered, lost and its week closed. Then week 54
// closes into week 1 of the next season, every tournament playable again.
TEST_F(CareerTournamentRoad, ByTouchTheSeasonTurns) {
  const std::string ok = tap(100, 450, 6);
  std::string s = kNewCareer + nextWeekCheat() + nextWeekCheat() + frames(40) + ok + await(kTableState, 100);
  s += frames(kLineFrames) + matchFromTable(ok, kKey2) + ok + await(kUpdateState, 60) + frames(120) + ok;
  s += await(kLobbyState, 100) + frames(10);
  for (int w = 3; w < 54; w++) s += nextWeekCheat();
  // Leaving the career saves it.
  s += frames(40) + take("new-season") + key(kRightSoft, 4) + key(kKey5, 10) + await(6, 30) + "quit\n";
  ASSERT_EQ(play(s, kLongRunSeconds), 0);
  expectNoRuntimeErrors();
  for (const char* change : {"state 23 -> 57 push", "state 57 -> 26 switch", "state 26 -> 23 switch"}) {
    EXPECT_TRUE(has(trace(), change)) << change << "\n" << trace();
  }
  const std::string saved = career();
  ASSERT_EQ(saved.size(), kCareerBytes);
  EXPECT_EQ(saved[kWeekByte], 0);
  EXPECT_EQ(saved[kYearByte], 1);
  EXPECT_EQ(placeState(saved, kFirstPlace), 0) << "playable again";
}

}  // namespace
}  // namespace sorv
