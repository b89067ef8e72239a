#include "runtime/clock.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace sorv::clock {
namespace {

using Steady = std::chrono::steady_clock;

struct ClockState {
  bool isVirtual;
  int64_t virtualMs = 0;
  // Counted from the host's start, as the phone's tick count is from the phone's: the game
  // seeds its generator with this reading, so two starts draw different numbers.
  Steady::time_point start{};
  // SORV_CLOCK_SPEED=N runs the real clock N times as fast (1 to 100): a test in a real
  // window plays a match in a fraction of the time, its frames still paced.
  int64_t speed = 1;

  ClockState() {
    const char* v = std::getenv("SORV_VCLOCK");
    isVirtual = v != nullptr && std::strcmp(v, "1") == 0;
    const char* n = std::getenv("SORV_CLOCK_SPEED");
    if (n != nullptr) speed = std::clamp<int64_t>(std::atoi(n), 1, kMaxSpeed);
  }

  static constexpr int64_t kMaxSpeed = 100;
};

ClockState& state() {
  static ClockState s;
  return s;
}

}  // namespace

int64_t millis() {
  ClockState& s = state();
  if (s.isVirtual) return s.virtualMs;
  return std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - s.start).count() * s.speed / 1000;
}

uint32_t ticks() { return static_cast<uint32_t>(millis()); }

void delay(uint32_t ms) {
  ClockState& s = state();
  if (s.isVirtual) {
    s.virtualMs += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::microseconds(int64_t{ms} * 1000 / s.speed));
}

bool isVirtual() { return state().isVirtual; }

void setVirtual(bool isVirtual) {
  ClockState& s = state();
  if (s.isVirtual == isVirtual) return;
  if (isVirtual) {
    s.virtualMs = millis();
  } else {
    // Keep the reading continuous when going back to real time.
    s.start = Steady::now() - std::chrono::microseconds(s.virtualMs * 1000 / s.speed);
  }
  s.isVirtual = isVirtual;
}

void setSpeed(int64_t speed) {
  ClockState& s = state();
  const int64_t now = millis();
  s.speed = std::clamp<int64_t>(speed, 1, ClockState::kMaxSpeed);
  if (!s.isVirtual) s.start = Steady::now() - std::chrono::microseconds(now * 1000 / s.speed);
}

void advance(uint32_t ms) {
  ClockState& s = state();
  if (s.isVirtual) s.virtualMs += ms;
}

}  // namespace sorv::clock
