// Strange files at the start: a pipe as data.bar is refused at once and a signal ends any
// start; a log whose writes fail goes on to the standard error; a second copy is kept out
// when the lock file cannot be opened, and a start that can lock nothing ends with a box.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "tests/e2e/program_process.h"

namespace sorv {
namespace {

using namespace std::chrono_literals;
using test::has;

class StrangeStartFiles : public test::ProgramRun {
 protected:
  // The program on a script to the main menu; its exit status, -1 past the time.
  int start(const char* program, int seconds = 60) {
    std::ofstream(dir_ + "/script.txt") << "frames 59\nkey down 53\nkey up 53\nframes 25\nshot " << dir_ << "/menu.png\n";
    return wait(spawn(executable(program), {"--script", dir_ + "/script.txt"}), seconds);
  }
};

TEST_F(StrangeStartFiles, APipeAsDataBarIsRefusedWithinTwoSecondsAndASignalEndsAnyStart) {
  keepErrors_ = true;
  const std::string bar = dir_ + "/root/Program Files/Kestovan/Sorvantel 2009/data.bar";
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
  EXPECT_EQ(test::countLinesWith(errors(), "log: cannot write"), 1) << errors();
  EXPECT_TRUE(has(errors(), "log: cannot write /dev/full: No space left on device; logging to the standard error\n"
                            "new MemoryManagers\n")) << errors();
  EXPECT_TRUE(has(errors(), "ZentuKR09 startApp") && has(trace(), "-> 5 switch")) << "the main menu reached";
  EXPECT_TRUE(has(out(), " NullPointer 0 ArrayOutOfBound 0\n")) << out();
}

TEST_F(StrangeStartFiles, ASecondStartIsKeptOutWithoutTheLockFileAndOneThatLocksNothingIsRefused) {
  keepErrors_ = true;
  const std::string lockFile = dir_ + "/root/window-Kestovan___Sorvantel_2009.lock";
  // The lock file a folder, a link to nowhere, and that without a runtime folder either.
  const std::pair<bool, const char*> cases[] = {{true, ""}, {false, ""}, {false, "/dev/null"}};
  for (const auto& [folder, runtime] : cases) {
    ASSERT_TRUE(installData());
    ASSERT_EQ(folder ? mkdir(lockFile.c_str(), 0700) : symlink("/nowhere/lock", lockFile.c_str()), 0);
    env_["XDG_RUNTIME_DIR"] = runtime;
    for (const char* name : {"/trace.txt", "/log.txt"}) std::remove((dir_ + name).c_str());
    const pid_t first = spawn(executable("sorvantel"));
    for (int i = 0; i < 3000 && !has(log(), "ZentuKR09 startApp"); i++) usleep(10000);
    for (const char* second : {"sorvantel", "sorv-headless"}) EXPECT_EQ(start(second, 30), 0) << second << runtime;
    EXPECT_EQ(test::countLinesWith(trace(), "foreground title=\"Kestovan - Sorvantel 2009\""), 2) << trace();
    EXPECT_EQ(wait(first, 30, [] { return true; }), 0);
    EXPECT_EQ(log().find("Application::init"), log().rfind("Application::init")) << "one game started";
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
