/*
 * Builds the game's data archive from a data directory. buildArchive loads constants.txt, picks
 * the requested language and rewrites a few constants to suit it before anything else reads them.
 * It then fills a PackSet with every pack's entries; when the art style is asked for, it also
 * hands the looks, career choices and speed-unit words to paintArt. Finally it writes
 * constants.bin, app.jad, the promotion file and the packs to the ArchiveWriter, in that order.
 * Each step returns false with its message in error, and every caller stops at the first failure.
 */
#include "tools/mkdata/data_set.h"

#include <cstdio>
#include <vector>

#include "tools/data/promo_ids.h"
#include "tools/data/resource_ids.h"
#include "tools/mkdata/achievement_writer.h"
#include "tools/mkdata/array_tree_writer.h"
#include "tools/mkdata/art_packs.h"
#include "tools/mkdata/boot_sprites.h"
#include "tools/mkdata/career_sprites.h"
#include "tools/mkdata/constants_source.h"
#include "tools/mkdata/court_art.h"
#include "tools/mkdata/match_sprites.h"
#include "tools/mkdata/menu_writer.h"
#include "tools/mkdata/resource_pack.h"
#include "tools/mkdata/selection_sprites.h"
#include "tools/mkdata/source_text.h"
#include "tools/mkdata/sprite_packs.h"
#include "tools/mkdata/text_packs.h"
#include "tools/mkdata/training_levels.h"

namespace sorv::mkdata {

// The directory comes from the SORV_DATA_SOURCE_DIR preprocessor definition, fixed when this file
// is compiled.
const char* defaultDataDir() { return SORV_DATA_SOURCE_DIR; }

// Reads the whole file as raw bytes, 4096 at a time, into contents. On a failed open, contents is
// left as it was. On a read error it may hold part of the file. Either way, error names the path.
bool readSourceFile(const std::string& path, std::string* contents, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    *error = "cannot open " + path;
    return false;
  }
  contents->clear();
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) contents->append(chunk, n);
  // fread returns 0 both at end of file and on error, so ferror tells the two apart after the
  // loop.
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  if (!ok) *error = "cannot read " + path;
  return ok;
}

