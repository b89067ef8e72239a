// The headless program's stall check, for soaks: SORV_STALL_FRAMES=N ends a run in which a
// match goes N frames without a serve being set up. Only the match's own play counts: the
// walk-on, the serves, the rallies, the scenes between points and a challenge. A pause or the
// rain's pause, the match-over pages, the continue question and the training question hold the
// count; the loading and the menus start it again. Unset, empty or not a positive number: off.
#pragma once

#include <cstdint>

namespace sorv {

class StallWatch {
 public:
  enum class Phase { kOutside, kHeld, kPlaying };

  // The limit SORV_STALL_FRAMES asks for, 0 when off.
  static int32_t limitFromEnvironment();

  explicit StallWatch(int32_t limit) : limit_(limit) {}
  // After each frame, with the match's phase and the serves set up so far: true once the
  // match has played the limit's frames without a new one.
  bool afterFrame(Phase phase, int32_t pointsStarted);
  int32_t limit() const { return limit_; }

 private:
  int32_t limit_;
  int32_t quiet_ = 0;
  int32_t lastStarted_ = -1;
};

}  // namespace sorv
