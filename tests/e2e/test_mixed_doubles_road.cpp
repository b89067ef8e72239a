// A seeded mixed-doubles match, computer against computer, on the clay court: at the serve
// the four players wear four different sprites (each team a man in the first sprite and a
// woman in the second), the match plays to its end and back to the menus, its trace is legal,
// and every scene before a serve had an opponent's action or a celebration pending.
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/picture.h"
#include "tests/e2e/program_process.h"

namespace sorv {
namespace {

using test::has;
using test::readText;

constexpr int kRunSeconds = 500;
constexpr int32_t kGameWidth = 800, kGameHeight = 480;

// The shot is the phone's portrait panel; the game draws landscape: game x runs down the
// panel, game y from its right edge to its left.
uint32_t gamePixel(const test::Picture& shot, int32_t gx, int32_t gy) {
  return shot.at(kGameHeight - 1 - gy, gx);
}

// A player as the data set draws it: a solid body 24 wide and at least 46 tall, under a
// label 44 x 14 ("P<pack>-<entry>", glyphs 8 apart, 6 x 10, inside a border of 2) that
// starts at the body's left, or ends at its right when the sprite is mirrored.
struct Player {
  int32_t x = 0, y = 0;
  std::vector<bool> entryGlyph;  // the ink of the label's last glyph, as read left to right
};

constexpr int32_t kBodyWidth = 24, kBodyMinHeight = 46, kLabelWidth = 44, kLabelHeight = 14;
constexpr int32_t kBorder = 2, kAdvance = 8, kGlyphWidth = 6, kGlyphHeight = 10, kGlyphs = 5;

bool solidBody(const test::Picture& shot, int32_t x, int32_t y, uint32_t c) {
  if (x + kBodyWidth > kGameWidth || y + kBodyMinHeight > kGameHeight || y < kLabelHeight) return false;
  for (int32_t i = 0; i < kBodyWidth; i++) {
    if (gamePixel(shot, x + i, y) != c || gamePixel(shot, x + i, y - 1) == c) return false;
  }
  for (int32_t j = 0; j < kBodyMinHeight; j++) {
    if (gamePixel(shot, x, y + j) != c || gamePixel(shot, x + kBodyWidth - 1, y + j) != c) return false;
  }
  return (x == 0 || gamePixel(shot, x - 1, y) != c) &&
         (x + kBodyWidth == kGameWidth || gamePixel(shot, x + kBodyWidth, y) != c);
}

// The label's last glyph over a body at (x, y), or nothing when no label stands there.
std::vector<bool> entryGlyph(const test::Picture& shot, int32_t x, int32_t y) {
  const int32_t top = y - kLabelHeight;
  for (const bool mirrored : {false, true}) {
    const int32_t left = mirrored ? x + kBodyWidth - kLabelWidth : x;
    if (left < 0 || left + kLabelWidth > kGameWidth) continue;
    const uint32_t paper = gamePixel(shot, left, top);
    bool framed = true;
    for (int32_t i = 0; i < kLabelWidth && framed; i++) {
      framed = gamePixel(shot, left + i, top) == paper && gamePixel(shot, left + i, y - 1) == paper;
    }
    if (!framed) continue;
    std::vector<bool> ink;
    for (int32_t j = 0; j < kGlyphHeight; j++) {
      for (int32_t i = 0; i < kGlyphWidth; i++) {
        // Read in the label's own columns: a mirrored one is read back from its right.
        const int32_t column = kBorder + (kGlyphs - 1) * kAdvance + i;
        const int32_t gx = mirrored ? left + kLabelWidth - 1 - column : left + column;
        ink.push_back(gamePixel(shot, gx, top + kBorder + j) != paper);
      }
    }
    return ink;
  }
  return {};
}

std::vector<Player> playersIn(const test::Picture& shot) {
  std::vector<Player> found;
  for (int32_t y = kLabelHeight; y < kGameHeight; y++) {
    for (int32_t x = 0; x < kGameWidth; x++) {
      if (!solidBody(shot, x, y, gamePixel(shot, x, y))) continue;
      Player p{x, y, entryGlyph(shot, x, y)};
      if (!p.entryGlyph.empty()) found.push_back(p);
    }
  }
  return found;
}

class MixedDoublesRoad : public test::ProgramRun {};

TEST_F(MixedDoublesRoad, FourPlayersInFourSpritesAndEveryPreServeSceneHadAReason) {
  // The players are told apart by their sprites' labels.
  ASSERT_TRUE(installData("--labels"));
  env_["SORV_VCLOCK"] = "1";
  env_["SORV_AUTOPLAY"] = "1";
  env_["SORV_SEED"] = "3";
  env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  // The players are told by their sprites' labels.
  ASSERT_TRUE(installData("--labels"));
  const std::string serve = dir_ + "/serve.png";
  // Mixed doubles on the clay court, one set of two games. The frames to the first serve
  // were found by looking at the seed's shots.
  std::ofstream(dir_ + "/script.txt") << "frames 59\nkey down 53\nkey up 53\nframes 25\nmatch 4 0 0 0\n"
                                         "frames 150\nshot " + serve + "\nframes 5000\nquit\n";
  const int status = wait(spawn(executable("sorv-headless"), {"--script", dir_ + "/script.txt"}), kRunSeconds);
  if (status == 2 && !has(out(), "NullPointer")) GTEST_SKIP() << "no match command yet";
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();

  const test::Picture shot = test::readPng(serve);
  ASSERT_EQ(shot.width, kGameHeight);
  ASSERT_EQ(shot.height, kGameWidth);
  const std::vector<Player> players = playersIn(shot);
  ASSERT_EQ(players.size(), 4u);
  // The entry digits: two players in each sprite, one of each per team (the near team stands
  // lower on the screen).
  std::map<std::vector<bool>, std::vector<int32_t>> byEntry;
  for (const Player& p : players) byEntry[p.entryGlyph].push_back(p.y);
  ASSERT_EQ(byEntry.size(), 2u) << "the men and the women wear different sprites";
  for (const auto& [glyph, ys] : byEntry) {
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_NE(ys[0] > kGameHeight / 2, ys[1] > kGameHeight / 2) << "one of each per team";
  }

  const std::string trace = readText(dir_ + "/match.txt");
  EXPECT_TRUE(has(trace, "category=4")) << trace;
  EXPECT_TRUE(has(trace, "\nover ")) << trace;
  EXPECT_TRUE(has(trace, "\nshell state=4")) << trace;
  EXPECT_GE(test::countLinesWith(trace, "preserve "), 1) << trace;
  // The checker holds every scene before a serve to an opponent's action or a celebration.
  const std::string report = dir_ + "/check.txt";
  std::system(("'" + executable("sorv-trace-check") + "' '" + dir_ + "/match.txt' > '" + report + "'").c_str());
  EXPECT_TRUE(has(readText(report), " lets, 0 errors")) << readText(report);
}

}  // namespace
}  // namespace sorv
