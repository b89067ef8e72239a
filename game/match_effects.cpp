// Effects the match and the special pause switch on during play: speed lines, floating
// hints, the rolling serve-speed digits, the weather (drizzle and the rain interruption),
// the thunder serve's shake and the dust puffs. A player's screen point, sprite set and
// slide dust are read from the player itself.
#include <algorithm>

#include "device/graphics.h"
#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/ctennis.h"
#include "runtime/frames.h"
#include "runtime/static_class.h"
#include "runtime/string.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"

namespace sorv {

namespace {

// Floating hint record fields.
constexpr int32_t kHintX = 0, kHintY = 1, kHintLife = 2, kHintStart = 3, kHintPalette = 4, kHintFields = 5;
// Hints are pulled onto the screen during their first frames.
constexpr int32_t kHintSettleFrames = 2;
// Indices into animatedNumberDigits. Index 0 holds the hundreds, 1 the tens and 2 the units, so
// the roll runs from index 2 down to 0.
constexpr int32_t kHundreds = 0, kTens = 1, kUnits = 2;
constexpr int32_t kRainBarTexts = 1, kRainBarText = 71, kRainBarLength = 14;
constexpr int32_t kRainBars = 12;
constexpr int32_t kRainEndKeys = 0x70020;  // 5, fire and both soft keys
constexpr int32_t kRainVeil = 0x19000000;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kThunderFrames = 5, kShake = 5;
constexpr int32_t kDustSteps = 4, kDustAlpha = 75, kDustRise = 8;
// Half of the 480-pixel game height. The black-bar band in drawRain is measured outward from this
// middle line.
constexpr int32_t kHalfHeight = 240;

// Returns the five-field int record of a hint slot. It gives null when the hint data array was
// never made.
IntArray* hintRecord(int32_t slot) {
  ObjectArray* data = CGame::floatHintData;
  return isNull(data) ? nullptr : static_cast<IntArray*>(aload(data, slot));
}

int32_t hintField(int32_t slot, int32_t field) { return aload(hintRecord(slot), field); }

// Clearing the text is what frees a slot. Both hintFree and drawFloatHints take a null text as "no
// hint here".
void freeHint(int32_t slot) {
  astore(CGame::floatHintText.get(), slot, static_cast<Object*>(nullptr));
  astore(CGame::floatHintFont.get(), slot, static_cast<Object*>(nullptr));
}

// A slot counts as free once its life has run past its start frame. For example, with start 100
// and life 30, it is free at matchFrame 131. A hint delayed into the future has a negative age, so
// it is never free.
bool hintFree(int32_t slot) {
  if (isNull(aload(CGame::floatHintText.get(), slot))) return true;
  return CTennis::matchFrame - hintField(slot, kHintStart) > hintField(slot, kHintLife);
}

// The digit of the rolling number at index d, and its target digit.
int32_t digit(int32_t d) { return aload(CGame::animatedNumberDigits.get(), d); }
void setDigit(int32_t d, int32_t v) { astore(CGame::animatedNumberDigits.get(), d, v); }

// Weather never comes in the main tournament or in a training match. It also stays off while
// setIndex is still 0.
bool weatherBarred() {
  return CGame::isMainTournament() || CTennis::isTrainingMatch() || CTennis::setIndex < 1;
}

// True once more frames than barDuration have passed since the bar message started at barStart.
bool rainBarOver() { return CGame::frameCounter - CTennis::barStart > CTennis::barDuration; }

// An actor without a sprite has nothing left to show.
bool actorDone(CActor* a) { return isNull(a) || isNull(a->sprite) || a->ended; }

// With no player, the side flag is false and the roster index is 0. The actor plays anim on sprite
// 2 of that player's set.
CActor* rainActorFor(CPlayer* p, int32_t anim) {
  const bool set = !isNull(p) && p->userTeamSide;
  const int32_t character = isNull(p) ? 0 : p->rosterIndex;
  return CActor::create(CTennis::getPlayerSprite(set, character, 2), anim, -1);
}

// Index 0 is the player's screen x and index 1 its y. Both read 0 when the player has no screen
// position.
int32_t screenCoord(CPlayer* p, int32_t i) { return isNull(p->screenPos) ? 0 : aload(p->screenPos, i); }

void paintAt(CActor* a, CPlayer* p) {
  if (isNull(a) || isNull(p)) return;
  a->paintCurrentFrame(CGame::gfx, screenCoord(p, 0), screenCoord(p, 1));
}

// Sets every flag to its idle value and builds the hint, digit and rain arrays. Each of the
// kFloatHints slots gets a five-field record, but only if the data array itself was made.
void resetEffects() {
  CGame::animatedNumberActive = false;
  CGame::animatedNumberPhase = 1;
  CGame::animatedNumberValue = CGame::animatedNumberTick = 0;
  CGame::animatedNumberStep = 1;
  CGame::serveSpeedTarget = 0;
  CGame::rainMoving = true;
  CGame::drizzleOn = CGame::rainInterruptionDone = CGame::rainBufferPainted = false;
  CGame::screenCovered = false;
  CGame::playersShown = true;
  CGame::thunderFrames = CGame::speShakeX = CGame::speShakeY = 0;
  CGame::speQuitting = false;
  CGame::dustEnabled = false;
  CGame::floatHintText = Array::newObjectArray(0, CGame::kFloatHints);
  CGame::floatHintFont = Array::newObjectArray(0, CGame::kFloatHints);
  CGame::floatHintData = Array::newObjectArray(0, CGame::kFloatHints);
  for (int32_t i = 0; i < CGame::kFloatHints && !isNull(CGame::floatHintData.get()); i++)
    astore(CGame::floatHintData.get(), i, static_cast<Object*>(Array::newIntArray(kHintFields)));
  CGame::animatedNumberDigits = Array::newIntArray(3);
  CGame::rainX = Array::newIntArray(CGame::kRainStreaks);
  CGame::rainY = Array::newIntArray(CGame::kRainStreaks);
  CGame::rainKind = Array::newByteArray(CGame::kRainStreaks);
}

}  // namespace

SORV_STATIC_INIT(kCGame, resetEffects);

// The centre arguments are ignored. The effect only switches the paint buffer into blur mode.
void CGame::StartSpeedLineEffect(int32_t, int32_t) { enablePaintDirectInBuffer(kPdbBlur, 0); }

// Only a blur buffer is closed, so a buffer opened for another effect stays open.
void CGame::EndSpeedLineEffect() {
  if (pdbKind == kPdbBlur) closePaintDirectInBuffer();
}

// Copies both coordinates into an array made on first use. Later writes to p therefore do not move
// the centre.
void CGame::SetSpeedLineCenterPosition(IntArray* p) {
  SORV_FRAME("CGame.SetSpeedLineCenterPosition([I)V");
  if (isNull(speedLineCentre)) speedLineCentre = Array::newIntArray(2);
  astore(speedLineCentre.get(), 0, aload(p, 0));
  astore(speedLineCentre.get(), 1, aload(p, 1));
}

// Draws only while the blur buffer is active and an actor exists. With no centre set, the lines
// centre on 0,0.
void CGame::DrawSpeedLineEffect(Graphics* g) {
  SORV_FRAME("CGame.DrawSpeedLineEffect(Ljavax/microedition/lcdui/Graphics;)V");
  CActor* actor = speedLineActor;
  if (!pdbActive || pdbKind != kPdbBlur || isNull(actor)) return;
  IntArray* centre = speedLineCentre;
  const int32_t x = isNull(centre) ? 0 : aload(centre, 0), y = isNull(centre) ? 0 : aload(centre, 1);
  actor->update(g, x, y);
}

// Takes the first free slot, or else the hint that started earliest. Its start is matchFrame plus
// delay, so with delay 10 it shows ten frames later.
void CGame::activeFloatHint(String* text, ASprite* font, int32_t palette, int32_t x, int32_t y,
                            int32_t life, int32_t delay) {
  SORV_FRAME("CGame.activeFloatHint(Ljava/lang/String;LASprite;IIIII)V");
  int32_t slot = -1;
  for (int32_t i = 0; i < kFloatHints && slot < 0; i++) {
    if (hintFree(i)) slot = i;
  }
  // Eight live hints: the one started first gives way.
  if (slot < 0) {
    slot = 0;
    for (int32_t i = 1; i < kFloatHints; i++) {
      if (hintField(i, kHintStart) < hintField(slot, kHintStart)) slot = i;
    }
  }
  astore(floatHintText.get(), slot, static_cast<Object*>(text));
  astore(floatHintFont.get(), slot, static_cast<Object*>(font));
  IntArray* record = hintRecord(slot);
  astore(record, kHintX, x);
  astore(record, kHintY, y);
  astore(record, kHintLife, life);
  astore(record, kHintStart, CTennis::matchFrame + delay);
  astore(record, kHintPalette, palette);
}

// Returns true when no hint was drawn this frame. Each drawn hint rises one pixel a frame because
// its stored y drops by one.
bool CGame::drawFloatHints() {
  SORV_FRAME("CGame.drawFloatHints()Z");
  bool drawn = false;
  for (int32_t i = 0; i < kFloatHints; i++) {
    String* text = static_cast<String*>(aload(floatHintText.get(), i));
    if (isNull(text)) continue;
    IntArray* record = hintRecord(i);
    const int32_t age = CTennis::matchFrame - aload(record, kHintStart);
    // A hint is dropped once its age reaches its life. With life 30, it is drawn at ages 0 to 29.
    if (age >= aload(record, kHintLife) && age >= 0) {
      freeHint(i);
      continue;
    }
    // A delayed hint that has not started yet is kept but not drawn.
    if (age < 0) continue;
    ASprite* font = static_cast<ASprite*>(aload(floatHintFont.get(), i));
    if (isNull(font)) {
      reportError("NullPointer");
      freeHint(i);
      continue;
    }
    // World point to screen point, by taking away the court view's offset.
    int32_t sx = aload(record, kHintX) - CTennis::viewX;
    int32_t sy = aload(record, kHintY) - CTennis::viewY;
    font->UpdateStringSize(text);
    const int32_t w = ASprite::textWidth, h = ASprite::textHeight;
    // During the first two frames the point is clamped so the whole text fits on screen, and the
    // result is stored back. For example, with width 60 and screen x 10, x becomes 30.
    if (age < kHintSettleFrames) {
      sx = std::min(std::max(w / 2, sx), kGameWidth - w / 2);
      sy = std::min(std::max(h, sy), kGameHeight);
      astore(record, kHintX, CTennis::viewX + sx);
      astore(record, kHintY, CTennis::viewY + sy);
    }
    const int32_t palette = aload(record, kHintPalette);
    // A palette index outside the font's range leaves the current palette unchanged.
    if (palette >= 0 && palette < font->paletteCount) font->SetCurrentPalette(palette);
    // The hint's point is the bottom middle of the text.
    font->DrawString(gfx, text, sx - w / 2, sy - h, 0);
    astore(record, kHintY, aload(record, kHintY) - 1);
    drawn = true;
  }
  return !drawn;
}

bool CGame::floatHintWithin(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (isNull(floatHintText.get()) || isNull(floatHintFont.get()) || isNull(floatHintData.get())) return false;
  for (int32_t i = 0; i < kFloatHints; i++) {
    if (hintFree(i)) continue;
    auto* text = static_cast<String*>(aload(floatHintText.get(), i));
    auto* font = static_cast<ASprite*>(aload(floatHintFont.get(), i));
    if (isNull(font)) continue;
    // The text's box as drawFloatHints lays it: its bottom middle on the hint's point.
    font->UpdateStringSize(text);
    const int32_t tw = ASprite::textWidth, th = ASprite::textHeight;
    const int32_t left = hintField(i, kHintX) - CTennis::viewX - tw / 2, top = hintField(i, kHintY) - CTennis::viewY - th;
    // Overlap of two boxes with exclusive far edges: boxes that only touch do not count.
    if (left < x + w && x < left + tw && top < y + h && y < top + th) return true;
  }
  return false;
}

// Gives the k-th digit of serveSpeedTarget, counted from the right starting at 1. For 187, k=1
// gives 7, k=2 gives 8 and k=3 gives 1; k=0 gives 0.
int32_t CGame::getMaxSpeedDigit(int32_t k) {
  int32_t v = serveSpeedTarget, d = 0;
  for (int32_t i = 0; i < k; i++) {
    d = v % 10;
    v /= 10;
  }
  return d;
}

void CGame::updateAnimatedNumber() {
  SORV_FRAME("CGame.updateAnimatedNumber()V");
  switch (animatedNumberPhase) {
    // Phase 1 only prepares the roll: the units start at 0 and a place advances on every call.
    case 1:
      animatedNumberPhase = 2;
      animatedNumberStep = 1;
      setDigit(kUnits, 0);
      break;
    case 2:
    case 3:
    case 4: {
      // Units, then tens, then hundreds roll up by two a step to the target's digit; the
      // places still to roll show random digits (hundreds drawn first).
      const int32_t place = kUnits - (animatedNumberPhase - 2);
      animatedNumberTick++;
      const int32_t hundreds = place > kHundreds ? RAND(0, 9) : digit(kHundreds);
      const int32_t tens = place > kTens ? RAND(0, 9) : digit(kTens);
      animatedNumberValue = digit(kUnits) + 10 * tens + 100 * hundreds;
      if (animatedNumberTick != animatedNumberStep) break;
      animatedNumberTick = 0;
      const int32_t target = getMaxSpeedDigit(animatedNumberPhase - 1);
      // Adds two per step and snaps back if it passes the target. For target 7 the shown digit
      // goes 0, 2, 4, 6, 8, then becomes 7.
      if (digit(place) < target) {
        setDigit(place, digit(place) + 2);
        break;
      }
      setDigit(place, target);
      // Once the hundreds settle, the roll stops and the exact target speed is shown.
      if (place == kHundreds) {
        animatedNumberActive = false;
        animatedNumberValue = serveSpeedTarget;
      } else {
        animatedNumberPhase++;
        setDigit(place - 1, 0);
      }
      break;
    }
    default:
      break;
  }
}

// Refused in the barred matches and once rainInterruptionDone is set; otherwise a random draw
// decides.
bool CGame::bEnableRainInterruption() {
  if (weatherBarred() || rainInterruptionDone) return false;
  return RAND(0, 10) < 2;
}

bool CGame::bEnableDrizzle() {
  if (weatherBarred() || drizzleOn) return false;
  return RAND(0, 10) < 1;
}

void CGame::newMatchWeather() {
  drizzleOn = rainInterruptionDone = false;
  screenCovered = false;
  playersShown = true;
  CTennis::rainFlag = false;
}

// Scatters the streaks at random percentages of the screen. Kinds come from RAND(0, 6); kind 0
// streaks still move but are never drawn.
void CGame::initRain() {
  SORV_FRAME("CGame.initRain()V");
  for (int32_t i = 0; i < kRainStreaks; i++) {
    astore(rainX.get(), i, RAND(0, 100) * kGameWidth / 100);
    astore(rainY.get(), i, RAND(0, 100) * kGameHeight / 100);
    astore(rainKind.get(), i, static_cast<int8_t>(RAND(0, 6)));
  }
  drizzleOn = true;
}

void CGame::drawRain(Graphics* g) {
  SORV_FRAME("CGame.drawRain(Ljavax/microedition/lcdui/Graphics;)V");
  if (isNull(g)) return reportError("NullPointer");
  g->setColor(kWhite);
  // While black bars run, only the band between them shows rain.
  if (blackBarsFrames > 0) {
    // With 12 bar frames at step 3, t is 20 * 3 = 60. Closing bars clip rows 60 to 420; opening
    // bars give a top of 180 and a 120-row band.
    const int32_t t = (kHalfHeight / blackBarsFrames) * blackBarsStep;
    const int32_t top = blackBarsClosing ? t : kHalfHeight - t;
    g->setClip(0, top, kGameWidth, (kHalfHeight - top) * 2);
  } else {
    g->setClip(0, 0, kGameWidth, kGameHeight);
  }
  for (int32_t i = 0; i < kRainStreaks; i++) {
    int32_t x = aload(rainX.get(), i), y = aload(rainY.get(), i);
    const int32_t kind = aload(rainKind.get(), i);
    // Each streak falls 45 or 47 rows and drifts 18 columns left per frame, wrapping around the
    // screen. Adding the screen size first keeps the value non-negative before the modulo.
    if (rainMoving && !CTennis::drawOnlyFrame) {
      y = (y + (kind != 0 ? 47 : 45) + kGameHeight) % kGameHeight;
      x = (x - 18 + kGameWidth) % kGameWidth;
      astore(rainX.get(), i, x);
      astore(rainY.get(), i, y);
    }
    if (kind == 0) continue;
    // Drizzle draws short strokes of 3 across and 6 down. Heavy rain draws longer ones of 7 and
    // 13, a dot at the stroke's end, or faint splash pixels.
    switch (drizzleOn ? RAND(1, 2) : RAND(0, 5)) {
      case 0:
      case 1:
        if (drizzleOn) {
          g->drawLine(x, y, x - 3, y + 6);
        } else {
          g->drawLine(x, y, x - 7, y + 13);
        }
        break;
      case 2:
        g->drawLine(x - 7, y + 13, x - 7, y + 13);
        break;
      case 3:
        fillRect(g, kWhite, x - 8, y + 12, 2, 2, RAND(60, 100));
        fillRect(g, kWhite, x - 6, y + 11, 1, 1, RAND(60, 100));
        break;
      case 4:
        fillRect(g, kWhite, x - 10, y + 12, 1, 1, RAND(60, 100));
        fillRect(g, kWhite, x - 7, y + 11, 1, 1, RAND(60, 100));
        fillRect(g, kWhite, x - 4, y + 14, 1, 1, RAND(60, 100));
        fillRect(g, kWhite, x - 7, y + 15, 1, 1, RAND(60, 100));
        break;
      default:
        break;
    }
  }
  g->setClip(0, 0, kGameWidth, kGameHeight);
}

// Drizzle is turned off so the heavy rain shows, and the bars and rain message start. The player's
// actor plays anim 23 at court end 2 and 22 otherwise; the rival's plays 0.
void CGame::initRainInterruption() {
  SORV_FRAME("CGame.initRainInterruption()V");
  initRain();
  drizzleOn = false;
  initBlackScreen(kRainBars, false);
  CTennis::initBarMessage(GetString(kRainBarTexts, kRainBarText), 0, kRainBarLength, true, false, false, false);
  rainActor1 = rainActorFor(CTennis::player, CTennis::courtEnd == 2 ? 23 : 22);
  rainActor2 = rainActorFor(CTennis::rival, 0);
  rainBufferPainted = false;
}

void CGame::updateRainInterruption() {
  SORV_FRAME("CGame.updateRainInterruption()V");
  updateBlackScreen();
  // Once quitting has begun, only the bars keep moving.
  if (speQuitting) return;
  CTennis::updateBarMessage();
  bool ended = false;
  if (rainBarOver()) {
    if (!rainBufferPainted) {
      // The court is painted once without its players: the rain actors stand in their place.
      screenCovered = true;
      playersShown = false;
      updateScreenBuffer(true);
      rainBufferPainted = true;
    }
    if (!isNull(rainActor1)) rainActor1->update();
    if (!isNull(rainActor2)) rainActor2->update();
    ended = actorDone(rainActor1) && actorDone(rainActor2);
  }
  // Fire, 5 or either soft key ends the interruption, and so does both actors finishing. The bars
  // then close, and the court is repainted with its players.
  if ((keysPressed & kRainEndKeys) == 0 && !ended) return;
  initBlackScreen(kRainBars, false);
  deactiveSPEPause();
  playersShown = true;
  updateScreenBuffer(true);
}

// Rain is drawn under a full-screen veil. The actors appear only after the message bar has run.
void CGame::paintRainInterruption() {
  SORV_FRAME("CGame.paintRainInterruption()V");
  if (speQuitting) return;
  drawRain(gfx);
  fillRect(gfx, kRainVeil, 0, 0, kGameWidth, kGameHeight);
  if (!rainBarOver()) return;
  paintAt(rainActor1, CTennis::player);
  paintAt(rainActor2, CTennis::rival);
}

// Each update shakes the picture by up to 5 pixels on each axis. The pause ends after five
// updates.
void CGame::updateThunderServe() {
  thunderFrames++;
  speShakeX = RAND(-kShake, kShake);
  speShakeY = RAND(-kShake, kShake);
  if (thunderFrames >= kThunderFrames) deactiveSPEPause();
}

// Draws a puff only for a sliding player, and only while dust is on. It is drawn at 75 alpha, 8
// pixels above the player's point, and the alpha is reset afterwards.
void CGame::gfx_drawDust(CPlayer* p, bool second) {
  SORV_FRAME("CGame.gfx_drawDust(LCPlayer;Z)V");
  if (isNull(p) || p->slideFlag == 0 || !dustEnabled) return;
  CActor* actor = second ? dustActor1 : dustActor0;
  // The last step of the puff is still drawn; a pause's still steps nothing.
  if (!CTennis::drawOnlyFrame && ++p->dustStep >= kDustSteps) {
    p->dustStep = 0;
    p->slideFlag = 0;
  }
  if (isNull(actor) || isNull(actor->sprite)) return;
  actor->sprite->setAlpha(kDustAlpha);
  actor->update(gfx, screenCoord(p, 0), screenCoord(p, 1) - kDustRise);
  actor->sprite->setAlpha(-1);
}

// All key masks and the touch release point are cleared, so no press made during the pause carries
// into play.
void CGame::deactiveSPEPause() {
  speQuitting = true;
  key_resetKey();
}

}  // namespace sorv
