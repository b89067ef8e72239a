// Strange files at the start: a pipe in data.bar's place is refused at once and a signal ends
// any start; a log whose writes fail goes on to the standard error after one line saying so;
// a second copy is kept out when the lock file cannot be opened, and a start that can lock
// nothing ends with a box.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/e2e/program_process.h"

namespace sorv {
namespace {

using namespace std::chrono_literals;
using test::has;

constexpr const char* kGameStarted = "ZentuKR09 startApp";

class StrangeStartFiles : public test::ProgramRun {
 protected:
  // The program on a script to the main menu and on; its exit status, -1 past the time.
  int start(const char* program, int seconds = 60) {
    std::ofstream(dir_ + "/script.txt") << "frames 59\nkey down 53\nkey up 53\nframes 25\nshot " << dir_ << "/menu.png\n";
    return wait(spawn(executable(program), {"--script", dir_ + "/script.txt"}), seconds);
  }
  std::string root() const { return dir_ + "/root"; }
};

TEST_F(StrangeStartFiles, APipeAsDataBarIsRefusedWithinTwoSecondsAndASignalEndsAnyStart) {
  keepErrors_ = true;
  const std::string bar = root() + "/Program Files/Kestovan/Sorvantel 2009/data.bar";
  ASSERT_EQ(std::remove(bar.c_str()) | mkfifo(bar.c_str(), 0600), 0);
  for (const char* program : {"sorvantel", "sorv-headless"}) {
    EXPECT_EQ(start(program, 2), 1) << program;
    EXPECT_TRUE(has(trace(), "text=\"The game's data file data.bar is missing or cannot be read.")) << trace();
  }
  EXPECT_TRUE(has(out(), "frames 0 NullPointer 0 ArrayOutOfBound 0")) << out();
  ASSERT_TRUE(installData());
  for (const auto delay : {0ms, 3ms, 20ms, 80ms, 300ms}) {
    const pid_t pid = spawn(executable("sorv-headless"), {"--script", dir_ + "/script.txt"});
    std::this_thread::sleep_for(delay);
    kill(pid, SIGTERM);
    const auto sent = std::chrono::steady_clock::now();
    wait(pid, 5);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 5s) << delay.count() << " ms into the start";
  }
}

TEST_F(StrangeStartFiles, ALogThatCannotBeWrittenIsSaidOnceAndGoesToTheStandardError) {
  keepErrors_ = true;
  env_["SORV_LOG"] = "/dev/full";
  EXPECT_EQ(start("sorv-headless"), 0);
  EXPECT_TRUE(has(trace(), "-> 5 switch")) << "the main menu reached";
  EXPECT_TRUE(has(out(), " NullPointer 0 ArrayOutOfBound 0\n")) << out();
  const pid_t windowed = spawn(executable("sorvantel"));
  EXPECT_EQ(wait(windowed, 30, [this] { return test::countLinesWith(errors(), kGameStarted) == 2; }), 0);
  EXPECT_EQ(test::countLinesEqualTo(errors(), "log: cannot write /dev/full: No space left on device; logging to the "
                                              "standard error"), 2) << "once by each program";
  EXPECT_TRUE(has(errors(), "Shell: termination requested, the game quits")) << errors();
}

TEST_F(StrangeStartFiles, ASecondStartIsKeptOutWithoutTheLockFileAndOneThatLocksNothingIsRefused) {
  keepErrors_ = true;
  const std::string lockFile = root() + "/window-Kestovan___Sorvantel_2009.lock";
  const std::pair<const char*, const char*> cases[] = {{"a folder", nullptr}, {"a link", nullptr}, {"a link", "/dev/null"}};
  for (const auto& [place, runtime] : cases) {
    SCOPED_TRACE(std::string(place) + (runtime != nullptr ? ", no runtime folder" : ""));
    ASSERT_TRUE(installData());
    ASSERT_EQ(has(place, "folder") ? mkdir(lockFile.c_str(), 0700) : symlink("/nowhere/lock", lockFile.c_str()), 0);
    if (runtime != nullptr) env_["XDG_RUNTIME_DIR"] = runtime;
    for (const char* name : {"/trace.txt", "/log.txt"}) std::remove((dir_ + name).c_str());
    const pid_t first = spawn(executable("sorvantel"));
    for (int i = 0; i < 3000 && !has(log(), kGameStarted); i++) usleep(10000);
    for (const char* second : {"sorvantel", "sorv-headless"}) EXPECT_EQ(start(second, 30), 0) << second;
    EXPECT_EQ(test::countLinesWith(trace(), "foreground title=\"Kestovan - Sorvantel 2009\""), 2) << trace();
    EXPECT_EQ(wait(first, 30, [] { return true; }), 0);
    EXPECT_EQ(log().find("Application::init"), log().rfind("Application::init")) << "one game started";
    env_.erase("XDG_RUNTIME_DIR");
  }
  env_["SORV_ROOT"] = dir_ + "/script.txt/root";
  env_["XDG_RUNTIME_DIR"] = dir_ + "/script.txt";
  EXPECT_EQ(start("sorv-headless"), 1);
  EXPECT_TRUE(has(trace(), "caption=\"Sorvantel 2009\" text=\"The game cannot start: it cannot make sure that no "
                           "other copy of it runs on its saved games in " + dir_ + "/script.txt/root.\\nNo lock could "
                           "be taken: the lock file ")) << trace();
}

}  // namespace
}  // namespace sorv
