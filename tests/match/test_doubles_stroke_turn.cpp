// Which player of a doubles team may start a stroke on the ball coming to it: the receiver
// answers the serve; in the rally the one nearer the net goes first, but not when only its
// partner can reach the ball, and a stroke under way is never joined by a second one.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/ctennis.h"
#include "match/rigid_body.h"
#include "tests/match/court_fixture.h"

namespace sorv::test {
namespace {

constexpr int32_t kMenDoubles = 1;
constexpr int32_t kBackZ = 5915, kFrontZ = 11400, kBallX = 10000;

class DoublesStrokeTurn : public CourtTest {
 protected:
  // A rally ball on its way to the rival's team from depth ballZ, in line with x kBallX.
  static void rallyBall(int32_t ballZ) {
    RigidBody* b = RigidBody::create(CGame::matchObject, RigidBody::kTypeBall);
    CTennis::ball = b;
    b->init(Array::fillInts(Array::newIntArray(3), {kBallX, 1200, ballZ}),
            Array::fillInts(Array::newIntArray(3), {0, 1500, -12000}), nullptr);
    b->calculateRouteInfo();
  }
  static void waitAt(CPlayer* p, int32_t x, int32_t z) {
    p->setPos(x, z);
    p->changeState(6);
    p->resetStrikeState();
  }
};

TEST_F(DoublesStrokeTurn, TheOneWhoCanReachTheBallStartsItsStroke) {
  struct Case {
    const char* what;
    int32_t frontX, backX, ballZ, rallyStrokes;
    bool backInStroke;
    bool frontStrikes, backStrikes;
  } cases[] = {
      // The front player stands far to the side: the back player in line takes it.
      {"front out of reach", 3500, kBallX, 12000, 4, false, false, true},
      // Both in line: the front player goes first, as ever.
      {"both in reach", kBallX, kBallX, 12000, 4, false, true, false},
      // The ball has passed the front player: the back one goes first, as ever.
      {"passed the front", 3500, kBallX, 10000, 4, false, false, true},
      // A back player already swinging keeps the ball to itself.
      {"back already swinging", kBallX, kBallX, 12000, 4, true, false, true},
      // Only the receiver answers the serve, even out of reach with its partner in line.
      {"return of serve", kBallX, 3500, 12000, 1, false, false, false},
  };
  for (const Case& c : cases) {
    startMatch(kMenDoubles, 1);
    CTennis::matchState = CTennis::kStatePlaying;
    CTennis::deadBallReason = 0;
    CTennis::tutorialIndex = -1;
    CTennis::strikeSide = false;
    CTennis::rallyStrokes = c.rallyStrokes;
    CTennis::server = CTennis::player;  // the rival receives
    rallyBall(c.ballZ);
    CPlayer* front = CTennis::rivalPartner;
    CPlayer* back = CTennis::rival;
    waitAt(front, c.frontX, kFrontZ);
    waitAt(back, c.backX, kBackZ);
    int32_t out[4] = {};
    ASSERT_EQ(back->getPlayerStrikeCondition(out), c.backX == kBallX) << c.what;
    ASSERT_EQ(front->getPlayerStrikeCondition(out), c.frontX == kBallX) << c.what;
    if (c.backInStroke) back->strikeState = 1;
    CTennis::updatePlaying();
    EXPECT_EQ(front->strikeState != 0, c.frontStrikes) << c.what;
    EXPECT_EQ(back->strikeState != 0, c.backStrikes) << c.what;
  }
}

}  // namespace
}  // namespace sorv::test
