// build/sorvantel: the program.
#include <string>

#include "device/midlet.h"
#include "device/platform/processes.h"
#include "device/platform/termination.h"
#include "device/program.h"
#include "runtime/log.h"
#include "game/zentukr09.h"

int main() {
  // First, so a termination signal at any moment is the game's quit.
  sorv::platform::installTerminationHandler();
  if (int status = 0; sorv::bringRunningInstanceForward(status)) return status;
  std::string logName;
  std::FILE* log = sorv::openProgramLog(logName);
  sorv::Debug::setSink(log, logName.c_str());
  sorv::MIDlet::setMainMidletFactory(sorv::ZentuKR09::create);
  // Only the real program opens links in the host's browser; headless runs trace them.
  sorv::platform::enableHostLauncher(true);
  return sorv::runProgram();
}
