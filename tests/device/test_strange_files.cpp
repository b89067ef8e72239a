// A pipe or a folder in a file's place is no file: data.bar's check, the archive's re-opens,
// the ".bar" opener and the File natives refuse it at once instead of waiting on it; and an
// archive of a size no install made is refused as damaged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "device/archive.h"
#include "device/archive_check.h"
#include "device/file.h"
#include "device/resource_stream.h"
#include "tests/device/device_fixture.h"

namespace sorv {
namespace {

namespace fs = std::filesystem;
using Verdict = ArchiveCheck::Verdict;

class StrangeFiles : public test::DeviceTest {
 protected:
  // An open that waits on a pipe ends the test instead of holding it.
  void SetUp() override {
    DeviceTest::SetUp();
    alarm(20);
  }
  void TearDown() override {
    alarm(0);
    DeviceTest::TearDown();
  }
  std::string path(const char* name) const { return (install_ / name).string(); }
  void replaceBy(const std::string& host, const std::function<int(const char*)>& make) const {
    fs::remove_all(host);
    ASSERT_EQ(make(host.c_str()), 0) << host;
  }
};

TEST_F(StrangeFiles, APipeOrAFolderIsNoFileToAnyReader) {
  // Loaded from the whole archive first: every later lookup re-opens data.bar.
  ASSERT_NE(Resources::getResourceAsStream(test::str("app.jad")), nullptr);
  const std::pair<const char*, std::function<int(const char*)>> places[] = {
      {"a named pipe", [](const char* p) { return mkfifo(p, 0600); }},
      {"a folder", [](const char* p) { return mkdir(p, 0700); }},
  };
  for (const auto& [what, make] : places) {
    SCOPED_TRACE(what);
    replaceBy(path("data.bar"), make);
    replaceBy(path("extra.bar"), make);
    EXPECT_EQ(Resources::getResourceAsStream(test::str("app.jad")), nullptr) << "the re-open";
    EXPECT_EQ(Resources::getResourceAsStream(test::str("\\Program Files\\Kestovan\\Sorvantel 2009\\extra.bar")),
              nullptr);
    File* file = File::create(GameFolders::dataBarPath());
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(file->exists());
    EXPECT_EQ(file->length(), 0);
    EXPECT_EQ(file->getInputStream(), nullptr);
    const ArchiveCheck check = checkArchive(path("data.bar"));
    EXPECT_EQ(check.verdict, Verdict::unreadable);
    EXPECT_EQ(check.fault, "not a regular file");
    ResourceInputStream::archiveFile = nullptr;
    EXPECT_EQ(Resources::getResourceAsStream(test::str("app.jad")), nullptr) << "the table";
  }
}

TEST_F(StrangeFiles, AnArchiveLargerThanAnyInstallMadeIsDamaged) {
  const std::string bar = path("data.bar");
  const off_t bound = static_cast<off_t>(kMaxArchiveBytes);
  // The whole archive's bytes at the head, then a sparse tail up to each size.
  const std::vector<uint8_t> head = test::makeBar(entries());
  for (const off_t size : {bound, bound + 1, off_t{8} << 30}) {
    SCOPED_TRACE(size);
    writeBar(head);
    ASSERT_EQ(truncate(bar.c_str(), size), 0);
    const ArchiveCheck check = checkArchive(bar);
    const std::string tooLarge = "it is " + std::to_string(size) + " bytes, more than the 256 MiB";
    EXPECT_EQ(check.fault.rfind(tooLarge, 0) == 0, size > bound) << check.fault;
    EXPECT_EQ(check.verdict, Verdict::damaged);
  }
}

}  // namespace
}  // namespace sorv
