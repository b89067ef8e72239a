// A point added to the score and what follows from it: games, sets and the match, the
// change of ends, the statistics, the user's counters and achievements, the reactions, and
// the serve half between points.
#include "game/cae.h"
#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/ctennis.h"
#include "match/match_trace.h"
#include "runtime/frames.h"
#include "runtime/static_class.h"
#include "runtime/string.h"

namespace sorv {

namespace {

// Index of the static constant placed between the result word and the winner word when the game
// message is built.
constexpr int32_t kSpaceConstant = 76;
// A winning stroke whose lastStrokeSpeed is at or above this value counts as fast in winnerWords.
constexpr int32_t kFastBall = 20000;
constexpr int32_t kSoundApplause = 20;
// Request numbers for the forced results; addPoint consumes each through takeCheat.
constexpr int32_t kCheatUserMatch = 1, kCheatRivalMatch = 2, kCheatUserGame = 3, kCheatRivalGame = 4;

// recordValues holds one counter per kind; counter reads it and bump adds one to it.
int32_t counter(int32_t kind) { return aload(CTennis::recordValues.get(), kind); }
void bump(int32_t kind) { astore(CTennis::recordValues.get(), kind, counter(kind) + 1); }

// A deed counted again: its best-value record (kNoRecord for none), the match's total it adds
// to, the achievement any one earns and the three after it that the total counts towards.
constexpr int32_t kNoRecord = -1;
// addPlayerStat bumps the deed's own counter before calling this, so the record sees the new
// value. For example, countDeed(3, 11, 4, 26) checks record 11 against counter 3, adds one to
// counter 4, grants achievement 26 and passes counter 4 to achievements 27, 28 and 29.
void countDeed(int32_t kind, int32_t record, int32_t total, int32_t achievement) {
  if (record != kNoRecord) CAE::checkRecord(record, counter(kind));
  bump(total);
  CAE::CheckAchi(achievement, true);
  for (int32_t n = achievement + 1; n <= achievement + 3; n++) CAE::CheckAchi(n, counter(total));
}

// Returns true only for a valid request and resets it at once, so each request is acted on a
// single time.
bool takeCheat(int32_t n) {
  if (!CGame::Game_isCheatValid(n)) return false;
  CGame::Game_resetCheatState(n);
  return true;
}

// The points of a game won by one team: p_winner + 1, kept below the byte's top by lowering
// both counts by 2 first (deuce and advantage keep their meaning).
void addOnePoint(int32_t team) {
  // Both counts are lowered by 2 only when the winner's count has reached kMaxPoints, so the lead
  // between them stays the same. For example, own = kMaxPoints and other = kMaxPoints - 1 end as
  // kMaxPoints - 1 and kMaxPoints - 3, which is still a lead of 2.
  const int32_t own = CTennis::points(team);
  if (own >= CTennis::kMaxPoints) {
    const int32_t other = CTennis::points(1 - team);
    astore(CTennis::gamePoints.get(), CTennis::pointSlot(CTennis::setIndex, CTennis::gameIndex, 1 - team),
           other - 2);
    astore(CTennis::gamePoints.get(), CTennis::pointSlot(CTennis::setIndex, CTennis::gameIndex, team),
           own - 2);
  }
  // points(team) is read again here, so the add starts from the lowered count when one was made.
  astore(CTennis::gamePoints.get(), CTennis::pointSlot(CTennis::setIndex, CTennis::gameIndex, team),
         CTennis::points(team) + 1);
}

// Reward words and achievements of a point the user's team won by a second bounce.
void winnerWords() {
  CPlayer* user = CTennis::player;
  if (isNull(user)) return;
  // A stroke of kind 1 takes reward 24 and achievement 16, then returns before the speed, depth
  // and stroke checks below.
  if (user->lastStrokeKind == 1) {
    CTennis::showRewardWords(24);
    CAE::CheckAchi(16, true);
    CTennis::lastPointResult = 2;
    return;
  }
  CPlayer* opponent = CTennis::rival;
  // In doubles the opponent judged is the rival, unless the rival is the returner; then it is the
  // rival's partner.
  if (CTennis::isDoubles && !isNull(opponent) && opponent->isReturner) opponent = CTennis::rivalPartner;
  const bool fast = user->lastStrokeSpeed >= kFastBall;
  if (!isNull(opponent)) {
    // The depth test depends on the opponent's side: beyond z 24700 on the user's side, below z
    // 11900 on the other.
    const bool deep = opponent->userTeamSide ? opponent->z > 24700 : opponent->z < 11900;
    if (deep) {
      CTennis::showRewardWords(fast ? 22 : 23);
      if (fast) CTennis::lastPointResult = 2;
    } else if (fast) {
      // A fast winner against an opponent who is not deep counts stat 17, which grants
      // achievements 48 and 49 through addPlayerStat.
      CTennis::addPlayerStat(17);
      CTennis::showRewardWords(21);
    }
  }
  CAE::CheckAchi(13, user->lastStrokeType == 8 || user->lastStrokeType == 9);
  CAE::CheckAchi(14, user->lastSecondDir < 3 &&
                         (user->lastStrokeKind == 2 || user->lastStrokeKind == 3));
  RigidBody* b = CTennis::ball;
  CAE::CheckAchi(15, !isNull(b) && b->trailKind == 3 && user->lastStrokeDir >= 7 &&
                         user->lastStrokeDir <= 9);
  CAE::CheckAchi(17, user->lastStrokeDir == 0);
  // Achievement 18 needs a rally of exactly 2 strokes, or of 3 when getServePlayerIndex() is 1.
  CAE::CheckAchi(18, CTennis::rallyStrokes == 2 || (CTennis::rallyStrokes == 3 && CTennis::getServePlayerIndex() == 1));
}

void pressureBoost(CPlayer* p) {
  if (isNull(p)) return;
  // The higher the player's tuneChance, the likelier the roll falls below it and tunes the
  // player's attributes.
  if (CGame::RAND(30, 100) < p->tuneChance) p->tunePlayerAttrAndAbility(1);
}

void storeReactions(bool won) {
  const int32_t streak = CTennis::pointStreak;
  // Long rallies (more than 5 strokes) and a finished match give the stronger reaction 2;
  // otherwise it is 1.
  int32_t winner = CTennis::rallyStrokes > 5 || CTennis::matchFinished ? 2 : 1;
  int32_t loser = 0;
  // After five straight points for either team the losing side shows reaction 3, and the streak
  // starts again at one point for the side that just scored.
  if (streak >= 5 || streak <= -5) {
    loser = 3;
    CTennis::pointStreak = won ? -1 : 1;
  }
  // Eight times in a hundred out of ten the plain winner reaction is replaced by 27 plus a random
  // offset.
  if ((winner == 0 || winner == 1) && CGame::RAND(0, 100) < 80) winner = 27 + CGame::RAND(0, 1);
  if (loser != 3) loser = CGame::RAND(0, 100) < 30 ? 34 + CGame::RAND(0, 1) : 0;
  // Each team gets the reaction of its own side of the point.
  CTennis::userReaction = won ? winner : loser;
  CTennis::rivalReaction = won ? loser : winner;
}

}  // namespace

void CTennis::addMatchStat(int32_t row, int32_t team) {
  // matchStats holds one row per statistic, and each row keeps one count per team (0 the user's
  // team, 1 the rival's).
  IntArray* counts = static_cast<IntArray*>(aload(matchStats.get(), row));
  astore(counts, team, aload(counts, team) + 1);
}

int32_t CTennis::matchStat(int32_t row, int32_t team) {
  return aload(static_cast<IntArray*>(aload(matchStats.get(), row)), team);
}

void CTennis::resetPlayerStat(int32_t kind) { astore(recordValues.get(), kind, 0); }

// Only the user's own player adds to the counters; the partner and the rivals add nothing.
void CTennis::addPlayerStat(CPlayer* p, int32_t kind) {
  if (!isNull(p) && p == player.get()) addPlayerStat(kind);
}

void CTennis::addPlayerStat(int32_t kind) {
  SORV_FRAME("CTennis.addPlayerStat(I)V");
  // The counter is bumped before the switch, so every case below reads the value that already
  // includes this deed.
  bump(kind);
  switch (kind) {
    case 0:
      bump(2);
      CAE::checkRecord(5, counter(0));
      break;
    case 1:
      CAE::checkRecord(6, counter(1));
      break;
    case 3:
      countDeed(3, 11, 4, 26);
      break;
    case 6:
      countDeed(6, 12, 7, 30);
      break;
    case 9:
      countDeed(9, kNoRecord, 10, 34);
      break;
    case 12: {
      // Counter 14 remembers the game last counted and counter 13 how often kind 12 came up in it.
      // For example, with gamesInSet 6, set 1 game 2 gives game 8: a second deuce there makes
      // counter 13 equal 2, and the first deuce of game 9 resets it to 1.
      const int32_t game = gameIndex + setIndex * gamesInSet;
      if (counter(14) == game) {
        bump(13);
      } else {
        astore(recordValues.get(), 14, game);
        astore(recordValues.get(), 13, 1);
      }
      CAE::CheckAchi(38, counter(13));
      CAE::CheckAchi(39, counter(13));
      break;
    }
    case 15:
      // Counter 16 counts breaks in a row; addPoint clears it when the rival holds serve.
      bump(16);
      initDeadBallCheerSounds(-1);
      CAE::CheckAchi(40, true);
      CAE::CheckAchi(41, counter(15));
      CAE::checkRecord(9, counter(15));
      CAE::checkRecord(10, counter(16));
      break;
    case 17:
      CAE::CheckAchi(48, true);
      CAE::CheckAchi(49, counter(17));
      break;
    default:
      break;
  }
}

void CTennis::addPoint(bool won) {
  SORV_FRAME("CTennis.addPoint(Z)V");
  // Tutorial points change no score.
  if (tutorialIndex != -1) return;
  // A forced game is applied before the point, and the point is then counted for the forced side.
  if (takeCheat(kCheatUserGame)) {
    makePlayerWinThisGame(true);
    won = true;
  }
  if (takeCheat(kCheatRivalGame)) {
    makePlayerWinThisGame(false);
    won = false;
  }
  // A forced match takes the game-won path with the match's message only: its sets are
  // already counted and the match already over.
  bool forcedMatch = false;
  if (takeCheat(kCheatUserMatch)) {
    makePlayerWinThisMatch(true);
    won = forcedMatch = true;
  } else if (takeCheat(kCheatRivalMatch)) {
    makePlayerWinThisMatch(false);
    won = false;
    forcedMatch = true;
  }
  const int32_t winner = won ? 0 : 1;
  userTeamWonPoint = won;
  CPlayer* last = won ? lastStrikerUser.get() : lastStrikerRival.get();
  // A point counts as won at the net when the winning team's last stroke was within 6400 of kNetZ
  // on either side.
  if (!isNull(last) && last->lastStrokeZ - kNetZ < 6400 && kNetZ - last->lastStrokeZ < 6400) {
    addMatchStat(10, winner);
    MatchTrace::netPoint(winner);
  }

  lastPointResult = won ? 1 : -1;
  // The crowd cheers once the calls are made; a call that wants quiet cancels it.
  initDeadBallCheerSounds(kSoundApplause);
  if (won) {
    // pointStreak counts user points below zero and rival points above it. For example, two user
    // points make it -2, and a rival point then makes it 1.
    pointStreak = pointStreak >= 0 ? -1 : pointStreak - 1;
  } else {
    pointStreak = pointStreak < 0 ? 1 : pointStreak + 1;
  }
  // waitOver in the rally code waits until the calls have brought this back to -1.
  scoreCallState = -2;
  // In doubles, 15 points in 100 queue a partner celebration (1 user team, 2 rival team), which
  // doActionBeforeServe stages before the next serve.
  if (isDoubles && CGame::RAND(0, 100) < 15) partnerCelebration = won ? 1 : 2;

  const bool serverWon = CTennis::getServePlayerIndex() == winner;
  // The serve counts as in play when the rally reached a second stroke or the server's team won
  // it; rows 1 and 5 count first and second serves in, and rows 3 and 7 the points won on them.
  if (rallyStrokes >= 2 || serverWon) {
    addMatchStat(secondServe ? 5 : 1, CTennis::getServePlayerIndex());
    MatchTrace::serveInPlay(secondServe ? 2 : 1);
    if (serverWon) addMatchStat(secondServe ? 7 : 3, CTennis::getServePlayerIndex());
  }
  // Words are given only for a second-bounce winner and, in doubles, only when the user himself
  // struck last.
  if (won && (deadBallReason & kReasonTwice) != 0 &&
      (!isDoubles || lastStrikerUser.get() == player.get())) {
    winnerWords();
  }
  if (challengeReplay && challengeUpheld) addPointWrongJudge(won);

  addOnePoint(winner);
  const int32_t p = points(winner), lead = p - points(1 - winner);
  // A game is won at 4 points (7 in a tie-break) with a lead of 2: 4-2 wins, 4-3 does not, and a
  // tie-break 7-5 wins.
  const bool gameWon = forcedMatch || (p >= (isTieBreak() ? 7 : 4) && lead >= 2);

  if (!gameWon) {
    secondServe = false;
    RigidBody::resetBallTrace();
    CPlayer::resetSlipTrace();
    if (!isTieBreak() && points(0) == points(1) && points(0) >= 3) addPlayerStat(12);
    if (won && pointSituation == 15) addPlayerStat(3);
    if (won && pointSituation == 16) addPlayerStat(6);
    if (won && pointSituation == 14) addPlayerStat(9);
  } else {
    const int32_t winnerText = points(0) > points(1) ? 21 : 20;
    // 24 is a game, 25 a set and 26 the match; the branches below choose the next step from this
    // value.
    int32_t result = 24;
    ByteArray* row = CTennis::gamesOfSet(setIndex);
    if (forcedMatch) {
      result = 26;
    } else if (isCriticalGame(winner)) {
      // The team needs (setsInMatch + 1) / 2 sets; in a best of 3 that is 2, so a team already
      // holding 1 set decides the match with this one.
      const bool decidesMatch = (setsInMatch + 1) / 2 - sets(winner) == 1;
      astore(row, winner, aload(row, winner) + 1);
      astore(setsWon.get(), winner, sets(winner) + 1);
      if (!decidesMatch) {
        result = 25;
        CAE::CheckAchi(1, won);
      } else {
        result = 26;
        CAE::CheckAchi(2, won);
        CAE::CheckAchi(3, isDoubles && won);
        CAE::CheckAchi(25, won && rallyStrokes == 1 && server.get() == player.get());
        matchOver(won);
      }
    } else {
      astore(row, winner, aload(row, winner) + 1);
      // gameIndex is the game just won, so ends change after the first, third and fifth games of a
      // set.
      if (gameIndex % 2 == 0 && !matchFinished && tutorialIndex == -1) changeEnds = true;
    }

    // Only set or match wins by the user in sets of at least 5 games are checked here; 45 is
    // granted when games(1) is 0.
    if (gamesInSet >= 5 && won && result != 24) {
      CAE::CheckAchi(45, games(1) == 0);
      if (setsInMatch >= 3 && result == 26) {
        int32_t opponentGames = 0, opponentPoints = 0;
        // This sums the rival's games and points over every set played so far, up to kMaxSets; 46
        // needs no games at all and 47 no points at all.
        for (int32_t set = 0; set <= setIndex && set < kMaxSets; set++) {
          opponentGames += aload(CTennis::gamesOfSet(set), 1);
          for (int32_t game = 0; game < gamesInSet; game++) {
            opponentPoints += aload(gamePoints.get(), CTennis::pointSlot(set, game, 1));
          }
        }
        CAE::CheckAchi(46, opponentGames == 0);
        CAE::CheckAchi(47, opponentPoints == 0);
      }
    }
    scoreCallState = 1;
    gameMessage = [&] {
      StringBuffer* text = StringBuffer::create(32);
      StringBuffer::appendString(text, CGame::GetString(0, result));
      StringBuffer::appendString(text, StaticClass::getConstant(kSpaceConstant));
      StringBuffer::appendString(text, CGame::GetString(0, winnerText));
      return text->toString();
    }();
    gameResultText = result;
    gameWinnerText = winnerText;
    CAE::CheckAchi(0, won);
    const int32_t serving = CTennis::getServePlayerIndex();
    // A user team that loses its serve sets lostServeFlag; breaking the rival counts as stat 15.
    if (serving != winner) {
      if (serving == 0) {
        lostServeFlag = true;
      } else {
        addPlayerStat(15);
      }
    }
    if (won && points(1) == 0) {
      CAE::CheckAchi(44, true);
      CAE::increaseRecord(8, 1);
    }
    // A rival hold is remembered for achievement 42 and ends the run of breaks in counter 16.
    if (serving == 1 && winner == 1) {
      opponentHeldFlag = true;
      resetPlayerStat(16);
    }
    if (result == 26) {
      CAE::CheckAchi(43, !lostServeFlag);
      CAE::CheckAchi(42, !opponentHeldFlag);
    } else if (result == 25) {
      newTennisSet();
    } else {
      newTennisGame();
    }
  }

  storeReactions(won);
  // The game requests are checked again once the score is settled, so one made during this point
  // still acts.
  if (takeCheat(kCheatUserGame)) makePlayerWinThisGame(true);
  if (takeCheat(kCheatRivalGame)) makePlayerWinThisGame(false);
  scoreBoardChanged = true;
  resetAllPlayersAttr();

  const int32_t d = getGamePoint();
  // When the next point can decide a critical game, the team facing it is given a chance of a
  // boost: the rivals for a positive value, the user team for a negative one.
  if (d > 0 && isCriticalGame(0)) {
    pressureBoost(rival);
    if (isDoubles) pressureBoost(rivalPartner);
  } else if (d < 0 && isCriticalGame(1)) {
    pressureBoost(player);
    if (isDoubles) pressureBoost(partner);
  }
}

void CTennis::makePlayerWinThisMatch(bool user) {
  SORV_FRAME("CTennis.makePlayerWinThisMatch(Z)V");
  const int32_t team = user ? 0 : 1;
  while (sets(team) <= sets(1 - team)) astore(setsWon.get(), team, sets(team) + 1);
  matchOver(user);
}

void CTennis::matchOver(bool won) {
  SORV_FRAME("CTennis.matchOver(Z)V");
  matchFinished = true;
  rewardText = nullptr;
  Array::fillInts(matchResult, {won ? 1 : 0, won ? 0 : 1});
  CAE::checkRecord(6, counter(1));
  CAE::checkRecord(7, counter(2));
  // Record 0 counts match wins and record 2 losses.
  CAE::increaseRecord(won ? 0 : 2, 1);
  CAE::checkRecord(13, matchStrokes);
  if (won) CAE::checkRecord(14, matchStrokes);
  // Tournament matches (menu choice 4) and career matches report the final sets.
  if (CGame::mainMenuChoice == 4 || CGame::isCareer) CGame::tournamentMatchOver(sets(0), sets(1));
  // No sound here: the dead-ball calls announce the match once, as its words show.
}

void CTennis::changeServeSide() {
  SORV_FRAME("CTennis.changeServeSide()V");
  CPlayer* s = server;
  // The server's team strikes first in the coming point.
  if (!isNull(s)) strikeSide = s->userTeamSide;
  // A let is served again from the same half.
  const bool let = (deadBallReason & kReasonLet) != 0;
  // The half changes only outside tutorials, after a point that did not end on a second serve, was
  // not a let and did not start a new game at 0-0.
  if (tutorialIndex == -1 && !secondServe && !let && !(points(0) == 0 && points(1) == 0) && !isNull(s)) {
    s->serveFromLeft = !s->serveFromLeft;
    if (isDoubles) rivalSwap ^= 1;
    if (isTieBreak()) tieBreakChangedServe();
  }
  relaxJudge();
}

void CTennis::changeCourt() {
  SORV_FRAME("CTennis.changeCourt()V");
  // The court's reload turns the end, clears the flag and saves the match.
  loadCourt();
  CGame::key_resetKey();
  walkInFromNewEnd();
  CGame::disablePaintDirectInBuffer(2);
  // Stage 5 makes updateAfterPoint run the walk from the new end.
  afterPointStage = 5;
  userReaction = -1;
}

}  // namespace sorv
