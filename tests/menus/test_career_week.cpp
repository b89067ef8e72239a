// The career's week on the shipped data: closing it (the tournament's points, the week and the
// season's turn, saved at once), the weekly update's count of the points and walk of the shown
// attributes, its OK, the rank band of too few frames and its paint. The pictures of the paint
// go to build/career_week/ for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "device/sound_glue.h"
#include "runtime/string.h"
#include "sprites/asprite.h"
#include "tests/menus/quick_fixture.h"
#include "tests/support/picture_file.h"
#include "tools/mkdata/sound_builder.h"

namespace sorv::test {
namespace {

// State ids the tests compare against GET_CURRENT_STATE and loadingTarget: the update a closed
// week switches to, the lobby that OK leads to, and the loading screen the lobby comes through
// after a match.
constexpr int32_t kUpdateState = 26, kLobbyState = 23, kLoadingState = 11;
constexpr int32_t kCareerMatchRecord = 5;
// Byte offsets in the 89-byte saved career record. Week and year are single bytes, the points are
// a little-endian 32-bit value read by le32, and kLocationBytes starts one byte per location,
// 0..28.
constexpr int32_t kWeekByte = 18, kYearByte = 20, kPointsByte = 21, kLocationBytes = 60;
constexpr int32_t kOkKey = 0x20;  // the digit 5, one of OK's keys
// The menu and item that hold the rank band's sprite; the band test reads its animation id and
// frame count through these.
constexpr int32_t kRowMenu = 50, kBandItem = 4;
// The rank band's row (the second top row of menu 49) and the band inside it.
constexpr int32_t kBandX = 360, kBandY = 157, kBandW = 250, kBandH = 14;

// Reads four bytes from `at` as a little-endian int32. The loop starts at the highest byte and
// shifts each lower one in, so {1,0,0,0} gives 1. Each byte goes through uint8_t so a negative
// int8_t does not sign-extend; at() throws if fewer than at+4 bytes exist.
int32_t le32(const std::vector<int8_t>& r, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; i--) v = v << 8 | static_cast<uint8_t>(r.at(at + i));
  return static_cast<int32_t>(v);
}

class CareerWeekTest : public CareerTest {
 protected:
  // Every test starts from the same career: home, style and preset attributes set, and mental at
  // 40 both shown and real. The match locations are sorted before any aimAt searches the week's
  // list.
  void SetUp() override {
    CareerTest::SetUp();
    CGame::careerHome = 3;
    CGame::careerStyle = 1;
    CGame::setCareerPresetAttributes();
    CGame::careerMental = CGame::careerMentalPrev = 40;
    CGame::sortMatchLocation();
  }

