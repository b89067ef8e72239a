// The buffer heap through matches played as a player plays them, seeded on the virtual clock
// with the computer playing the user's points, on both styles of the data set: a tournament
// from the main menu and a career's from the world map, two rounds each, and two quick matches
// in a row. The headless program's "heap" lines give the heap's use after a collection and
// its highest use since the line before. Every match loads and plays with no failed
// allocation; the way from a table (or the menus) into a match and back never takes more than
// three quarters of the heap; and the second round holds no more than the first.
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/career_road.h"
#include "tests/e2e/picture.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/script_input.h"

namespace sorv {
namespace {

using namespace test;  // the script helpers and the career's road

constexpr int kRunSeconds = 300;
constexpr int kTableState = 57, kMatchState = 40, kMenuState = 6;
// What a collection may leave over from one round to the next: the slack of a few
// fragments, not a sprite or a picture (the smallest picture a match keeps is ten times this).
constexpr size_t kRoundSlack = 64 * 1024;

struct HeapLine {
  size_t used, peak, size;
};

std::vector<HeapLine> heapLines(const std::string& out) {
  static const std::regex line("^heap buffers used (\\d+) peak (\\d+) size (\\d+)$");
  std::vector<HeapLine> lines;
  std::istringstream in(out);
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (std::regex_match(text, m, line)) lines.push_back({std::stoul(m[1]), std::stoul(m[2]), std::stoul(m[3])});
  }
  return lines;
}

std::string heap() { return "heap\n"; }

class HeapRoad : public CareerRoad, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    CareerRoad::SetUp();
    env_["SORV_AUTOPLAY"] = "1";
    ASSERT_TRUE(installData(GetParam()));
  }

  // From the first table (or menu) on, the lines alternate: in a match after its first
  // points, then back at the table (or the menus) after it.
  void expectMatchesWithinTheHeap(const std::vector<HeapLine>& lines) {
    EXPECT_EQ(countLinesWith(log(), "Malloc failed"), 0) << log();
    expectNoRuntimeErrors();
    ASSERT_EQ(lines.size(), 5u) << out();
    for (size_t i = 1; i < lines.size(); i++) {
      SCOPED_TRACE(i);
      const HeapLine& l = lines[i];
      EXPECT_LE(l.peak, l.size / 4 * 3) << "peak " << l.peak << " of " << l.size;
      // A match keeps about half: the back buffer, the screen buffer, the title picture,
      // the court's picture and the match's sprites.
      if (i % 2 == 1) {
        EXPECT_LE(l.used, l.size / 8 * 5) << "used in the match " << l.used << " of " << l.size;
      }
    }
    EXPECT_LE(lines[3].used, lines[1].used + kRoundSlack) << "the second match holds more than the first";
    EXPECT_LE(lines[4].used, lines[2].used + kRoundSlack) << "the table after it holds more than the one before";
  }

  // From the main menu a quick match as the set-up leaves it, its first points played.
  static std::string quickMatchInPlay() {
    return key(kKey5, 12) + key(kKey5, 6) + key(kKey5, 4) + key(kKey5, 4) + await(11, 100) + frames(200) +
           key(kRightSoft, 4) + await(kMatchState, kToMatchFrames) + frames(kPlayFrames);
  }

  // A match from a table: the heap in the match, its first points played; won by the hidden
  // keys, the table again with the user's line grown.
  std::string round(const std::string& name) const {
    return key(kKey5) + await(kMatchState, kToMatchFrames) + frames(kPlayFrames) + take(name) + heap() +
           cheat(kKey1) + await(kTableState, kMatchToTableFrames) + frames(kLineFrames) + heap();
  }
};

TEST_P(HeapRoad, AMainMenuTournamentPlaysTwoRoundsWithinTheHeap) {
  // On seed 2009 the second match's cheat falls where the match takes no keys.
  env_["SORV_SEED"] = "2010";
  std::string s = kToMainMenu + key(kKey8) + key(kKey5, kSelectFrames) + key(kKey5, 4) + key(kKey5, 4);
  s += await(54, 100) + frames(20) + key(kKey5, 6) + await(kTableState, 300) + frames(kLineFrames) + take("table");
  s += heap() + round("match-1") + take("table-after") + round("match-2") + "quit\n";
  ASSERT_EQ(play(s, kRunSeconds), 0);
  expectMatchesWithinTheHeap(heapLines(out()));
  EXPECT_EQ(countLinesWith(trace(), "state 57 -> 11 switch"), 2) << trace();
  EXPECT_FALSE(sameIn(picture("table"), picture("table-after"), {0, 0, 800, 480})) << "the user's line grew";
}

TEST_P(HeapRoad, ACareerTournamentFromTheWorldMapPlaysTwoRoundsWithinTheHeap) {
  // On seed 2009 the second match's cheat falls on a winner's words, where the match takes no
  // keys, and the match is still on when the last line is taken. The two match lines must fall
  // at the same kind of moment: on 2042 both fall just after a serve, its speed showing (on
  // 2012 the second fell on a winner's words and its replay).
  env_["SORV_SEED"] = "2042";
  // Week 3's target is a tournament of four rounds.
  std::string s = kNewCareer + nextWeekCheat() + nextWeekCheat() + frames(40) + take("map");
  s += key(kKey5, 6) + await(kTableState, 100) + frames(kLineFrames) + take("table") + heap();
  s += round("match-1") + take("table-after") + round("match-2") + "quit\n";
  ASSERT_EQ(play(s, kRunSeconds), 0);
  expectMatchesWithinTheHeap(heapLines(out()));
  EXPECT_TRUE(has(trace(), "state 23 -> 57 push")) << trace();
  EXPECT_EQ(countLinesWith(trace(), "state 57 -> 11 switch"), 2) << trace();
}

