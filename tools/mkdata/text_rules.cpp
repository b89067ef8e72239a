/*
 * Holds the character rules for texts and the checks a language's text source must pass before
 * packing. refusedCharacter decides per unit, using languageEncoding and the glyph tables.
 * checkTextSource applies it to every string and then checks two fixed texts. checkSameIds
 * compares a source with the English reference id by id. Each check stops at the first fault and
 * writes a message naming the file and line through TextSource::where.
 */
#include "tools/mkdata/text_rules.h"

#include <algorithm>

#include "tools/mkdata/glyph_codes.h"
#include "tools/mkdata/source_text.h"

namespace sorv::mkdata {
namespace {

std::string narrow(const std::u16string& text) {
  std::string out;
  // This is used only for messages: any unit at or above 0x80 prints as '?'.
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

const char* encodingName(PackEncoding encoding) {
  switch (encoding) {
    case PackEncoding::kLatin1: return "ISO-8859-1";
    case PackEncoding::kUtf8: return "UTF-8";
    case PackEncoding::kShiftJis: return "SJIS";
  }
  return "";
}

PackEncoding languageEncoding(int32_t language) {
  // This relies on the language numbering: every index from kLanguagePL on gets UTF-8 and every
  // earlier one gets Latin-1; Shift-JIS is never chosen here.
  return language >= kLanguagePL ? PackEncoding::kUtf8 : PackEncoding::kLatin1;
}

std::u16string captionJoiner(int32_t language) { return language == kLanguageFR ? u"\u00A0: " : u": "; }

const char* refusedCharacter(int32_t language, char16_t c) {
  // The newline test comes first because '\n' (0x0A) would otherwise fall under the control range
  // below.
  if (c == u'\n') return nullptr;
  // This is tested before the encoding and glyph tests so that the refusal gives this specific
  // reason.
  if (c == 0xFEFF) return "is a byte-order mark";
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return "is a control character";
  if (languageEncoding(language) == PackEncoding::kLatin1 && c > 0xFF) return "is not in ISO-8859-1";
  return drawsAsItself(language, c) ? nullptr : "has no glyph of its own";
}

bool checkTextSource(const TextSource& source, int32_t language, const std::u16string& code,
                     std::string* error) {
  for (int32_t pack = 0; pack < kTextPackCount; pack++) {
    const auto& strings = source.strings[static_cast<size_t>(pack)];
    for (size_t id = 0; id < strings.size(); id++) {
      for (char16_t c : strings[id]) {
        if (const char* why = refusedCharacter(language, c)) {
          *error = source.where(source.lines[static_cast<size_t>(pack)][id]) + ": text " +
                   std::to_string(id) + " of pack " + std::to_string(pack) + " (" + narrow(code) +
                   "): " + describeCharacter(c) + " " + why;
          // The hint is added only for a printable unit whose glyph shows some other nonzero
          // character.
          const char16_t shown = glyphShows(language, glyphCodeOf(language, c));
          if (c >= 0x20 && shown != 0 && shown != c) *error += " (it would draw as " + describeCharacter(shown) + ")";
          return false;
        }
      }
    }
  }
  const auto& general = source.strings[kTextGeneral];
  if (general.size() <= kTextLanguageCode || general[kTextLanguageCode] != code) {
    // A missing text or a line of 0 leaves no line to point at, so the message names just the
    // file.
    int32_t line =
        general.size() > kTextLanguageCode ? source.lines[kTextGeneral][kTextLanguageCode] : 0;
    *error = (line > 0 ? source.where(line) : source.fileName) + ": text 0 of pack 0 must be " +
             "the language code " + narrow(code);
    return false;
  }
  const auto& match = source.strings[kTextMatch];
  if (match.size() <= kTextSetTitle || match[kTextSetTitle].find(u'#') == std::u16string::npos) {
    int32_t line = match.size() > kTextSetTitle ? source.lines[kTextMatch][kTextSetTitle] : 0;
    *error = (line > 0 ? source.where(line) : source.fileName) +
             ": text 89 of pack 1 needs '#' where the set number goes";
    return false;
  }
  return true;
}

bool checkSameIds(const TextSource& source, const TextSource& reference, std::string* error) {
  for (int32_t pack = 0; pack < kTextPackCount; pack++) {
    const auto& lines = source.lines[static_cast<size_t>(pack)];
    const auto& expected = reference.lines[static_cast<size_t>(pack)];
    for (size_t id = 0; id < std::max(lines.size(), expected.size()); id++) {
      // A line above 0 means the file writes that id; a 0, or an id past the end of lines, means
      // it does not.
      bool given = id < lines.size() && lines[id] > 0;
      bool wanted = id < expected.size() && expected[id] > 0;
      if (given && wanted) {
        // A text the reference writes and the language leaves empty would show nothing there.
        const bool written = !source.strings[static_cast<size_t>(pack)][id].empty();
        // Example: English writes id 7 and the language leaves it empty, so written is false
        // against true, and the check fails with "is empty where".
        if (written == !reference.strings[static_cast<size_t>(pack)][id].empty()) continue;
        *error = source.where(lines[id]) + ": pack " + std::to_string(pack) + " id " + std::to_string(id) +
                 (written ? " is written where " : " is empty where ") + reference.where(expected[id]) +
                 (written ? " leaves it empty" : " writes it");
        return false;
      }
      // Neither file writes the id.
      if (given == wanted) continue;
      if (given) {
        *error = source.where(lines[id]) + ": pack " + std::to_string(pack) + " id " +
                 std::to_string(id) + " is not in " + reference.fileName;
      } else {
        *error = source.fileName + ": pack " + std::to_string(pack) + " id " + std::to_string(id) +
                 " is missing (" + reference.where(expected[id]) + ")";
      }
      return false;
    }
  }
  return true;
}

}  // namespace sorv::mkdata