  // Cases build attribute values around threshold entries 0 and 4; the attribute test expects
  // entry 4 as the cap.
  static int32_t threshold(int32_t i) { return aload(CGame::attrThresholds.get(), i); }
  static int32_t shown(int32_t i) { return aload(CGame::careerAttrPtsPrev.get(), i); }
  // Sets the shown and real points apart, so the update has a gap to walk.
  static void setAttribute(int32_t i, int32_t shownPoints, int32_t points) {
    astore(CGame::careerAttrPtsPrev.get(), i, shownPoints);
    astore(CGame::careerAttrPts.get(), i, points);
  }
  // Makes all five shown attributes and the shown mental equal their real values, so only a case's
  // own gap is pending.
  static void arriveAttributes() {
    for (int32_t i = 0; i < 5; i++) astore(CGame::careerAttrPtsPrev.get(), i, aload(CGame::careerAttrPts.get(), i));
    CGame::careerMentalPrev = CGame::careerMental;
  }
  // Sets careerTarget to the index of `location` in the week's list. If the location appears twice
  // the last index wins; if it is absent the target is unchanged and the assertion fails.
  static void aimAt(int32_t location) {
    ByteArray* list = CGame::careerWeekList();
    for (int32_t i = 0; i < list->length; i++) {
      if (aload(list, i) == location) CGame::careerTarget = i;
    }
    ASSERT_EQ(CGame::careerTargetLocation(), location);
  }
  // A career tournament just over: won in its last round, or lost in round 1.
  static void tournamentOver(int32_t tournament, bool won) {
    // Round 3 of 3 with result 1 is a title; round 1 with result -1 is a first-round loss.
    CGame::currentTournament = tournament;
    CGame::tournamentRoundCount = 3;
    CGame::tournamentRound = won ? 3 : 1;
    CGame::tournamentResult = won ? 1 : -1;
  }
  // The update entered with the points and change, as closing a week leaves them.
  static void enterUpdate(int32_t points, int32_t change, bool fromMatch = false) {
    // Enters the update through the state switch, bypassing switch2CareerUpdate, so the points and
    // change are exactly the ones given.
    CGame::careerRankingPoints = points;
    CGame::careerRankingChange = change;
    CGame::careerUpdateFromMatch = fromMatch;
    CGame::MenuClear();
    CGame::SWITCH_STATE(kUpdateState);
  }
  // Clears the keys after the frame so the next frame does not see a held key.
  static void update(int32_t keys = 0) {
    CGame::keysPressed = keys;
    CGame::updateCareerUpdate();
    CGame::keysPressed = 0;
  }
  static int32_t savedPoints() {
    EXPECT_TRUE(CGame::RMS(true, CGame::kCareerRecord));
    return le32(record(CGame::kCareerRecord), kPointsByte);
  }
  static void savePicture(const std::string& name) { test::savePicture(CGame::backBuffer, "career_week", name + ".png"); }
};

TEST_F(CareerWeekTest, ClosingAWeekTakesTheTournamentsPointsAndSavesTheNewWeekAtOnce) {
  std::string error;
  // The sound files are written before loading, so play and isPlaying in the cases act on real
  // sounds.
  ASSERT_TRUE(mkdata::writeSoundFiles(install_.string(), &error)) << error;
  GameSound::setSoundOptionReader(nullptr);
  GameSound::loadAll();
  struct Case {
    int32_t week, target, points;
    bool won, fromMatch;
    int32_t stamina, staminaAfter;
  };
  const Case cases[] = {
      {2, 4, 20, true, false, 50, 70},     // the title's points; a week away from training rests
      {2, 4, 400, false, true, -5, 15},    // a first-round loss, from a retired match
      {2, 4, 2000, true, false, 120, 100},  // only 10 points are left below the top
      {2, 23, 300, true, true, 60, 60},    // a training week earns nothing and rests nobody
      {5, 28, 300, true, false, 70, 90},   // nor points a week at home
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "week " << c.week << " at " << c.target << ", points " << c.points);
    CGame::careerWeek = c.week;
    aimAt(c.target);
    tournamentOver(4, c.won);
    const int32_t earned = CGame::getPointsForCurrentTournament();
    ASSERT_GT(earned, 10);
    // Locations below 23 earn the tournament's points, capped so the total stays at or below 2010.
    // With 2000 points and more than 10 earned, the change is 10. Locations 23 and up earn
    // nothing.
    const int32_t change = c.target < 23 ? std::min(earned, 2010 - c.points) : 0;
    CGame::careerRankingPoints = c.points;
    // Seeded with a stale value so an update that adds to the change instead of replacing it is
    // caught.
    CGame::careerRankingChange = 77;  // a stale change never counts twice
    CGame::careerStamina = static_cast<int8_t>(c.stamina);
    // Both records are created here so the close is seen deleting them.
    ASSERT_TRUE(CGame::RMS(true, CGame::kCareerTournamentRecord));
    putRecord(kCareerMatchRecord, {1, 2, 3});
    GameSound::play(0, true);

    CGame::switch2CareerUpdate(c.fromMatch);

    EXPECT_EQ(CGame::GET_CURRENT_STATE(), kUpdateState);
    EXPECT_EQ(CGame::careerUpdateFromMatch, c.fromMatch);
    EXPECT_EQ(CGame::careerRankingChange, change);
    // The close leaves the live points as they were; the update frames count the change in. The
    // saved record already holds points + change.
    EXPECT_EQ(CGame::careerRankingPoints, c.points) << "the update counts the change in";
    EXPECT_EQ(CGame::careerStamina, c.staminaAfter);
    EXPECT_EQ(CGame::careerWeek, c.week + 1);
    EXPECT_EQ(GameSound::isPlaying(0), c.fromMatch) << "the sounds stop only after the tournament table";
    EXPECT_FALSE(CGame::hasRecord(CGame::kCareerTournamentRecord));
    EXPECT_FALSE(CGame::hasRecord(kCareerMatchRecord));
    const std::vector<int8_t> saved = record(CGame::kCareerRecord);
    ASSERT_EQ(saved.size(), 89u);
    EXPECT_EQ(saved[kWeekByte], c.week + 1);
    EXPECT_EQ(le32(saved, kPointsByte), c.points + change);
    GameSound::stopAll();
  }
}

