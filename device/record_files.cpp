/*
 * Writes record-store files whole, by a temporary, its sync, a rename and a sync of the folder;
 * reads them whole up to a size bound, refusing anything that is not a regular file. Record ids
 * are read back from file names in the index's folder, damaged files are moved to rotating
 * ".damaged" names, and temporaries left by a broken write are removed or moved aside at start.
 * The index is coded here too: big-endian next id, count, then the ids, checked strictly by
 * indexIsWhole and read leniently by decodeIndex. A FileLayer, when set, replaces the host files
 * for most calls, and a FailureHook can fail any write step.
 */
#include "device/record_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "runtime/log.h"

namespace sorv::record_files {
namespace {

// Asked before each write step; a true answer fails that step with the errno it set, or with -1.
FailureHook gFailureHook = nullptr;
// Set, it takes over reading, writing, naming and renaming; null means the host's files.
FileLayer* gFileLayer = nullptr;
// Set by every write failure and never cleared by a success, so it is only meaningful right after
// a call returned false or "".
std::string gLastFailure;
std::string gLastReadFailure;

constexpr const char* kTemporarySuffix = ".tmp";
constexpr const char* kDamagedSuffix = ".damaged";
// Kept copies are compared with what is set aside only up to this size: more would be a read
// of its own, and a copy that large is no record anyway.
constexpr size_t kComparedBytes = 64 * 1024;

// 0 to go on, else the error the step fails with (-1 for a hook that gives none).
int injectedError(WriteStep step, const std::string& path) {
  // errno is cleared first so a hook that answers true without setting it is told apart and gives
  // -1, which report writes as "injected".
  if (gFailureHook == nullptr) return 0;
  errno = 0;
  if (!gFailureHook(step, path)) return 0;
  return errno != 0 ? errno : -1;
}

// Always false, so a caller can return report(...) as its own failure.
bool report(WriteStep step, const std::string& path, int error) {
  gLastFailure = error > 0 ? std::strerror(error) : "injected";
  Debug::trace("record store: %s of %s failed: %s", stepName(step), path.c_str(), gLastFailure.c_str());
  return false;
}

// Short writes go on from where they stopped; a write that returns 0 is taken as a failure so the
// loop cannot spin.
bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the folder sync always has
// something to open.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Only A to Z change, so any bytes above ASCII, such as UTF-8, stay as they are.
std::string lowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A folder that cannot be opened gives no names; the host listing also holds "." and "..", which
// never spell a record.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (gFileLayer != nullptr) return gFileLayer->fileNames(folder);
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  return names;
}

// The lower-case names of a store's files: its index and index + infix + n + suffix.
struct StoreNames {
  // Without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is the
  // index name.
  StoreNames(const std::string& indexHostPath, const std::string& infix, const std::string& suffix)
      : folder(folderOf(indexHostPath)),
        indexName(lowerAscii(indexHostPath.substr(indexHostPath.find_last_of('/') + 1))),
        prefix(indexName + lowerAscii(infix)),
        end(lowerAscii(suffix)) {}

  // The id a lower-case name spells as a record file, or 0.
  int32_t recordId(const std::string& lower) const {
    // With prefix "idx_" and end ".dat", "idx_12.dat" gives 12; "idx_.dat" is refused here because
    // it is no longer than prefix and end together, which also makes digits[0] below safe to read.
    if (lower.size() <= prefix.size() + end.size() || lower.compare(0, prefix.size(), prefix) != 0 ||
        !endsWith(lower, end)) {
      return 0;
    }
    const std::string digits = lower.substr(prefix.size(), lower.size() - prefix.size() - end.size());
    // Only the spelling getRecordFile gives: no sign, no leading zero, inside an int.
    if (digits.size() > 10 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return 0;
    }
    // At most ten digits always fit in int64, so stoll cannot overflow; "9999999999" passes it but
    // exceeds INT32_MAX and gives 0, and a leading zero already shut out id 0.
    const int64_t id = std::stoll(digits);
    return id <= INT32_MAX ? static_cast<int32_t>(id) : 0;
  }

