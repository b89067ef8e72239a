/*
 * Tests the achievement table writer against the shipped achievements source. The table is written
 * twice and compared byte for byte, then checked record by record. Edited copies of the source
 * must each be refused with a message that names a line. Every language's text file is checked for
 * distinct titles and descriptions, and English descriptions must name the thresholds in the
 * table. pack0 builds a small text pack in memory, so the writer's check of text ids needs no
 * shipped packs; realSource rereads the source file on each call.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tools/data/resource_ids.h"
#include "tools/mkdata/achievement_writer.h"
#include "tools/mkdata/data_set.h"
#include "tools/mkdata/text_source.h"

namespace sorv::mkdata {
namespace {

// A text pack 0 of `count` strings, each "t" but the ids listed as empty.
std::vector<uint8_t> pack0(int count, std::vector<int> empty = {}) {
  // The pack opens with the string count in two bytes, high byte first. Each string follows as a
  // two-byte length and its bytes, so pack0(2, {1}) gives 0, 2, 0, 1, 't', 0, 0.
  std::vector<uint8_t> out{static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)};
  for (int id = 0; id < count; id++) {
    // A listed id gets length 0 and no character, which the writer must reject, as in the "no text
    // in one language" case for id 117.
    bool blank = std::find(empty.begin(), empty.end(), id) != empty.end();
    out.insert(out.end(), {0, static_cast<uint8_t>(blank ? 0 : 1)});
    if (!blank) out.push_back('t');
  }
  return out;
}

// EXPECT_TRUE rather than ASSERT_TRUE, since gtest's fatal assertions only compile in functions
// returning void. A failed read is recorded and whatever is in source is returned.
std::string realSource() {
  std::string source, error;
  EXPECT_TRUE(readSourceFile(std::string(defaultDataDir()) + "/achievements.txt", &source, &error)) << error;
  return source;
}

// 248 strings cover every id the table uses: the last description of 56 records is 102 + 2 x 55 =
// 212.
std::vector<LanguageTexts> twoLanguages() { return {{"EN", pack0(248)}, {"DE", pack0(248)}}; }

TEST(AchievementWriter, TheSourceGivesFiftySixRecordsInTheGamesForms) {
  std::vector<uint8_t> table, again;
  std::string error;
  ASSERT_TRUE(writeAchievementTable(realSource(), twoLanguages(), &table, &error)) << error;
  ASSERT_TRUE(writeAchievementTable(realSource(), twoLanguages(), &again, &error)) << error;
  EXPECT_EQ(table, again);
  // Two header bytes and 56 records of 11 bytes each: 2 + 616 = 618.
  ASSERT_EQ(table.size(), 2u + 56u * 11u);
  EXPECT_EQ(table[0], 56);
  EXPECT_EQ(table[1], 0);
  // Record numbers whose byte 10 carries form 1 in its high nibble, checked by value. All others
  // must have form 0, comparison 0 and a threshold of 0.
  const std::vector<int> valueForm = {5,  6,  7,  20, 21, 22, 23, 24, 27, 28, 29,
                                      31, 32, 33, 35, 36, 37, 38, 39, 41, 49};
  int gold = 0;
  for (int n = 0; n < 56; n++) {
    // Bytes 2-3 hold the title id (101 + 2n), 4-5 the description id (102 + 2n), 6-7 the gold, 8-9
    // the threshold, and 10 the form and comparison nibbles, all high byte first.
    const uint8_t* r = &table[2 + 11 * n];
    EXPECT_EQ((r[2] << 8) | r[3], 101 + 2 * n);
    EXPECT_EQ((r[4] << 8) | r[5], 102 + 2 * n);
    gold += (r[6] << 8) | r[7];
    bool value = std::find(valueForm.begin(), valueForm.end(), n) != valueForm.end();
    EXPECT_EQ(r[10] >> 4, value ? 1 : 0) << n;
    if (value) {
      EXPECT_LE(r[10] & 15, 4) << n;
    } else {
      EXPECT_EQ(r[10] & 15, 0) << n;
      EXPECT_EQ((r[8] << 8) | r[9], 0) << n;
    }
  }
  // The same range the writer enforces, named in its "Gold totals" message below.
  EXPECT_GE(gold, 6000);
  EXPECT_LE(gold, 32767);
}

// Each refusal names the line it found wrong.
TEST(AchievementWriter, SourcesTheGameWouldRefuseAreRefused) {
  struct Case {
    const char* what;
    std::string from, to;
    std::vector<LanguageTexts> languages;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"value id checked by condition", "5: gold=100 check=>= threshold=150", "5: gold=100 check=condition",
       twoLanguages(), ":\\d+: the game checks this one with a value"},
      {"condition id compared", "0: gold=20 check=condition", "0: gold=20 check=> threshold=1",
       twoLanguages(), ":\\d+: the game checks this one with a condition"},
      {"unknown comparison", "6: gold=200 check=>= threshold=180", "6: gold=200 check=!= threshold=180",
       twoLanguages(), ":\\d+: unknown check !="},
      {"threshold too large", "threshold=180", "threshold=65536", twoLanguages(),
       ":\\d+: threshold is 0 to 65535"},
      {"comparison without threshold", "check=>= threshold=180", "check=>=", twoLanguages(),
       ":\\d+: a threshold goes with a comparison"},
      {"threshold on a condition", "0: gold=20 check=condition", "0: gold=20 check=condition threshold=2",
       twoLanguages(), ":\\d+: a threshold goes with a comparison"},
      {"gold missing", "0: gold=20 check=condition", "0: check=condition", twoLanguages(),
       ":\\d+: gold and check are needed"},
      {"id out of order", "\n3: gold=100", "\n4: gold=100", twoLanguages(), ":\\d+: id 3 expected"},
      {"too few", "53: gold=300 check=condition\n54: gold=1000 check=condition\n55: gold=100 check=condition", "", twoLanguages(),
       ":\\d+: the game reads 55 achievements"},
      {"gold over the saved 16 bits", "54: gold=1000", "54: gold=30000", twoLanguages(),
       ":\\d+: Gold totals 39690"},
      {"soft serve looking up", "7: gold=150 check=< threshold=120", "7: gold=150 check=>= threshold=100",
       twoLanguages(), ":\\d+: checked only below 120 km/h"},
      {"soft serve above the split", "threshold=120", "threshold=121", twoLanguages(), ":\\d+: checked only below 120 km/h"},
      {"fast serve under the split", "6: gold=200 check=>= threshold=180", "6: gold=200 check=>= threshold=119",
       twoLanguages(), ":\\d+: checked only from 120 km/h"},
      {"higher tier asks less", "6: gold=200 check=>= threshold=180", "6: gold=200 check=>= threshold=140",
       twoLanguages(), ":\\d+: a higher tier than 5 asks and pays more"},
      {"higher tier pays less", "24: gold=400", "24: gold=200", twoLanguages(), ":\\d+: a higher tier than 23 asks and pays more"},
      {"tier looking down", "22: gold=150 check=>=", "22: gold=150 check=<", twoLanguages(), ":\\d+: a tier is reached from its threshold up"},
      {"no text in one language", "", "", {{"EN", pack0(248)}, {"FR", pack0(248, {117})}},
       ":\\d+: FR text pack 0 has no text 117"},
      {"a short text pack", "", "", {{"EN", pack0(200)}}, ":\\d+: EN text pack 0 has no text 200"},
      {"a damaged text pack", "", "", {{"EN", {0, 5, 0, 9}}}, "EN text pack 0 is damaged"},
  };
  // Each case replaces the first occurrence of `from` with `to`. An empty `from` leaves the source
  // whole, so only the text packs can fail. ASSERT_NE stops the test if the real source no longer
  // holds the text a case edits.
  const std::string source = realSource();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string edited = source;
    if (!c.from.empty()) {
      size_t at = edited.find(c.from);
      ASSERT_NE(at, std::string::npos);
      edited.replace(at, c.from.size(), c.to);
    }
    std::vector<uint8_t> table;
    std::string error;
    EXPECT_FALSE(writeAchievementTable(edited, c.languages, &table, &error));
    EXPECT_TRUE(std::regex_search(error, std::regex(c.message))) << error;
  }
  // The same Gold for every achievement: 56 x 100 is short of the top rank.
  std::string uniform;
  for (int n = 0; n < 56; n++) {
    std::string line = realSource().substr(realSource().find("\n" + std::to_string(n) + ": ") + 1);
    line = line.substr(0, line.find('\n'));
    uniform += std::regex_replace(line, std::regex("gold=\\d+"), "gold=100") + "\n";
  }
  std::string error;
  std::vector<uint8_t> table;
  EXPECT_FALSE(writeAchievementTable(uniform, twoLanguages(), &table, &error));
  EXPECT_NE(error.find(":56: Gold totals 5600, not 6000 to 32767"), std::string::npos) << error;
  // A single line of gold 70000 is refused by the per-line range of 0 to 65535.
  EXPECT_FALSE(writeAchievementTable("0: gold=70000 check=condition", twoLanguages(), &table, &error));
  EXPECT_NE(error.find("achievements.txt:1: gold is 0 to 65535"), std::string::npos) << error;
}

// Every achievement shows a title and a description of its own in every language (a
// placeholder shared by several reads as a fault), and an English description that names a
// number names the threshold the game checks, and a serve's second number the same mark in mph.
TEST(AchievementTexts, EachAchievementHasItsOwnWordsAndItsNumbersAreItsThresholds) {
  std::vector<uint8_t> table;
  std::string error;
  ASSERT_TRUE(writeAchievementTable(realSource(), twoLanguages(), &table, &error)) << error;
  // The header keeps the count in its first byte; the second byte is 0, as the first test checks,
  // so the sum is the count.
  const int count = table[0] + table[1];
  const char* const codes[kLanguageCount] = {"en", "fr", "it", "de", "es", "pt", "nl", "pl", "cs", "tr", "ru"};
  for (const char* code : codes) {
    SCOPED_TRACE(code);
    std::string source;
    ASSERT_TRUE(readSourceFile(std::string(defaultDataDir()) + "/texts/" + code + ".txt", &source, &error)) << error;
    TextSource texts;
    ASSERT_TRUE(parseTextSource(source, std::string(code) + ".txt", &texts, &error)) << error;
    const std::vector<std::u16string>& pack = texts.strings[0];
    // The highest index read is 102 + 2 x (count - 1), so the pack needs one more entry than that.
    ASSERT_GE(pack.size(), static_cast<size_t>(102 + 2 * count - 1));
    for (int first : {101, 102}) {
      // owner maps each text to the first id that held it; emplace reports a repeat as not fresh,
      // and at->second names the earlier id.
      std::map<std::u16string, int> owner;
      for (int n = 0; n < count; n++) {
        const std::u16string& text = pack[static_cast<size_t>(first + 2 * n)];
        EXPECT_FALSE(text.empty()) << "text " << first + 2 * n;
        const auto [at, fresh] = owner.emplace(text, first + 2 * n);
        EXPECT_TRUE(fresh) << "texts " << at->second << " and " << first + 2 * n << " are the same";
      }
    }
    if (std::string(code) != "en") continue;
    for (int n = 0; n < count; n++) {
      const uint8_t* r = &table[2 + 11 * n];
      const std::u16string& description = pack[static_cast<size_t>(102 + 2 * n)];
      std::vector<int> numbers;
      bool inNumber = false;
      // Each run of decimal digits becomes one number, so a description reading "over 150 or 94"
      // gives {150, 94}.
      for (char16_t c : description) {
        const bool digit = c >= u'0' && c <= u'9';
        if (digit && !inNumber) numbers.push_back(0);
        if (digit) numbers.back() = numbers.back() * 10 + (c - u'0');
        inNumber = digit;
      }
      // Only value-form records are checked, and only when the description names a number; the
      // first number must equal the threshold.
      if ((r[10] >> 4) != 1 || numbers.empty()) continue;
      const int threshold = (r[8] << 8) | r[9], comparison = r[10] & 15;
      EXPECT_EQ(numbers[0], threshold) << "achievement " << n;
      if (numbers.size() < 2) continue;
      // A serve in mph is checked as mph x 16 / 10: the mph named is where that crosses the mark.
      const bool strict = comparison == 1 || comparison == 4;
      int mph = 0;
      while (strict ? mph * 16 / 10 <= threshold : mph * 16 / 10 < threshold) mph++;
      EXPECT_EQ(numbers[1], mph) << "achievement " << n;
    }
  }
}

}  // namespace
}  // namespace sorv::mkdata