TEST_F(CareerWeekTest, Week53ClosesIntoWeek0OfTheNextSeasonWithEveryTournamentPlayable) {
  CGame::careerWeek = 53;
  CGame::careerYear = 2;
  // Tournaments played and won in the old season must not carry over: every location's byte and
  // played flag is checked as cleared.
  for (int32_t t : {0, 6, 15}) CGame::setTournamentPlayed(t);
  CGame::setTournamentWin(13);
  aimAt(15);
  tournamentOver(15, false);
  CGame::careerRankingPoints = 600;

  CGame::switch2CareerUpdate(false);

  EXPECT_EQ(CGame::careerWeek, 0);
  EXPECT_EQ(CGame::careerYear, 3);
  EXPECT_EQ(CGame::careerTargetLocation(), 28) << "week 0 offers no tournament";
  const std::vector<int8_t> saved = record(CGame::kCareerRecord);
  ASSERT_EQ(saved.size(), 89u);
  EXPECT_EQ(saved[kWeekByte], 0);
  EXPECT_EQ(saved[kYearByte], 3);
  // Location 15 is below 23, so the loss still earns a change, and the record holds 600 plus it.
  EXPECT_EQ(le32(saved, kPointsByte), 600 + CGame::careerRankingChange);
  for (int32_t k = 0; k < 29; k++) {
    EXPECT_EQ(saved[kLocationBytes + k], 0) << "location " << k;
    EXPECT_FALSE(CGame::isTounamentPlayed(k)) << "location " << k;
  }
}

