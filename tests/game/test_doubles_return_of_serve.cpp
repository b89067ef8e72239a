// Seeded doubles matches played by the autoplay keys: only the receiver answers the serve,
// and it gets to answer it, so a doubles point is a rally and not a serving contest.
#include <gtest/gtest.h>

#include "runtime/util_random.h"
#include "tests/game/pause_fixture.h"
#include "tests/support/run_budget.h"

namespace sorv::test {
namespace {

constexpr int kFrameCap = 30000;

struct Served {
  int aces = 0, returns = 0, byTheReceiver = 0;
};

class DoublesReturnTest : public PauseTest {
 protected:
  void TearDown() override {
    CTennis::autoplay = false;
    PauseTest::TearDown();
  }
  Served play(int32_t category, int64_t seed);
};

// Plays a one-set match of six games, watching every return of serve.
Served DoublesReturnTest::play(int32_t category, int64_t seed) {
  Served s;
  CTennis::autoplay = true;
  loadAll(category, static_cast<int32_t>(seed % 4));
  astore(CGame::matchSettings.get(), 2, 4);
  astore(CGame::matchSettings.get(), 3, 0);
  CGame::random = Random::create(seed);
  CTennis::startFormalMatch();
  setState(kMatchState);
  int32_t strokes = 0;
  CPlayer* receiver = nullptr;
  for (int i = 0; i < kFrameCap && !(CTennis::matchFinished && CTennis::matchState == CTennis::kStateMatchOver); i++) {
    CTennis::matchFrame++;
    CGame::matchObject->update();
    // A perfect power serve's thunder pauses over the match: the serves so far are enough.
    if (aload(CGame::stateStack.get(), 0) != kMatchState) break;
    if (CTennis::rallyStrokes == 1) receiver = CTennis::getRivalPlayer(CTennis::server);
    if (strokes == 1 && CTennis::rallyStrokes == 2 && receiver != nullptr) {
      CPlayer* returner = receiver->userTeamSide ? CTennis::lastStrikerUser.get() : CTennis::lastStrikerRival.get();
      s.returns++;
      s.byTheReceiver += returner == receiver;
    }
    strokes = CTennis::rallyStrokes;
  }
  for (int team = 0; team < 2; team++) s.aces += CTennis::matchStat(2, team) + CTennis::matchStat(6, team);
  return s;
}

TEST_F(DoublesReturnTest, TheReceiverAnswersTheServe) {
  struct Case {
    const char* name;
    int32_t category;
    int64_t seed;
  };
  const Case cases[] = {{"men's doubles", 1, 31}, {"women's doubles", 3, 32}, {"mixed doubles", 4, 35}};
  // The memory passes play one match of the three.
  for (int i = 0; i < scaled(3, 1); i++) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const Served s = play(c.category, c.seed);
    ASSERT_GT(s.returns, 0);
    EXPECT_EQ(s.byTheReceiver, s.returns);
    // Of the serves that land in, most come back: half again as many as go untouched.
    EXPECT_GT(2 * s.returns, 3 * s.aces) << s.returns << " returns, " << s.aces << " aces";
  }
}

}  // namespace
}  // namespace sorv::test
