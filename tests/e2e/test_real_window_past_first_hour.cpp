// Past the first hour, in a real window on a virtual X server with a window manager, by keys
// and clicks a person gives: a quick match's serve award and records pages, then the main
// menu's Gold and rank after a restart on that save; the four controls pages and the
// credits left by a click on Back; a mixed-doubles tournament of eight teams played to its
// title, the game restarted before each round so that the load screen's card names it.
// Where a step cannot be seen in the trace, the window must come to show what the headless
// program shows after the same step. Every window's picture the road looks at is written
// to build/look as a PNG.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/script_input.h"
#include "tests/e2e/trace_fields.h"
#include "tests/e2e/virtual_x.h"

namespace sorv {
namespace {

using namespace std::chrono_literals;
using test::Box;
using test::countLinesWith;
using test::has;
using test::Picture;
using test::within;
using namespace test;  // the script helpers

// The main menu once its Gold has counted up and before its panel fades; the panel itself.
const std::string kToCountedPanel = "frames 59\n" + key(kKey5, 1) + await(6, 400) + frames(62);
constexpr Box kPanel = {0, 100, 236, 140}, kGoldLine = {10, 125, 220, 30};
// The main menu's buttons right of their cursor balls; the options' help and about rows;
// the help's controls row; the controls pages' next arrow and the page between the arrows.
constexpr Box kMenuButtons = {470, 95, 300, 300}, kPage = {100, 0, 600, 480}, kHelpRows = {0, 110, 360, 150};
constexpr int kRowX = 200, kHelpRowY = 245, kAboutRowY = 300, kControlsX = 150, kControlsY = 150;
constexpr int kNextPageX = 770, kNextPageY = 270, kPages = 4;
// The soft keys' corners, the main menu's Tournament button, the group's next arrow, and
// the load screen's card line naming the round.
constexpr int kLeftSoftX = 100, kRightSoftX = 700, kSoftY = 450, kTournamentX = 600, kTournamentY = 210;
constexpr int kNextGroupX = 520, kGroupY = 165;
constexpr Box kLoadPanel = {345, 20, 440, 390}, kGroupRow = {100, 140, 600, 50}, kCardRound = {340, 255, 330, 30};
constexpr Box kScreen = {0, 0, 800, 480};

class RealWindowPastFirstHour : public test::WindowRun {
 protected:
  void SetUp() override {
    WindowRun::SetUp();
    env_["SORV_SEED"] = "2009";
    env_["SORV_VCLOCK"] = "1";
    env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  }

  // The window at the main menu, its trace and logs its own.
  Window openAtMainMenu() {
    forgetTheHeadlessRun();
    std::remove((dir_ + "/match.txt").c_str());
    const Window window = startInWindow("", test::VirtualX::kScreen16, true);
    EXPECT_NE(window, 0u) << log();
    EXPECT_TRUE(xdotool("windowactivate --sync " + std::to_string(window))) << "xdotool (scripts/deps.sh installs it)";
    EXPECT_TRUE(within(120s, [&] { return has(trace(), "state 63 -> 3 switch"); })) << trace();
    EXPECT_TRUE(pressUntil("Return", [&] { return has(trace(), "state 5 -> 6 switch"); })) << trace();
    return window;
  }

  // Closes the window as its close button would, then the virtual X server the next start
  // makes anew; the run's log holds no runtime error.
  void closeClean(Window window) {
    x_.closeWindow(window);
    EXPECT_EQ(wait(game_, 20), 0);
    game_ = -1;
    x_.stop();
    EXPECT_EQ(countLinesWith(log(), "NullPointer"), 0) << log();
    EXPECT_EQ(countLinesWith(log(), "ArrayOutOfBound"), 0) << log();
  }

  // What the window shows, also written to build/look to be looked at.
  Picture keep(const Picture& p, const std::string& name) const {
    test::writePng(p, test::lookPath("window-" + name));
    return p;
  }
  Picture keep(Window window, const std::string& name) { return keep(x_.read(window), name); }

