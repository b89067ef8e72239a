// Sprite fonts: character to glyph, laying out and drawing text, measuring text.
#include <algorithm>
#include <cstdint>

#include "device/graphics.h"
#include "runtime/string.h"
#include "sprites/asprite.h"
#include "sprites/game_hooks.h"
#include "tools/data/glyph_substitutes.h"

namespace sorv {

StaticRef<ShortArray> ASprite::wrapLines;
// Results of the last layout or measurement, read by callers after DrawString, UpdateStringSize or
// getStringWidth.
int32_t ASprite::textWidth = 0;
int32_t ASprite::textHeight = 0;
int32_t ASprite::wrapLineCount = 0;
// When false, layoutAndDraw still lays out and records lines but paints no glyph.
bool ASprite::drawEnabled = true;

namespace {

constexpr int32_t kCodePalette = 1;  // followed by a palette number (255: the default one)
constexpr int32_t kCodeGlyph = 2;    // followed by a frame-module entry of frame 0
constexpr int32_t kDefaultPaletteCode = 255;
// A break at a space records the width through that space minus 5 as the line's width.
constexpr int32_t kBreakingSpaceSlack = 5;

// A space before '!' or ':' is no break point, so the mark is never carried alone onto the next
// line.
bool breaksAfterSpace(int32_t next) { return next != '!' && next != ':'; }

}  // namespace

int32_t ASprite::Char2FrameModule(int32_t c) {
  const int32_t language = gameHooks().language();
  int32_t g = c;
  if (language == kLanguageCyrillic) {
    if (c == kCyrillicYo) g = kCyrillicYoGlyph;
    if (c == kCyrillicSmallYo) g = kCyrillicSmallYoGlyph;
    if (c >= kCyrillicFirst && c <= kCyrillicLast) g = kCyrillicFirstGlyph + (c - kCyrillicFirst);
  }
  // Matches on the original character, so it overrides the Cyrillic result; a later table entry
  // wins over an earlier one.
  for (const GlyphSubstitute& s : kGlyphSubstitutes) {
    if (s.code == c) g = s.glyph;
  }
  if (language == kLanguageDottedI && c == 105) {
    g = kDottedIGlyph;
  } else if (language == kLanguageDottedI && c == 73) {
    g = 73;
  } else if (g >= 256) {
    g = 0;
  }
  return aload(fontMap, g) & 0xFF;
}

int32_t ASprite::GetFontHeight() { return aload(moduleHeight, 0) & 0xFF; }

// Half the font height, kept to 0..127: a height of 14 gives 7.
void ASprite::SetLineSpacingToDefault() { lineSpacing = (GetFontHeight() >> 1) & 127; }

// The x offset of frame 0's first frame-module, added once per glyph as the gap between letters.
int32_t ASprite::letterGap() { return aload(fmoduleX, aload(frameFirstFModule, 0)); }

int32_t ASprite::glyphAdvance(int32_t glyph) { return letterGap() + GetFontWidth(glyph); }

namespace {

// A character of the text, read afresh each time: drawing may move the text's buffer.
int32_t unitAt(String* text, int32_t i) { return i < text->length() ? text->units()[i] : 0; }

}  // namespace

// anchor bits 0..3 give the default palette and bits 4..7 the horizontal alignment (1 centre, 2
// right, else left). Each line is first scanned to find its end, then drawn if asked, then
// recorded in wrapLines before y moves down; textWidth ends as the widest line and textHeight as
// the sum of font heights with spacing only between lines (three lines of height 10 with spacing 4
// give 38).
void ASprite::layoutAndDraw(String* text, int32_t x, int32_t y, int32_t anchor, int32_t maxWidth,
                            bool draw) {
  const int32_t n = text->length();
  const int32_t defaultPalette = anchor & 0xF;
  const int32_t horizontal = (anchor >> 4) & 0xF;
  const int32_t fontHeight = GetFontHeight();
  int32_t textPalette = defaultPalette;
  int32_t totalHeight = 0, widest = 0;
  wrapLineCount = 0;
  if (!isNull(wrapLines.get()) && wrapLines->length > 0) wrapLines->elements()[0] = 0;

  for (int32_t lineStart = 0; lineStart < n;) {
    // '[' .. ']' marks a group kept on one line; candidateEnd is the latest break point seen after
    // '.', '!', ':' or a breaking space.
    int32_t w = 0, groupStart = -1, groupWidth = 0;
    int32_t candidateEnd = -1, candidateWidth = 0;
    int32_t lineEnd = n, next = n;
    for (int32_t j = lineStart; j < n; j++) {
      const int32_t at = j;  // where this character (or code pair) starts
      const int32_t c = unitAt(text, j);
      if (c == '\n' || c == '^') {
        lineEnd = j;
        next = j + 1;
        break;
      }
      int32_t glyph;
      if (c == kCodeGlyph && j + 1 < n) {
        glyph = unitAt(text, ++j) & 0xFF;
      } else if ((c == '|' || c == kCodePalette) && j + 1 < n) {
        j++;
        continue;
      } else if (c == '[') {
        groupStart = j;
        groupWidth = 0;
        continue;
      } else if (c == ']') {
        groupStart = -1;
        continue;
      } else if (c < 32) {
        continue;
      } else {
        glyph = Char2FrameModule(c);
      }
      const int32_t advance = glyphAdvance(glyph);
      w += advance;
      if (groupStart >= 0) groupWidth += advance;
      // Break choice on overflow: before an open group that began after the line start, after the
      // overflowing space, at the last candidate, before this character, or after it. With
      // advances of 10 and maxWidth 50, "ab cdef" overflows at 'e' (60) and breaks at the
      // candidate after the space, width 30 - 5 = 25, the next line starting at 'c'.
      if (w > maxWidth) {
        // Every line takes at least one character, so narrow widths still end.
        if (groupStart > lineStart) {
          w -= groupWidth;
          lineEnd = next = groupStart;
        } else if (c == ' ' && groupStart < 0 && breaksAfterSpace(unitAt(text, j + 1))) {
          w -= GetFontWidth(glyph);
          lineEnd = next = j + 1;
        } else if (candidateWidth > 0) {
          w = candidateWidth;
          lineEnd = next = candidateEnd;
        } else if (at > lineStart) {
          w -= advance;
          lineEnd = next = at;
        } else {
          lineEnd = next = j + 1;
        }
        break;
      }
      // No break candidates are recorded inside a group.
      if (groupStart >= 0) continue;
      if (c == '.' || c == '!' || c == ':') {
        candidateEnd = j + 1;
        candidateWidth = w;
      } else if (c == ' ' && (j == n - 1 || breaksAfterSpace(unitAt(text, j + 1)))) {
        candidateEnd = j + 1;
        candidateWidth = w - kBreakingSpaceSlack;
      }
    }

    // The draw pass re-reads the line's units and applies palette codes: '|' then a digit sets
    // that palette, code 1 then 255 restores the default, and numbers at or beyond paletteCount
    // are ignored. textPalette carries over to following lines.
    if (draw && drawEnabled) {
      int32_t px = horizontal == 1 ? x - w / 2 : horizontal == 2 ? x - w : x;
      for (int32_t j = lineStart; j < lineEnd; j++) {
        const int32_t c = unitAt(text, j);
        int32_t glyph;
        if (c == kCodeGlyph && j + 1 < lineEnd) {
          glyph = unitAt(text, ++j) & 0xFF;
        } else if (c == '|' && j + 1 < lineEnd) {
          textPalette = unitAt(text, ++j) - '0';
          continue;
        } else if (c == kCodePalette && j + 1 < lineEnd) {
          const int32_t p = unitAt(text, ++j) & 0xFF;
          if (p == kDefaultPaletteCode) {
            textPalette = defaultPalette;
          } else if (p < paletteCount) {
            textPalette = p;
          }
          continue;
        } else if (c == '[' || c == ']' || c < 32) {
          continue;
        } else {
          glyph = Char2FrameModule(c);
        }
        // Each glyph switches to the text palette and back, so the sprite is left on the default
        // palette after every glyph.
        SetPalette(textPalette);
        PaintFModule(targetGraphics.get(), 0, glyph, px, y, 0, 0, 0);
        SetPalette(defaultPalette);
        px += glyphAdvance(glyph);
      }
    }

    // Recording stops at the table's end; the layout itself goes on.
    if (!isNull(wrapLines.get()) && 2 * wrapLineCount + 1 < wrapLines->length) {
      // The stored end is next, the start of the following line: for a line closed by a newline it
      // is one past that newline.
      wrapLines->elements()[2 * wrapLineCount] = static_cast<int16_t>(lineStart);
      wrapLines->elements()[2 * wrapLineCount + 1] = static_cast<int16_t>(next);
      wrapLineCount++;
    }
    y += lineSpacing + fontHeight;
    totalHeight += (totalHeight > 0 ? lineSpacing : 0) + fontHeight;
    widest = std::max(widest, w);
    lineStart = next;
  }
  textWidth = widest;
  textHeight = totalHeight;
}

// anchor bits 8..11 pick vertical alignment (1 centre, 2 bottom), measured by a non-drawing pass
// first; bits 16..23 give a line height that, when at least the font height, sets lineSpacing for
// this call only (20 with font height 14 gives 6). Null or empty text draws nothing and leaves
// textWidth and textHeight as they were.
void ASprite::DrawString(String* text, int32_t x, int32_t y, int32_t anchor, int32_t maxWidth) {
  if (isNull(text) || text->length() == 0) return;
  const int32_t savedSpacing = lineSpacing;
  const int32_t lineHeight = (anchor >> 16) & 0xFF;
  if (lineHeight >= GetFontHeight()) lineSpacing = lineHeight - GetFontHeight();
  const int32_t vertical = (anchor >> 8) & 0xF;
  if (vertical != 0) {
    layoutAndDraw(text, x, y, anchor, maxWidth, false);
    y -= vertical == 1 ? textHeight / 2 : vertical == 2 ? textHeight : 0;
  }
  layoutAndDraw(text, x, y, anchor, maxWidth, true);
  lineSpacing = savedSpacing;
}

// Measures without wrapping: only '\n' starts a new line, and '^' or code 1 skips the unit after
// it. Each glyph adds the gap, its frame-module x, charSpacing and its width; height is font
// height per line plus spacing between lines.
void ASprite::UpdateStringSize(String* text) {
  if (isNull(text)) return;
  const int32_t n = text->length();
  const int32_t fontHeight = GetFontHeight();
  const int32_t gap = letterGap();
  const int32_t first = aload(frameFirstFModule, 0);
  int32_t width = 0, line = 0, height = fontHeight;
  for (int32_t j = 0; j < n; j++) {
    const int32_t c = unitAt(text, j);
    int32_t glyph;
    if (c == '\n') {
      width = std::max(width, line);
      line = 0;
      height += fontHeight + lineSpacing;
      continue;
    }
    if (c == '^' || c == kCodePalette) {
      j++;
      continue;
    }
    if (c == kCodeGlyph && j + 1 < n) {
      glyph = unitAt(text, ++j) & 0xFF;
    } else if (c < 32) {
      continue;
    } else {
      glyph = Char2FrameModule(c);
    }
    line += gap + aload(fmoduleX, first + glyph) + charSpacing + GetFontWidth(glyph);
  }
  width = std::max(width, line);
  // One trailing gap is removed for the whole text, not per line.
  if (width >= 1) width -= gap;
  textWidth = width;
  textHeight = height;
}

// Single-line width: newlines are skipped as control characters, and palette code pairs take no
// width. Only textWidth is updated.
int32_t ASprite::getStringWidth(String* text) {
  if (isNull(text)) return 0;
  const int32_t n = text->length();
  const int32_t gap = letterGap();
  const int32_t first = aload(frameFirstFModule, 0);
  int32_t width = 0;
  for (int32_t j = 0; j < n; j++) {
    const int32_t c = unitAt(text, j);
    int32_t glyph;
    if ((c == '|' || c == kCodePalette) && j + 1 < n) {
      j++;
      continue;
    }
    if (c == kCodeGlyph && j + 1 < n) {
      glyph = unitAt(text, ++j) & 0xFF;
    } else if (c < 32) {
      continue;
    } else {
      glyph = Char2FrameModule(c);
    }
    // Unlike UpdateStringSize, the glyph's frame-module x is subtracted here.
    width += charSpacing - aload(fmoduleX, first + glyph) + gap + GetFontWidth(glyph);
  }
  if (width >= 1) width -= gap;
  textWidth = width;
  return width;
}

}  // namespace sorv
