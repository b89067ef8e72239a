// Strange files at the start: a pipe in data.bar's place is refused at once, as a missing
// file is, and a termination signal ends a start at any moment; a log whose writes fail goes
// on to the standard error after one line saying so; and a second copy is kept out of a store
// whose lock file cannot be opened, or ends with a box when nothing at all can be locked.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/e2e/program_process.h"

namespace sorv {
namespace {

using namespace std::chrono_literals;
using test::has;
using test::ProgramRun;

constexpr const char* kGameStarted = "ZentuKR09 startApp";
constexpr const char* kToMainMenu = "frames 59\nkey down 53\nkey up 53\nframes 25\n";
constexpr const char* kLogLost = "log: cannot write /dev/full: No space left on device; logging to the standard error";

class StrangeStartFiles : public ProgramRun {
 protected:
  std::string archive() const { return dir_ + "/root/Program Files/Kestovan/Sorvantel 2009/data.bar"; }
  std::string lockFile() const { return dir_ + "/root/window-Kestovan___Sorvantel_2009.lock"; }

  // The windowed program until the game has started; its pid.
  pid_t startFirstCopy() {
    const pid_t pid = spawn(executable("sorvantel"));
    for (int i = 0; i < 3000 && !has(log(), kGameStarted); i++) usleep(10000);
    EXPECT_TRUE(has(log(), kGameStarted)) << log();
    return pid;
  }
};

TEST_F(StrangeStartFiles, APipeAsDataBarIsRefusedWithinTwoSeconds) {
  keepErrors_ = true;
  std::remove(archive().c_str());
  ASSERT_EQ(mkfifo(archive().c_str(), 0600), 0);
  for (const char* program : {"sorv-headless", "sorvantel"}) {
    SCOPED_TRACE(program);
    std::remove((dir_ + "/trace.txt").c_str());
    std::ofstream(dir_ + "/script.txt") << kToMainMenu;
    EXPECT_EQ(wait(spawn(executable(program), {"--script", dir_ + "/script.txt"}), 2), 1) << "ended with 1 within 2 s";
    EXPECT_TRUE(has(trace(), "msgbox caption=\"Sorvantel 2009\" text=\"The game's data file data.bar is missing or "
                             "cannot be read.")) << trace();
    EXPECT_TRUE(has(log(), "cannot be read (not a regular file)")) << log();
    EXPECT_FALSE(has(log(), "Application::init"));
    if (has(program, "headless")) {
      EXPECT_TRUE(has(out(), "frames 0 NullPointer 0 ArrayOutOfBound 0")) << out();
    }
  }
}

// Whatever part of the start the signal lands in, the process is gone soon after: by the
// game's quit once its handler is in, by the signal's own end before.
TEST_F(StrangeStartFiles, ATerminationSignalEndsTheStartAtAnyMoment) {
  std::ofstream(dir_ + "/script.txt") << kToMainMenu << "frames 200000\n";
  for (const auto delay : {0ms, 2ms, 10ms, 30ms, 100ms, 300ms}) {
    SCOPED_TRACE(delay.count());
    const pid_t pid = spawn(executable("sorv-headless"), {"--script", dir_ + "/script.txt"});
    std::this_thread::sleep_for(delay);
    kill(pid, SIGTERM);
    const auto sent = std::chrono::steady_clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() - sent < 5s) {
      std::this_thread::sleep_for(5ms);
    }
    if (waitpid(pid, &status, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "not gone within 5 s";
      continue;
    }
    EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM))
        << status;
  }
}

