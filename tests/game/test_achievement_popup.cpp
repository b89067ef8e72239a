// The in-play pop-up drains the first display queue one pair at a time, so a match that
// unlocks more than the queue holds loses none of them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "match/ctennis.h"
#include "tests/game/cae_fixture.h"

namespace sorv {
namespace {

using test::CaeTest;
using Shown = std::vector<std::pair<int32_t, int32_t>>;

// Runs the pop-up for a number of match frames; the pairs it starts, in order.
Shown runPopup(int frames) {
  Shown shown;
  for (int i = 0; i < frames; i++) {
    const bool before = CAE::IsDisplaying();
    CGame::drawAchievement();
    if (!before && CAE::IsDisplaying()) {
      shown.emplace_back(CAE::achiShowing->elements()[0], CAE::achiShowing->elements()[1]);
    }
    CTennis::matchFrame++;
  }
  return shown;
}

TEST_F(CaeTest, AMatchOfManyUnlocksNeverFillsThePopUpQueue) {
  CTennis::matchFrame = 0;
  // Forty pairs, one every 30 frames, more than the queue holds at once.
  Shown shown;
  for (int i = 0; i < 40; i++) {
    EXPECT_GE(CAE::pushQueue(0, i, i % 2), 0) << "pair " << i << " refused";
    for (const auto& p : runPopup(30)) shown.push_back(p);
  }
  for (const auto& p : runPopup(40 * 23)) shown.push_back(p);
  ASSERT_EQ(shown.size(), 40u);
  for (int i = 0; i < 40; i++) EXPECT_EQ(shown[i], std::make_pair(i, i % 2));
  EXPECT_TRUE(CAE::IsQueueEmpty(0, CAE::kKindAny));
  EXPECT_FALSE(CAE::IsDisplaying()) << "the last pop-up ends";
  EXPECT_EQ(takeException(), -1);
}

// In a match a waiting pop-up starts only between points, with the ball dead and while its
// whole time fits in the wait before the next point: none over a rally, a serve or a
// challenge's offer, none late in the wait or after a net ball (whose wait is shorter than a
// pop-up). Outside a match it starts at once.
TEST_F(CaeTest, InAMatchAPopUpStartsOnlyWhereItEndsBeforeTheNextPoint) {
  if (isNull(CGame::stateStack.get())) CGame::stateStack = Array::newIntArray(8);
  CGame::stateTop = 0;
  astore(CGame::stateStack.get(), 0, 40);
  CTennis::tutorialIndex = -1;
  CTennis::rewardText = nullptr;
  ASSERT_GE(CAE::pushQueue(0, 3, 0), 0);
  struct Step {
    int32_t matchState, deadBall, sinceDead;
    bool starts;
  };
  const int32_t wait = 28, popup = CAE::kShowEnd + 1;
  for (const Step& s : {Step{2, 0, 0, false}, Step{5, 0, 0, false}, Step{12, CTennis::kReasonOut, 0, false},
                        Step{5, CTennis::kReasonNet, 0, false}, Step{5, CTennis::kReasonOut, wait - popup, false},
                        Step{5, CTennis::kReasonOut, wait - popup - 1, true}}) {
    SCOPED_TRACE(testing::Message() << s.matchState << " " << s.deadBall << " " << s.sinceDead);
    CTennis::matchFrame = 1000;
    CTennis::matchState = s.matchState;
    CTennis::deadBallReason = s.deadBall;
    CTennis::deadBallFrame = CTennis::matchFrame - s.sinceDead;
    ASSERT_EQ(CTennis::waitingFrames(), s.deadBall == CTennis::kReasonNet ? 21 : wait);
    EXPECT_EQ(runPopup(1).size(), s.starts ? 1u : 0u);
  }
  // Started, it shows to its end within the wait.
  EXPECT_TRUE(CAE::IsDisplaying());
  runPopup(popup - 1);
  EXPECT_TRUE(CAE::IsDisplaying());
  runPopup(1);
  EXPECT_FALSE(CAE::IsDisplaying()) << "over before the wait is";
  EXPECT_LE(CTennis::matchFrame - CTennis::deadBallFrame, wait);

  // A skip sets the next point up while one shows: it gives way at once, and the next waits
  // for the next dead ball.
  ASSERT_GE(CAE::pushQueue(0, 4, 0), 0);
  ASSERT_GE(CAE::pushQueue(0, 5, 0), 0);
  CTennis::deadBallFrame = CTennis::matchFrame;
  EXPECT_EQ(runPopup(3).size(), 1u);
  CTennis::matchState = 2;
  CTennis::deadBallReason = 0;
  EXPECT_EQ(runPopup(1).size(), 0u);
  EXPECT_FALSE(CAE::IsDisplaying()) << "ended as the point is set up";
  EXPECT_EQ(runPopup(60).size(), 0u);
  astore(CGame::stateStack.get(), 0, 44);
  EXPECT_EQ(runPopup(1).size(), 1u) << "training shows it as it comes";
  CTennis::deadBallReason = CTennis::deadBallFrame = 0;
  CTennis::matchState = 0;
}

}  // namespace
}  // namespace sorv
