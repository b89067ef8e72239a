// The training's result pages and its level banner as a player meets them: Serve's first level
// served by keys, with its "Level 1" banner and its result page; Accuracy's first level passed
// by the hidden keys, with its page, in Russian. Nothing of the court shows over a banner or a
// page, and the notice's text stands dark on its solid band.
#include <algorithm>
#include <string>

#include "tests/e2e/career_road.h"
#include "tests/e2e/virtual_x.h"

namespace sorv {
namespace {

using namespace test;  // the script helpers and the headless run

constexpr int kKey3 = 51;
constexpr int kLoadLimit = 300;
// Serve's first board, where it stands while the level's banner shows, and the ball machine's
// place on Accuracy's court: both lie inside the page box.
constexpr Box kFirstBoard = {327, 195, 30, 30}, kMachine = {385, 119, 30, 30};
constexpr Box kNoticeBand = {100, 350, 600, 60};
constexpr uint32_t kPageFill = 0x102040, kNoticeGrey = 0x98A5A5, kNoticeBlink = 0xFFF000;
constexpr uint32_t kDarkest = 0x60;  // no channel of a darkened or dark-ink pixel above it

uint32_t brightest(const Picture& p, const Box& b) {
  uint32_t most = 0;
  for (int gy = b.y; gy < b.y + b.h; gy++)
    for (int gx = b.x; gx < b.x + b.w; gx++) {
      const uint32_t c = p.at(479 - gy, gx);
      most = std::max({most, c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF});
    }
  return most;
}

// Pixels of the box other than the colour (with darkOk, other than it or dark).
int strayPixels(const Picture& p, const Box& b, uint32_t colour, bool darkOk) {
  int n = 0;
  for (int gy = b.y; gy < b.y + b.h; gy++)
    for (int gx = b.x; gx < b.x + b.w; gx++) {
      const bool dark = brightest(p, {gx, gy, 1, 1}) <= kDarkest;
      n += as565(p.at(479 - gy, gx)) != as565(colour) && !(darkOk && dark) ? 1 : 0;
    }
  return n;
}

std::string serve(int meterFrames, int direction) {
  return "key down " + std::to_string(kKey5) + "\n" + frames(meterFrames) + "key down " + std::to_string(direction) +
         "\n" + frames(2) + "key up " + std::to_string(direction) + "\nkey up " + std::to_string(kKey5) + "\n" +
         frames(70);
}

// A free training game's first level: the tutorial declined, the banner up.
std::string firstLevel(int game) {
  return kToMainMenu + "training " + std::to_string(game) + " 0\n" + await(44, kLoadLimit) + frames(5) +
         key(kRightSoft, 18);
}

class TrainingResultPagesRoad : public CareerRoad {
 protected:
  void expectNotice(const Picture& page, const Picture& blink) {
    EXPECT_EQ(strayPixels(page, kNoticeBand, kNoticeGrey, true), 0) << "the notice's text is dark on its grey band";
    EXPECT_EQ(strayPixels(blink, kNoticeBand, kNoticeBlink, true), 0) << "and on its yellow blink";
  }
};

TEST_F(TrainingResultPagesRoad, ServesBannerAndPageHideTheCourt) {
  const int meters[10] = {6, 6, 6, 6, 4, 4, 8, 8, 3, 3};
  const int aims[10] = {kKey6, kKey8, kKey4, kKey2, kKey6, kKey8, kKey6, kKey8, kKey6, kKey8};
  std::string s = firstLevel(0) + take("banner") + frames(60);
  for (int i = 0; i < 10; i++) s += serve(meters[i], aims[i]);
  // The total has counted up and the new best blinks on even frames.
  s += frames(55) + take("serve-page") + frames(1) + take("serve-blink") + "quit\n";
  ASSERT_EQ(play(s), 0) << out();
  expectNoRuntimeErrors();
  ASSERT_TRUE(has(log(), "training: game 0 level 0 passed")) << log();
  EXPECT_LE(brightest(picture("banner"), kFirstBoard), kDarkest) << "the board lies under the banner's band";
  expectNotice(picture("serve-page"), picture("serve-blink"));
}

// In Russian, whose words run longer: the notice reads there too.
TEST_F(TrainingResultPagesRoad, AccuracysPageHidesTheBallMachine) {
  ASSERT_TRUE(installData("--language RU"));
  ASSERT_EQ(play(firstLevel(2) + frames(40) + cheat(kKey3) + frames(45) + take("page") + "quit\n"), 0) << out();
  expectNoRuntimeErrors();
  ASSERT_TRUE(has(log(), "training: game 2 level 0 passed")) << log();
  EXPECT_EQ(strayPixels(picture("page"), kMachine, kPageFill, false), 0) << "only the page's fill where the machine stands";
  EXPECT_EQ(strayPixels(picture("page"), kNoticeBand, kNoticeGrey, true), 0);
}

}  // namespace
}  // namespace sorv
