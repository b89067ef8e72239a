// Match state 5: the rally while the ball is live, then the sequence between two points (the
// wait for the call, the scenes, the change of ends, the pre-serve scene) until the next
// point starts. Every timing counts match frames.
#include "device/sound_glue.h"
#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/ctennis.h"
#include "match/match_trace.h"
#include "runtime/frames.h"
#include "runtime/log.h"
#include "runtime/string.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"

namespace sorv {

namespace {

// The hit effect lasts 12 frames, then its actor switches to animation 6 and holds its last frame.
constexpr int32_t kHitEffectFrames = 12, kHitEffectEndAnim = 6, kHoldLastFrame = -2;
// Frame counts returned by waitingFrames: tutorials, break points with reward words, net balls and
// every other point.
constexpr int32_t kWaitTutorial = 14, kWaitBreakPoint = 47, kWaitNet = 21, kWaitOther = 28;
constexpr int32_t kBars = 6;
// The ball counts as past the front doubles player once it is 800 beyond him.
constexpr int32_t kPassedMargin = 800;
constexpr int32_t kNetX = 9085, kPartnerNetX = 10585;
constexpr int32_t kMeetAtNet = 13, kDecidedFrames = 16, kApplause = 20;
constexpr int32_t kWinnerCelebration = 25, kPartnerCelebrationTop = 26, kLoserAction = 21;
constexpr int32_t kEndsText = 17, kEndsBarFrames = 21;
constexpr int32_t kPendingLeftX = 4970, kPendingRightX = 13200;
constexpr int32_t kPendingUserZ = 19300, kPendingRivalZ = 17300;
// A ball kid runs only when the ball lies within 2000 of him across the court.
constexpr int32_t kKidReach = 2000, kKidRunLeft = 9, kKidRunRight = 10;
constexpr int32_t kKidHandOver = 2, kNetKid = 4;
constexpr int32_t kServeFromOwnHalf = 7, kServeFromOtherHalf = 6, kClayServeAction = 8;
constexpr int32_t kTiredAction = 29, kReceiveActionA = 9;
constexpr int32_t kRainPause = 2;

// Returns -1 when the player or his actor is missing, so comparisons with real animations fail.
int32_t actorAnimation(CPlayer* p) {
  return isNull(p) || isNull(p->animActor) ? -1 : p->animActor->animation;
}

void play(CPlayer* p, int32_t action) {
  if (!isNull(p)) p->doSpecialAction(action);
}

// Autoplay or a missing user skips input. While the ball comes in strike states 1 or 2 the keys
// choose its direction; during a stroke only the key release is checked; otherwise the keys move
// the player.
void userInput() {
  CPlayer* user = CTennis::player;
  if (isNull(user) || CTennis::autoplay) return;
  if (user->state == CPlayer::kStateBallComing && (user->strikeState == 1 || user->strikeState == 2)) {
    const int32_t dir = CTennis::getStrikeChoiceKeyDownOrPress();
    if (dir != -1) user->setReturnBallDir(dir);
  } else if (user->state == CPlayer::kStateStrike) {
    user->checkStrikeKeyRelease();
  } else {
    user->move(CTennis::getMoveChoice(), false);
  }
}

void doublesStrokes() {
  const bool userTeam = CTennis::strikeSide;
  CPlayer* a = userTeam ? CTennis::player.get() : CTennis::rival.get();
  CPlayer* b = userTeam ? CTennis::partner.get() : CTennis::rivalPartner.get();
  // With a player missing, each present player updates on his own, without the turn order below.
  if (isNull(a) || isNull(b)) {
    if (!isNull(a)) a->updatePlayerStrike();
    if (!isNull(b)) b->updatePlayerStrike();
    return;
  }
  // The first candidate is the one nearer the net, except on the return of serve: only the
  // receiver may answer the serve, and behind its partner it would start its stroke once the
  // ball had passed the partner, too late for any serve.
  CPlayer* receiver = CTennis::rallyStrokes < 2 ? CTennis::getRivalPlayer(CTennis::server) : nullptr;
  // The receiver always leads on the return of serve; otherwise the player with the lower z leads
  // on the user's team and the higher z on the rival's.
  const bool aFirst = receiver == a || (receiver != b && (userTeam ? a->z <= b->z : a->z >= b->z));
  CPlayer* first = aFirst ? a : b;
  CPlayer* second = aFirst ? b : a;
  RigidBody* ball = CTennis::ball;
  bool passed = false;
  // Once the ball is more than kPassedMargin beyond the first player, the second one leads.
  if (!isNull(ball)) passed = userTeam ? ball->z > first->z + kPassedMargin : ball->z < first->z - kPassedMargin;
  bool firstStrikesFirst = !passed;
  if (!passed) {
    int32_t firstOut[4] = {}, secondOut[4] = {};
    const bool firstCan = first->getPlayerStrikeCondition(firstOut);
    const bool secondCan = second->getPlayerStrikeCondition(secondOut);
    // The second player also leads when both can strike and his first output value exceeds 2 and
    // the first player's value.
    if (firstCan && secondCan && secondOut[0] > 2 && secondOut[0] > firstOut[0]) firstStrikesFirst = false;
    // In the rally a stroke under way keeps the turn, and a front player who can start none
    // does not hold it from a partner who can: the back player would get it only once the ball
    // had passed the front one, and one running up to meet the ball would meet it there too late.
    const bool secondsTurn = second->strikeState != 0 || (!firstCan && secondCan);
    if (isNull(receiver) && first->strikeState == 0 && secondsTurn) firstStrikesFirst = false;
  }
  CPlayer* lead = firstStrikesFirst ? first : second;
  CPlayer* follow = firstStrikesFirst ? second : first;
  lead->updatePlayerStrike();
  // The follower is updated only while his stroke is under way, so only the leader can start one
  // in this frame.
  if (follow->strikeState != 0) follow->updatePlayerStrike();
}

void strokes() {
  if (CTennis::isDoubles) return doublesStrokes();
  CPlayer* striker = CTennis::strikeSide ? CTennis::player.get() : CTennis::rival.get();
  if (isNull(striker)) return;
  // In a tutorial the computer returns nothing once the point has a stroke.
  if (CTennis::tutorialIndex != -1 && striker == CTennis::rival.get() && CTennis::rallyStrokes > 0) return;
  striker->updatePlayerStrike();
}

bool ballInList() {
  ObjectArray* list = CTennis::objectList;
  RigidBody* ball = CTennis::ball;
  for (int32_t i = 0; !isNull(list) && !isNull(ball) && i < list->length; i++) {
    if (list->elements()[i] == ball) return true;
  }
  return false;
}

// After a net ball a ball kid runs in for it.
void sendBallKid() {
  // Kid 1 runs right when the user team struck at end 1 or the rival team at end 2; otherwise kid
  // 0 runs left.
  const bool right = (CTennis::strikeSide && CTennis::courtEnd == 1) || (!CTennis::strikeSide && CTennis::courtEnd == 2);
  const int32_t k = right ? 1 : 0;
  const int32_t anim = right ? kKidRunRight : kKidRunLeft;
  CActor* actor = CTennis::ballKidActorAt(k);
  RigidBody* kid = CTennis::ballKidAt(k);
  RigidBody* ball = CTennis::ball;
  if (isNull(actor) || isNull(kid) || isNull(ball)) return;
  // A kid already running is not restarted.
  if (actor->animation == anim) return;
  const int32_t dx = kid->x - ball->x;
  if (dx > -kKidReach && dx < kKidReach) actor->setSprite(CTennis::ballKidSprite, anim, -1);
}

bool waitOver() {
  if (CTennis::skipRequested) return true;
  // A skip ends the wait at once; a finished match waits until gameMessage is cleared; otherwise
  // both the frame count and the finished calls (scoreCallState -1) are needed.
  if (CTennis::matchFinished) return isNull(CTennis::gameMessage.get());
  return CTennis::matchFrame - CTennis::deadBallFrame >= CTennis::waitingFrames() && CTennis::scoreCallState == -1;
}

void endWait() {
  CTennis::resetRunPicker();
  CTennis::rewardText = nullptr;
  CGame::p_remove(CTennis::objectList, CTennis::ball);
  // A finished match and a change of ends both go to stage 1 under black bars, where
  // updateAfterPoint sets up their scenes.
  if (CTennis::matchFinished) {
    CTennis::startBlackBars(kBars);
    CTennis::afterPointStage = 1;
    CTennis::resetView();
    return;
  }
  CTennis::changeServeSide();
  if (CTennis::changeEnds) {
    CTennis::startBlackBars(kBars);
    CTennis::afterPointStage = 1;
    CTennis::fixViewport(CTennis::courtEnd == 1 ? 0 : -1, 0);
    return;
  }
  if (CTennis::tutorialIndex == -1) {
    CTennis::dealAdditionalAction();
    // dealAdditionalAction can itself move to stage 1 for a pending scene; then the next point
    // waits.
    if (CTennis::afterPointStage == 1) return;
  }
  CTennis::startNextPoint();
}

void setUpDecidedScene() {
  CTennis::resetAllNextSpecialAction();
  CTennis::stageFrame = CTennis::matchFrame;
  struct Place {
    CPlayer* p;
    int32_t x;
  };
  const Place places[] = {{CTennis::player, kNetX},
                          {CTennis::rival, kNetX},
                          {CTennis::isDoubles ? CTennis::partner.get() : nullptr, kPartnerNetX},
                          {CTennis::isDoubles ? CTennis::rivalPartner.get() : nullptr, kPartnerNetX}};
  for (const Place& place : places) {
    if (isNull(place.p)) continue;
    CTennis::setPlayerAt(place.p, place.x, CTennis::kNetZ);
    // A player in move state 2 is moved with move(0, true) instead of the meeting action.
    if (place.p->moveState == 2) {
      place.p->move(0, true);
    } else {
      place.p->doSpecialAction(kMeetAtNet);
    }
  }
}

void setUpEndsScene() {
  CTennis::resetAllNextSpecialAction();
  CTennis::walkOffToTheNet();
  CTennis::stageFrame = CTennis::matchFrame;
  CTennis::barMode = 1;
  CTennis::initBarMessage(CGame::GetString(1, kEndsText), 0, kEndsBarFrames, true, false, true, false);
  CTennis::setMenuSkip();
}

void setUpPendingScene() {
  const int32_t x = CTennis::courtEnd == 1 ? kPendingLeftX : kPendingRightX;
  // Only one pending action plays, and the user's comes before the rival's.
  if (CTennis::playerPendingAction != -1 && !isNull(CTennis::player.get())) {
    CTennis::setPlayerAt(CTennis::player, x, kPendingUserZ);
    play(CTennis::player, CTennis::playerPendingAction);
  } else if (CTennis::rivalPendingAction != -1 && !isNull(CTennis::rival.get())) {
    CTennis::setPlayerAt(CTennis::rival, x, kPendingRivalZ);
    play(CTennis::rival, CTennis::rivalPendingAction);
  }
}

// The decided scene: the players meet at the net; when the meeting ends the winners
// celebrate under one applause, and when that ends the match is over.
void runDecidedScene() {
  // Each step waits 16 frames. On the first pass the user is still in the meeting animation, so
  // the celebrations start and stageFrame restarts; on the next pass his animation has changed and
  // the match ends. A user who never started the meeting ends the match on the first pass.
  if (CTennis::matchFrame - CTennis::stageFrame < kDecidedFrames) return;
  if (actorAnimation(CTennis::player) != kMeetAtNet) {
    CTennis::switchToMatchOver();
    return;
  }
  CTennis::stageFrame = CTennis::matchFrame;
  GameSound::play(kApplause, false);
  // The two winners play different celebrations: r = 0 gives 25 and 26, r = 1 gives 26 and 25.
  const int32_t r = CGame::RAND(0, 1);
  const bool userWon = CTennis::sets(0) > CTennis::sets(1);
  play(CTennis::player, userWon ? kWinnerCelebration + r : kLoserAction);
  play(CTennis::rival, userWon ? kLoserAction : kWinnerCelebration + r);
  if (CTennis::isDoubles) {
    play(CTennis::partner, userWon ? kPartnerCelebrationTop - r : kLoserAction);
    play(CTennis::rivalPartner, userWon ? kLoserAction : kPartnerCelebrationTop - r);
  }
}

}  // namespace

void CTennis::setPlayerAt(CPlayer* p, int32_t x, int32_t depth) {
  if (isNull(p)) return;
  p->setX(x);
  p->setZ(depth);
}

int32_t CTennis::waitingFrames() {
  // The checks run in order, so a tutorial wait wins over a break point and a break point over a
  // net ball.
  if (tutorialIndex != -1) return kWaitTutorial;
  // Reward words share the field: they add nothing to the wait.
  if (breakPointText && !isNull(rewardText.get())) return kWaitBreakPoint;
  if ((deadBallReason & kReasonNet) != 0) return kWaitNet;
  return kWaitOther;
}

void CTennis::updatePlaying() {
  SORV_FRAME("CTennis.updatePlaying()V");
  // deadBallReason 0 means the ball is still live.
  if (deadBallReason == 0) {
    updateRally();
  } else {
    updateAfterPoint();
  }
}

void CTennis::updateRally() {
  // hitEffectFrame 0 means no effect is showing.
  if (hitEffectFrame != 0 && matchFrame - hitEffectFrame >= kHitEffectFrames) {
    hitEffectFrame = 0;
    if (!isNull(hitEffectActor.get())) hitEffectActor->setSprite(effectsSprite, kHitEffectEndAnim, kHoldLastFrame);
  }
  userInput();
  strokes();
}

void CTennis::updateAfterPoint() {
  // Stages: 0 waits for the call, 1 sets up a scene, 2 runs it, 3 starts the next point, 4 waits
  // for the pre-serve actions and 5 runs the walk after a change of ends.
  switch (afterPointStage) {
    case 0:
      playCheer();
      // A kid is sent only outside tutorials, for a net ball still in the object list of an
      // unfinished match.
      if (tutorialIndex == -1 && (deadBallReason & kReasonNet) != 0 && ballInList() && !matchFinished) sendBallKid();
      if (waitOver() && isSpecialActionOver()) endWait();
      break;
    case 5:
      updateEndsWalk();
      if (isSpecialActionOver() && endsWalkOver()) {
        afterPointStage = 3;
        startBlackBars(kBars);
      }
      // When the user's animation reaches its frame 1, bar mode 2 starts and stageFrame restarts.
      if (!isNull(player.get()) && !isNull(player->animActor) && player->animActor->currentFrame == 1) {
        barMode = 2;
        stageFrame = matchFrame;
      }
      break;
    case 1:
      if (matchFinished) {
        setUpDecidedScene();
      } else if (changeEnds) {
        setUpEndsScene();
      } else {
        setUpPendingScene();
      }
      afterPointStage = 2;
      break;
    case 2:
      if (matchFinished) {
        runDecidedScene();
      } else if (changeEnds) {
        updateEndsWalk();
        // changeCourt moves on to stage 5 once the walk to the net is over.
        if (isSpecialActionOver() && endsWalkOver()) changeCourt();
      } else if (isSpecialActionOver()) {
        afterPointStage = 3;
        startBlackBars(kBars);
      }
      break;
    case 3:
      startNextPoint();
      barMode = 0;
      break;
    case 4:
      if (isSpecialActionOver()) {
        startBlackBars(kBars);
        startPoint();
      }
      break;
    default:
      break;
  }
}

void CTennis::startNextPoint() {
  if (isWillShowPreServeAction()) {
    MatchTrace::preServe();
    doActionBeforeServe();
  } else {
    startPoint();
  }
}

void CTennis::doActionBeforeServe() {
  SORV_FRAME("CTennis.doActionBeforeServe()V");
  CPlayer* s = server;
  if (isNull(s)) return startPoint();
  CPlayer* receiver = getRivalPlayer(s);
  CPlayer* serverPal = isDoubles ? getPalPlayer(s) : nullptr;
  CPlayer* receiverPal = isDoubles && !isNull(receiver) ? getPalPlayer(receiver) : nullptr;
  int32_t serverAction = -1, receiverAction = -1, serverPalAction = -1, receiverPalAction = -1;
  int32_t kid = -1;
  // serveTurn 0 marks the point where a ball kid hands over the ball; setting it to 2 keeps the
  // next call from doing so again.
  const bool kidPoint = serveTurn == 0;
  if (kidPoint) {
    // The serve action depends on whether the server's side matches his serving half.
    serverAction = s->userTeamSide == s->serveFromLeft ? kServeFromOwnHalf : kServeFromOtherHalf;
    serveTurn = 2;
    // A server on the user's side takes the ball from kid kNetKid; otherwise kid 0 or 1 by half;
    // kid stays -1 on other points.
    kid = s->userTeamSide ? kNetKid : (s->serveFromLeft ? 0 : 1);
  } else if (currentCourt == 0) {
    serverAction = kClayServeAction;
  }
  // At most one tired action is given: for a user-side server to the receiver or the receiver's
  // partner, otherwise to the server (not on a kid point) or his partner.
  if (s->userTeamSide) {
    if (!isNull(receiver) && receiver->preServeAction) {
      receiverAction = kTiredAction;
    } else if (!isNull(receiverPal) && receiverPal->preServeAction) {
      receiverPalAction = kTiredAction;
    }
  } else if (!kidPoint && s->preServeAction) {
    serverAction = kTiredAction;
  } else if (!isNull(serverPal) && serverPal->preServeAction) {
    serverPalAction = kTiredAction;
  }
  if (isDoubles && partnerCelebration != 0) {
    const bool userTeamCelebrates = partnerCelebration == 1;
    const bool serversCelebrate = userTeamCelebrates == s->userTeamSide;
    CPlayer* a = serversCelebrate ? s : receiver;
    CPlayer* b = serversCelebrate ? serverPal : receiverPal;
    // The celebrating pair moves to its midpoint; a at x 1000 and b at x 3000 both go to x 2000.
    // The serving team does not celebrate on a kid point.
    if (!isNull(a) && !isNull(b) && !(serversCelebrate && kidPoint)) {
      const int32_t animA = getCelebrateAnim(a, b, false), animB = getCelebrateAnim(a, b, true);
      const int32_t midX = a->x + (b->x - a->x) / 2, midZ = a->z + (b->z - a->z) / 2;
      setPlayerAt(a, midX, midZ);
      setPlayerAt(b, midX, midZ);
      (serversCelebrate ? serverAction : receiverAction) = animA;
      (serversCelebrate ? serverPalAction : receiverPalAction) = animB;
    }
  }
  // With no action to show, the point starts at once under black bars.
  if (serverAction == -1 && receiverAction == -1 && serverPalAction == -1 && receiverPalAction == -1) {
    startBlackBars(kBars);
    return startPoint();
  }
  resetViewport();
  const bool half = s->serveFromLeft;
  s->positionServe(half, 0);
  s->doSpecialAction(serverAction != -1 ? serverAction : 0);
  if (!isNull(receiver)) {
    receiver->positionToReceiveServe(half, 0);
    // Without a given action the receiver plays one of the two receive actions at random.
    receiver->doSpecialAction(receiverAction != -1 ? receiverAction : kReceiveActionA + CGame::RAND(0, 1));
  }
  if (isDoubles) {
    if (!isNull(serverPal)) {
      serverPal->prepareServe(half, 1);
      serverPal->doSpecialAction(serverPalAction != -1 ? serverPalAction : 0);
    }
    if (!isNull(receiverPal)) {
      receiverPal->prepareToReceiveServe(half, 1);
      receiverPal->doSpecialAction(receiverPalAction != -1 ? receiverPalAction : kReceiveActionA + CGame::RAND(0, 1));
    }
  }
  if (CActor* a = CTennis::ballKidActorAt(kid); !isNull(a)) a->setSprite(ballKidSprite, kKidHandOver, -1);
  afterPointStage = 4;
  // Rain stops the match and sets rainInterruptionDone, so it can only happen once; otherwise
  // drizzle may start.
  if (CGame::bEnableRainInterruption()) {
    // Once a match.
    CGame::rainInterruptionDone = true;
    Debug::trace("rain interrupts the match in set %d game %d", setIndex + 1, gameIndex + 1);
    rainFlag = true;
    CGame::initSPEPause(kRainPause);
  } else if (CGame::bEnableDrizzle()) {
    Debug::trace("drizzle starts in set %d game %d", setIndex + 1, gameIndex + 1);
    CGame::initRain();
  }
}

}  // namespace sorv
