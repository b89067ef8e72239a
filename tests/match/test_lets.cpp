// A serve that touches the net and lands in its box is a let, flown by the ball's own physics:
// no point and no fault, the same serve again from the same half, the umpire's call and the
// trace say so. A net cord that lands out is a fault; in a rally the ball plays on.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "match/match_trace.h"
#include "match/rigid_body.h"
#include "tests/match/rules_fixture.h"

namespace sorv::test {
namespace {

constexpr int32_t kPlaying = 5;
// Line-table indexes of the far service box of a user's serve from half true.
constexpr int32_t kSinglesLeft = 1, kCentre = 2, kFarService = 1, kNetLine = 2;

class LetTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    startMatch(kSingles, 4, 1);
    char name[] = "/tmp/sorv_lets_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path_ = name;
    setenv("SORV_MATCH_TRACE", path_.c_str(), 1);
    MatchTrace::resetForTests();
    MatchTrace::begin();
  }
  void TearDown() override {
    MatchTrace::resetForTests();
    unsetenv("SORV_MATCH_TRACE");
    std::remove(path_.c_str());
    RulesTest::TearDown();
  }

  // The user's serve (first or second) from (7000, height, 24000) with upward speed vy, flown
  // by the physics until the point's ball is dead: the serve's box is the landing rectangle.
  static void serve(bool second, int32_t vy, int32_t vz = -15000, int32_t height = 1600) {
    CTennis::server = CTennis::player;
    CTennis::secondServe = second;
    CTennis::matchState = kPlaying;
    CTennis::deadBallReason = 0;
    CTennis::deadBallInfo = -1;
    CTennis::rallyStrokes = 1;
    CTennis::strikeSide = false;  // the ball travels to the far half
    CTennis::serveNetTouched = false;
    CTennis::setBallInRect(kSinglesLeft, kFarService, kCentre, kNetLine);
    RigidBody* b = RigidBody::create(CGame::matchObject, RigidBody::kTypeBall);
    CTennis::ball = b;
    b->init(Array::fillInts(Array::newIntArray(3), {7000, height, 24000}), Array::fillInts(Array::newIntArray(3), {0, vy, vz}),
            nullptr);
    for (int f = 0; f < 200 && CTennis::deadBallReason == 0; f++) b->update();
  }

  std::string trace() const {
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string path_;
};

// The upward speed (of -4000..2000 in steps of 10) of a flight at depth speed vz that clips
// the net, found by the flight itself so that the test does not hang on the integration's
// exact numbers; below -4000 when none does.
int32_t netCordSpeed(int32_t vz = -15000, int32_t height = 1600) {
  for (int32_t vy = -4000; vy <= 2000; vy += 10) {
    RigidBody* b = RigidBody::create(CGame::matchObject, RigidBody::kTypeBall);
    CTennis::ball = b;
    b->init(Array::fillInts(Array::newIntArray(3), {7000, height, 24000}), Array::fillInts(Array::newIntArray(3), {0, vy, vz}),
            nullptr);
    CTennis::matchState = 0;  // no events: only the flight
    for (int f = 0; f < 20 && b->z > 18300; f++) b->update();
    const int32_t hit = CTennis::checkBallHitNet();
    if (hit == 1) return vy;
  }
  return -4001;
}

TEST_F(LetTest, ANetCordServeThatLandsInIsPlayedAgain) {
  const int32_t vy = netCordSpeed();
  ASSERT_GE(vy, -4000) << "no flight clips the net";
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "second serve" : "first serve");
    const bool half = CTennis::player->serveFromLeft;
    CTennis::addMatchStat(second ? 4 : 0, 0);  // the serve as serveBall counts it
    const int32_t served = stat(second ? 4 : 0, 0);
    serve(second, vy);
    EXPECT_TRUE(CTennis::serveNetTouched);
    EXPECT_NE(CTennis::deadBallReason & CTennis::kReasonLet, 0);
    EXPECT_EQ(CTennis::deadBallInfo, CTennis::kLetCall);
    EXPECT_EQ(CTennis::secondServe, second);  // no fault
    EXPECT_EQ(points(0) + points(1), 0);      // no point
    EXPECT_EQ(stat(second ? 4 : 0, 0), served - 1);
    EXPECT_EQ(stat(8, 0), 0);
    betweenPoints();
    EXPECT_EQ(CTennis::player->serveFromLeft, half);  // the same half again
    EXPECT_EQ(CTennis::server.get(), CTennis::player.get());
  }
  EXPECT_NE(trace().find("\nlet set=0 game=0 score=0-0 server=U serve=1\n"), std::string::npos) << trace();
  EXPECT_NE(trace().find("\nlet set=0 game=0 score=0-0 server=U serve=2\n"), std::string::npos) << trace();
}

TEST_F(LetTest, ANetCordOutIsAFaultAndARallyBallPlaysOn) {
  const int32_t vy = netCordSpeed();
  ASSERT_GE(vy, -4000);
  // Long: over the net cord and past the service line.
  const int32_t longVy = netCordSpeed(-30000, 1000);
  ASSERT_GE(longVy, -4000);
  serve(false, longVy, -30000, 1000);
  EXPECT_TRUE(CTennis::serveNetTouched);
  EXPECT_NE(CTennis::deadBallReason & CTennis::kReasonOut, 0);
  EXPECT_EQ(CTennis::deadBallReason & CTennis::kReasonLet, 0);
  EXPECT_TRUE(CTennis::secondServe);
  EXPECT_EQ(CTennis::deadBallInfo, 11);
  // A rally ball that clips the net is no let.
  CTennis::secondServe = false;
  CTennis::matchState = kPlaying;
  CTennis::deadBallReason = 0;
  CTennis::rallyStrokes = 2;
  CTennis::strikeSide = false;
  CTennis::serveNetTouched = false;
  CTennis::setBallInRect(kSinglesLeft, 0, 3, kNetLine);
  RigidBody* b = RigidBody::create(CGame::matchObject, RigidBody::kTypeBall);
  CTennis::ball = b;
  b->init(Array::fillInts(Array::newIntArray(3), {7000, 1600, 24000}), Array::fillInts(Array::newIntArray(3), {0, vy, -15000}),
          nullptr);
  for (int f = 0; f < 200 && CTennis::deadBallReason == 0; f++) b->update();
  EXPECT_FALSE(CTennis::serveNetTouched);
  EXPECT_EQ(CTennis::deadBallReason & CTennis::kReasonLet, 0);
  EXPECT_NE(CTennis::deadBallReason & CTennis::kReasonTwice, 0);  // in, then its second bounce
}

}  // namespace
}  // namespace sorv::test
