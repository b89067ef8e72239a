// The locks that keep one copy of the program per store (SORV_ROOT) and let another process
// find a window of that copy (windows.h: takeInstanceLock, findWindow).
//
// A title has three lock places, always taken in this order: the lock file
// "window-<title>.lock" in the store, the store's folder itself, and a lock file named after
// the store's real path under the user's runtime folder (XDG_RUNTIME_DIR, else a folder of the
// user's own under /tmp). flock needs no write right, so a place opens read-only when it must
// (a lock file of another user, a read-only store). A copy takes every place it can open and
// gives up, dropping what it took, at the first one another process holds: copies that can
// open different places still meet, and with one order two copies never refuse each other.
// The kernel drops the locks when their process ends, even by a crash.
#pragma once

#include <string>
#include <vector>

namespace sorv::platform {

struct HeldLock {
  int fd = -1;
  // A runtime-folder lock file is removed when dropped, so no file is left per store.
  std::string removeWhenDropped;
};

enum class LockTaking { taken, heldElsewhere, noPlace };

// Takes the title's locks into `held` (empty unless taken). noPlace when none could be taken:
// `why` then names each place and its reason.
LockTaking takeLocks(const std::string& title, std::vector<HeldLock>& held, std::string& why);
// Whether another process holds any of the title's locks; makes nothing.
bool locksHeldElsewhere(const std::string& title);
void dropLocks(std::vector<HeldLock>& held);

}  // namespace sorv::platform
