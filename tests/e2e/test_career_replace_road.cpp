// A new career over a saved one, by keys and by touch: the load screen's "New" always asks,
// and the saved career stays, offered and whole, through every way back (the question
// answered no, the name entry, the creation, the creation's question answered no) until the
// new player is created.
#include <string>

#include "tests/e2e/career_road.h"

namespace sorv {
namespace {

using namespace test;  // the script helpers and the career's road

// Touch: the soft-key corners and the load screen's two buttons (New above Continue).
const std::string kOk = tap(100, 450, 10), kBack = tap(700, 450, 10);
const std::string kNewButton = tap(190, 150, 10), kContinueButton = tap(190, 230, 10);

// From the load screen's card: up to New, then OK; the question opens over the screen.
const std::string kNewByKeys = key(kKey2, 4) + key(kKey5, 6);
// A name typed and confirmed, its four letters taken back, then out of the name entry: the
// field, the second row and the first each take one back.
const std::string kJane = key(kKey5, 1) + key(kKey5, 1) + letter('J') + letter('A') + letter('N') + letter('E') +
                          frames(2) + key(kLeftSoft, 4);
const std::string kOutOfNameEntry = key(kRightSoft, 2) + key(kRightSoft, 2) + key(kRightSoft, 2) +
                                    key(kRightSoft, 2) + key(kRightSoft, 2) + key(kRightSoft, 2) +
                                    key(kRightSoft, 6);

// The load screen's card: its name, and its rank and week (the avatar beside them runs).
constexpr Box kCardName = {500, 100, 280, 45}, kCardLines = {350, 250, 430, 100};

class CareerReplaceRoad : public CareerRoad {
 protected:
  // JOHN's career, saved by its lobby.
  void SetUp() override {
    CareerRoad::SetUp();
    ASSERT_EQ(play(kNewCareer + "quit\n"), 0);
    saved_ = career();
    ASSERT_EQ(saved_.size(), kCareerBytes);
    ASSERT_EQ(saved_.substr(kNameByte, 4), "JOHN");
  }
  // How often the last run made the change of state.
  int count(const std::string& change) const {
    const std::string t = trace();
    return countLinesWith(t.substr(t.rfind("state 0 -> 63")), change);
  }
  bool sameCard(const std::string& a, const std::string& b) const {
    return sameIn(picture(a), picture(b), kCardName) && sameIn(picture(a), picture(b), kCardLines);
  }
  std::string saved_;
};

// Every way back keeps the saved career: after each the load screen offers it again with
// its card, "New" asks again, and continuing plays it on, byte for byte.
TEST_F(CareerReplaceRoad, EveryWayBackKeepsTheSavedCareerByKeys) {
  std::string s = kToLoad + frames(6) + take("card");
  // The question answered no.
  s += kNewByKeys + take("question") + key(kRightSoft, 6) + take("question-no");
  // Yes, then back out of the name entry at once.
  s += key(kKey5, 6) + take("asked-second") + key(kKey5, 4) + await(21, 60) + frames(4) + take("name-entry");
  s += key(kRightSoft, 6) + take("back-from-name") + key(kKey8, 4) + take("card-after-name");
  // Yes, a name, the creation, back out of it and of the name entry.
  s += kNewByKeys + take("asked-third") + key(kKey5, 4) + await(21, 60) + frames(4) + kJane + await(22, 60);
  s += frames(6) + take("creation") + key(kRightSoft, 6) + kOutOfNameEntry + key(kKey8, 4) + take("back-from-creation");
  // Yes, a name, the creation's question answered no, back out of everything.
  s += kNewByKeys + key(kKey5, 4) + await(21, 60) + frames(4) + kJane + await(22, 60) + frames(6);
  s += key(kKey5, 6) + take("create-question") + key(kRightSoft, 6) + take("create-question-no");
  s += key(kRightSoft, 6) + kOutOfNameEntry + key(kKey8, 4) + take("card-at-last");
  // Continue: the old career's lobby, saved again as it was.
  s += key(kKey5, 4) + await(23, 60) + frames(30) + take("lobby-continued") + "quit\n";
  ASSERT_EQ(play(s), 0);
  expectNoRuntimeErrors();
  EXPECT_EQ(count("state 20 -> 21 push"), 3) << trace();
  EXPECT_EQ(count("state 21 -> 22 push"), 2) << trace();
  EXPECT_EQ(count("state 21 -> 20 pop"), 3) << trace();
  EXPECT_EQ(count("state 22 -> 21 pop"), 2) << trace();
  EXPECT_EQ(count("-> 23 switch"), 1) << trace();
  EXPECT_EQ(count("state 20 -> 23 switch"), 1) << "continued, not created\n" << trace();
  EXPECT_EQ(career(), saved_) << "the saved career stays until a new player is created, and reads back whole";
  for (const char* again : {"card-after-name", "back-from-creation", "card-at-last"}) {
    EXPECT_TRUE(sameCard("card", again)) << again << ": the saved career's card";
  }
  for (const char* question : {"question", "asked-second", "asked-third"}) {
    EXPECT_FALSE(sameCard("card", question)) << question << ": the question";
    EXPECT_TRUE(sameIn(picture("question"), picture(question), {0, 0, 800, 480})) << question;
  }
  EXPECT_FALSE(sameIn(picture("creation"), picture("create-question"), {0, 0, 800, 480}));
}

// By touch, over a career with a tournament running: the question answered no and the
// creation left by the back corner keep the career and its tournament; yes to both questions
// replaces them, and only then.
TEST_F(CareerReplaceRoad, OnlyTheCreatedPlayerReplacesItByTouch) {
  std::string week3 = kToLoad + frames(6) + key(kKey5, 6) + await(23, 60) + frames(10) + nextWeekCheat() +
                      nextWeekCheat() + frames(40) + key(kKey5, 6) + await(57, 100) + frames(10) + "quit\n";
  ASSERT_EQ(play(week3), 0);
  saved_ = career();
  const std::string tournament = record(4);
  ASSERT_FALSE(tournament.empty()) << "the running tournament is saved";

  std::string s = kToLoad + frames(6) + take("card") + kNewButton + take("question") + kBack + take("question-no");
  s += kNewButton + kOk + await(21, 60) + frames(4) + kJane + await(22, 60) + frames(6) + kOk;
  s += take("create-question") + kBack + kBack + kOutOfNameEntry + take("back-out");
  // The Continue button plays the saved career on, at its tournament's table.
  s += kContinueButton + await(57, 100) + frames(10) + take("table-continued") + "quit\n";
  ASSERT_EQ(play(s), 0);
  expectNoRuntimeErrors();
  EXPECT_EQ(count("state 20 -> 21 push"), 1) << trace();
  EXPECT_EQ(count("state 21 -> 20 pop"), 1) << trace();
  EXPECT_EQ(count("state 20 -> 57 push"), 1) << trace();
  EXPECT_EQ(career(), saved_) << "backing out by touch keeps the career";
  EXPECT_EQ(record(4), tournament) << "and its tournament";
  EXPECT_FALSE(sameCard("card", "question"));
  EXPECT_FALSE(sameIn(picture("create-question"), picture("back-out"), {0, 0, 800, 480}));

  std::string yes = kToLoad + frames(6) + kNewButton + take("question-again") + kOk + await(21, 60) + frames(4);
  yes += kJane + await(22, 60) + frames(6) + kOk + kOk + await(23, 60) + frames(30) + take("new-lobby") + "quit\n";
  ASSERT_EQ(play(yes), 0);
  expectNoRuntimeErrors();
  EXPECT_EQ(count("state 22 -> 23 switch"), 1) << trace();
  const std::string replaced = career();
  ASSERT_EQ(replaced.size(), kCareerBytes);
  EXPECT_EQ(replaced.substr(kNameByte, 4), "JANE");
  EXPECT_TRUE(record(4).empty()) << "the old career's tournament goes with it";
  EXPECT_TRUE(record(5).empty());

  // The new career is the one offered next.
  ASSERT_EQ(play(kToLoad + frames(6) + take("new-card") + "quit\n"), 0);
  expectNoRuntimeErrors();
  EXPECT_FALSE(sameIn(picture("card"), picture("new-card"), kCardName));
}

}  // namespace
}  // namespace sorv
