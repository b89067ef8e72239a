// Who receives: in doubles each team keeps, for a whole set, the player it first sent to the
// deuce court there and the other in the advantage court, through every change of server and
// the tie-break's; the next set they may choose again. In singles the rival always receives.
#include <map>
#include <random>

#include "tests/match/rules_fixture.h"

namespace sorv::test {
namespace {

using ReceiversTest = RulesTest;

TEST_F(ReceiversTest, DoublesReceiversKeepTheirCourtsForTheSet) {
  for (const unsigned seed : {3u, 8u, 21u}) {
    SCOPED_TRACE(seed);
    startMatch(kDoubles, 4, 1);
    std::mt19937 rng(seed);
    // The deuce-court receiver of each team in the current set.
    std::map<int, CPlayer*> deuce;
    int set = 0, tieBreakPoints = 0, points = 0;
    while (!CTennis::matchFinished && points++ < 2000) {
      if (CTennis::setIndex != set) {
        set = CTennis::setIndex;
        deuce.clear();
      }
      CPlayer* server = CTennis::server;
      CPlayer* receiver = CTennis::getRivalPlayer(server);
      ASSERT_NE(receiver, nullptr);
      ASSERT_NE(receiver->team(), server->team());
      const int team = receiver->team();
      const bool deuceCourt = server->serveFromLeft;
      if (deuce.count(team) == 0 && deuceCourt) deuce[team] = receiver;
      if (deuce.count(team) != 0) {
        EXPECT_EQ(receiver == deuce[team], deuceCourt)
            << "set " << set << " game " << CTennis::gameIndex << " score " << CTennis::points(0) << "-"
            << CTennis::points(1);
      }
      if (CTennis::isTieBreak()) tieBreakPoints++;
      // Mostly holds: the sets go to tie-breaks.
      scorePoint((rng() % 100 < 85) == server->userTeamSide);
    }
    EXPECT_TRUE(CTennis::matchFinished);
    EXPECT_GT(tieBreakPoints, 0) << "no tie-break played";
  }
}

TEST_F(ReceiversTest, ALetOrAFaultKeepsTheReceiver) {
  startMatch(kDoubles, 4, 1);
  scorePoint(true);  // 15-0: the advantage court
  CPlayer* receiver = CTennis::getRivalPlayer(CTennis::server);
  // A fault: the second serve to the same receiver.
  deadBall(CTennis::kReasonOut, 1);
  betweenPoints();
  EXPECT_EQ(CTennis::getRivalPlayer(CTennis::server), receiver);
  // A let: the same serve again, to the same receiver.
  CTennis::deadBallReason = CTennis::kReasonLet;
  CTennis::onBallDead();
  betweenPoints();
  EXPECT_EQ(CTennis::getRivalPlayer(CTennis::server), receiver);
  EXPECT_TRUE(CTennis::secondServe);
}

TEST_F(ReceiversTest, InSinglesTheRivalAlwaysReceives) {
  startMatch(kSingles, 1, 0);
  for (int i = 0; i < 40 && !CTennis::matchFinished; i++) {
    CPlayer* server = CTennis::server;
    EXPECT_EQ(CTennis::getRivalPlayer(server), server == CTennis::player.get() ? CTennis::rival.get() : CTennis::player.get());
    scorePoint(i % 3 != 0);
  }
}

}  // namespace
}  // namespace sorv::test
