// A seeded quick match played only by pressing OK every few frames, as a tester tapping
// would: every serve's award follows the speed the panel settled on, and a faster tier is
// never given without the slower one.
#include <sstream>
#include <string>

#include "tests/e2e/program_process.h"
#include "tests/e2e/script_input.h"

namespace sorv {
namespace {

using test::has;
using test::SeededRoad;
using namespace test;  // the script helpers

constexpr int kRunSeconds = 300, kRounds = 360, kOkEvery = 7, kShotEvery = 60;
constexpr int kSoftBelow = 120, kFirstMark = 150, kSecondMark = 180;

class ServeAwardRoad : public SeededRoad {
 protected:
  void SetUp() override {
    SeededRoad::SetUp();
    env_["SORV_VCLOCK"] = "1";
    env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  }
};

int field(const std::string& line, const std::string& name) {
  const size_t at = line.find(" " + name + "=");
  return at == std::string::npos ? -1 : std::stoi(line.substr(at + name.size() + 2));
}

TEST_F(ServeAwardRoad, OkTappedThroughAQuickMatchEarnsOnlyTheAwardsItsServesReached) {
  // The quick match, its set-up and selection taken as offered, through the loading's tip.
  std::string s = kToMainMenu + key(kKey5, 12) + key(kKey5, 6) + key(kKey5, 4) + key(kKey5, 4) + frames(80);
  s += key(kRightSoft, 60) + await(40, 600);
  for (int round = 1; round <= kRounds; round++) {
    s += key(kKey5, kOkEvery);
    if (round % kShotEvery == 0) s += shotLine("play-" + std::to_string(round / kShotEvery));
  }
  s += "quit\n";
  ASSERT_EQ(runHeadless(s, false, kRunSeconds), 0) << out() << log();
  EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
  std::istringstream lines(readText(dir_ + "/match.txt"));
  int serves = 0;
  bool soft = false, first = false, second = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("serve ", 0) != 0) continue;
    serves++;
    const int shown = field(line, "shown"), checked = field(line, "checked");
    EXPECT_EQ(checked, has(line, "unit=mph") ? shown * 16 / 10 : shown) << line;
    soft = soft || checked < kSoftBelow;
    first = first || checked >= kFirstMark;
    second = second || checked >= kSecondMark;
    std::string want = first ? "5" : "";
    if (second) want += ",6";
    if (soft) want += want.empty() ? "7" : ",7";
    EXPECT_TRUE(has(line, " awards=" + (want.empty() ? std::string("-") : want))) << line;
  }
  EXPECT_GT(serves, 0) << readText(dir_ + "/match.txt");
}

}  // namespace
}  // namespace sorv
