// build/sorvantel: the program.
#include <cstdlib>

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
  if (sorv::bringRunningInstanceForward()) return 0;
  sorv::Debug::setSink(sorv::openProgramLog());
  sorv::MIDlet::setMainMidletFactory(sorv::ZentuKR09::create);
  // Only the real program opens links in the host's browser; headless runs trace them.
  sorv::platform::enableHostLauncher(true);
  // A player sits at the desktop to see and answer the system's boxes.
  sorv::enableDesktopMessageBoxes();
  return sorv::runProgram();
}
