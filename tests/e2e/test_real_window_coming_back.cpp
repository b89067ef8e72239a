// Leaving the game and coming back, in a real window on a virtual X server with a window
// manager, by keys a person presses: the window manager's own minimise, then Escape (or the
// right Windows key) in the middle of a point minimises the window and the match stands
// still while it is away; restoring it as a task list does (the window manager activates it)
// or as a desktop tool does (the window mapped again) brings the match back, and after a key
// it goes on from where it stood. A second start while the first lies minimised brings the
// first back on the screen and ends by itself, leaving one copy.
//
// The computer plays the user's side (SORV_AUTOPLAY), so a match that goes on writes points
// to the match trace without further keys; the frames run on the real clock, eight times as
// fast (SORV_CLOCK_SPEED), so a point takes seconds rather than a minute.
#include <chrono>
#include <string>
#include <thread>

#include "tests/e2e/virtual_x.h"

namespace sorv {
namespace {

using namespace std::chrono_literals;
using test::countLinesWith;
using test::has;
using test::within;

constexpr const char* kMatchHeader = "match games=2 sets=1 doubles=0 category=0 court=1";
constexpr int kClockSpeed = 8;
// The scenes between two points take about 30 frames, some 4 s of the game's time; a point
// takes longer. So this long after a point ends the next one is being played.
constexpr auto kIntoThePoint = 6000ms / kClockSpeed;
// Long enough for a running match to show it runs on the next point's line: some 110 frames.
constexpr auto kAway = 16000ms / kClockSpeed;

class RealWindowComingBack : public test::WindowRun {
 protected:
  void SetUp() override {
    WindowRun::SetUp();
    env_["SORV_SEED"] = "2009";
    env_["SORV_AUTOPLAY"] = "1";
    env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
    env_["SORV_CLOCK_SPEED"] = std::to_string(kClockSpeed);
  }

  int points() const { return countLinesWith(matchTrace(), "point "); }

  // The window shows something else than it did within the time.
  bool pictureMoves(Window window) {
    const test::Picture before = x_.capture(window, dir_ + "/before.xwd");
    return !before.rgb.empty() && within(20s, [&] {
      const test::Picture now = x_.capture(window, dir_ + "/now.xwd");
      return !now.rgb.empty() && now.rgb != before.rgb;
    });
  }

  // Back on the screen, a key (the centre key: it leaves the in-game menu by its first
  // entry, where the match comes back to one), and the match goes on: the point it left
  // ends, its picture moves, and it is still the one match.
  void goesOnAfterAKey(Window window, const char* how) {
    SCOPED_TRACE(how);
    ASSERT_TRUE(within(30s, [&] { return x_.viewable(window); })) << "the window is back";
    const int before = points();
    ASSERT_TRUE(pressUntil("Return", [&] { return points() > before; }, kPressWait, 20)) << matchTrace();
    pointEnded_ = std::chrono::steady_clock::now();
    EXPECT_TRUE(pictureMoves(window));
    EXPECT_EQ(countLinesWith(matchTrace(), "match games="), 1) << "the same match goes on\n" << matchTrace();
    EXPECT_FALSE(has(log(), "NullPointer")) << log();
  }

  // Into the point after the last one ended, then the key (X's name for it): the window is
  // off the screen and the match stands still.
  void leaveBy(Window window, const char* key) {
    SCOPED_TRACE(key);
    std::this_thread::sleep_until(pointEnded_ + kIntoThePoint);
    const int shown = taskBarShown();
    ASSERT_TRUE(actUntil([&] { return press(key); }, [&] { return !x_.viewable(window); }, kPressWait, 5));
    standsStill(shown);
  }

  // The game paused when the window went (the shell shows the phone's task bar as it tells
  // the game), and no point is played while it is away.
  void standsStill(int taskBarShownBefore) {
    EXPECT_TRUE(within(kPressWait, [&] { return taskBarShown() > taskBarShownBefore; })) << trace();
    const int left = points();
    std::this_thread::sleep_for(kAway);
    EXPECT_EQ(points(), left) << "no point is played while the window is away\n" << matchTrace();
  }

  int taskBarShown() const { return countLinesWith(trace(), "show-window class=HHTaskBar cmd=show"); }

  std::chrono::steady_clock::time_point pointEnded_;
};

TEST_F(RealWindowComingBack, EscapeOrTheWindowManagersMinimiseThenARestoreOrASecondStartAndTheMatchGoesOn) {
  const Window window = startInWindow("", test::VirtualX::kScreen16, true);
  ASSERT_NE(window, 0u) << log();
  const std::string id = std::to_string(window);
  ASSERT_TRUE(xdotool("windowactivate --sync " + id)) << "xdotool (scripts/deps.sh installs it)";
  ASSERT_TRUE(within(120s, [&] { return has(trace(), "state 63 -> 3 switch"); })) << trace();
  for (const char* change : {"state 5 -> 6 switch", "state 6 -> 51 push", "state 51 -> 52 push", "state 52 -> 12 push"}) {
    ASSERT_TRUE(pressUntil("Return", [&] { return has(trace(), change); })) << change << "\n" << trace();
  }
  // The tutorial question's "no", then the first point played.
  ASSERT_TRUE(pressUntil("F2", [&] { return has(matchTrace(), kMatchHeader); })) << matchTrace() << trace();
  ASSERT_TRUE(within(kMatchPatience, [&] { return points() >= 1; })) << matchTrace();
  pointEnded_ = std::chrono::steady_clock::now();

  // The window manager's own minimise, the window's first loss of the focus since the start,
  // and its restore.
  std::this_thread::sleep_until(pointEnded_ + kIntoThePoint);
  const int shown = taskBarShown();
  ASSERT_TRUE(xdotool("windowminimize --sync " + id));
  standsStill(shown);
  ASSERT_TRUE(xdotool("windowactivate --sync " + id));
  goesOnAfterAKey(window, "minimised by the window manager");

  // Escape in the middle of a point; the task list's activation brings it back.
  leaveBy(window, "Escape");
  EXPECT_TRUE(has(trace(), "iconify class=KestovanGame"));
  ASSERT_TRUE(xdotool("windowactivate --sync " + id));
  goesOnAfterAKey(window, "restored by the task list");
  EXPECT_TRUE(has(trace(), "foreground class=KestovanGame")) << trace();

  // The right Windows key minimises the game's window as the phone's did (its ShowWindow);
  // a desktop tool maps it again.
  leaveBy(window, "Super_R");
  ASSERT_TRUE(xdotool("windowmap --sync " + id));
  goesOnAfterAKey(window, "the right Windows key, mapped again");

  // Escape again, then the game is started a second time: the second brings the first back
  // and ends with 0; the first is the one copy that runs.
  leaveBy(window, "Escape");
  const pid_t second = spawn(executable("sorvantel"));
  EXPECT_EQ(wait(second, 60), 0);
  EXPECT_EQ(waitpid(game_, nullptr, WNOHANG), 0) << "the first still runs";
  goesOnAfterAKey(window, "brought back by a second start");
}

}  // namespace
}  // namespace sorv
