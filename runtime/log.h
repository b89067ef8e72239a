// The one log line: printf-style text plus a newline on the log sink (by default the
// standard output, which the shell sends to "stdout.txt"). Lines are cut at 1,024 bytes.
//
// A log is never lost in silence: when its writes fail (a full disk, /dev/full), that is said
// once on the standard error, naming the log and the reason, and the lines go on there.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace sorv {
namespace Debug {

void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where lines go; null restores the standard output. The caller owns the FILE; `name` names
// it in the line that says its writes failed.
void setSink(std::FILE* sink, const char* name = "the log");
std::FILE* sink();

// Writes a log's bytes to `file` (called `name`). When that fails, the line that says so goes
// to the standard error, then the bytes, and the standard error is returned: the caller's file
// from then on. Otherwise `file` is returned. For sinks that pass the log on (a counting one).
std::FILE* writeOrFallBack(std::FILE* file, const std::string& name, const char* data, size_t size);

// The line on the standard error that says the log `name` goes there from now on, and why.
void tellFallingBack(const std::string& name, const char* reason);

}  // namespace Debug
}  // namespace sorv
