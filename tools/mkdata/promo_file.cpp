/*
 * Builds the promotion screen's resource pack for one language archive. buildPromoFile parses
 * promo.txt into a PromoSource. For each language from fileLanguages it reads and checks the
 * [promo] section, lays the texts out by id with languageTexts, and encodes them with textBlock,
 * collecting every character used. That character set feeds fontEntry, which draws a glyph sheet
 * and its metrics. The pictures come from picture() in the painted or labelled style, and all
 * numbers go out little-endian through LeWriter. promoPageText reads the same section on its own
 * for the page-text key.
 */
#include "tools/mkdata/promo_file.h"

#include <algorithm>
#include <map>
#include <set>

#include "tools/data/promo_ids.h"
#include "tools/data/resource_ids.h"
#include "tools/mkdata/byte_writer.h"  // encodeModifiedUtf8
#include "tools/mkdata/data_set.h"
#include "tools/mkdata/font_face.h"
#include "tools/mkdata/promo_art.h"
#include "tools/mkdata/resource_pack.h"
#include "tools/mkdata/source_text.h"
#include "tools/mkdata/sprite_writer.h"
#include "tools/mkdata/text_packs.h"

namespace sorv::mkdata {
namespace {

// Every length and count is written as a u16, so any blob, PNG or record table longer than this
// cannot be described and is refused.
constexpr size_t kMaxU16 = 0xFFFF;

// The file's numbers are little-endian u16, unlike the big-endian packs of LeWriter.
class LeWriter {
 public:
  void u8(uint8_t v) { bytes_.push_back(v); }
  // Low byte first: 0x1234 appends 0x34, then 0x12.
  void u16(uint16_t v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    bytes_.push_back(static_cast<uint8_t>(v >> 8));
  }
  void raw(const void* data, size_t size) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }
  // Mutable so that callers can move the finished buffer out instead of copying it.
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// One promo.txt line after its kind. code is the word before the next space, text is the rest;
// both hold only bytes 32 to 122.
struct Item {
  std::string code;
  std::string text;
};

// The item lists keep file order. Their sizes set the promo::TextIds counts and the order of the
// header's code lists.
struct PromoSource {
  std::vector<Item> products, firstList, secondList;
  std::string version;
};

// A text of the file with where it came from, for the refusal.
struct SourcedText {
  std::u16string text;
  std::string where;
};

// The [promo] keys in the order of the texts they give.
constexpr const char* kPromoKeys[] = {"promotion", "first-list", "second-list", "link",
                                      "extra-title", "extra-body", "ok", "back", "visit",
                                      "visit-product"};

// Each kept line is "version TEXT" or "KIND CODE TEXT". For example, "first GAMES All games"
// appends {GAMES, "All games"} to firstList. A later version line replaces an earlier one. The
// count includes blank and # lines, so errors name the real line. out is appended to and never
// cleared.
bool parsePromoSource(const std::string& source, PromoSource* out, std::string* error) {
  int32_t lineNumber = 0;
  for (std::string line : sourceLines(source)) {
    ++lineNumber;
    // Drops the carriage return of CRLF files before the blank and comment tests.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto refuse = [&](const std::string& why) {
      *error = "promo.txt line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    for (char c : line) {
      // Checked before splitting, so every byte of a code or text later widens unchanged into a
      // char16_t.
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 122) {
        return refuse("only the characters 32 to 122");
      }
    }
    const size_t space = line.find(' ');
    const std::string kind = line.substr(0, space);
    // With no space, rest is empty; a bare "version" line then leaves the version empty, which the
    // check after the loop refuses.
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (kind == "version") {
      out->version = rest;
      continue;
    }
    const size_t split = rest.find(' ');
    // split == 0 means two spaces after the kind, which would give an empty code. The text may
    // still be empty ("product RR ").
    if (split == std::string::npos || split == 0) return refuse("expected KIND CODE TEXT");
    Item item{rest.substr(0, split), rest.substr(split + 1)};
    if (kind == "product") {
      out->products.push_back(item);
    } else if (kind == "first") {
      out->firstList.push_back(item);
    } else if (kind == "second") {
      out->secondList.push_back(item);
    } else {
      return refuse("unknown kind " + kind);
    }
  }
  // Only the version is required; all three lists may be empty.
  if (out->version.empty()) {
    *error = "promo.txt: no version";
    return false;
  }
  return true;
}

