// Texts that several menu and career screens write alike.
#pragma once

#include <cstdint>

namespace sorv {

class String;

// The world rank of the points, as "rank/200" (null when no text can be made).
String* careerRankText(int32_t points);

// Text, a space, then more text: a caption and its value.
String* careerSpacedText(String* a, String* b);

// Text, the text of constant `constant` (a joiner), then more text.
String* joinedText(String* a, int32_t constant, String* b);

}  // namespace sorv
