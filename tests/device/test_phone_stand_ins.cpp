#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <new>
#include <string>

#include "device/platform/memory_status.h"
#include "device/platform/paths.h"
#include "device/platform/power_state.h"
#include "device/platform/processes.h"
#include "device/platform/windows.h"
#include "device/program.h"

namespace sorv {
namespace {

// Values at or above 2^32 clamp to 0xFFFFFFFF. Without the clamp, 4294967296 would truncate to 0
// and 0x1000011FF to 0x11FF, which would both read as almost no memory. Hex with a 0x prefix is
// accepted.
TEST(MemoryStatus, FreeMemorySaturatesInsteadOfWrapping) {
  const struct {
    const char* value;
    uint32_t expected;
  } cases[] = {{"1000", 1000},
               {"0x1200000", 0x1200000},
               {"4294967295", 0xFFFFFFFFu},
               {"4294967296", 0xFFFFFFFFu},  // 4 GiB would wrap to 0
               {"0x1000011FF", 0xFFFFFFFFu},
               {"99999999999999999999999", 0xFFFFFFFFu}};
  for (const auto& c : cases) {
    setenv("SORV_AVAIL_PHYS", c.value, 1);
    EXPECT_EQ(platform::availablePhysicalMemory(), c.expected) << c.value;
  }
  // Not a number: the host's figure, whatever it is, and never a wrapped small one.
  setenv("SORV_AVAIL_PHYS", "-5", 1);
  // "-5" is refused as a number rather than wrapped to 0xFFFFFFFB. Only inequality is checked,
  // since the fallback is the host's real figure.
  EXPECT_NE(platform::availablePhysicalMemory(), static_cast<uint32_t>(-5));
  unsetenv("SORV_AVAIL_PHYS");
  // 0x1FFFFFFFF is clamped to the ceiling, while 0xFFFFFFFE, one below it, passes unchanged.
  EXPECT_EQ(platform::saturateToDword(0x1FFFFFFFFull), 0xFFFFFFFFu);
  EXPECT_EQ(platform::saturateToDword(0xFFFFFFFEull), 0xFFFFFFFEu);
}

TEST(PowerState, NamesGiveFlagsAndAnythingElseFails) {
  uint32_t flags = 0;
  platform::setPowerState("unattended");
  ASSERT_TRUE(platform::systemPowerState(flags));
  EXPECT_NE(flags & platform::kPowerStateUnattended, 0u);
  platform::setPowerState("on");
  ASSERT_TRUE(platform::systemPowerState(flags));
  EXPECT_EQ(flags & platform::kPowerStateUnattended, 0u);
  platform::setPowerState("asleep");
  // Presetting 7 shows that a failed query leaves the caller's flags untouched instead of clearing
  // them.
  flags = 7;
  EXPECT_FALSE(platform::systemPowerState(flags));
  EXPECT_EQ(flags, 7u);
  platform::setPowerState("");
}

// After a reset the table already holds the task bar and input panel. Passing "" as the title
// still finds the panel by class, so an empty title does not narrow the search.
TEST(Windows, ThePhonesWindowsAndTheGamesAreFoundByClassAndTitle) {
  char root[] = "/tmp/sorv-windows-XXXXXX";
  ASSERT_NE(mkdtemp(root), nullptr);
  platform::setRootDir(root);
  platform::resetWindows();
  EXPECT_NE(platform::findWindow("HHTaskBar", nullptr), platform::kNoWindow);
  EXPECT_NE(platform::findWindow("SipWndClass", ""), platform::kNoWindow);
  EXPECT_EQ(platform::findWindow(nullptr, "Kestovan - Sorvantel 2009"), platform::kNoWindow);
  // Before the game window exists the desktop is in front, and creating the app window brings it
  // to the front.
  EXPECT_EQ(platform::foregroundWindow(), platform::desktopWindow());
  platform::WindowHandle game = platform::createAppWindow("KestovanGame", "Kestovan - Sorvantel 2009");
  EXPECT_EQ(platform::findWindow(nullptr, "Kestovan - Sorvantel 2009"), game);
  EXPECT_EQ(platform::findWindow("KestovanGame", nullptr), game);
  EXPECT_EQ(platform::foregroundWindow(), game);
  // The low bit of a handle is the phone's "bring to front" habit, not another window.
  EXPECT_TRUE(platform::setForegroundWindow(platform::desktopWindow()));
  EXPECT_TRUE(platform::setForegroundWindow(game | 1));
  EXPECT_EQ(platform::foregroundWindow(), game);
  // Minimising the front window hands the front back to the desktop.
  platform::showWindow(game, platform::kSwMinimize);
  EXPECT_EQ(platform::foregroundWindow(), platform::desktopWindow());
  platform::WindowHandle taskBar = platform::findWindow("HHTaskBar", nullptr);
  platform::showWindow(taskBar, platform::kSwHide);
  EXPECT_FALSE(platform::isWindowVisible(taskBar));
  // Showing kNoWindow reports failure instead of acting on some other window.
  EXPECT_FALSE(platform::showWindow(platform::kNoWindow, platform::kSwShow));
  // Once destroyed, the window is no longer found by class, so its handle does not linger in the
  // table.
  platform::destroyAppWindow(game);
  EXPECT_EQ(platform::findWindow("KestovanGame", nullptr), platform::kNoWindow);
  platform::resetWindows();
  platform::setRootDir("");
  EXPECT_EQ(std::system((std::string("rm -rf ") + root).c_str()), 0);
}

TEST(Processes, LaunchesFollowTheControl) {
  // With the variable unset, a launch reports success. While it is "fail", both createProcess and
  // shellExecute report failure.
  unsetenv("SORV_CREATEPROCESS");
  EXPECT_TRUE(platform::createProcess("iexplore", "http://a.example/"));
  setenv("SORV_CREATEPROCESS", "fail", 1);
  EXPECT_FALSE(platform::createProcess("iexplore", "http://a.example/"));
  EXPECT_FALSE(platform::shellExecute("\\Windows\\cprog.exe"));
  unsetenv("SORV_CREATEPROCESS");
}

}  // namespace
}  // namespace sorv

