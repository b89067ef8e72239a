#include "device/platform/instance_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "device/platform/paths.h"

namespace sorv::platform {
namespace {

enum class Place { storeFile, storeFolder, runtimeFile };

struct LockPlace {
  Place place;
  std::string path;
};

// A removed runtime lock file may be made again by a third copy while a second one waits to
// lock the old one: the lock only counts when the file locked is still the one at its path.
constexpr int kRuntimeFileTries = 3;

std::string fileNameOf(const std::string& title) {
  std::string name = "window-";
  for (char c : title) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += plain ? c : '_';
  }
  return name;
}

// FNV-1a: one store path gives one runtime file name on every start.
std::string hashText(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

std::string runtimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') return runtime;
  return "/tmp/sorvantel-" + std::to_string(getuid());
}

std::vector<LockPlace> lockPlaces(const std::string& title) {
  const std::string root = rootDir();
  // Two spellings of one store (a link, a relative path) are one store.
  char real[PATH_MAX];
  const std::string identity = realpath(root.c_str(), real) != nullptr ? real : root;
  return {{Place::storeFile, root + "/" + fileNameOf(title) + ".lock"},
          {Place::storeFolder, root},
          {Place::runtimeFile, runtimeFolder() + "/" + fileNameOf(title) + "-" + hashText(identity) + ".lock"}};
}

// The runtime folder, made when missing; only a folder of this user's that nobody else may
// enter, since under /tmp anyone could have made it first.
bool privateFolder(const std::string& folder) {
  mkdir(folder.c_str(), 0700);
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  if (info.st_uid != getuid() || (info.st_mode & 077) != 0) {
    errno = EPERM;
    return false;
  }
  return true;
}

// A descriptor to lock the place with, or -1 (errno set). `make` makes a missing lock file.
int openPlace(const LockPlace& p, bool make) {
  if (p.place == Place::storeFolder) return open(p.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (make && p.place == Place::runtimeFile && !privateFolder(p.path.substr(0, p.path.rfind('/')))) return -1;
  int fd = make ? open(p.path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600) : -1;
  // Read-only is enough for flock; without blocking, as a pipe in the file's place would wait.
  if (fd < 0) fd = open(p.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  return fd;
}

bool stillAtItsPath(int fd, const std::string& path) {
  struct stat held {}, there {};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
         held.st_ino == there.st_ino;
}

std::string describe(const LockPlace& p) {
  return (p.place == Place::storeFolder ? "the folder " : "the lock file ") + p.path;
}

}  // namespace

LockTaking takeLocks(const std::string& title, std::vector<HeldLock>& held, std::string& why) {
  held.clear();
  why.clear();
  mkdir(rootDir().c_str(), 0700);
  for (const LockPlace& p : lockPlaces(title)) {
    const int tries = p.place == Place::runtimeFile ? kRuntimeFileTries : 1;
    int fd = -1;
    for (int i = 0; i < tries && fd < 0; i++) {
      fd = openPlace(p, true);
      if (fd < 0) break;
      // One call per place, so of two copies started together exactly one gets it.
      if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
          dropLocks(held);
          return LockTaking::heldElsewhere;
        }
        errno = error;
        fd = -1;
        break;
      }
      if (p.place == Place::runtimeFile && !stillAtItsPath(fd, p.path)) {
        close(fd);
        fd = -1;
        errno = ESTALE;
      }
    }
    if (fd < 0) {
      why += (why.empty() ? "" : "; ") + describe(p) + ": " + std::strerror(errno);
      continue;
    }
    held.push_back({fd, p.place == Place::runtimeFile ? p.path : ""});
  }
  if (held.empty()) return LockTaking::noPlace;
  why.clear();
  return LockTaking::taken;
}

bool locksHeldElsewhere(const std::string& title) {
  for (const LockPlace& p : lockPlaces(title)) {
    const int fd = openPlace(p, false);
    if (fd < 0) continue;
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);  // also drops the lock just taken for the test
    if (held) return true;
  }
  return false;
}

void dropLocks(std::vector<HeldLock>& held) {
  for (const HeldLock& lock : held) {
    // Removed while still locked: whoever opens it now finds it gone from its path.
    if (!lock.removeWhenDropped.empty()) unlink(lock.removeWhenDropped.c_str());
    close(lock.fd);
  }
  held.clear();
}

}  // namespace sorv::platform