// The key: text lines after "[promo]" of a language's texts file.
bool readPromoSection(const std::string& path, std::map<std::string, SourcedText>* texts,
                      std::string* error) {
  std::string source;
  if (!readSourceFile(path, &source, error)) return false;
  // With no '/', find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is used as
  // the name.
  const std::string fileName = path.substr(path.find_last_of('/') + 1);
  bool inSection = false;
  int32_t lineNumber = 0;
  for (std::string line : sourceLines(source)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Any bracket line starts a new section, so reading stops at the next header after [promo].
    if (!line.empty() && line[0] == '[') {
      inSection = line == "[promo]";
      continue;
    }
    // Lines outside [promo] are skipped without any check, including ones with no colon.
    if (!inSection || line.empty() || line[0] == '#') continue;
    std::string where = fileName + " line " + std::to_string(lineNumber);
    // The key ends at the first colon; the text may hold further colons.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      *error = where + ": expected KEY: TEXT";
      return false;
    }
    where += " ([promo] " + line.substr(0, colon) + ")";
    std::string text = line.substr(colon + 1);
    // Only one leading space is removed; any further spaces stay part of the text.
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    SourcedText decoded{{}, where};
    std::string why;
    if (!decodeSourceText(text, &decoded.text, &why)) {
      *error = where + ": " + why;
      return false;
    }
    (*texts)[line.substr(0, colon)] = decoded;
  }
  // The ten screen keys are required. Item keys and page-text are optional.
  for (const char* key : kPromoKeys) {
    if (texts->count(key) == 0) {
      *error = fileName + ": [promo] has no " + key;
      return false;
    }
  }
  return true;
}

// Each UTF-16 unit is converted to a char on its own, so only codes below 128 come through
// unchanged.
std::string narrowCode(const std::u16string& wide) { return std::string(wide.begin(), wide.end()); }

// The languages of the file: the archive's own, then the others its encoding holds.
std::vector<int32_t> fileLanguages(int32_t own) {
  std::vector<int32_t> out = {own};
  const bool wide = languageEncoding(own) != PackEncoding::kLatin1;
  for (int32_t l = 0; l < kLanguageCount; l++) {
    if (l != own && (wide || languageEncoding(l) == PackEncoding::kLatin1)) out.push_back(l);
  }
  return out;
}

// u16 byte length, then the bytes with no terminator.
void putString(LeWriter* w, const std::string& s) {
  w->u16(static_cast<uint16_t>(s.size()));
  w->raw(s.data(), s.size());
}

// u16 count, then each string as putString writes it.
void putList(LeWriter* w, const std::vector<std::string>& list) {
  w->u16(static_cast<uint16_t>(list.size()));
  for (const std::string& s : list) putString(w, s);
}

std::vector<std::string> codesOf(const std::vector<Item>& items) {
  std::vector<std::string> out;
  for (const Item& i : items) out.push_back(i.code);
  return out;
}

// The [promo] key that gives a language's own words for an item of promo.txt: the item's
// kind and code, "product-RR", "first-GAMES", "second-N1".
std::string itemKey(const char* kind, const Item& item) { return std::string(kind) + "-" + item.code; }

// The [promo] key of the promotion page's own words, which the game reads from the
// application property IGP-TEXT rather than from the file.
constexpr const char* kPageTextKey = "page-text";

