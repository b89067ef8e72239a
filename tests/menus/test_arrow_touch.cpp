// The arrows' touch, shared by every menu screen: a release in the box wins and is consumed,
// a press shows, and a held-only arrow ignores a press point left without the pointer down.
#include <gtest/gtest.h>

#include "game/cgame.h"
#include "menus/arrow_touch.h"
#include "tests/menus/menu_fixture.h"

namespace sorv::test {
namespace {

using arrow_touch::Touch;

constexpr int32_t kX = 100, kY = 200, kW = 50, kH = 40;

class ArrowTouchTest : public MenuTest {
 protected:
  static void pointer(bool down, int32_t pressX, int32_t releaseX) {
    CGame::pointerDown = down;
    CGame::pressX = pressX;
    CGame::pressY = pressX < 0 ? -1 : kY + 5;
    CGame::releaseX = releaseX;
    CGame::releaseY = releaseX < 0 ? -1 : kY + 5;
  }
};

TEST_F(ArrowTouchTest, ReleaseWinsAndIsConsumedPressCountsWhileHeldWhereAsked) {
  struct Case {
    const char* name;
    bool down;
    int32_t pressX, releaseX;
    bool heldOnly;
    Touch expected;
  };
  const Case cases[] = {
      {"release inside", false, -1, kX + 1, true, Touch::kReleased},
      {"release beats a press inside", true, kX + 1, kX + 1, false, Touch::kReleased},
      {"release past the far edge", false, -1, kX + kW + 1, false, Touch::kNone},
      {"press held on the far edge", true, kX + kW, -1, true, Touch::kPressed},
      {"press point without the pointer down, held only", false, kX + 1, -1, true, Touch::kNone},
      {"press point without the pointer down", false, kX + 1, -1, false, Touch::kPressed},
      {"press outside", true, kX - 1, -1, false, Touch::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pointer(c.down, c.pressX, c.releaseX);
    EXPECT_EQ(arrow_touch::of(kX, kY, kW, kH, c.heldOnly), c.expected);
    if (c.expected == Touch::kReleased) {
      EXPECT_EQ(CGame::releaseX, -1) << "the release is consumed";
    } else {
      EXPECT_EQ(CGame::releaseX, c.releaseX);
    }
    EXPECT_EQ(CGame::pressX, c.pressX) << "a press is never consumed";
  }
  pointer(false, -1, -1);
}

}  // namespace
}  // namespace sorv::test
