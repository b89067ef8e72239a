// The menus as a player sees them on the shipped pictures, walked by keys from the boot: the
// boot screen, the title, the main menu at rest and with its second entry lit, the options,
// the quick match's set-up and both selections, the loading screen, and in the match the
// in-game menu on its first and second entries and its help pages; the achievements table
// and browser; the Serve game's tutorial pages. The shots go into the build's look/ folder to be looked at, and
// each is held to the hash it had when it was last looked at and found right.
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/picture.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/script_input.h"

namespace sorv {
namespace {

using namespace test;

constexpr int kRunSeconds = 120;

std::string down(int times) {
  std::string s;
  for (int i = 0; i < times; i++) s += key(kKey8, 6);
  return s;
}
std::string up(int times) {
  std::string s;
  for (int i = 0; i < times; i++) s += key(kKey2, 6);
  return s;
}

class MenuLookRoad : public SeededRoad {
 protected:
  void SetUp() override {
    SeededRoad::SetUp();
    env_["SORV_VCLOCK"] = "1";
  }
  // Each shot copied into build/look/ under the prefix and held to its hash.
  void keep(const std::string& prefix, const std::vector<std::pair<const char*, uint64_t>>& shots) {
    for (const auto& [name, want] : shots) {
      keepInLook(shot(name), prefix + name);
      const uint64_t hash = pixelHash(readPng(shot(name)));
      EXPECT_EQ(hash, want) << name << std::hex << ": 0x" << hash;
    }
  }
};

TEST_F(MenuLookRoad, EveryScreenOnTheWayToAMatchAndItsMenu) {
  std::string s = frames(3) + shotLine("boot") + frames(55) + shotLine("title") + frames(1) + key(kKey5, 25) +
                  shotLine("menu") + key(kKey8, 12) + shotLine("menu-second");
  // The options are the main menu's sixth entry.
  s += down(4) + frames(6) + key(kKey5, 20) + shotLine("options") + key(kRightSoft, 20);
  // Back up to the quick match: its set-up, the player's selection, the loading screen.
  s += up(5) + frames(6) + key(kKey5, 20) + shotLine("setup") + key(kKey5, 12) + shotLine("selection-first") +
       key(kKey5, 12) + shotLine("selection-opponent") + key(kKey5, 20) + shotLine("loading");
  // No tutorial; the court waits for the user's serve when the window loses the focus.
  s += frames(60) + key(kRightSoft, 200) + "frames 1\nfocus lose\nframes 2\nfocus gain\n" + frames(20) +
       shotLine("pause");
  // The in-game menu on its second entry, its up arrow under the statistics; its help (the
  // third entry): the controls pages, turned once.
  s += down(1) + frames(6) + shotLine("pause-second") + down(1) + frames(6) + key(kKey5, 12) + key(kKey5, 12) +
       shotLine("help") + key(kKey6, 12) + shotLine("help-next") + "quit\n";
  ASSERT_EQ(runHeadless(s, false, kRunSeconds), 0) << out();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
  for (const char* change : {"state 6 -> 8 push", "state 6 -> 51 push", "state 52 -> 12 push", "state 40 -> 42 push"}) {
    EXPECT_TRUE(has(trace(), change)) << change << "\n" << trace();
  }
  keep("menus-", {
      {"boot", 0x5faf007f80474cc5ull}, {"title", 0x36a4871967eae241ull}, {"menu", 0x1369ce54baaf3be2ull},
      {"menu-second", 0x36200cd654a09f22ull}, {"options", 0x0b3a2cd7caaff955ull}, {"setup", 0xb4c5a88ef6975b0full},
      {"selection-first", 0x6dc18df882921bf8ull}, {"selection-opponent", 0x63b51a9907ef602eull}, {"loading", 0x663aa26b437f7dfbull},
      {"pause", 0x5adb9f6fa8a65debull}, {"pause-second", 0xf5d40168defb7e1dull}, {"help", 0x1cd9b0e69ee1feb0ull},
      {"help-next", 0x86da8661c28543adull},
  });
}

// The achievements table and browser, the rank footer centred under each.
TEST_F(MenuLookRoad, TheAchievementsTableAndBrowserWithTheirFooters) {
  const std::string s = kToMainMenu + down(4) + key(kKey5, 14) + shotLine("achievements") + key(kKey5, 6) +
                        shotLine("achievement-browser") + "quit\n";
  ASSERT_EQ(runHeadless(s, false, kRunSeconds), 0) << out();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
  EXPECT_TRUE(has(trace(), "state 60 -> 61 push")) << trace();
  keep("menus-", {{"achievements", 0x846ef4e8c420888full}, {"achievement-browser", 0x9dc1ce854d07bd8dull}});
}

// Training's Serve game asks whether to show its tutorial; yes, and Return turns its pages,
// each standing on the band over the court, the board under the band and not over the words.
TEST_F(MenuLookRoad, TheServeTutorialsPagesOverTheCourt) {
  std::string s = kToMainMenu + "training 0 0\n" + await(44, 120) + frames(5) + shotLine("tutorial-question");
  for (int page = 0; page < 4; page++) s += key(kKey5, 10) + shotLine("tutorial-" + std::to_string(page + 1));
  s += key(kKey5, 40) + shotLine("tutorial-over") + "quit\n";
  ASSERT_EQ(runHeadless(s, false, kRunSeconds), 0) << out();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
  EXPECT_TRUE(has(trace(), "state 11 -> 44 switch")) << trace();
  const char* pages[] = {"tutorial-question", "tutorial-1", "tutorial-2", "tutorial-3", "tutorial-4", "tutorial-over"};
  for (size_t i = 1; i < std::size(pages); i++) {
    EXPECT_NE(readPng(shot(pages[i])).rgb, readPng(shot(pages[i - 1])).rgb) << pages[i] << ": Return turned nothing";
  }
  keep("training-", {
      {"tutorial-question", 0x8c1ce67f5f4c1360ull}, {"tutorial-1", 0x8558aa6a0e3c7d0full},
      {"tutorial-2", 0xfcc2f87f33f1de78ull},        {"tutorial-3", 0x7453f144eeebb5d4ull},
      {"tutorial-4", 0xd1713f2394767868ull},        {"tutorial-over", 0x2c2c62a5e62f3af2ull},
  });
}

}  // namespace
}  // namespace sorv
