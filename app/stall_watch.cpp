/*
 * Counts consecutive playing frames in which no new point starts, against a limit read from
 * SORV_STALL_FRAMES. The value must be a whole base-10 number from 1 to INT32_MAX; anything else
 * gives 0, which turns the check off.
 */
#include "app/stall_watch.h"

#include <cstdlib>

namespace sorv {

int32_t StallWatch::limitFromEnvironment() {
  const char* value = std::getenv("SORV_STALL_FRAMES");
  if (value == nullptr || *value == '\0') return 0;
  char* end = nullptr;
  const long limit = std::strtol(value, &end, 10);
  return *end == '\0' && limit > 0 && limit <= INT32_MAX ? static_cast<int32_t>(limit) : 0;
}

bool StallWatch::afterFrame(Phase phase, int32_t pointsStarted) {
  if (limit_ == 0) return false;
  // Leaving the match or starting a new point restarts the count, and held frames keep it. With
  // limit 3, three playing frames on one points count return true.
  if (phase == Phase::kOutside || pointsStarted != lastStarted_) {
    quiet_ = 0;
    lastStarted_ = pointsStarted;
    return false;
  }
  if (phase == Phase::kHeld) return false;
  return ++quiet_ >= limit_;
}

}  // namespace sorv
