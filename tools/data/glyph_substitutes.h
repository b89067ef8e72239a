// The glyph codes the game's text drawing gives characters that are not their own code,
// shared by the sprite fonts' character mapping and the data builder, which draws each
// language's fonts and checks its texts against the same codes.
//
// In every language the characters of kGlyphSubstitutes are moved onto their glyph codes; in
// the Cyrillic language the letters from kCyrillicFirst on take the codes from
// kCyrillicFirstGlyph on and Yo takes a code per case; in the dotted-i language the small i
// takes kDottedIGlyph. Any other character above 255 has no glyph code.
#pragma once

#include <cstdint>

namespace sorv {

struct GlyphSubstitute {
  int16_t code, glyph;
};

// The no-break space, four signs, and the Polish, Czech and Turkish letters. Every letter has
// a code of its own; the capitals of the Czech caron letters and the two Turkish letters
// without an ASCII code sit on 133-144, Latin-1's control codes, which no character owns.
inline constexpr GlyphSubstitute kGlyphSubstitutes[] = {
    {160, 32},  {161, 132}, {169, 129}, {176, 186}, {260, 153}, {261, 164}, {262, 156},
    {263, 167}, {268, 133}, {269, 172}, {270, 134}, {271, 173}, {277, 174}, {282, 135},
    {283, 174}, {280, 154}, {281, 165}, {286, 150}, {287, 161}, {304, 143}, {305, 144},
    {321, 159}, {322, 170}, {323, 160}, {324, 171}, {327, 136}, {328, 175}, {344, 137},
    {345, 176}, {346, 155}, {347, 166}, {350, 151}, {351, 162}, {352, 138}, {353, 177},
    {356, 139}, {357, 178}, {366, 140}, {367, 179}, {377, 157}, {378, 168}, {379, 158},
    {380, 169}, {381, 141}, {382, 180},
};

inline constexpr int32_t kLanguageCyrillic = 10, kLanguageDottedI = 9;
inline constexpr int32_t kCyrillicYo = 1025, kCyrillicSmallYo = 1105;
inline constexpr int32_t kCyrillicFirst = 1040, kCyrillicLast = 1103;
inline constexpr int32_t kCyrillicYoGlyph = 142, kCyrillicSmallYoGlyph = 150, kCyrillicFirstGlyph = 151;
inline constexpr int32_t kDottedIGlyph = 152;

}  // namespace sorv
