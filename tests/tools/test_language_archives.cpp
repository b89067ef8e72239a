// Each language's data set, read back through the game's own readers: text packs, the boot
// pack's array tree and achievement table, and the menu data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cae.h"
#include "game/cgame.h"
#include "runtime/static_class.h"
#include "tests/game/game_fixture.h"
#include "tools/mkdata/archive_writer.h"
#include "tools/mkdata/data_set.h"
#include "tools/mkdata/text_packs.h"
#include "tools/mkdata/text_source.h"

namespace sorv::test {
namespace {

// Each test restarts the runtime on one language's built archive and compares what the game's
// readers return against that language's parsed text source.
class LanguageArchiveTest : public DeviceTest {
 protected:
  // Restarts the runtime on the whole data set of one language.
  void serveLanguage(const std::string& code) {
    mkdata::ArchiveWriter archive;
    std::string error;
    ASSERT_TRUE(mkdata::buildArchive(mkdata::defaultDataDir(), &archive, &error, code)) << error;
    // The runtime is torn down before the bar is replaced, and only then set up again, so the new
    // start reads the archive just built for this language.
    RuntimeTest::TearDown();
    replaceBar(archive.build());
    RuntimeTest::SetUp();
  }

  static mkdata::TextSource source(const std::string& code) {
    // The code is widened one byte per unit, so it must be plain ASCII.
    std::u16string wide(code.begin(), code.end());
    std::string contents, error;
    mkdata::TextSource s;
    const std::string path = mkdata::textSourcePath(mkdata::defaultDataDir(), wide);
    // Failures here are non-fatal, so a source that fails to read or parse still comes back, and
    // the string comparisons then report the mismatch.
    EXPECT_TRUE(mkdata::readSourceFile(path, &contents, &error)) << error;
    EXPECT_TRUE(mkdata::parseTextSource(contents, path, &s, &error)) << error;
    return s;
  }
};

TEST_F(LanguageArchiveTest, EveryLanguageLoadsThroughTheGamesReadersWithoutALogLine) {
  // The codes follow language index order, because the index is checked against CGame::language
  // after the packs load.
  const char* const codes[kLanguageCount] = {"EN", "FR", "IT", "DE", "ES", "PT",
                                             "NL", "PL", "CS", "TR", "RU"};
  for (int32_t language = 0; language < kLanguageCount; language++) {
    SCOPED_TRACE(codes[language]);
    serveLanguage(codes[language]);
    const mkdata::TextSource expected = source(codes[language]);
    LogCapture log;
    CGame::Lib_Open(StaticClass::getConstant(kConstTextPack), false);
    for (int32_t entry = 0; entry < kTextPackEntries; entry++) {
      // Several entries can belong to one pack, so the pack is looked up per entry before loading.
      const int32_t pack = kTextPackOfEntry[entry];
      CGame::Str_LoadPack(pack, CGame::Lib_GetData(entry, false, nullptr), nullptr);
      ASSERT_GE(CGame::GetStringCount(pack), kTextPackMinStrings[pack]) << pack;
      const auto& strings = expected.strings[static_cast<size_t>(pack)];
      for (int32_t id = 0; id < CGame::GetStringCount(pack); id++) {
        String* s = CGame::GetString(pack, id);
        ASSERT_FALSE(isNull(s)) << pack << " " << id;
        std::u16string text(s->units(), s->units() + s->length());
        // An id past the end of the source's list must hold an empty string: with three source
        // strings, id 4 is compared against u"".
        const std::u16string want = static_cast<size_t>(id) < strings.size() ? strings[id] : u"";
        EXPECT_EQ(text, want) << "pack " << pack << " id " << id;
      }
    }
    CGame::Lib_Close();
    // Loading the text packs sets the game's language, so it must equal the index of the code
    // served.
    EXPECT_EQ(CGame::language, language);
    // A caption and its value ("Rang : Débutant"): French spaces its colon, unbreakably.
    const std::u16string joiner = language == kLanguageFR ? u"\u00A0: " : u": ";
    for (int32_t constant : {kConstRankCaptionJoiner, kConstRankJoiner}) {
      String* s = StaticClass::getConstant(constant);
      EXPECT_EQ(std::u16string(s->units(), s->units() + s->length()), joiner) << constant;
    }

    // The boot's order: the boot sprite's entry is passed, then the tree and the table.
    CGame::Lib_Open(StaticClass::getConstant(kConstBootPack), false);
    // The boot sprite's entry is read only to check it exists, keeping the boot's order before the
    // tree and the achievement table are read.
    EXPECT_FALSE(isNull(CGame::Lib_GetData(kBootSprite, false, nullptr)));
    CGame::initArrays();
    CAE::LoadAchiData(CGame::Lib_GetData(kBootAchievements, false, nullptr));
    CGame::Lib_Close();
    CGame::LoadMenuData();
    EXPECT_GT(CGame::menuData->length, 0);
    for (int32_t menu = 0; menu < kMenuCount; menu++) CGame::GetMenu(menu);
    // The capture spans everything from the first pack load to the last menu, so any log line
    // fails the language.
    EXPECT_EQ(log.text(), "");
    for (int32_t pack = 0; pack < kTextPackCount; pack++) CGame::Str_UnloadPack(pack);
  }
}

}  // namespace
}  // namespace sorv::test
