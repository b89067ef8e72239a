#include "tools/mkdata/glyph_codes.h"

#include "tools/data/glyph_substitutes.h"
#include "tools/data/resource_ids.h"
#include "tools/mkdata/font_face.h"

namespace sorv::mkdata {
namespace {

constexpr int32_t kExtraFirst = 133, kExtraLast = 180;
// What codes 133-180 show outside Russian: the letter moved there (142 is Russian Yo's, 152
// Turkish i's, 163 and 145-149 nobody's).
constexpr char16_t kExtraShown[kExtraLast - kExtraFirst + 1] = {
    0x10C, 0x10E, 0x11A, 0x147, 0x158, 0x160, 0x164, 0x16E, 0x17D, 0,     0x130, 0x131,
    0,     0,     0,     0,     0,
    0x11E, 0x15E, 0,     0x104, 0x118, 0x15A, 0x106, 0x179, 0x17B, 0x141, 0x143,
    0x11F, 0x15F, 0,     0x105, 0x119, 0x15B, 0x107, 0x17A, 0x17C, 0x142, 0x144,
    0x10D, 0x10F, 0x11B, 0x148, 0x159, 0x161, 0x165, 0x16F, 0x17E};

static_assert(kLanguageRU == kLanguageCyrillic && kLanguageTR == kLanguageDottedI);
constexpr int32_t kCyrillicLastGlyph = kCyrillicFirstGlyph + (kCyrillicLast - kCyrillicFirst);
constexpr char16_t kNoBreakSpace = 0xA0;

char16_t shownCode(int32_t language, int32_t g) {
  if (g < 32 || g > 255) return 0;
  if (language == kLanguageRU && g == kCyrillicYoGlyph) return static_cast<char16_t>(kCyrillicYo);
  if (language == kLanguageRU && g >= kCyrillicSmallYoGlyph && g <= kCyrillicLastGlyph) {
    return static_cast<char16_t>(g == kCyrillicSmallYoGlyph ? kCyrillicSmallYo : kCyrillicFirst + (g - kCyrillicFirstGlyph));
  }
  if (language == kLanguageTR && g == kDottedIGlyph) return u'i';
  if (g >= kExtraFirst && g <= kExtraLast) return kExtraShown[g - kExtraFirst];
  switch (g) {
    case 129: return 0xA9;  // the copyright sign
    case 132: return 0xA1;  // the inverted exclamation mark
    case 186: return 0xB0;  // the degree sign
    default: break;
  }
  if (g >= 127 && g < 160) return 0;  // DEL and the C1 controls
  return static_cast<char16_t>(g);
}

}  // namespace

int32_t glyphCodeOf(int32_t language, char16_t c) {
  int32_t g = c;
  if (language == kLanguageRU) {
    if (c == kCyrillicYo) g = kCyrillicYoGlyph;
    if (c == kCyrillicSmallYo) g = kCyrillicSmallYoGlyph;
    if (c >= kCyrillicFirst && c <= kCyrillicLast) g = kCyrillicFirstGlyph + (c - kCyrillicFirst);
  }
  for (const GlyphSubstitute& s : kGlyphSubstitutes) {
    if (s.code == c) g = s.glyph;
  }
  if (language == kLanguageTR && c == u'i') return kDottedIGlyph;
  return g >= 256 ? 0 : g;
}

char16_t glyphShows(int32_t language, int32_t g) {
  const char16_t c = shownCode(language, g);
  FaceGlyph picture;
  return c != 0 && findFaceGlyph(c, &picture) ? c : 0;
}

bool drawsAsItself(int32_t language, char16_t c) {
  if (c == kNoBreakSpace) return true;  // moved onto the space on purpose
  const int32_t g = glyphCodeOf(language, c);
  const char16_t shown = glyphShows(language, g);
  return g != 0 && shown == c;
}

}  // namespace sorv::mkdata
