// The cheat sequences over pressed-key masks, the polls of the cheat menu and the career
// lobby, and the player-attribute editor.
#include <vector>

#include "match/cplayer.h"
#include "tests/game/boot_fixture.h"

namespace sorv::test {
namespace {

// Each key mask is one bit per digit key, bit n for digit n: "0" is 1, "5" is 32 and "9" is 512.
constexpr int32_t k0 = 1, k1 = 2, k2 = 4, k5 = 32, k9 = 512;
// These are the sequences the match polls in the same frame, so the test below requires a shared
// "0" "0" "0" start and a distinct fourth key.
constexpr int32_t kMatchCheats[] = {1, 2, 3, 4, 6, 7, 8, 9};

class CheatTest : public BootTest {
 protected:
  // Key i of cheat n: cheatCodes holds one IntArray of keys per cheat, and this reads from both
  // arrays.
  static int32_t code(int32_t n, int32_t i) {
    return aload(static_cast<IntArray*>(aload(CGame::cheatCodes.get(), n)), i);
  }
  // How many keys of cheat n have matched so far.
  static int32_t progress(int32_t n) { return aload(CGame::cheatProgress.get(), n); }
  // One frame's newly pressed keys, offered to the listed sequences.
  static std::vector<bool> press(int32_t mask, std::vector<int32_t> cheats) {
    CGame::keysPressed = mask;
    std::vector<bool> done;
    // Every listed sequence sees the same mask, in list order, so one frame can advance several
    // sequences at once.
    for (int32_t n : cheats) done.push_back(CGame::Game_updateCheat(n));
    return done;
  }
  static void enter(int32_t n) {
    // Feeds cheat n its whole sequence, one key per frame, and polls only that cheat.
    for (int32_t i = 0; i < CGame::kCheatLength; i++) press(code(n, i), {n});
  }
};

TEST_F(CheatTest, SequencesAreDigitKeysThatPlayDoesNotComplete) {
  std::vector<int32_t> lastKeys;
  for (int32_t n = 0; n < CGame::kCheatCount; n++) {
    for (int32_t i = 0; i < CGame::kCheatLength; i++) {
      const int32_t key = code(n, i);
      // A key must be exactly one set bit no higher than "9": 32 passes because 32 & 31 is 0,
      // while 48 fails because 48 & 47 is 32.
      EXPECT_TRUE(key > 0 && key <= k9 && (key & (key - 1)) == 0) << n << "/" << i;
    }
  }
  // The match polls these together: each starts "0" "0" "0" and ends on its own key.
  for (int32_t n : kMatchCheats) {
    EXPECT_EQ(code(n, 0), k0);
    EXPECT_EQ(code(n, 1), k0);
    EXPECT_EQ(code(n, 2), k0);
    // Each fourth key is checked against the fourth keys of the match cheats before it, so no two
    // share one.
    for (int32_t other : lastKeys) EXPECT_NE(code(n, 3), other) << n;
    lastKeys.push_back(code(n, 3));
    EXPECT_NE(code(n, 3), k0) << n;
  }
  EXPECT_NE(code(11, 3), code(12, 3));
}

// One frame: the newly pressed mask and the sequences polled in that frame.
struct Step {
  int32_t mask;
  std::vector<int32_t> polled;
};
// After all steps are played, progress of the sequence `cheat` must equal `progress`.
struct Case {
  const char* name;
  std::vector<Step> steps;
  int32_t cheat;
  int32_t progress;
};

TEST_F(CheatTest, ProgressOverPressedMasks) {
  const std::vector<Case> cases = {
      {"one key advances every sequence expecting it", {{k0, {0, 1, 9, 11}}}, 9, 1},
      {"the same key advances the cheat menu's", {{k0, {0, 1, 9, 11}}}, 0, 1},
      {"a wrong key starts over", {{k0, {0}}, {k1, {0}}}, 0, 0},
      {"a wrong key that is the first key is no first step", {{k0, {0}}, {k0, {0}}}, 0, 0},
      {"keys together are one step", {{k0 | k1 | k2, {1}}}, 1, 1},
      {"an idle frame keeps progress", {{k0, {1}}, {0, {1}}, {0, {1}}}, 1, 1},
      {"an unpolled sequence keeps progress", {{k0, {1}}, {k5, {2}}, {k5, {0}}}, 1, 1},
      {"three zeros", {{k0, {1}}, {k0, {1}}, {k0, {1}}}, 1, 3},
      {"the fourth zero starts over", {{k0, {1}}, {k0, {1}}, {k0, {1}}, {k0, {1}}}, 1, 0},
  };
  for (const Case& c : cases) {
    // Progress is cleared for every cheat before each case, because all the cases run in one
    // fixture.
    for (int32_t n = 0; n < CGame::kCheatCount; n++) astore(CGame::cheatProgress.get(), n, 0);
    for (const Step& s : c.steps) press(s.mask, s.polled);
    // Trace of "the fourth zero starts over": three k0 frames bring cheat 1 to 3. A fourth k0 is
    // not its fourth key, so it falls to 0, and k0 is not taken as a new first step.
    EXPECT_EQ(progress(c.cheat), c.progress) << c.name;
  }
}

TEST_F(CheatTest, CompletingSetsTheFlagUntilReset) {
  press(k0, {1, 2});
  press(k0, {1, 2});
  press(k0, {1, 2});
  // Three zeros followed by "1" complete cheat 1 but not cheat 2, so the fourth keys of these two
  // sequences differ.
  EXPECT_EQ(press(k1, {1, 2}), (std::vector<bool>{true, false}));
  // Completion resets that cheat's progress to 0, and the wrong key resets cheat 2's.
  EXPECT_EQ(progress(1), 0);
  EXPECT_EQ(progress(2), 0);
  EXPECT_TRUE(CGame::Game_isCheatValid(1));
  EXPECT_FALSE(CGame::Game_isCheatValid(2));
  // Presses after completion leave the flag set; only Game_resetCheatState clears it.
  press(k5, {1});
  press(0, {1});
  EXPECT_TRUE(CGame::Game_isCheatValid(1));
  CGame::Game_resetCheatState(1);
  EXPECT_FALSE(CGame::Game_isCheatValid(1));
}

TEST_F(CheatTest, AnUnknownCheatIsRefused) {
  CGame::keysPressed = k0;
  // Indices one below and one past the range are both refused, and resetting them must simply
  // return.
  for (int32_t n : {-1, CGame::kCheatCount}) {
    EXPECT_FALSE(CGame::Game_updateCheat(n));
    EXPECT_FALSE(CGame::Game_isCheatValid(n));
    CGame::Game_resetCheatState(n);
  }
}

TEST_F(CheatTest, CheatMenuPicksEntryFour) {
  // A list of six entries, so entry 4 exists for the cursor to jump to.
  CGame::menuItems = Array::newIntArray(6);
  CGame::menuCursor = 1;
  for (int32_t i = 0; i < CGame::kCheatLength - 1; i++) {
    CGame::keysPressed = code(0, i);
    CGame::updateCheatMenuCheats();
  }
  EXPECT_EQ(CGame::menuCursor, 1);
  CGame::keysPressed = code(0, 3);
  CGame::updateCheatMenuCheats();
  EXPECT_EQ(CGame::menuCursor, 4);
  // A list without a fifth entry keeps its cursor.
  CGame::menuItems = Array::newIntArray(4);
  CGame::menuCursor = 1;
  for (int32_t i = 0; i < CGame::kCheatLength; i++) {
    CGame::keysPressed = code(0, i);
    CGame::updateCheatMenuCheats();
  }
  EXPECT_EQ(CGame::menuCursor, 1);
}

TEST_F(CheatTest, CareerLobbyRankingPoints) {
  struct {
    int32_t screen, before, after;
  } cases[] = {{-1, 20, 220}, {-1, -500, 1}, {35, 20, 20}, {32, 20, 20}};
  for (const auto& c : cases) {
    CGame::menuScreenCode = c.screen;
    CGame::careerRankingPoints = c.before;
    // Only cheat 12 is cleared, since these polls feed cheat 12's keys alone.
    astore(CGame::cheatProgress.get(), 12, 0);
    for (int32_t i = 0; i < CGame::kCheatLength; i++) {
      CGame::keysPressed = code(12, i);
      CGame::updateCareerCheats();
    }
    EXPECT_EQ(CGame::careerRankingPoints, c.after) << c.screen << " " << c.before;
  }
}

class EditorTest : public CheatTest {
 protected:
  void SetUp() override {
    CheatTest::SetUp();
    // Each attribute gets its own value so every editor row can be told apart. The editor opens
    // from state 40.
    player_ = newObject<CPlayer>();
    CTennis::player = player_;
    player_->attrControl = 1;
    player_->attrServe = 2;
    player_->attrServeSpeed = 3;
    player_->attrSpeed = 4;
    player_->attrStroke = 6;
    setState(40);
    // Copies the five attributes into cheatAttrValues in row order: control, serve, serve speed,
    // speed, stroke.
    CGame::initCheat_PlayerAttr();
  }
  static int32_t value(int32_t row) { return aload(CGame::cheatAttrValues.get(), row); }
  static void key(int32_t mask) {
    CGame::keysPressed = mask;
    CGame::updateCheat_PlayerAttr();
  }
  CPlayer* player_ = nullptr;
};

TEST_F(EditorTest, OpensOverTheMatchWithThePlayersValues) {
  // The editor runs as state 42 over the match's 40, on menu screen 100, starting at row 0.
  EXPECT_EQ(CGame::GET_CURRENT_STATE(), 42);
  EXPECT_EQ(CGame::menuScreenCode, 100);
  EXPECT_EQ(CGame::choiceIndex, 0);
  EXPECT_EQ((std::vector<int32_t>{value(0), value(1), value(2), value(3), value(4)}),
            (std::vector<int32_t>{1, 2, 3, 4, 6}));
}

TEST_F(EditorTest, NoPlayerNoEditor) {
  CTennis::player = nullptr;
  // Without a player, state 40 is kept and no editor opens.
  setState(40);
  CGame::initCheat_PlayerAttr();
  EXPECT_EQ(CGame::GET_CURRENT_STATE(), 40);
}

TEST_F(EditorTest, RowsWrapAndValuesStayOneToSix) {
  struct {
    int32_t mask, times, row, value;
  } steps[] = {
      {0x2004, 1, 4, 6},   // up from the first row: the last
      {0x8040, 3, 4, 6},   // never above 6
      {0x1100, 1, 0, 1},   // down from the last: the first
      {0x4010, 5, 0, 1},   // never below 1
      {0x0100, 1, 1, 2},   // "8" is down too
      {0x0040, 2, 1, 4},   // "6" raises
      {0x0010, 1, 1, 3},   // "4" lowers
      {0x0004, 1, 0, 1},   // "2" is up
  };
  for (const auto& s : steps) {
    // Trace: "up" from row 0 wraps to row 4, whose value is 6, and three raises keep it at 6.
    // Later, two presses of "6" on row 1 take 2 to 4.
    for (int i = 0; i < s.times; i++) key(s.mask);
    EXPECT_EQ(CGame::choiceIndex, s.row) << s.mask;
    EXPECT_EQ(value(CGame::choiceIndex), s.value) << s.mask;
  }
  // An out-of-range row is reset to 0 before the key acts, so the raise takes row 0 from 1 to 2.
  CGame::choiceIndex = 9;  // left by another screen
  key(0x8040);
  EXPECT_EQ(CGame::choiceIndex, 0);
  EXPECT_EQ(value(0), 2);
}

TEST_F(EditorTest, RightSoftKeyHandsTheValuesOverAndLeaves) {
  // Row 0 is raised from 1 to 2, then row 1 is lowered from 2 to 1, and the right soft key writes
  // the values back to the player.
  key(0x8040);
  key(0x1100);
  key(0x4010);
  key(CGame::kKeySoftRight);
  EXPECT_EQ(player_->attrControl, 2);
  EXPECT_EQ(player_->attrServe, 1);
  EXPECT_EQ(player_->attrStroke, 6);
  EXPECT_EQ(CGame::GET_CURRENT_STATE(), 40);
  EXPECT_NE(CGame::menuScreenCode, 100);
}

}  // namespace
}  // namespace sorv::test
