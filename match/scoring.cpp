// The score store and its queries, the serve order, the announcement of critical points and
// the score texts of a call overturned by a challenge.
#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/ctennis.h"
#include "runtime/frames.h"
#include "runtime/java_int.h"
#include "runtime/util_random.h"
#include "runtime/static_class.h"
#include "runtime/string.h"

namespace sorv {

namespace {

constexpr int32_t kSpaceConstant = 76;

// A null player counts as off the user's team, so getServePlayerIndex gives 1 when there is no
// server.
bool onUserTeam(const CPlayer* p) { return !isNull(p) && p->userTeamSide; }

// The sets a team still needs is exactly one: the coming set decides the match.
bool lastSetFor(int32_t team) { return (CTennis::setsInMatch + 1) / 2 - CTennis::sets(team) == 1; }

// Puts a, the static constant kSpaceConstant and b into one buffer; addPointWrongJudge uses it to
// join the game's result text with the winner's label.
String* joined(String* a, String* b) {
  StringBuffer* text = StringBuffer::create(32);
  StringBuffer::appendString(text, a);
  StringBuffer::appendString(text, StaticClass::getConstant(kSpaceConstant));
  StringBuffer::appendString(text, b);
  return text->toString();
}

}  // namespace

// Every query reads the current set and game: points from the flat gamePoints store, games from
// the current set's row, sets from the match total.
int32_t CTennis::points(int32_t team) { return aload(gamePoints.get(), pointSlot(setIndex, gameIndex, team)); }
int32_t CTennis::games(int32_t team) { return aload(gamesOfSet(setIndex), team); }
int32_t CTennis::sets(int32_t team) { return aload(setsWon.get(), team); }

// A tie-break is only possible in six-game sets, at 6 games all; a set with another gamesInSet
// never has one.
bool CTennis::isTieBreak() { return gamesInSet == 6 && games(0) == 6 && games(1) == 6; }

// Gives 0 until either side reaches 3 points (6 in a tie-break), then the signed lead, positive
// when team 0 leads: 3-1 gives 2, 1-3 gives -2, 2-2 gives 0, and 3-3 also gives 0.
int32_t CTennis::getGamePoint() {
  const int32_t threshold = isTieBreak() ? 6 : 3;
  const int32_t p0 = points(0), p1 = points(1);
  if (p0 < threshold && p1 < threshold) return 0;
  return p0 - p1;
}

// In a six-game set, 5-4 is critical for the leader and 5-5 is not; with gamesInSet 4, three games
// already make it critical.
bool CTennis::isCriticalGame(int32_t team) {
  if (isTieBreak()) return true;
  const int32_t own = games(team);
  if (gamesInSet == 6) return own >= 5 && own - games(1 - team) >= 1;
  return own >= gamesInSet - 1;
}

// Clears the announcement each point, then chooses one: the tie-break's opening text at 0-0 on a
// first serve, 14 for a leader in an ordinary game, and 15 or 16 in a critical game, 16 when
// lastSetFor holds. With no lead, rewardText is left as it was.
void CTennis::checkPoint() {
  SORV_FRAME("CTennis.checkPoint()V");
  pointSituation = 0;
  breakPointText = false;
  if (isTieBreak() && !secondServe && points(0) == 0 && points(1) == 0) {
    rewardText = CGame::GetString(1, 65);
    breakPointText = true;
    return;
  }
  const int32_t d = getGamePoint();
  if (d == 0) return;
  const int32_t leader = d > 0 ? 0 : 1;
  int32_t id;
  if (!isCriticalGame(leader)) {
    const int32_t serving = getServeScoreIndex();
    // In an ordinary game the point is only announced when the leader is not serving: team 0 ahead
    // while team 1 serves, or the reverse.
    if (!((serving == 1 && d > 0) || (serving == 0 && d < 0))) return;
    id = 14;
  } else {
    id = lastSetFor(leader) ? 16 : 15;
  }
  rewardText = CGame::GetString(1, id);
  breakPointText = true;
  pointSituation = id;
}

// Does nothing if the team already has 4 or more points and leads by 2. Otherwise it writes a
// winning score: 2-3 becomes 5-3 and 0-1 becomes 4-1.
void CTennis::makePlayerWinThisGame(bool user) {
  SORV_FRAME("CTennis.makePlayerWinThisGame(Z)V");
  const int32_t team = user ? 0 : 1;
  int32_t own = points(team), other = points(1 - team);
  if (own >= 4 && own - other >= 2) return;
  // Set at once rather than counted up: a count near the byte's top would wrap for ever.
  if (other + 2 > kMaxPoints) other -= 2;
  // The winner gets at least 4, and otherwise two more than the other side.
  own = other + 2 > 4 ? other + 2 : 4;
  astore(gamePoints.get(), pointSlot(setIndex, gameIndex, team), own);
  astore(gamePoints.get(), pointSlot(setIndex, gameIndex, 1 - team), other);
}

// Picks the team by the server's userTeamSide flag, while getServeScoreIndex below picks it by
// identity with player or partner.
int32_t CTennis::getServePlayerIndex() { return onUserTeam(server) ? 0 : 1; }

int32_t CTennis::getServeScoreIndex() {
  CPlayer* s = server;
  return !isNull(s) && (s == player.get() || s == partner.get()) ? 0 : 1;
}

void CTennis::changeServe() {
  SORV_FRAME("CTennis.changeServe()V");
  // The round runs user, rival, partner, rival's partner, straight on across sets.
  CPlayer* s = server;
  if (!isDoubles) {
    server = onUserTeam(s) ? rival.get() : player.get();
    return;
  }
  if (onUserTeam(s)) {
    // From the user's team, player hands to rival and partner hands to the rival's partner;
    // getPalPlayer(rival) gives rivalPartner.
    server = s == player.get() ? rival.get() : getPalPlayer(rival);
  } else {
    // From the other team, rival hands to the partner and the rival's partner hands back to
    // player.
    server = s == rival.get() ? getPalPlayer(player) : player.get();
  }
  // If the chosen player is missing, the serve falls back to the other team's lead player.
  if (isNull(server.get())) server = onUserTeam(s) ? rival.get() : player.get();
}

// Changes the server only after an odd total, so the first server serves one point and each later
// server serves two: 1-0 changes, 2-0 does not, 2-1 changes. Returns whether it changed.
bool CTennis::tieBreakChangedServe() {
  SORV_FRAME("CTennis.tieBreakChangedServe()Z");
  const int32_t total = points(0) + points(1);
  if (total % 2 == 0) return false;
  CPlayer* old = server;
  changeServe();
  tieBreakTurns++;
  CPlayer* now = server;
  if (!isNull(now)) {
    // The new server starts on the side the old one finished on, and strikeSide follows the new
    // server's team.
    if (!isNull(old)) now->serveFromLeft = old->serveFromLeft;
    strikeSide = now->userTeamSide;
  }
  alignReceivers();
  return true;
}

// Clearing every flag lets alignReceivers give the deuce court to whichever player of a team first
// faces the server again. The loop is bounded by both playerCount and the array's length.
void CTennis::newReceiverCourts() {
  for (int32_t i = 0; !isNull(players.get()) && i < playerCount && i < players->length; i++) {
    CPlayer* p = static_cast<CPlayer*>(players->elements()[i]);
    if (!isNull(p)) p->deuceCourtReceiver = false;
  }
}

// Sets rivalSwap so that getRivalPlayer returns the player who receives the next serve. It is
// zeroed first so that getRivalPlayer gives the fixed opposite. In singles rivalSwap is left
// alone; without a mate it stays 0.
void CTennis::alignReceivers() {
  CPlayer* s = server;
  if (!isDoubles || isNull(s)) return;
  rivalSwap = 0;
  CPlayer* facing = getRivalPlayer(s);
  CPlayer* mate = isNull(facing) ? nullptr : getPalPlayer(facing);
  if (isNull(mate)) return;
  // The first of a team to receive in a set takes the deuce court for the whole set.
  if (!facing->deuceCourtReceiver && !mate->deuceCourtReceiver) facing->deuceCourtReceiver = true;
  CPlayer* deuce = facing->deuceCourtReceiver ? facing : mate;
  // A serve from the left goes to the deuce-court player; otherwise it goes to the other player.
  CPlayer* receiver = s->serveFromLeft ? deuce : (deuce == facing ? mate : facing);
  // With rivalSwap set to 1, getRivalPlayer returns the fixed opposite's partner.
  rivalSwap = receiver == facing ? 0 : 1;
}

void CTennis::newTennisGame() {
  SORV_FRAME("CTennis.newTennisGame()V");
  serveTurn = 2;
  tieBreakTurns = 0;
  // The game index moves on before the serve passes. The new server starts from the left before
  // alignReceivers reads that side.
  gameIndex++;
  changeServe();
  CPlayer* s = server;
  if (!isNull(s)) s->serveFromLeft = true;
  alignReceivers();
  secondServe = false;
  RigidBody::resetBallTrace();
  CPlayer::resetSlipTrace();
  // Drizzle lasts a game.
  CGame::drizzleOn = false;
}

// Sums the team's points over every game slot of the earlier sets, then over games 0 to gameIndex
// of the current set. Each count is read at (set * kGameSlots + game) * 2 + team.
int32_t CTennis::getTotalGamePoints(bool opponents) {
  const int32_t team = opponents ? 1 : 0;
  int32_t total = 0;
  for (int32_t set = 0; set <= setIndex && set < kMaxSets; set++) {
    const int32_t last = set < setIndex ? kGameSlots - 1 : gameIndex;
    for (int32_t game = 0; game <= last && game < kGameSlots; game++) {
      total += aload(gamePoints.get(), (set * kGameSlots + game) * 2 + team);
    }
  }
  return total;
}

// Sums the games the team won in each set from 0 to setIndex, the current set included.
int32_t CTennis::getTotalSetPoints(bool opponents) {
  const int32_t team = opponents ? 1 : 0;
  int32_t total = 0;
  for (int32_t set = 0; set <= setIndex && set < kMaxSets; set++) total += aload(gamesOfSet(set), team);
  return total;
}

// Builds the texts of the score as it would be with one more point for team, without storing it.
void CTennis::addPointWrongJudge(bool user) {
  SORV_FRAME("CTennis.addPointWrongJudge(Z)V");
  const int32_t team = user ? 0 : 1;
  scoreTextA = nullptr;
  scoreTextB = nullptr;
  // Counted in ints on a copy: the bytes stay as found, even at the byte's top.
  int32_t score[2] = {points(0), points(1)};
  score[team]++;
  const int32_t p = score[team], q = score[1 - team];
  const bool tieBreak = isTieBreak();
  if (p >= (tieBreak ? 7 : 4) && p - q >= 2) {
    // The winner label follows the scores after the added point: 21 when team 0 is ahead, 20
    // otherwise.
    const int32_t winner = score[0] > score[1] ? 21 : 20;
    const int32_t result = !isCriticalGame(team) ? 24 : lastSetFor(team) ? 26 : 25;
    scoreKind = 1;
    scoreTextA = joined(CGame::GetString(0, result), CGame::GetString(0, winner));
    return;
  }
  scoreKind = -2;
  const int32_t serving = getServeScoreIndex();
  // The texts are in server-first order.
  const int32_t a = score[serving], b = score[1 - serving];
  if (tieBreak) {
    scoreTextA = String::valueOfInt(a);
    scoreTextB = String::valueOfInt(b);
  } else if (a < 3 || b < 3) {
    scoreTextA = static_cast<String*>(aload(pointNames.get(), a));
    scoreTextB = static_cast<String*>(aload(pointNames.get(), b));
  } else if (a == b) {
    // Level at three shows text 18 alone; at 5-5 it shows text 18 followed by 3, that is a - 2.
    if (a == 3) {
      scoreTextA = CGame::GetString(1, 18);
    } else {
      StringBuffer* text = StringBuffer::create(32);
      StringBuffer::appendString(text, CGame::GetString(1, 18));
      StringBuffer::appendString(text, StaticClass::getConstant(kSpaceConstant));
      StringBuffer::appendInt(text, a - 2);
      scoreTextA = text->toString();
    }
  } else {
    String* advantage = CGame::GetString(1, 9);
    String* forty = static_cast<String*>(aload(pointNames.get(), 3));
    // With both on three or more and not level, the side ahead gets text 9 and the other side gets
    // pointNames[3].
    scoreTextA = a > b ? advantage : forty;
    scoreTextB = a > b ? forty : advantage;
  }
}

// Team is decided by the flag and the partner by identity. A user-team player other than player
// gets player; any other player, null included, gets rivalPartner if it is rival and rival
// otherwise.
CPlayer* CTennis::getPalPlayer(CPlayer* p) {
  if (onUserTeam(p)) return p == player.get() ? partner.get() : player.get();
  return p == rival.get() ? rivalPartner.get() : rival.get();
}

// Maps each player to its fixed opposite (player to rival, partner to rivalPartner). In doubles
// with rivalSwap 1 it returns that opposite's partner; an unknown player gives null.
CPlayer* CTennis::getRivalPlayer(CPlayer* p) {
  CPlayer* answer = nullptr;
  if (p == player.get()) {
    answer = rival;
  } else if (p == rival.get()) {
    answer = player;
  } else if (p == partner.get()) {
    answer = rivalPartner;
  } else if (p == rivalPartner.get()) {
    answer = partner;
  }
  if (isDoubles && rivalSwap == 1 && !isNull(answer)) answer = getPalPlayer(answer);
  return answer;
}

// Defaults to 1 after a win and 0 after a loss. When RAND(0, 100) falls below 80 (won) or 30
// (lost), it instead picks 27 or 28 (won) or 34 or 35 (lost), never the current one.
int32_t CTennis::getPlayerPalDefSpecialAction(int32_t current, bool won) {
  int32_t result = won ? 1 : 0;
  const int32_t chance = won ? 80 : 30;
  const int32_t first = won ? 27 : 34;
  Random* generator = CGame::random;
  if (CGame::RAND(0, 100) < chance && !isNull(generator)) {
    // Two choices, one of which differs from current: ends at once or after a redraw.
    do {
      result = nonNegativeMod(generator->nextInt(), 2) + first;
    } while (result == current);
  }
  return result;
}

}  // namespace sorv
