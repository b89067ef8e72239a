/*
 * Reports this frame's touch of a box, with a release checked before a press, and fills an arrow
 * triangle coloured by that touch in the menu graphics.
 */
#include "menus/arrow_touch.h"

#include "device/graphics.h"
#include "game/cgame.h"

namespace sorv::arrow_touch {

Touch of(int32_t x, int32_t y, int32_t w, int32_t h, bool heldOnly) {
  // Checked first, so a frame with both a release and a press in the box reports the release.
  if (CGame::isPointerReleasedInBox(x, y, w, h, true)) return Touch::kReleased;
  if ((!heldOnly || CGame::pointerDown) && CGame::isPointerClickedInBox(x, y, w, h, false)) return Touch::kPressed;
  return Touch::kNone;
}

void fill(const int32_t* triangle, Touch touch) {
  Graphics* g = CGame::GetMenuGfx();
  if (triangle == nullptr || touch == Touch::kNone || isNull(g)) return;
  g->setColor(touch == Touch::kReleased ? kReleasedColour : kPressedColour);
  const int32_t* t = triangle;
  g->fillTriangle(t[0], t[1], t[2], t[3], t[4], t[5]);
}

}  // namespace sorv::arrow_touch