// A key of the section that is neither a screen text nor an item of promo.txt is a slip
// (a code mistyped, an item gone): refused rather than left unread.
bool checkSectionKeys(const PromoSource& src, const std::map<std::string, SourcedText>& section,
                      std::string* error) {
  // The accepted keys are the ten screen keys, page-text, and one KIND-CODE key per item of each
  // list.
  std::set<std::string> known(std::begin(kPromoKeys), std::end(kPromoKeys));
  known.insert(kPageTextKey);
  for (const Item& i : src.products) known.insert(itemKey("product", i));
  for (const Item& i : src.firstList) known.insert(itemKey("first", i));
  for (const Item& i : src.secondList) known.insert(itemKey("second", i));
  for (const auto& [key, text] : section) {
    if (known.count(key) == 0) {
      *error = text.where + ": names no text of the promotion nor an item of promo.txt";
      return false;
    }
  }
  return true;
}

// Every text of one language by id; the ids no one gives stay empty. An item takes the
// language's own words where its section gives them, else promo.txt's.
std::vector<SourcedText> languageTexts(const PromoSource& src, const promo::TextIds& ids,
                                       const std::map<std::string, SourcedText>& section) {
  // One slot per id. Slots no one fills stay as empty SourcedTexts with an empty where, which
  // encode to zero bytes.
  std::vector<SourcedText> texts(static_cast<size_t>(ids.count()));
  // The section's own words win over promo.txt's.
  auto put = [&](int32_t id, const char* kind, const Item& item) {
    const auto own = section.find(itemKey(kind, item));
    texts[static_cast<size_t>(id)] = own != section.end()
                                         ? own->second
                                         : SourcedText{std::u16string(item.text.begin(), item.text.end()), "promo.txt"};
  };
  const int32_t p = ids.products;
  for (int32_t i = 0; i < p; i++) put(i, "product", src.products[static_cast<size_t>(i)]);
  // fixed[k] is the id of kPromoKeys[k], so the two must stay in the same order. The first four
  // ids follow the products at p to p + 3.
  const int32_t fixed[] = {p, p + 1, p + 2, p + 3, ids.extraTitle(), ids.extraBody(),
                           ids.ok(), ids.back(), ids.visit(), ids.visitProduct()};
  for (size_t k = 0; k < std::size(kPromoKeys); k++) {
    // at() cannot fail here because readPromoSection already required every key of kPromoKeys.
    texts[static_cast<size_t>(fixed[k])] = section.at(kPromoKeys[k]);
  }
  const int32_t n1 = ids.firstListEntries, n2 = ids.secondListEntries;
  for (int32_t i = 0; i < n1; i++) {
    // Each entry's id comes from promo::TextIds::listEntry, counted from the list's last id, with
    // the entry count and the index in file order.
    put(promo::TextIds::listEntry(ids.firstListLast(), n1, i), "first", src.firstList[static_cast<size_t>(i)]);
  }
  for (int32_t i = 0; i < n2; i++) {
    put(promo::TextIds::listEntry(ids.secondListLast(), n2, i), "second", src.secondList[static_cast<size_t>(i)]);
  }
  return texts;
}

// Every character is checked before any byte is written, so a refused text leaves bytes empty. A
// line feed skips the glyph check, and the font never holds it.
bool encodeText(const SourcedText& t, PackEncoding encoding, std::string* bytes, std::string* error) {
  bytes->clear();
  for (char16_t c : t.text) {
    FaceGlyph picture;
    const char* why = nullptr;
    if (c < 32 && c != u'\n') {
      why = "is a control character the font cannot hold";
    } else if (encoding == PackEncoding::kLatin1 && c > 0xFF) {
      why = "is a character ISO-8859-1 cannot hold";
    } else if (c != u'\n' && !findFaceGlyph(c, &picture)) {
      why = "has no glyph in the promotion's font";
    }
    if (why != nullptr) {
      *error = t.where + ": " + describeCharacter(c) + " " + why;
      return false;
    }
  }
  // Latin-1 gives one byte per unit, which the check above keeps at or below 0xFF; other encodings
  // go through modified UTF-8.
  if (encoding == PackEncoding::kLatin1) {
    for (char16_t c : t.text) *bytes += static_cast<char>(c);
  } else {
    *bytes = encodeModifiedUtf8(t.text);
  }
  return true;
}

