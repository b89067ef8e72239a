// A new tournament over a saved one, by keys and by touch: yes to the question keeps the save,
// and every way back (the group choice, the selection, the partner's pick) offers it again,
// whole, until the new team is picked and its table saved.
#include <string>

#include "tests/e2e/career_road.h"

namespace sorv {
namespace {

using namespace test;  // the script helpers and the roads' run

// Touch: the main menu's Tournament button, the soft-key corners, the load screen's two
// buttons (New above Continue), the group row's right arrow and the selection's portraits.
const std::string kToLoadByTouch = kToMainMenu + tap(600, 210, 14);
const std::string kOk = tap(100, 450, 10), kBack = tap(700, 450, 10);
const std::string kNewButton = tap(190, 150, 10), kContinueButton = tap(190, 230, 10);
const std::string kNextGroup = tap(520, 165, 4);
std::string portrait(int k) { return tap(60 + 145 * k + 60, 350, 4); }

const std::string kToLoadByKeys = kToMainMenu + key(kKey8) + key(kKey5, 14);
// From the load screen's card: up to New, OK, and yes to the question: the group choice.
const std::string kNewYesByKeys = key(kKey2, 4) + key(kKey5, 6) + key(kKey5, 6);
const std::string kToSelection = await(54, 100) + frames(20);

// The load screen's card: the names on it (its actor runs), and the record's mode byte.
constexpr Box kCard = {510, 100, 270, 30};
constexpr int kModeByte = 115;

class TournamentReplaceRoad : public CareerRoad {
 protected:
  // A mixed doubles tournament, saved by its table.
  void SetUp() override {
    CareerRoad::SetUp();
    std::string s = kToLoadByKeys + key(kKey5, 4) + key(kKey6, 4) + key(kKey6, 4) + key(kKey5, 4) + kToSelection;
    s += key(kKey5, 6) + key(kKey5, 6) + await(57, 300) + frames(kLineFrames) + take("saved-table") + "quit\n";
    ASSERT_EQ(play(s), 0);
    saved_ = record(6);
    ASSERT_EQ(saved_.size(), 116u);
    ASSERT_EQ(saved_[kModeByte], 4);
  }
  int count(const std::string& change) const { return countLinesWith(trace(), change); }
  std::string saved_;
};

TEST_F(TournamentReplaceRoad, EveryWayBackKeepsTheSavedTournamentByKeys) {
  std::string s = kToLoadByKeys + frames(6) + take("card");
  s += key(kKey2, 4) + key(kKey5, 6) + take("question") + key(kKey5, 6) + take("group");
  // Back from the group choice, a step taken.
  s += key(kKey6, 4) + take("group-stepped") + key(kRightSoft, 6) + key(kKey8, 4) + take("card-after-group");
  // Back from the selection.
  s += kNewYesByKeys + key(kKey5, 4) + kToSelection + take("selection") + key(kRightSoft, 6) + key(kKey8, 4);
  s += take("card-after-selection");
  // Back from the partner's pick.
  s += kNewYesByKeys + key(kKey5, 4) + kToSelection + key(kKey5, 6) + take("partner") + key(kRightSoft, 6);
  s += key(kKey8, 4) + take("card-after-partner");
  // Continue: the saved table as it was left.
  s += key(kKey5, 4) + await(57, 300) + frames(kLineFrames) + take("continued") + "quit\n";
  ASSERT_EQ(play(s), 0);
  expectNoRuntimeErrors();
  // The saving run's trace comes first: its one selection and table.
  EXPECT_EQ(count("state 53 -> 54 push"), 3) << trace();
  EXPECT_EQ(count("state 54 -> 53 pop"), 2) << trace();
  EXPECT_EQ(count("-> 57 push"), 2) << trace();
  EXPECT_TRUE(has(trace(), "state 53 -> 57 push")) << "continued, not drawn anew\n" << trace();
  EXPECT_EQ(record(6), saved_) << "the saved tournament stays until a new team is picked";
  const Picture card = picture("card");
  for (const char* again : {"card-after-group", "card-after-selection", "card-after-partner"}) {
    EXPECT_TRUE(sameIn(card, picture(again), kCard)) << again << ": the saved tournament's card";
  }
  EXPECT_FALSE(sameIn(picture("group"), picture("group-stepped"), {0, 0, 800, 480}));
  EXPECT_FALSE(sameIn(picture("selection"), picture("partner"), {0, 0, 800, 480}));
  EXPECT_TRUE(sameIn(picture("saved-table"), picture("continued"), {0, 0, 800, 480})) << "the table left";
}

// By touch: backing out of the selection and of the partner's pick keeps the save; yes, men's
// singles and a picked player replace it.
TEST_F(TournamentReplaceRoad, OnlyThePickedTeamReplacesItByTouch) {
  std::string s = kToLoadByTouch + frames(6) + take("card") + kNewButton + take("question") + kOk + take("group");
  s += kOk + kToSelection + take("selection") + kBack + frames(6) + take("back-from-selection");
  s += kNewButton + kOk + kOk + kToSelection + portrait(1) + kOk + take("partner") + kBack + frames(6);
  s += take("back-from-partner") + "quit\n";
  ASSERT_EQ(play(s), 0);
  expectNoRuntimeErrors();
  EXPECT_EQ(count("state 54 -> 53 pop"), 2) << trace();
  EXPECT_EQ(count("-> 57 push"), 1) << "the saving run's only\n" << trace();
  EXPECT_EQ(record(6), saved_) << "backing out by touch keeps the tournament";

  std::string yes = kToLoadByTouch + frames(6) + kNewButton + kOk + kNextGroup + take("men") + kOk + kToSelection;
  yes += portrait(1) + kOk + await(57, 300) + frames(kLineFrames) + take("new-table") + "quit\n";
  ASSERT_EQ(play(yes), 0);
  expectNoRuntimeErrors();
  EXPECT_TRUE(has(trace(), "state 54 -> 57 push")) << trace();
  const std::string replaced = record(6);
  ASSERT_EQ(replaced.size(), 116u);
  EXPECT_EQ(replaced[kModeByte], 0) << "the new men's singles tournament";
  EXPECT_FALSE(sameIn(picture("saved-table"), picture("new-table"), {0, 0, 800, 480}));

  // The new tournament is the one offered next.
  ASSERT_EQ(play(kToLoadByTouch + frames(6) + take("new-card") + "quit\n"), 0);
  EXPECT_FALSE(sameIn(picture("card"), picture("new-card"), kCard));
}

}  // namespace
}  // namespace sorv