// The same heap a quick match played twice from the menus: the second loads where the first
// left the menus, which must have let go of what the first match's loading screen brought.
TEST_P(HeapRoad, TwoQuickMatchesInARowPlayWithinTheHeap) {
  // The two match lines must fall at the same kind of moment: on 2014 both fall just after a
  // serve, its speed showing (on 2009 the second fell in the rally after it, the court scrolled).
  env_["SORV_SEED"] = "2014";
  const std::string quickMatch = quickMatchInPlay();
  std::string s = kToMainMenu + heap() + quickMatch + take("quick-1") + heap() + cheat(kKey1);
  s += await(kMenuState, kMatchToTableFrames) + frames(60) + heap() + quickMatch + take("quick-2") + heap();
  s += cheat(kKey1) + await(kMenuState, kMatchToTableFrames) + frames(60) + heap() + "quit\n";
  ASSERT_EQ(play(s, kRunSeconds), 0);
  expectMatchesWithinTheHeap(heapLines(out()));
  EXPECT_EQ(countLinesWith(trace(), "state 11 -> 40 switch"), 2) << trace();
}

// Every kind of play one after another in one process, three times over: a quick match, a
// main-menu tournament's match lost and the tournament left, a training game, a career
// tournament's match lost and the career left from the next week's map. What the first
// career loads stays for the rest of the run (about 120 KB); from then on each round leaves
// the menus where the round before left them: no kind of play leaves anything behind.
TEST_P(HeapRoad, EveryKindOfPlayInOneProcessLeavesTheMenusWhereItFoundThem) {
  const std::string toMenus = await(kMenuState, kMatchToTableFrames) + frames(60) + heap();
  const std::string quickMatch = quickMatchInPlay() + cheat(kKey1) + toMenus;
  // The opponent wins the match; F2 on the table leaves the tournament, Return after the
  // career's lost match closes the week, F2 and Return on the next week's map leave the career.
  const std::string lostMatch = key(kKey5) + await(kMatchState, kToMatchFrames) + frames(kPlayFrames) + cheat(kKey2) +
                                await(kTableState, kMatchToTableFrames) + frames(kLineFrames);
  const std::string training = "training 2 0\n" + await(44, 120) + frames(5) + key(kRightSoft, 10) + frames(1490) +
                               key(kRightSoft, 10) + toMenus;
  const std::string leaveCareer = key(kKey5, 10) + await(26, 300) + frames(60) + key(kKey5, 10) + await(23, 300) +
                                  frames(20) + key(kRightSoft, 4) + key(kKey5, 10) + toMenus;
  const std::string newTournament = key(kKey8) + key(kKey5, kSelectFrames) + key(kKey5, 4) + key(kKey5, 4) +
                                    await(54, 100) + frames(20) + key(kKey5, 6);
  const std::string savedTournament = key(kKey8) + key(kKey5, kSelectFrames) + key(kKey5, 4);
  const std::string newCareer = key(kKey8) + key(kKey8) + key(kKey5, kSelectFrames) + key(kKey5, 4) + await(21, 60) +
                                frames(4) + kName + await(22, 60) + frames(4) + key(kKey5, 4) + key(kKey5, 4) +
                                await(23, 60) + frames(10) + nextWeekCheat() + nextWeekCheat();
  const std::string savedCareer = key(kKey8) + key(kKey8) + key(kKey5, kSelectFrames) + key(kKey5, 4) +
                                  await(23, 100) + frames(20) + nextWeekCheat();
  std::string s = kToMainMenu + frames(60) + heap();
  for (int round = 0; round < 3; round++) {
    s += quickMatch + (round == 0 ? newTournament : savedTournament) + await(kTableState, 300) + frames(kLineFrames);
    s += lostMatch + key(kRightSoft, 10) + toMenus + training;
    s += (round == 0 ? newCareer : savedCareer) + frames(40) + key(kKey5, 6) + await(kTableState, 100) +
         frames(kLineFrames) + lostMatch + leaveCareer;
  }
  ASSERT_EQ(play(s + "quit\n", kRunSeconds), 0);
  EXPECT_EQ(countLinesWith(log(), "Malloc failed"), 0) << log();
  expectNoRuntimeErrors();
  const std::string t = trace();
  EXPECT_EQ(countLinesWith(t, "state 11 -> 40 switch"), 9) << t;
  EXPECT_EQ(countLinesWith(t, "state 11 -> 44 switch"), 3) << t;
  EXPECT_EQ(countLinesWith(t, "state 26 -> 23 switch"), 3) << "every career week closed\n" << t;
  const std::vector<HeapLine> lines = heapLines(out());
  constexpr size_t kPerRound = 4;
  ASSERT_EQ(lines.size(), 1 + 3 * kPerRound) << out();
  for (size_t i = 1 + 2 * kPerRound; i < lines.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_LE(lines[i].used, lines[i - kPerRound].used + kRoundSlack) << "the menus hold more than a round before";
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, HeapRoad, ::testing::Values("", "--labels"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).empty() ? "Art" : "Labels";
                         });

}  // namespace
}  // namespace sorv
