// One copy per store even where its lock file cannot be opened: any lock another process
// holds keeps a second copy out and shows its window, until it ends. A start that can lock
// nothing at all says why.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "device/platform/paths.h"
#include "device/platform/windows.h"

namespace sorv {
namespace {

constexpr const char* kTitle = "Kestovan - Sorvantel 2009";

// What a copy can reach: its store and its runtime folder.
struct Reach {
  std::string root, runtime;
  void apply() const {
    platform::setRootDir(root);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
};

// A copy in a child process holding the locks it could take; it ends with this object.
struct OtherCopy {
  explicit OtherCopy(const Reach& r) {
    int ready[2];
    if (pipe(ready) != 0) return;
    if ((pid = fork()) == 0) {
      r.apply();
      took = platform::takeInstanceLock(kTitle) ? 'y' : 'n';
      (void)!write(ready[1], &took, 1);
      pause();
    }
    if (read(ready[0], &took, 1) != 1) took = '?';
  }
  ~OtherCopy() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid_t pid = -1;
  char took = '?';
};

TEST(InstanceLocks, AnyLockAnotherCopyHoldsKeepsTheSecondOutAndNoLockSaysWhy) {
  char dir[] = "/tmp/sorv-locks-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string store = std::string(dir) + "/store", run = std::string(dir) + "/run";
  // Unopenable even by root: the lock file a link to nowhere, a store or runtime folder below a file.
  const std::string file = std::string(dir) + "/file", noStore = file + "/store";
  ASSERT_EQ(mkdir(store.c_str(), 0700) | mkdir(run.c_str(), 0700) | close(creat(file.c_str(), 0600)), 0);
  ASSERT_EQ(symlink("/nowhere/lock", (store + "/window-Kestovan___Sorvantel_2009.lock").c_str()), 0);
  const std::pair<Reach, Reach> cases[] = {
      {{store, run}, {store, run}},      // the folder and the runtime file
      {{store, file}, {store, file}},    // the folder alone
      {{noStore, run}, {noStore, run}},  // the runtime file alone
      {{store, file}, {store, run}},     // the folder, and the second one also reaches a runtime file
  };
  for (const auto& [other, second] : cases) {
    SCOPED_TRACE(other.root + " " + other.runtime + ", " + second.root + " " + second.runtime);
    platform::resetWindows();
    {
      OtherCopy copy(other);
      ASSERT_EQ(copy.took, 'y');
      second.apply();
      std::string whyNone;
      EXPECT_FALSE(platform::takeInstanceLock(kTitle, &whyNone));
      EXPECT_EQ(whyNone, "");
      EXPECT_NE(platform::findWindow(nullptr, kTitle), platform::kNoWindow) << "its window is found";
    }
    EXPECT_EQ(platform::findWindow(nullptr, kTitle), platform::kNoWindow);
    EXPECT_TRUE(platform::takeInstanceLock(kTitle));
  }
  platform::resetWindows();
  Reach{noStore, file}.apply();
  std::string whyNone;
  EXPECT_FALSE(platform::takeInstanceLock(kTitle, &whyNone));
  for (const std::string& place : {"the lock file " + noStore + "/window-", "the folder " + noStore, "the lock file " + file + "/"}) {
    EXPECT_NE(whyNone.find(place), std::string::npos) << place << "\n" << whyNone;
  }
  platform::setRootDir("");
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(std::system(("rm -rf " + std::string(dir)).c_str()), 0);
}

}  // namespace
}  // namespace sorv
