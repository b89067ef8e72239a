#include "device/midlet.h"

#include <string>

#include "device/platform/msgbox.h"
#include "device/platform/processes.h"
#include "device/shell.h"
#include "runtime/frames.h"
#include "runtime/string.h"

namespace sorv {
namespace {

MIDlet::Factory gMainMidletFactory = nullptr;

// The phone's command-line buffer of the browser launch, terminating 0 included.
constexpr int32_t kCommandLineUnits = 200;

// The player chose the link and nothing opened: the box says which address, so it can be
// opened by hand.
bool tellLinkNotOpened(const std::string& address, const char* why) {
  platform::messageBox("The link could not be opened:\n" + address + "\n" + why + " The game goes on.",
                       Shell::kDisplayName, platform::kMbIconExclamation);
  return false;
}

}  // namespace

void MIDlet::setMainMidletFactory(Factory factory) { gMainMidletFactory = factory; }
MIDlet::Factory MIDlet::mainMidletFactory() { return gMainMidletFactory; }

void MIDlet::notifyDestroyed() {
  if (Shell* shell = Shell::instance()) shell->stop();
}

bool MIDlet::platformRequest(String* url) {
  SORV_FRAME("javax_microedition_midlet_MIDlet.platformRequest(Ljava/lang/String;)Z");
  if (isNull(url)) {
    reportError("NullPointer");
    return false;
  }
  // An address that does not fit is refused whole: a cut one would open another page.
  const std::string address = String::toUtf8(url);
  if (url->length() + 1 > kCommandLineUnits) {
    Debug::trace("platformRequest: address of %d characters does not fit", url->length());
    return tellLinkNotOpened(address, "It is too long for the web browser.");
  }
  if (!platform::createProcess("iexplore", address)) {
    return tellLinkNotOpened(address, "No web browser could be started for it.");
  }
  if (Shell* shell = Shell::instance()) shell->endProcess();
  return true;
}

}  // namespace sorv
