// A termination signal (kill, a desktop's log-out, Ctrl-C) ends the game at whatever moment it
// lands, as the game's quit does: the process is gone within five seconds, after its
// clean-up, and the headless program prints its summary. scripts/signal_soak.sh runs the
// full count; these are a sample of it.
#include <signal.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "tests/e2e/virtual_x.h"

namespace sorv {
namespace {

using namespace std::chrono_literals;
using test::has;

// How long a process may take to go after its signal.
constexpr int kGoneSeconds = 5;
// Through the title and the main menu into a match the computer plays for both sides, longer
// than any test waits: every run is still going when its signal comes.
constexpr const char* kLongRun = "frames 59\nkey down 53\nkey up 53\nframes 25\nmatch 0 0 4 2\nframes 200000\n";

// The moment a signal is sent: the program's main has opened its log, and then a random time
// up to the longest.
void waitForAMoment(const std::string& log, std::mt19937& random, std::chrono::milliseconds longest) {
  test::within(30s, [&] { return std::ifstream(log).good(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(random() % longest.count()));
}

class TerminationSignal : public test::ProgramRun {
 protected:
  // One headless run ended by the signal at a random moment: gone in time with its summary.
  void endOneRun(int signal, std::mt19937& random) {
    std::remove((dir_ + "/log.txt").c_str());
    std::ofstream(dir_ + "/script.txt") << kLongRun;
    const pid_t pid = spawn(executable("sorv-headless"), {"--script", dir_ + "/script.txt"});
    waitForAMoment(dir_ + "/log.txt", random, 3000ms);
    kill(pid, signal);
    EXPECT_EQ(wait(pid, kGoneSeconds), 0) << "not gone within 5 s, or not by the game's quit";
    EXPECT_TRUE(has(log(), "Shell: termination requested, the game quits")) << log();
    EXPECT_TRUE(has(out(), "frames ") && has(out(), " NullPointer 0 ArrayOutOfBound 0\n")) << out();
  }
};

TEST_F(TerminationSignal, EndsTheHeadlessGameAtAnyMomentWithItsSummary) {
  env_["SORV_AUTOPLAY"] = "1";
  env_["SORV_SEED"] = "64";
  std::mt19937 random(64);
  for (int run = 0; run < 10; run++) {
    SCOPED_TRACE(run);
    endOneRun(SIGTERM, random);
  }
  // Ctrl-C is the same request, unless whoever started the tests ignores it (the program
  // then keeps ignoring it, as a background job should).
  struct sigaction interrupt {};
  sigaction(SIGINT, nullptr, &interrupt);
  if (interrupt.sa_handler != SIG_IGN) endOneRun(SIGINT, random);
}

class RealWindowSignal : public test::WindowRun {};

TEST_F(RealWindowSignal, EndsTheWindowedGameAtAnyMomentAfterItsCleanUp) {
  std::mt19937 random(2009);
  ASSERT_NE(startInWindow(), 0u) << log();
  for (int run = 0; run < 3; run++) {
    SCOPED_TRACE(run);
    if (run > 0) {
      std::remove((dir_ + "/log.txt").c_str());
      std::remove((dir_ + "/trace.txt").c_str());
      game_ = spawn(executable("sorvantel"));
    }
    waitForAMoment(dir_ + "/log.txt", random, 2000ms);
    kill(game_, SIGTERM);
    EXPECT_EQ(wait(game_, kGoneSeconds), 0);
    game_ = -1;
    EXPECT_TRUE(has(log(), "Shell: termination requested, the game quits")) << log();
    EXPECT_TRUE(has(log(), "Application::destoryMIDlet")) << log();
    EXPECT_TRUE(has(trace(), test::kStopSequence)) << trace();
  }
}

}  // namespace
}  // namespace sorv
