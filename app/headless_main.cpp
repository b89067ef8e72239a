// build/sorv-headless: the program on SDL's dummy video driver and the virtual clock, driven
// by a script (see headless_script.h). With --probe the shell's test probe runs in place of
// the game (the whole-program tests of the shell read its log lines). On exit it prints one line:
// "frames N NullPointer N ArrayOutOfBound N" (frames run, and those log lines).
// SORV_KILL_AT_WRITE crashes it at a save's write step, SORV_WRITE_FAULT fails every save (see
// write_faults.h).
// SORV_STALL_FRAMES=N ends a match that stalls (see stall_watch.h) with one line
// "stall: seed=S frame=F ..." naming the last match-trace line, on the standard error and in
// the log, and exit status 3.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/headless_script.h"
#include "app/stall_watch.h"
#include "app/write_faults.h"
#include "device/midlet.h"
#include "device/program.h"
#include "device/platform/termination.h"
#include "device/shell.h"
#include "game/cgame.h"
#include "game/zentukr09.h"
#include "match/ctennis.h"
#include "match/match_trace.h"
#include "runtime/array.h"
#include "runtime/application.h"
#include "runtime/clock.h"
#include "runtime/heap.h"
#include "runtime/lang_system.h"
#include "runtime/log.h"
#include "app/probe_midlet.h"
#include "device/sound_glue.h"
#include "training/ctraining.h"

