#include "training/level_trace.h"

#include <cstdio>
#include <cstdlib>

namespace sorv::LevelTrace {

void finished(int32_t game, int32_t level, bool passed, int32_t score) {
  // Appended line by line with a flush, as the match's lines are: a run killed mid-level
  // leaves every finished level readable.
  static std::FILE* file = [] {
    const char* path = std::getenv("SORV_MATCH_TRACE");
    return path != nullptr && *path != '\0' ? std::fopen(path, "a") : nullptr;
  }();
  if (file == nullptr) return;
  std::fprintf(file, "training game %d level %d %s score %d\n", game, level, passed ? "passed" : "failed", score);
  std::fflush(file);
}

}  // namespace sorv::LevelTrace