namespace {

// Each stage runs only if the one before it succeeded, so checkConstants only ever sees a list
// that parseConstants produced.
bool loadConstants(const std::string& dataDir, std::vector<std::u16string>* constants,
                   std::string* error) {
  std::string source;
  return readSourceFile(dataDir + "/constants.txt", &source, error) &&
         parseConstants(source, constants, error) && checkConstants(*constants, error);
}

std::string narrowName(const std::u16string& wide) {
  std::string name;
  // Each UTF-16 unit above ASCII becomes one '?', so u"café" becomes "caf?" and a surrogate pair
  // gives two.
  for (char16_t c : wide) name += c < 0x80 ? static_cast<char>(c) : '?';
  return name;
}

// A pack is found by the text of its constant string.
bool addPack(const std::vector<std::u16string>& constants, int32_t nameConstant,
             const std::vector<std::vector<uint8_t>>& entries, ArchiveWriter* archive,
             std::string* error) {
  // nameConstant indexes constants directly, with no range check here, and all the entries are
  // encoded into one pack body.
  return archive->add(narrowName(constants[static_cast<size_t>(nameConstant)]),
                      encodeResourcePack(entries), error);
}

// The achievement table, whose titles text pack 0 must hold: in English, which every
// language matches id for id, and in the archive's own language.
bool achievementTable(const std::string& dataDir, const std::vector<std::u16string>& constants,
                      int32_t language, const std::vector<uint8_t>& pack0,
                      std::vector<uint8_t>* table, std::string* error) {
  // Turns each UTF-16 unit into a char by plain narrowing, unlike narrowName, which maps non-ASCII
  // units to '?'.
  auto code = [&](int32_t l) {
    const std::u16string& wide = constants[static_cast<size_t>(kConstLanguageCodes[l])];
    return std::string(wide.begin(), wide.end());
  };
  // The archive's language comes first, with its own pack 0. English is added second, only when it
  // is not the archive's language; its entry 0 is read from its own text pack.
  std::vector<LanguageTexts> languages = {{code(language), pack0}};
  if (language != kLanguageEN) {
    std::vector<std::vector<uint8_t>> english;
    if (!textsPackEntries(dataDir, constants, kLanguageEN, &english, error)) return false;
    languages.push_back({code(kLanguageEN), english[0]});
  }
  std::string source;
  return readSourceFile(dataDir + "/achievements.txt", &source, error) &&
         writeAchievementTable(source, languages, table, error);
}

std::vector<std::vector<uint8_t>> bootPackEntries(const ArrayTreeEntries& tree,
                                                  const std::vector<uint8_t>& achievements) {
  // Slots not assigned below stay empty byte vectors.
  std::vector<std::vector<uint8_t>> entries(kBootPackEntries);
  entries[kBootSprite] = labelledBootSprite(kBootSprite);
  entries[kBootArrayData] = tree.data;
  entries[kBootArrayDescriptor] = tree.descriptor;
  entries[kBootAchievements] = achievements;
  entries[kBootSplash] = labelledBootSprite(kBootSplash);
  entries[kBootStateSprite] = labelledBootSprite(kBootStateSprite);
  return entries;
}

// app.jad names a link's language as the game's marker followed by this slot: the archive's
// code is written there, so a link the game opens as it stands (the VIP entry's) names it too.
constexpr char kLanguageSlot[] = "xx";

// Replaces each occurrence of the marker followed by xx with the marker and the archive's code.
// The next search starts just after the marker, inside the text just written. For example, with
// code de, a line holding the marker and xx twice gets both turned into the marker and de.
std::string withLanguage(std::string line, const std::string& marker, const std::string& code) {
  const std::string slot = marker + kLanguageSlot;
  for (size_t at = line.find(slot); at != std::string::npos; at = line.find(slot, at + marker.size())) {
    line.replace(at, slot.size(), marker + code);
  }
  return line;
}

// app.jad as it stands, but for the promotion page's text and the links' language, both the
// archive's.
bool addAppProperties(const std::string& dataDir, const std::vector<std::u16string>& constants, int32_t language,
                      ArchiveWriter* archive, std::string* error) {
  std::string source, pageText;
  bool given = false;
  // promoPageText fills given and pageText; the page-text property is rewritten only when given is
  // true.
  if (!readSourceFile(dataDir + "/app.jad", &source, error) ||
      !promoPageText(dataDir, constants[static_cast<size_t>(kConstLanguageCodes[language])], &given, &pageText,
                     error)) {
    return false;
  }
  std::string out;
  bool replaced = false;
  const std::string key = narrowName(constants[promo::kConstPropText]) + ":";
  const std::string marker = narrowName(constants[promo::kConstLanguageMarker]);
  const std::string code = narrowName(constants[static_cast<size_t>(kConstLanguageCodes[language])]);
  for (const std::string& line : sourceLines(source)) {
    // rfind from position 0 tests only whether the line begins with key. A matching line becomes
    // the key alone when pageText is empty, or the key, a space and pageText otherwise, and it
    // skips withLanguage; every other line goes through it. Every output line ends in a newline,
    // whatever the source's last line had.
    const bool page = given && line.rfind(key, 0) == 0;
    out += (page ? key + (pageText.empty() ? "" : " " + pageText) : withLanguage(line, marker, code)) + "\n";
    replaced = replaced || page;
  }
  // With a page text given, app.jad must hold the property; otherwise the written app.jad would
  // keep the source's text without notice.
  if (given && !replaced) {
    *error = "app.jad: no property " + key + " for the promotion page's text";
    return false;
  }
  return archive->add("app.jad", std::vector<uint8_t>(out.begin(), out.end()), error);
}

// The order the packs lie in the archive: kept, so a labelled archive stays byte for byte.
constexpr int32_t kArchivePackOrder[] = {
    kConstTextPack,    kConstPlayerPack,  kConstStrokesUser,  kConstRunningUser, kConstStrokesRival,
    kConstRunningRival, kConstSpecialUser, kConstSpecialRival, kConstMatchPack,   kConstMatchFxPack,
    kConstCourtPack,   kConstTrainingPack, kConstBootPack,    kConstMenuPack,    kConstFontPack,
    kConstColourPack,  kConstMenuExtPack, kConstMenuIconPack, kConstMenuDataPack};

}  // namespace

