// A seeded match, computer against computer, until the user's ball is called out close to a
// line and the challenge is offered; the user then challenges, by the digit 0 on the keys or by
// the pad's lob button on the screen. The shots show the offer, the replay inset after the
// black bars, the verdict's band and message from the 24th frame of the review, and the match
// playing on after it.
#include <string>

#include "tests/e2e/picture.h"
#include "tests/e2e/program_process.h"
#include "tests/e2e/script_input.h"

namespace sorv {
namespace {

using test::has;
using test::Picture;

constexpr int kRunSeconds = 300;
// A long match (sets of six games, best of five) so that a close out ball of the user's comes.
constexpr const char* kMatch = "match 0 1 4 2\n";
// Twice the latest seed's offer, so a seed that stops offering one costs seconds, not minutes.
constexpr int kOfferLimit = 5000;
// Seeds whose matches reach a challenge; the first one that does is played. A close out ball
// of the user's after a rally or on a second serve comes only a few times a match, so any
// change to what the seeded play draws moves it: these offer it within 2500 frames.
constexpr const char* kSeeds[] = {"208", "3", "160"};
// The pad's lob button, the digit 0 by touch while a challenge is offered.
constexpr int kLobX = 725, kLobY = 265;

// The shot's pixel at game point (x, y): the panel shows the game turned a quarter.
uint32_t gamePixel(const Picture& p, int x, int y) { return p.at(479 - y, x); }

bool greenish(uint32_t rgb) {
  const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
  return g > r + 40 && g > b + 40;
}

// The replay inset's white frame, down its left edge below the label.
bool insetShown(const Picture& p) {
  for (int y = 100; y < 131; y++) {
    if (gamePixel(p, 689, y) != 0xFFFFFF) return false;
  }
  return true;
}

// The band across the middle of the screen, on which the offer and the verdict's messages open.
bool bandShown(const Picture& p) {
  int green = 0;
  for (int x = 20; x < 800; x += 40) green += greenish(gamePixel(p, x, 240)) ? 1 : 0;
  return green >= 15;
}

int differingPixels(const Picture& a, const Picture& b) {
  if (a.rgb.size() != b.rgb.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.rgb.size(); i++) n += a.rgb[i] != b.rgb[i] ? 1 : 0;
  return n;
}

class ChallengeRoad : public test::ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    env_["SORV_VCLOCK"] = "1";
    env_["SORV_AUTOPLAY"] = "1";
  }

  std::string shotPath(const std::string& name) const { return dir_ + "/" + name + ".png"; }
  Picture shot(const std::string& name) const { return test::readPng(shotPath(name)); }

  // The match to its first challenge, the user's challenge by `input`, then shots of the
  // review and of the play after it.
  std::string script(const std::string& input) const {
    std::string s = test::kToMainMenu + kMatch;
    s += "await match 12 " + std::to_string(kOfferLimit) + "\nshot " + shotPath("offer") + "\n";
    s += input;
    s += "frames 10\nshot " + shotPath("replay") + "\n";
    s += "frames 24\nshot " + shotPath("verdict") + "\n";
    s += "await match 5 100\nframes 1\nshot " + shotPath("resumed") + "\n";
    s += "frames 40\nshot " + shotPath("later") + "\nquit\n";
    return s;
  }

  // Plays the script on the first seed whose match offers a challenge; false when none does.
  bool playToAChallenge(const std::string& input) {
    const std::string s = script(input);
    std::ofstream(dir_ + "/script.txt") << s;
    for (const char* seed : kSeeds) {
      env_["SORV_SEED"] = seed;
      std::remove(shotPath("offer").c_str());
      EXPECT_EQ(wait(spawn(executable("sorv-headless"), {"--script", dir_ + "/script.txt"}), kRunSeconds), 0)
          << out();
      EXPECT_TRUE(has(out(), "NullPointer 0 ArrayOutOfBound 0")) << out();
      // A match that offered none waited out the whole limit.
      if (test::framesRun(out()) < test::scriptFrames(test::kToMainMenu) + kOfferLimit) return true;
    }
    return false;
  }

  void expectTheReview() {
    const Picture offer = shot("offer"), replay = shot("replay"), verdict = shot("verdict");
    const Picture resumed = shot("resumed"), later = shot("later");
    ASSERT_EQ(offer.width, 480) << "no offer shot";
    // The offer: the band opening and the question on it, no replay yet.
    EXPECT_FALSE(insetShown(offer));
    // The replay: the inset, the band closed.
    EXPECT_TRUE(insetShown(replay));
    EXPECT_FALSE(bandShown(replay));
    // The verdict, past the 24th frame: the band open again with the count of challenges left,
    // the replay over.
    EXPECT_TRUE(bandShown(verdict));
    EXPECT_FALSE(insetShown(verdict));
    EXPECT_GT(differingPixels(replay, verdict), 1000);
    // Play resumed: neither band nor inset, and the match moves on.
    EXPECT_FALSE(bandShown(resumed));
    EXPECT_FALSE(insetShown(resumed));
    EXPECT_GT(differingPixels(resumed, later), 0);
  }
};

TEST_F(ChallengeRoad, TheDigitZeroChallengesAndTheReviewPlaysOut) {
  ASSERT_TRUE(playToAChallenge("key down " + std::to_string(test::kKey0) + "\nkey up " +
                               std::to_string(test::kKey0) + "\n"))
      << "no seed offered a challenge";
  expectTheReview();
}

TEST_F(ChallengeRoad, TheLobButtonChallengesByTouch) {
  ASSERT_TRUE(playToAChallenge(test::tap(kLobX, kLobY, 0))) << "no seed offered a challenge";
  expectTheReview();
}

}  // namespace
}  // namespace sorv
