/*
 * Builds the data archive for each language with the data builder and reads it back the way the
 * game does. It checks that every resource pack has its expected number of entries and that
 * entries are non-empty where they must be. It checks that the constants name a recognised text
 * encoding and that every text pack decodes cleanly through that encoding, using only characters
 * the language accepts. Small local readers parse the bytes without the writer's code, so writer
 * and reader must agree on the layouts stated above each reader. A second test round-trips single
 * text packs through each encoding and checks its refusals. A third assembles a Shift-JIS archive
 * by hand to show that the encoding constant decides how the texts decode.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "device/archive.h"
#include "runtime/encodings.h"
#include "tools/data/resource_ids.h"
#include "tools/mkdata/archive_writer.h"
#include "tools/mkdata/byte_writer.h"
#include "tools/mkdata/constants_source.h"
#include "tools/mkdata/data_set.h"
#include "tools/mkdata/resource_pack.h"
#include "tools/mkdata/text_packs.h"

namespace sorv::mkdata {
namespace {

namespace fs = std::filesystem;

using Entries = std::vector<std::vector<uint8_t>>;

// Two-letter codes in the order of the language indices. The first test passes each one to the
// builder and also expects the built constants to hold it at kConstLanguageCodes.
const char* const kCodes[kLanguageCount] = {"EN", "FR", "IT", "DE", "ES", "PT",
                                            "NL", "PL", "CS", "TR", "RU"};

// A resource pack split by its header alone (u16 LE count, u32 LE offsets from the header's end).
Entries splitPack(const uint8_t* p, size_t size) {
  Entries out;
  // A buffer too short for its count yields no entries, and the callers' size assertions then
  // report that.
  if (size < 2) return out;
  // n is the number of offsets, read little-endian. n offsets bound n - 1 entries, so entry i
  // spans offset i to offset i + 1.
  size_t n = p[0] | p[1] << 8;
  size_t header = 2 + 4 * n;
  // Zero offsets, or a header longer than the buffer, gives an empty result instead of a read
  // outside the buffer.
  if (n == 0 || header > size) return out;
  auto offset = [&](size_t i) {
    const uint8_t* q = p + 2 + 4 * i;
    // The top byte is widened to uint32_t before the shift by 24, so a set high bit does not
    // overflow int. For example, bytes 10 00 00 00 give 16.
    return static_cast<size_t>(q[0] | q[1] << 8 | q[2] << 16 | static_cast<uint32_t>(q[3]) << 24);
  };
  for (size_t i = 0; i + 1 < n; i++) {
    size_t from = header + offset(i), to = header + offset(i + 1);
    // An offset pair out of order or past the end discards every entry found so far, so one bad
    // offset makes the whole pack read as empty.
    if (from > to || to > size) return {};
    out.emplace_back(p + from, p + to);
  }
  return out;
}

// The archive of one language, written to a file and read back through the game's table.
struct BuiltArchive {
  std::vector<uint8_t> bytes;
  ArchiveTable table;

  // Looks the name up in the loaded table and copies that slice of the in-memory bytes. A missing
  // name returns empty, which the pack checks then see as a pack with zero entries.
  std::vector<uint8_t> entry(const std::u16string& name) const {
    const ArchiveEntry* e = table.find(name);
    if (e == nullptr) return {};
    return std::vector<uint8_t>(bytes.begin() + e->offset, bytes.begin() + e->offset + e->size);
  }
};

BuiltArchive buildLanguage(const std::string& code) {
  ArchiveWriter writer;
  std::string error;
  // EXPECT rather than ASSERT because the function returns a value. A failed build still goes on
  // with whatever the writer holds.
  EXPECT_TRUE(buildArchive(defaultDataDir(), &writer, &error, code)) << error;
  BuiltArchive built;
  built.bytes = writer.build();
  // ArchiveTable::load takes a path, so the bytes pass through a temporary file. The process id in
  // the name keeps test processes running at the same time from sharing it.
  fs::path file = fs::temp_directory_path() / ("texts_test_" + std::to_string(getpid()) + ".bar");
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(built.bytes.data()),
             static_cast<std::streamsize>(built.bytes.size()));
  // The table is loaded before the file is removed, and afterwards it is used only with the
  // in-memory bytes, through entry().
  built.table = ArchiveTable::load(file.string());
  fs::remove(file);
  return built;
}

std::vector<std::u16string> loadConstantsSource() {
  std::string source, error;
  std::vector<std::u16string> constants;
  // The constants as written in the source file. Each built archive's constants are compared
  // against these.
  EXPECT_TRUE(readSourceFile(std::string(defaultDataDir()) + "/constants.txt", &source, &error));
  EXPECT_TRUE(parseConstants(source, &constants, &error)) << error;
  return constants;
}

// Constant strings from "constants.bin" (s32 BE count, then DataInputStream UTF strings).
std::vector<std::u16string> readConstantsBin(const std::vector<uint8_t>& bin) {
  std::vector<std::u16string> out;
  // Skips the 4-byte count and reads strings until the bytes run out, so the list length comes
  // from the data, not from the count. Each string is a 2-byte big-endian length followed by that
  // many bytes.
  size_t at = 4;
  while (at + 2 <= bin.size()) {
    size_t len = static_cast<size_t>(bin[at] << 8 | bin[at + 1]);
    std::u16string s;
    EXPECT_TRUE(decodeModifiedUtf8(bin.data() + at + 2, len, s));
    out.push_back(s);
    at += 2 + len;
  }
  return out;
}

// A text pack decoded the way the game decodes it: counts and lengths big-endian, the bytes
// through the runtime's decoder of the named encoding. Sets *ok false on any fault.
std::vector<std::u16string> decodeTextPack(const std::vector<uint8_t>& pack, TextEncoding encoding,
                                           bool* ok) {
  std::vector<std::u16string> out;
  *ok = pack.size() >= 2;
  if (!*ok) return out;
  // The count and each length are big-endian here, unlike the little-endian resource pack header
  // that holds this pack.
  size_t count = static_cast<size_t>(pack[0] << 8 | pack[1]), at = 2;
  for (size_t i = 0; i < count; i++) {
    // A truncated string stops the loop, and the final check then turns ok false because fewer
    // than count strings were read.
    if (at + 2 > pack.size()) break;
    size_t len = static_cast<size_t>(pack[at] << 8 | pack[at + 1]);
    if (at + 2 + len > pack.size()) break;
    // The buffer is sized to the byte length, then shrunk to the number of units the decoder
    // reports.
    std::u16string s(len, u'\0');
    DecodeResult r = decodeText(encoding, pack.data() + at + 2, static_cast<int32_t>(len), s.data(),
                                nullptr, true);
    *ok = *ok && r.errors == 0;
    s.resize(static_cast<size_t>(r.units));
    out.push_back(s);
    at += 2 + len;
  }
  *ok = *ok && out.size() == count && at == pack.size();
  return out;
}

// One pack the archive must contain: the constant index holding its archive name, and the exact
// number of entries splitPack must find in it.
struct PackShape {
  int32_t nameConstant;
  int32_t entries;
  std::vector<int32_t> neverRead;  // entries no loader reads, which may stay empty
};

// The packs checked in every language. Only the match effects pack and the font pack list entry
// indices that are allowed to be empty.
const PackShape kPacks[] = {
    {kConstTextPack, kTextPackEntries, {}},
    {kConstPlayerPack, kPlayerPackEntries, {}},
    {kConstStrokesUser, kActionPackEntries, {}},
    {kConstRunningUser, kActionPackEntries, {}},
    {kConstStrokesRival, kActionPackEntries, {}},
    {kConstRunningRival, kActionPackEntries, {}},
    {kConstSpecialUser, kActionPackEntries, {}},
    {kConstSpecialRival, kActionPackEntries, {}},
    {kConstMatchPack, kMatchPackEntries, {}},
    {kConstMatchFxPack, kMatchFxPackEntries, {0, 1}},
    {kConstCourtPack, kCourtPackEntries, {}},
    {kConstTrainingPack, kTrainingPackEntries, {}},
    {kConstBootPack, kBootPackEntries, {}},
    {kConstMenuPack, kMenuPackEntries, {}},
    {kConstFontPack, kFontPackEntries, {0, 1, 8}},
    {kConstColourPack, kPlayerPaletteSprite + 1, {}},
    {kConstMenuExtPack, kMenuExtPackEntries, {}},
    {kConstMenuIconPack, kMenuIconPackEntries, {}},
    {kConstMenuDataPack, kMenuDataPackEntries, {}},
};

TEST(TextPacks, EveryLanguageHasEveryPackAndItsTextsDecodeThroughItsEncoding) {
  const std::vector<std::u16string> source = loadConstantsSource();
  std::vector<size_t> countsOfEnglish;
  for (int32_t language = 0; language < kLanguageCount; language++) {
    SCOPED_TRACE(kCodes[language]);
    BuiltArchive built = buildLanguage(kCodes[language]);
    EXPECT_EQ(built.table.droppedCount(), 0);
    std::vector<std::u16string> constants = readConstantsBin(built.entry(u"constants.bin"));
    // The built constants must hold at least the declared count before any constant index below is
    // used.
    ASSERT_GE(constants.size(), static_cast<size_t>(kConstantCount));
    const std::u16string& code = constants[static_cast<size_t>(kConstLanguageCodes[language])];
    EXPECT_EQ(code, std::u16string(kCodes[language], kCodes[language] + 2));

    for (const PackShape& shape : kPacks) {
      const std::u16string& name = constants[static_cast<size_t>(shape.nameConstant)];
      std::vector<uint8_t> bytes = built.entry(name);
      Entries entries = splitPack(bytes.data(), bytes.size());
      // ASSERT because the loop that follows indexes entries up to shape.entries.
      ASSERT_EQ(entries.size(), static_cast<size_t>(shape.entries)) << shape.nameConstant;
      for (int32_t e = 0; e < shape.entries; e++) {
        // An entry may be empty only if its index is listed in neverRead. For example, font pack
        // entry 8 may be empty, but entry 7 may not.
        bool mayBeEmpty = std::count(shape.neverRead.begin(), shape.neverRead.end(), e) > 0;
        if (!mayBeEmpty) {
          EXPECT_FALSE(entries[static_cast<size_t>(e)].empty())
              << shape.nameConstant << " entry " << e;
        }
      }
    }

    const std::u16string& encodingName = constants[kConstTextEncoding];
    TextEncoding encoding;
    ASSERT_TRUE(
        findEncoding(encodingName.data(), static_cast<int32_t>(encodingName.size()), &encoding));
    // Indices from kLanguagePL on (PL, CS, TR and RU in kCodes) use modified UTF-8, and those
    // before use Latin-1.
    EXPECT_EQ(encoding,
              language >= kLanguagePL ? TextEncoding::kModifiedUtf8 : TextEncoding::kLatin1);
    // The name must also match exactly as the game writes it (ISO-8859-1 is case-sensitive there).
    EXPECT_TRUE(encodingName == u"ISO-8859-1" || encodingName == u"UTF-8");

    std::vector<uint8_t> textsBytes = built.entry(constants[kConstTextPack]);
    Entries texts = splitPack(textsBytes.data(), textsBytes.size());
    // Each entry of the text pack holds one text pack, and kTextEntryOfPack says which entry holds
    // each of the kTextPackCount packs.
    ASSERT_EQ(texts.size(), static_cast<size_t>(kTextPackEntries));
    std::vector<size_t> counts;
    for (int32_t pack = 0; pack < kTextPackCount; pack++) {
      bool ok = false;
      std::vector<std::u16string> strings =
          decodeTextPack(texts[static_cast<size_t>(kTextEntryOfPack[pack])], encoding, &ok);
      EXPECT_TRUE(ok) << "pack " << pack;
      EXPECT_GE(strings.size(), static_cast<size_t>(kTextPackMinStrings[pack])) << "pack " << pack;
      counts.push_back(strings.size());
      // The general pack's first string is the language code, the same code the constants hold.
      if (pack == kTextGeneral && !strings.empty()) {
        EXPECT_EQ(strings[0], code);
      }
      // The set title must carry a '#'. checkTextSource requires the same of sources.
      if (pack == kTextMatch && strings.size() > kTextSetTitle) {
        EXPECT_NE(strings[kTextSetTitle].find(u'#'), std::u16string::npos);
      }
      for (const std::u16string& s : strings) {
        // Every decoded unit must be one that refusedCharacter accepts for this language.
        for (char16_t c : s) EXPECT_EQ(refusedCharacter(language, c), nullptr) << int(c);
      }
    }
    // English is index 0, so its counts are recorded first. Every later language must then have
    // the same number of strings in each pack, and English is compared with itself.
    if (language == kLanguageEN) countsOfEnglish = counts;
    EXPECT_EQ(counts, countsOfEnglish);
    // The only constants that differ between languages are the encoding's name and the
    // caption joiners.
    for (size_t i = 0; i < source.size() && i < constants.size(); i++) {
      const auto n = static_cast<int32_t>(i);
      if (n == kConstRankCaptionJoiner || n == kConstRankJoiner) {
        // Both joiners must equal the language's captionJoiner rather than the source value. The
        // encoding name was already checked above.
        EXPECT_EQ(constants[i], captionJoiner(language)) << i;
      } else if (n != kConstTextEncoding) {
        EXPECT_EQ(constants[i], source[i]) << i;
      }
    }
    // Building the same language again must give identical bytes.
    EXPECT_EQ(built.bytes, buildLanguage(kCodes[language]).bytes);
  }
}

TEST(TextPacks, EncodingsRoundTripThroughTheGamesDecoders) {
  struct Case {
    PackEncoding encoding;
    TextEncoding decoder;
    std::u16string text;
  };
  // Each case encodes a text plus an empty string into a pack declared to hold three strings. It
  // expects the third string back as an empty padding string.
  const Case cases[] = {
      {PackEncoding::kLatin1, TextEncoding::kLatin1, u"Caf\u00E9 \u00FF\n!"},
      {PackEncoding::kUtf8, TextEncoding::kModifiedUtf8, u"\u0141\u00F3d\u017A \u0416\u0451 a"},
      {PackEncoding::kShiftJis, TextEncoding::kShiftJis, u"A\u00B1\u8140\u9FFC\uE040\uFFFF"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> pack;
    std::string error;
    ASSERT_TRUE(encodeTextPack({c.text, u""}, c.encoding, 3, &pack, &error)) << error;
    bool ok = false;
    std::vector<std::u16string> back = decodeTextPack(pack, c.decoder, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(back, (std::vector<std::u16string>{c.text, u"", u""}));
  }
  struct Refusal {
    PackEncoding encoding;
    std::u16string text;
  };
  // Each case must be refused: a character outside Latin-1, characters outside Shift-JIS, and a
  // string of 65536 units, one more than a 16-bit length can hold.
  const Refusal refusals[] = {{PackEncoding::kLatin1, u"\u0141"},
                              {PackEncoding::kShiftJis, u"\u0141"},
                              {PackEncoding::kShiftJis, u"\u00FF"},
                              {PackEncoding::kLatin1, std::u16string(65536, u'a')}};
  for (const Refusal& r : refusals) {
    std::vector<uint8_t> pack;
    std::string error;
    EXPECT_FALSE(encodeTextPack({r.text}, r.encoding, 0, &pack, &error));
    // The error names the id of the offending string, which here is 0.
    EXPECT_NE(error.find("id 0"), std::string::npos) << error;
  }
  std::vector<uint8_t> pack;
  std::string error;
  EXPECT_TRUE(encodeTextPack({}, PackEncoding::kLatin1, 0, &pack, &error));
  // An empty list gives only the big-endian count 0.
  EXPECT_EQ(pack, (std::vector<uint8_t>{0, 0}));
  // A count of 65536 does not fit the pack's 16-bit count, so it is refused.
  EXPECT_FALSE(encodeTextPack({}, PackEncoding::kLatin1, 65536, &pack, &error));
}

// An archive in Shift-JIS: constant 53 names it, and the texts come back as the raw codes.
TEST(TextPacks, AShiftJisArchiveDecodesThroughTheEncodingItsConstantNames) {
  std::vector<std::u16string> constants = loadConstantsSource();
  // Only the encoding name changes; every other constant stays as the source wrote it.
  constants[kConstTextEncoding] = u"SJIS";
  const std::u16string text = u"\u889F\uE040 A\u00B1";
  std::vector<uint8_t> pack;
  std::string error;
  // The pack's first string is "EN", matching what the general pack holds first.
  ASSERT_TRUE(encodeTextPack({u"EN", text}, PackEncoding::kShiftJis, 2, &pack, &error)) << error;
  ArchiveWriter writer;
  ASSERT_TRUE(writer.add("constants.bin", encodeConstants(constants), &error));
  // Narrows each UTF-16 unit to a char, which keeps the name intact only while it is ASCII.
  std::string textsName(constants[kConstTextPack].begin(), constants[kConstTextPack].end());
  // The same text pack goes into all four entries, so whichever entry kTextEntryOfPack picks for
  // the general pack holds it.
  ASSERT_TRUE(writer.add(textsName, encodeResourcePack({pack, pack, pack, pack}), &error));

  BuiltArchive built;
  built.bytes = writer.build();
  // The same temporary-file round trip as buildLanguage, under a name of its own.
  fs::path file = fs::temp_directory_path() / ("sjis_test_" + std::to_string(getpid()) + ".bar");
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(built.bytes.data()),
             static_cast<std::streamsize>(built.bytes.size()));
  built.table = ArchiveTable::load(file.string());
  fs::remove(file);

  std::vector<std::u16string> read = readConstantsBin(built.entry(u"constants.bin"));
  ASSERT_GT(read.size(), static_cast<size_t>(kConstTextEncoding));
  TextEncoding encoding;
  ASSERT_TRUE(findEncoding(read[kConstTextEncoding].data(),
                           static_cast<int32_t>(read[kConstTextEncoding].size()), &encoding));
  ASSERT_EQ(encoding, TextEncoding::kShiftJis);
  std::vector<uint8_t> textsBytes = built.entry(read[kConstTextPack]);
  Entries texts = splitPack(textsBytes.data(), textsBytes.size());
  // Four entries were written, so four must be read back.
  ASSERT_EQ(texts.size(), 4u);
  bool ok = false;
  EXPECT_EQ(decodeTextPack(texts[kTextEntryOfPack[kTextGeneral]], encoding, &ok),
            (std::vector<std::u16string>{u"EN", text}));
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace sorv::mkdata
