// A pipe or a folder in data.bar's place is no file to any reader, refused at once instead of
// waited on; an archive of a size no install made is refused as damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "device/archive.h"
#include "device/archive_check.h"
#include "device/file.h"
#include "tests/device/device_fixture.h"

namespace sorv {
namespace {

using Verdict = ArchiveCheck::Verdict;
class StrangeFiles : public test::DeviceTest {};

TEST_F(StrangeFiles, APipeAFolderOrAnAbsurdSizeInDataBarsPlaceIsRefused) {
  alarm(20);  // an open that waits on the pipe ends the test
  const std::string bar = (install_ / "data.bar").string();
  const off_t bound = static_cast<off_t>(kMaxArchiveBytes);
  struct Case {
    const char* what;
    std::function<int()> make;
    Verdict verdict;
    std::string fault;
  };
  const Case cases[] = {
      {"a named pipe", [&] { return mkfifo(bar.c_str(), 0600); }, Verdict::unreadable, "not a regular file"},
      {"a folder", [&] { return mkdir(bar.c_str(), 0700); }, Verdict::unreadable, "not a regular file"},
      {"one byte too large", [&] { return truncate(bar.c_str(), bound + 1); }, Verdict::damaged,
       "it is " + std::to_string(bound + 1) + " bytes, more than the 256 MiB"},
      {"as large as can be", [&] { return truncate(bar.c_str(), bound); }, Verdict::damaged, "pack "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(bar);
    writeBar(test::makeBar(entries()));
    if (c.verdict == Verdict::unreadable) std::filesystem::remove(bar);
    ASSERT_EQ(c.make(), 0);
    const ArchiveCheck check = checkArchive(bar);
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_EQ(check.fault.rfind(c.fault, 0), 0u) << check.fault;
    File* file = File::create(GameFolders::dataBarPath());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->exists(), c.verdict == Verdict::damaged);
    EXPECT_EQ(file->getInputStream() != nullptr, c.verdict == Verdict::damaged);
  }
  alarm(0);
}

}  // namespace
}  // namespace sorv
