// The touch of an arrow on the menu screens: a release in its box presses the screen's key
// (the screen decides which), a press in it shows the arrow pressed. Screens that paint the
// arrow as a triangle show it red while pressed and green on the release.
#pragma once

#include <cstdint>

namespace sorv::arrow_touch {

enum class Touch { kNone, kPressed, kReleased };

inline constexpr int32_t kPressedColour = 0xFF0000, kReleasedColour = 0x00FF00;

// This frame's touch of box (x, y, w, h): a release in it (consumed), else a press in it. With
// heldOnly a press counts only while the pointer is still down.
Touch of(int32_t x, int32_t y, int32_t w, int32_t h, bool heldOnly);

// Fills triangle {x1, y1, x2, y2, x3, y3} in the menu graphics, red for a press and green for
// a release; nothing for no touch or no triangle.
void fill(const int32_t* triangle, Touch touch);

}  // namespace sorv::arrow_touch
