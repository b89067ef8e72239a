/*
 * Gives the career and tournament statics their shapes and values: initCareerStatics runs as the
 * static initialiser registered for kCGame, allocating every array and zeroing the scalars, while
 * resetCareerData and resetTournamentData put a new career or a new tournament back in place.
 * tournamentRowValue reads one byte of the current tournament's row, held to a range.
 * initCareerSettingUI builds the next career match's settings from that row, the difficulty and
 * the avatar's rank. It reads setting 0 before it rewrites it at the end.
 */
#include <algorithm>

#include "game/cgame.h"
#include "game/tournament_shape.h"
#include "match/ctennis.h"
#include "runtime/array.h"
#include "runtime/frames.h"
#include "runtime/log.h"
#include "runtime/static_class.h"
#include "runtime/string.h"
#include "tools/data/resource_ids.h"
#include "training/ctraining.h"

namespace sorv {

namespace {

constexpr int32_t kRosterEntries = 39;
constexpr int32_t kNewCareerRankingPoints = 20;
constexpr int32_t kCourtColumn = 0, kGamesColumn = 1, kSetsColumn = 2;
constexpr int32_t kGamesOptions = 5, kSetsOptions = 3, kCourts = 4, kLevels = 3;
constexpr int32_t kDoublesField = 9;
constexpr int32_t kTopTenRank = 10, kTopFiftyRank = 50;
constexpr int32_t kFullStamina = 100;

// Rows of byte arrays, each made before the outer array holds it.
ObjectArray* newByteRows(const int32_t* lengths, int32_t rows) {
  ObjectArray* outer = Array::newObjectArray(kByteArray, rows);
  // The loop stops early if the outer array could not be made; each row is made before it is
  // stored.
  for (int32_t i = 0; i < rows && !isNull(outer); i++) {
    ByteArray* row = Array::newByteArray(lengths[i]);
    astore(outer, i, row);
  }
  return outer;
}

void zeroBytes(ByteArray* a) {
  // A null array is reported through Array::nullPointer and nothing is written.
  if (isNull(a)) return Array::nullPointer();
  for (int32_t i = 0; i < a->length; i++) a->elements()[i] = 0;
}

void zeroInts(IntArray* a) {
  if (isNull(a)) return Array::nullPointer();
  for (int32_t i = 0; i < a->length; i++) a->elements()[i] = 0;
}

// The career and tournament statics of a new run: their arrays in shape, every value 0.
void initCareerStatics() {
  CGame::careerName = StaticClass::getConstant(kConstEmpty);
  CGame::careerAvatarKind = CGame::careerHome = CGame::careerStamina = 0;
  CGame::careerWeek = CGame::careerTarget = CGame::careerYear = CGame::careerRankingPoints = 0;
  CGame::careerMental = CGame::careerMentalPrev = 0;
  CGame::careerLook = Array::newByteArray(CGame::kLookValues);
  CGame::careerAttrPts = Array::newIntArray(CGame::kCareerAttributes);
  CGame::careerAttrPtsPrev = Array::newIntArray(CGame::kCareerAttributes);
  CGame::careerStats = Array::newShortArray(CGame::kCareerStats);
  CGame::careerLocationState = Array::newByteArray(CGame::kCareerLocationCount);

  CGame::tournamentDifficulty = CGame::currentTournament = CGame::tournamentResult = 0;
  CGame::userSlot = -1;
  CGame::tournamentSegment = CGame::tournamentRound = CGame::tournamentRoundCount = 0;
  CGame::segmentLength = CGame::tournamentStrokes = 0;
  CGame::tournamentEnded = false;
  CGame::tournamentIntro = false;
  CGame::drawSlots = Array::newIntArray(tournament::kDrawPositions);
  CGame::drawUsed = Array::newByteArray(kRosterEntries);
  // Every draw position gets a row of two bytes, giving drawFakeNames its byte[16][2] shape.
  int32_t pairs[tournament::kDrawPositions];
  for (int32_t& length : pairs) length = 2;
  CGame::drawFakeNames = newByteRows(pairs, tournament::kDrawPositions);
  // The row lengths come from tournament::kBracketSizes, one row per bracket table.
  CGame::drawScores = newByteRows(tournament::kBracketSizes, tournament::kBracketTables);
}

}  // namespace

SORV_STATIC_INIT(kCGame, initCareerStatics);

void CGame::resetCareerData() {
  SORV_FRAME("CGame.resetCareerData()V");
  // 20 points is the lowest rank: mapPts2Rank(20) = 200 - 0 = 200.
  careerRankingPoints = kNewCareerRankingPoints;
  careerHome = 0;
  careerYear = careerWeek = careerTarget = 0;
  zeroInts(careerAttrPts);
  zeroInts(careerAttrPtsPrev);
  careerStamina = kFullStamina;
  // The last statistic is not part of a new career's reset.
  for (int32_t i = 0; i < kCareerStats - 1; i++) astore(careerStats.get(), i, 0);
  zeroInts(CTraining::levelBest);
  zeroBytes(CTraining::unlockedLevels);
  careerName = StaticClass::getConstant(kConstEmpty);
  careerAvatarKind = 0;
  // A new array replaces the look rather than clearing the old one in place.
  careerLook = Array::newByteArray(kLookValues);
  careerCreateRows = nullptr;
  // Every location's state goes back to 0, not played.
  resetAllTournamentPlayable();
}

void CGame::resetTournamentData() {
  SORV_FRAME("CGame.resetTournamentData()V");
  // Clears the three bracket tables of drawScores, one per round of a segment.
  for (int32_t t = 0; t < 3; t++) zeroBytes(static_cast<ByteArray*>(aload(drawScores.get(), t)));
  tournamentIntro = true;
  tournamentEnded = false;
  tournamentRound = 0;
  tournamentResult = 0;
  tournamentStrokes = 0;
}

void CGame::resetAllTournamentPlayable() {
  SORV_FRAME("CGame.resetAllTournamentPlayable()V");
  zeroBytes(careerLocationState);
}

int32_t CGame::tournamentRowValue(int32_t column, int32_t from, int32_t to) {
  ByteArray* table = tournamentTable;
  // The current tournament's row starts at currentTournament * kTournamentColumns. A table that is
  // null, a negative tournament or an index past the table reads as `from` and is logged.
  const int32_t at = currentTournament * kTournamentColumns + column;
  const bool inTable = !isNull(table) && currentTournament >= 0 && at >= 0 && at < table->length;
  const int32_t v = inTable ? table->elements()[at] : from;
  // Example: a games byte of 7 with the range 0..4 is logged and gives 4.
  if (inTable && v >= from && v <= to) return v;
  Debug::trace("tournament: row %d column %d holds %d, outside %d..%d; %d taken", currentTournament, column, v, from,
               to, std::clamp(v, from, to));
  return std::clamp(v, from, to);
}

void CGame::setMatchSettingsFromTournamentRow() {
  IntArray* settings = matchSettings;
  // Games 0..4, sets 0..2 and court 0..3, each checked against its option count.
  astore(settings, 2, tournamentRowValue(kGamesColumn, 0, kGamesOptions - 1));
  astore(settings, 3, tournamentRowValue(kSetsColumn, 0, kSetsOptions - 1));
  astore(settings, 4, tournamentRowValue(kCourtColumn, 0, kCourts - 1));
}

void CGame::initCareerSettingUI() {
  SORV_FRAME("CGame.initCareerSettingUI()V");
  const int32_t rank = mapPts2Rank(careerRankingPoints);
  // A difficulty from a damaged record 4 stays a level the set-up knows.
  const int32_t bonus = rank < kTopTenRank ? 2 : rank < kTopFiftyRank ? 1 : 0;
  const int32_t d = std::clamp(tournamentDifficulty, 0, kLevels - 1) + bonus;
  // Only a total above the top level, such as 3 or 4, in the tournament's final round sets
  // careerFinal.
  CTennis::careerFinal = d > kLevels - 1 && isTheFinalRoundOfTournament();
  IntArray* settings = matchSettings;
  // The old category is read before it is overwritten. Only 2 and 3 count as women's, so a
  // category 4 becomes a men's value.
  const int32_t mode = aload(settings, 0);
  const bool woman = mode == 2 || mode == 3;
  // The level stored is capped at 2 whatever the bonus.
  astore(settings, 1, std::min(d, kLevels - 1));
  setMatchSettingsFromTournamentRow();
  const int32_t doubles = careerLocationField(currentTournament, kDoublesField) != 0 ? 1 : 0;
  // Example: a women's category at a doubles location gives 1 + 2 = 3.
  astore(settings, 0, doubles + (woman ? 2 : 0));
}

}  // namespace sorv
