// The system's message box at a desktop (a virtual X server): a save that fails once the
// install turns read-only during a quick match, told over the court in the game's window,
// answered by Return and, in a second start, by a click, the match going on; the start's
// refusal of a cut data.bar in a window of the box's own, started as scripts/run.sh starts the
// game; a link that no browser opens told in the window; and a start with no display at all,
// which says so and ends.
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/virtual_x.h"

namespace sorv {
namespace {

using namespace std::chrono_literals;
using namespace test;

// The box's title bar and button faces, as the box draws them.
constexpr uint32_t kTitleBar = 0x2c4c8c, kButtonFace = 0xc8ccd4;
// Far fewer than a title bar's pixels, far more than any screen of the game shows by chance.
constexpr int64_t kLeastTitlePixels = 4000;
constexpr int32_t kButtonHalfHeight = 15;
const std::string kLink = "http://example.invalid/game?id=rr&ctr&lang=EN&ctr=01";

bool sameColour(uint32_t a, uint32_t b) { return as565(a) == as565(b); }

int64_t pixelsOf(const Picture& p, uint32_t rgb) {
  return std::count_if(p.rgb.begin(), p.rgb.end(), [&](uint32_t v) { return sameColour(v, rgb); });
}

// The OK button's middle: the first button face down the title bar's middle column (the
// court's own colours may match either, but not at that column above the box).
std::optional<std::pair<int32_t, int32_t>> okButtonOf(const Picture& p) {
  std::vector<int32_t> columns;
  for (size_t i = 0; i < p.rgb.size(); i++) {
    if (sameColour(p.rgb[i], kTitleBar)) columns.push_back(static_cast<int32_t>(i % p.width));
  }
  if (columns.empty()) return std::nullopt;
  std::nth_element(columns.begin(), columns.begin() + columns.size() / 2, columns.end());
  const int32_t middle = columns[columns.size() / 2];
  for (int32_t y = 0, inBar = 0; y < p.height; y++) {
    inBar |= sameColour(p.at(middle, y), kTitleBar);
    if (inBar && sameColour(p.at(middle, y), kButtonFace)) return std::make_pair(middle, y + kButtonHalfHeight);
  }
  return std::nullopt;
}

class RealWindowMessageBox : public WindowRun {
 protected:
  void SetUp() override {
    WindowRun::SetUp();
    keepErrors_ = true;
    env_["SORV_SEED"] = "2009";
    env_["SORV_VCLOCK"] = "1";
  }
  void TearDown() override {
    makeInstallWritable();
    WindowRun::TearDown();
  }
  std::string installFolder() const { return dir_ + "/root/Program Files/Kestovan/Sorvantel 2009"; }

  // The install folder made unwritable even for root; false when this file system cannot.
  bool makeInstallReadOnly() {
    immutable_ = std::system(("chattr +i '" + installFolder() + "' 2>/dev/null").c_str()) == 0;
    return immutable_ && !std::ofstream(installFolder() + "/probe.tmp").is_open();
  }
  void makeInstallWritable() {
    if (immutable_) std::system(("chattr -i '" + installFolder() + "'").c_str());
    immutable_ = false;
  }

  // The game started (again) on a desktop with a window manager, its window active; 0 when
  // none came.
  Window startActive() {
    if (runs_ > 0) game_ = spawn(executable("sorvantel"));
    const Window window = runs_ == 0 ? startInWindow("", VirtualX::kScreen16, true)
                                     : x_.waitForWindow(Shell::kWindowTitle, 60s);
    return window != 0 && xdotool("windowactivate --sync " + std::to_string(window)) ? window : 0;
  }

  // From this run's first picture, Return until the game makes each change of state once
  // more than it had.
  void returnThrough(std::initializer_list<const char*> changes) {
    ASSERT_TRUE(within(120s, [&] { return countLinesWith(trace(), "state 63 -> 3 switch") > runs_; })) << trace();
    runs_++;
    for (const char* change : changes) {
      const int before = countLinesWith(trace(), change);
      ASSERT_TRUE(pressUntil("Return", [&] { return countLinesWith(trace(), change) > before; }, 10s, 12))
          << change << "\n" << trace();
    }
  }

  // The window once this run's box of that text is on it (its line is on the standard error
  // before it shows).
  Picture boxShown(Window window, const char* text, const std::string& name) {
    Picture shown;
    within(kMatchPatience, [&] {
      if (countLinesWith(errors(), text) < std::max(runs_, 1)) return false;
      shown = x_.capture(window, dir_ + "/" + name + ".xwd");
      return pixelsOf(shown, kTitleBar) >= kLeastTitlePixels;
    });
    writePng(shown, dir_ + "/" + name + ".png");
    EXPECT_GE(pixelsOf(shown, kTitleBar), kLeastTitlePixels) << "no box in the window\n" << trace();
    return shown;
  }

  // The box of this run answered with that button.
  bool answered(int32_t result) const {
    return countLinesWith(trace(), "style=0x30 result=" + std::to_string(result)) >= std::max(runs_, 1);
  }