  std::string folder, indexName, prefix, end;
};

uint32_t readBe32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// A negative value goes out as its two's complement, which readBe32 and the int32 cast give back
// unchanged.
void appendBe32(std::vector<uint8_t>& out, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// What a thing that is no regular file is, for the log and the player.
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a named pipe";
  if (S_ISSOCK(mode)) return "is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISLNK(mode)) return "is a link";
  return "is no regular file";
}

ReadResult readFailure(ReadResult result, std::string why) {
  gLastReadFailure = std::move(why);
  return result;
}

// Whether anything (a file, folder, link, even a dangling one) has that name.
bool occupied(const std::string& path) {
  if (gFileLayer != nullptr) return gFileLayer->fileLength(path) >= 0;
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// A file over kComparedBytes reads as damaged, so two large copies are never taken as the same.
bool sameBytes(const std::string& a, const std::string& b) {
  std::vector<uint8_t> bytesA, bytesB;
  return readWhole(a, bytesA, kComparedBytes) == ReadResult::kOk &&
         readWhole(b, bytesB, kComparedBytes) == ReadResult::kOk && bytesA == bytesB;
}

// Empties a name for what replaces it: a rename cannot put a folder over a file, nor
// anything over a folder that holds something.
void clearName(const std::string& path) {
  // A folder only goes when it is empty; with a FileLayer nothing is removed, and any failure here
  // shows up in the rename that follows.
  if (gFileLayer == nullptr && ::unlink(path.c_str()) != 0 && errno == EISDIR) ::rmdir(path.c_str());
}

}  // namespace

// Indexed by the step's integer value, so the table's order must follow WriteStep's.
const char* stepName(WriteStep step) {
  static const char* const kNames[] = {"open", "write", "sync", "close", "rename",
                                       "sync folder"};
  return kNames[static_cast<int>(step)];
}

void setFailureHook(FailureHook hook) { gFailureHook = hook; }

void setFileLayer(FileLayer* layer) { gFileLayer = layer; }

// inPlace becomes true once the rename has put the new contents at hostPath, even when the folder
// sync then fails; with a FileLayer it is simply the result.
bool writeWhole(const std::string& hostPath, const uint8_t* data, size_t size, bool* inPlace) {
  if (inPlace != nullptr) *inPlace = false;
  if (gFileLayer != nullptr) {
    const bool written = gFileLayer->writeWhole(hostPath, data, size);
    if (inPlace != nullptr) *inPlace = written;
    return written;
  }
  const std::string temp = hostPath + kTemporarySuffix;
  if (int e = injectedError(WriteStep::kOpen, temp)) return report(WriteStep::kOpen, temp, e);
  // A leftover goes first, and the temporary is made anew: a link planted in its place is
  // never followed, a pipe never waited on.
  if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return report(WriteStep::kOpen, temp, errno);
  // O_EXCL together with O_NOFOLLOW makes the open fail rather than reuse anything that came back
  // at that name since the unlink; O_NONBLOCK keeps the open from waiting.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return report(WriteStep::kOpen, temp, errno);

  auto abandon = [&](WriteStep step, int error, bool open) {
    // After a failed close the descriptor is already gone, which is why those callers pass false.
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    return report(step, temp, error);
  };
  if (int e = injectedError(WriteStep::kWrite, temp)) return abandon(WriteStep::kWrite, e, true);
  if (!writeAll(fd, data, size)) return abandon(WriteStep::kWrite, errno, true);
  if (int e = injectedError(WriteStep::kSync, temp)) return abandon(WriteStep::kSync, e, true);
  if (::fsync(fd) != 0) return abandon(WriteStep::kSync, errno, true);
  if (int e = injectedError(WriteStep::kClose, temp)) return abandon(WriteStep::kClose, e, true);
  if (::close(fd) != 0) return abandon(WriteStep::kClose, errno, false);
  if (int e = injectedError(WriteStep::kRename, hostPath)) return abandon(WriteStep::kRename, e, false);
  if (::rename(temp.c_str(), hostPath.c_str()) != 0) {
    return abandon(WriteStep::kRename, errno, false);
  }
  if (inPlace != nullptr) *inPlace = true;

  // The new contents are in place; without the folder sync a power cut could still bring
  // back the old name, so a failure here is reported too.
  const std::string folder = folderOf(hostPath);
  if (int e = injectedError(WriteStep::kSyncFolder, folder)) return report(WriteStep::kSyncFolder, folder, e);
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return report(WriteStep::kSyncFolder, folder, errno);
  bool synced = ::fsync(dirFd) == 0;
  // errno is kept before close, which could overwrite it.
  int syncError = errno;
  ::close(dirFd);
  return synced || report(WriteStep::kSyncFolder, folder, syncError);
}

std::string lastWriteFailure() { return gLastFailure; }

// Failures come out as kAbsent when the path or a folder on it is missing, kDamaged for a socket,
// something not a regular file or anything over maxBytes, and kFailed otherwise; out is empty
// after any of them.
ReadResult readWhole(const std::string& hostPath, std::vector<uint8_t>& out, size_t maxBytes) {
  if (gFileLayer != nullptr) return gFileLayer->readWhole(hostPath, out, maxBytes);
  out.clear();
  // Without O_NONBLOCK a pipe would hold the open until a writer came.
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return readFailure(ReadResult::kAbsent, "is missing");
    // A socket does not open at all.
    return readFailure(error == ENXIO ? ReadResult::kDamaged : ReadResult::kFailed,
                       std::string("cannot be opened: ") + std::strerror(error));
  }
  struct stat st;
  ReadResult result = ReadResult::kOk;
  if (::fstat(fd, &st) != 0) {
    result = readFailure(ReadResult::kFailed, std::string("cannot be examined: ") + std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    result = readFailure(ReadResult::kDamaged, kindOf(st.st_mode));
  } else if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    // A file already over the bound is never read, so a huge file costs no memory.
    result = readFailure(ReadResult::kDamaged, "holds " + std::to_string(st.st_size) + " bytes, more than " +
                                                   std::to_string(maxBytes));
  } else {
    out.reserve(static_cast<size_t>(st.st_size));
  }
  // One byte past the bound tells a file that grew while it was read.
  uint8_t chunk[4096];
  while (result == ReadResult::kOk) {
    // With maxBytes 10 and 10 bytes read, room is 1: one more byte means the file grew past the
    // bound and it is called damaged.
    const size_t room = maxBytes + 1 - out.size();
    ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, room));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = readFailure(ReadResult::kFailed, std::string("cannot be read: ") + std::strerror(errno));
    } else if (n == 0) {
      break;
    } else if (out.size() + static_cast<size_t>(n) > maxBytes) {
      result = readFailure(ReadResult::kDamaged, "holds more than " + std::to_string(maxBytes) + " bytes");
    } else {
      out.insert(out.end(), chunk, chunk + n);
    }
  }
  ::close(fd);
  if (result != ReadResult::kOk) out.clear();
  return result;
}

