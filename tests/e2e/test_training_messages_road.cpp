// What the player reads in a training game stands on a band that backs it over the court:
// the tutorial question, the level's title and "Go!", Footwork's time-outs, the failed and
// the passed level's messages, each seen in a seeded headless run. The pages that follow a
// level show the court behind them without the touch pad, which belongs to play.
#include <string>
#include <vector>

#include "tests/e2e/career_road.h"

namespace sorv {
namespace {

using namespace test;  // the script helpers and the headless run

constexpr int kKey3 = 51;
constexpr int kLoadLimit = 300;
constexpr int kShotEvery = 4;
// A message's line of text: the message font's rows, centred on y 240.
constexpr int kLineTop = 230, kLineBottom = 252;
// Where the pad's left cell lies, left of the pages' boxes.
constexpr Box kPadLeftCell = {0, 330, 58, 40};

// The game's pixel at (x, y) of a panel shot.
uint32_t pixel(const Picture& p, int x, int y) { return p.at(479 - y, x); }

// Whether a band covers the whole line of a message: on each of its rows nearly every
// pixel across the screen differs from the court without the message.
bool lineBacked(const Picture& shot, const Picture& court) {
  if (shot.width != 480 || court.width != 480) return false;
  for (int y = kLineTop; y <= kLineBottom; y++) {
    int changed = 0;
    for (int x = 0; x < 800; x++) changed += pixel(shot, x, y) != pixel(court, x, y);
    if (changed < 800 * 9 / 10) return false;
  }
  return true;
}

// A page's frame: its title bar runs across the top.
bool pageShown(const Picture& p) {
  return p.width == 480 && pixel(p, 20, 10) == pixel(p, 400, 10) && pixel(p, 400, 10) == pixel(p, 780, 10);
}

class TrainingMessagesRoad : public CareerRoad {
 protected:
  // The level started from the main menu, the tutorial question shot and declined, then a
  // shot every few frames.
  std::string start(int game, int shots) const {
    std::string s = kToMainMenu + "training " + std::to_string(game) + " 0\n" + await(44, kLoadLimit) + frames(5) +
                    take("question") + key(kRightSoft, 1);
    for (int i = 1; i <= shots; i++) s += frames(kShotEvery) + take("at-" + std::to_string(i));
    return s + "quit\n";
  }
  Picture at(int i) const { return picture("at-" + std::to_string(i)); }
};

// Footwork left alone: the level's title, "Go!", the stage's time-outs and, at the fourth,
// the failed level. The stage's clock runs on frames, so each message comes at its frame.
TEST_F(TrainingMessagesRoad, FootworkLeftAloneShowsEachMessageOnItsBand) {
  ASSERT_EQ(play(start(3, 235)), 0) << out();
  expectNoRuntimeErrors();
  EXPECT_TRUE(has(log(), "training: game 3 level 0 failed")) << log();
  const Picture court = at(20);
  ASSERT_FALSE(court.rgb.empty());
  struct Message {
    const char* what;
    int shot;
  };
  EXPECT_TRUE(lineBacked(picture("question"), court)) << "the tutorial question";
  for (const Message& m : {Message{"title", 5}, Message{"go", 10}, Message{"first time-out", 60},
                           Message{"third time-out", 167}, Message{"failed", 220}}) {
    EXPECT_TRUE(lineBacked(at(m.shot), court)) << m.what;
  }
  // Between the messages the court is bare.
  EXPECT_FALSE(lineBacked(at(40), court));
  // The failed level's page: no pad where play shows it.
  const Picture page = at(235);
  ASSERT_TRUE(pageShown(page));
  EXPECT_FALSE(sameIn(picture("question"), court, kPadLeftCell)) << "in play the pad's cell shows";
  EXPECT_TRUE(sameIn(picture("question"), page, kPadLeftCell));
}

// Serve's first level played by the self-playing user to its pass: "Level complete!" stands
// on its band, and the result page shows the court without the pad.
TEST_F(TrainingMessagesRoad, ServePassedShowsItsMessageOnItsBandAndAPageWithoutThePad) {
  env_["SORV_AUTOPLAY"] = "1";
  ASSERT_EQ(play(start(0, 300)), 0) << out();
  expectNoRuntimeErrors();
  ASSERT_TRUE(has(log(), "training: game 0 level 0 passed")) << log();
  int page = 0;
  for (int i = 1; i <= 300 && page == 0; i++) {
    if (pageShown(at(i))) page = i;
  }
  ASSERT_GT(page, 12) << "the result page came up";
  // The message lasts 36 frames before the page: 16 frames before it, it is up; 48 frames
  // before it, the level was still played.
  EXPECT_TRUE(lineBacked(at(page - 4), at(page - 12)));
  const Picture question = picture("question"), played = at(14);
  EXPECT_FALSE(sameIn(question, played, kPadLeftCell)) << "in play the pad's cell shows";
  for (int i = page; i < page + 4; i++) EXPECT_TRUE(sameIn(question, at(i), kPadLeftCell)) << i;
}

// Passed at once by the hidden keys ("0 0 0 3"): the page's background, taken as the level is
// decided, shows no pad either.
TEST_F(TrainingMessagesRoad, AHiddenKeyPassShowsItsPageWithoutThePad) {
  const std::string s = kToMainMenu + "training 0 1\n" + await(44, kLoadLimit) + frames(10) + take("title") +
                        frames(60) + take("played") + cheat(kKey3) + frames(10) + take("page") + "quit\n";
  ASSERT_EQ(play(s), 0) << out();
  expectNoRuntimeErrors();
  EXPECT_TRUE(has(log(), "training: game 0 level 1 passed")) << log();
  ASSERT_TRUE(pageShown(picture("page")));
  EXPECT_FALSE(sameIn(picture("title"), picture("played"), kPadLeftCell)) << "in play the pad's cell shows";
  EXPECT_TRUE(sameIn(picture("title"), picture("page"), kPadLeftCell));
}

}  // namespace
}  // namespace sorv
