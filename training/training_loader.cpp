// The training's loader (one step a frame behind the loading screen, then a wait until the
// screen has shown for three seconds), the set-up of a level from fresh objects, and the
// take-down of everything training loaded.
#include <algorithm>
#include <cstdint>

#include "device/shell.h"
#include "device/sound_glue.h"
#include "game/cae.h"
#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/rigid_body.h"
#include "runtime/array.h"
#include "runtime/frames.h"
#include "runtime/lang_system.h"
#include "runtime/static_class.h"
#include "runtime/util_random.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"
#include "tools/data/resource_ids.h"
#include "training/ctraining.h"

namespace sorv {
namespace {

using T = CTraining;

// The loading screen must stay up at least this many milliseconds, counted from loadStartTime; the
// default case of loadResource checks it only once the step is past kLastLoadStep.
constexpr int64_t kShowingMs = 3000;
// These steps also run out of turn: Loading calls them every frame while the training sprite or
// the training text pack is still missing.
constexpr int32_t kSpriteStep = 17, kTextStep = 19;
constexpr int32_t kMainTournamentPalette = 4;
constexpr int32_t kWomenCategoryFirst = 2, kWomenCategoryLast = 3;
constexpr int32_t kPlayerLoss = 90;
// The player stands at kCentreX. Power and Accuracy place the player at kNearBaselineZ, and
// NetAccuracy at kNetAccuracyZ.
constexpr int32_t kCentreX = 9085, kNearBaselineZ = 30185, kNetAccuracyZ = 21500;
// The five attribute values given to the player outside career mode.
constexpr int8_t kTrainingAttributes[5] = {3, 3, 3, 4, 3};

String* packName(int32_t constant) { return StaticClass::getConstant(constant); }

// The court type as the court's people and the net paint it: the training court uses 2.
int32_t courtPalette() { return CTennis::currentCourt == T::kCourt ? 2 : CTennis::currentCourt; }

// A pack counts as loaded once it holds any string, so loadTexts and Loading do not load it twice.
bool textPackLoaded(int32_t pack) { return CGame::GetStringCount(pack) > 0; }


// |next int| mod n of the game's generator, the sign bit cleared.
int32_t randomBelow(int32_t n) {
  Random* generator = CGame::random.get();
  // With no generator the result is 0. The mask clears the sign bit, so a negative nextInt still
  // gives a value from 0 to n-1; n must be above 0.
  return isNull(generator) ? 0 : (generator->nextInt() & 0x7FFFFFFF) % n;
}

// Runs on every step the switch does not name, and at unload.
void freeMemory() {
  System::gc();
  Shell::sleep(1);
}

// An action sprite of the user's team into its slot, coloured for the first player.
void loadActionSlot(int32_t slot, int32_t pack) {
  const int32_t c = CGame::playerCategory();
  // Categories 2 and 3 take entry 1 of the pack and all others take entry 0; for example, c = 3
  // gives entry 1.
  const int32_t entry = c >= kWomenCategoryFirst && c <= kWomenCategoryLast ? 1 : 0;
  ASprite* sprite = CGame::loadSprite(packName(pack), false, entry, true);
  // A sprite that failed to load is still stored, as null, so the slot never keeps the previous
  // training's sprite.
  if (!isNull(sprite)) sprite->changePalette(CGame::getPalyerPal(CGame::playerChoice1), 0, nullptr);
  astore(CGame::actionSprites0.get(), slot, sprite);
}

void loadTexts() {
  // The library stays open across both pack reads and is closed after them; Lib_GetData reads from
  // it in between.
  CGame::Lib_Open(packName(kConstTextPack), false);
  if (!textPackLoaded(kTextTraining)) {
    CGame::Str_LoadPack(kTextTraining, CGame::Lib_GetData(kTextEntryOfPack[kTextTraining], false, nullptr), nullptr);
  }
  if (!textPackLoaded(kTextMatch)) {
    CGame::Str_LoadPack(kTextMatch, CGame::Lib_GetData(kTextEntryOfPack[kTextMatch], false, nullptr), nullptr);
  }
  CGame::Lib_Close();
}

void loadTrainingSprites() {
  // Loaded once and kept across levels until unload sets it to null.
  if (isNull(T::sprite)) T::sprite = CGame::loadSprite(packName(kConstTrainingPack), false, kTrainingSprite, true, true);
  if (isNull(T::checkPointSprite)) {
    T::checkPointSprite = CGame::loadSprite(packName(kConstTrainingPack), false, kTrainingCheckpoint, true);
    // The actor is created only together with its sprite, so it always shows the current
    // checkpoint sprite.
    T::checkPointActor = CActor::create(T::checkPointSprite, 0, -1);
  }
}

void createTrainingPlayer() {
  // CTennis::player is set even when creation fails; in that case no attributes and no ball are
  // set up.
  CPlayer* p = CPlayer::create(CGame::trainingObject, true, true, 0);
  CTennis::player = p;
  if (isNull(p)) return;
  if (CGame::isCareer) {
    p->initPlayerAttr(CGame::makeAttrLvArray());
    // Career ability sets the level in bands of 20: abilities 1–20 give level 1, 21 gives 2, and
    // 100 gives 5.
    p->level = (CGame::careerAbility - 1) / 20 + 1;
  } else {
    ByteArray* values = Array::newByteArray(5);
    for (int32_t k = 0; k < 5; k++) astore(values, k, kTrainingAttributes[k]);
    p->initPlayerAttr(values);
  }
  // The forehand side is set when the roster kind of the chosen player is 0.
  p->forehandSide = aload(CGame::rosterKinds.get(), CGame::playerChoice1) == 0;
  p->bounceLoss = kPlayerLoss;
  CGame::p_add(CTennis::objectList, p);
  // The ball is created only after the player is in the object list.
  CTennis::ball = T::newBall();
}

void placePlayer(int32_t z) {
  CPlayer* p = CTennis::player;
  if (isNull(p)) return;
  p->setX(kCentreX);
  p->setY(0);
  p->setZ(z);
}

// Returns the largest column-1 value over all stage rows, or 0 when there are no rows, so
// bonusKeys can hold the bonuses of any stage.
int32_t largestBonusCount() {
  int32_t most = 0;
  ObjectArray* rows = T::stageRows;
  for (int32_t s = 0; !isNull(rows) && s < rows->length; s++) {
    most = std::max<int32_t>(most, aload(static_cast<ShortArray*>(aload(rows, s)), 1));
  }
  return most;
}

void setUpServe() {
  T::targetIndex = 0;
  // The old target and barrier are removed before the first pair, at index 0, is added; otherwise
  // a new level would show two boards.
  T::removeTarge();
  T::removeBarrier();
  T::addTarget(T::newTarget(0));
  T::addBarrier(T::newBarrier(0));
  T::targetHits = T::speedSum = T::servePhase = 0;
  T::ballsLeft = T::ballCount;
  CPlayer* p = CTennis::player;
  // Serves from the side the player already has.
  if (!isNull(p)) p->prepareServe(p->serveFromLeft, 0);
}

void setUpPower() {
  // Both arrays are rebuilt for each level, so no tank or hit count carries over.
  T::tanks = Array::newObjectArray(kRigidBody, T::kTankSlots);
  T::tankHits = Array::newIntArray(T::kTankSlots);
  const int32_t lanes = T::tankLanes->length;
  for (int32_t i = 0; i < lanes; i++) {
    // One tank per lane count, each placed on a random lane. Lanes can repeat: with three lanes,
    // three tanks may all take lane 1.
    const int32_t lane = lanes == 1 ? 0 : randomBelow(lanes);
    T::addTank(T::newTank(lane), lane, -1);
  }
  T::tanksLeft = T::tankCount;
  T::strongHits = 0;
  placePlayer(kNearBaselineZ);
}

void setUpAccuracy(int32_t game) {
  T::checkPointIndex = 0;
  placePlayer(game == T::kGameNetAccuracy ? kNetAccuracyZ : kNearBaselineZ);
  T::removeCheckPoint();
  T::ballsLeft = T::ballCount;
}

void setUpStep() {
  T::stage = T::timeouts = T::stepTime = 0;
  T::circle = nullptr;
  T::bonuses = nullptr;
  // A value of -1 means the stage clock has not started; drawReplaceZone and drawHints read it
  // that way.
  T::stageStart = -1;
  T::bonusKeys = Array::newIntArray(largestBonusCount());
  // Built only after circle and bonuses are set to null, so it starts from an empty stage.
  T::newCircle(0, true);
}

}  // namespace

int32_t CTraining::Loading() {
  SORV_FRAME("CTraining.Loading()I");
  // loadResource returns -1 only after the last step and the three-second wait, and Loading passes
  // that -1 on as the end of loading.
  if (loadResource(loadingStep) == -1) return -1;
  // Past the last step the loader only waits for the screen's three seconds.
  loadingStep = std::min(loadingStep + 1, kLastLoadStep + 1);
  if (isNull(sprite)) loadResource(kSpriteStep);
  if (!textPackLoaded(kTextTraining)) loadResource(kTextStep);
  // loadingStep becomes 3 on the frame that ran step 2, so the three seconds are counted from just
  // before step 3.
  if (loadingStep == 3) loadStartTime = System::currentTimeMillis();
  // The percentage for the bar; for example, after step 0 loadingStep is 1, which gives 0.
  return (loadingStep - 1) * 100 / kLastLoadStep;
}

int32_t CTraining::loadResource(int32_t step) {
  SORV_FRAME("CTraining.loadResource(I)I");
  // Outside career mode the first player choice is forced to 0 before every step, since the action
  // sprites are coloured by it.
  if (!CGame::isCareer) CGame::playerChoice1 = 0;
  switch (step) {
    case 3:
      ASprite::ResetPoolData();
      // The sprite pool stays off from here until step 21 turns it back on.
      ASprite::DisablePool();
      a_init();
      break;
    case 5:
      // The Step game loads neither the HUD sprite nor the judges sprite.
      if (game == kGameStep) break;
      hudSprite = CGame::loadSprite(packName(kConstMatchPack), false, kMatchHud, true);
      judgeSprite = CGame::loadSprite(packName(kConstMatchFxPack), false, kMatchFxJudges, true);
      // A main tournament uses palette 4; otherwise the judges take the court's palette.
      if (!isNull(judgeSprite)) judgeSprite->SetCurrentPalette(mainTournament ? kMainTournamentPalette : courtPalette());
      break;
    case 7: loadActionSlot(0, kConstRunningUser); break;
    case 9:
      if (game != kGameStep) loadActionSlot(1, kConstStrokesUser);
      break;
    case 11:
      if (game == kGameServe) {
        ballSprite0 = CGame::loadSprite(packName(kConstMatchPack), false, kMatchServeMeter, false, true);
        // The speed lines load with a null pack name right after the serve meter.
        ballSprite1 = CGame::loadSprite(nullptr, false, kMatchSpeedLines, true);
      } else {
        ballSprite1 = CGame::loadSprite(packName(kConstMatchPack), false, kMatchSpeedLines, true);
      }
      break;
    case 13:
      netSprite = CGame::loadSprite(packName(kConstMatchPack), false, kMatchNet, false);
      if (!isNull(netSprite)) netSprite->SetCurrentPalette(courtPalette());
      // If the replay sprite is already loaded, the library is closed instead of being read again
      // with a null pack name.
      if (isNull(replaySprite)) {
        replaySprite = CGame::loadSprite(nullptr, false, kMatchInterface, true);
      } else {
        CGame::Lib_Close();
      }
      break;
    case 15: a_loadCourt(currentCourt, kCourtEnd); break;
    case kSpriteStep: loadTrainingSprites(); break;
    case kTextStep: loadTexts(); break;
    case 21:
      GameSound::loadAll();
      ASprite::EnablePool();
      break;
    default:
      // Past the last step, returns -1 once more than 3000 ms have passed; for example, a start of
      // 1000 and a now of 4001 gives 3001, so it ends. Until then, and on every step not listed,
      // it only frees memory.
      if (step > kLastLoadStep && System::currentTimeMillis() - loadStartTime > kShowingMs) return -1;
      freeMemory();
      break;
  }
  return step + 1;
}

void CTraining::newLevel(int32_t g, int32_t l) {
  SORV_FRAME("CTraining.newLevel(II)V");
  // Clears the achievements queue before the new level is built.
  CAE::ClearAchiQueue();
  // A level that breaks its rules is logged by the reader and builds nothing.
  if (!loadRawLevelDatas(g, l)) return;
  // The old actors and pool are cleared before the player is created, so none of the last level's
  // objects stays.
  removeAllActor();
  CGame::p_resetPool();
  isDoubles = false;
  // Nothing of the last level's run stays: a finished Step run's frame would stop this one's
  // clock and keep pauses from moving it, a flagged bonus would point into an empty slot.
  finishFrame = stageStart = -1;
  wrongBonus = false;
  wrongBonusIndex = -1;
  // The player is created before the game's set-up, because every set-up reads CTennis::player.
  createTrainingPlayer();
  switch (g) {
    case kGameServe: setUpServe(); break;
    case kGamePower: setUpPower(); break;
    case kGameStep: setUpStep(); break;
    // Covers Accuracy, NetAccuracy and any other game number.
    default: setUpAccuracy(g); break;
  }
  resetViewport();
  levelResult = -1;
  points = 0;
  levelStartFrame = matchFrame;
  streak = 0;
  // A value of -1 marks the machine timer as stopped; resumeMatch shifts it only when it is not
  // -1.
  machineTimer = -1;
  wrongTouches = 0;
  levelStarted = false;
}

void CTraining::unload() {
  SORV_FRAME("CTraining.unload()V");
  // The next call to Loading starts again from step 0.
  loadingStep = 0;
  a_unloadCourt();
  // A null sprite makes the next loadTrainingSprites load it again.
  sprite = nullptr;
  checkPointSprite = nullptr;
  checkPointActor = nullptr;
  machineActor = nullptr;
  hitFxActor = nullptr;
  player = nullptr;
  ball = nullptr;
  target = barrier = checkPoint = circle = nullptr;
  tanks = nullptr;
  tankHits = nullptr;
  bonuses = nullptr;
  bonusKeys = nullptr;
  judgeSprite = nullptr;
  // Each message sizes its own band; none is left for the next training.
  Array::fillInts(messageBand, {0, 0, 0});
  // Only the training pack is unloaded; the match pack stays, and loadTexts reloads the training
  // pack since its string count is now 0.
  CGame::Str_UnloadPack(kTextTraining);
  clearLevelData();
  CGame::p_clearPool();
  GameSound::stopAll();
  freeMemory();
}

}  // namespace sorv
