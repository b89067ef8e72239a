// Pauses opened from a seeded match in play: a focus loss, the thunder and editor cheats by
// digit keys and the pad's menu button by touch; after each the match goes on, and a match
// won by cheat finishes. The shots are compared with stored hashes. And whole seeded
// matches: the statistics counters at the match's end equal the sums of the events the
// trace wrote point by point.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/picture.h"
#include "tests/e2e/program_process.h"
#include "tests/support/run_budget.h"

namespace sorv {
namespace {

using test::has;

constexpr int kRunSeconds = 280;
constexpr int kKey0 = 48, kKey1 = 49, kKey5 = 53, kKey8 = 56, kKey9 = 57, kRightSoft = 113;
using test::kSanitizerBuild;
using test::memoryStressOn;

// The statistics matches: all three in Release, the singles alone under the sanitizer or the
// collector's stress.
int statisticsMatches() {
  return kSanitizerBuild || memoryStressOn() ? 1 : 3;
}

std::string key(int vk, int after = 1) {
  return "key down " + std::to_string(vk) + "\nkey up " + std::to_string(vk) + "\nframes " + std::to_string(after) +
         "\n";
}

// Led by another key: a cheat whose pause took its last key leaves the other sequences a step on.
std::string cheat(int lastKey) { return key(kKey5) + key(kKey0) + key(kKey0) + key(kKey0) + key(lastKey, 3); }

// A tap at game point (x, y): panel point (480 - y, x).
std::string tap(int x, int y, int after = 3) {
  const std::string at = std::to_string(480 - y) + " " + std::to_string(x);
  return "touch down " + at + "\nframes 1\ntouch up " + at + "\nframes " + std::to_string(after) + "\n";
}

// "key=value" of a trace line.
std::string field(const std::string& line, const std::string& key) {
  const size_t at = line.find(" " + key + "=");
  if (at == std::string::npos) return "";
  const size_t start = at + key.size() + 2;
  return line.substr(start, line.find(' ', start) - start);
}

int number(const std::string& line, const std::string& key) { return std::stoi(field(line, key)); }

using Counters = std::array<std::array<int, 2>, 12>;

// The counters the points' events add up to, by the rows of the match's statistics.
Counters sumEvents(const std::string& trace) {
  Counters c{};
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("point ", 0) != 0) continue;
    const std::string errors = field(line, "errors");
    c[11][0] += std::stoi(errors);
    c[11][1] += std::stoi(errors.substr(errors.find('-') + 1));
    if (const int net = number(line, "net"); net >= 0) c[10][net]++;
    const int team = number(line, "serveteam");
    if (team < 0) continue;
    c[0][team] += number(line, "first");
    c[4][team] += number(line, "second");
    if (const int s = number(line, "in"); s != 0) c[s == 1 ? 1 : 5][team]++;
    if (const int s = number(line, "ace"); s != 0) c[s == 1 ? 2 : 6][team]++;
    c[8][team] += number(line, "double");
  }
  return c;
}

// The over line's counters.
Counters countersAtTheEnd(const std::string& trace) {
  Counters c{};
  const size_t over = trace.rfind("\nover ");
  if (over == std::string::npos) return c;
  std::istringstream rows(field(trace.substr(over + 1, trace.find('\n', over + 1) - over - 1), "counters"));
  int row = 0;
  for (std::string pair; row < 12 && std::getline(rows, pair, ','); row++) {
    c[row][0] = std::stoi(pair);
    c[row][1] = std::stoi(pair.substr(pair.find('-') + 1));
  }
  return c;
}

class PauseInPlay : public test::ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    env_["SORV_VCLOCK"] = "1";
    env_["SORV_AUTOPLAY"] = "1";
    env_["SORV_SEED"] = "36";
    env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  }
  int play(const std::string& script) { return runHeadless(script, false, kRunSeconds); }
  std::string shot(const char* name) const { return "shot " + dir_ + "/" + name + ".png\n"; }
  uint64_t hashOf(const char* name) const { return test::pixelHash(test::readPng(dir_ + "/" + name + ".png")); }
};

TEST_F(PauseInPlay, EveryPauseOpensFromPlayAndTheMatchFinishes) {
  std::string s = "frames 59\n" + key(kKey5, 25);
  s += "match 0 1 0 0\nframes 250\n";
  // Frames are on the screen: the first loss pauses.
  s += "frames 1\nfocus lose\nframes 2\nfocus gain\nframes 3\n" + shot("focus") + key(kKey5, 20);
  s += cheat(kKey8) + shot("thunder") + "frames 60\n";
  s += cheat(kKey9) + shot("editor") + key(kRightSoft, 20);
  // A rally in play, the menu button shown (not a replay with its skip key).
  s += "frames 340\n" + tap(740, 40) + shot("menu") + key(kKey5, 20);
  s += cheat(kKey1) + "frames 1500\n" + shot("over") + "quit\n";
  ASSERT_EQ(play(s), 0) << out() << log();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out() << log();
  const std::string states = trace();
  EXPECT_TRUE(has(states, "-> 41 push")) << states;
  // The focus loss, cheat 9 and the menu button each open the menu once.
  size_t menus = 0;
  for (size_t at = states.find("-> 42 push"); at != std::string::npos; at = states.find("-> 42 push", at + 1)) menus++;
  EXPECT_EQ(menus, 3u) << states;
  const std::string match = test::readText(dir_ + "/match.txt");
  EXPECT_TRUE(has(match, "\nover winner=0")) << match;
  struct Shot {
    const char* name;
    uint64_t hash;
  };
  const Shot shots[] = {{"focus", 0x147f8291c1976880ull},
                        {"thunder", 0x908ab66816814272ull},
                        {"editor", 0x2b8f3b633dfff8edull},
                        {"menu", 0xc13ab2c147d21451ull},  // the still holds the score panel fading, names and all
                        {"over", 0xb148aabc5ed10f50ull}};  // the main menu with the promotion entry
  for (const Shot& shot : shots) {
    test::keepInLook(dir_ + "/" + shot.name + ".png", std::string("pause-") + shot.name);
    EXPECT_EQ(hashOf(shot.name), shot.hash) << shot.name << std::hex << " 0x" << hashOf(shot.name);
  }
}

TEST_F(PauseInPlay, TheStatisticsCountersAreTheSumsOfThePointsEvents) {
  struct Case {
    int category, sets, frames;
    const char* seed;
  };
  // Singles, doubles, best of five; games setting 0 (two games a set) keeps them short.
  const Case cases[] = {{0, 0, 7000, "41"}, {1, 0, 7000, "42"}, {2, 2, 16000, "43"}};
  for (int i = 0; i < statisticsMatches(); i++) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.seed);
    env_["SORV_SEED"] = c.seed;
    std::remove((dir_ + "/match.txt").c_str());
    const std::string s = "frames 59\n" + key(kKey5, 25) + "match " + std::to_string(c.category) + " 1 0 " +
                          std::to_string(c.sets) + "\nframes " + std::to_string(c.frames) + "\nquit\n";
    ASSERT_EQ(play(s), 0) << out() << log();
    EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
    const std::string trace = test::readText(dir_ + "/match.txt");
    ASSERT_TRUE(has(trace, "\nover ")) << trace;
    const Counters sums = sumEvents(trace), counters = countersAtTheEnd(trace);
    for (int row = 0; row < 12; row++) {
      if (row == 3 || row == 7 || row == 9) continue;  // points won on serve and volleys: not traced
      for (int team = 0; team < 2; team++) EXPECT_EQ(sums[row][team], counters[row][team]) << row << " " << team;
    }
  }
}

}  // namespace
}  // namespace sorv
