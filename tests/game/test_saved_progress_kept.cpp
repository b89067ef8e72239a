// What a start does with a store that lost a byte: a damaged or missing marker, a lost
// index, leftovers of a killed write, records no reader takes. Saved progress stays, byte
// for byte; what cannot be read is never offered and never written over without a copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/cgame.h"
#include "tests/game/saved_fixture.h"

namespace sorv {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

const std::vector<int32_t> kAllRecords = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const int32_t kProgress[] = {2, 3, 6, 14};  // options, career, tournament, achievements

class SavedProgressTest : public test::SavedDataTest {
 protected:
  void SetUp() override {
    SavedDataTest::SetUp();
    CGame::rosterKinds = Array::newByteArray(36);
    CGame::initRMS();
  }
  // The options, a named career, a tournament and the achievements, each of its own bytes.
  void saveProgress() {
    CGame::playCount = 12;
    CGame::careerName = String::fromCString("ANNA");
    CGame::careerRankingPoints = 640;
    CGame::currentTournament = 2;
    CGame::tournamentRound = 1;
    for (int32_t id : kProgress) ASSERT_TRUE(CGame::RMS(true, id)) << id;
  }
  fs::path damagedCopy(int id) const { return recordFile(id).string() + ".damaged"; }
};

// Each damage alone, then a start: the four saved records as they were, fifteen listed, the
// marker in place and one line telling what was kept.
TEST_F(SavedProgressTest, ADamagedOrMissingMarkerOrALostIndexKeepsEverySavedRecord) {
  struct Case {
    const char* name;
    // Given the index and the marker's file.
    std::function<void(const fs::path&, const fs::path&)> damage;
    const char* line;
  };
  const auto setMarker = [](const fs::path& marker, const Bytes& bytes) {
    std::ofstream(marker, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  const Case cases[] = {
      {"marker truncated", [&](const fs::path&, const fs::path& m) { setMarker(m, {}); },
       "marker was missing and is written again; records listed again: none; saved records kept: 2 3 6 14"},
      {"marker zeroed", [&](const fs::path&, const fs::path& m) { setMarker(m, {0x00}); }, "marker was damaged"},
      {"marker flipped", [&](const fs::path&, const fs::path& m) { setMarker(m, {0x6A}); }, "saved records kept: 2 3 6 14"},
      {"marker enlarged", [&](const fs::path&, const fs::path& m) { setMarker(m, {0x6B, 0x6B}); }, "marker was damaged"},
      {"marker deleted", [](const fs::path&, const fs::path& m) { fs::remove(m); }, "marker was missing"},
      {"index deleted", [](const fs::path& i, const fs::path&) { fs::remove(i); },
       "is missing; rebuilt from its record files: 15 kept, 0 skipped"},
      {"index and marker deleted", [](const fs::path& i, const fs::path& m) {
         fs::remove(i);
         fs::remove(m);
       },
       "records listed again: 1; saved records kept: 2 3 6 14; refused by their readers (kept, read as no save): none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveProgress();
    std::map<int32_t, Bytes> saved;
    for (int32_t id : kProgress) saved[id] = record(id);
    c.damage(indexFile(), recordFile(1));

    CGame::playCount = CGame::careerRankingPoints = CGame::currentTournament = 0;
    test::LogCapture log;
    CGame::initRMS();
    EXPECT_TRUE(log.contains(c.line)) << log.text();
    EXPECT_EQ(CGame::rmsMarker, CGame::kRecordMarker);
    EXPECT_EQ(record(1), Bytes{0x6B});
    EXPECT_EQ(listedIds(), kAllRecords);
    for (int32_t id : kProgress) {
      EXPECT_EQ(test::hex(record(id)), test::hex(saved[id])) << id;
      EXPECT_TRUE(CGame::hasRecord(id)) << id;
    }
    EXPECT_FALSE(fs::exists(damagedCopy(1))) << "the marker holds nothing of the player's";
    ASSERT_TRUE(CGame::RMS(false, CGame::kCareerRecord));
    EXPECT_EQ(CGame::careerRankingPoints, 640);
    EXPECT_EQ(takeException(), -1);
  }
}

// Records no reader takes beside no record any reader takes: another layout. It starts
// afresh, and its bytes are kept beside their files first.
TEST_F(SavedProgressTest, AStoreOfAnotherLayoutStartsAfreshWithItsBytesKeptBeside) {
  putRecord(3, {1, 2, 3});
  putRecord(4, Bytes(200, 7));
  putRecord(1, {0x6A});
  test::LogCapture log;
  CGame::initRMS();
  EXPECT_TRUE(log.contains("another layout (no reader takes records 3 4)")) << log.text();
  EXPECT_EQ(listedIds(), kAllRecords);
  EXPECT_EQ(record(1), Bytes{0x6B});
  EXPECT_TRUE(record(3).empty());
  EXPECT_TRUE(record(4).empty());
  EXPECT_EQ(test::fileBytes(damagedCopy(3)), (Bytes{1, 2, 3}));
  EXPECT_EQ(test::fileBytes(damagedCopy(4)), Bytes(200, 7));
  EXPECT_EQ(takeException(), -1);
}

// A career or tournament record cut short, grown or zeroed is no save, is not loaded, and a
// save or a reset over it first keeps its bytes beside it.
TEST_F(SavedProgressTest, ARecordItsReaderRefusesIsNoSaveAndIsKeptBesideBeforeItIsWrittenOver) {
  saveProgress();
  const Bytes career = record(3), tournament = record(6);
  struct Case {
    const char* name;
    int32_t record;
    Bytes bytes;
    bool byReset;
  };
  const Case cases[] = {
      {"career cut short", 3, Bytes(career.begin(), career.end() - 1), false},
      {"career grown", 3, [&] { Bytes b = career; b.push_back(0); return b; }(), true},
      {"career zeroed", 3, Bytes(career.size(), 0), false},
      {"tournament cut short", 6, Bytes(tournament.begin(), tournament.begin() + 40), true},
      {"tournament grown", 6, [&] { Bytes b = tournament; b.push_back(9); return b; }(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(damagedCopy(c.record));
    putRecord(c.record, c.bytes);
    test::LogCapture log;
    EXPECT_FALSE(CGame::hasRecord(c.record));
    EXPECT_FALSE(CGame::hasRecord(c.record)) << "asked again, as the load screen does each frame";
    EXPECT_EQ(log.count("; no save"), 1) << log.text();
    EXPECT_FALSE(CGame::RMS(false, c.record));
    EXPECT_TRUE(log.contains("not loaded")) << log.text();
    EXPECT_FALSE(fs::exists(damagedCopy(c.record))) << "nothing is copied before a write";
    if (c.byReset) {
      CGame::resetRMS(c.record);
      EXPECT_TRUE(record(c.record).empty());
    } else {
      CGame::careerName = String::fromCString("ANNA");
      ASSERT_TRUE(CGame::RMS(true, c.record));
      EXPECT_TRUE(CGame::hasRecord(c.record));
    }
    EXPECT_EQ(test::hex(test::fileBytes(damagedCopy(c.record))), test::hex(c.bytes));
    EXPECT_TRUE(log.contains("refused by its reader) set aside as")) << log.text();
  }
  EXPECT_EQ(takeException(), -1);
}

// A record file that cannot be read as a record (a folder, a pipe, a link to a device, a file
// far past its layout) is set aside under its ".damaged" name and the save happens. Where the
// rename fails, the save fails with the file and reason logged.
TEST_F(SavedProgressTest, ARecordThatIsNoRecordFileIsSetAsideAndTheSaveHappens) {
  saveProgress();
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;
    fs::file_type kept;
  };
  const Case cases[] = {
      {"folder", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
      {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, fs::file_type::symlink},
      {"sparse 3 GiB", [](const fs::path& p) {
         std::ofstream(p).put('x');
         ASSERT_EQ(::truncate(p.c_str(), int64_t{3} << 30), 0);
       }, fs::file_type::regular},
  };
  for (int32_t id : {1, 2, 3, 6, 14}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(id) + " " + c.name);
      const Bytes saved = record(id);
      fs::remove(recordFile(id));
      c.plant(recordFile(id));
      EXPECT_FALSE(CGame::hasRecord(id));
      ASSERT_TRUE(CGame::RMS(true, id));
      EXPECT_EQ(record(id), saved);
      EXPECT_EQ(fs::symlink_status(damagedCopy(id)).type(), c.kept);
      fs::remove_all(damagedCopy(id));
    }
    EXPECT_EQ(takeException(), -1);
  }

  record_files::setFailureHook([](record_files::WriteStep step, const std::string&) {
    errno = EPERM;
    return step == record_files::WriteStep::kRename;
  });
  fs::remove(recordFile(3));
  fs::create_directory(recordFile(3));
  test::LogCapture log;
  EXPECT_FALSE(CGame::RMS(true, 3));
  record_files::setFailureHook(nullptr);
  EXPECT_TRUE(log.contains("record 3 (" + recordFile(3).string() + ") is a folder and cannot be set aside: "
                           "Operation not permitted")) << log.text();
  EXPECT_TRUE(fs::is_directory(recordFile(3)));
  EXPECT_EQ(takeException(), -1);
}

// A write killed before its rename leaves its temporary: the next start removes the store's,
// and only the store's.
TEST_F(SavedProgressTest, TemporariesOfTheStoreAreRemovedAtStart) {
  saveProgress();
  const std::string index = indexFile().filename().string();
  const std::vector<std::string> ours = {index + ".tmp", index + "_rec3.rms.tmp", index + "_rec14.rms.damaged.tmp",
                                         "RMS_Sorvantel2009.rms_rec6.RMS.tmp"};
  const std::vector<std::string> others = {"other.tmp", "rms_other.rms.tmp", index + "_rec03.rms.tmp",
                                           index + "_rec3.rms.old.tmp"};
  for (const auto& name : ours) std::ofstream(install_ / name) << "half";
  for (const auto& name : others) std::ofstream(install_ / name) << "theirs";
  const auto saved = record(3);
  test::LogCapture log;
  CGame::initRMS();
  for (const auto& name : ours) EXPECT_FALSE(fs::exists(install_ / name)) << name;
  for (const auto& name : others) EXPECT_TRUE(fs::exists(install_ / name)) << name;
  EXPECT_TRUE(log.contains("_rec3.rms.tmp, left by a write that never finished, removed")) << log.text();
  EXPECT_EQ(record(3), saved);
}

}  // namespace
}  // namespace sorv
