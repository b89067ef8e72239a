// Saves against things that are no record file, seeded on the virtual clock: a folder as the
// career record or in a temporary's place, a pipe as the store's marker, a link to /dev/zero
// as the achievements. Each is set aside beside the store, nothing blocks or reads without
// end, and the save that follows happens.
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/e2e/career_road.h"

namespace sorv {
namespace {

using namespace test;  // the script helpers and the career's road
namespace fs = std::filesystem;

constexpr int kCareer = 3, kAchievements = 14;
// The sanitizer's shadow memory and quarantine hold a plain match at about 250 MB there; a
// read without end passes either bound within seconds.
constexpr long kMostResidentKb = (kSanitizerBuild ? 600 : 100) * 1024;

class StrangeSavesRoad : public CareerRoad {
 protected:
  fs::path recordFile(int id) const {
    return dir_ + "/root/Program Files/Kestovan/Sorvantel 2009/rms_sorvantel2009.rms_rec" + std::to_string(id) + ".rms";
  }
  static fs::path aside(const fs::path& p) { return p.string() + ".damaged"; }
};

// A folder as the career record, and later one in its temporary's place: the new career is
// saved each time, shows on the load screen's card after a restart, and the folders lie beside.
TEST_F(StrangeSavesRoad, AFolderAsTheCareerRecordOrItsTemporaryKeepsNoCareerFromBeingSaved) {
  const std::string toCard = kToLoad + frames(6);
  ASSERT_EQ(play(kNewCareer + "quit\n"), 0);
  ASSERT_EQ(play(toCard + take("card") + "quit\n"), 0);
  const fs::path careerFile = recordFile(kCareer), temporary = careerFile.string() + ".tmp";
  struct Case {
    const char* name;
    fs::path planted;
    const char* line;
  };
  const Case cases[] = {
      {"record", careerFile, "record 3 (is a folder) set aside as "},
      {"temporary", temporary, ".tmp, where a write's temporary goes, moved aside as "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(careerFile, std::ios::trunc).close();  // no career saved: the load screen offers a new one
    fs::remove(c.planted);
    fs::create_directories(c.planted / "inside");
    ASSERT_EQ(play(kToLoad + take(std::string(c.name) + "-load") + "quit\n"), 0);
    const std::string firstLog = log();
    ASSERT_EQ(play(kNewCareer + "quit\n"), 0);
    expectNoRuntimeErrors();
    EXPECT_TRUE(has(firstLog + log(), c.line)) << firstLog << log();
    EXPECT_EQ(career().substr(kNameByte, 4), "JOHN") << "the new career in its place";
    EXPECT_TRUE(fs::is_directory(aside(c.planted) / "inside")) << "the folder beside, as it was";
    ASSERT_EQ(play(toCard + take(std::string(c.name) + "-card") + "quit\n"), 0);
    expectNoRuntimeErrors();
    EXPECT_TRUE(sameIn(picture(std::string(c.name) + "-card"), picture("card"), {0, 0, 800, 480}))
        << "the saved career's card after a restart";
  }
  EXPECT_FALSE(sameIn(picture("record-load"), picture("card"), {0, 0, 800, 480})) << "a folder is no career";
}

// A named pipe as the store's marker: the start goes on at once (nothing waits for a writer),
// the pipe is set aside and the marker written in its place.
TEST_F(StrangeSavesRoad, APipeAsTheMarkerHoldsNoStart) {
  ASSERT_EQ(play(kToMainMenu + "quit\n"), 0);
  fs::remove(recordFile(1));
  ASSERT_EQ(mkfifo(recordFile(1).c_str(), 0644), 0);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(play(kToMainMenu + take("menu") + "quit\n", 10), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  expectNoRuntimeErrors();
  EXPECT_TRUE(has(log(), "record 1 (is a named pipe) set aside as ")) << log();
  EXPECT_EQ(record(1), "k");
  EXPECT_EQ(fs::status(aside(recordFile(1))).type(), fs::file_type::fifo);
}

// A link to /dev/zero as the achievements record: a quick match to its end (whose achievements
// are saved) stays small, the link is set aside and the achievements written in its place.
TEST_F(StrangeSavesRoad, ALinkToAnEndlessDeviceAsTheAchievementsIsNeverReadWhole) {
  env_["SORV_AUTOPLAY"] = "play";
  env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  ASSERT_EQ(play(kToMainMenu + "quit\n"), 0);
  fs::remove(recordFile(kAchievements));
  fs::create_symlink("/dev/zero", recordFile(kAchievements));
  const std::string cheatWin = key(kKey0, 1) + key(kKey0, 1) + key(kKey0, 1) + key(kKey1, 3);
  const std::string s = kToMainMenu + key(kKey5, 12) + key(kKey5, 6) + key(kKey5, 4) + key(kKey5, 4) + frames(80) +
                        key(kRightSoft, 60) + await(40, 600) + frames(250) + take("match") + cheatWin +
                        "await match 7 3000\n" + frames(20) + take("statistics") + key(kKey5, 20) + key(kKey5, 20) +
                        key(kKey5, 20) + key(kRightSoft, 3) + await(6, 2000) + frames(60) + take("menu") + "quit\n";
  ASSERT_EQ(play(s), 0) << log();
  expectNoRuntimeErrors();
  // The largest of this test's runs (and of the data builder's).
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss, kMostResidentKb);
  EXPECT_TRUE(has(readText(dir_ + "/match.txt"), "\nover winner=0"));
  EXPECT_TRUE(has(log(), "record 14 (is a device) set aside as ")) << log();
  EXPECT_TRUE(fs::is_symlink(aside(recordFile(kAchievements))));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(recordFile(kAchievements))));
  EXPECT_GT(record(kAchievements).size(), 36u) << "the achievements saved";
}

}  // namespace
}  // namespace sorv