  void endsClean() {
    EXPECT_EQ(countLinesWith(log(), "NullPointer"), 0) << log();
    EXPECT_EQ(countLinesWith(log(), "ArrayOutOfBound"), 0) << log();
  }

  bool immutable_ = false;
  int runs_ = 0;
};

// Every run starts on a writable install, so the set-up's own saves go through; the folder
// turns read-only once the match has its first point. The seeded match saves its achievements
// (record 14, a record or an unlock) during most of its first points, and what the first run
// could not keep is won again in the second: in either run the next of those saves fails and
// is told over the court.
TEST_F(RealWindowMessageBox, TheFailedSaveShowsOverAMatchAndReturnOrAClickAnswersItAndTheMatchGoesOn) {
  env_["SORV_AUTOPLAY"] = "1";
  env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  for (const std::string answer : {"Return", "click"}) {
    SCOPED_TRACE(answer);
    const Window window = startActive();
    ASSERT_NE(window, 0u) << log() << "xdotool (scripts/deps.sh installs it)";
    const int played = countLinesWith(matchTrace(), "point ");
    returnThrough({"state 5 -> 6 switch", "state 6 -> 51 push", "state 51 -> 52 push", "state 52 -> 12 push"});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(within(kMatchPatience, [&] { return countLinesWith(matchTrace(), "point ") > played; }))
        << matchTrace();
    if (!makeInstallReadOnly()) GTEST_SKIP() << "chattr +i cannot make the install folder read-only here";
    const auto ok = okButtonOf(boxShown(window, "Your progress cannot be saved in ", "save-box-" + answer));
    const std::string t = trace();
    EXPECT_TRUE(has(t.substr(t.rfind("\nstate ")), "-> 40 ")) << "over the match\n" << t;
    ASSERT_TRUE(ok) << "no button";
    const int points = countLinesWith(matchTrace(), "point ");
    const auto act = [&] {
      if (answer == "Return") return press("Return");
      x_.pointTo(window, ok->first, ok->second);
      x_.click();
      return true;
    };
    ASSERT_TRUE(actUntil(act, [&] { return answered(1); }, 5s, 6)) << trace();
    EXPECT_EQ(countLinesWith(trace(), "msgbox"), runs_) << "told once a run";
    // Points played after the answer, and the box gone from the window.
    EXPECT_TRUE(within(kMatchPatience, [&] { return countLinesWith(matchTrace(), "point ") > points + 1; }))
        << matchTrace();
    const Picture after = x_.capture(window, dir_ + "/match.xwd");
    writePng(after, dir_ + "/after-" + answer + ".png");
    EXPECT_LT(pixelsOf(after, kTitleBar), kLeastTitlePixels) << "the box is gone";
    endsClean();
    // The next start is on the same install, writable again.
    kill(game_, SIGTERM);
    ASSERT_EQ(wait(game_, 30), 0);
    game_ = -1;
    makeInstallWritable();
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
  EXPECT_LE(boxShown(window, "data.bar is damaged", "own-box").width, 480) << "a small window of the box's own";
  int status = 0;
  const auto act = [&] {
    x_.pointTo(window, 20, 40);
    x_.tap(XK_Return);
    return true;
  };
  ASSERT_TRUE(actUntil(act, [&] { return waitpid(game_, &status, WNOHANG) == game_; }, 5s, 6));
  game_ = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_TRUE(answered(1)) << trace();
  endsClean();
}

TEST_F(RealWindowMessageBox, ALinkNoBrowserOpensIsToldAndTheGameGoesOn) {
  // An xdg-open that finds no browser, as on a desktop without one.
  std::filesystem::create_directories(dir_ + "/bin");
  std::ofstream(dir_ + "/bin/xdg-open") << "#!/bin/sh\nexit 3\n";
  std::filesystem::permissions(dir_ + "/bin/xdg-open", std::filesystem::perms::owner_all);
  env_["PATH"] = dir_ + "/bin:/usr/local/bin:/usr/bin:/bin";
  const Window window = startActive();
  ASSERT_NE(window, 0u) << log() << "xdotool (scripts/deps.sh installs it)";
  returnThrough({"state 5 -> 6 switch"});
  ASSERT_TRUE(openPromotionByTouch(window)) << trace();
  steadyWindow(window);
  ASSERT_TRUE(pressUntil("Return", [&] { return has(errors(), "The link could not be opened:\n" + kLink + "\n"); }))
      << trace();
  boxShown(window, "The link could not be opened:", "link-box");
  EXPECT_TRUE(has(log(), "launch: xdg-open could not open " + kLink + " (exit status 3)")) << log();
  // Escape answers OK alone; its release, which would minimise the game, stays the box's.
  ASSERT_TRUE(pressUntil("Escape", [&] { return answered(1); }, 5s, 6)) << trace();
  // The game goes on, its page back in the window.
  EXPECT_LT(pixelsOf(steadyWindow(window), kTitleBar), kLeastTitlePixels);
  EXPECT_TRUE(x_.viewable(window)) << "the window was minimised";
  EXPECT_EQ(waitpid(game_, nullptr, WNOHANG), 0) << "the game ended";
  EXPECT_TRUE(has(trace(), "create-process iexplore " + kLink + " result=fail"));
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