bool buildArchive(const std::string& dataDir, ArchiveWriter* archive, std::string* error,
                  const std::string& language, const PromoOptions& promoOptions, DataStyle style) {
  std::vector<std::u16string> constants;
  if (!loadConstants(dataDir, &constants, error)) return false;
  // findLanguage gives a negative index when the code is not among the language codes of
  // constants.txt.
  int32_t index = findLanguage(constants, language);
  if (index < 0) {
    *error = "no language " + language + " among the language codes of constants.txt";
    return false;
  }
  // These constants change before constants.bin is encoded and before addAppProperties reads
  // constants. That way both see the language's encoding name, widened one byte per unit, and its
  // joiner.
  const std::string encoding = encodingName(languageEncoding(index));
  constants[kConstTextEncoding] = std::u16string(encoding.begin(), encoding.end());
  constants[kConstRankCaptionJoiner] = constants[kConstRankJoiner] = captionJoiner(index);
  std::vector<std::vector<uint8_t>> texts;
  std::vector<uint8_t> menuData;
  ArrayTreeEntries tree;
  std::vector<uint8_t> achievements;
  std::vector<std::vector<uint8_t>> training;
  std::vector<uint8_t> promoFile;
  // The builders run in this order and stop at the first failure. textsPackEntries must succeed
  // before achievementTable reads texts[0].
  if (!trainingPackEntries(dataDir, &training, error) ||
      !buildPromoFile(dataDir, constants, index, promoOptions, &promoFile, error, style) ||
      !textsPackEntries(dataDir, constants, index, &texts, error) ||
      !buildMenuDataForTexts(dataDir, constants, &menuData, error) ||
      !checkMenuSourceNeeds(dataDir, error) ||
      !arrayTreeEntries(dataDir, &tree, error) ||
      !achievementTable(dataDir, constants, index, texts[0], &achievements, error)) {
    return false;
  }
  // packs is indexed by each pack's name constant, the same values kArchivePackOrder lists when
  // writing.
  PackSet packs;
  packs[kConstTextPack] = texts;
  packs[kConstPlayerPack] = selectionPlayerPackEntries();
  for (int32_t pack : {kConstStrokesUser, kConstRunningUser, kConstStrokesRival, kConstRunningRival, kConstSpecialUser,
                       kConstSpecialRival}) {
    packs[pack] = matchActionPackEntries(pack);
  }
  packs[kConstMatchPack] = matchPackEntries();
  packs[kConstMatchFxPack] = matchEffectsPackEntries();
  packs[kConstCourtPack] = matchCourtPackEntries();
  packs[kConstTrainingPack] = training;
  packs[kConstBootPack] = bootPackEntries(tree, achievements);
  packs[kConstMenuPack] = careerMenuPackEntries();
  packs[kConstFontPack] = fontPackEntries(index);
  packs[kConstColourPack] = colourPackEntries();
  packs[kConstMenuExtPack] = selectionMenuExtPackEntries();
  packs[kConstMenuIconPack] = labelledMenuIconPack();
  packs[kConstMenuDataPack] = {menuData};
  // The art style needs extra sources, and the speed-unit words are checked before paintArt is
  // called.
  if (style == DataStyle::kArt) {
    ArtSources sources;
    TextSource words;
    if (!loadLooks(dataDir, &sources.looks, error) || !loadCareerChoices(dataDir, &sources.careerChoices, error) ||
        !readLanguageTexts(dataDir, constants, index, &words, error)) {
      return false;
    }
    const auto& general = words.strings[kTextGeneral];
    for (size_t unit = 0; unit < sources.speedUnits.size(); unit++) {
      // Unit words lie at consecutive ids of the general texts, starting at kTextSpeedUnits, one
      // per entry of sources.speedUnits. An id past the end of those texts, or a word
      // speedUnitFits rejects as too wide for the board, fails the build.
      const size_t id = kTextSpeedUnits + unit;
      if (id >= general.size() || !speedUnitFits(general[id])) {
        *error = words.fileName + ": text " + std::to_string(id) + " of pack 0 does not fit the court's speed board";
        return false;
      }
      sources.speedUnits[unit] = general[id];
    }
    paintArt(packs, sources);
  }
  // constants.bin, app.jad and the promotion file, named by its constant, go in before any pack.
  if (!archive->add("constants.bin", encodeConstants(constants), error) ||
      !addAppProperties(dataDir, constants, index, archive, error) ||
      !archive->add(narrowName(constants[promo::kConstFileName]), promoFile, error)) {
    return false;
  }
  // Packs are written in the fixed order of kArchivePackOrder, each named by its constant's text
  // narrowed to ASCII.
  for (const int32_t pack : kArchivePackOrder) {
    if (!addPack(constants, pack, packs[pack], archive, error)) return false;
  }
  return true;
}

}  // namespace sorv::mkdata