std::string lastReadFailure() { return gLastReadFailure; }

// stat follows links, unlike occupied, and anything that is not a regular file counts as absent
// with -1.
int64_t fileLength(const std::string& hostPath) {
  if (gFileLayer != nullptr) return gFileLayer->fileLength(hostPath);
  struct stat st;
  if (::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool exists(const std::string& hostPath) { return fileLength(hostPath) >= 0; }

// Ascending, each id once: names that differ only in case spell the same id.
std::vector<int32_t> recordIdsPresent(const std::string& indexHostPath, const std::string& infix,
                                      const std::string& suffix) {
  const StoreNames store(indexHostPath, infix, suffix);
  std::vector<int32_t> ids;
  for (const std::string& name : namesIn(store.folder)) {
    if (const int32_t id = store.recordId(lowerAscii(name)); id > 0) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

// 0 gives "x.damaged", 2 gives "x.damaged.2".
std::string damagedCopyPath(const std::string& hostPath, int number) {
  return hostPath + kDamagedSuffix + (number > 0 ? "." + std::to_string(number) : "");
}

// Takes the first slot that is free or already holds the same bytes, so the same damaged file set
// aside twice fills no second slot; when all are taken, the last one is cleared and overwritten.
// Returns the new path, or "" with the write failure set.
std::string setAside(const std::string& hostPath) {
  std::string slot;
  for (int n = 0; n < kDamagedCopies && slot.empty(); ++n) {
    const std::string name = damagedCopyPath(hostPath, n);
    if (!occupied(name) || sameBytes(hostPath, name)) slot = name;
  }
  if (slot.empty()) {
    slot = damagedCopyPath(hostPath, kDamagedCopies - 1);
    clearName(slot);
  }
  if (int e = injectedError(WriteStep::kRename, slot)) {
    report(WriteStep::kRename, slot, e);
    return "";
  }
  // No folder sync of its own: a rename lost to a power cut brings the damaged thing back,
  // to be set aside again, and the write that follows syncs the folder.
  const bool moved = gFileLayer != nullptr ? gFileLayer->rename(hostPath, slot)
                                           : ::rename(hostPath.c_str(), slot.c_str()) == 0;
  if (!moved) {
    report(WriteStep::kRename, slot, gFileLayer != nullptr ? -1 : errno);
    return "";
  }
  return slot;
}

std::vector<Leftover> removeUnfinishedWrites(const std::string& indexHostPath, const std::string& infix,
                                             const std::string& suffix) {
  std::vector<Leftover> found;
  // A store kept in memory has no temporaries.
  if (gFileLayer != nullptr) return found;
  // Names are matched in lower case but the path below keeps the name as listed.
  const StoreNames store(indexHostPath, infix, suffix);
  const std::string temporary = kTemporarySuffix, damaged = kDamagedSuffix;
  for (const std::string& name : namesIn(store.folder)) {
    std::string stem = lowerAscii(name);
    if (!endsWith(stem, temporary)) continue;
    stem.resize(stem.size() - temporary.size());
    if (endsWith(stem, damaged)) stem.resize(stem.size() - damaged.size());
    // Only temporaries of this store are touched: for "idx_3.dat.tmp" or "idx_3.dat.damaged.tmp"
    // the stem is "idx_3.dat", record 3; a temporary of any other name in the folder is left
    // alone.
    if (stem != store.indexName && store.recordId(stem) <= 0) continue;
    const std::string path = store.folder + "/" + name;
    struct stat st;
    // lstat, so a link in a temporary's place is judged and moved as a link, never followed.
    if (::lstat(path.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode)) {
      // A leftover that cannot be removed is neither reported nor retried until the next start.
      if (::unlink(path.c_str()) == 0) found.push_back({name, ""});
      continue;
    }
    // Its name ends in ".damaged" then, so no start takes it for a temporary again.
    const std::string movedTo = setAside(path);
    if (movedTo.empty()) {
      Debug::trace("record store: %s %s where a write's temporary goes and cannot be moved aside: %s", path.c_str(),
                   kindOf(st.st_mode), gLastFailure.c_str());
      continue;
    }
    found.push_back({name, movedTo});
  }
  return found;
}

// Strict: an empty index is whole; otherwise the size must be exactly 8 plus four bytes per
// counted id, as in 16 bytes for a count of 2, and each id must be above 0, at most the next id
// and not repeated.
bool indexIsWhole(const uint8_t* bytes, size_t size) {
  if (size == 0) return true;
  if (size < 8 || (size - 8) % 4 != 0) return false;
  const int32_t next = static_cast<int32_t>(readBe32(bytes));
  const int32_t count = static_cast<int32_t>(readBe32(bytes + 4));
  if (count < 0 || static_cast<size_t>(count) != (size - 8) / 4) return false;
  std::unordered_set<int32_t> seen;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t id = static_cast<int32_t>(readBe32(bytes + 8 + 4 * i));
    if (id <= 0 || id > next || !seen.insert(id).second) return false;
  }
  return true;
}

// The layout decodeIndex and indexIsWhole read: next id, count, then each id, all big-endian.
std::vector<uint8_t> encodeIndex(const RecordIndex& index) {
  std::vector<uint8_t> out;
  out.reserve(8 + 4 * index.ids.size());
  appendBe32(out, index.nextRecordId);
  appendBe32(out, static_cast<int32_t>(index.ids.size()));
  for (int32_t id : index.ids) appendBe32(out, id);
  return out;
}

bool writeIndex(const std::string& indexPath, const RecordIndex& index) {
  std::vector<uint8_t> bytes = encodeIndex(index);
  return writeWhole(indexPath, bytes.data(), bytes.size());
}

// The record goes first: when its write fails the index is not touched, and when the index write
// fails the record file already holds its new bytes.
bool commitRecord(const std::string& recordPath, const uint8_t* data, size_t size,
                  const std::string& indexPath, const RecordIndex& index) {
  return writeWhole(recordPath, data, size) && writeIndex(indexPath, index);
}

// Lenient where indexIsWhole is strict: it never fails, reads min(count, ids present), drops ids
// at or below 0 and repeats, and raises the next id to the largest kept; a null `what` silences
// every trace. Eight bytes saying next 2, count 3, followed by ids 5 and 5, keep one 5 and raise
// the next id to 5.
RecordIndex decodeIndex(const uint8_t* bytes, size_t size, const char* what) {
  RecordIndex index;
  if (size == 0) return index;
  if (size < 8) {
    if (what != nullptr) Debug::trace("record store: index %s cut short (%zu bytes), read as empty", what, size);
    return index;
  }
  index.nextRecordId = static_cast<int32_t>(readBe32(bytes));
  int32_t count = static_cast<int32_t>(readBe32(bytes + 4));
  size_t present = (size - 8) / 4;
  size_t wanted = count < 0 ? 0 : static_cast<size_t>(count);
  // Traced when the count is negative or differs from the ids present, or when trailing bytes are
  // not a whole id.
  if (what != nullptr && (count < 0 || wanted > present || (size - 8) % 4 != 0 || wanted < present)) {
    Debug::trace("record store: index %s announces %d ids but holds %zu; reading %zu", what,
                 count, present, std::min(wanted, present));
  }
  size_t take = std::min(wanted, present);
  std::unordered_set<int32_t> seen;
  int32_t dropped = 0;
  int32_t largest = 0;
  for (size_t i = 0; i < take; ++i) {
    int32_t id = static_cast<int32_t>(readBe32(bytes + 8 + 4 * i));
    if (id <= 0 || !seen.insert(id).second) {
      dropped++;
      continue;
    }
    largest = std::max(largest, id);
    index.ids.push_back(id);
  }
  if (what != nullptr && dropped > 0) {
    Debug::trace("record store: index %s: %d repeated or invalid ids dropped", what, dropped);
  }
  if (index.nextRecordId < largest) {
    if (what != nullptr) Debug::trace("record store: index %s: next id %d raised to %d", what, index.nextRecordId,
                 largest);
    index.nextRecordId = largest;
  }
  return index;
}

}  // namespace sorv::record_files
