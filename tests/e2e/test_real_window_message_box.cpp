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
#include <optional>
#include <string>
#include <utility>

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

// How often the text holds the part, which may span lines.
int occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) n++;
  return n;
}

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

  // The window once the box of that text is on it for the times-th time (its line is on the
  // standard error before it shows).
  Picture boxShown(Window window, const char* text, const std::string& name, int times = 1) {
    Picture shown;
    within(kMatchPatience, [&] {
      if (occurrences(errors(), text) < times) return false;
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

  // Return until the game makes that change of state once more than it had.
  void returnUntilNew(const char* change) {
    const int before = countLinesWith(trace(), change);
    ASSERT_TRUE(pressUntil("Return", [&] { return countLinesWith(trace(), change) > before; }, 10s, 12))
        << change << "\n" << trace();
  }

  // From the window's first picture through the set-up and the picks into a quick match, until
  // its first point is played.
  void intoAMatch() {
    ASSERT_TRUE(within(120s, [&] { return countLinesWith(trace(), "state 63 -> 3 switch") > runs_; })) << trace();
    runs_++;
    const int points = countLinesWith(matchTrace(), "point ");
    for (const char* change :
         {"state 5 -> 6 switch", "state 6 -> 51 push", "state 51 -> 52 push", "state 52 -> 12 push"}) {
      returnUntilNew(change);
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(within(kMatchPatience, [&] { return countLinesWith(matchTrace(), "point ") > points; }))
        << matchTrace();
  }

  // The last change of state the game traced.
  std::string lastStateChange() const {
    const std::string t = trace();
    const size_t at = t.rfind("\nstate ");
    return at == std::string::npos ? "" : t.substr(at + 1, t.find('\n', at + 1) - at - 1);
  }

  void endsClean() {
    EXPECT_EQ(countLinesWith(log(), "NullPointer"), 0) << log();
    EXPECT_EQ(countLinesWith(log(), "ArrayOutOfBound"), 0) << log();
  }

  bool immutable_ = false;
  int runs_ = 0;
};

// The OK button's middle: the button face met first going down the box's middle from its title
// bar, and its bounds there (the court's own colours may match it below the box).
std::optional<std::pair<int32_t, int32_t>> okButtonOf(const Picture& shown) {
  constexpr int32_t kButtonHeightAndSome = 40;
  const test::Box bar = boundsOf(shown, kTitleBar, {0, 0, shown.width, shown.height});
  if (bar.w == 0) return std::nullopt;
  const int32_t middle = bar.x + bar.w / 2;
  for (int32_t y = bar.y + bar.h; y < shown.height; y++) {
    if (test::as565(shown.at(middle, y)) != test::as565(kButtonFace)) continue;
    const test::Box ok = boundsOf(shown, kButtonFace, {bar.x, y, bar.w, kButtonHeightAndSome});
    return std::make_pair(ok.x + ok.w / 2, ok.y + ok.h / 2);
  }
  return std::nullopt;
}

// Every run starts on a writable install, so the set-up's own saves go through; the folder
// turns read-only once the match has its first point. The seeded match saves its achievements
// (record 14, a record or an unlock) during most of its first points, and what the first run
// could not keep is won again in the second: in either run the next of those saves fails and
// is told over the court.
TEST_F(RealWindowMessageBox, TheFailedSaveShowsOverAMatchAndReturnOrAClickAnswersItAndTheMatchGoesOn) {
  env_["SORV_AUTOPLAY"] = "1";
  env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  Window window = startInWindow("", test::VirtualX::kScreen16, true);
  ASSERT_NE(window, 0u) << log();
  ASSERT_TRUE(xdotool("windowactivate --sync " + std::to_string(window))) << "xdotool (scripts/deps.sh installs it)";

  for (const char* answer : {"Return", "click"}) {
    SCOPED_TRACE(answer);
    intoAMatch();
    if (HasFatalFailure()) return;
    if (!makeInstallReadOnly()) GTEST_SKIP() << "chattr +i cannot make the install folder read-only here";
    const Picture shown = boxShown(window, kSaveBox, std::string("save-box-") + answer, runs_);
    ASSERT_GE(pixelsOf(shown, kTitleBar), kLeastTitlePixels) << "no box in the window\n" << matchTrace();
    EXPECT_TRUE(has(lastStateChange(), "-> 40 ")) << "over the match: " << lastStateChange();
    const int points = countLinesWith(matchTrace(), "point ");
    if (std::string(answer) == "Return") {
      ASSERT_TRUE(pressUntil("Return", [&] { return answered(1); }, 5s, 6)) << trace();
    } else {
      const auto ok = okButtonOf(shown);
      ASSERT_TRUE(ok) << "no button";
      ASSERT_TRUE(actUntil(
          [&] {
            x_.pointTo(window, ok->first, ok->second);
            x_.click();
            return true;
          },
          [&] { return answered(1); }, 5s, 6))
          << trace();
    }
    EXPECT_EQ(countLinesWith(trace(), "msgbox"), runs_) << "told once a run";
    // Points played after the answer, and the box gone from the window.
    EXPECT_TRUE(within(kMatchPatience, [&] { return countLinesWith(matchTrace(), "point ") > points + 1; }))
        << matchTrace();
    const Picture after = x_.capture(window, dir_ + "/match.xwd");
    test::writePng(after, dir_ + "/after-" + answer + ".png");
    EXPECT_LT(pixelsOf(after, kTitleBar), kLeastTitlePixels) << "the box is gone";
    endsClean();
    if (runs_ == 2) break;
    // A second start of the same install, writable again, its window again.
    kill(game_, SIGTERM);
    ASSERT_EQ(wait(game_, 30), 0);
    makeInstallWritable();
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
  ASSERT_TRUE(openPromotionByTouch(window)) << trace();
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
