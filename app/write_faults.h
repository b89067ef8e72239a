// The headless program's write faults, for tests of durable saves.
// SORV_KILL_AT_WRITE=N kills the process (SIGKILL, nothing flushed or cleaned up) just before
// the run's N-th record-file write step (counted from 1 over every step of every write); =list
// logs each step as "kill-at-write: step N STEP PATH" and lets it run. Unset, empty or not a
// positive number: no kill.
// SORV_WRITE_FAULT makes every write of the run fail as a disk would: "read-only" at its open
// (EROFS), "full" at its write (ENOSPC), "io" at its sync (EIO). Any other value: none.
// The game never installs them.
#pragma once

namespace sorv {

void installWriteFaults();

}  // namespace sorv
