/*
 * installWriteFaults reads SORV_KILL_AT_WRITE and SORV_WRITE_FAULT once. It hooks onWriteStep into
 * the record-file writes only when either variable asks for something. The hook counts every write
 * step of the run, traces steps in list mode or at the chosen step, and kills the process at that
 * step. It fails the chosen fault's step by setting errno and returning true.
 */
#include "app/write_faults.h"

#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "device/record_files.h"
#include "runtime/log.h"

namespace sorv {

namespace {

using record_files::WriteStep;

long gKillAt = -1;  // -1: no kill; 0: only list the steps
long gSteps = 0;

struct Fault {
  const char* name;
  WriteStep step;
  int error;
};
constexpr Fault kFaults[] = {
    {"read-only", WriteStep::kOpen, EROFS},
    {"full", WriteStep::kWrite, ENOSPC},
    {"io", WriteStep::kSync, EIO},
};
const Fault* gFault = nullptr;

bool onWriteStep(WriteStep step, const std::string& hostPath) {
  gSteps++;
  // In list mode gKillAt is 0, and gSteps is never 0 after the increment, so every step is traced
  // and none is killed.
  if (gKillAt == 0 || gSteps == gKillAt) {
    Debug::trace("kill-at-write: step %ld %s %s", gSteps, record_files::stepName(step), hostPath.c_str());
  }
  // The log line is written through before the kill: a test reads which step it was.
  if (gSteps == gKillAt) raise(SIGKILL);
  if (gFault == nullptr || gFault->step != step) return false;
  errno = gFault->error;
  return true;
}

long killStep() {
  const char* value = std::getenv("SORV_KILL_AT_WRITE");
  if (value == nullptr || *value == '\0') return -1;
  if (std::strcmp(value, "list") == 0) return 0;
  char* end = nullptr;
  const long step = std::strtol(value, &end, 10);
  // Only base 10 is read, so "3x", "0" and "-2" each give -1, which means no kill.
  return *end != '\0' || step <= 0 ? -1 : step;
}

const Fault* chosenFault() {
  const char* value = std::getenv("SORV_WRITE_FAULT");
  for (const Fault& fault : kFaults) {
    if (value != nullptr && std::strcmp(value, fault.name) == 0) return &fault;
  }
  return nullptr;
}

}  // namespace

void installWriteFaults() {
  gKillAt = killStep();
  gFault = chosenFault();
  if (gKillAt >= 0 || gFault != nullptr) record_files::setFailureHook(onWriteStep);
}

}  // namespace sorv
