// The system's message box at a desktop (a virtual X server): the failed save of a quick
// match's start, over its set-up in the game's window, answered by Return and, in a second start, by a click, the match going
// on; the start's refusal of a cut data.bar in a window of the box's own, started as
// scripts/run.sh starts the game; a link that no browser opens told in the window; and a start
// with no display at all, which says so and ends.
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/virtual_x.h"

namespace sorv {
namespace {

using namespace std::chrono_literals;
using test::countLinesWith;
using test::has;
using test::Picture;
using test::ProgramRun;
using test::within;

// The box's title bar and button faces, as the box draws them.
constexpr uint32_t kTitleBar = 0x2c4c8c;
constexpr uint32_t kButtonFace = 0xc8ccd4;
// Far fewer than a title bar's pixels, far more than any screen of the game shows by chance.
constexpr int64_t kLeastTitlePixels = 4000;
constexpr const char* kSaveBox = "Your progress cannot be saved in ";
constexpr const char* kLinkBox = "The link could not be opened:\nhttp://example.invalid/game?id=rr&ctr&lang=EN&ctr=01\n";
// The main menu's fourth button (More games), window point = game point.
constexpr int kPromoButtonX = 600, kPromoButtonY = 110 + 3 * 70 + 30;

int64_t pixelsOf(const Picture& p, uint32_t rgb) {
  int64_t n = 0;
  for (uint32_t v : p.rgb) n += test::as565(v) == test::as565(rgb);
  return n;
}

// Where the pixels of that colour lie inside the area; w 0 when there are none.
test::Box boundsOf(const Picture& p, uint32_t rgb, const test::Box& area) {
  int32_t left = area.x + area.w, right = -1, top = area.y + area.h, bottom = -1;
  for (int32_t py = area.y; py < std::min(p.height, area.y + area.h); py++) {
    for (int32_t px = area.x; px < std::min(p.width, area.x + area.w); px++) {
      if (test::as565(p.at(px, py)) != test::as565(rgb)) continue;
      left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = std::max(bottom, py);
    }
  }
  return right < 0 ? test::Box{0, 0, 0, 0} : test::Box{left, top, right - left + 1, bottom - top + 1};
}

class RealWindowMessageBox : public test::WindowRun {
 protected:
  void SetUp() override {
    WindowRun::SetUp();
    keepErrors_ = true;
    env_["SORV_SEED"] = "2009";
    env_["SORV_VCLOCK"] = "1";
  }
  void TearDown() override {
    if (immutable_) std::system(("chattr -i '" + installFolder() + "'").c_str());
    WindowRun::TearDown();
  }
  std::string installFolder() const { return dir_ + "/root/Program Files/Kestovan/Sorvantel 2009"; }

  // The install folder made unwritable even for root; false when this file system cannot.
  bool makeInstallReadOnly() {
    immutable_ = std::system(("chattr +i '" + installFolder() + "' 2>/dev/null").c_str()) == 0;
    return immutable_ && !std::ofstream(installFolder() + "/probe.tmp").is_open();
  }

  // The window once the box is on it (its line is on the standard error before it shows).
  Picture boxShown(Window window, const char* text, const std::string& name) {
    Picture shown;
    within(60s, [&] {
      if (!has(errors(), text)) return false;
      shown = x_.capture(window, dir_ + "/" + name + ".xwd");
      return pixelsOf(shown, kTitleBar) >= kLeastTitlePixels;
    });
    test::writePng(shown, dir_ + "/" + name + ".png");
    return shown;
  }

  // The box of this run answered with that button.
  bool answered(int32_t result) const {
    return countLinesWith(trace(), "style=0x30 result=" + std::to_string(result)) >= std::max(runs_, 1);
  }

  // From the window's first picture to the quick match's set-up, whose start saves first.
  void toTheBox() {
    ASSERT_TRUE(within(120s, [&] { return countLinesWith(trace(), "state 63 -> 3 switch") > runs_; })) << trace();
    runs_++;
    for (const char* change : {"state 5 -> 6 switch", "state 6 -> 51 push"}) {
      ASSERT_TRUE(pressUntil("Return", [&] { return countLinesWith(trace(), change) >= runs_; }, 10s, 12))
          << change << "\n" << trace();
    }
    ASSERT_TRUE(pressUntil("Return", [&] { return countLinesWith(errors(), kSaveBox) >= runs_; }, 10s, 12))
        << trace();
  }

