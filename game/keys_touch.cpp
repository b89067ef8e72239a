// Keys and touch: MIDP key codes into the game's four key masks, stylus points into game
// coordinates, the box tests that screens hit-test with, and the per-frame touch step.
#include <cstdlib>

#include "game/cgame.h"
#include "promo/igp.h"
#include "runtime/frames.h"
#include "runtime/lang_system.h"
#include "runtime/static_class.h"

namespace sorv {

namespace {

constexpr int32_t kSoftLeft = -6;
constexpr int32_t kSoftRight = -7;
constexpr int32_t kFire = -5;
constexpr int32_t kUp = -1;
constexpr int32_t kKey5 = 53;
// The main menu's screen code; the soft keys are not taken on it.
constexpr int32_t kMainMenuScreen = 1;

struct KeyBit {
  int32_t code;
  int32_t bit;
};

constexpr KeyBit kKeyTable[] = {
    {35, 0x400},    {42, 0x800},    {-1, 0x4000},   {-2, 0x8000},   {-3, 0x1000},
    {-4, 0x2000},   {-5, 0x10000},  {-6, 0x40000},  {-7, 0x20000},
};

bool isSoftKey(int32_t code) { return code == kSoftLeft || code == kSoftRight; }

bool inPromoScreen() {
  const int32_t state = CGame::GET_CURRENT_STATE();
  return state == CGame::kPromoState || state == CGame::kVipState;
}

// A stylus event at panel point (x, y): game point (y, 480 - x); any touch turns key input on.
void touchAt(int32_t x, int32_t y, int32_t& gx, int32_t& gy) {
  gx = y;
  gy = CGame::kGameHeight - x;
  CGame::keyInputOn = true;
}

bool inBox(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h) {
  return px >= x && px <= x + w && py >= y && py <= y + h;
}

// Direction of a drag vector: 0 left, 1 right, 2 up, 3 down; unchanged when an axis is 0.
int32_t directionOf(int32_t dx, int32_t dy, int32_t previous) {
  if (dx > 0 && dy > 0) return dx > dy ? 1 : 3;
  if (dx > 0 && dy < 0) return dx <= -dy ? 2 : 1;
  if (dx < 0 && dy > 0) return -dx > dy ? 0 : 3;
  if (dx < 0 && dy < 0) return dx > dy ? 2 : 0;
  return previous;
}

}  // namespace

int32_t CGame::key_keyConvert(int32_t keyCode) {
  if (keyCode >= '0' && keyCode <= '9') return 1 << (keyCode - '0');
  for (const KeyBit& k : kKeyTable) {
    if (k.code == keyCode) return k.bit;
  }
  return 0;
}

namespace {

// Keys not taken: all but the soft keys before the first touch, the phone's d-pad and fire
// (the pad and soft-key boxes make those), and the soft keys where a screen has none.
bool keyRefused(int32_t keyCode) {
  if (!CGame::keyInputOn && !isSoftKey(keyCode)) return true;
  if (keyCode >= kFire && keyCode <= kUp) return true;
  return isSoftKey(keyCode) &&
         (CGame::GET_CURRENT_STATE() == CGame::kSoundQuestionState || CGame::menuScreenCode == kMainMenuScreen);
}

// Presses the frame cannot take wait here, and are given one a frame once it can: those made
// while the main menu's labels fly in (it reads no keys then, and its hand-over to the resting
// menu clears the masks), those made while a chosen entry's button plays (the screen it opens
// clears the masks as it comes), and a key pressed again in the frame that already pressed and
// released it (the masks hold one press a key). Two quick presses thus move a menu twice.
constexpr int32_t kPendingKeysKept = 8;
int32_t pendingKeys[kPendingKeysKept];
int32_t pendingKeyCount = 0;

void forgetPendingKeys() { pendingKeyCount = 0; }

// The main menu's labels fly in, or the entry chosen on it has not run yet.
bool mainMenuInTransition() {
  const int32_t state = CGame::GET_CURRENT_STATE();
  if (state == CGame::kMainMenuState) return true;
  return state == CGame::kMenuState && CGame::menuScreenCode == kMainMenuScreen && CGame::mainMenuDelay >= 0;
}

void holdPress(int32_t keyCode) {
  if (pendingKeyCount < kPendingKeysKept) pendingKeys[pendingKeyCount++] = keyCode;
}

void pressKey(int32_t keyCode) {
  if (keyRefused(keyCode)) return;
  const int32_t bit = CGame::key_keyConvert(keyCode);
  if (bit == 0) return;
  if (mainMenuInTransition() || (CGame::keysReleased & CGame::keysHeld & bit) != 0) return holdPress(keyCode);
  // A key already held does not repeat.
  if ((CGame::keysHeld & bit) != 0) return;
  CGame::keysHeld |= bit;
  CGame::keysPressed |= bit;
}

void releaseKey(int32_t keyCode) {
  if (!CGame::keyInputOn && !isSoftKey(keyCode)) return;
  const int32_t bit = CGame::key_keyConvert(keyCode);
  if ((CGame::keysHeld & bit) != 0) CGame::keysReleasedHeld |= bit;
  CGame::keysReleased |= bit;
}

// The oldest waiting press, pressed and released in this frame.
void givePendingKey() {
  const int32_t keyCode = pendingKeys[0];
  pendingKeyCount--;
  for (int32_t i = 0; i < pendingKeyCount; i++) pendingKeys[i] = pendingKeys[i + 1];
  pressKey(keyCode);
  releaseKey(keyCode);
}

}  // namespace

SORV_STATIC_INIT(kCGame, forgetPendingKeys);

void CGame::keyPressed(int32_t keyCode) {
  SORV_FRAME("CGame.keyPressed(I)V");
  pressKey(keyCode);
}

void CGame::keyReleased(int32_t keyCode) {
  SORV_FRAME("CGame.keyReleased(I)V");
  releaseKey(keyCode);
}

void CGame::key_updateKey() {
  keysPressed = 0;
  keysHeld &= ~keysReleased;
  keysReleased = 0;
  keysReleasedHeld = 0;
}

void CGame::key_resetKey() {
  keysPressed = 0;
  keysHeld = 0;
  keysReleased = 0;
  keysReleasedHeld = 0;
  releaseX = -1;
  releaseY = -1;
}

void CGame::pointerPressed(int32_t x, int32_t y) {
  SORV_FRAME("CGame.pointerPressed(II)V");
  int32_t gx, gy;
  touchAt(x, y, gx, gy);
  pointerDown = true;
  if (inPromoScreen()) IGP::pointerPressedIGP(gx, gy);
  releaseX = -1;
  releaseY = -1;
  pressX = gx;
  pressY = gy;
  pressTime = System::currentTimeMillis();
}

void CGame::pointerReleased(int32_t x, int32_t y) {
  SORV_FRAME("CGame.pointerReleased(II)V");
  int32_t gx, gy;
  touchAt(x, y, gx, gy);
  pointerDown = false;
  if (inPromoScreen()) IGP::pointerReleasedIGP(gx, gy);
  pressX = -1;
  pressY = -1;
  pressTime = -1;
  dragX = -1;
  dragY = -1;
  releaseX = gx;
  releaseY = gy;
  dragDX = 0;
  dragDY = 0;
  dragging = false;
  padOkDown = false;
  padLobDown = false;
  padOkPressed = false;
  releaseKey(padKeyHeld);
  padKeyHeld = kNoPadKey;
}

void CGame::pointerDragged(int32_t x, int32_t y) {
  SORV_FRAME("CGame.pointerDragged(II)V");
  int32_t gx, gy;
  touchAt(x, y, gx, gy);
  if (inPromoScreen()) IGP::updatePointerDragged(gx, gy);
  if (dragX != -1 || dragY != -1) dragging = true;
  dragX = gx;
  dragY = gy;
}

bool CGame::isPointerReleasedInBox(int32_t x, int32_t y, int32_t w, int32_t h, bool consume) {
  if (!inBox(releaseX, releaseY, x, y, w, h)) return false;
  if (consume) releaseX = releaseY = -1;
  return true;
}

bool CGame::isPointerClickedInBox(int32_t x, int32_t y, int32_t w, int32_t h, bool consume) {
  if (!inBox(pressX, pressY, x, y, w, h)) return false;
  if (consume) pressX = -1;
  return true;
}

bool CGame::isPointerDraggingStartInBox(int32_t x, int32_t y, int32_t w, int32_t h, bool consume) {
  if (!inBox(dragX, dragY, x, y, w, h)) return false;
  if (consume) pressX = pressY = -1;
  return true;
}

bool CGame::isPointerDraggingInBox(int32_t x, int32_t y, int32_t w, int32_t h, bool consume) {
  if (!inBox(dragX, dragY, x, y, w, h)) return false;
  dragDX = dragX - pressX;
  dragDY = dragY - pressY;
  dragDir = directionOf(dragDX, dragDY, dragDir);
  if (consume) dragX = dragY = -1;
  return true;
}

void CGame::UpdatePointerEvents() {
  SORV_FRAME("CGame.UpdatePointerEvents()V");
  if (softKeysRequested) detectSoftKeys();
  const int32_t state = GET_CURRENT_STATE();
  if (state == CGame::kTitleState && isPointerReleasedInBox(0, 0, kGameWidth, kGameHeight, true)) {
    pressKey(kKey5);
    releaseKey(kKey5);
  }
  if (state == CGame::kMatchState || state == CGame::kTrainingState) UpdateVirtualPad();
  if (pendingKeyCount > 0 && !mainMenuInTransition()) givePendingKey();
  keyInputOn = true;
}

}  // namespace sorv
