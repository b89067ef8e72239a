// A request from outside to end the program: on the host a termination signal (SIGTERM from
// kill, a desktop's log-out or a supervisor; SIGINT from Ctrl-C), on the phone what SDL's own
// quit handling stood for.
//
// The handler only sets a flag (async-signal-safe); the shell's event pump turns it into the
// game's quit, so the clean-up runs on the main thread and never inside the signal. It must
// be installed before the video library starts: SDL 1.2 installs its own quit handler (which
// pushes an event from inside the signal and can deadlock on its event lock) only where the
// disposition is still the default. A SIGINT ignored by whoever started the program (a
// background job) stays ignored. A second signal while the quit is under way ends the
// process at once, so a stuck clean-up can still be stopped.
#pragma once

namespace sorv::platform {

void installTerminationHandler();
bool terminationRequested();

}  // namespace sorv::platform