// One language's block: u16 length, then u16 L, the blob, u16 (unused), u16 T, T - 1 ends.
bool textBlock(const std::vector<SourcedText>& texts, PackEncoding encoding, LeWriter* out,
               std::string* error) {
  // blob is the concatenation of every text; ends holds the running length after each text.
  std::string blob, bytes;
  std::vector<uint16_t> ends;
  for (const SourcedText& t : texts) {
    if (!encodeText(t, encoding, &bytes, error)) return false;
    blob += bytes;
    // Checked after each text so that the error names the text that crossed the limit.
    if (blob.size() > kMaxU16) {
      *error = t.where + ": the promotion texts pass 65535 bytes";
      return false;
    }
    // For example, texts "ab", "" and "cde" give ends 2, 2 and 5.
    ends.push_back(static_cast<uint16_t>(blob.size()));
  }
  LeWriter block;
  putString(&block, blob);
  block.u16(0);
  block.u16(static_cast<uint16_t>(texts.size()));
  // The last end equals the blob length already written, so only T - 1 ends are stored; the
  // example above writes 2 and 2.
  for (size_t i = 0; i + 1 < ends.size(); i++) block.u16(ends[i]);
  // The outer length covers the whole block, so a reader can step over one language's block to the
  // next.
  out->u16(static_cast<uint16_t>(block.bytes().size()));
  out->raw(block.bytes().data(), block.bytes().size());
  return true;
}

// Glyphs are drawn at twice the face's size.
constexpr int kGlyphScale = 2;
// The face's rows and a clear row above and below them: lines of text overlap by two pixels
// (and the height is not 13, so glyphs overlap by one pixel: spacing -1).
constexpr int kCellHeight = kFaceRows * kGlyphScale + 2;
// The narrow layout keeps x below 256; the wide one spreads past it.
constexpr int kSheetColumns = 15, kWideSheetColumns = 32;

// Each inked face pixel becomes a scale by scale square. There are no bounds checks, so the caller
// must place the glyph inside the sheet.
void drawGlyph(std::vector<uint8_t>& pixels, int sheetWidth, int x, int y, const FaceGlyph& g, uint8_t ink,
               int scale) {
  for (int c = 0; c < g.width; c++) {
    for (int r = 0; r < kFaceRows; r++) {
      if (!g.ink(c, r)) continue;
      for (int dy = 0; dy < scale; dy++) {
        for (int dx = 0; dx < scale; dx++) {
          pixels[static_cast<size_t>((y + r * scale + dy) * sheetWidth + x + c * scale + dx)] = ink;
        }
      }
    }
  }
}

