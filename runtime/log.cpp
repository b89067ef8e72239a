#include "runtime/log.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace sorv {
namespace Debug {
namespace {
std::FILE* gSink = nullptr;
std::string gSinkName = "the log";
}  // namespace

void setSink(std::FILE* s, const char* name) {
  gSink = s;
  gSinkName = name != nullptr ? name : "the log";
}

std::FILE* sink() { return gSink != nullptr ? gSink : stdout; }

std::FILE* writeOrFallBack(std::FILE* file, const std::string& name, const char* data, size_t size) {
  errno = 0;
  const bool written = std::fwrite(data, 1, size, file) == size && std::fflush(file) == 0;
  // The standard error is the last place left: a failure there has nowhere to be told.
  if (written || file == stderr) return file;
  const int error = errno;
  tellFallingBack(name, error != 0 ? std::strerror(error) : "write failed");
  std::fwrite(data, 1, size, stderr);
  std::fflush(stderr);
  return stderr;
}

void tellFallingBack(const std::string& name, const char* reason) {
  std::fprintf(stderr, "log: cannot write %s: %s; logging to the standard error\n", name.c_str(), reason);
}

void trace(const char* format, ...) {
  char line[1024 + 1];
  va_list args;
  va_start(args, format);
  // vsnprintf cuts an over-long line inside the buffer; the newline has its own byte.
  const int n = std::vsnprintf(line, sizeof line - 1, format, args);
  va_end(args);
  size_t length = n < 0 ? 0 : std::strlen(line);
  line[length++] = '\n';
  std::FILE* out = sink();
  std::FILE* now = writeOrFallBack(out, gSinkName, line, length);
  if (now != out) gSink = now;
}

}  // namespace Debug
}  // namespace sorv
