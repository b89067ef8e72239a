// The start's check of data.bar against the builder's own archives: every one it writes
// passes; a damaged one is refused with the fault named; and of every single bit flipped in
// the table, each one the check lets through leaves every resource the game needs where it
// was, whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "device/app_properties.h"
#include "device/archive.h"
#include "device/archive_check.h"
#include "runtime/constants.h"
#include "runtime/log.h"
#include "tests/support/shipped_archive.h"
#include "tools/data/resource_ids.h"
#include "tools/mkdata/resource_pack.h"

namespace sorv {
namespace {

using Verdict = ArchiveCheck::Verdict;

// The table reader's log lines of thousands of damaged tables go nowhere.
struct QuietLog {
  // Routes Debug output into /dev/null for this object's lifetime; the destructor detaches the
  // sink before closing the stream, so the logger is never left holding a closed FILE*.
  QuietLog() : sink(std::fopen("/dev/null", "w")) { Debug::setSink(sink); }
  ~QuietLog() {
    Debug::setSink(nullptr);
    std::fclose(sink);
  }
  std::FILE* sink;
};

// Runs the start's check on bytes held in memory. It takes a non-const vector because fmemopen
// needs a writable pointer, even when opened for reading only.
ArchiveCheck checkBytes(std::vector<uint8_t>& bytes) {
  QuietLog quiet;
  // fmemopen may refuse a zero size, so an empty vector is given an empty temporary file instead;
  // the check still sees a size of 0.
  std::FILE* file = bytes.empty() ? std::tmpfile() : fmemopen(bytes.data(), bytes.size(), "rb");
  // EXPECT rather than ASSERT: a failed open is recorded and the check still runs.
  EXPECT_NE(file, nullptr);
  ArchiveCheck check = checkArchiveFile(file, bytes.size(), "test");
  std::fclose(file);
  return check;
}

// Reads the raw table without any verdict, so a test can compare entry offsets and sizes before
// and after damage. There is no empty case here, so callers pass a non-empty archive.
ArchiveTable tableOf(std::vector<uint8_t>& bytes) {
  QuietLog quiet;
  std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
  ArchiveTable table = ArchiveTable::read(file, bytes.size(), "test");
  std::fclose(file);
  return table;
}

// Walks the table as the archive lays it out: a 2-byte big-endian count, then for each entry a
// 2-byte big-endian name length, the name and 8 more bytes. With one entry whose name is 13 bytes
// long, the end is 2 + 2 + 13 + 8 = 25. It assumes the table is intact and does no bounds checks.
size_t tableEnd(const std::vector<uint8_t>& b) {
  const int count = b[0] << 8 | b[1];
  size_t at = 2;
  for (int i = 0; i < count; i++) at += 2 + (b[at] << 8 | b[at + 1]) + 8;
  return at;
}

// The game's name of a pack (its constant string).
std::string packName(int32_t constant) {
  // Built once, on first use, from the shipped constants file.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    const std::vector<uint8_t>& bin = *test::shippedArchive().find(kConstantsFile + 1);
    // Strings start at byte 4, and bytes 2 and 3 hold their count (the "one string short" case
    // rewrites them). Each string is a 2-byte big-endian length followed by its bytes, so a length
    // of 8 read at offset 4 covers bytes 6 to 13, and the next string starts at 14. The loop stops
    // once fewer than 2 bytes remain.
    for (size_t at = 4; at + 2 <= bin.size();) {
      const size_t length = bin[at] << 8 | bin[at + 1];
      out.emplace_back(bin.begin() + static_cast<ptrdiff_t>(at + 2),
                       bin.begin() + static_cast<ptrdiff_t>(at + 2 + length));
      at += 2 + length;
    }
    return out;
  }();
  // at() throws for a constant past the last string rather than reading outside the list.
  return names.at(static_cast<size_t>(constant));
}

// Every language's labelled archive must pass, and so must the default shipped archive.
TEST(ArchiveCheckTest, EveryArchiveTheBuilderWritesPasses) {
  for (const char* language : {"EN", "FR", "IT", "DE", "ES", "PT", "NL", "PL", "CS", "TR", "RU"}) {
    std::vector<uint8_t> bytes = test::shippedArchive(language, mkdata::DataStyle::kLabels).build();
    const ArchiveCheck check = checkBytes(bytes);
    EXPECT_EQ(check.verdict, Verdict::usable) << language << ": " << check.fault;
  }
  std::vector<uint8_t> art = test::shippedArchive().build();
  // checkBytes runs a second time only to supply the fault text for the failure message.
  EXPECT_EQ(checkBytes(art).verdict, Verdict::usable) << checkBytes(art).fault;
}

// Each case first edits the builder's entries, then damages the built bytes, and expects a verdict
// plus a substring of the fault. An empty fault always matches, because find("") returns 0.
TEST(ArchiveCheckTest, ADamagedArchiveIsRefusedWithItsFaultNamed) {
  struct Case {
    const char* what;
    std::function<void(mkdata::ArchiveWriter&)> change;  // on the builder's entries
    std::function<void(std::vector<uint8_t>&)> damage;   // then on the bytes
    Verdict verdict;
    std::string fault;
  };
  const auto none = [](auto&) {};
  // Overwrites the first occurrence of from inside the table, in place, with to. No length field
  // changes, so the names are expected to be the same length.
  const auto rename = [](const std::string& from, const std::string& to) {
    return [from, to](std::vector<uint8_t>& b) {
      const size_t end = tableEnd(b);
      for (size_t at = 2; at < end; at++) {
        if (std::string(b.begin() + static_cast<ptrdiff_t>(at), b.begin() + static_cast<ptrdiff_t>(at + from.size())) == from) {
          std::copy(to.begin(), to.end(), b.begin() + static_cast<ptrdiff_t>(at));
          return;
        }
      }
      FAIL() << "no name " << from;
    };
  };
  // ASSERT_TRUE inside the lambda ends only the lambda; the case loop still builds and checks the
  // archive.
  const auto replacePack = [](int32_t constant, const std::vector<uint8_t>& bytes) {
    return [constant, bytes](mkdata::ArchiveWriter& w) { ASSERT_TRUE(w.replace(packName(constant), bytes)); };
  };
  const std::string menuData = packName(kConstMenuDataPack);
  const std::string texts = packName(kConstTextPack);
  // A pack whose second offset lies before its first, and one with fewer entries than read.
  std::vector<uint8_t> backwards = mkdata::encodeResourcePack({{1, 2}, {3}});
  backwards[2 + 4] = 0xFF;
  backwards[2 + 4 + 3] = 0xFF;
  // "a negative count" sets the top bit of the count's high byte. "an entry inside the table" uses
  // b[3], the low byte of the first name's length, to write 1 into one of that entry's 8 trailing
  // bytes. "one byte short" pops the archive's last byte, so its last entry runs past the end.
  const Case cases[] = {
      {"whole", none, none, Verdict::usable, ""},
      {"empty", none, [](auto& b) { b.clear(); }, Verdict::unreadable, "empty"},
      {"cut in its count", none, [](auto& b) { b.resize(1); }, Verdict::damaged, "cut short or malformed"},
      {"cut in its table", none, [](auto& b) { b.resize(tableEnd(b) - 3); }, Verdict::damaged, "cut short"},
      {"cut after its table", none, [](auto& b) { b.resize(tableEnd(b) + 1); }, Verdict::damaged, "lie outside the file"},
      {"one byte short", none, [](auto& b) { b.pop_back(); }, Verdict::damaged, "1 of 22 table entries lie outside the file"},
      {"no entries", none, [](auto& b) { b[0] = b[1] = 0; }, Verdict::damaged, "lists no entries"},
      {"a negative count", none, [](auto& b) { b[0] = 0x80; }, Verdict::damaged, "cut short or malformed"},
      {"an entry inside the table", none, [](auto& b) { b[2 + 2 + b[3] + 3] = 1; }, Verdict::damaged,
       "begins inside the table"},
      {"constants.bin renamed", none, rename("constants.bin", "constants.bit"), Verdict::damaged,
       "constants.bin is missing"},
      {"app.jad renamed", none, rename(kJadName, "app.jar"), Verdict::damaged, "app.jad is missing"},
      {"a pack renamed", none, rename(texts, "#" + texts.substr(1)), Verdict::damaged, "pack " + texts},
      {"a pack's name in capitals", none, rename(menuData, "MENUDATA"), Verdict::usable, ""},
      {"the promotion file renamed", none, rename("igp", "igq"), Verdict::usable, ""},
      {"constants.bin one string short",
       [](mkdata::ArchiveWriter& w) {
         std::vector<uint8_t> bin = *w.find("constants.bin");
         // Writes kConstantCount - 1 as the big-endian string count in bytes 2 and 3, with the
         // high byte set to zero.
         bin[3] = static_cast<uint8_t>(kConstantCount - 1);
         bin[2] = 0;
         ASSERT_TRUE(w.replace("constants.bin", bin));
       },
       none, Verdict::damaged, "too few"},
      {"constants.bin cut in a string",
       [](mkdata::ArchiveWriter& w) {
         std::vector<uint8_t> bin = *w.find("constants.bin");
         // Dropping the last byte leaves the final string shorter than its stored length.
         bin.resize(bin.size() - 1);
         ASSERT_TRUE(w.replace("constants.bin", bin));
       },
       none, Verdict::damaged, "cut or malformed at string"},
      {"a pack with an entry too few", replacePack(kConstMenuDataPack, mkdata::encodeResourcePack({})), none,
       Verdict::damaged, "the game reads 1 entries"},
      {"a pack with no header", replacePack(kConstMenuDataPack, {7}), none, Verdict::damaged, "has no header"},
      {"a pack whose offsets go backwards", replacePack(kConstMenuDataPack, backwards), none, Verdict::damaged,
       "lies outside the pack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh writer for each case, so no case's change or damage carries over to the next.
    mkdata::ArchiveWriter writer = test::shippedArchive("EN", mkdata::DataStyle::kLabels);
    c.change(writer);
    std::vector<uint8_t> bytes = writer.build();
    c.damage(bytes);
    const ArchiveCheck check = checkBytes(bytes);
    EXPECT_EQ(check.verdict, c.verdict) << check.fault;
    EXPECT_NE(check.fault.find(c.fault), std::string::npos) << check.fault;
  }
}

// Flips every bit of the intact table, one at a time, and checks each archive that the check does
// not call damaged.
TEST(ArchiveCheckTest, EveryTableFlipItLetsThroughLeavesTheNeededResourcesWhole) {
  std::vector<uint8_t> bytes = test::shippedArchive("EN", mkdata::DataStyle::kLabels).build();
  // The reference entries that each let-through flip is compared against.
  const ArchiveTable whole = tableOf(bytes);
  // What the game cannot run without; the promotion file and the properties it can.
  std::vector<std::string> needed{kConstantsFile + 1};
  for (const GamePack& pack : kGamePacks) needed.push_back(packName(pack.constant));
  int refused = 0, passed = 0;
  // tableEnd is re-read after the inner loop has restored the byte, so the bound is always that of
  // the intact table.
  for (size_t byte = 0; byte < tableEnd(bytes); byte++) {
    for (int bit = 0; bit < 8; bit++) {
      bytes[byte] ^= static_cast<uint8_t>(1 << bit);
      // Any verdict other than damaged counts as let through and must leave the needed entries
      // intact.
      if (checkBytes(bytes).verdict == Verdict::damaged) {
        refused++;
      } else {
        passed++;
        const ArchiveTable flipped = tableOf(bytes);
        for (const std::string& name : needed) {
          const ArchiveEntry* before = whole.find(std::string_view(name));
          const ArchiveEntry* after = flipped.find(std::string_view(name));
          // ASSERT stops the whole test at the first missing resource, because the next line would
          // dereference after.
          ASSERT_NE(after, nullptr) << name << " byte " << byte << " bit " << bit;
          EXPECT_EQ(after->offset, before->offset) << name << " byte " << byte << " bit " << bit;
          // A size that only grew still holds the whole resource, because the offset is unchanged.
          EXPECT_GE(after->size, before->size) << name << " byte " << byte << " bit " << bit;
        }
      }
      bytes[byte] ^= static_cast<uint8_t>(1 << bit);
    }
  }
  // The check must refuse more flips than it lets through.
  EXPECT_GT(refused, passed);
  std::printf("table flips: %d refused, %d let through\n", refused, passed);
}

}  // namespace
}  // namespace sorv
