/*
 * Checks a text list of achievements against the game's rules and turns it into a binary table.
 * Each non-comment line reads "ID: gold=G check=C", plus "threshold=T" when C is a comparison.
 * writeAchievementTable first indexes which text ids each language's pack 0 holds. It then parses
 * the lines in id order, checks each achievement's two texts and sums the Gold. After all lines
 * are read, it checks the serve and tier rules across the table. The first fault stops the run
 * with "achievements.txt:<line>: why" in error, and out is written only after every check passes.
 */
#include "tools/mkdata/achievement_writer.h"

#include <algorithm>
#include <sstream>

namespace sorv::mkdata {

namespace {

// Achievement n owns texts 101+2n and 102+2n; for example, id 3 uses 107 and 108.
constexpr int32_t kFirstTitleText = 101;
// The game reads achievements 0 to 54.
constexpr int32_t kMinAchievements = 55;
// Ids parse only up to 255 because the table's count is written in one byte.
constexpr int32_t kMaxAchievements = 255;
// Rank 5 needs 6000 Gold; the total is saved in 16 signed bits.
constexpr int32_t kMinGoldTotal = 6000;
constexpr int32_t kMaxGoldTotal = 32767;
// The achievements the game checks with a value; every other one with a condition.
constexpr int32_t kValueChecked[] = {5,  6,  7,  20, 21, 22, 23, 24, 27, 28, 29,
                                     31, 32, 33, 35, 36, 37, 38, 39, 41, 49};
// A comparison's index here is its stored code: "==" is 0, ">" is 1, ">=" is 2, "<" is 3 and "<="
// is 4.
constexpr const char* kComparisons[] = {"==", ">", ">=", "<", "<="};
constexpr int32_t kAbove = 1, kAtLeast = 2, kBelow = 3, kAtMost = 4;
// Tiers of one kind, lowest first: a higher tier asks more and pays more.
const std::vector<std::vector<int32_t>> kTiers = {{5, 6},       {21, 22, 23, 24}, {27, 28, 29},
                                                  {31, 32, 33}, {35, 36, 37},     {38, 39}};
// The match checks the serve in km/h: the soft serve only below this speed, the fast one from it.
constexpr int32_t kServeSplit = 120, kSoftServe = 7, kFastServe = 6;

// gold stays -1 until a gold field is read, which marks it missing. tag 1 means a value check
// using comparison and threshold; tag 0 means a condition. line keeps the source line for later
// errors.
struct Achievement {
  int32_t gold = -1;
  int32_t tag = 0;
  int32_t comparison = 0;
  int32_t threshold = 0;
  int line = 0;
};

// Always returns false, so callers can return it directly.
bool fail(std::string* error, int line, const std::string& why) {
  *error = "achievements.txt:" + std::to_string(line) + ": " + why;
  return false;
}

bool parseNumber(const std::string& text, int32_t max, int32_t* value) {
  // Six digits at most keeps std::stoi inside int32 range, so it cannot throw; a sign is rejected
  // and leading zeros pass ("007" is 7).
  if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) return false;
  *value = std::stoi(text);
  // The max check comes after conversion: "70000" with max 65535 is rejected here.
  return *value <= max;
}

// Ids must run 0, 1, 2 and so on with no gaps. Fields may come in any order, and a repeated field
// overwrites the earlier value.
bool parseLine(const std::string& line, int number, int32_t expectedId, Achievement* a,
               std::string* error) {
  size_t colon = line.find(':');
  int32_t id = -1;
  if (colon == std::string::npos || !parseNumber(line.substr(0, colon), kMaxAchievements, &id)) {
    return fail(error, number, "expected \"ID: gold=G check=C\"");
  }
  if (id != expectedId) return fail(error, number, "id " + std::to_string(expectedId) + " expected");
  bool hasCheck = false, hasThreshold = false;
  std::istringstream fields(line.substr(colon + 1));
  for (std::string field; fields >> field;) {
    size_t eq = field.find('=');
    // A field with no '=' gets an empty value, which parseNumber rejects and which matches no
    // comparison.
    std::string key = field.substr(0, eq), value = eq == std::string::npos ? "" : field.substr(eq + 1);
    if (key == "gold") {
      if (!parseNumber(value, 0xFFFF, &a->gold)) return fail(error, number, "gold is 0 to 65535");
    } else if (key == "threshold") {
      if (!parseNumber(value, 0xFFFF, &a->threshold)) return fail(error, number, "threshold is 0 to 65535");
      hasThreshold = true;
    } else if (key == "check") {
      hasCheck = true;
      // "condition" keeps tag 0 and comparison 0.
      if (value == "condition") continue;
      auto found = std::find(std::begin(kComparisons), std::end(kComparisons), value);
      if (found == std::end(kComparisons)) return fail(error, number, "unknown check " + value);
      a->tag = 1;
      a->comparison = static_cast<int32_t>(found - std::begin(kComparisons));
    } else {
      return fail(error, number, "unknown field " + key);
    }
  }
  if (a->gold < 0 || !hasCheck) return fail(error, number, "gold and check are needed");
  // A threshold must be given exactly when a comparison is.
  if (hasThreshold != (a->tag == 1)) {
    return fail(error, number, "a threshold goes with a comparison, and only with one");
  }
  // Whether an id is value-checked is fixed by kValueChecked, not by the source text.
  bool valueChecked = std::find(std::begin(kValueChecked), std::end(kValueChecked), id) !=
                      std::end(kValueChecked);
  if (valueChecked && a->tag != 1) return fail(error, number, "the game checks this one with a value");
  if (!valueChecked && a->tag != 0) return fail(error, number, "the game checks this one with a condition");
  return true;
}

// Which ids of an encoded text pack hold a text; false when the pack is damaged.
bool textIds(const std::vector<uint8_t>& pack, std::vector<bool>* present) {
  if (pack.size() < 2) return false;
  size_t count = (pack[0] << 8) | pack[1], at = 2;
  for (size_t i = 0; i < count; i++) {
    if (at + 2 > pack.size()) return false;
    size_t length = (pack[at] << 8) | pack[at + 1];
    at += 2 + length;
    if (at > pack.size()) return false;
    present->push_back(length > 0);
  }
  return true;
}

// present[l] is the textIds result for languages[l]; both of the achievement's texts must be
// non-empty in every language.
bool checkTexts(int32_t id, int line, const std::vector<LanguageTexts>& languages,
                const std::vector<std::vector<bool>>& present, std::string* error) {
  for (size_t l = 0; l < languages.size(); l++) {
    for (int32_t text : {kFirstTitleText + 2 * id, kFirstTitleText + 1 + 2 * id}) {
      const std::vector<bool>& ids = present[l];
      if (static_cast<size_t>(text) >= ids.size() || !ids[static_cast<size_t>(text)]) {
        return fail(error, line, languages[l].code + " text pack 0 has no text " + std::to_string(text));
      }
    }
  }
  return true;
}

// True for the codes of ">" and ">=".
bool looksUp(const Achievement& a) { return a.comparison == kAbove || a.comparison == kAtLeast; }

// A threshold the match can never reach, or a higher tier that asks no more than a lower
// one, gives an award for something other than what it says.
bool checkTiers(const std::vector<Achievement>& table, std::string* error) {
  // Ids 6 and 7 exist here because the caller has already required at least 55 achievements.
  const Achievement& soft = table[kSoftServe];
  if ((soft.comparison != kBelow && soft.comparison != kAtMost) || soft.threshold > kServeSplit) {
    return fail(error, soft.line, "checked only below " + std::to_string(kServeSplit) + " km/h: < or <= up to it");
  }
  const Achievement& fast = table[kFastServe];
  if (!looksUp(fast) || fast.threshold < kServeSplit) {
    return fail(error, fast.line, "checked only from " + std::to_string(kServeSplit) + " km/h: > or >= from it");
  }
  for (const std::vector<int32_t>& tiers : kTiers) {
    for (size_t i = 0; i < tiers.size(); i++) {
      const Achievement& a = table[static_cast<size_t>(tiers[i])];
      if (!looksUp(a)) return fail(error, a.line, "a tier is reached from its threshold up: > or >=");
      if (i == 0) continue;
      const Achievement& lower = table[static_cast<size_t>(tiers[i - 1])];
      // Each tier must ask and pay strictly more than the one below it: a tier 22 whose threshold
      // equals tier 21's fails.
      if (a.threshold <= lower.threshold || a.gold <= lower.gold) {
        return fail(error, a.line, "a higher tier than " + std::to_string(tiers[i - 1]) + " asks and pays more");
      }
    }
  }
  return true;
}

// Big-endian; only the low 16 bits of v are kept.
void put16(std::vector<uint8_t>* out, int32_t v) {
  out->push_back(static_cast<uint8_t>(v >> 8));
  out->push_back(static_cast<uint8_t>(v));
}

}  // namespace