// The glyph sheet and metrics of the codes used (the space always among them).
bool fontEntry(const std::set<char16_t>& used, bool wide, std::vector<uint8_t>* entry,
               std::string* error) {
  // The widest face glyph scaled, plus two pixels.
  const int cellWidth = kFaceMaxWidth * kGlyphScale + 2;
  const int count = static_cast<int>(used.size());
  const int columns = wide ? kWideSheetColumns : kSheetColumns;
  const int sheetWidth = columns * cellWidth;
  // Rows are rounded up. For example, 40 codes in 15 columns give 3 rows.
  const int sheetHeight = (count + columns - 1) / columns * kCellHeight;
  // Narrow records hold x and y in one byte each, so both sheet sides must stay within 255.
  if (!wide && (sheetWidth > 255 || sheetHeight > 255)) {
    *error = "promotion font: the glyph sheet outgrows the narrow metrics";
    return false;
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(sheetWidth * sheetHeight), 0);
  LeWriter records;
  int k = 0;
  // std::set iterates in ascending order, so the records are sorted by code and the last one is
  // the largest.
  for (char16_t code : used) {
    const int x = k % columns * cellWidth, y = k / columns * kCellHeight;
    const FaceGlyph g = faceGlyphOrHole(code);
    // The one-pixel offset leaves the clear row at the top of the cell.
    drawGlyph(pixels, sheetWidth, x, y + 1, g, 1, kGlyphScale);
    // Each record is the u16 code, then x and y (one byte each when narrow, two little-endian
    // bytes each when wide), the scaled width plus two, and the cell height.
    records.u16(code);
    if (wide) {
      records.u8(static_cast<uint8_t>(x));
      records.u8(static_cast<uint8_t>(x >> 8));
      records.u8(static_cast<uint8_t>(y));
      records.u8(static_cast<uint8_t>(y >> 8));
    } else {
      records.u8(static_cast<uint8_t>(x));
      records.u8(static_cast<uint8_t>(y));
    }
    records.u8(static_cast<uint8_t>(g.width * kGlyphScale + 2));
    records.u8(static_cast<uint8_t>(kCellHeight));
    k++;
  }
  // Palette index 0 is clear and index 1 is opaque white, matching the ink 1 that drawGlyph was
  // given.
  const std::vector<uint8_t> png = writeIndexedPng(sheetWidth, sheetHeight, pixels, {0x00000000, 0xFFFFFFFF});
  if (png.size() > kMaxU16 || records.bytes().size() > kMaxU16) {
    *error = "promotion font: the glyph sheet is too large";
    return false;
  }
  LeWriter w;
  w.u16(static_cast<uint16_t>(png.size()));
  w.raw(png.data(), png.size());
  w.u16(static_cast<uint16_t>(records.bytes().size()));
  // The largest code used, read from the set's last element.
  w.u16(*used.rbegin());
  w.raw(records.bytes().data(), records.bytes().size());
  *entry = std::move(w.bytes());
  return true;
}

// A picture of w x h in one colour with a frame and its label in white.
std::vector<uint8_t> labelledPicture(int w, int h, uint32_t colour, const std::string& label) {
  // Filled with index 2, the given colour, and framed in index 3, dark grey. The palette below
  // forces the colour opaque.
  std::vector<uint8_t> pixels(static_cast<size_t>(w * h), 2);
  for (int x = 0; x < w; x++) pixels[static_cast<size_t>(x)] = pixels[static_cast<size_t>((h - 1) * w + x)] = 3;
  for (int y = 0; y < h; y++) pixels[static_cast<size_t>(y * w)] = pixels[static_cast<size_t>(y * w + w - 1)] = 3;
  // Pictures 40 pixels or taller get doubled letters.
  const int scale = h >= 40 ? 2 : 1;
  const int advance = 6 * scale;
  // The label is centred on a fixed advance of 6 pixels per scale unit. A long label starts at a
  // negative x, and its letters outside the picture are skipped.
  int x = (w - static_cast<int>(label.size()) * advance) / 2;
  const int y = (h - (kFaceBaseline + 1) * scale) / 2;  // the capitals about the middle
  for (char c : label) {
    const FaceGlyph g = faceGlyphOrHole(static_cast<unsigned char>(c));
    // Only glyphs that fit entirely inside the picture are drawn; the others are skipped without
    // clipping.
    if (x >= 0 && x + g.width * scale <= w && y >= 0 && y + kFaceRows * scale <= h) drawGlyph(pixels, w, x, y, g, 1, scale);
    x += advance;
  }
  return writeIndexedPng(w, h, pixels, {0x00000000, 0xFFFFFFFF, 0xFF000000 | colour, 0xFF202020});
}

void putImage(LeWriter* w, const std::vector<uint8_t>& png) {
  w->u16(static_cast<uint16_t>(png.size()));
  w->raw(png.data(), png.size());
}

// The size, block colour and label of one screen picture in the labelled style.
struct PictureSpec {
  int w, h;
  uint32_t colour;
  const char* label;
};