  // The player and the opponent picked, the match starts and its points are played.
  void theMatchGoesOn(Window window, int pointsBefore) {
    ASSERT_TRUE(pressUntil("Return", [&] { return countLinesWith(trace(), "state 52 -> 12 push") >= runs_; }, 10s, 12))
        << trace();
    EXPECT_TRUE(within(kMatchPatience, [&] { return countLinesWith(matchTrace(), "point ") > pointsBefore + 2; }))
        << matchTrace();
    EXPECT_LT(pixelsOf(x_.capture(window, dir_ + "/match.xwd"), kTitleBar), kLeastTitlePixels) << "the box is gone";
  }

  void endsClean() {
    EXPECT_EQ(countLinesWith(log(), "NullPointer"), 0) << log();
    EXPECT_EQ(countLinesWith(log(), "ArrayOutOfBound"), 0) << log();
  }

  bool immutable_ = false;
  int runs_ = 0;
};

TEST_F(RealWindowMessageBox, TheFailedSaveShowsInTheWindowAndReturnOrAClickAnswersItAndTheMatchGoesOn) {
  env_["SORV_AUTOPLAY"] = "1";
  env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  // A first start, writable, makes the saves; the install is then read-only.
  ASSERT_EQ(runHeadless("frames 100\nquit\n"), 0) << out();
  forgetTheHeadlessRun();
  if (!makeInstallReadOnly()) GTEST_SKIP() << "chattr +i cannot make the install folder read-only here";
  Window window = startInWindow("", test::VirtualX::kScreen16, true);
  ASSERT_NE(window, 0u) << log();
  ASSERT_TRUE(xdotool("windowactivate --sync " + std::to_string(window))) << "xdotool (scripts/deps.sh installs it)";

  for (const char* answer : {"Return", "click"}) {
    SCOPED_TRACE(answer);
    toTheBox();
    if (HasFatalFailure()) return;
    const Picture shown = boxShown(window, kSaveBox, std::string("save-box-") + answer);
    ASSERT_GE(pixelsOf(shown, kTitleBar), kLeastTitlePixels) << "no box in the window";
    const int points = countLinesWith(matchTrace(), "point ");
    if (std::string(answer) == "Return") {
      ASSERT_TRUE(pressUntil("Return", [&] { return answered(1); }, 5s, 6)) << trace();
    } else {
      // The OK button: the button face under the box's title bar, between its ends.
      const test::Box bar = boundsOf(shown, kTitleBar, {0, 0, shown.width, shown.height});
      const test::Box ok = boundsOf(shown, kButtonFace, {bar.x, bar.y + bar.h, bar.w, shown.height - bar.y - bar.h});
      ASSERT_GT(ok.w, 0) << "no button";
      const int32_t x = ok.x + ok.w / 2, y = ok.y + ok.h / 2;
      ASSERT_TRUE(actUntil(
          [&] {
            x_.pointTo(window, x, y);
            x_.click();
            return true;
          },
          [&] { return answered(1); }, 5s, 6))
          << trace();
    }
    EXPECT_EQ(countLinesWith(trace(), "msgbox"), runs_) << "told once a run";
    theMatchGoesOn(window, points);
    endsClean();
    if (runs_ == 2) break;
    // A second start of the same install, its window again.
    kill(game_, SIGTERM);
    ASSERT_EQ(wait(game_, 30), 0);
    game_ = spawn(executable("sorvantel"));
    window = x_.waitForWindow(Shell::kWindowTitle, 60s);
    ASSERT_NE(window, 0u) << log();
    ASSERT_TRUE(xdotool("windowactivate --sync " + std::to_string(window)));
  }
}

// As scripts/run.sh starts it: no video driver named, the desktop's display.
TEST_F(RealWindowMessageBox, ACutDataFileOpensTheBoxsOwnWindowAndTheStartEndsOnceAnswered) {
  const std::string data = installFolder() + "/data.bar";
  std::filesystem::resize_file(data, std::filesystem::file_size(data) / 2);
  ASSERT_TRUE(x_.start());
  env_.erase("SDL_VIDEODRIVER");
  env_["DISPLAY"] = x_.name();
  game_ = spawn("/usr/bin/env", {"-u", "SDL_VIDEODRIVER", executable("sorvantel")});
  const Window window = x_.waitForWindow(Shell::kDisplayName, 60s);
  ASSERT_NE(window, 0u) << errors();
  const Picture shown = boxShown(window, "data.bar is damaged", "own-box");
  EXPECT_GE(pixelsOf(shown, kTitleBar), kLeastTitlePixels);
  EXPECT_LE(shown.width, 480) << "a small window of the box's own";
  int status = 0;
  ASSERT_TRUE(actUntil(
      [&] {
        x_.pointTo(window, 20, 40);
        x_.tap(XK_Return);
        return true;
      },
      [&] { return waitpid(game_, &status, WNOHANG) == game_; }, 5s, 6));
  game_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_TRUE(answered(1)) << trace();
  endsClean();
}

TEST_F(RealWindowMessageBox, ALinkNoBrowserOpensIsToldAndTheGameGoesOn) {
  // An xdg-open that finds no browser, as on a desktop without one.
  const std::string bin = dir_ + "/bin";
  std::filesystem::create_directories(bin);
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nexit 3\n";
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  env_["PATH"] = bin + ":" + (path == nullptr ? "/usr/bin:/bin" : path);
  const Window window = startInWindow("", test::VirtualX::kScreen16, true);
  ASSERT_NE(window, 0u) << log();
  ASSERT_TRUE(xdotool("windowactivate --sync " + std::to_string(window))) << "xdotool (scripts/deps.sh installs it)";
  ASSERT_TRUE(within(120s, [&] { return has(trace(), "state 63 -> 3 switch"); })) << trace();
  ASSERT_TRUE(pressUntil("Return", [&] { return has(trace(), "state 5 -> 6 switch"); })) << trace();
  steadyWindow(window);
  ASSERT_TRUE(actUntil(
      [&] {
        x_.pointTo(window, kPromoButtonX, kPromoButtonY);
        x_.click();
        return true;
      },
      [&] { return has(trace(), "state 6 -> 58 push"); }, 3s, 10))
      << trace();
  steadyWindow(window);
  ASSERT_TRUE(pressUntil("Return", [&] { return has(errors(), kLinkBox); })) << trace();
  const Picture shown = boxShown(window, kLinkBox, "link-box");
  ASSERT_GE(pixelsOf(shown, kTitleBar), kLeastTitlePixels);
  EXPECT_TRUE(has(log(), "launch: xdg-open could not open http://example.invalid/game?id=rr&ctr&lang=EN&ctr=01 "
                         "(exit status 3)"))
      << log();
  // Escape answers OK alone; its release, which would minimise the game, stays the box's.
  ASSERT_TRUE(pressUntil("Escape", [&] { return answered(1); }, 5s, 6)) << trace();
  // The game goes on, its page back in the window.
  EXPECT_LT(pixelsOf(steadyWindow(window), kTitleBar), kLeastTitlePixels);
  EXPECT_TRUE(x_.viewable(window)) << "the window was minimised";
  EXPECT_EQ(waitpid(game_, nullptr, WNOHANG), 0) << "the game ended";
  EXPECT_TRUE(has(trace(), "create-process iexplore http://example.invalid/game?id=rr&ctr&lang=EN&ctr=01 result=fail"));
  endsClean();
}

// No display at all, started as scripts/run.sh starts it: no drawing into the terminal, but
// the message there and the end within seconds.
TEST_F(ProgramRun, NoDisplayIsSaidAndTheStartEndsWithOne) {
  keepErrors_ = true;
  env_.erase("SDL_VIDEODRIVER");
  env_.erase("DISPLAY");
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(wait(spawn("/usr/bin/env", {"-u", "SDL_VIDEODRIVER", "-u", "DISPLAY", executable("sorvantel")}), 5), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  EXPECT_TRUE(has(errors(), "Sorvantel 2009: the game could not start: SDL_Init failed: ")) << errors();
  EXPECT_TRUE(has(errors(), "(DISPLAY=unset)\n")) << errors();
  EXPECT_EQ(countLinesWith(log(), "NullPointer"), 0) << log();
}

}  // namespace
}  // namespace sorv
