/*
 * Tests that each saved record is written in a fixed byte layout and loads back into the game's
 * statics, and how the store treats refused numbers, wrong lengths, resets and a second process.
 * Each golden case sets statics, saves with CGame::RMS(true, n) and compares the file with a
 * Layout built offset by offset. fill(99) then overwrites every static before loading, so a check
 * passes only if the load really restored the value. SetUp reinitialises the store so that record
 * 1 holds the marker byte and rosterKinds exists before a career load writes into it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "game/cae.h"
#include "game/cgame.h"
#include "runtime/string.h"
#include "tests/game/saved_fixture.h"
#include "training/ctraining.h"

namespace sorv {
namespace {

using test::Bytes;

// Writes the values from index 0 onward and leaves later elements as they were; the list must be
// no longer than the array.
void setInts(IntArray* a, std::initializer_list<int32_t> values) {
  int32_t i = 0;
  for (int32_t v : values) a->elements()[i++] = v;
}

// Each value is narrowed to int8_t, so -1 is stored as the byte 0xFF and 255 would read back as
// -1.
void setBytes(ByteArray* a, std::initializer_list<int32_t> values) {
  int32_t i = 0;
  for (int32_t v : values) a->elements()[i++] = static_cast<int8_t>(v);
}

// Copies the whole array, using the array's own length; bytesOf widens signed bytes, so a stored
// 0xFF compares as -1.
std::vector<int32_t> intsOf(IntArray* a) { return {a->elements(), a->elements() + a->length}; }
std::vector<int32_t> bytesOf(ByteArray* a) { return {a->elements(), a->elements() + a->length}; }

// Rows of drawFakeNames and drawScores are byte arrays held in an object array; element i is taken
// to be a ByteArray.
ByteArray* byteRow(StaticRef<ObjectArray>& rows, int i) {
  return static_cast<ByteArray*>(rows->elements()[i]);
}

// Record bytes written out from the layout: values placed at their offsets.
class Layout {
 public:
  // Zero-filled, so any offset a case does not set is expected to hold 0 in the saved file.
  explicit Layout(size_t size) : bytes_(size, 0) {}
  // Writes consecutive bytes from offset. bytes_.at throws std::out_of_range past the record size,
  // so an expected layout that overruns fails the test instead of growing the record. It returns
  // *this so calls chain.
  Layout& at(size_t offset, std::initializer_list<int> values) {
    for (int v : values) bytes_.at(offset++) = static_cast<uint8_t>(v);
    return *this;
  }
  // Little-endian, low byte first: 1000 = 0x03E8 gives E8 03, and -2 gives (−2 & 0xFF) = FE then
  // FF.
  Layout& le16(size_t offset, int v) { return at(offset, {v & 0xFF, (v >> 8) & 0xFF}); }
  Bytes bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

// One record's round trip: set, the exact file bytes, then the statics expected after a load over
// fill(99).
struct GoldenCase {
  const char* name;
  int record;
  std::function<void()> set;    // the statics the record is saved from
  std::function<Bytes()> bytes;  // what the file must hold
  std::function<void()> check;   // the statics after loading it back
};

class SavedRecordsTest : public test::SavedDataTest {
 protected:
  void SetUp() override {
    SavedDataTest::SetUp();
    // The array tree fills the roster's tables at boot; here the career slots need one.
    CGame::rosterKinds = Array::newByteArray(36);
    CGame::initRMS();
    // initRMS must leave the marker record holding exactly 0x6B, which is 107, the value the
    // marker case and the second-process test expect.
    ASSERT_EQ(record(1), Bytes{0x6B});
  }
  // Every static the records hold := v (names: 10 x's); loading must restore over it.
  void fill(int v) {
    // With v = 99, playCount becomes -7 rather than 99, which lets
    // RecordsOfAnotherLengthLoadNothing tell an untouched playCount apart.
    CGame::playCount = CGame::optionRow1Copy = v == 99 ? -7 : v;
    CGame::careerStyle = v;
    CGame::careerAvatarKind = CGame::careerHome = CGame::careerStamina = static_cast<int8_t>(v);
    CGame::careerName = String::fromCString("XXXXXXXXXX");
    // Negated, so fill(99) leaves careerWeek at -99, a value no saved record holds.
    CGame::careerWeek = CGame::careerTarget = CGame::careerYear = CGame::careerMental = -v;
    CGame::careerMentalPrev = CGame::careerRankingPoints = -v;
    CGame::tournamentDifficulty = CGame::currentTournament = CGame::tournamentResult = v;
    CGame::userSlot = CGame::tournamentSegment = CGame::tournamentRound = v;
    CGame::tournamentRoundCount = CGame::segmentLength = CGame::tournamentStrokes = v;
    for (IntArray* a : {CGame::careerAttrPts.get(), CGame::careerAttrPtsPrev.get(),
                        CGame::drawSlots.get(), CGame::setupValues.get(), CTraining::levelBest.get()}) {
      for (int32_t i = 0; i < a->length; i++) a->elements()[i] = v;
    }
    // careerStats are zeroed whatever v is.
    for (int32_t i = 0; i < CGame::careerStats->length; i++) CGame::careerStats->elements()[i] = 0;
    for (int32_t r = 0; r < 16; r++) setBytes(byteRow(CGame::drawFakeNames, r), {v, v});
    for (int32_t t = 0; t < 3; t++) {
      ByteArray* a = byteRow(CGame::drawScores, t);
      for (int32_t i = 0; i < a->length; i++) a->elements()[i] = static_cast<int8_t>(v);
    }
    for (ByteArray* a : {CGame::careerLook.get(), CGame::careerLocationState.get(),
                         CGame::drawUsed.get(), CTraining::unlockedLevels.get(), CGame::rosterKinds.get()}) {
      for (int32_t i = 0; i < a->length; i++) a->elements()[i] = static_cast<int8_t>(v);
    }
    setInts(CGame::matchSettings, {v, v, v, v, v});
    // Toggled instead of set, so after fill the flag always differs from its previous value.
    CGame::menuMarkFlag = !CGame::menuMarkFlag;
  }
};

// Each case's bytes list every field by its offset. Options: 300 = 0x012C gives 2C 01, then three
// bytes of 1. Career (89 bytes): style and avatar kind, an eight-byte zero-padded name, seven look
// bytes, home, week, target, year, ranking points as four bytes at 21, five le16 attribute points
// at 30, mental, stamina, six le16 stats at 42, unlocked levels at 54, then byte 59 and the
// location state from 60, so element 28 lands at 88.
std::vector<GoldenCase> goldenCases() {
  return {
      {"marker", 1, [] {}, [] { return Bytes{0x6B}; },
       [] { EXPECT_EQ(CGame::rmsMarker, 107); }},
      {"options", 2,
       [] {
         CGame::playCount = 300;
         setInts(CGame::optionValues, {1, 1});
         CGame::optionRow1Copy = 1;
       },
       [] { return Bytes{0x2C, 0x01, 0x01, 0x01, 0x01}; },
       [] {
         EXPECT_EQ(CGame::playCount, 300);
         EXPECT_EQ(CGame::optionValues->elements()[1], 1);
         EXPECT_EQ(CGame::optionRow1Copy, 1);
       }},
      {"career", 3,
       [] {
         CGame::careerStyle = 2;
         CGame::careerAvatarKind = 1;
         CGame::careerName = String::fromCString("ANNA");
         setBytes(CGame::careerLook, {1, 2, 3, 4, 5, 6, 7});
         CGame::careerHome = 5;
         CGame::careerWeek = 53;
         CGame::careerTarget = 3;
         CGame::careerYear = 2;
         CGame::careerRankingPoints = 20;
         setInts(CGame::careerAttrPts, {100, 200, 300, 400, 1000});
         CGame::careerMental = 40;
         CGame::careerStamina = 100;
         int16_t stats[] = {1, 2, 3, 4, 5, -1};
         std::copy(std::begin(stats), std::end(stats), CGame::careerStats->elements());
         setBytes(CTraining::unlockedLevels, {5, 4, 3, 2, 1});
         CGame::matchSettings->elements()[0] = 3;
         CGame::careerLocationState->elements()[0] = 2;
         CGame::careerLocationState->elements()[1] = 1;
         CGame::careerLocationState->elements()[28] = 2;
       },
       [] {
         return Layout(89)
             .at(0, {2, 1, 0x41, 0x4E, 0x4E, 0x41, 0, 0, 0, 0})
             .at(10, {1, 2, 3, 4, 5, 6, 7, 5, 53, 3, 2})
             .at(21, {0x14, 0, 0, 0})
             .at(30, {0x64, 0, 0xC8, 0, 0x2C, 1, 0x90, 1, 0xE8, 3, 40, 100})
             .at(42, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0xFF, 0xFF})
             .at(54, {5, 4, 3, 2, 1, 1, 2, 1})
             .at(88, {2})
             .bytes();
       },
       [] {
         EXPECT_EQ(String::toUtf8(CGame::careerName), "ANNA");
         // matchSettings[0] was 3 when saved; the load yields 2 and puts the avatar kind in roster
         // slot 35.
         EXPECT_EQ(CGame::matchSettings->elements()[0], 2) << "a woman's career loads mode 2";
         EXPECT_EQ(CGame::rosterKinds->elements()[35], 1);
         EXPECT_EQ(CGame::careerStyle, 2);
         EXPECT_EQ(CGame::careerAvatarKind, 1);
         EXPECT_EQ(bytesOf(CGame::careerLook), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
         EXPECT_EQ(CGame::careerHome, 5);
         EXPECT_EQ(CGame::careerWeek, 53);
         EXPECT_EQ(CGame::careerTarget, 3);
         EXPECT_EQ(CGame::careerYear, 2);
         EXPECT_EQ(CGame::careerRankingPoints, 20);
         EXPECT_EQ(intsOf(CGame::careerAttrPts), (std::vector<int32_t>{100, 200, 300, 400, 1000}));
         // A career record stores one set of attribute points and one mental value; the load fills
         // both the current and the previous copies from them.
         EXPECT_EQ(intsOf(CGame::careerAttrPtsPrev), intsOf(CGame::careerAttrPts));
         EXPECT_EQ(CGame::careerMental, 40);
         EXPECT_EQ(CGame::careerMentalPrev, 40);
         EXPECT_EQ(CGame::careerStamina, 100);
         EXPECT_EQ(CGame::careerStats->elements()[5], -1);
         EXPECT_EQ(bytesOf(CTraining::unlockedLevels), (std::vector<int32_t>{5, 4, 3, 2, 1}));
         EXPECT_EQ(CGame::careerLocationState->elements()[28], 2);
       }},
      {"tournament", 6,
       [] {
         CGame::tournamentDifficulty = 1;
         setInts(CGame::matchSettings, {1, 2, 3, 1, 2});
         CGame::currentTournament = 20;
         CGame::tournamentResult = -1;
         CGame::userSlot = 5;
         for (int i = 0; i < 16; i++) CGame::drawSlots->elements()[i] = i == 15 ? -1 : 2 * i;
         for (int i = 0; i < 39; i++) CGame::drawUsed->elements()[i] = static_cast<int8_t>(i % 2);
         CGame::drawUsed->elements()[38] = 1;
         for (int i = 0; i < 16; i++) {
           setBytes(byteRow(CGame::drawFakeNames, i), {i == 0 ? -1 : i, i == 0 ? -1 : 20 + i});
         }
         setBytes(byteRow(CGame::drawScores, 0), {2, 0, 0, 2, 2, 0, 0, 2});
         setBytes(byteRow(CGame::drawScores, 1), {2, 0, 1, 2});
         setBytes(byteRow(CGame::drawScores, 2), {0, 2});
         CGame::tournamentSegment = 1;
         CGame::tournamentRound = 4;
         CGame::tournamentRoundCount = 6;
         CGame::segmentLength = 3;
         CGame::tournamentStrokes = 1000;
       },
       [] {
         // Tournament (116 bytes): nine header bytes, sixteen draw slots at 9, only the first 38
         // of the 39 drawUsed bytes at 25, two bytes per fake name from 63, scores of 8+4+2 rows
         // from 95, then the segment and round counts at 109 and strokes as le16 at 113.
         Layout l(116);
         l.at(0, {1, 1, 2, 3, 1, 2, 20, 0xFF, 5});
         for (int i = 0; i < 16; i++) l.at(9 + i, {i == 15 ? 0xFF : 2 * i});
         for (int i = 0; i < 38; i++) l.at(25 + i, {i % 2});
         l.at(63, {0xFF, 0xFF});
         for (int i = 1; i < 16; i++) l.at(63 + 2 * i, {i, 20 + i});
         l.at(95, {2, 0, 0, 2, 2, 0, 0, 2, 2, 0, 1, 2, 0, 2});
         l.at(109, {1, 4, 6, 3}).le16(113, 1000).at(115, {1});
         return l.bytes();
       },
       [] {
         EXPECT_EQ(CGame::tournamentDifficulty, 1);
         EXPECT_EQ(intsOf(CGame::matchSettings), (std::vector<int32_t>{1, 2, 3, 1, 2}));
         EXPECT_EQ(CGame::currentTournament, 20);
         EXPECT_EQ(CGame::tournamentResult, -1);
         EXPECT_EQ(CGame::userSlot, 5);
         EXPECT_EQ(CGame::drawSlots->elements()[15], -1);
         EXPECT_EQ(CGame::drawSlots->elements()[14], 28);
         EXPECT_EQ(CGame::drawUsed->elements()[37], 1);
         EXPECT_EQ(CGame::drawUsed->elements()[38], 99) << "the last roster entry is not saved";
         EXPECT_EQ(bytesOf(byteRow(CGame::drawFakeNames, 0)), (std::vector<int32_t>{-1, -1}));
         EXPECT_EQ(bytesOf(byteRow(CGame::drawFakeNames, 15)), (std::vector<int32_t>{15, 35}));
         EXPECT_EQ(bytesOf(byteRow(CGame::drawScores, 1)), (std::vector<int32_t>{2, 0, 1, 2}));
         EXPECT_EQ(bytesOf(byteRow(CGame::drawScores, 2)), (std::vector<int32_t>{0, 2}));
         EXPECT_EQ(CGame::tournamentSegment, 1);
         EXPECT_EQ(CGame::tournamentRound, 4);
         EXPECT_EQ(CGame::tournamentRoundCount, 6);
         EXPECT_EQ(CGame::segmentLength, 3);
         EXPECT_EQ(CGame::tournamentStrokes, 1000);
       }},
      {"training game 2", 10,
       [] {
         CTraining::game = 2;
         setInts(CTraining::levelBest, {1234, 0, 655359, 700000, -50});
         CTraining::unlockedLevels->elements()[2] = 3;
       },
       [] { return Layout(11).le16(0, 123).le16(4, 65535).le16(6, 65535).at(10, {3}).bytes(); },
       [] {
         EXPECT_EQ(intsOf(CTraining::levelBest), (std::vector<int32_t>{1230, 0, 655350, 655350, 0}));
         EXPECT_EQ(CTraining::unlockedLevels->elements()[2], 3);
         // unlockedLevels[1] belongs to another training game, so the load leaves it at fill's 99.
         EXPECT_EQ(CTraining::unlockedLevels->elements()[1], 99);
       }},
      {"set-up", 13, [] { setInts(CGame::setupValues, {1, 2, 3, 0, 6}); },
       [] { return Bytes{1, 2, 3, 0, 6}; },
       [] { EXPECT_EQ(intsOf(CGame::setupValues), (std::vector<int32_t>{1, 2, 3, 0, 6})); }},
      {"achievements", 14,
       [] {
         // A three-entry table sets the unlocked bytes to three, so the record is 3 + 36: gold and
         // run as le16, then sixteen le16 records.
         CAE::LoadAchiData(test::managedBytes(test::achievementTable({{}, {}, {}})));
         setBytes(CAE::achiUnlocked, {1, 0, 1});
         CAE::achiGold = 1500;
         CAE::achiRun = -2;
         for (int i = 0; i < 16; i++) CAE::achiRecords->elements()[i] = i == 14 ? 32767 : 100 * i;
       },
       [] {
         Layout l(3 + 36);
         l.at(0, {1, 0, 1}).le16(3, 1500).le16(5, -2);
         for (int i = 0; i < 16; i++) l.le16(7 + 2 * i, i == 14 ? 32767 : 100 * i);
         return l.bytes();
       },
       [] {
         EXPECT_EQ(bytesOf(CAE::achiUnlocked), (std::vector<int32_t>{1, 0, 1}));
         EXPECT_EQ(CAE::achiGold, 1500);
         EXPECT_EQ(CAE::achiRun, -2);
         EXPECT_EQ(CAE::achiRecords->elements()[14], 32767);
         EXPECT_EQ(CAE::achiRecords->elements()[15], 1500);
       }},
      {"menu mark set", 15, [] { CGame::menuMarkFlag = true; }, [] { return Bytes{0, 0}; },
       [] { EXPECT_TRUE(CGame::menuMarkFlag); }},
      {"menu mark clear", 15, [] { CGame::menuMarkFlag = false; }, [] { return Bytes{0, 1}; },
       [] { EXPECT_FALSE(CGame::menuMarkFlag); }},
  };
}

TEST_F(SavedRecordsTest, EachRecordIsSavedInItsLayoutAndLoadsBack) {
  for (const GoldenCase& c : goldenCases()) {
    SCOPED_TRACE(c.name);
    // fill(0) runs before set so that every field a case leaves alone saves as 0, matching
    // Layout's zero fill.
    fill(0);
    c.set();
    ASSERT_TRUE(CGame::RMS(true, c.record));
    EXPECT_EQ(test::hex(record(c.record)), test::hex(c.bytes()));
    // Overwrites every static with 99 before the load, so check sees only what the load restored.
    fill(99);
    ASSERT_TRUE(CGame::RMS(false, c.record));
    c.check();
    EXPECT_EQ(takeException(), -1);
  }
}

// Records 4 and 6 share the tournament layout; byte 6 is currentTournament.
TEST_F(SavedRecordsTest, TheSameTournamentGoesToWhicheverRecordIsNamed) {
  CGame::currentTournament = 7;
  ASSERT_TRUE(CGame::RMS(true, 4));
  ASSERT_TRUE(CGame::RMS(true, 6));
  EXPECT_EQ(record(4), record(6));
  EXPECT_EQ(record(4).at(6), 7);
}

// Option 0 keeps the value it had before the load (1, not the saved 0), while option 1 is restored
// from the file.
TEST_F(SavedRecordsTest, LoadingOptionsKeepsTheSoundChosenAtStart) {
  setInts(CGame::optionValues, {0, 1});
  ASSERT_TRUE(CGame::RMS(true, 2));
  setInts(CGame::optionValues, {1, 0});
  ASSERT_TRUE(CGame::RMS(false, 2));
  EXPECT_EQ(CGame::optionValues->elements()[0], 1);
  EXPECT_EQ(CGame::optionValues->elements()[1], 1);
}

// Saved modes 2 and 3 write byte 59 as 1 and load as mode 2, with the avatar kind in slot 35;
// every other mode writes 0 and loads as mode 0, with the avatar in slot 17. Both slots are
// cleared first, so the last expectation shows that only one slot is filled.
TEST_F(SavedRecordsTest, TheCareerModeDecidesTheAvatarSlot) {
  struct Case {
    int savedMode, byte59, loadedMode, slot;
  };
  for (Case c : {Case{0, 0, 0, 17}, Case{1, 0, 0, 17}, Case{2, 1, 2, 35}, Case{3, 1, 2, 35},
                 Case{4, 0, 0, 17}}) {
    SCOPED_TRACE(c.savedMode);
    CGame::careerName = String::fromCString("ANNA");
    CGame::matchSettings->elements()[0] = c.savedMode;
    CGame::careerAvatarKind = 1;
    ASSERT_TRUE(CGame::RMS(true, 3));
    EXPECT_EQ(record(3).at(59), c.byte59);
    CGame::rosterKinds->elements()[17] = CGame::rosterKinds->elements()[35] = 0;
    ASSERT_TRUE(CGame::RMS(false, 3));
    EXPECT_EQ(CGame::matchSettings->elements()[0], c.loadedMode);
    EXPECT_EQ(CGame::rosterKinds->elements()[c.slot], 1);
    EXPECT_EQ(CGame::rosterKinds->elements()[c.slot == 17 ? 35 : 17], 0);
  }
}

// Names are cut to eight characters and their leading and trailing blanks are dropped (" A-B "
// loads as "A-B"); single bytes above 0x7F come back unchanged.
TEST_F(SavedRecordsTest, NamesKeepEightCharactersAndLoseTheirFill) {
  struct Case {
    const char* saved;
    const char* loaded;
  };
  for (Case c : {Case{"ABCDEFGH", "ABCDEFGH"}, Case{"BO", "BO"}, Case{"ABCDEFGHIJ", "ABCDEFGH"},
                 Case{" A-B ", "A-B"}, Case{"\xE9LO\xEFSE", "\xE9LO\xEFSE"}}) {
    SCOPED_TRACE(c.saved);
    CGame::careerName = String::fromCString(c.saved);
    ASSERT_TRUE(CGame::RMS(true, 3));
    CGame::careerName = nullptr;
    ASSERT_TRUE(CGame::RMS(false, 3));
    EXPECT_EQ(String::toCString(CGame::careerName), c.loaded);
  }
  // Every career is named before its first save: a nameless one (blanks only) is damage.
  CGame::careerName = String::fromCString("  ");
  // A blank-only name still saves, but the record then counts as no save and will not load.
  ASSERT_TRUE(CGame::RMS(true, 3));
  EXPECT_FALSE(CGame::hasRecord(3));
  EXPECT_FALSE(CGame::RMS(false, 3));
}

// Numbers that are no saved record, and the training records of another game.
TEST_F(SavedRecordsTest, RecordsOutsideTheTableAndOtherTrainingGamesAreRefused) {
  // Game 1 makes record 9 its training record, so 8, 10 and 12 belong to other games. With game -1
  // no training record is accepted, and a refused save writes no file at all.
  CTraining::game = 1;
  ASSERT_TRUE(CGame::RMS(true, 9));
  const auto before = storeFiles();
  for (int n : {0, 5, 7, 16, -1, 8, 10, 12, 1 << 30}) {
    for (bool save : {true, false}) {
      SCOPED_TRACE(std::to_string(n) + (save ? " save" : " load"));
      EXPECT_FALSE(CGame::RMS(save, n));
      EXPECT_EQ(takeException(), -1);
    }
  }
  CTraining::game = -1;
  EXPECT_FALSE(CGame::RMS(true, 8));
  EXPECT_EQ(storeFiles(), before);
}

// A record of another length, an empty one included, loads nothing.
TEST_F(SavedRecordsTest, RecordsOfAnotherLengthLoadNothing) {
  // With a two-entry table the achievements record is 2 + 36 = 38 bytes, so both 37 and 39 are
  // refused. Every other case is its record's length off by one, or empty.
  CAE::LoadAchiData(test::managedBytes(test::achievementTable({{}, {}})));
  CTraining::game = 0;
  struct Case {
    int record;
    size_t length;
  };
  for (Case c : {Case{1, 0}, Case{1, 2}, Case{2, 4}, Case{2, 6}, Case{3, 88}, Case{3, 0},
                 Case{4, 115}, Case{6, 117}, Case{8, 10}, Case{13, 4}, Case{14, 2 + 35},
                 Case{14, 3 + 36}, Case{15, 1}}) {
    SCOPED_TRACE(std::to_string(c.record) + "/" + std::to_string(c.length));
    putRecord(c.record, Bytes(c.length, 0x11));
    fill(99);
    // rmsMarker and achiGold are set to 5, so any write to them by a refused load would show.
    CGame::rmsMarker = 5;
    CAE::achiGold = 5;
    const bool mark = CGame::menuMarkFlag;
    const auto files = storeFiles();
    test::LogCapture log;
    EXPECT_FALSE(CGame::RMS(false, c.record));
    EXPECT_TRUE(log.contains("not loaded")) << log.text();
    EXPECT_EQ(CGame::rmsMarker, 5);
    EXPECT_EQ(CGame::playCount, -7);
    EXPECT_EQ(CGame::careerWeek, -99);
    EXPECT_EQ(CGame::drawSlots->elements()[0], 99);
    EXPECT_EQ(CTraining::levelBest->elements()[0], 99);
    EXPECT_EQ(CGame::setupValues->elements()[0], 99);
    EXPECT_EQ(CAE::achiGold, 5);
    EXPECT_EQ(CGame::menuMarkFlag, mark);
    // A refused load changes no file and leaves no copy beside it.
    EXPECT_EQ(storeFiles(), files);
  }
}

// After SetUp only the marker record holds bytes.
TEST_F(SavedRecordsTest, HasRecordIsTrueOnlyForRecordsWithBytes) {
  EXPECT_TRUE(CGame::hasRecord(1));
  EXPECT_FALSE(CGame::hasRecord(2)) << "the rebuild leaves the others empty";
  EXPECT_FALSE(CGame::hasRecord(0));
  EXPECT_FALSE(CGame::hasRecord(16));
  ASSERT_TRUE(CGame::RMS(true, 2));
  EXPECT_TRUE(CGame::hasRecord(2));
  EXPECT_EQ(takeException(), -1);
}

// Records 3 and 4 are saved with values that differ from a fresh start, then 3 to 7 are each
// refilled and reset, including 5 and 7, which the game never saves. Afterwards the career and
// tournament statics hold their starting values, except the last career statistic.
TEST_F(SavedRecordsTest, ResetEmptiesTheRecordAndResetsItsStatics) {
  CGame::careerRankingPoints = 900;
  CGame::careerStamina = 10;
  CGame::careerStats->elements()[5] = 42;
  CGame::careerLocationState->elements()[3] = 2;
  CTraining::levelBest->elements()[1] = 70;
  CGame::careerName = String::fromCString("ANNA");
  ASSERT_TRUE(CGame::RMS(true, 3));
  CGame::tournamentRound = 3;
  CGame::tournamentResult = 1;
  byteRow(CGame::drawScores, 2)->elements()[1] = 2;
  ASSERT_TRUE(CGame::RMS(true, 4));
  CTraining::game = 0;
  for (int n : {3, 4, 5, 6, 7}) {
    putRecord(n, Bytes{1, 2, 3});
    CGame::resetRMS(n);
    EXPECT_TRUE(record(n).empty()) << n;
    EXPECT_FALSE(CGame::hasRecord(n)) << n;
  }
  EXPECT_EQ(CGame::careerRankingPoints, 20);
  EXPECT_EQ(CGame::careerStamina, 100);
  EXPECT_EQ(CGame::careerStats->elements()[5], 42) << "the last statistic stays";
  EXPECT_EQ(CGame::careerLocationState->elements()[3], 0);
  EXPECT_EQ(CTraining::levelBest->elements()[1], 0);
  EXPECT_EQ(CGame::careerName->length(), 0);
  EXPECT_EQ(CGame::tournamentRound, 0);
  EXPECT_EQ(CGame::tournamentResult, 0);
  EXPECT_TRUE(CGame::tournamentIntro);
  EXPECT_EQ(byteRow(CGame::drawScores, 2)->elements()[1], 0);
  EXPECT_EQ(takeException(), -1);
}

// Two processes on one phone: what the first saves, the second loads.
TEST_F(SavedRecordsTest, AStoreSavedByOneProcessLoadsInAnother) {
  // The child's statics are its own copy, so only the files carry its saves to the parent. _exit
  // ends the child without running the parent's test teardown.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CGame::careerName = String::fromCString("ZOE");
    CGame::careerRankingPoints = 1234;
    CGame::playCount = 12;
    bool saved = CGame::RMS(true, 3) && CGame::RMS(true, 2);
    _exit(saved ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(CGame::careerRankingPoints, 0) << "nothing shared but the files";
  // initRMS runs again so the parent reads the store as the child left it.
  CGame::initRMS();
  EXPECT_EQ(CGame::rmsMarker, 107);
  ASSERT_TRUE(CGame::RMS(false, 3));
  ASSERT_TRUE(CGame::RMS(false, 2));
  EXPECT_EQ(String::toUtf8(CGame::careerName), "ZOE");
  EXPECT_EQ(CGame::careerRankingPoints, 1234);
  EXPECT_EQ(CGame::playCount, 12);
}

}  // namespace
}  // namespace sorv