namespace {

struct Summary {
  int32_t frames = 0;
  int32_t nullPointers = 0;
  int32_t outOfBounds = 0;
  std::string partialLine;
  std::FILE* log = nullptr;
  std::string logName;
};

Summary gSummary;


// The log passes through here on its way to its file, so the runtime errors can be counted.
ssize_t countingWrite(void*, const char* data, size_t size) {
  for (size_t i = 0; i < size; i++) {
    if (data[i] != '\n') {
      gSummary.partialLine += data[i];
      continue;
    }
    if (gSummary.partialLine.find("NullPointer") != std::string::npos) gSummary.nullPointers++;
    if (gSummary.partialLine.find("ArrayOutOfBound") != std::string::npos) gSummary.outOfBounds++;
    gSummary.partialLine.clear();
  }
  // A log whose writes fail goes on to the standard error, still counted.
  gSummary.log = sorv::Debug::writeOrFallBack(gSummary.log, gSummary.logName, data, size);
  return static_cast<ssize_t>(size);
}

void printSummary() {
  std::fflush(nullptr);
  std::printf("frames %d NullPointer %d ArrayOutOfBound %d\n",
              gSummary.frames, gSummary.nullPointers,
              gSummary.outOfBounds);
  std::fflush(stdout);
}

sorv::StallWatch::Phase matchPhase() {
  using sorv::CGame;
  using sorv::CTennis;
  const int32_t state = CGame::GET_CURRENT_STATE();
  // A game left in the background paints no frame until it comes back.
  if (CGame::paused || CGame::hidden) return sorv::StallWatch::Phase::kHeld;
  if (state == CGame::kSpecialPauseState || state == CGame::kPauseState) return sorv::StallWatch::Phase::kHeld;
  if (state != CGame::kMatchState || isNull(CGame::matchObject.get())) return sorv::StallWatch::Phase::kOutside;
  switch (CTennis::matchState) {
    case CTennis::kStateEnter:
    case CTennis::kStateServing:
    case CTennis::kStatePlaying:
    case CTennis::kStateChallenge:
      return sorv::StallWatch::Phase::kPlaying;
    default:
      return sorv::StallWatch::Phase::kHeld;
  }
}

// Ends the run: the summary line still follows (atexit).
[[noreturn]] void reportStall(int32_t limit) {
  const char* seed = std::getenv("SORV_SEED");
  const std::string& last = sorv::MatchTrace::lastLine();
  char text[1024];
  std::snprintf(text, sizeof text, "stall: seed=%s frame=%d no point started in %d frames; last trace line: %s",
                seed != nullptr && *seed != '\0' ? seed : "unset", gSummary.frames, limit,
                last.empty() ? "(none)" : last.c_str());
  std::fprintf(stderr, "%s\n", text);
  sorv::Debug::trace("%s", text);
  std::exit(3);
}

bool readFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // First, so a termination signal at any moment is the game's quit and the summary printed.
  sorv::platform::installTerminationHandler();
  std::string scriptText;
  bool probe = false;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--probe") == 0) {
      probe = true;
    } else if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
      if (!readFile(argv[++i], scriptText)) {
        std::fprintf(stderr, "sorv-headless: cannot read %s\n", argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: sorv-headless [--probe] [--script FILE]\n");
      return 2;
    }
  }
  std::vector<sorv::ScriptCommand> commands;
  std::string error;
  if (!sorv::parseScript(scriptText, commands, error)) {
    std::fprintf(stderr, "sorv-headless: %s\n", error.c_str());
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SORV_AUDIO", "null", 0);
  sorv::clock::setVirtual(true);
  if (int status = 0; sorv::bringRunningInstanceForward(status)) return status;

  gSummary.log = sorv::openProgramLog(gSummary.logName);
  cookie_io_functions_t io{nullptr, countingWrite, nullptr, nullptr};
  std::FILE* counted = fopencookie(nullptr, "w", io);
  sorv::Debug::setSink(counted != nullptr ? counted : gSummary.log, gSummary.logName.c_str());
  std::atexit(printSummary);
  sorv::installWriteFaults();

  sorv::MIDlet::setMainMidletFactory(probe ? sorv::probe::createProbeMidlet : sorv::ZentuKR09::create);
  static std::unique_ptr<sorv::ScriptRunner> runner;
  static sorv::StallWatch stallWatch(sorv::StallWatch::limitFromEnvironment());
  return sorv::runProgram([&commands](sorv::Shell& shell) {
    runner = std::make_unique<sorv::ScriptRunner>(shell, std::move(commands));
    runner->pushState = [](int32_t state, int32_t screen) {
      sorv::Debug::trace("script: state push %d %d", state, screen);
      sorv::CGame::PUSH_STATE(state);
      if (screen >= 0) sorv::CGame::MenuPush(screen);
    };
    runner->startMatch = [](int32_t category, int32_t court, int32_t games, int32_t sets, int32_t choice,
                            int32_t difficulty, int32_t rival, int32_t partners) {
      sorv::Debug::trace("script: match %d %d %d %d %d %d %d %d", category, court, games, sets, choice, difficulty,
                         rival, partners);
      using sorv::CGame;
      using sorv::CTennis;
      CGame::matchSettings = sorv::Array::fillInts(sorv::Array::newIntArray(5), {category, difficulty, games, sets, court});
      // Four different characters, none of them named, as the quick match's first choices,
      // from the category's group: the women in a women's match; in mixed doubles each
      // team's partner from the women, as the selection leaves it.
      const bool women = category == 2 || category == 3;
      const bool mixed = category == CTennis::kMixedCategory;
      const int32_t first = women ? CTennis::kFirstWoman : 0;
      CGame::playerChoice1 = first;
      CGame::playerChoice2 = rival >= 0 ? rival : first + 1;
      CGame::playerChoice3 = partners >= 0 ? partners : mixed ? CTennis::kFirstWoman : first + 2;
      CGame::playerChoice4 = partners >= 0 ? partners : mixed ? CTennis::kFirstWoman + 1 : first + 3;
      for (auto& values : CGame::playerChoiceValues) values[0] = values[1] = -1;
      CGame::mainMenuChoice = choice;
      CGame::switchToPlayGame();
    };
    runner->startTraining = [](int32_t game, int32_t level) {
      sorv::Debug::trace("script: training %d %d", game, level);
      using sorv::CTraining;
      // A game outside the five is ignored as a menu would; the level is played whether or
      // not it is unlocked (the menus offer unlocked ones only), and playing it unlocks
      // nothing that is not already open.
      if (game < 0 || game >= CTraining::kGameCount) return CTraining::selectGame(static_cast<int8_t>(game < 0 ? -1 : CTraining::kGameCount));
      CTraining::selectGame(static_cast<int8_t>(game));
      CTraining::selectLevel(static_cast<int8_t>(level));
      CTraining::level = static_cast<int8_t>(level);
      CTraining::askTutorial = level == 0;
      // The main menu's screen takes no soft keys; the screens that start training leave it.
      sorv::CGame::MenuClear();
      sorv::CGame::PUSH_STATE(CTraining::kTrainingLoadState);
      sorv::GameSound::stopAll();
    };
    runner->matchState = [] {
      return sorv::CGame::GET_CURRENT_STATE() == sorv::CGame::kMatchState ? sorv::CTennis::matchState : -1;
    };
    runner->gameState = [] { return sorv::CGame::GET_CURRENT_STATE(); };
    runner->reportHeap = [] {
      sorv::System::gc();
      sorv::VirtualMemoryManager* buffers = sorv::Application::instance()->bufferHeap;
      std::printf("heap buffers used %zu peak %zu size %zu\n", buffers->heapUsed(), buffers->peakUsed(),
                  buffers->heapSize());
      std::fflush(stdout);
      buffers->resetPeak();
    };
    shell.afterFlush = [] {
      runner->afterFrame();
      gSummary.frames = runner->framesRun();
      if (stallWatch.afterFrame(matchPhase(), sorv::MatchTrace::pointsStarted())) reportStall(stallWatch.limit());
    };
  });
}
