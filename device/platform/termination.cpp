#include "device/platform/termination.h"

#include <signal.h>

namespace sorv::platform {
namespace {

volatile sig_atomic_t gRequested = 0;

void onTerminationSignal(int signal) {
  if (gRequested != 0) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  gRequested = 1;
}

void install(int signal) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN && signal == SIGINT) return;
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  // A save under way is not broken off by EINTR; its file calls go on after the handler.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void installTerminationHandler() {
  install(SIGTERM);
  install(SIGINT);
}

bool terminationRequested() { return gRequested != 0; }

}  // namespace sorv::platform
