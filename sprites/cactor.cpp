/*
 * Plays one animation of a sprite per actor. setSprite resets the frame, timer and flags; each
 * update paints the shown frame, then counts one tick and moves on once the tick count reaches the
 * frame's time. A frame's time comes from ownFrameTimes when that table covers the frame,
 * otherwise from the sprite, and frames whose own time is 0 are stepped over. Leaving the
 * animation either ends it (negative loopFrame, update returns -1) or jumps to loopFrame. The
 * shared framesHeld flag, like paused, freezes actors on their shown frame.
 */
#include "sprites/cactor.h"

#include "device/graphics.h"
#include "runtime/static_class.h"
#include "sprites/anim.h"
#include "sprites/asprite.h"
#include "sprites/game_hooks.h"

namespace sorv {

SORV_REF_FIELDS(CActor, SORV_REF_OFFSET(CActor, sprite), SORV_REF_OFFSET(CActor, ownFrameTimes));

namespace {

// Passed as loopFrame, setSprite turns it into count - 1, so a run past the end lands back on the
// last frame: with 5 frames the actor keeps returning to frame 4.
constexpr int32_t kHoldLastFrame = -2;
// Slot 2's animation 13 is drawn unmirrored even on a remapped actor.
constexpr int32_t kUnmirroredSlot = 2, kUnmirroredAnimation = 13;
// Only states 40..44 make getPlayerSprite search the sprite tables; in state 44 only the first
// table is searched.
constexpr int32_t kFirstMatchState = 40, kLastMatchState = 44, kStateWithoutSecondTable = 44;
// Table entries at index 3 or above give slot index - 3, so entries 0 and 3 both give slot 0.
constexpr int32_t kPartnerSlotOffset = 3;

void resetFramesHeld() { CActor::framesHeld = false; }

}  // namespace

bool CActor::framesHeld = false;

SORV_STATIC_INIT(kCActor, resetFramesHeld);

CActor* CActor::create(ASprite* sprite, int32_t animation, int32_t loopFrame) {
  CActor* actor = newObject<CActor>();
  if (actor != nullptr) actor->setSprite(sprite, animation, loopFrame, false);
  return actor;
}

// Without a sprite the count is 0, so no frame index is in range.
int32_t CActor::frameCount() { return isNull(sprite) ? 0 : sprite->GetAFrames(animation); }

int32_t CActor::ownTime(int32_t f) {
  if (isNull(ownFrameTimes) || !ownFrameTimes->inBounds(f)) return -1;
  return ownFrameTimes->elements()[f];
}

// Stops at the first frame whose own time is not 0, which includes any frame outside the table
// (ownTime -1), so the walk ends at the table's edge at the latest. Own times {0,0,3} from f = 0
// forward give 2.
int32_t CActor::pastZeroOwnTimes(int32_t f, int32_t step) {
  while (ownTime(f) == 0) f += step;
  return f;
}

void CActor::skipZeroOwnTimes(int32_t step) {
  const int32_t past = pastZeroOwnTimes(currentFrame, step);
  // A moved-to frame starts its time afresh.
  if (past != currentFrame) timer = 0;
  currentFrame = past;
}

int32_t CActor::getNextFrameIndex() {
  if (isNull(sprite) || paused || framesHeld) return currentFrame;
  const int32_t step = backwards ? -1 : 1;
  const int32_t frame = pastZeroOwnTimes(currentFrame, step);
  const int32_t own = ownTime(frame);
  const int32_t count = frameCount();
  int32_t frameTime = own;
  // A frame outside the animation gets time 0 and so moves on at once.
  if (own < 0) frameTime = frame >= 0 && frame < count ? sprite->GetAFrameTime(animation, frame) : 0;
  // update's own count: the frame moves on when this update's tick reaches its time.
  const int32_t ticked = frame != currentFrame ? 1 : timer + 1;
  if (ticked < frameTime) return frame;
  // No looping here: a forward run gives count and a backward run gives -1 at the edge.
  return pastZeroOwnTimes(frame + step, step);
}

void CActor::setSprite(ASprite* newSprite, int32_t newAnimation, int32_t newLoopFrame,
                       bool playBackwards) {
  sprite = newSprite;
  loopFrame = newLoopFrame;
  timer = 0;
  animation = newAnimation;
  backwards = playBackwards;
  if (remap) {
    // sprite is assigned first because getPlayerSprite searches for it; frameCount below then
    // reads the remapped animation.
    const int32_t slot = getPlayerSprite();
    if (slot != -1) animation = ANIM::remapped(slot, animation);
  }
  const int32_t count = frameCount();
  // With no frames, a backward start is frame -1.
  currentFrame = backwards ? count - 1 : 0;
  paused = ended = onLastFrame = false;
  shownFrame = currentFrame;
  if (loopFrame == kHoldLastFrame) loopFrame = count - 1;
}

int32_t CActor::getPlayerSprite() {
  const GameHooks& game = gameHooks();
  const int32_t state = game.currentState();
  if (state < kFirstMatchState || state > kLastMatchState) return 1;
  ObjectArray* first = game.actionSprites0();
  ObjectArray* second = state == kStateWithoutSecondTable ? nullptr : game.actionSprites1();
  if (isNull(first) || (state != kStateWithoutSecondTable && isNull(second))) return -1;
  for (int32_t i = 0; i < first->length; i++) {
    // The second table may be shorter than the first; it is read only inside its bounds.
    const bool found = first->elements()[i] == sprite ||
                       (!isNull(second) && second->inBounds(i) && second->elements()[i] == sprite);
    if (found && !isNull(sprite)) return i >= kPartnerSlotOffset ? i - kPartnerSlotOffset : i;
  }
  return -1;
}

int32_t CActor::update(Graphics* g, int32_t x, int32_t y) {
  if (isNull(sprite)) return -1;
  const int32_t step = backwards ? -1 : 1;
  const int32_t count = frameCount();
  const bool held = paused || framesHeld;
  // Stays 0 for a frame outside the animation, so the next tick moves past it.
  int32_t frameTime = 0;
  if (!held) {
    skipZeroOwnTimes(step);
    const int32_t own = ownTime(currentFrame);
    if (own >= 0) {
      frameTime = own;
    } else if (currentFrame >= 0 && currentFrame < count) {
      frameTime = sprite->GetAFrameTime(animation, currentFrame);
    }
  }
  if (!isNull(g)) {
    const int32_t frame = held ? shownFrame : currentFrame;
    if (frame >= 0 && frame < count) {
      const int32_t slot = remap ? getPlayerSprite() : -1;
      // Outside a match getPlayerSprite gives 1, so a remapped actor is drawn flipped there too;
      // -1 (remap off or not a player's) draws unflipped.
      if (slot != -1 && !(slot == kUnmirroredSlot && animation == kUnmirroredAnimation)) {
        sprite->PaintAFrame(g, animation, frame, x, y, ASprite::kFlipX);
      } else {
        sprite->PaintAFrame(g, animation, frame, x, y);
      }
    }
  }
  // Held actors paint their shown frame but keep currentFrame and timer untouched.
  if (held) return currentFrame;
  shownFrame = currentFrame;
  // Reaching rather than equalling: a frame time of 0 moves on at once.
  if (++timer >= frameTime) {
    currentFrame += step;
    timer = 0;
    skipZeroOwnTimes(step);
  }
  if (backwards ? currentFrame >= 0 : currentFrame < count) return currentFrame;
  timer = 0;
  // Ends on the edge frame (last forward, 0 backward) with ended set; with no frames that edge is
  // -1.
  if (loopFrame < 0) {
    currentFrame = backwards ? 0 : count - 1;
    ended = true;
    return -1;
  }
  // Landing on the last frame by looping, as kHoldLastFrame does, sets onLastFrame.
  if (loopFrame == count - 1) onLastFrame = true;
  currentFrame = loopFrame;
  return currentFrame;
}

int32_t CActor::update(int32_t x, int32_t y) { return update(gameHooks().gfx(), x, y); }

int32_t CActor::update() { return update(nullptr, 0, 0); }

void CActor::setAlpha(int32_t alpha) {
  if (!isNull(sprite)) sprite->setAlpha(alpha);
}

void CActor::paintCurrentFrame(Graphics* g, int32_t x, int32_t y) {
  if (isNull(sprite)) return;
  // Only paused selects shownFrame here, not framesHeld; nothing advances.
  sprite->PaintAFrame(g, animation, paused ? shownFrame : currentFrame, x, y);
}

void CActor::SetCurrentFrame(int32_t frame, bool replay) {
  timer = 0;
  ended = onLastFrame = false;
  if (replay) {
    currentFrame = backwards ? frameCount() - 1 : 0;
    // Replay counts ticks, not frames: with every frame time 2, frame = 3 leaves frame 1 with
    // timer 1.
    for (int32_t i = 0; i < frame; i++) update();
  } else {
    // -1 selects the last frame; other values are taken unchecked.
    currentFrame = frame == -1 ? frameCount() - 1 : frame;
  }
  shownFrame = currentFrame;
}

int32_t CActor::getFrameDistance(int32_t frame) {
  const int32_t count = frameCount();
  // Without a sprite the count is 0, so any frame of 0 or more gives -1 and the sprite is never
  // read.
  if (frame >= count) return -1;
  const int32_t last = frame == -1 ? count - 1 : frame;
  int32_t total = 0;
  // Sums frames 0..last inclusive: times {2,3,4} with frame 1 give 5, with -1 give 9.
  for (int32_t i = 0; i <= last; i++) {
    const int32_t own = ownTime(i);
    total += own >= 0 ? own : sprite->GetAFrameTime(animation, i);
  }
  return total;
}

}  // namespace sorv
