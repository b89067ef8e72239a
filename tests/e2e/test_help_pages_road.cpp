// The four controls pages, reached as a player does: from the options by keys and by touch,
// and from the in-game menu of a match. Each page must show its own lesson and its hint: the gold
// arrows of the moving keys on the first, the hint circle on the others.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/e2e/picture.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/script_input.h"

namespace sorv {
namespace {

using namespace test;

constexpr int kRunSeconds = 120, kPages = 4;
// Game points: the options' help row, the help list's controls row, the next-page arrow.
constexpr int kHelpRowX = 100, kHelpRowY = 245, kControlsRowX = 100, kControlsRowY = 145;
constexpr int kNextArrowX = 740, kNextArrowY = 240;
// Where the hint circle and the moving keys' arrows stand, and their colours.
constexpr int kCircleX = 416, kCircleY = 152, kKeysX = 230, kKeysY = 240;
constexpr int kPageArrowsClear = 80;
constexpr uint32_t kCircleColour = 0xFFAD15, kArrowColour = 0xFFC020;

const std::string kToOptions = kToMainMenu + key(kKey8, 6) + key(kKey8, 6) + key(kKey8, 6) + key(kKey8, 6) +
                               key(kKey8, 6) + key(kKey5, 20);

// Pixels near the colour in the square of the half side round game point (x, y).
int pixelsLike(const Picture& p, uint32_t colour, int x, int y, int half) {
  int n = 0;
  for (int gy = y - half; gy <= y + half; gy++) {
    for (int gx = x - half; gx <= x + half; gx++) {
      const uint32_t c = p.at(480 - gy, gx);
      bool near = true;
      for (int shift : {0, 8, 16}) near = near && std::abs(int((c >> shift) & 255) - int((colour >> shift) & 255)) < 24;
      n += near;
    }
  }
  return n;
}

// The same page between the page arrows, whose animation runs on its own clock.
bool samePage(const Picture& a, const Picture& b) {
  for (int gy = 0; gy < 480; gy++) {
    for (int gx = kPageArrowsClear; gx < 800 - kPageArrowsClear; gx++) {
      if (a.at(480 - gy, gx) != b.at(480 - gy, gx)) return false;
    }
  }
  return true;
}

class HelpPagesRoad : public SeededRoad {
 protected:
  void SetUp() override {
    SeededRoad::SetUp();
    env_["SORV_VCLOCK"] = "1";
  }
  // The pages from the open first one, each turned by the given step.
  std::string pages(const std::string& road, const std::string& next) const {
    std::string s;
    for (int page = 0; page < kPages; page++) s += shotLine(road + std::to_string(page)) + next;
    return s;
  }
  void expectLessons(const std::string& road) {
    Picture shots[kPages];
    for (int page = 0; page < kPages; page++) shots[page] = readPng(shot(road + std::to_string(page)));
    for (int page = 0; page < kPages; page++) {
      const Picture& p = shots[page];
      ASSERT_EQ(p.width, 480) << road << page;
      for (int other = 0; other < page; other++) EXPECT_NE(p.rgb, shots[other].rgb) << road << page << " is page " << other;
      const bool circle = page > 0;
      EXPECT_EQ(pixelsLike(p, kCircleColour, kCircleX, kCircleY, 18) > 300, circle) << road << page << ": hint circle";
      EXPECT_EQ(pixelsLike(p, kArrowColour, kKeysX, kKeysY, 100) > 200, !circle) << road << page << ": moving keys";
    }
    for (int page = 0; page < kPages; page++) {
      const std::string name = road + std::to_string(page);
      keepInLook(shot(name), "help-" + name);
    }
  }
  void expectCleanRun() {
    EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
  }
};

TEST_F(HelpPagesRoad, FromTheOptionsByKeysAndByTouch) {
  std::string s = kToOptions + key(kKey8, 6) + key(kKey8, 6) + key(kKey5, 20) + key(kKey5, 20);
  s += pages("keys-", key(kKey6, 12)) + key(kRightSoft, 12) + key(kRightSoft, 12);
  s += tap(kHelpRowX, kHelpRowY, 20) + tap(kControlsRowX, kControlsRowY, 20);
  s += pages("touch-", tap(kNextArrowX, kNextArrowY, 12)) + "quit\n";
  ASSERT_EQ(runHeadless(s, false, kRunSeconds), 0) << out();
  expectCleanRun();
  expectLessons("keys-");
  expectLessons("touch-");
  for (int page = 0; page < kPages; page++) {
    const std::string n = std::to_string(page);
    EXPECT_TRUE(samePage(readPng(shot("keys-" + n)), readPng(shot("touch-" + n)))) << "page " << n << " by touch";
  }
}

TEST_F(HelpPagesRoad, FromTheInGameMenuOfAMatch) {
  // A quick match from the main menu's first entry; the court waits for the user's serve when
  // the window loses the focus, and the menu opens; help is its third entry.
  std::string s = kToMainMenu + key(kKey5, 20) + key(kKey5, 12) + key(kKey5, 12) + key(kKey5, 20) + frames(60);
  s += key(kRightSoft, 200) + "frames 1\nfocus lose\nframes 2\nfocus gain\n" + frames(20);
  s += key(kKey8, 6) + key(kKey8, 6) + key(kKey5, 12) + key(kKey5, 12) + pages("pause-", key(kKey6, 12)) + "quit\n";
  ASSERT_EQ(runHeadless(s, false, kRunSeconds), 0) << out();
  expectCleanRun();
  expectLessons("pause-");
}

}  // namespace
}  // namespace sorv