bool writeAchievementTable(const std::string& source, const std::vector<LanguageTexts>& languages,
                           std::vector<uint8_t>* out, std::string* error) {
  // Every pack is indexed before any line is read, so a damaged pack fails even when the source is
  // fine.
  std::vector<std::vector<bool>> present(languages.size());
  for (size_t l = 0; l < languages.size(); l++) {
    if (!textIds(languages[l].pack0, &present[l])) {
      *error = languages[l].code + " text pack 0 is damaged";
      return false;
    }
  }
  std::vector<Achievement> table;
  std::istringstream lines(source);
  int number = 0, lastLine = 0;
  int32_t gold = 0;
  for (std::string line; std::getline(lines, line);) {
    number++;
    // Drops the carriage return of CRLF line endings.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    Achievement a;
    a.line = number;
    // The expected id is the count so far, so blank and '#' lines use up no id.
    auto id = static_cast<int32_t>(table.size());
    if (!parseLine(line, number, id, &a, error) || !checkTexts(id, number, languages, present, error)) {
      return false;
    }
    // At most 256 lines of at most 65535 each, so the int32 sum cannot overflow.
    gold += a.gold;
    table.push_back(a);
    lastLine = number;
  }
  // number is the last line read, so the error points at the end of the file.
  if (table.size() < kMinAchievements) {
    return fail(error, number, "the game reads " + std::to_string(kMinAchievements) + " achievements");
  }
  if (gold < kMinGoldTotal || gold > kMaxGoldTotal) {
    return fail(error, lastLine, "Gold totals " + std::to_string(gold) + ", not " +
                                     std::to_string(kMinGoldTotal) + " to " + std::to_string(kMaxGoldTotal));
  }
  if (!checkTiers(table, error)) return false;
  out->clear();
  // A two-byte header holds the count and then 0. Each record is 11 bytes: 0, both text ids, gold
  // and threshold as 16-bit values, then tag in the high nibble and comparison in the low one. Tag
  // 1 with ">=" gives 0x12.
  out->push_back(static_cast<uint8_t>(table.size()));
  out->push_back(0);
  for (size_t n = 0; n < table.size(); n++) {
    const Achievement& a = table[n];
    put16(out, 0);
    put16(out, kFirstTitleText + 2 * static_cast<int32_t>(n));
    put16(out, kFirstTitleText + 1 + 2 * static_cast<int32_t>(n));
    put16(out, a.gold);
    put16(out, a.threshold);
    out->push_back(static_cast<uint8_t>(a.tag << 4 | a.comparison));
  }
  return true;
}

}  // namespace sorv::mkdata
