// The program's start and end (what SDL's start-up hands over to on the phone): the
// out-of-memory handler, the single instance, the message language, the free-memory check,
// then the shell's start, loop and stop. Both executables (the program and its headless
// twin) run it; they differ only in what they set up before.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace sorv {

// The program's log ("stdout.txt" beside the executable as on the phone; SORV_LOG=- the
// standard output, SORV_LOG=FILE that file), and its name for Debug::setSink. The standard
// error, after a line there saying so, when the file cannot be made.
std::FILE* openProgramLog(std::string& name);

// Takes the instance locks, the first thing a start does. When another copy holds one, brings
// that copy's window to the front (on the host's desktop too) and returns true: this start
// ends at once with exitStatus 0. When no lock at all can be taken, a box says why and this
// start ends with 1. Asked before the log is opened, so a second start leaves the running
// game's log alone.
bool bringRunningInstanceForward(int& exitStatus);

// After bringRunningInstanceForward (and platform::installTerminationHandler, the first thing
// a main does, before the video library could install its own): 0 after a normal run or when memory is short;
// 1 when the start failed (data.bar missing, unreadable or damaged: a message box names it
// and its folder). The main midlet factory must be set before; prepareShell (the
// headless program's hooks) runs on the new Shell before its start.
class Shell;
int runProgram(const std::function<void(Shell&)>& prepareShell = {});

}  // namespace sorv
