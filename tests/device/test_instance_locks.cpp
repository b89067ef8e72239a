// One copy per store even where its lock file cannot be opened: another process holding
// whatever locks it could take keeps a second copy out, and its window is found, until it
// ends. A start that can lock nothing at all says why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "device/platform/paths.h"
#include "device/platform/windows.h"

namespace sorv {
namespace {

constexpr const char* kTitle = "Kestovan - Sorvantel 2009";

// What a copy can reach: its store and its runtime folder.
struct Reach {
  std::string root;
  std::string runtime;
};

void reach(const Reach& r) {
  platform::setRootDir(r.root);
  setenv("XDG_RUNTIME_DIR", r.runtime.c_str(), 1);
}

// A copy in a child process that takes the locks it can reach and holds them until destroyed.
class OtherCopy {
 public:
  explicit OtherCopy(const Reach& r) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(hold_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(hold_[1]);
      reach(r);
      const char taken = platform::takeInstanceLock(kTitle) ? 'y' : 'n';
      (void)!write(ready[1], &taken, 1);
      char ignored;
      (void)!read(hold_[0], &ignored, 1);  // until the parent closes its end
      _exit(0);
    }
    close(ready[1]);
    close(hold_[0]);
    if (read(ready[0], &taken_, 1) != 1) taken_ = '?';
    close(ready[0]);
  }
  ~OtherCopy() {
    close(hold_[1]);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool took() const { return taken_ == 'y'; }

 private:
  pid_t pid_ = -1;
  int hold_[2] = {-1, -1};
  char taken_ = '?';
};

class InstanceLocks : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/sorv-locks-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    ASSERT_EQ(mkdir(store().c_str(), 0700), 0);
    ASSERT_EQ(mkdir(runtime().c_str(), 0700), 0);
    // The lock file cannot be opened, even by root: a link to nowhere.
    ASSERT_EQ(symlink((dir_ + "/nowhere/lock").c_str(), (store() + "/window-Kestovan___Sorvantel_2009.lock").c_str()), 0);
    std::ofstream(notAFolder()) << "x";
    platform::resetWindows();
  }
  void TearDown() override {
    platform::resetWindows();
    platform::setRootDir("");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
  }
  std::string store() const { return dir_ + "/store"; }
  std::string runtime() const { return dir_ + "/run"; }
  std::string notAFolder() const { return dir_ + "/file"; }
  // A store that cannot be made: its parent is no folder.
  std::string unreachableStore() const { return notAFolder() + "/store"; }

  std::string dir_;
};

TEST_F(InstanceLocks, AnyLockTheOtherCopyHoldsKeepsTheSecondOut) {
  struct Case {
    const char* what;
    Reach other, second;
  };
  const Case cases[] = {
      {"the folder and the runtime file", {store(), runtime()}, {store(), runtime()}},
      {"the folder alone", {store(), notAFolder()}, {store(), notAFolder()}},
      {"the runtime file alone", {unreachableStore(), runtime()}, {unreachableStore(), runtime()}},
      {"the other reaches the folder, the second also its runtime file", {store(), notAFolder()}, {store(), runtime()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      OtherCopy other(c.other);
      ASSERT_TRUE(other.took());
      reach(c.second);
      std::string whyNone;
      EXPECT_FALSE(platform::takeInstanceLock(kTitle, &whyNone));
      EXPECT_EQ(whyNone, "");
      EXPECT_NE(platform::findWindow(nullptr, kTitle), platform::kNoWindow) << "its window is found";
    }
    // Gone with its process: the second copy starts.
    EXPECT_EQ(platform::findWindow(nullptr, kTitle), platform::kNoWindow);
    EXPECT_TRUE(platform::takeInstanceLock(kTitle));
    platform::resetWindows();
  }
}

TEST_F(InstanceLocks, AStartThatCanLockNothingSaysWhy) {
  reach({unreachableStore(), notAFolder()});
  std::string whyNone;
  EXPECT_FALSE(platform::takeInstanceLock(kTitle, &whyNone));
  for (const std::string& place : {"the lock file " + unreachableStore() + "/window-", "the folder " + unreachableStore(),
                                   "the lock file " + notAFolder() + "/window-"}) {
    EXPECT_NE(whyNone.find(place), std::string::npos) << place << "\n" << whyNone;
  }
}

}  // namespace
}  // namespace sorv