namespace sorv {
namespace {

// With a fresh root and no game window, bringRunningInstanceForward finds no other copy and
// returns false, installing a new handler along the way. Calling that handler prints the
// out-of-store line to stdout and throws std::bad_alloc, so operator new stops retrying. The
// previous handler is saved and restored so later tests are unaffected.
TEST(ProgramStart, OperatorNewFailureIsReportedAndRaised) {
  char root[] = "/tmp/sorv-start-XXXXXX";
  ASSERT_NE(mkdtemp(root), nullptr);
  platform::setRootDir(root);
  platform::resetWindows();
  std::new_handler previous = std::get_new_handler();
  int status = -1;
  EXPECT_FALSE(bringRunningInstanceForward(status));
  std::new_handler handler = std::get_new_handler();
  ASSERT_NE(handler, nullptr);
  testing::internal::CaptureStdout();
  EXPECT_THROW(handler(), std::bad_alloc);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR: Operator new failed: out of store.\n");
  std::set_new_handler(previous);
  platform::setRootDir("");
  EXPECT_EQ(std::system((std::string("rm -rf ") + root).c_str()), 0);
}

// One copy per store even where its lock file cannot be opened: any lock another process
// holds keeps a second copy out and shows its window, until it ends.
TEST(ProgramStart, AnyLockAnotherCopyHoldsKeepsTheSecondOut) {
  constexpr const char* kTitle = "Kestovan - Sorvantel 2009";
  char dir[] = "/tmp/sorv-locks-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  // Unopenable even by root: the lock file a link to nowhere, a store or runtime folder below a file.
  const std::string store = std::string(dir) + "/store", run = std::string(dir) + "/run";
  const std::string file = std::string(dir) + "/file", noStore = file + "/store";
  ASSERT_EQ(mkdir(store.c_str(), 0700) | mkdir(run.c_str(), 0700) | close(creat(file.c_str(), 0600)), 0);
  ASSERT_EQ(symlink("/nowhere/lock", (store + "/window-Kestovan___Sorvantel_2009.lock").c_str()), 0);
  // Points a copy at both places it locks in: the store root and XDG_RUNTIME_DIR.
  auto reach = [](const std::string& root, const std::string& runtime) {
    platform::setRootDir(root);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  };
  // The other copy's store and runtime folder, then the second's.
  const std::string cases[][4] = {{store, run, store, run}, {store, file, store, file},
                                  {noStore, run, noStore, run}, {store, file, store, run}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0] + " " + c[1] + ", " + c[2] + " " + c[3]);
    platform::resetWindows();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The child reports 'y' or 'n' on the pipe and then pauses, so its locks stay held until the
    // parent kills it.
    const pid_t other = fork();
    if (other == 0) {
      reach(c[0], c[1]);
      (void)!write(ready[1], platform::takeInstanceLock(kTitle) ? "y" : "n", 1);
      pause();
    }
    ASSERT_GT(other, 0);
    char took = '?';
    // The read blocks until the child has tried, so the parent's own attempt never races ahead of
    // it.
    EXPECT_EQ(read(ready[0], &took, 1) == 1 ? took : '?', 'y');
    reach(c[2], c[3]);
    std::string whyNone;
    EXPECT_FALSE(platform::takeInstanceLock(kTitle, &whyNone));
    // Being kept out by a running copy is not a failure, so no reason is given.
    EXPECT_EQ(whyNone, "");
    EXPECT_NE(platform::findWindow(nullptr, kTitle), platform::kNoWindow) << "its window is found";
    // Killing the child with SIGKILL gives it no chance to clean up. Its locks and window must
    // still go with the process.
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    EXPECT_EQ(platform::findWindow(nullptr, kTitle), platform::kNoWindow);
    EXPECT_TRUE(platform::takeInstanceLock(kTitle));
  }
  platform::resetWindows();
  platform::setRootDir("");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(std::system((std::string("rm -rf ") + dir).c_str()), 0);
}

}  // namespace
}  // namespace sorv