// The screen's own pictures: 4/5 and 6/7 the page arrows (lit, plain), 8 the back icon,
// 10 the top picture, 11 the last list entry's, 12/13 the back soft key (plain, lit).
constexpr PictureSpec kUiPictures[promo::kUiImageCount] = {
    {32, 32, 0x808080, "U0"},  {32, 32, 0x808080, "U1"},  {32, 32, 0x808080, "U2"},
    {32, 32, 0x808080, "U3"},  {40, 64, 0xFF7F00, "<"},   {40, 64, 0x3060C0, "<"},
    {40, 64, 0xFF7F00, ">"},   {40, 64, 0x3060C0, ">"},   {36, 36, 0x203060, "BK"},
    {120, 60, 0x607080, "U9"}, {300, 60, 0x2080A0, "TOP"}, {48, 48, 0xA02080, "ALL"},
    {110, 60, 0x3060C0, ""},   {110, 60, 0xFF7F00, ""},
};

// PNGs placed back to back, each with a u16 length prefix and no leading count.
std::vector<uint8_t> picturesEntry(const std::vector<std::vector<uint8_t>>& pngs) {
  LeWriter w;
  for (const std::vector<uint8_t>& png : pngs) putImage(&w, png);
  return std::move(w.bytes());
}

// A picture in the data set's style: the painted one, or a labelled block of the colour.
std::vector<uint8_t> picture(DataStyle style, PromoPicture kind, int index, int w, int h, uint32_t colour,
                             const std::string& label) {
  // Only the labelled style uses colour and label; the art style takes the kind, index and size.
  return style == DataStyle::kArt ? promoArtPicture(kind, index, w, h) : labelledPicture(w, h, colour, label);
}

std::vector<std::vector<uint8_t>> listPictures(DataStyle style, PromoPicture kind, const std::vector<Item>& list,
                                               uint32_t colour) {
  std::vector<std::vector<uint8_t>> out;
  // Every item except the last gets a picture, so a list of 4 gives 3. The last entry's picture is
  // UI picture 11.
  for (size_t i = 0; i + 1 < list.size(); i++) {
    out.push_back(picture(style, kind, static_cast<int>(i), 48, 48, colour, list[i].code));
  }
  return out;
}

}  // namespace

// Reads the whole section, so all ten screen keys are still required, but it does not apply
// checkSectionKeys.
bool promoPageText(const std::string& dataDir, const std::u16string& code, bool* given, std::string* text,
                   std::string* error) {
  std::map<std::string, SourcedText> section;
  if (!readPromoSection(textSourcePath(dataDir, code), &section, error)) return false;
  const auto found = section.find(kPageTextKey);
  *given = found != section.end();
  text->clear();
  if (!*given) return true;
  // The page drops a text with any other character: refused here rather than lost there.
  for (char16_t c : found->second.text) {
    // A line feed becomes the two characters backslash and n.
    if (c == u'\n') {
      *text += "\\n";
    } else if (c >= 32 && c <= 122) {
      *text += static_cast<char>(c);
    } else {
      *error = found->second.where + ": " + describeCharacter(c) +
               " is outside the characters 32 to 122 the promotion page shows";
      return false;
    }
  }
  return true;
}

