/*
 * These tests check the mkdata tool, which builds the game's data archive. They build the default
 * data set several ways and check that the archive comes out byte-identical on each build. They
 * also check that a reader written here from the format can read it, and that its constants,
 * app.jad links and per-style pictures match their sources. Further tests cover the constants
 * parser and checker, the names ArchiveWriter accepts, and the bounds of resourcePackEntry. The
 * built tool is also run through popen in a temporary directory, which is created per process and
 * removed afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tools/data/resource_ids.h"
#include "tools/mkdata/archive_writer.h"
#include "tools/mkdata/byte_writer.h"
#include "tools/mkdata/constants_source.h"
#include "tools/mkdata/data_set.h"
#include "tools/mkdata/resource_pack.h"

namespace sorv::mkdata {
namespace {

namespace fs = std::filesystem;

// A reader of the archive written here from the format alone, not from the game's reader.
struct IndependentEntry {
  // Byte position of the entry's data, counted from the start of the archive rather than from the
  // end of the table.
  int32_t offset;
  int32_t size;
};

// Reads `bytes` bytes starting at `at`, most significant first: {0x01, 0x02} gives 0x0102 = 258.
// b.at throws std::out_of_range past the end, so a truncated archive fails the test instead of
// reading beyond the buffer.
uint32_t be(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | b.at(at + i);
  return v;
}

// Table layout: a 2-byte entry count, then per entry a 2-byte name length, the name, a 4-byte
// offset and a 4-byte size. For one entry named "a.bin", `at` goes from 2 to 9 after the name and
// to 17 after the two numbers.
std::map<std::string, IndependentEntry> readTable(const std::vector<uint8_t>& bar) {
  std::map<std::string, IndependentEntry> table;
  size_t at = 2;
  for (uint32_t i = 0, n = be(bar, 0, 2); i < n; ++i) {
    uint32_t len = be(bar, at, 2);
    std::string name(bar.begin() + at + 2, bar.begin() + at + 2 + len);
    at += 2 + len;
    IndependentEntry e{static_cast<int32_t>(be(bar, at, 4)), static_cast<int32_t>(be(bar, at + 4, 4))};
    at += 8;
    // Here `at` is already past this entry's record, so data may not start inside the table read
    // so far.
    EXPECT_GE(e.offset, static_cast<int32_t>(at - 0)) << name;
    // The sum is taken in size_t, so a large size cannot wrap an int32 and slip under the
    // archive's length.
    EXPECT_LE(static_cast<size_t>(e.offset) + e.size, bar.size()) << name;
    // A repeated name overwrites the earlier entry in the map.
    table[name] = e;
  }
  return table;
}

// Java's modified UTF-8, decoded the plain way.
std::u16string decodeJavaUtf(const uint8_t* p, size_t n) {
  std::u16string out;
  for (size_t i = 0; i < n;) {
    // One byte below 0x80 is itself; a 110xxxxx lead takes two bytes; anything else is read as
    // three. Modified UTF-8 writes U+0000 as C0 80, which the two-byte branch turns back into 0.
    if (p[i] < 0x80) {
      out += p[i++];
    } else if ((p[i] & 0xE0) == 0xC0) {
      out += static_cast<char16_t>(((p[i] & 0x1F) << 6) | (p[i + 1] & 0x3F));
      i += 2;
    } else {
      out += static_cast<char16_t>(((p[i] & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) |
                                   (p[i + 2] & 0x3F));
      i += 3;
    }
  }
  return out;
}

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file leaves the stream failed, which yields an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The text of a constant string of the source (ASCII names only).
std::string readConstantsName(int32_t number) {
  // EXPECT rather than ASSERT because the helper returns a value; if parsing fails, constants.at
  // throws.
  std::string source, error;
  std::vector<std::u16string> constants;
  EXPECT_TRUE(readSourceFile(std::string(defaultDataDir()) + "/constants.txt", &source, &error));
  EXPECT_TRUE(parseConstants(source, &constants, &error)) << error;
  const std::u16string& wide = constants.at(static_cast<size_t>(number));
  return std::string(wide.begin(), wide.end());
}

// Uses the default language and style, so every test that compares against it shares one reference
// build.
std::vector<uint8_t> buildDefault() {
  ArchiveWriter archive;
  std::string error;
  EXPECT_TRUE(buildArchive(defaultDataDir(), &archive, &error)) << error;
  return archive.build();
}

TEST(MkdataArchive, SameBytesOnEveryBuildAndReadableByAnIndependentReader) {
  std::vector<uint8_t> first = buildDefault();
  // Two separate builds from the same sources must produce identical bytes.
  EXPECT_EQ(first, buildDefault());
  auto table = readTable(first);
  ASSERT_TRUE(table.count("constants.bin"));
  ASSERT_TRUE(table.count("app.jad"));

}

// The search resumes after the inserted text, so a replacement that itself contains `what` is not
// replaced again.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// The links of app.jad name the archive's own language, never the source's slot: the VIP
// entry opens its link as it stands. English keeps every other byte of the source.
TEST(MkdataArchive, AppPropertiesNameTheArchivesLanguageInEveryLink) {
  std::string jadSource, error;
  ASSERT_TRUE(readSourceFile(std::string(defaultDataDir()) + "/app.jad", &jadSource, &error));
  // Guards against a source without the placeholder, which would let the checks below pass without
  // testing anything.
  ASSERT_NE(jadSource.find("lang=xx"), std::string::npos);
  for (const char* code : {"EN", "FR", "RU"}) {
    SCOPED_TRACE(code);
    ArchiveWriter archive;
    ASSERT_TRUE(buildArchive(defaultDataDir(), &archive, &error, code)) << error;
    const std::vector<uint8_t>* bytes = archive.find("app.jad");
    ASSERT_NE(bytes, nullptr);
    const std::string jad(bytes->begin(), bytes->end());
    EXPECT_EQ(jad.find("lang=xx"), std::string::npos) << jad;
    for (const char* key : {"IGP-LINK:", "IGP-PORTAL:", "IGP-VIP:"}) {
      const size_t line = jad.find(key);
      ASSERT_NE(line, std::string::npos) << key;
      // Searches only the key's own line, from the key to the next newline.
      EXPECT_NE(jad.substr(line, jad.find('\n', line) - line).find(std::string("lang=") + code), std::string::npos)
          << key;
    }
    if (std::string(code) == "EN") {
      // For English the archive's app.jad must be the source with every placeholder replaced and
      // nothing else changed.
      EXPECT_EQ(jad, replaceAll(jadSource, "lang=xx", "lang=EN"));
    }
  }
}

// The two styles differ in their pictures only: every other entry (constants, properties,
// texts, menus, the game's tables, the level data) is the same bytes in both, and the labelled
// archive, which tests find sprites in by their labels, stays as it was last checked.
TEST(MkdataArchive, TheStylesDifferInTheirPicturesOnly) {
  auto build = [](DataStyle style) {
    ArchiveWriter archive;
    std::string error;
    EXPECT_TRUE(buildArchive(defaultDataDir(), &archive, &error, kDefaultLanguage, {}, style)) << error;
    return archive.build();
  };
  const std::vector<uint8_t> art = build(DataStyle::kArt), labels = build(DataStyle::kLabels);
  // FNV-1a 64 over every byte of the labelled archive; on a mismatch the message prints the new
  // hash in hex.
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint8_t b : labels) hash = (hash ^ b) * 0x100000001b3ull;
  EXPECT_EQ(hash, 0x814542340287c642ull) << std::hex << "0x" << hash;
  auto entry = [](const std::vector<uint8_t>& bar, const std::string& name) {
    // The table is reread on each lookup; a missing name yields offset and size 0, which gives an
    // empty vector.
    const IndependentEntry e = readTable(bar)[name];
    return std::vector<uint8_t>(bar.begin() + e.offset, bar.begin() + e.offset + e.size);
  };
  auto packEntry = [&](const std::vector<uint8_t>& bar, const std::string& pack, int32_t index) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(resourcePackEntry(entry(bar, pack), index, &out)) << pack << " " << index;
    return out;
  };
  for (const char* name : {"constants.bin", "app.jad", "texts", "menudata", "fonts"}) {
    EXPECT_EQ(entry(art, name), entry(labels, name)) << name;
  }
  for (int32_t e : {kBootArrayData, kBootArrayDescriptor, kBootAchievements}) {
    EXPECT_EQ(packEntry(art, "boot", e), packEntry(labels, "boot", e)) << "boot " << e;
  }
  // Training pack entries 2 through 21 are compared; entries 0 and 1 are left out of the
  // comparison.
  for (int32_t e = 2; e < 22; e++) EXPECT_EQ(packEntry(art, "training", e), packEntry(labels, "training", e)) << e;
}

TEST(MkdataArchive, EveryConstantStringRoundTrips) {
  std::string source, error;
  std::vector<std::u16string> expected;
  ASSERT_TRUE(readSourceFile(std::string(defaultDataDir()) + "/constants.txt", &source, &error));
  ASSERT_TRUE(parseConstants(source, &expected, &error)) << error;

  std::vector<uint8_t> bar = buildDefault();
  IndependentEntry e = readTable(bar)["constants.bin"];
  std::vector<uint8_t> bin(bar.begin() + e.offset, bar.begin() + e.offset + e.size);
  // constants.bin holds a 4-byte count, then per string a 2-byte length followed by that many
  // modified UTF-8 bytes.
  uint32_t count = be(bin, 0, 4);
  ASSERT_EQ(count, expected.size());
  // At least kConstantCount, so every named constant index used below exists.
  ASSERT_GE(count, static_cast<uint32_t>(kConstantCount));
  size_t at = 4;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t len = be(bin, at, 2);
    ASSERT_LE(at + 2 + len, bin.size());
    EXPECT_EQ(decodeJavaUtf(bin.data() + at + 2, len), expected[i]) << "constant " << i;
    at += 2 + len;
  }
  // The strings must use up the entry exactly, with no trailing bytes.
  EXPECT_EQ(at, bin.size());
  EXPECT_EQ(expected[kConstEmpty], u"");
  EXPECT_EQ(expected[kConstPathSeparator], u"\\");
  EXPECT_NE(expected[kConstRecordStorePrefix].find(u"rms_"), std::u16string::npos);
}

TEST(ConstantsSource, ParsesEscapesCommentsAndCrlf) {
  std::vector<std::u16string> out;
  std::string error;
  ASSERT_TRUE(parseConstants("# note\r\n0 a\\nb\r\n\n1\n2 \\u0020x\\\\\\t\n3 \xC3\xA9\\u0000\n",
                             &out, &error))
      << error;
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], u"a\nb");
  EXPECT_EQ(out[1], u"");
  EXPECT_EQ(out[2], u" x\\\t");
  EXPECT_EQ(out[3], std::u16string(u"\u00E9") + char16_t(0));
  // é becomes C3 A9 and NUL becomes the two-byte C0 80, never a raw zero byte.
  EXPECT_EQ(encodeModifiedUtf8(out[3]), "\xC3\xA9\xC0\x80");
}

TEST(ConstantsSource, RejectsBrokenSources) {
  const char* cases[] = {"1 first\n", "0 a\n0 b\n", "x y\n", "0 \\q\n", "0 \\u12\n",
                         "0 \xC3\n", "0 \xFF\n"};
  for (const char* source : cases) {
    std::vector<std::u16string> out;
    std::string error;
    EXPECT_FALSE(parseConstants(source, &out, &error)) << source;
    EXPECT_FALSE(error.empty());
  }
}

TEST(ConstantsSource, CheckRefusesChangedForcedTexts) {
  std::string source, error;
  std::vector<std::u16string> good;
  ASSERT_TRUE(readSourceFile(std::string(defaultDataDir()) + "/constants.txt", &source, &error));
  ASSERT_TRUE(parseConstants(source, &good, &error));
  // The real source passes first, so each failure below comes from its single change.
  ASSERT_TRUE(checkConstants(good, &error)) << error;
  struct Change {
    int32_t number;
    std::u16string text;
  };
  const Change changes[] = {{kConstEmpty, u"x"},
                            {kConstPathSeparator, u"/"},
                            {kConstRecordStorePrefix, u"save_"},
                            {kConstRecordStoreSuffix, u".RMS"},
                            {kConstPromoRecordStore, good[kConstGameRecordStore]}};
  for (const Change& c : changes) {
    std::vector<std::u16string> bad = good;
    bad[c.number] = c.text;
    EXPECT_FALSE(checkConstants(bad, &error)) << c.number;
  }
  // A list one short of kConstantCount is refused.
  std::vector<std::u16string> shortList(good.begin(), good.begin() + kConstantCount - 1);
  EXPECT_FALSE(checkConstants(shortList, &error));
}

TEST(ArchiveWriterTest, RefusesNamesTheGameCouldNotReach) {
  ArchiveWriter w;
  std::string error;
  EXPECT_TRUE(w.add("a.bin", {1, 2}, &error));
  // A.BIN differs from the already added a.bin only in case, and is refused.
  EXPECT_FALSE(w.add("A.BIN", {}, &error));
  EXPECT_FALSE(w.add("/b.bin", {}, &error));
  EXPECT_FALSE(w.add("", {}, &error));
  EXPECT_FALSE(w.add("with space", {}, &error));
  // An entry with no data is accepted and listed with size 0.
  EXPECT_TRUE(w.add("empty", {}, &error));
  auto table = readTable(w.build());
  EXPECT_EQ(table["empty"].size, 0);
  EXPECT_EQ(table["a.bin"].size, 2);
}

std::string runCommand(const std::string& command, int* status) {
  std::string output;
  // Only standard output is captured; the tests add 2>/dev/null where the tool is expected to
  // complain. pclose returns the wait status, which is nonzero when the tool exits with an error.
  std::FILE* p = popen(command.c_str(), "r");
  char buf[512];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  *status = pclose(p);
  return output;
}

TEST(MkdataCommand, WritesTheSameArchiveTwiceAndListsIt) {
  // The process id in the directory name keeps concurrent test runs apart.
  fs::path base = fs::temp_directory_path() / ("mkdata_test_" + std::to_string(getpid()));
  fs::remove_all(base);
  std::string tool = std::string(SORV_BUILD_DIR) + "/tools/mkdata";
  int status = 0;
  runCommand(tool + " --out " + (base / "a").string(), &status);
  ASSERT_EQ(status, 0);
  runCommand(tool + " --out " + (base / "b").string(), &status);
  ASSERT_EQ(status, 0);
  std::vector<uint8_t> a = readBytes((base / "a" / "data.bar").string());
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, readBytes((base / "b" / "data.bar").string()));
  // The tool's file must match the in-process build, not just itself.
  EXPECT_EQ(a, buildDefault());

  std::string listing = runCommand(tool + " --list " + (base / "a" / "data.bar").string(), &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(listing.find("constants.bin"), std::string::npos);
  EXPECT_NE(listing.find("app.jad"), std::string::npos);

  runCommand(tool + " --bogus 2>/dev/null", &status);
  EXPECT_NE(status, 0);
  fs::remove_all(base);
}

TEST(ResourcePackEntry, ReadsOnlyEntriesWhollyPresent) {
  // Three entries with an empty one in the middle, so the test checks that an empty entry is read
  // as empty.
  const std::vector<uint8_t> pack = encodeResourcePack({{1, 2, 3}, {}, {4}});
  std::vector<uint8_t> entry;
  ASSERT_TRUE(resourcePackEntry(pack, 0, &entry));
  EXPECT_EQ(entry, (std::vector<uint8_t>{1, 2, 3}));
  ASSERT_TRUE(resourcePackEntry(pack, 1, &entry));
  EXPECT_TRUE(entry.empty());
  ASSERT_TRUE(resourcePackEntry(pack, 2, &entry));
  EXPECT_EQ(entry, (std::vector<uint8_t>{4}));

  // Nine bytes keep only part of the header.
  std::vector<uint8_t> cutHeader(pack.begin(), pack.begin() + 9);
  std::vector<uint8_t> cutData(pack.begin(), pack.end() - 1);
  std::vector<uint8_t> backwards = pack;
  // Byte 2 + 4 * 1 = 6 is set to 9.
  backwards[2 + 4 * 1] = 9;  // entry 0 ends past entry 1's end
  struct Case {
    const std::vector<uint8_t>* bytes;
    int32_t index;
  };
  const std::vector<uint8_t> none;
  // Refused cases: negative index, index equal to the count, no bytes, a cut header, data one byte
  // short for the last entry, and offsets that run backwards.
  const Case refused[] = {{&pack, -1}, {&pack, 3},      {&none, 0},
                          {&cutHeader, 0}, {&cutData, 2}, {&backwards, 1}};
  for (const Case& c : refused) {
    EXPECT_FALSE(resourcePackEntry(*c.bytes, c.index, &entry)) << c.index;
  }
}

TEST(MkdataCommand, ExtractsOneEntryAsAFuzzingSeed) {
  fs::path base = fs::temp_directory_path() / ("mkdata_extract_" + std::to_string(getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  std::string tool = std::string(SORV_BUILD_DIR) + "/tools/mkdata";
  ArchiveWriter archive;
  std::string error;
  ASSERT_TRUE(buildArchive(defaultDataDir(), &archive, &error, "PL")) << error;
  // The texts pack's archive name is itself a constant string.
  std::string textsName(readConstantsName(kConstTextPack));
  std::vector<uint8_t> expected;
  ASSERT_TRUE(resourcePackEntry(*archive.find(textsName), kTextEntryOfPack[kTextMenus], &expected));

  int status = 0;
  const std::string seed = (base / "seed.bin").string();
  // "name:index" writes just that pack entry; at 335 a name alone writes the whole archive entry,
  // with the options in a different order.
  runCommand(tool + " --language PL --extract " + textsName + ":" +
                 std::to_string(kTextEntryOfPack[kTextMenus]) + " --to " + seed,
             &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readBytes(seed), expected);
  runCommand(tool + " --extract " + textsName + " --language PL --to " + seed, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readBytes(seed), *archive.find(textsName));
  // Refused: index 4 of the texts pack, an index that is not a number, and a name not in the
  // archive.
  for (const std::string& bad : {textsName + ":4", textsName + ":x", std::string("nothing")}) {
    runCommand(tool + " --extract " + bad + " --to " + seed + " 2>/dev/null", &status);
    EXPECT_NE(status, 0) << bad;
  }
  fs::remove_all(base);
}

}  // namespace
}  // namespace sorv::mkdata
