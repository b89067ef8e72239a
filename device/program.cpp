#include "device/program.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "device/archive_check.h"
#include "device/file.h"
#include "device/messages.h"
#include "device/platform/memory_status.h"
#include "device/platform/msgbox.h"
#include "device/platform/paths.h"
#include "device/platform/ui_language.h"
#include "device/platform/windows.h"
#include "device/shell.h"
#include "runtime/log.h"

namespace sorv {
namespace {

constexpr uint32_t kRequiredFreeMemory = 0x1200000;  // 18 MiB
constexpr const char* kArchiveName = "data.bar";

void operatorNewFailed() {
  std::fputs("ERROR: Operator new failed: out of store.\n", stdout);
  throw std::bad_alloc();
}

std::string besideExecutable(const char* name) {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return name;
  path[n] = '\0';
  std::string dir(path);
  size_t slash = dir.rfind('/');
  return slash == std::string::npos ? name : dir.substr(0, slash + 1) + name;
}

// Without its archive, or with a damaged one, the game would start blank and fail at every
// resource: the player is told which file is missing or damaged and where it lies, and the
// start ends.
bool archiveUsable() {
  const std::string folder = GameFolders::installFolderText();
  std::string host;
  const ArchiveCheck check = platform::toHostPath(folder + "\\" + kArchiveName, host)
                                 ? checkArchive(host)
                                 : ArchiveCheck{ArchiveCheck::Verdict::unreadable, "refused path"};
  if (check.verdict == ArchiveCheck::Verdict::usable) return true;
  const bool damaged = check.verdict == ArchiveCheck::Verdict::damaged;
  Debug::trace("The program could not start: %s in %s %s (%s).", kArchiveName, folder.c_str(),
               damaged ? "is damaged" : "cannot be read", check.fault.c_str());
  // The phone's folder lies somewhere on this computer (SORV_ROOT): that place is named too.
  std::string hostFolder;
  const std::string here =
      platform::toHostPath(folder, hostFolder) ? "On this computer that folder is " + hostFolder + ".\n" : "";
  const std::string what = damaged ? " is damaged.\nIt lies in " : " is missing or cannot be read.\nIt was looked for in ";
  platform::messageBox(std::string("The game's data file ") + kArchiveName + what + folder + ".\n" + here +
                           "Please install the game again.",
                       Shell::kDisplayName, platform::kMbIconExclamation);
  return false;
}

}  // namespace

std::FILE* openProgramLog(std::string& name) {
  const char* choice = std::getenv("SORV_LOG");
  if (choice != nullptr && std::strcmp(choice, "-") == 0) {
    name = "the standard output";
    return stdout;
  }
  name = choice != nullptr && *choice != '\0' ? choice : besideExecutable("stdout.txt");
  std::FILE* log = std::fopen(name.c_str(), "w");
  if (log == nullptr) {
    // The standard error, not the output: the headless program's summary goes there.
    Debug::tellFallingBack(name, std::strerror(errno));
    name = "the standard error";
    return stderr;
  }
  return log;
}

bool bringRunningInstanceForward(int& exitStatus) {
  std::set_new_handler(operatorNewFailed);
  exitStatus = 0;
  // The lock is taken first and in one step: of two copies started together one runs on.
  // A holder that ends between the two steps leaves its lock free for the next try.
  constexpr int kTries = 3;
  for (int i = 0; i < kTries; i++) {
    std::string whyNone;
    if (platform::takeInstanceLock(Shell::kWindowTitle, &whyNone)) return false;
    if (!whyNone.empty()) {
      // Without any lock a second copy could run on the same saved games and undo the first
      // one's saves: the start is refused rather than risk them.
      platform::messageBox(std::string("The game cannot start: it cannot make sure that no other copy of it runs on "
                                       "its saved games in ") +
                               platform::rootDir() + ".\nNo lock could be taken: " + whyNone + ".",
                           Shell::kDisplayName, platform::kMbIconExclamation);
      exitStatus = 1;
      return true;
    }
    platform::WindowHandle running = platform::findWindow(nullptr, Shell::kWindowTitle);
    if (running == platform::kNoWindow) continue;
    platform::setForegroundWindow(running | 1);
    return true;
  }
  return true;
}

int runProgram(const std::function<void(Shell&)>& prepareShell) {
  LocalizedMessages::setLanguage(platform::userDefaultUILanguage() & platform::kPrimaryLanguageMask);
  if (platform::availablePhysicalMemory() < kRequiredFreeMemory) {
    platform::messageBox(LocalizedMessages::toUtf8(LocalizedMessages::get(LocalizedMessages::kNotEnoughMemory)),
                         Shell::kDisplayName, platform::kMbIconExclamation);
    return 0;
  }
  if (!archiveUsable()) return 1;
  Shell shell;
  if (prepareShell) prepareShell(shell);
  if (!shell.start()) {
    Debug::trace("The program could not start.");
    // A display that does not open (no X server, a wrong DISPLAY) is told where the player
    // started the program, not only in the log beside it.
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: the game could not start: %s (DISPLAY=%s)\n", Shell::kDisplayName,
                 shell.startFailure().c_str(), display != nullptr ? display : "unset");
    shell.destroy();
    return 1;
  }
  shell.run();
  shell.destroy();
  return 0;
}

}  // namespace sorv
