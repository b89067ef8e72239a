// A seeded quick match played only by pressing OK every few frames, as a tester tapping
// would: every serve's award follows the speed the panel settled on, and a faster tier is
// never given without the slower one.
#include <string>
#include <vector>

#include "tests/e2e/program_process.h"
#include "tests/e2e/script_input.h"
#include "tests/e2e/trace_fields.h"

namespace sorv {
namespace {

using test::has;
using test::SeededRoad;
using namespace test;  // the script helpers

constexpr int kRunSeconds = 300, kRounds = 360, kOkEvery = 7, kShotEvery = 60;

class ServeAwardRoad : public SeededRoad {
 protected:
  void SetUp() override {
    SeededRoad::SetUp();
    env_["SORV_VCLOCK"] = "1";
    env_["SORV_MATCH_TRACE"] = dir_ + "/match.txt";
  }
};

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
  const std::vector<Fields> serves = linesOf(readText(dir_ + "/match.txt"), "serve");
  const std::vector<std::string> due = serveAwardsDue(serves);
  for (size_t i = 0; i < serves.size(); i++) {
    const int shown = number(serves[i], "shown"), checked = number(serves[i], "checked");
    EXPECT_EQ(checked, serves[i].at("unit") == "mph" ? shown * 16 / 10 : shown) << "serve " << i;
    EXPECT_EQ(serves[i].at("awards"), due[i]) << "serve " << i << " at " << checked;
  }
  EXPECT_FALSE(serves.empty()) << readText(dir_ + "/match.txt");
}

}  // namespace
}  // namespace sorv