TEST_F(StrangeStartFiles, ALogThatCannotBeWrittenIsSaidOnceAndGoesToTheStandardError) {
  keepErrors_ = true;
  env_["SORV_LOG"] = "/dev/full";
  EXPECT_EQ(runHeadless(std::string(kToMainMenu) + "shot " + dir_ + "/menu.png\n"), 0);
  EXPECT_EQ(test::countLinesWith(errors(), "log: cannot write"), 1) << errors();
  EXPECT_TRUE(has(errors(), std::string(kLogLost) + "\nnew MemoryManagers\n")) << errors();
  EXPECT_TRUE(has(errors(), kGameStarted)) << errors();
  EXPECT_TRUE(has(trace(), "-> 5 switch")) << "the main menu reached: " << trace();
  EXPECT_TRUE(has(out(), " NullPointer 0 ArrayOutOfBound 0\n")) << out();

  std::remove((dir_ + "/err.txt").c_str());
  const pid_t windowed = spawn(executable("sorvantel"));
  EXPECT_EQ(wait(windowed, 30, [this] { return has(errors(), kGameStarted); }), 0);
  EXPECT_EQ(test::countLinesWith(errors(), "log: cannot write"), 1) << errors();
  EXPECT_TRUE(has(errors(), "Shell: termination requested, the game quits")) << errors();
  EXPECT_EQ(test::countLinesWith(errors(), "NullPointer") + test::countLinesWith(errors(), "ArrayOutOfBound"), 0);
}

TEST_F(StrangeStartFiles, ASecondStartIsBroughtForwardWhenTheLockFileCannotBeOpened) {
  struct Case {
    const char* what;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"a folder in its place", [this] { ASSERT_EQ(mkdir(lockFile().c_str(), 0700), 0); }},
      {"a link to nowhere", [this] { ASSERT_EQ(symlink((dir_ + "/nowhere/lock").c_str(), lockFile().c_str()), 0); }},
      {"a link to nowhere, and no runtime folder", [this] {
         ASSERT_EQ(symlink((dir_ + "/nowhere/lock").c_str(), lockFile().c_str()), 0);
         env_["XDG_RUNTIME_DIR"] = dir_ + "/script.txt";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(installData());
    std::ofstream(dir_ + "/script.txt") << "frames 1\n";
    c.apply();
    std::remove((dir_ + "/log.txt").c_str());
    std::remove((dir_ + "/trace.txt").c_str());
    const pid_t first = startFirstCopy();
    for (const char* second : {"sorvantel", "sorv-headless"}) {
      EXPECT_EQ(run(executable(second), {"--script", dir_ + "/script.txt"}), 0) << second;
    }
    EXPECT_EQ(test::countLinesWith(trace(), "foreground title=\"Kestovan - Sorvantel 2009\""), 2) << trace();
    EXPECT_EQ(log().find("Application::init"), log().rfind("Application::init")) << "one game started";
    kill(first, SIGTERM);
    EXPECT_EQ(wait(first), 0);
    EXPECT_FALSE(has(log(), "NullPointer") || has(log(), "ArrayOutOfBound"));
    env_.erase("XDG_RUNTIME_DIR");
  }
}

TEST_F(StrangeStartFiles, AStartThatCanLockNothingEndsWithTheBox) {
  keepErrors_ = true;
  const std::string notAFolder = dir_ + "/script.txt";
  std::ofstream(notAFolder) << "frames 1\n";
  env_["SORV_ROOT"] = notAFolder + "/root";
  env_["XDG_RUNTIME_DIR"] = notAFolder;
  for (const char* program : {"sorvantel", "sorv-headless"}) {
    SCOPED_TRACE(program);
    std::remove((dir_ + "/trace.txt").c_str());
    EXPECT_EQ(run(executable(program), {"--script", notAFolder}), 1);
    EXPECT_TRUE(has(trace(), "msgbox caption=\"Sorvantel 2009\" text=\"The game cannot start: it cannot make sure that "
                             "no other copy of it runs on its saved games in " + notAFolder + "/root.\\nNo lock could "
                             "be taken: the lock file " + notAFolder + "/root/window-")) << trace();
    EXPECT_TRUE(has(trace(), "\" style=0x30")) << trace();
    EXPECT_FALSE(has(log(), "Application::init"));
  }
}

}  // namespace
}  // namespace sorv
