// The soft-key boxes: a release inside sends its key once, five frames later; where the
// boxes are skipped; the tall boxes of the player selection; press and drag states.
#include "tests/game/boot_fixture.h"

namespace sorv::test {
namespace {

// Each test starts in a plain menu state with neither box touched, the counter at zero, the left
// box on and the ticker idle, so the values the tests expect come from their own events alone.
class SoftKeyTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    setState(kMenuState);
    // Box states as the tests read them: -1 untouched, 0 pressed and held inside, 1 released
    // inside and taken.
    CGame::softLeftState = CGame::softRightState = -1;
    CGame::softKeyCounter = 0;
    CGame::leftSoftKeyOff = false;
    // Reset here so the send check can see that sending the right key moves the ticker to 800.
    CGame::scrollStringX = CGame::kTickerIdle;
  }

  static constexpr int32_t kMenuState = 8;
  static constexpr int32_t kLeft = 100, kRight = 700, kBarY = 450;

  // Stylus events at game points (the panel is turned: game (x, y) is panel (480 - y, x)).
  static void press(int32_t x, int32_t y) { CGame::gameCanvas->pointerPressed(480 - y, x); }
  // Example: game point (700, 450) goes to the panel as (30, 700).
  static void release(int32_t x, int32_t y) { CGame::gameCanvas->pointerReleased(480 - y, x); }
  static void drag(int32_t x, int32_t y) { CGame::gameCanvas->pointerDragged(480 - y, x); }

  // Frames of the soft-key step; the soft-key bits pressed in each.
  static std::vector<int32_t> frames(int n) {
    std::vector<int32_t> pressed;
    for (int i = 0; i < n; i++) {
      CGame::detectSoftKeys();
      // Read between detection and the key update, so each entry holds the bits that frame's
      // detection left pressed.
      pressed.push_back(CGame::keysPressed & (CGame::kKeySoftLeft | CGame::kKeySoftRight));
      CGame::key_updateKey();
    }
    return pressed;
  }
};

TEST_F(SoftKeyTest, ReleasedRightBoxSendsBackOnceFiveFramesLater) {
  release(kRight, kBarY);
  const std::vector<int32_t> pressed = frames(8);
  // Index 4 is the fifth frame; the key appears there and in no later frame.
  EXPECT_EQ(pressed, (std::vector<int32_t>{0, 0, 0, 0, CGame::kKeySoftRight, 0, 0, 0}));
  EXPECT_EQ(CGame::softRightState, 1);
  EXPECT_GE(CGame::softKeyCounter, CGame::kSoftKeySent);
  EXPECT_EQ(CGame::scrollStringX, 800);
  // The release position is reset to -1 once a box takes it, so the screen below never sees it.
  EXPECT_EQ(CGame::releaseX, -1);  // consumed
}

TEST_F(SoftKeyTest, LeftBoxAndWhereItIsSkipped) {
  struct Case {
    const char* what;
    int32_t state, screen;
    bool leftOff;
    bool sent;
  };
  // The left box sends only in a plain menu with the key switched on; the listed menu screens, the
  // records screen (state 10, screen 12) and state 60 all leave it untouched.
  const Case cases[] = {
      {"a menu", kMenuState, -1, false, true},     {"screen 2", kMenuState, 2, false, false},
      {"screen 4", kMenuState, 4, false, false},   {"screen 22", kMenuState, 22, false, false},
      {"screen 25", kMenuState, 25, false, false}, {"screen 26", kMenuState, 26, false, false},
      {"screen 27", kMenuState, 27, false, false}, {"screen 31", kMenuState, 31, false, false},
      {"screen 63", kMenuState, 63, false, false}, {"switched off", kMenuState, -1, true, false},
      {"records", 10, 12, false, false},          {"achievements", 60, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setState(c.state);
    CGame::menuScreenCode = c.screen;
    CGame::leftSoftKeyOff = c.leftOff;
    // A case that sends leaves the state at 1 and the counter past the send mark, so both are
    // reset before each release.
    CGame::softLeftState = -1;
    CGame::softKeyCounter = 0;
    release(kLeft, kBarY);
    const std::vector<int32_t> pressed = frames(6);
    EXPECT_EQ(pressed[4], c.sent ? CGame::kKeySoftLeft : 0);
    EXPECT_EQ(CGame::softLeftState, c.sent ? 1 : -1);
    // Clears the keys so one case's key cannot leak into the next.
    CGame::key_resetKey();
  }
}

TEST_F(SoftKeyTest, RightBoxSkips) {
  struct Case {
    int32_t state, screen;
    bool taken;
  };
  // The right box is taken only in state 9 and on screen 12 of state 10.
  const Case cases[] = {{kMenuState, 26, false}, {kMenuState, 27, false}, {kMenuState, 64, false},
                        {kMenuState, 65, false}, {9, -1, true},          {61, -1, false},
                        {62, -1, false},         {10, 5, false},          {10, 12, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << "/" << c.screen);
    setState(c.state);
    CGame::menuScreenCode = c.screen;
    CGame::softRightState = -1;
    release(kRight, kBarY);
    CGame::detectSoftKeys();
    EXPECT_EQ(CGame::softRightState, c.taken ? 1 : -1);
    CGame::key_resetKey();
  }
}

TEST_F(SoftKeyTest, PlayerSelectionHasTallerBoxes) {
  for (int32_t state : {52, 54, kMenuState}) {
    SCOPED_TRACE(state);
    setState(state);
    CGame::softRightState = -1;
    // Height 415 lies above the usual bar at 450, yet inside the taller boxes of states 52 and 54,
    // so only the menu misses it.
    release(kRight, 415);
    CGame::detectSoftKeys();
    EXPECT_EQ(CGame::softRightState, state == kMenuState ? -1 : 1);
    CGame::key_resetKey();
  }
}

TEST_F(SoftKeyTest, PressTouchesAndDragAwayLeaves) {
  press(kRight, kBarY);
  CGame::detectSoftKeys();
  EXPECT_EQ(CGame::softRightState, 0);
  drag(400, 200);
  CGame::detectSoftKeys();
  EXPECT_EQ(CGame::softRightState, -1);
  drag(kRight, kBarY);
  CGame::detectSoftKeys();
  EXPECT_EQ(CGame::softRightState, 0);
  // Without a release the counter never runs, so holding the box sends nothing.
  EXPECT_EQ(frames(6), std::vector<int32_t>(6, 0));  // no release, no key
}

TEST_F(SoftKeyTest, NothingWhereSoftKeysAreNotTaken) {
  struct Case {
    int32_t state, screen;
  };
  const Case cases[] = {{kMenuState, 1}, {kMenuState, 20}, {kMenuState, 28}, {2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << "/" << c.screen);
    setState(c.state);
    CGame::menuScreenCode = c.screen;
    release(kRight, kBarY);
    EXPECT_EQ(frames(6), std::vector<int32_t>(6, 0));
    EXPECT_EQ(CGame::softRightState, -1);
    // Where soft keys are not handled, the release position is kept for the screen to use.
    EXPECT_EQ(CGame::releaseX, kRight);  // left for the screen
    CGame::key_resetKey();
  }
}

}  // namespace
}  // namespace sorv::test