// The change counts in by a fourteenth of the total a frame (at least one point), never past
// 20..2010, and the saved total is the same at every frame.
TEST_F(CareerWeekTest, ThePointsCountInByFourteenthsWithinTheirRange) {
  struct Case {
    int32_t points, change;
    int32_t afterOne, end, frames;
  };
  // Worked cases. {20,300}: a fourteenth is 21, so 41 after one frame and 15 frames in all.
  // {2005,100}: the total is clamped to 2010, so 5 frames of one point. {30,-50}: the floor of 20
  // leaves -10, so 10 frames. {2200,0}: the points are clamped on entry, with no frames.
  // {1000,13}: a fourteenth is 0, so the one-point minimum takes 13 frames.
  const Case cases[] = {
      {20, 1, 21, 21, 1},        {20, 300, 41, 320, 15},   {2005, 100, 2006, 2010, 5},
      {30, -50, 29, 20, 10},     {500, -140, 490, 360, 14}, {2200, 0, 2010, 2010, 0},
      {1000, 13, 1001, 1013, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " + " << c.change);
    arriveAttributes();
    enterUpdate(c.points, c.change);
    // The total is measured from the clamped start: for {2200,0} it is 2010 - 2010 = 0.
    EXPECT_EQ(CGame::careerRankingChangeTotal, c.end - std::min(c.points, 2010));
    int32_t frames = 0;
    // The 100-frame bound stops a change that never reaches zero from hanging the test.
    while (CGame::careerRankingChange != 0 && frames < 100) {
      update();
      if (++frames == 1) {
        EXPECT_EQ(CGame::careerRankingPoints, c.afterOne);
      }
      // The record is reloaded every frame and must hold the end total, never a partly counted
      // value.
      EXPECT_EQ(savedPoints(), c.end) << "frame " << frames;
    }
    // With no frames run, the clamp on entry alone must already give afterOne.
    if (c.frames == 0) {
      EXPECT_EQ(CGame::careerRankingPoints, c.afterOne);
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(CGame::careerRankingPoints, c.end);
    EXPECT_EQ(CGame::careerRankingChangeTotal, c.end - std::min(c.points, 2010)) << "the total stays";
  }
}

// A kill mid-count: the next start loads the whole total and the week, nothing left to count.
TEST_F(CareerWeekTest, ACareerSavedMidCountLoadsWithItsWholeTotal) {
  CGame::careerWeek = 2;
  aimAt(4);
  CGame::setTournamentPlayed(4);  // as the lobby marks it on entering
  tournamentOver(4, true);
  CGame::careerRankingPoints = 300;
  CGame::switch2CareerUpdate(false);
  const int32_t total = 300 + CGame::careerRankingChange;
  // Three frames leave part of the change uncounted, as the ASSERT_NE confirms, before the save.
  for (int i = 0; i < 3; i++) update();
  ASSERT_NE(CGame::careerRankingChange, 0);
  ASSERT_TRUE(CGame::RMS(true, CGame::kCareerRecord));
  CGame::resetCareerData();
  // A planted change of 55 that the load must overwrite.
  CGame::careerRankingChange = CGame::careerRankingChangeTotal = 55;
  ASSERT_TRUE(CGame::RMS(false, CGame::kCareerRecord));
  // The load gives the whole total with the change zeroed, so nothing is counted twice.
  EXPECT_EQ(CGame::careerRankingPoints, total);
  EXPECT_EQ(CGame::careerRankingChange, 0);
  EXPECT_EQ(CGame::careerWeek, 3);
  EXPECT_TRUE(CGame::isTounamentPlayed(4)) << "played, with its points";
}

TEST_F(CareerWeekTest, ShownAttributesAndMentalMoveThreeAFrameToTheirCappedValues) {
  const int32_t t0 = threshold(0), t4 = threshold(4);
  struct Case {
    int32_t shownPoints, points;
    int32_t afterOne, end, frames;
  };
  // Shown values move three a frame toward the capped value. From t0 to t0+7 the steps are 3,3,1,
  // in 3 frames. From t4-5 toward t4+40, the target is capped at t4, so it reaches t4-2 and then
  // t4. From t4+10 down to t4 it takes 4 frames.
  const Case cases[] = {
      {t0, t0 + 7, t0 + 3, t0 + 7, 3},   {t0, t0 + 3, t0 + 3, t0 + 3, 1},  {t4 - 5, t4 + 40, t4 - 2, t4, 2},
      {t4 + 10, t4, t4 + 7, t4, 4},       {t0 + 9, t0, t0 + 6, t0, 3},     {t0, t0, t0, t0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shownPoints << " to " << c.points);
    arriveAttributes();
    setAttribute(2, c.shownPoints, c.points);
    CGame::careerMentalPrev = 40;
    // Mental 130 is clamped to 100 on entry. The shown 40 climbs three a frame, so it is 43 after
    // one frame and 100 after 20.
    CGame::careerMental = 130;
    enterUpdate(300, 0);
    EXPECT_EQ(aload(CGame::careerAttrPts.get(), 2), std::min(c.points, t4));
    EXPECT_EQ(CGame::careerMental, 100);
    update();
    EXPECT_EQ(shown(2), c.afterOne);
    EXPECT_EQ(CGame::careerMentalPrev, 43);
    // 25 frames cover the longest walk, the 20 frames of mental.
    for (int i = 1; i < 25; i++) update();
    EXPECT_EQ(shown(2), c.end);
    EXPECT_EQ(CGame::careerMentalPrev, 100);
  }
}

TEST_F(CareerWeekTest, OkLeavesOnlyOnceEverythingHasArrived) {
  struct Case {
    int32_t change, attributeGap, mentalGap;
    bool fromMatch, leaves;
  };
  // A pending change, an attribute gap or a mental gap each keeps the update open under OK. Only
  // with all three at zero does OK leave, and fromMatch decides the route.
  const Case cases[] = {
      {5, 0, 0, false, false},  {0, 4, 0, false, false}, {0, 0, 2, false, false},
      {-3, 0, 0, true, false},  {0, 0, 0, false, true},  {0, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.change << " " << c.attributeGap << " " << c.mentalGap << " from match "
                                    << c.fromMatch);
    arriveAttributes();
    setAttribute(4, aload(CGame::careerAttrPts.get(), 4) - c.attributeGap, aload(CGame::careerAttrPts.get(), 4));
    CGame::careerMentalPrev = CGame::careerMental - c.mentalGap;
    enterUpdate(500, c.change, c.fromMatch);
    update(kOkKey);
    if (!c.leaves) {
      EXPECT_EQ(CGame::GET_CURRENT_STATE(), kUpdateState);
      continue;
    }
    if (c.fromMatch) {
      EXPECT_EQ(CGame::GET_CURRENT_STATE(), kLoadingState) << "the lobby comes through the loading screen";
      EXPECT_EQ(CGame::loadingTarget, kLobbyState);
    } else {
      EXPECT_EQ(CGame::GET_CURRENT_STATE(), kLobbyState);
    }
  }
}

TEST_F(CareerWeekTest, TheRankBandOfFewerThanTwoFramesIsNotDrawn) {
  ASprite* sprite = CGame::MenuGetItemSprite(kRowMenu, kBandItem);
  const int32_t anim = CGame::GetMenuItemActionID(kRowMenu, kBandItem);
  // The sprite must start with more than one frame, so the overwrite below is the only thing that
  // hides the band.
  ASSERT_FALSE(isNull(sprite));
  ASSERT_GT(sprite->GetAFrames(anim), 1);
  arriveAttributes();
  // Paints a fresh update with the given points on a cleared buffer and returns the band's pixels.
  auto band = [](int32_t points) {
    enterUpdate(points, 0);
    clear();
    CGame::paintCareerUpdate();
    return region(kBandX, kBandY, kBandW, kBandH);
  };
  // At rank 1 there are no points above: no band.
  const std::vector<uint16_t> none = band(2010);
  ASSERT_NE(band(1505), none) << "the band shows mid-rank";
  for (int16_t frames : {1, 0}) {
    SCOPED_TRACE(testing::Message() << frames << " frames");
    // Overwrites the band's frame count in the loaded sprite. With 1 or 0 frames, the band must
    // match the empty one at both mid and low points, and nothing must log an out-of-bounds,
    // division or null error.
    sprite->animAFrameCount->elements()[anim] = frames;
    LogCapture log;
    EXPECT_EQ(band(1505), none);
    EXPECT_EQ(band(25), none);
    EXPECT_FALSE(log.contains("ArrayOutOfBound")) << log.text();
    EXPECT_FALSE(log.contains("ArithmeticException")) << log.text();
    EXPECT_FALSE(log.contains("NullPointer")) << log.text();
  }
}

TEST_F(CareerWeekTest, ThePaintShowsTheCountAndTheOkLabelOnlyOnArrival) {
  const int32_t t0 = threshold(0);
  // Each attribute starts 60 below its real value, a 20-frame walk at three a frame.
  for (int32_t i = 0; i < 5; i++) setAttribute(i, t0 + 40 * i, t0 + 40 * i + 60);
  CGame::careerMentalPrev = 40;
  CGame::careerMental = 55;
  LogCapture log;
  // 150 counts in at 10 a frame (150/14 rounds down to 10), taking 15 frames.
  enterUpdate(645, 150);
  frames(3);
  savePicture("counting");
  // The position packs x in the low 16 bits, sign-extended through int16_t, and y in the high 16
  // bits.
  const int32_t softKey = CGame::GetMenuItemPosition(35, 4);
  const int32_t kx = static_cast<int16_t>(softKey), ky = softKey >> 16;
  // Read mid-count as the picture of the label area with no label.
  const std::vector<uint16_t> noLabel = region(kx - 60, ky - 15, 120, 30);
  // 33 frames in all pass both the 15 frames of points and the 20 of attributes.
  frames(30);
  savePicture("arrived");
  EXPECT_EQ(CGame::careerRankingPoints, 795);
  EXPECT_EQ(CGame::careerMentalPrev, 55);
  EXPECT_NE(region(kx - 60, ky - 15, 120, 30), noLabel) << "OK's label once everything has arrived";
  EXPECT_FALSE(log.contains("ArrayOutOfBound")) << log.text();
  EXPECT_FALSE(log.contains("NullPointer")) << log.text();
  EXPECT_FALSE(log.contains("ArithmeticException")) << log.text();
  // A log line starting with "career panel:" would mean a row item is missing from the data.
  EXPECT_FALSE(log.contains("career panel:")) << "every item of the rows is in the data\n" << log.text();
}

}  // namespace
}  // namespace sorv::test
