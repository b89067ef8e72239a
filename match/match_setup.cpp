// The match flow's statics, the entry into play, the bodies' update, the soft-key labels,
// the step timers and the tutorial hooks.
#include <cstdlib>
#include <string>

#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/ctennis.h"
#include "runtime/frames.h"
#include "runtime/static_class.h"
#include "runtime/string.h"

namespace sorv {

// Their start values are set by clinitFlow below.

namespace {

// Dimensions of kTrainingTexts and of each row copied into trainingTextIds; initTrainingStep
// checks both bounds against them before reading a text.
constexpr int32_t kTutorialKinds = 5, kTutorialSteps = 8;
// Pack 1 text of each tutorial's step; -1 where the step shows nothing.
constexpr int32_t kTrainingTexts[kTutorialKinds][kTutorialSteps] = {
    {34, -1, -1, -1, -1, -1, 55, 56},
    {40, 41, 42, 43, 45, 44, 55, 56},
    {46, 35, 36, 47, 38, 48, 55, 56},
    {49, 35, 36, 50, 38, 51, 55, 56},
    {52, 35, 36, 53, 38, 54, 55, 56},
};
// Soft-key labels written into leftSoftKeyText and rightSoftKeyText; -1 in either key leaves it
// blank.
constexpr int32_t kMenuIconLabel = 39, kSkipLabel = 17, kTutorialExitLabel = 35;
constexpr int32_t kBackLabel = 11, kQuitTutorialLabel = 15, kYesLabel = 13, kNoLabel = 14;
// kTutorialBarFrames is the bar duration for ordinary tutorial steps; kLongTutorial is the
// tutorial whose step 1 starts a 14-frame timer on serving.
constexpr int32_t kTutorialBarFrames = 28, kLongTutorial = 1;

// Unset, empty or exactly "0" reads as off; any other text, "00" included, reads as on.
bool envOn(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

}  // namespace

// Puts the flow fields at their start values and copies kTrainingTexts into trainingTextIds, one
// int row per tutorial. initTrainingStep reads from trainingTextIds, so it has to be filled before
// any tutorial starts. A row that comes back null skips the copy but is still stored in its slot.
void CTennis::clinitFlow() {
  barMode = stageFrame = 0;
  unlockPage = -1;
  skipRequested = false;
  playerPendingAction = rivalPendingAction = -1;
  hitEffectFrame = serveCounter = 0;
  strokeEffectFlag = rainFlag = false;
  barKind = barClosing = 0;
  barShellTime = barLock = false;
  stepTimerStart = 0;
  timerSkip = false;
  trainingTimerStart = trainingTimerLength = 0;
  trainingTimerNext = -1;
  tutorialCounter = trainingStrokes = 0;
  trainingTextIds = Array::newObjectArray(kIntArray, kTutorialKinds);
  for (int32_t k = 0; k < kTutorialKinds; k++) {
    IntArray* row = Array::newIntArray(kTutorialSteps);
    for (int32_t s = 0; !isNull(row) && s < kTutorialSteps; s++) row->elements()[s] = kTrainingTexts[k][s];
    astore(trainingTextIds.get(), k, row);
  }
  // autoplayPagesToScript needs the variable to be exactly "play". std::string(mode) is only built
  // after autoplay is true, so mode is never null there.
  autoplay = envOn("SORV_AUTOPLAY");
  const char* mode = std::getenv("SORV_AUTOPLAY");
  autoplayPagesToScript = autoplay && std::string(mode) == "play";
}

SORV_STATIC_INIT(kCTennis, CTennis::clinitFlow);

// Restores the in-game soft keys and clears any bar message and bar lock. stageFrame is set to the
// current matchFrame, so stage timing counts from entry into play.
void CTennis::enterGame() {
  SORV_FRAME("CTennis.enterGame()V");
  unfreezeAllActor();
  setMenuIGM();
  stageFrame = matchFrame;
  serveCounter = 0;
  barText = nullptr;
  barStart = barDuration = 0;
  barLock = false;
  CGame::disablePaintDirectInBuffer();
}

// A null list updates nothing. The length is read again on each pass, and null slots are skipped.
void CTennis::updateAll() {
  SORV_FRAME("CTennis.updateAll()V");
  ObjectArray* list = objectList;
  for (int32_t i = 0; !isNull(list) && i < list->length; i++) {
    // A body's update may take another out of the list: read each slot afresh.
    RigidBody* body = static_cast<RigidBody*>(list->elements()[i]);
    if (!isNull(body)) body->update();
  }
}

// Left key shows the menu icon. Right key is blank outside a tutorial (tutorialIndex -1) and shows
// the tutorial-exit label inside one.
void CTennis::setMenuIGM() {
  leftSoftKeyText = kMenuIconLabel;
  rightSoftKeyText = tutorialIndex == -1 ? -1 : kTutorialExitLabel;
}

// Left key is blank. Right key offers skip in a match and the tutorial-exit label in a tutorial.
void CTennis::setMenuSkip() {
  leftSoftKeyText = -1;
  rightSoftKeyText = tutorialIndex == -1 ? kSkipLabel : kTutorialExitLabel;
}

void CTennis::startBlackBars(int32_t frames) { CGame::initBlackScreen(frames, false); }

// Any nonzero CGame::blackBarsFrames counts as running.
bool CTennis::blackBarsRunning() { return CGame::blackBarsFrames != 0; }

// Sets the reference frame that checkTimer measures from.
void CTennis::resetTimer() { stepTimerStart = matchFrame; }

// The test is strict: with a start of 100 and frames 30, it first passes at matchFrame 131.
// timerSkip makes every check pass.
bool CTennis::checkTimer(int32_t frames) { return matchFrame - stepTimerStart > frames || timerSkip; }

// A length of 0 stops the timer and zeroes its start. trainingTimerRunning looks only at the
// length.
void CTennis::setTrainingTimer(int32_t length, int32_t next) {
  trainingTimerStart = length != 0 ? matchFrame : 0;
  trainingTimerLength = length;
  trainingTimerNext = next;
}

bool CTennis::trainingTimerRunning() { return trainingTimerLength != 0; }

// tutorial -1 means the current tutorialIndex. The soft keys fall into three cases. Tutorial 0, or
// steps 6 and 7, ask a question: yes/no in tutorial 0, otherwise blank/quit. Step 5 of any other
// tutorial offers back/quit. All other steps offer back/exit, with a bar of kTutorialBarFrames, or
// duration 0 on step 3.
void CTennis::initTrainingStep(int32_t tutorial, int32_t step) {
  SORV_FRAME("CTennis.initTrainingStep(II)V");
  if (tutorial == -1) tutorial = tutorialIndex;
  int32_t duration = 0;
  const bool queryStep = tutorial == 0 || step == 6 || step == 7;
  if (tutorial != 0 && step == 5) {
    rightSoftKeyText = kQuitTutorialLabel;
    leftSoftKeyText = kBackLabel;
  } else if (!queryStep) {
    rightSoftKeyText = kTutorialExitLabel;
    leftSoftKeyText = kBackLabel;
    if (step != 3) duration = kTutorialBarFrames;
  }
  if (queryStep) {
    leftSoftKeyText = tutorial == 0 ? kYesLabel : -1;
    rightSoftKeyText = tutorial == 0 ? kNoLabel : kQuitTutorialLabel;
  }
  // Step 1 restarts the stroke count for the tutorial.
  if (step == 1 && !(tutorial != 0 && step == 5)) trainingStrokes = 0;
  // A tutorial or step outside the table shows no text rather than reading past it.
  int32_t text = -1;
  // Example: tutorial 2, step 3 reads text 47. Step 1 of tutorial 0 reads -1, so no bar text is
  // shown.
  if (tutorial >= 0 && tutorial < kTutorialKinds && step >= 0 && step < kTutorialSteps) {
    text = aload(static_cast<IntArray*>(aload(trainingTextIds.get(), tutorial)), step);
  }
  initBarMessage(text >= 0 ? CGame::GetString(1, text) : nullptr, 0, duration, false, false, true, true);
  tutorialIndex = tutorialKind = tutorial;
  tutorialStep = step;
  // Any training timer running from the previous step is cancelled.
  setTrainingTimer(0, -1);
}

// Leaves the training question. Actors are unfrozen, the in-game keys come back and the given
// state is entered. Only serving in tutorial kLongTutorial at step 1 arms a 14-frame timer that
// leads on to step 2.
void CTennis::trainingQueryToTraining(int32_t state) {
  SORV_FRAME("CTennis.trainingQueryToTraining(I)V");
  unfreezeAllActor();
  setMenuIGM();
  setMatchState(state);
  if (state == kStateServing && tutorialIndex == kLongTutorial && tutorialStep == 1) setTrainingTimer(14, 2);
}

// The step is set up first, which writes the soft keys and bar. Then every actor is frozen before
// the question state is entered.
void CTennis::switchTrainingQuery(int32_t tutorial, int32_t step) {
  SORV_FRAME("CTennis.switchTrainingQuery(II)V");
  initTrainingStep(tutorial, step);
  freezeAllActor();
  setMatchState(kStateTrainingQuery);
}

// Returns the keys that may answer the bar's query. Tutorial 0 always takes kKeyOk. Otherwise 0,
// meaning no key, is returned while the mini step is 0 to 7, the bar is locked, or entry into play
// shows a bar. A mini step of -1 takes kKeyOk, and any other value takes every key but the right
// soft key.
int32_t CTennis::getQueryMessageYesKey() {
  const int32_t t = getTutMiniStep();
  if (tutorialIndex == 0) return kKeyOk;
  const bool barUp = !isNull(barText.get());
  if ((t >= 0 && t <= 7) || barLock || (matchState == kStateEnter && barUp)) return 0;
  return t == -1 ? kKeyOk : kKeyAllButRightSoft;
}

// A pre-serve scene is due for the rival's pending action, or in doubles for the rival partner's
// action or any nonzero partnerCelebration.
bool CTennis::isWillShowPreServeAction() {
  SORV_FRAME("CTennis.isWillShowPreServeAction()Z");
  // The scene is played with the ball at rest whether or not one is due.
  if (!isNull(ball.get())) ball->vx = ball->vy = ball->vz = 0;
  if (CPlayer* r = rival; !isNull(r) && r->preServeAction) return true;
  if (!isDoubles) return false;
  CPlayer* mate = rivalPartner;
  return (!isNull(mate) && mate->preServeAction) || partnerCelebration != 0;
}

}  // namespace sorv