bool buildPromoFile(const std::string& dataDir, const std::vector<std::u16string>& constants,
                    int32_t language, const PromoOptions& options, std::vector<uint8_t>* file,
                    std::string* error, DataStyle style) {
  std::string source;
  PromoSource src;
  if (!readSourceFile(dataDir + "/promo.txt", &source, error) ||
      !parsePromoSource(source, &src, error)) {
    return false;
  }
  // These counts fix every id used by languageTexts and the header.
  const promo::TextIds ids{static_cast<int32_t>(src.products.size()),
                           static_cast<int32_t>(src.firstList.size()),
                           static_cast<int32_t>(src.secondList.size())};
  const PackEncoding encoding = languageEncoding(language);
  const bool wide = encoding != PackEncoding::kLatin1;
  const std::vector<int32_t> languages = fileLanguages(language);
  std::vector<std::string> codes;
  LeWriter texts;
  // The space is always in the font, even if no text uses it.
  std::set<char16_t> used = {u' '};
  for (int32_t l : languages) {
    // The language's code string is looked up in constants through kConstLanguageCodes.
    const std::u16string& code = constants[static_cast<size_t>(kConstLanguageCodes[l])];
    codes.push_back(narrowCode(code));
    std::map<std::string, SourcedText> section;
    if (!readPromoSection(textSourcePath(dataDir, code), &section, error) ||
        !checkSectionKeys(src, section, error)) {
      return false;
    }
    const std::vector<SourcedText> all = languageTexts(src, ids, section);
    // Every language is encoded in the archive's encoding, so a Latin-1 archive refuses a
    // character above 0xFF in any of its languages.
    if (!textBlock(all, encoding, &texts, error)) return false;
    for (const SourcedText& t : all) {
      for (char16_t c : t.text) {
        // Line feeds, the only character below 32 that encodeText lets through, get no glyph.
        if (c >= 32) used.insert(c);
      }
    }
  }
  LeWriter header;
  // The header begins with a u16 0 and the name, then the language codes and the three item-code
  // lists, and then a list written with count 0.
  header.u16(0);
  putString(&header, "sorvantel");
  putList(&header, codes);
  putList(&header, codesOf(src.products));
  putList(&header, codesOf(src.firstList));
  putList(&header, codesOf(src.secondList));
  putList(&header, {});
  header.u16(options.extraPage ? 1 : 0);
  // Wide archives take their version from a constant string instead of promo.txt's version.
  putString(&header, wide ? narrowCode(constants[promo::kConstWideVersion]) : src.version);

  // Every entry starts empty; the extra-page entry stays empty unless the page flag is set.
  std::vector<std::vector<uint8_t>> entries(promo::kEntryCount);
  entries[promo::kEntryHeader] = std::move(header.bytes());
  entries[promo::kEntryTexts] = std::move(texts.bytes());
  if (!fontEntry(used, wide, &entries[promo::kEntryFont], error)) return false;
  std::vector<std::vector<uint8_t>> ui;
  for (int i = 0; i < promo::kUiImageCount; i++) {
    const PictureSpec& p = kUiPictures[i];
    ui.push_back(picture(style, PromoPicture::kUi, i, p.w, p.h, p.colour, p.label));
  }
  // One picture for each row of kUiPictures, in table order.
  entries[promo::kEntryUiImages] = picturesEntry(ui);
  std::vector<std::vector<uint8_t>> products;
  for (size_t i = 0; i < src.products.size(); i++) {
    products.push_back(picture(style, PromoPicture::kProduct, static_cast<int>(i), 240, 150, 0x2E7D32,
                               "GAME " + src.products[i].code));
  }
  entries[promo::kEntryProducts] = picturesEntry(products);
  std::vector<std::vector<uint8_t>> promotion = {picture(style, PromoPicture::kPromotion, 0, 260, 150, 0x8E24AA, "PROMOTION")};
  // After the promotion picture comes one small picture per language code, in the header's order.
  for (size_t i = 0; i < codes.size(); i++) {
    promotion.push_back(picture(style, PromoPicture::kLanguage, static_cast<int>(i), 40, 30, 0xC62828, codes[i]));
  }
  entries[promo::kEntryPromotion] = picturesEntry(promotion);
  entries[promo::kEntryFirstList] = picturesEntry(listPictures(style, PromoPicture::kFirstList, src.firstList, 0x1565C0));
  entries[promo::kEntrySecondList] = picturesEntry(listPictures(style, PromoPicture::kSecondList, src.secondList, 0x00838F));
  entries[promo::kEntryLinkPage] = picturesEntry({picture(style, PromoPicture::kLink, 0, 300, 180, 0x37474F, "PORTAL"),
                                                  picture(style, PromoPicture::kLinkExtra, 0, 200, 60, 0xF9A825, "EXTRA " + codes[0])});
  if (options.extraPage) {
    entries[promo::kEntryExtraPage] = picturesEntry({picture(style, PromoPicture::kExtraPage, 0, 300, 180, 0x4E342E, "EXTRA PAGE")});
  }
  *file = encodeResourcePack(entries);
  return true;
}

}  // namespace sorv::mkdata
