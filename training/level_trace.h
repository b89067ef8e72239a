// Test tooling: one line per finished training level in the match trace
// (SORV_MATCH_TRACE=FILE), beside the match's own lines:
//   training game G level L passed score S
//   training game G level L failed score S
// The file is opened for appending on the first line and kept; without the variable nothing
// is written. It reads nothing of the game and changes nothing.
#pragma once

#include <cstdint>

namespace sorv::LevelTrace {

void finished(int32_t game, int32_t level, bool passed, int32_t score);

}  // namespace sorv::LevelTrace
