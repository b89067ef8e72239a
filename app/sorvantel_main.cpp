// build/sorvantel: the program.
#include <cstdlib>
#include <string>

#include "device/desktop_message_box.h"
#include "device/midlet.h"
#include "device/platform/processes.h"
#include "device/platform/termination.h"
#include "device/program.h"
#include "runtime/log.h"
#include "game/zentukr09.h"

int main() {
  // First, so a termination signal at any moment is the game's quit.
  sorv::platform::installTerminationHandler();
  // Without a display the video library would fall back to drawing into the terminal; the
  // desktop's driver fails instead, and the start says so.
  setenv("SDL_VIDEODRIVER", "x11", 0);
  // A player sits at the desktop to see and answer the system's boxes, the start's refusals
  // included.
  sorv::enableDesktopMessageBoxes();
  if (int status = 0; sorv::bringRunningInstanceForward(status)) return status;
  std::string logName;
  std::FILE* log = sorv::openProgramLog(logName);
  sorv::Debug::setSink(log, logName.c_str());
  sorv::MIDlet::setMainMidletFactory(sorv::ZentuKR09::create);
  // Only the real program opens links in the host's browser; headless runs trace them.
  sorv::platform::enableHostLauncher(true);
  return sorv::runProgram();
}