  // The window once the box holds still over two looks a third of a second apart.
  Picture settled(Window window, const Box& box) {
    Picture last = x_.read(window);
    within(30s, [&] {
      std::this_thread::sleep_for(330ms);
      Picture now = x_.read(window);
      const bool still = test::sameAt16Bits(now, last, box);
      last = std::move(now);
      return still;
    });
    return last;
  }

  // The headless program's shots along the script; whether it ran clean.
  bool headlessShots(const std::string& script) {
    const bool ran = runHeadless(script + "quit\n") == 0 && has(out(), "NullPointer 0 ArrayOutOfBound 0");
    EXPECT_TRUE(ran) << out() << log();
    return ran;
  }
  // Whether the window comes to show the headless shot in the box.
  bool showsAsHeadless(Window window, const std::string& name, const Box& box) {
    const Picture expected = shot(name);
    return within(kPressWait, [&] { return test::sameAt16Bits(x_.read(window), expected, box); });
  }
  // The act (a key or a click) until the window shows the headless shot in the box.
  bool untilAsHeadless(const std::function<bool()>& act, Window window, const std::string& name, const Box& box) {
    const Picture expected = shot(name);
    return actUntil(act, [&] { return test::sameAt16Bits(x_.read(window), expected, box); }, kPressWait, 10);
  }
  std::function<bool()> click(Window window, int x, int y) {
    return [this, window, x, y] {
      x_.pointTo(window, x, y);
      x_.click();
      return true;
    };
  }
  bool clickUntil(Window window, int x, int y, const std::function<bool()>& done) {
    return actUntil(click(window, x, y), done, kPressWait, 10);
  }
  bool traced(const std::string& change, int times = 1) const { return countLinesWith(trace(), change) >= times; }
};

TEST_F(RealWindowPastFirstHour, AQuickMatchsServeAwardThenItsGoldAndRankAfterARestart) {
  ASSERT_TRUE(headlessShots(kToCountedPanel + take("fresh")));
  ASSERT_TRUE(installData());
  env_["SORV_AUTOPLAY"] = "play";  // the computer plays the points; the pages are the person's
  onTheRealClock(kMatchClockSpeed);
  Window window = openAtMainMenu();
  for (const char* change : {"state 6 -> 51 push", "state 51 -> 52 push", "state 52 -> 12 push"}) {
    ASSERT_TRUE(pressUntil("Return", [&] { return traced(change); })) << change << "\n" << trace();
  }
  // No lesson first; then the hidden keys win the match once its first point is played.
  ASSERT_TRUE(pressUntil("F2", [&] { return has(matchTrace(), "match games="); })) << matchTrace();
  ASSERT_TRUE(within(kMatchPatience, [&] { return has(matchTrace(), "\npoint "); })) << matchTrace();
  const auto over = [&] { return has(matchTrace(), "\nover "); };
  ASSERT_TRUE(actUntil([&] { return press("0 0 0 1", 350); }, [&] { return traced("cheat 1") || over(); },
                       kSequenceWait, 60));
  ASSERT_TRUE(within(kMatchPatience, over)) << matchTrace();
  // The match-over pages, each left by OK: the statistics, the awards, the records.
  const Box pageTitle = {150, 10, 500, 60};
  Picture page = settled(window, pageTitle);
  for (const char* name : {"match-statistics", "match-awards", "match-records"}) {
    keep(page, name);
    const Picture before = page;
    ASSERT_TRUE(pressUntil("Return", [&] { return !test::sameAt16Bits(x_.read(window), before, pageTitle); })) << name;
    page = settled(window, pageTitle);
  }
  keep(page, "match-question");
  ASSERT_TRUE(pressUntil("F2", [&] { return traced("state 5 -> 6 switch", 2); })) << trace();
  closeClean(window);

  const std::vector<Fields> serves = linesOf(matchTrace(), "serve");
  ASSERT_FALSE(serves.empty()) << matchTrace();
  const std::vector<std::string> due = serveAwardsDue(serves);
  for (size_t i = 0; i < serves.size(); i++) EXPECT_EQ(serves[i].at("awards"), due[i]) << "serve " << i;

  // The save after a restart, headless on a copy of it (its menu then shows the panel the
  // window must show).
  const std::string root = env_["SORV_ROOT"];
  std::filesystem::copy(root, dir_ + "/copy", std::filesystem::copy_options::recursive);
  env_["SORV_ROOT"] = dir_ + "/copy";
  ASSERT_TRUE(headlessShots(kToCountedPanel + take("restart")));
  env_["SORV_ROOT"] = root;
  // Four times as fast: the panel's dozen seconds on the screen stay long enough to catch.
  onTheRealClock(4);
  window = openAtMainMenu();
  EXPECT_TRUE(showsAsHeadless(window, "restart", kPanel)) << "the panel with its Gold and rank";
  keep(window, "menu-after-restart");
  closeClean(window);
  EXPECT_FALSE(test::sameIn(readPng(shotPath("fresh")), readPng(shotPath("restart")), kGoldLine))
      << "the Gold earned shows";
}

TEST_F(RealWindowPastFirstHour, TheControlsPagesThenTheCreditsLeftByAClickOnBack) {
  std::string s = kToMainMenu + take("menu-0");
  for (int entry = 1; entry <= 5; entry++) s += key(kKey8, 6) + take("menu-" + std::to_string(entry));
  s += key(kKey5, 20) + tap(kRowX, kHelpRowY, 8) + take("help") + tap(kControlsX, kControlsY, 3) + take("page-0");
  for (int page = 1; page < kPages; page++) s += tap(kNextPageX, kNextPageY) + take("page-" + std::to_string(page));
  s += key(kRightSoft, 3) + take("help-again") + tap(kRightSoftX, kSoftY, 12) + take("options");
  ASSERT_TRUE(headlessShots(s));

  const Window window = openAtMainMenu();
  ASSERT_TRUE(showsAsHeadless(window, "menu-0", kMenuButtons));
  for (int entry = 1; entry <= 5; entry++) {
    ASSERT_TRUE(untilAsHeadless([&] { return press("Down"); }, window, "menu-" + std::to_string(entry), kMenuButtons))
        << entry;
  }
  ASSERT_TRUE(pressUntil("Return", [&] { return traced("state 6 -> 8 push"); })) << trace();
  ASSERT_TRUE(untilAsHeadless(click(window, kRowX, kHelpRowY), window, "help", kHelpRows));
  ASSERT_TRUE(untilAsHeadless(click(window, kControlsX, kControlsY), window, "page-0", kPage));
  keep(window, "controls-0");
  for (int page = 1; page < kPages; page++) {
    const std::string name = "page-" + std::to_string(page);
    ASSERT_TRUE(untilAsHeadless(click(window, kNextPageX, kNextPageY), window, name, kPage)) << name;
    keep(window, "controls-" + std::to_string(page));
  }
  ASSERT_TRUE(untilAsHeadless([&] { return press("F2"); }, window, "help-again", kHelpRows));
  ASSERT_TRUE(untilAsHeadless(click(window, kRightSoftX, kSoftY), window, "options", kScreen));
  ASSERT_TRUE(clickUntil(window, kRowX, kAboutRowY, [&] { return traced("state 8 -> 9 push"); })) << trace();
  std::this_thread::sleep_for(1s);
  keep(window, "credits");
  ASSERT_TRUE(clickUntil(window, kRightSoftX, kSoftY, [&] { return traced("state 9 -> 8 pop"); })) << trace();
  keep(settled(window, kScreen), "options-after-credits");
  closeClean(window);

  // The pages the window showed differ from one another.
  for (int a = 0; a < kPages; a++) {
    for (int b = a + 1; b < kPages; b++) {
      EXPECT_FALSE(test::sameIn(readPng(shotPath("page-" + std::to_string(a))),
                                readPng(shotPath("page-" + std::to_string(b))), kPage))
          << a << " / " << b;
    }
  }
}

// Mixed doubles, eight teams: the first start makes the tournament by clicks, each start
// after shows the round on the load screen's card and plays it from the table, won by the
// hidden keys; the last shows the title's card.
TEST_F(RealWindowPastFirstHour, AnEightTeamTournamentToItsTitleTheCardNamingEachRound) {
  env_["SORV_SEED"] = "2010";
  env_["SORV_AUTOPLAY"] = "1";
  const std::string toLoad = kToMainMenu + tap(kTournamentX, kTournamentY, 14);
  ASSERT_TRUE(headlessShots(toLoad + tap(kLeftSoftX, kSoftY, 4) + tap(kNextGroupX, kGroupY, 4) +
                           tap(kNextGroupX, kGroupY, 4) + take("mixed")));
  ASSERT_TRUE(installData());
  onTheRealClock(kMatchClockSpeed);
  // The first start makes the tournament: New, the group moved on to mixed doubles, then
  // the user and the partner as offered; the table is left as it first shows.
  Window window = openAtMainMenu();
  ASSERT_TRUE(clickUntil(window, kTournamentX, kTournamentY, [&] { return traced("state 6 -> 53 push"); }));
  const Picture empty = settled(window, kLoadPanel);
  ASSERT_TRUE(
      clickUntil(window, kLeftSoftX, kSoftY, [&] { return !test::sameAt16Bits(x_.read(window), empty, kLoadPanel); }));
  const Picture mixed = shot("mixed");
  ASSERT_TRUE(actUntil(click(window, kNextGroupX, kGroupY),
                       [&] { return test::sameAt16Bits(x_.read(window), mixed, kGroupRow); }, 1500ms, 12));
  ASSERT_TRUE(clickUntil(window, kLeftSoftX, kSoftY, [&] { return traced("state 53 -> 54 push"); })) << trace();
  ASSERT_TRUE(actUntil(click(window, kLeftSoftX, kSoftY), [&] { return traced("state 54 -> 57 push"); }, 3s, 10))
      << trace();
  keep(settled(window, kScreen), "table-new");
  closeClean(window);

  const char* rounds[] = {"quarter-final", "semi-final", "final", "title"};
  std::vector<Picture> cards;
  for (const char* round : rounds) {
    SCOPED_TRACE(round);
    window = openAtMainMenu();
    ASSERT_TRUE(clickUntil(window, kTournamentX, kTournamentY, [&] { return traced("state 6 -> 53 push"); }));
    cards.push_back(keep(settled(window, kCardRound), std::string("card-") + round));
    if (round == rounds[3]) {
      closeClean(window);
      break;
    }
    ASSERT_TRUE(pressUntil("Return", [&] { return traced("state 53 -> 57 push"); })) << trace();
    keep(settled(window, kScreen), std::string("table-before-") + round);
    ASSERT_TRUE(pressUntil("Return", [&] { return traced("state 57 -> 11 switch"); })) << trace();
    ASSERT_TRUE(within(kMatchPatience, [&] { return has(matchTrace(), "\npoint "); })) << matchTrace();
    keep(window, std::string("match-") + round);
    ASSERT_TRUE(decideTheMatch("1", 1)) << matchTrace() << trace();
    keep(settled(window, kScreen), std::string("table-after-") + round);
    closeClean(window);
    EXPECT_TRUE(has(matchTrace(), "doubles=1 category=4")) << matchTrace();
    EXPECT_TRUE(has(matchTrace(), "\nover winner=0")) << matchTrace();
  }
  ASSERT_EQ(cards.size(), 4u);
  for (size_t a = 0; a < cards.size(); a++) {
    for (size_t b = a + 1; b < cards.size(); b++) {
      EXPECT_FALSE(test::sameAt16Bits(cards[a], cards[b], kCardRound)) << rounds[a] << " / " << rounds[b];
    }
  }
}

}  // namespace
}  // namespace sorv
