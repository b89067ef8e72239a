// The main menu's Gold panel on a played save: a fresh save shows 0 Gold and its rank; a won
// quick match earns Gold, and back on the menu, and again after a restart on that save, the
// panel shows the new total with the rank line under it.
#include <string>

#include "tests/e2e/picture.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/script_input.h"

namespace sorv {
namespace {

using namespace test;

constexpr int kRunSeconds = 240;
// From the main menu's arrival the panel's Gold has counted up to the total (frame 56) and
// the panel has not begun to fade (frame 72).
constexpr int kCountedFrames = 62;
// The panel (menu 5 item 11 once slid in) and its two lines, Gold and rank.
constexpr Box kPanel = {0, 100, 236, 140}, kGoldLine = {10, 125, 220, 30}, kRankLine = {10, 175, 220, 30};

class GoldPanelRoad : public SeededRoad {
 protected:
  void SetUp() override {
    SeededRoad::SetUp();
    env_["SORV_VCLOCK"] = "1";
    env_["SORV_AUTOPLAY"] = "play";
  }
  std::string atTheMenu(const std::string& name) const { return await(6, 400) + frames(kCountedFrames) + shotLine(name); }
  int play(const std::string& script) {
    const int rc = runHeadless(script, false, kRunSeconds);
    EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out() << log();
    return rc;
  }
};

TEST_F(GoldPanelRoad, AWonMatchsGoldAndRankShowOnTheMenuAndAfterARestart) {
  // Quick match by its set-up pages, the user's side played by the computer until the hidden
  // keys win it; the match-over pages by Return, then back to the menu.
  std::string s = "frames 59\n" + key(kKey5, 1) + atTheMenu("fresh");
  s += key(kKey5, 12) + key(kKey5, 6) + key(kKey5, 4) + key(kKey5, 4) + frames(80) + key(kRightSoft, 60);
  s += await(40, 600) + frames(250) + cheat(kKey1) + "await match 7 3000\n" + frames(20);
  s += key(kKey5, 20) + key(kKey5, 20) + key(kKey5, 20) + key(kRightSoft, 3) + atTheMenu("after-match") + "quit\n";
  ASSERT_EQ(play(s), 0);
  ASSERT_TRUE(has(trace(), "state 11 -> 40 switch")) << "the match was played\n" << trace();
  ASSERT_TRUE(has(trace(), "state 40 -> 4 switch")) << trace();

  ASSERT_EQ(play("frames 59\n" + key(kKey5, 1) + atTheMenu("restart") + "quit\n"), 0);

  const Picture fresh = readPng(shot("fresh")), after = readPng(shot("after-match")), restart = readPng(shot("restart"));
  EXPECT_FALSE(sameIn(fresh, after, kGoldLine)) << "the Gold earned is counted in";
  EXPECT_TRUE(sameIn(fresh, after, kRankLine)) << "the rank line stands under the Gold";
  EXPECT_TRUE(sameIn(after, restart, kPanel)) << "the same panel after a restart";
}

}  // namespace
}  // namespace sorv
