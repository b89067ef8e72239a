// Where the parts of a message box lie and which button an input presses: the rules of the
// desktop's box (desktop_message_box.h), apart from any window so they can be checked without
// a display. Results and styles are the message box's own (device/platform/msgbox.h).
//
// Invariants:
// - A box's buttons are those of its style's low four bits, left to right: OK, OK/Cancel,
//   Yes/No/Cancel or Yes/No (any other set shows OK alone, as the trace answers it).
// - The first button is the default (Return), the last one the refusal (Escape, a closed
//   window); F1 is the left one, F2 the right one.
// - layoutBox keeps the box inside an area wide enough for its buttons and never hands back
//   more text lines than fit; every line fits the box's text width in the built-in stroke
//   font's advances.
// Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sorv::message_box {

struct BoxRect {
  int32_t x = 0, y = 0, w = 0, h = 0;
  bool holds(int32_t px, int32_t py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct BoxLayout {
  BoxRect frame;     // the whole box
  BoxRect titleBar;  // the caption's band along its top
  std::u16string caption;
  int32_t captionX = 0, captionY = 0;
  std::vector<std::u16string> lines;  // the wrapped text
  int32_t textX = 0, textY = 0;
  int32_t linePitch = 0;
  std::vector<int32_t> buttons;  // the result of each button, left to right
  std::vector<BoxRect> buttonRects;

  void moveBy(int32_t dx, int32_t dy);
};

enum class BoxKey { none, enter, escape, leftSoft, rightSoft };

std::vector<int32_t> buttonsOf(uint32_t style);
const char* buttonLabel(int32_t result);
// The result a key presses, platform::kMsgBoxFailed for a key that presses nothing.
int32_t answerForKey(uint32_t style, BoxKey key);
// The result of a box whose window was closed.
int32_t answerForClose(uint32_t style);

// UTF-8 as the stroke font's characters: accented Latin letters as their base letter, a tab
// as a space, any other character outside printable ASCII as '?'. Line breaks stay.
std::u16string strokeText(const std::string& utf8);
// A line's width: the sum of its characters' advances in the stroke font.
int32_t textWidth(const std::u16string& line);
// The text cut into lines no wider than width pixels: at its line breaks, between words, and
// inside a word longer than a line.
std::vector<std::u16string> wrapText(const std::u16string& text, int32_t width);

// The box centred in an area of that size.
BoxLayout layoutBox(const std::string& text, const std::string& caption, uint32_t style, int32_t areaWidth,
                    int32_t areaHeight);
// The result of the button at that point, platform::kMsgBoxFailed where there is none.
int32_t buttonAt(const BoxLayout& layout, int32_t x, int32_t y);

}  // namespace sorv::message_box
