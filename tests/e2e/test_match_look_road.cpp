// The match as a player sees it on the shipped pictures: a seeded match, computer against
// computer, on each court type and in singles, women's doubles and mixed doubles, watched at
// the players' entry, a serve, a rally, a line call, a change of ends and the match-over
// page. A first run of the seed writes the match trace, which names the frames; a second run
// takes the shots there, into the build's look/ folder to be looked at, and each shot is
// held to the hash it had when it was last looked at and found right.
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/picture.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/script_input.h"
#include "tests/e2e/trace_fields.h"

namespace sorv {
namespace {

using test::Fields;
using test::has;
using test::linesOf;
using test::number;
using test::readText;

constexpr int kRunSeconds = 240;
// One set of three games: long enough for a change of ends, short enough to end.
constexpr int kGames = 1, kSets = 0;
constexpr int kFrameCap = 8000;
const int kMatchCommandFrame = test::scriptFrames(test::kToMainMenu);

struct Moment {
  const char* name;
  int frame;
};

class MatchLookRoad : public test::ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    env_["SORV_VCLOCK"] = "1";
    // The computer plays both sides and leaves the match-over pages standing.
    env_["SORV_AUTOPLAY"] = "play";
    env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  }

  // The match from the main menu on a fresh install, shots at the given trace frames, to the
  // cap; the exit status.
  int watch(int category, int court, const std::vector<Moment>& moments) {
    EXPECT_TRUE(installData());
    std::remove((dir_ + "/match.txt").c_str());
    std::string s = test::kToMainMenu + "match " + std::to_string(category) + " " + std::to_string(court) + " " +
                    std::to_string(kGames) + " " + std::to_string(kSets) + "\n";
    int at = kMatchCommandFrame;
    for (const Moment& m : moments) {
      if (m.frame <= at) ADD_FAILURE() << m.name << " at frame " << m.frame << " comes too early";
      s += "frames " + std::to_string(m.frame - at) + "\nshot " + dir_ + "/" + m.name + ".png\n";
      at = m.frame;
    }
    if (moments.empty()) s += "frames " + std::to_string(kFrameCap) + "\n";
    std::ofstream(dir_ + "/script.txt") << s + "quit\n";
    return wait(spawn(executable("sorv-headless"), {"--script", dir_ + "/script.txt"}), kRunSeconds);
  }

  // The moments of the match the trace describes: the entry before the first serve, that
  // serve being struck, the longest of the first points in mid-rally, the first out call,
  // the walk at the first change of ends and the match-over page.
  static std::vector<Moment> momentsOf(const std::string& trace) {
    std::vector<Moment> out;
    const std::vector<Fields> points = linesOf(trace, "point");
    if (points.empty()) return out;
    const int firstStart = number(points[0], "start");
    out.push_back({"entry", firstStart - 40});
    out.push_back({"serve", firstStart + 12});
    const Fields* longest = &points[0];
    for (size_t i = 0; i < points.size() && i < 6; i++) {
      if (number(points[i], "dead") - number(points[i], "start") > number(*longest, "dead") - number(*longest, "start"))
        longest = &points[i];
    }
    out.push_back({"rally", (number(*longest, "start") + number(*longest, "dead")) / 2});
    for (const Fields& p : points) {
      if (number(p, "call") != 10) continue;
      out.push_back({"call", number(p, "dead") + 6});
      break;
    }
    // The ends line follows the point that closed its game.
    std::istringstream lines(trace);
    int lastDead = -1;
    for (std::string line; std::getline(lines, line);) {
      const Fields f = test::fieldsOf(line);
      if (f.at("kind") == "point") lastDead = number(f, "dead");
      if (f.at("kind") == "ends" && lastDead > 0) {
        out.push_back({"ends", lastDead + 70});
        break;
      }
    }
    out.push_back({"over", number(points.back(), "dead") + 200});
    std::sort(out.begin(), out.end(), [](const Moment& a, const Moment& b) { return a.frame < b.frame; });
    return out;
  }
};

// One court and kind of match, with the hashes its shots had when they were last looked at.
struct LookCase {
  const char* run;
  int category, court;
  const char* seed;
  std::vector<std::pair<const char*, uint64_t>> hashes;
};
const LookCase kLookCases[] = {
    {"clay-singles-men", 0, 0, "16", {
      {"entry", 0x13e14ee0b7755b8aull},
      {"serve", 0x9c795960b4ece0d1ull},
      {"rally", 0x01270f931be4dd29ull},
      {"ends", 0x492662a7917b2cdcull},
      {"call", 0x7ed62f7f12adfa6cull},
      {"over", 0x33811084fd7113b4ull}}},
    {"hard-doubles-women", 3, 1, "24", {
      {"entry", 0xb6469c758d942569ull},
      {"serve", 0x1d4b3095b6bc0225ull},
      {"rally", 0x5f4ebb4f2a4ebf34ull},
      {"ends", 0xcb63bfe45e93cc8cull},
      {"call", 0x417b58bae2afeecaull},
      {"over", 0xf95e277e9c7018efull}}},
    {"grass-mixed", 4, 2, "19", {
      {"entry", 0xb424e3401b7afdf7ull},
      {"serve", 0x6452629a76817f00ull},
      {"rally", 0x3d3d48c9e1b0916cull},
      {"ends", 0x84b9d78c09aed14full},
      {"call", 0x950d1b027aa5060aull},
      {"over", 0x45f8c467ebecbb07ull}}},
    {"practice-singles-men", 0, 3, "14", {
      {"entry", 0x0df286663b598a92ull},
      {"serve", 0xd53eceec90042492ull},
      {"rally", 0xaa25262d5de2533cull},
      {"ends", 0xc4cf0c0ebcc0cc25ull},
      {"call", 0x6ba61821cbda5c92ull},
      {"over", 0xfd20081cb04f9a39ull}}},
};

// A case is named by its run (the test's name in ctest carries it).
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.run; }

// A case a test, so the four matches (each played twice) run side by side.
class MatchLookRoadCase : public MatchLookRoad, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MatchLookRoadCase, EachCourtAndKindOfMatchAtItsMoments) {
  const LookCase& c = GetParam();
  env_["SORV_SEED"] = c.seed;
  ASSERT_EQ(watch(c.category, c.court, {}), 0) << out();
  const std::string first = readText(dir_ + "/match.txt");
  ASSERT_TRUE(has(first, "\nover ")) << first;
  const std::vector<Moment> moments = momentsOf(first);
  ASSERT_EQ(moments.size(), 6u) << "every moment is in the match:\n" << first;
  ASSERT_EQ(watch(c.category, c.court, moments), 0) << out();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
  EXPECT_EQ(readText(dir_ + "/match.txt"), first) << "the second run plays the first's match";
  for (const Moment& m : moments) {
    const std::string shot = dir_ + "/" + m.name + ".png";
    test::keepInLook(shot, std::string(c.run) + "-" + m.name);
    const uint64_t hash = test::pixelHash(test::readPng(shot));
    uint64_t want = 0;
    for (const auto& [name, h] : c.hashes)
      if (std::string(name) == m.name) want = h;
    EXPECT_EQ(hash, want) << m.name << " at frame " << m.frame << std::hex << ": 0x" << hash;
  }
}

INSTANTIATE_TEST_SUITE_P(Courts, MatchLookRoadCase, ::testing::ValuesIn(kLookCases),
                         [](const ::testing::TestParamInfo<LookCase>& info) {
                           std::string name = info.param.run;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace sorv
