/*
 * Tests the record store's file layer. This covers the big-endian index format and how decoding
 * repairs damaged indexes, and whole-file writes through a temporary and a rename. It also covers
 * size-bounded reads that refuse odd file types, setting damaged files aside under numbered names,
 * and clean-up of leftover temporaries. commitRecord, which writes a record and the index, is
 * tested too. A failure hook called at each WriteStep lets tests fail a chosen step or kill the
 * process there. Each test works in its own folder named by process id and test name.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "device/record_files.h"

namespace sorv::record_files {
namespace {

namespace fs = std::filesystem;

// The size limit handed to readWhole; a file above it reads as damaged, as the 1025-byte "over"
// case shows.
constexpr size_t kBound = 1024;

class RecordFilesTest : public ::testing::Test {
 protected:
  // Joining the process id and test name keeps concurrent runs and separate tests apart. The
  // folder is wiped first in case an earlier run left it behind.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("record_files_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Clearing the hook here keeps a failed test's hook from firing in the tests after it.
    setFailureHook(nullptr);
    fs::remove_all(dir_);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  // Uses EXPECT rather than ASSERT, so a bad read is reported and the test carries on with
  // whatever readWhole left.
  std::vector<uint8_t> contents(const char* name) const {
    std::vector<uint8_t> out;
    EXPECT_EQ(readWhole(path(name), out, kBound), ReadResult::kOk) << name;
    return out;
  }

  fs::path dir_;
};

// Traced: 0,0,0,3 is the counter 3, 0,0,0,2 the id count, then ids 1 and 3 as four big-endian
// bytes each.
TEST_F(RecordFilesTest, IndexBytesAreBigEndianCounterCountIds) {
  RecordIndex index{3, {1, 3}};
  std::vector<uint8_t> expected = {0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 3};
  EXPECT_EQ(encodeIndex(index), expected);
  RecordIndex back = decodeIndex(expected.data(), expected.size(), "t");
  EXPECT_EQ(back.nextRecordId, 3);
  EXPECT_EQ(back.ids, (std::vector<int32_t>{1, 3}));
}

// Each case is a damaged index that must be repaired so no id is handed out twice. Ids above the
// counter raise it to the largest id (ids 7 and 2 with counter 1 give 7). Repeats and non-positive
// ids are dropped. A count beyond the bytes keeps only the ids present, a negative count keeps
// none, and a negative counter is raised to the largest id.
TEST_F(RecordFilesTest, DecodeRepairsIndexesThatWouldReuseIds) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t next;
    std::vector<int32_t> ids;
  };
  const Case cases[] = {
      {"empty file is a new store", {}, 0, {}},
      {"cut inside the header", {0, 0, 0, 5, 0}, 0, {}},
      {"ids beyond the counter", {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 2}, 7, {7, 2}},
      {"repeated id dropped", {0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 4},
       4, {2, 4}},
      {"count beyond the bytes", {0, 0, 0, 9, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 5}, 9, {5}},
      {"negative count", {0, 0, 0, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 5}, 9, {}},
      {"zero and negative ids dropped",
       {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFE}, 1, {}},
      {"negative counter raised", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 0, 0, 0, 3}, 3, {3}},
  };
  for (const Case& c : cases) {
    RecordIndex index = decodeIndex(c.bytes.data(), c.bytes.size(), "t");
    EXPECT_EQ(index.nextRecordId, c.next) << c.what;
    EXPECT_EQ(index.ids, c.ids) << c.what;
  }
}

// Writing zero bytes from a null pointer leaves an existing empty file, not a missing one. A
// missing file reads as kAbsent with length -1, and no .tmp survives a successful write.
TEST_F(RecordFilesTest, WholeFileWritesReadBackAndLeaveNoTemporary) {
  std::vector<uint8_t> bytes = {1, 2, 3};
  ASSERT_TRUE(writeWhole(path("f"), bytes.data(), bytes.size()));
  EXPECT_EQ(contents("f"), bytes);
  EXPECT_EQ(fileLength(path("f")), 3);
  ASSERT_TRUE(writeWhole(path("f"), nullptr, 0));
  EXPECT_EQ(fileLength(path("f")), 0);
  EXPECT_TRUE(exists(path("f")));
  EXPECT_FALSE(fs::exists(path("f.tmp")));
  std::vector<uint8_t> out;
  EXPECT_EQ(readWhole(path("missing"), out, kBound), ReadResult::kAbsent);
  EXPECT_EQ(fileLength(path("missing")), -1);
  EXPECT_FALSE(exists(path("missing")));
}

// Works as root too, where a read-only folder would not stop the write.
TEST_F(RecordFilesTest, WriteIntoAMissingFolderFails) {
  // A commit whose record cannot be written leaves no index behind, so a failed commit never names
  // a record.
  uint8_t b = 7;
  EXPECT_FALSE(writeWhole(path("no_such_folder/f"), &b, 1));
  EXPECT_FALSE(commitRecord(path("no_such_folder/r"), &b, 1, path("index"), RecordIndex{1, {1}}));
  EXPECT_FALSE(exists(path("index")));
}

WriteStep gFailAt;
// The hook reports failure only at the step held in gFailAt.
bool failAtStep(WriteStep step, const std::string&) { return step == gFailAt; }

TEST_F(RecordFilesTest, AnInjectedFailureAtEachStepIsReportedAndKeepsOldOrNewBytes) {
  const std::vector<uint8_t> oldBytes = {1, 1, 1, 1}, newBytes = {2, 2};
  // Runs once per step from 0 to kCount-1, restoring the old bytes first. The temporary must be
  // gone after a failure at any step.
  for (int s = 0; s < static_cast<int>(WriteStep::kCount); ++s) {
    ASSERT_TRUE(writeWhole(path("f"), oldBytes.data(), oldBytes.size()));
    gFailAt = static_cast<WriteStep>(s);
    setFailureHook(failAtStep);
    EXPECT_FALSE(writeWhole(path("f"), newBytes.data(), newBytes.size())) << "step " << s;
    setFailureHook(nullptr);
    std::vector<uint8_t> now = contents("f");
    // Up to the rename the old bytes stay; after it (folder sync) the new ones are in place.
    EXPECT_EQ(now, gFailAt == WriteStep::kSyncFolder ? newBytes : oldBytes) << "step " << s;
    EXPECT_FALSE(fs::exists(path("f.tmp"))) << "step " << s;
  }
}

// Things that are no record file: each reads as damaged (or failed) at once, with its reason,
// and nothing past the bound is ever read; a link to a small file reads through.
TEST_F(RecordFilesTest, StrangeFilesReadAsDamagedWithoutBlockingOrReadingPastTheBound) {
  fs::create_directory(path("folder"));
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", path("zero"));
  fs::create_symlink(path("loop"), path("loop"));
  std::ofstream(path("small")) << "abc";
  fs::create_symlink(path("small"), path("link"));
  std::ofstream(path("over")) << std::string(kBound + 1, 'x');
  std::ofstream(path("sparse"));
  // 3 << 30 is 3221225472 bytes of holes that take almost no disk space. The size check must
  // therefore go by the reported length rather than by reading.
  ASSERT_EQ(::truncate(path("sparse").c_str(), int64_t{3} << 30), 0);
  struct Case {
    const char* name;
    ReadResult result;
    const char* why;
  };
  const Case cases[] = {
      {"folder", ReadResult::kDamaged, "is a folder"},
      {"pipe", ReadResult::kDamaged, "is a named pipe"},
      {"zero", ReadResult::kDamaged, "is a device"},
      {"sparse", ReadResult::kDamaged, "holds 3221225472 bytes, more than 1024"},
      {"over", ReadResult::kDamaged, "holds 1025 bytes"},
      {"loop", ReadResult::kFailed, "cannot be opened: Too many levels of symbolic links"},
      {"link", ReadResult::kOk, ""},
  };
  for (const Case& c : cases) {
    // Priming out with 9 shows that a refused read empties it rather than leaving stale bytes.
    std::vector<uint8_t> out = {9};
    EXPECT_EQ(readWhole(path(c.name), out, kBound), c.result) << c.name;
    if (c.result != ReadResult::kOk) {
      EXPECT_NE(lastReadFailure().find(c.why), std::string::npos) << c.name << ": " << lastReadFailure();
      EXPECT_TRUE(out.empty()) << c.name;
    }
  }
}

// Set aside is a rename into numbered names: a second damage keeps the first, equal bytes
// take their copy's name again, and past the last name the first ones stay and the last holds
// the newest. A sparse file moves as it is.
TEST_F(RecordFilesTest, SetAsideKeepsNumberedCopiesOfWhateverItMoves) {
  // Traced: a goes to r.damaged, b to .1, and the second a matches r.damaged so no new copy is
  // made. c goes to .2, d to .3 and e to .4. f then overwrites .4, the last name, which is why e
  // is absent.
  const std::string record = path("r");
  const char* const damages[] = {"a", "b", "a", "c", "d", "e", "f"};
  for (const char* bytes : damages) {
    std::ofstream(record) << bytes;
    EXPECT_FALSE(setAside(record).empty()) << bytes;
    EXPECT_FALSE(fs::exists(record));
  }
  const std::pair<const char*, uint8_t> kept[] = {
      {"r.damaged", 'a'}, {"r.damaged.1", 'b'}, {"r.damaged.2", 'c'}, {"r.damaged.3", 'd'}, {"r.damaged.4", 'f'}};
  for (const auto& [name, byte] : kept) EXPECT_EQ(contents(name), std::vector<uint8_t>{byte}) << name;

  std::ofstream(path("sparse"));
  ASSERT_EQ(::truncate(path("sparse").c_str(), int64_t{3} << 30), 0);
  ASSERT_EQ(setAside(path("sparse")), path("sparse.damaged"));
  struct stat st;
  ASSERT_EQ(::stat(path("sparse.damaged").c_str(), &st), 0);
  // st_blocks counts 512-byte blocks, so fewer than 64 means the rename moved the file without
  // filling its 3 GiB of holes.
  EXPECT_LT(st.st_blocks, 64) << "still sparse";
}

// A folder or pipe in a temporary's place is moved aside at start, a leftover file removed;
// a write never follows a link planted there nor waits on a pipe.
TEST_F(RecordFilesTest, TemporariesThatAreNoFileAreMovedAsideAndWritesFollowNoPlantedLink) {
  fs::create_directory(path("idx.tmp"));
  std::ofstream(path("idx.tmp") + "/inside") << "x";
  ASSERT_EQ(::mkfifo(path("idx_rec2.rms.tmp").c_str(), 0644), 0);
  std::ofstream(path("idx_rec1.rms.tmp")) << "half";
  // The prefix and the two suffixes cover the index's temporary and the records' temporaries, so
  // all three leftovers are found. The folder and pipe are moved aside with movedTo set, and the
  // half-written file is removed with movedTo empty.
  const std::vector<Leftover> found = removeUnfinishedWrites(path("idx"), "_rec", ".rms");
  ASSERT_EQ(found.size(), 3u);
  for (const Leftover& leftover : found) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(path(leftover.name.c_str())))) << leftover.name;
    EXPECT_EQ(leftover.movedTo.empty(), leftover.name == "idx_rec1.rms.tmp") << leftover.name;
  }
  EXPECT_TRUE(fs::is_directory(path("idx.tmp.damaged")));
  // A second scan finds nothing: the .damaged names are not taken for temporaries again.
  EXPECT_TRUE(removeUnfinishedWrites(path("idx"), "_rec", ".rms").empty()) << "moved aside for good";

  std::ofstream(path("victim")) << "theirs";
  fs::create_symlink(path("victim"), path("f.tmp"));
  ASSERT_EQ(::mkfifo(path("g.tmp").c_str(), 0644), 0);
  const uint8_t b = 7;
  // The write replaces the planted link and pipe instead of writing through them, so victim keeps
  // its bytes and neither write blocks.
  EXPECT_TRUE(writeWhole(path("f"), &b, 1));
  EXPECT_TRUE(writeWhole(path("g"), &b, 1));
  EXPECT_EQ(contents("victim"), (std::vector<uint8_t>{'t', 'h', 'e', 'i', 'r', 's'}));
  EXPECT_EQ(contents("f"), std::vector<uint8_t>{7});
  fs::create_directory(path("h.tmp"));
  // A folder at the temporary's path makes the write fail, and the system's error text is kept for
  // lastWriteFailure.
  EXPECT_FALSE(writeWhole(path("h"), &b, 1));
  EXPECT_EQ(lastWriteFailure(), "Is a directory");
}

// The crash test: a child is killed at the n-th write step of one operation; the files it
// leaves must hold the old or the new record and a valid index that matches them.
int gKillAtCall;
// Counts hook calls in the child. At call number gKillAtCall the child kills itself, and returning
// false lets every earlier step go on.
int gCalls;
bool killAtCall(WriteStep, const std::string&) {
  if (gCalls++ == gKillAtCall) ::kill(::getpid(), SIGKILL);
  return false;
}

TEST_F(RecordFilesTest, AKillAtEveryWriteStepOfAddAndSetLeavesOldOrNewStore) {
  const std::vector<uint8_t> oldOne = {'o', 'l', 'd', '1'}, newOne = {'n', 'e', 'w'};
  const std::vector<uint8_t> two = {'t', 'w', 'o', '!', '!'};
  const RecordIndex before{1, {1}}, afterAdd{2, {1, 2}};
  // Kill points from 0 to one less than this fall inside the operation. The last value, equal to
  // it, is the only run that completes.
  const int stepsPerOperation = 2 * static_cast<int>(WriteStep::kCount);
  for (int operation = 0; operation < 2; ++operation) {
    for (int kill = 0; kill <= stepsPerOperation; ++kill) {
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      // Every run starts from a fresh folder holding r1 and an index listing id 1.
      ASSERT_TRUE(commitRecord(path("r1"), oldOne.data(), oldOne.size(), path("idx"), before));
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        gKillAtCall = kill;
        gCalls = 0;
        setFailureHook(killAtCall);
        bool ok = operation == 0
                      ? commitRecord(path("r2"), two.data(), two.size(), path("idx"), afterAdd)
                      : commitRecord(path("r1"), newOne.data(), newOne.size(), path("idx"),
                                     before);
        // _exit ends the child without running gtest's or static destructors a second time.
        _exit(ok ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      bool completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      EXPECT_EQ(completed, kill == stepsPerOperation) << operation << "/" << kill;

      std::vector<uint8_t> indexBytes = contents("idx");
      RecordIndex index = decodeIndex(indexBytes.data(), indexBytes.size(), "t");
      // Re-encoding must reproduce the bytes exactly, so a kill never leaves an index that needed
      // repair.
      EXPECT_EQ(encodeIndex(index), indexBytes) << "index must decode without repair";
      std::vector<uint8_t> r1 = contents("r1");
      if (operation == 0) {
        EXPECT_EQ(r1, oldOne);
        // For an add, the index may list r2 only once r2 is whole; otherwise it is unchanged. For
        // a set, r1 is old or new and the index stays the same.
        if (index.ids.size() == 2) {
          EXPECT_EQ(contents("r2"), two) << "the index names a record that is not whole";
        } else {
          EXPECT_EQ(index.ids, before.ids);
        }
      } else {
        EXPECT_TRUE(r1 == oldOne || r1 == newOne) << "kill at " << kill;
        EXPECT_EQ(index.ids, before.ids);
      }
    }
  }
}

}  // namespace
}  // namespace sorv::record_files
