// Whether data.bar can carry the game, asked once at start before anything reads it.
//
// Unreadable: the file is not there, does not open, is not a regular file (a pipe or a device
// in its place is never waited on) or is empty. Damaged: the file is there but larger than
// kMaxArchiveBytes, its table is cut or malformed, lists nothing, or has an entry that runs
// past the file's end or begins inside the table; or a resource the game needs is missing or
// broken: "constants.bin" with fewer strings than the game numbers, "app.jad", and every pack
// of kGamePacks with a header that holds the entries its loaders read, each inside the pack.
// The promotion file may be absent (the game runs without it).
//
// The check reads the table, the constant strings and the packs' headers (a few KiB, one
// open); nothing it reads is trusted beyond the bytes there. Pure apart from the log lines of
// the table reader; the program's start and the archive's fuzz target call it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sorv {

struct ArchiveCheck {
  enum class Verdict { usable, unreadable, damaged };
  Verdict verdict = Verdict::unreadable;
  // What is wrong, for the log; empty when usable.
  std::string fault;
};

ArchiveCheck checkArchive(const std::string& hostPath);
// The same on an open file of the given length (positioned at its start).
ArchiveCheck checkArchiveFile(std::FILE* file, uint64_t length, const char* what);

}  // namespace sorv
