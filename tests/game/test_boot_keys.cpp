// Keys and touch: the key table, the four masks over a frame, which keys are taken, the
// game point of a touch, the box tests and the drag direction.
#include <vector>

#include "tests/game/boot_fixture.h"

namespace sorv::test {
namespace {

using KeyTest = BootTest;

// Digit d gives 1 << d, so '5' is 0x20 and '9' 0x200. '#' and '*' take the next two bits, and the
// codes -1 to -7 take bits 12 to 18 in their own order. A letter, -8, 0 or the code just below '0'
// gives no bit.
TEST_F(KeyTest, KeyCodesBecomeOneBitEach) {
  struct Case {
    int32_t code, bit;
  };
  const Case cases[] = {{'0', 0x1},      {'5', 0x20},     {'9', 0x200},    {'#', 0x400},
                        {'*', 0x800},    {-1, 0x4000},    {-2, 0x8000},    {-3, 0x1000},
                        {-4, 0x2000},    {-5, 0x10000},   {-6, 0x40000},   {-7, 0x20000},
                        {'A', 0},        {-8, 0},         {0, 0},          {'0' - 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(CGame::key_keyConvert(c.code), c.bit) << c.code;
}

TEST_F(KeyTest, AHeldKeyDoesNotRepeatAndAQuickTapCountsOnce) {
  // With key input off a digit is dropped, as the next test shows, so this press would set no bit.
  CGame::keyInputOn = true;
  CGame::gameCanvas->keyPressed('5');
  EXPECT_EQ(CGame::keysPressed, 0x20);
  // key_updateKey closes a frame: the pressed bit moves to keysHeld and keysPressed empties, so
  // the second keyPressed finds the key held and sets nothing.
  CGame::key_updateKey();
  CGame::gameCanvas->keyPressed('5');
  EXPECT_EQ(CGame::keysPressed, 0) << "held, not pressed again";
  EXPECT_EQ(CGame::keysHeld, 0x20);
  CGame::gameCanvas->keyReleased('5');
  EXPECT_EQ(CGame::keysReleasedHeld, 0x20);
  CGame::key_updateKey();
  EXPECT_EQ(CGame::keysHeld, 0);

  // A tap pressed and released before any update still shows once in both masks, and the update
  // leaves it neither pressed nor held.
  CGame::gameCanvas->keyPressed('8');
  CGame::gameCanvas->keyReleased('8');
  EXPECT_EQ(CGame::keysPressed, 0x100) << "pressed and released in one frame still counts";
  EXPECT_EQ(CGame::keysReleased, 0x100);
  CGame::key_updateKey();
  EXPECT_EQ(CGame::keysHeld, 0);
  EXPECT_EQ(CGame::keysPressed, 0);
}

TEST_F(KeyTest, WhichKeysAreTaken) {
  struct Case {
    const char* why;
    bool inputOn;
    int32_t state, screenCode, code, bit;
  };
  // Before the first touch only a soft key passes, and after it -5, -1 and -4 are dropped. State 2
  // drops soft keys but takes digits, state 6 drops soft keys only on screen code 1, and state 5
  // on screen code 1 drops digits.
  const Case cases[] = {
      {"a digit before the first touch", false, 1, -1, '5', 0},
      {"a soft key before the first touch", false, 1, -1, -6, 0x40000},
      {"the phone's fire key", true, 1, -1, -5, 0},
      {"the phone's up key", true, 1, -1, -1, 0},
      {"the phone's right key", true, 1, -1, -4, 0},
      {"a soft key in the sound question", true, 2, -1, -7, 0},
      {"a digit in the sound question", true, 2, -1, '5', 0x20},
      {"a soft key on screen code 1", true, 6, 1, -6, 0},
      {"a soft key elsewhere", true, 6, 4, -7, 0x20000},
      {"star", true, 6, 4, '*', 0x800},
      {"a digit while the main menu flies in waits", true, 5, 1, '8', 0},
  };
  for (const Case& c : cases) {
    CGame::key_resetKey();
    CGame::keyInputOn = c.inputOn;
    setState(c.state);
    CGame::menuScreenCode = c.screenCode;
    CGame::gameCanvas->keyPressed(c.code);
    EXPECT_EQ(CGame::keysPressed, c.bit) << c.why;
  }
}

TEST_F(KeyTest, TwoQuickPressesCountTwiceOneFrameApart) {
  struct Case {
    const char* why;
    int32_t firstState;  // the frame the presses come in; the next ones run in the next state
    int32_t selectDelay;  // frames the chosen main-menu entry's button still plays, -1 none chosen
    int32_t nextState;
    int32_t firstFramePresses;
  };
  // Both taps come in one frame. Whether the first frame shows one depends on the state, but over
  // four frames exactly two show and the fourth shows none, so UpdatePointerEvents hands the rest
  // out in later frames.
  const Case cases[] = {{"pressed while the main menu flies in", 5, -1, 6, 0},
                        {"pressed twice in one frame", 6, -1, 6, 1},
                        {"pressed while the chosen entry's button plays", 6, 2, 53, 0}};
  for (const Case& c : cases) {
    CGame::key_resetKey();
    CGame::keyInputOn = true;
    CGame::menuScreenCode = 1;
    CGame::mainMenuDelay = c.selectDelay;
    setState(c.firstState);
    for (int i = 0; i < 2; i++) {
      CGame::gameCanvas->keyPressed('8');
      CGame::gameCanvas->keyReleased('8');
    }
    std::vector<int32_t> presses;
    for (int frame = 0; frame < 4; frame++) {
      if (frame == 1) setState(c.nextState);
      CGame::UpdatePointerEvents();
      // A frame counts only when keysPressed is exactly the bit of '8', 0x100.
      presses.push_back(CGame::keysPressed == 0x100 ? 1 : 0);
      CGame::key_updateKey();
    }
    EXPECT_EQ(presses[0], c.firstFramePresses) << c.why;
    EXPECT_EQ(presses[0] + presses[1] + presses[2] + presses[3], 2) << c.why;
    EXPECT_EQ(presses[3], 0) << c.why;
  }
  // resetShell leaves mainMenuDelay alone, so it goes back to -1, none chosen, for the tests
  // after.
  CGame::mainMenuDelay = -1;
}

TEST_F(KeyTest, TouchesBecomeGamePoints) {
  // A touch at (x, y) on the 480 by 800 portrait screen becomes game point (y, 480 - x): (0, 0)
  // gives (0, 480), (11, 30) gives (30, 469) and (479, 799) gives (799, 1). The first touch also
  // turns key input on.
  CGame::gameCanvas->pointerPressed(0, 0);
  EXPECT_TRUE(CGame::keyInputOn);
  EXPECT_TRUE(CGame::pointerDown);
  EXPECT_EQ(CGame::pressX, 0);
  EXPECT_EQ(CGame::pressY, 480);
  CGame::gameCanvas->pointerDragged(10, 20);
  EXPECT_FALSE(CGame::dragging) << "one drag point is no drag yet";
  CGame::gameCanvas->pointerDragged(11, 30);
  EXPECT_TRUE(CGame::dragging);
  EXPECT_EQ(CGame::dragX, 30);
  EXPECT_EQ(CGame::dragY, 469);
  // The release keeps only its own point: the press and drag points go back to -1, dragging ends
  // and no pad key stays held.
  CGame::gameCanvas->pointerReleased(479, 799);
  EXPECT_FALSE(CGame::pointerDown);
  EXPECT_EQ(CGame::releaseX, 799);
  EXPECT_EQ(CGame::releaseY, 1);
  EXPECT_EQ(CGame::pressX, -1);
  EXPECT_EQ(CGame::dragX, -1);
  EXPECT_FALSE(CGame::dragging);
  EXPECT_EQ(CGame::padKeyHeld, CGame::kNoPadKey);
}

TEST_F(KeyTest, BoxesIncludeTheirEdgesAndConsumeWhenAsked) {
  struct Case {
    int32_t x, y, w, h;
    bool inside;
  };
  // A box holds a point when x <= px <= x + w and y <= py <= y + h. A zero-sized box on (100, 50)
  // holds it, and (90, 40, 10, 10) holds it on its corner. A width of 9 stops at 99, and boxes
  // starting at x 101 or y 51 miss.
  const Case boxes[] = {{100, 50, 0, 0, true},  {90, 40, 10, 10, true}, {101, 50, 10, 10, false},
                        {90, 40, 9, 10, false}, {0, 0, 800, 480, true}, {100, 51, 5, 5, false}};
  for (const Case& b : boxes) {
    CGame::releaseX = 100, CGame::releaseY = 50;
    CGame::pressX = 100, CGame::pressY = 50;
    CGame::dragX = 100, CGame::dragY = 50;
    EXPECT_EQ(CGame::isPointerReleasedInBox(b.x, b.y, b.w, b.h, false), b.inside);
    EXPECT_EQ(CGame::isPointerClickedInBox(b.x, b.y, b.w, b.h, false), b.inside);
    EXPECT_EQ(CGame::isPointerDraggingStartInBox(b.x, b.y, b.w, b.h, false), b.inside);
    EXPECT_EQ(CGame::isPointerDraggingInBox(b.x, b.y, b.w, b.h, false), b.inside);
  }
  CGame::releaseX = 100, CGame::releaseY = 50;
  // With consume true a hit clears the point it used, so the same call misses the second time.
  EXPECT_TRUE(CGame::isPointerReleasedInBox(0, 0, 800, 480, true));
  EXPECT_FALSE(CGame::isPointerReleasedInBox(0, 0, 800, 480, true)) << "consumed";
  CGame::pressX = 100, CGame::pressY = 50;
  EXPECT_TRUE(CGame::isPointerClickedInBox(0, 0, 800, 480, true));
  EXPECT_EQ(CGame::pressX, -1);
  CGame::pressX = 100, CGame::pressY = 50;
  CGame::dragX = 100, CGame::dragY = 50;
  EXPECT_TRUE(CGame::isPointerDraggingStartInBox(0, 0, 800, 480, true));
  // The drag-start test clears the press point, yet the drag test still hits and then clears
  // dragX.
  EXPECT_EQ(CGame::pressY, -1);
  EXPECT_TRUE(CGame::isPointerDraggingInBox(0, 0, 800, 480, true));
  EXPECT_EQ(CGame::dragX, -1);
}

TEST_F(KeyTest, DragDirections) {
  struct Case {
    int32_t dx, dy, previous, dir;
  };
  // In these rows a larger +x gives 1, -x gives 0, +y gives 3 and -y gives 2. A drag with a zero
  // component, (10, 0) or (0, -10), keeps the direction from before, which is why those rows give
  // 2 and 1.
  const Case cases[] = {{10, 0, 2, 2},  {0, -10, 1, 1},  {-5, -5, 3, 0},  {5, 5, 0, 3},
                        {-5, 5, 0, 3},  {5, -5, 0, 2},   {10, 3, 0, 1},   {3, 10, 0, 3},
                        {-10, 3, 1, 0}, {3, -10, 0, 2},  {10, -3, 0, 1},  {-3, -10, 0, 2},
                        {-10, -3, 1, 0}};
  for (const Case& c : cases) {
    CGame::dragDir = c.previous;
    CGame::pressX = 400, CGame::pressY = 240;
    CGame::dragX = 400 + c.dx, CGame::dragY = 240 + c.dy;
    ASSERT_TRUE(CGame::isPointerDraggingInBox(0, 0, 800, 480, false));
    EXPECT_EQ(CGame::dragDX, c.dx);
    EXPECT_EQ(CGame::dragDY, c.dy);
    EXPECT_EQ(CGame::dragDir, c.dir) << c.dx << "," << c.dy;
  }
}

TEST_F(KeyTest, ATouchReleasedAnywhereOnTheTitleIsKeyFive) {
  // On state 3 a release anywhere, even in the far corner, is turned by UpdatePointerEvents into
  // key 5, 0x20, pressed and released at once.
  setState(3);
  CGame::gameCanvas->pointerPressed(470, 790);
  CGame::gameCanvas->pointerReleased(470, 790);
  CGame::UpdatePointerEvents();
  EXPECT_EQ(CGame::keysPressed, 0x20);
  EXPECT_EQ(CGame::keysReleased, 0x20);
  EXPECT_EQ(CGame::releaseX, -1) << "the release was consumed";
  CGame::key_resetKey();
  setState(5);
  CGame::gameCanvas->pointerReleased(470, 790);
  CGame::UpdatePointerEvents();
  EXPECT_EQ(CGame::keysPressed, 0) << "only the title";
}

}  // namespace
}  // namespace sorv::test
