// The data builder's promotion file of every language, read back through the screen's own
// reader, and the builder's refusals.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "tests/promo/promo_fixture.h"
#include "tools/data/promo_ids.h"
#include "tools/data/resource_ids.h"
#include "tools/mkdata/constants_source.h"
#include "tools/mkdata/promo_file.h"

namespace sorv::test {
namespace {

namespace fs = std::filesystem;
using PromoFileTest = PromoTest;

const char* const kLanguages[] = {"EN", "FR", "IT", "DE", "ES", "PT", "NL", "PL", "CS", "TR", "RU"};

TEST_F(PromoFileTest, EveryLanguageReadsBackWithItsCodesTextsAndGlyphs) {
  for (int32_t l = 0; l < kLanguageCount; l++) {
    const std::string code = kLanguages[l];
    SCOPED_TRACE(code);
    useData(code);
    startPromotion(shippedPromoProperties());
    ASSERT_TRUE(IGP::IsAvailable());
    const bool wide = l >= kLanguagePL;
    ASSERT_EQ(IGP::languageCodes->length, wide ? 11 : 7);
    EXPECT_EQ(String::toUtf8(static_cast<String*>(IGP::languageCodes->elements()[0])), code);
    EXPECT_EQ(IGP::wideMetrics, wide ? 2 : 0);
    const promo::TextIds ids{3, 9, 3};
    // Every language of the file: every text there, every character measurable.
    for (int32_t language = 0; language < IGP::languageCodes->length; language++) {
      IGP::enterIGP(String::fromCString("t"), language);
      LogCapture log;
      for (int32_t step = -1; step <= 2; step++) IGP::loadResources(step);
      EXPECT_FALSE(log.contains("promotion data:")) << log.text();
      ASSERT_FALSE(isNull(IGP::texts.get()));
      EXPECT_EQ(IGP::texts->length, ids.count());
      for (int32_t id : {0, 2, 3, 4, 5, 6, ids.extraTitle(), ids.extraBody(), ids.ok(), ids.back(), ids.visit(),
                         ids.visitProduct(), ids.firstListLast(), ids.secondListLast()}) {
        String* text = IGP::getString(id);
        ASSERT_GT(text->length(), 0) << "language " << language << " id " << id;
        for (int32_t i = 0; i < text->length(); i++) {
          const int32_t c = text->text[i];
          if (c != 10) {
            EXPECT_GT(IGP::getFontMetric(c, IGP::metricWidth), 0) << "character " << c;
          }
        }
      }
      IGP::unloadResources(true);
    }
  }
}

// The picture of c in the promotion's drawing font: its rectangle of the glyph sheet.
std::vector<int32_t> promoGlyph(int32_t c) {
  auto* sheet = static_cast<Image*>(aload(IGP::fontImages.get(), 1));
  const int32_t x = IGP::getFontMetric(c, IGP::metricX), y = IGP::getFontMetric(c, IGP::metricY);
  const int32_t w = IGP::getFontMetric(c, IGP::metricWidth), h = IGP::getFontMetric(c, IGP::metricHeight);
  if (isNull(sheet) || w <= 0 || h <= 0) return {};
  IntArray* argb = Array::newIntArray(w * h);
  Image::getRGB(sheet, argb, 0, w, x, y, w, h);
  std::vector<int32_t> out(argb->elements(), argb->elements() + w * h);
  out.push_back(w);
  return out;
}

// In every archive, every letter of every language's promotion texts has a picture of its
// own in the promotion's font (the font draws by the character itself, so even the two
// cases of a letter differ); letters of two scripts may look alike (Latin and Cyrillic O).
TEST_F(PromoFileTest, EveryLetterOfThePromotionTextsHasAGlyphOfItsOwn) {
  for (int32_t l = 0; l < kLanguageCount; l++) {
    SCOPED_TRACE(kLanguages[l]);
    useData(kLanguages[l]);
    startPromotion(shippedPromoProperties());
    ASSERT_TRUE(IGP::IsAvailable());
    std::map<std::vector<int32_t>, int32_t> owner;
    for (int32_t language = 0; language < IGP::languageCodes->length; language++) {
      IGP::enterIGP(String::fromCString("t"), language);
      for (int32_t step = -1; step <= 2; step++) IGP::loadResources(step);
      const std::vector<int32_t> blank = promoGlyph(' ');
      for (int32_t id = 0; id < IGP::texts->length; id++) {
        auto* text = static_cast<String*>(aload(IGP::texts.get(), id));
        for (int32_t i = 0; !isNull(text) && i < text->length(); i++) {
          const int32_t c = text->text[i];
          if (c == 10 || c == ' ') continue;
          const std::vector<int32_t> picture = promoGlyph(c);
          ASSERT_FALSE(picture.empty()) << "character " << c;
          EXPECT_NE(picture, blank) << "character " << c << " draws nothing";
          const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0;
          if (!letter) continue;
          const int32_t script = c >= 0x400 ? 1 : 0;
          std::vector<int32_t> key = picture;
          key.push_back(script);
          auto [it, fresh] = owner.emplace(key, c);
          EXPECT_TRUE(fresh || it->second == c) << "characters " << it->second << " and " << c << " look alike";
        }
      }
      IGP::unloadResources(true);
    }
  }
}

// The texts of the file's language `language` by id, as the screen reads them.
std::vector<std::string> fileTexts(int32_t language) {
  IGP::enterIGP(String::fromCString("t"), language);
  for (int32_t step = -1; step <= 2; step++) IGP::loadResources(step);
  std::vector<std::string> out;
  for (int32_t id = 0; !isNull(IGP::texts.get()) && id < IGP::texts->length; id++) {
    out.push_back(String::toUtf8(IGP::getString(id)));
  }
  IGP::unloadResources(true);
  return out;
}

// Every language but English says the products' taglines and the lists' entries in its own
// words; only the games' names read the same in every language.
TEST_F(PromoFileTest, EachLanguageSaysTheWordsAroundTheGamesNamesItself) {
  const promo::TextIds ids{3, 9, 3};
  std::vector<int32_t> items = {0, 1, 2};
  for (int32_t i = 0; i < ids.firstListEntries; i++) items.push_back(promo::TextIds::listEntry(ids.firstListLast(), 9, i));
  for (int32_t i = 0; i < ids.secondListEntries; i++) items.push_back(promo::TextIds::listEntry(ids.secondListLast(), 3, i));
  const std::set<std::string> names = {"SMASH CUP", "NET DUEL", "SPIN MASTER", "LOB LEGENDS", "BASELINE", "DROP SHOT"};
  useData("EN");
  startPromotion(shippedPromoProperties());
  const std::vector<std::string> english = fileTexts(0);
  ASSERT_EQ(english.size(), static_cast<size_t>(ids.count()));
  for (int32_t l = 1; l < kLanguageCount; l++) {
    SCOPED_TRACE(kLanguages[l]);
    useData(kLanguages[l]);
    startPromotion(shippedPromoProperties());
    const std::vector<std::string> own = fileTexts(0);
    ASSERT_EQ(own.size(), english.size());
    for (int32_t id : items) {
      const std::string& text = english[static_cast<size_t>(id)];
      if (names.count(text) != 0) {
        EXPECT_EQ(own[static_cast<size_t>(id)], text) << "a name stays as it is";
      } else {
        EXPECT_NE(own[static_cast<size_t>(id)], text) << "text " << id << " is still English";
      }
    }
  }
}

// A language's [promo] section gives an item's words by its kind and code; the other items
// keep promo.txt's, and a key that names no item is refused with its file and line.
TEST_F(PromoFileTest, ALanguagesSectionGivesAnItemsWordsByKindAndCode) {
  const fs::path base = fs::temp_directory_path() / ("promo_items_" + std::to_string(getpid()));
  fs::remove_all(base);
  fs::copy(mkdata::defaultDataDir(), base, fs::copy_options::recursive);
  { std::ofstream(base / "texts" / "en.txt", std::ios::app) << "first-G2: NET DUEL 2\\nNOW\nsecond-N1: SOON\n"; }
  std::vector<std::u16string> constants;
  std::string source, error;
  ASSERT_TRUE(mkdata::readSourceFile((base / "constants.txt").string(), &source, &error));
  ASSERT_TRUE(mkdata::parseConstants(source, &constants, &error)) << error;
  std::vector<uint8_t> file;
  ASSERT_TRUE(mkdata::buildPromoFile(base.string(), constants, kLanguageEN, {}, &file, &error)) << error;
  useData("EN", file);
  startPromotion(shippedPromoProperties());
  const std::vector<std::string> texts = fileTexts(0);
  const promo::TextIds ids{3, 9, 3};
  ASSERT_EQ(texts.size(), static_cast<size_t>(ids.count()));
  EXPECT_EQ(texts[static_cast<size_t>(promo::TextIds::listEntry(ids.firstListLast(), 9, 2))], "NET DUEL 2\nNOW");
  EXPECT_EQ(texts[static_cast<size_t>(promo::TextIds::listEntry(ids.secondListLast(), 3, 0))], "SOON");
  EXPECT_EQ(texts[static_cast<size_t>(promo::TextIds::listEntry(ids.firstListLast(), 9, 1))], "SMASH CUP");
  EXPECT_EQ(texts[0], "RACKET RUSH\\NSERVE, VOLLEY, WIN");
  for (const char* slip : {"first-G9: X", "product-rr: X", "title: X"}) {
    SCOPED_TRACE(slip);
    fs::copy_file(fs::path(mkdata::defaultDataDir()) / "texts" / "de.txt", base / "texts" / "de.txt",
                  fs::copy_options::overwrite_existing);
    { std::ofstream(base / "texts" / "de.txt", std::ios::app) << slip << "\n"; }
    EXPECT_FALSE(mkdata::buildPromoFile(base.string(), constants, kLanguageEN, {}, &file, &error));
    EXPECT_NE(error.find("de.txt line "), std::string::npos) << error;
    EXPECT_NE(error.find("names no text of the promotion nor an item of promo.txt"), std::string::npos) << error;
  }
  fs::remove_all(base);
}

// The promotion page's words come from the application property IGP-TEXT: a language's
// page-text stands for it in that language's app.jad, the other properties as they are; a
// character the page would drop is refused.
TEST_F(PromoFileTest, ALanguagesPageTextStandsForTheApplicationsPromotionText) {
  const auto jad = [](const std::string& dataDir, const std::string& language, std::string* error) {
    mkdata::ArchiveWriter archive;
    if (!mkdata::buildArchive(dataDir, &archive, error, language)) return std::string();
    const Bytes* file = archive.find("app.jad");
    return file == nullptr ? std::string() : std::string(file->begin(), file->end());
  };
  std::string error;
  const std::string english = jad(mkdata::defaultDataDir(), "EN", &error);
  EXPECT_NE(english.find("\nIGP-TEXT: PLAY MORE TENNIS\\nON YOUR PHONE\n"), std::string::npos) << english;
  const std::string french = jad(mkdata::defaultDataDir(), "FR", &error);
  EXPECT_NE(french.find("\nIGP-TEXT: JOUEZ PLUS AU TENNIS\\nSUR VOTRE MOBILE\n"), std::string::npos) << french;
  // The links name each archive's own language.
  const auto withoutText = [](std::string s) {
    s = s.substr(0, s.find("IGP-TEXT")) + s.substr(s.find("IGP-LIST0"));
    for (size_t at = s.find("lang="); at != std::string::npos; at = s.find("lang=", at + 1)) s.replace(at + 5, 2, "..");
    return s;
  };
  EXPECT_EQ(withoutText(french), withoutText(english)) << "only the page's text and the links' language differ";
  // Russian letters are past what the page shows: its page has no words rather than English.
  EXPECT_NE(jad(mkdata::defaultDataDir(), "RU", &error).find("\nIGP-TEXT:\n"), std::string::npos);

  const fs::path base = fs::temp_directory_path() / ("promo_page_" + std::to_string(getpid()));
  fs::remove_all(base);
  fs::copy(mkdata::defaultDataDir(), base, fs::copy_options::recursive);
  { std::ofstream(base / "texts" / "es.txt", std::ios::app) << "page-text: JUEGA M\u00c1S\n"; }
  EXPECT_EQ(jad(base.string(), "ES", &error), "");
  EXPECT_NE(error.find("es.txt line "), std::string::npos) << error;
  EXPECT_NE(error.find("U+00C1"), std::string::npos) << error;
  EXPECT_NE(error.find("32 to 122"), std::string::npos) << error;
  fs::remove_all(base);
}

TEST_F(PromoFileTest, TheBuilderRefusesATextItsEncodingCannotHold) {
  const fs::path base = fs::temp_directory_path() / ("promo_refusal_" + std::to_string(getpid()));
  fs::remove_all(base);
  fs::copy(mkdata::defaultDataDir(), base, fs::copy_options::recursive);
  { std::ofstream(base / "texts" / "de.txt", std::ios::app) << "\n[promo]\nok: \\u0416\n"; }
  std::vector<std::u16string> constants;
  std::string source, error;
  ASSERT_TRUE(mkdata::readSourceFile((base / "constants.txt").string(), &source, &error));
  ASSERT_TRUE(mkdata::parseConstants(source, &constants, &error)) << error;
  std::vector<uint8_t> file;
  EXPECT_FALSE(mkdata::buildPromoFile(base.string(), constants, kLanguageEN, {}, &file, &error));
  EXPECT_NE(error.find("de.txt line "), std::string::npos) << error;
  EXPECT_NE(error.find("ISO-8859-1"), std::string::npos) << error;
  EXPECT_NE(error.find("([promo] ok)"), std::string::npos) << error;
  // The same text is fine where the archive is UTF-8.
  EXPECT_TRUE(mkdata::buildPromoFile(base.string(), constants, kLanguageRU, {}, &file, &error)) << error;
  // A character the font has no picture of is refused in any archive, naming the text.
  { std::ofstream(base / "texts" / "pl.txt", std::ios::app) << "\n[promo]\nok: \u0153\n"; }
  EXPECT_FALSE(mkdata::buildPromoFile(base.string(), constants, kLanguageRU, {}, &file, &error));
  EXPECT_NE(error.find("pl.txt line "), std::string::npos) << error;
  EXPECT_NE(error.find("U+0153"), std::string::npos) << error;
  EXPECT_NE(error.find("no glyph"), std::string::npos) << error;
  fs::remove_all(base);
}

}  // namespace
}  // namespace sorv::test
