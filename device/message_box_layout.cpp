/*
 * Turns a message box's UTF-8 text, caption and style into pixel positions. The text is mapped to
 * the stroke font's characters, wrapped to the box's text width by the font's advances, and cut to
 * the lines that fit. The frame, title bar, caption, text and button row are then placed centred
 * in the given area. One button list, taken from the style's low four bits, is what the layout,
 * key answers, close answer and hit test all index, so buttons and buttonRects stay parallel and
 * left to right.
 */
#include "device/message_box_layout.h"

#include <algorithm>

#include "device/platform/msgbox.h"
#include "device/stroke_font.h"

namespace sorv::message_box {
namespace {

// In pixels: the area keeps kAreaMargin clear on each side, and the box is at most kMaxBoxWidth
// wide unless its buttons need more.
constexpr int32_t kAreaMargin = 16;
constexpr int32_t kMaxBoxWidth = 640;
constexpr int32_t kPadding = 16;
constexpr int32_t kTitleBarHeight = 28;
constexpr int32_t kLinePitch = 16;
constexpr int32_t kButtonWidth = 96;
constexpr int32_t kButtonHeight = 34;
constexpr int32_t kButtonGap = 16;
constexpr int32_t kMinTextLines = 1;

// U+00C0-U+00FF and U+0100-U+017F as the letter a reader still recognises without its
// accent; '?' where there is none.
constexpr char kLatin1Letters[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUY?saaaaaaaceeeeiiiidnooooo?ouuuuy?y";
constexpr char kLatinExtendedLetters[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTt"
    "UuUuUuUuUuUuWwYyYZzZzZzs";
// One entry per code point of each range plus the terminating 0, so the index c - 0xC0 or c -
// 0x100 never reads past a table.
static_assert(sizeof kLatin1Letters == 0x40 + 1 && sizeof kLatinExtendedLetters == 0x80 + 1);

// Newlines stay for wrapText to split on, a tab becomes one space, printable ASCII passes through,
// the two Latin ranges go through the tables, and anything else becomes '?'.
char16_t strokeCharacter(char32_t c) {
  if (c == '\n') return u'\n';
  if (c == '\t') return u' ';
  if (c >= 0x20 && c < 0x7F) return static_cast<char16_t>(c);
  if (c >= 0xC0 && c < 0x100) return static_cast<char16_t>(kLatin1Letters[c - 0xC0]);
  if (c >= 0x100 && c < 0x180) return static_cast<char16_t>(kLatinExtendedLetters[c - 0x100]);
  return u'?';
}

// A word wider than the line, cut where it reaches the edge; the part that is left stays
// in `word`.
void breakLongWord(std::u16string& word, int32_t width, std::vector<std::u16string>& lines) {
  // With every advance 6 and width 20, three letters use 18 and a fourth would make 24. So
  // "abcdefg" leaves "abc" and "def" as lines and keeps "g" in word.
  while (textWidth(word) > width) {
    size_t n = 0;
    int32_t used = 0;
    while (n < word.size() && used + stroke_font::advance(static_cast<uint8_t>(word[n])) <= width) {
      used += stroke_font::advance(static_cast<uint8_t>(word[n]));
      n++;
    }
    n = std::max<size_t>(n, 1);  // a line narrower than one letter still takes one
    lines.push_back(word.substr(0, n));
    word.erase(0, n);
  }
}

void wrapParagraph(const std::u16string& paragraph, int32_t width, std::vector<std::u16string>& lines) {
  std::u16string line;
  size_t start = 0;
  // The test start <= size lets the word after the last space be taken; runs of spaces give empty
  // words, which are skipped.
  while (start <= paragraph.size()) {
    size_t end = paragraph.find(u' ', start);
    if (end == std::u16string::npos) end = paragraph.size();
    std::u16string word = paragraph.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const std::u16string joined = line.empty() ? word : line + u' ' + word;
    if (textWidth(joined) <= width) {
      line = joined;
      continue;
    }
    // A word that fits a line of its own starts the next line whole, since breakLongWord cuts only
    // words wider than width.
    if (!line.empty()) lines.push_back(line);
    breakLongWord(word, width, lines);
    line = word;
  }
  // The open line is always pushed, so an empty paragraph still gives one empty line and a blank
  // line in the text survives.
  lines.push_back(line);
}

}  // namespace

void BoxLayout::moveBy(int32_t dx, int32_t dy) {
  // Every coordinate moves together, so a box laid out for one area can be placed at an offset
  // without being laid out again.
  for (BoxRect* r : {&frame, &titleBar}) {
    r->x += dx;
    r->y += dy;
  }
  for (BoxRect& r : buttonRects) {
    r.x += dx;
    r.y += dy;
  }
  captionX += dx;
  captionY += dy;
  textX += dx;
  textY += dy;
}

std::vector<int32_t> buttonsOf(uint32_t style) {
  // Icon bits are masked off: 0x34 (Yes/No with the exclamation icon) gives Yes, No. Any value
  // without a case, such as 0x2, gives OK alone.
  switch (style & 0xF) {
    case platform::kMbOkCancel:
      return {platform::kIdOk, platform::kIdCancel};
    case platform::kMbYesNoCancel:
      return {platform::kIdYes, platform::kIdNo, platform::kIdCancel};
    case platform::kMbYesNo:
      return {platform::kIdYes, platform::kIdNo};
    default:
      return {platform::kIdOk};
  }
}

const char* buttonLabel(int32_t result) {
  switch (result) {
    case platform::kIdOk:
      return "OK";
    case platform::kIdCancel:
      return "Cancel";
    case platform::kIdYes:
      return "Yes";
    case platform::kIdNo:
      return "No";
    default:
      return "?";
  }
}

int32_t answerForKey(uint32_t style, BoxKey key) {
  const std::vector<int32_t> buttons = buttonsOf(style);
  switch (key) {
    case BoxKey::enter:
    case BoxKey::leftSoft:
      return buttons.front();
    case BoxKey::escape:
    case BoxKey::rightSoft:
      return buttons.back();
    // BoxKey::none presses nothing.
    default:
      return platform::kMsgBoxFailed;
  }
}

int32_t answerForClose(uint32_t style) { return buttonsOf(style).back(); }

std::u16string strokeText(const std::string& utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    // The lead byte gives the sequence length and its payload bits; a stray continuation byte or
    // an invalid lead gives length 0. For example, C3 A9 has length 2 and payload 0x03, which then
    // becomes (0x03 << 6) | 0x29 = 0xE9.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool whole = length > 0 && i + static_cast<size_t>(length) <= utf8.size();
    for (int k = 1; whole && k < length; k++) {
      const auto next = static_cast<uint8_t>(utf8[i + static_cast<size_t>(k)]);
      whole = (next & 0xC0) == 0x80;
      c = c << 6 | (next & 0x3F);
    }
    // A broken sequence is one unknown character, and the next byte starts afresh.
    out += whole ? strokeCharacter(c) : u'?';
    i += whole ? static_cast<size_t>(length) : 1;
  }
  return out;
}

int32_t textWidth(const std::u16string& line) {
  int32_t w = 0;
  // The cast to a byte loses nothing here, as strokeText only produces characters below 0x80.
  for (char16_t c : line) w += stroke_font::advance(static_cast<uint8_t>(c));
  return w;
}

std::vector<std::u16string> wrapText(const std::u16string& text, int32_t width) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  // Splits at each '\n': "a\n\nb" gives the lines "a", "" and "b", and an empty text gives one
  // empty line.
  while (true) {
    const size_t end = text.find(u'\n', start);
    wrapParagraph(text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start), width, lines);
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  return lines;
}

BoxLayout layoutBox(const std::string& text, const std::string& caption, uint32_t style, int32_t areaWidth,
                    int32_t areaHeight) {
  BoxLayout l;
  l.buttons = buttonsOf(style);
  l.linePitch = kLinePitch;
  const auto count = static_cast<int32_t>(l.buttons.size());
  const int32_t buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  // The line room is the area minus its margins, capped at kMaxBoxWidth, but never less than the
  // buttons need. Three buttons take 3*96 + 2*16 = 320. An 800-wide area gives min(768, 640) =
  // 640, while a 240-wide one gives 352, wider than the area, so frame.x then clamps to 0.
  const int32_t widest = std::max(std::min(areaWidth - 2 * kAreaMargin, kMaxBoxWidth), buttonsWidth + 2 * kPadding);
  const int32_t lineRoom = widest - 2 * kPadding;
  l.lines = wrapText(strokeText(text), lineRoom);
  l.caption = strokeText(caption);
  // The caption is one line: what does not fit is left off.
  while (!l.caption.empty() && textWidth(l.caption) > lineRoom) l.caption.pop_back();
  const int32_t fixedHeight = kTitleBarHeight + 3 * kPadding + kButtonHeight;
  // The fixed height is 28 + 3*16 + 34 = 110. A 480-high area fits (480 - 32 - 110) / 16 = 21
  // lines; further lines are dropped, and one line is kept even in a tiny area.
  const int32_t fitLines = std::max(kMinTextLines, (areaHeight - 2 * kAreaMargin - fixedHeight) / kLinePitch);
  if (static_cast<int32_t>(l.lines.size()) > fitLines) l.lines.resize(static_cast<size_t>(fitLines));

  // The box is as wide as its widest content, not the line room, so short text gives a narrow box
  // that still holds the buttons and caption.
  int32_t contentWidth = std::max(buttonsWidth, textWidth(l.caption));
  for (const std::u16string& line : l.lines) contentWidth = std::max(contentWidth, textWidth(line));
  l.frame.w = contentWidth + 2 * kPadding;
  l.frame.h = fixedHeight + static_cast<int32_t>(l.lines.size()) * kLinePitch;
  l.frame.x = std::max(0, (areaWidth - l.frame.w) / 2);
  l.frame.y = std::max(0, (areaHeight - l.frame.h) / 2);
  l.titleBar = {l.frame.x, l.frame.y, l.frame.w, kTitleBarHeight};
  l.captionX = l.frame.x + kPadding;
  // Centres the font's line height in the title bar, one pixel lower.
  l.captionY = l.frame.y + (kTitleBarHeight - stroke_font::kLineHeight) / 2 + 1;
  l.textX = l.frame.x + kPadding;
  l.textY = l.frame.y + kTitleBarHeight + kPadding;
  // The button row is centred in the frame and sits kPadding above its bottom edge.
  int32_t x = l.frame.x + (l.frame.w - buttonsWidth) / 2;
  const int32_t y = l.frame.y + l.frame.h - kPadding - kButtonHeight;
  for (int32_t i = 0; i < count; i++, x += kButtonWidth + kButtonGap) {
    l.buttonRects.push_back({x, y, kButtonWidth, kButtonHeight});
  }
  return l;
}

// Rectangles are half-open, so a point on a button's right or bottom edge misses it;
// buttonRects[i] belongs to buttons[i].
int32_t buttonAt(const BoxLayout& layout, int32_t x, int32_t y) {
  for (size_t i = 0; i < layout.buttonRects.size(); i++) {
    if (layout.buttonRects[i].holds(x, y)) return layout.buttons[i];
  }
  return platform::kMsgBoxFailed;
}

}  // namespace sorv::message_box
