/*
 * Appends a line-per-event text trace of a match to the file named by SORV_MATCH_TRACE, opened
 * once on first use. The event hooks fill two records: pending holds counts for the point in play,
 * and totals holds overlay counts for the whole match. observe compares a fresh Snapshot of the
 * score with last and writes point, game, set, ends and over lines for what changed. Each point
 * line carries pending's fields, and pending is then reset. begin writes the header and the first
 * snapshot, while shell writes the totals and invalidates last, so the next valid observe begins a
 * new match. Without a file, most lines are dropped but the hooks still count.
 */
#include "match/match_trace.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/cae.h"
#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/ctennis.h"
#include "runtime/array.h"
#include "runtime/string.h"

namespace sorv::MatchTrace {

namespace {

// valid stays false until both gamePoints and setsWon exist; observe waits for a valid snapshot
// before starting a match.
struct Snapshot {
  bool valid = false;
  int32_t set = 0, game = 0;
  int32_t points[2] = {};
  int32_t games[2] = {};
  int32_t sets[2] = {};
  bool finished = false;
  int32_t courtEnd = 1;
  char server = '?';
};

// What the statistics count in the point being played, written with its point line.
struct PointEvents {
  // serveTeam and net use -1 for none, and startFrame uses -1 for no serve set up yet.
  int32_t serveTeam = -1, first = 0, second = 0, in = 0, ace = 0, doubleFault = 0, net = -1;
  int32_t strokes = 0;
  PointEnd end = PointEnd::kNone;
  char receiver = '?';
  int32_t errors[2] = {};
  int32_t starts = 0, panels = 0, boxes = 0, reward = 0, startFrame = -1;
};

// The overlays over the whole match, for its shell line. A start waits for its panel, an out
// call for its hint and reward words for their drawing.
struct OverlayTotals {
  int32_t starts = 0, panels = 0, outs = 0, hints = 0, rewards = 0, shown = 0, boxes = 0;
  bool panelDue = false, hintDue = false, rewardDue = false;
  int32_t rewardDeadBall = -1;  // an ace's words replace the winner words of the same ball
};

// file stays null when the variable is unset or fopen fails. opened makes sure the variable is
// read only once.
std::FILE* file = nullptr;
PointEvents pending;
OverlayTotals totals;
bool opened = false;
Snapshot last;
// Never cleared, not even by resetForTests, so pointsStarted counts across matches.
int32_t startsEver = 0;
std::string lastWritten;

std::FILE* out() {
  if (!opened) {
    opened = true;
    const char* path = std::getenv("SORV_MATCH_TRACE");
    if (path != nullptr && *path != '\0') file = std::fopen(path, "a");
  }
  return file;
}

// Flushes after every line, so the file is complete while the program runs. lastWritten changes
// only when a line was really written.
void line(const std::string& text) {
  if (std::FILE* f = out()) {
    std::fputs(text.c_str(), f);
    std::fputc('\n', f);
    std::fflush(f);
    lastWritten = text;
  }
}

// Matches by identity against the four court slots; null or any other player gives '?'.
char nameOf(CPlayer* p) {
  if (isNull(p)) return '?';
  if (p == CTennis::player.get()) return 'U';
  if (p == CTennis::partner.get()) return 'P';
  if (p == CTennis::rival.get()) return 'R';
  if (p == CTennis::rivalPartner.get()) return 'Q';
  return '?';
}

// Reads the score without the runtime's checks: a missing array reads as 0 and logs nothing.
template <class A>
int32_t valueAt(A* a, int32_t i) {
  // An index out of range also reads as 0.
  return isNull(a) || i < 0 || i >= a->length ? 0 : a->elements()[i];
}

int32_t pointsOf(int32_t set, int32_t game, int32_t team) {
  // gamePoints is flat, two entries per game slot of each set. Example: set 1, game 3, team 1
  // reads index (kGameSlots + 3) * 2 + 1.
  return valueAt(CTennis::gamePoints.get(), (set * CTennis::kGameSlots + game) * 2 + team);
}

int32_t gamesOf(int32_t set, int32_t team) {
  ObjectArray* rows = CTennis::setGames;
  if (isNull(rows) || set < 0 || set >= rows->length) return 0;
  return valueAt(static_cast<ByteArray*>(rows->elements()[set]), team);
}

Snapshot take() {
  Snapshot s;
  s.valid = !isNull(CTennis::gamePoints.get()) && !isNull(CTennis::setsWon.get());
  s.set = CTennis::setIndex;
  s.game = CTennis::gameIndex;
  for (int32_t t = 0; t < 2; t++) {
    s.points[t] = pointsOf(s.set, s.game, t);
    s.games[t] = gamesOf(s.set, t);
    s.sets[t] = valueAt(CTennis::setsWon.get(), t);
  }
  s.finished = CTennis::matchFinished;
  s.courtEnd = CTennis::courtEnd;
  s.server = nameOf(CTennis::server);
  return s;
}

std::string pair(const int32_t v[2]) { return std::to_string(v[0]) + "-" + std::to_string(v[1]); }

const char* endName(PointEnd end) {
  switch (end) {
    case PointEnd::kAce: return "ace";
    case PointEnd::kDouble: return "double";
    case PointEnd::kWinner: return "winner";
    case PointEnd::kOut: return "out";
    case PointEnd::kNet: return "net";
    case PointEnd::kNone: break;
  }
  return "";
}

// call and dead are read live when the line is written. When one observe credits several points,
// only the first line carries the pending events, and the later ones carry the reset defaults.
std::string eventFields() {
  const PointEvents& e = pending;
  // A point scored without a ball (a cheat, a test) has no strokes and no end.
  const std::string ending = e.end == PointEnd::kNone
                                 ? std::string()
                                 : " strokes=" + std::to_string(e.strokes) + " end=" + endName(e.end);
  return " serveteam=" + std::to_string(e.serveTeam) + " first=" + std::to_string(e.first) +
         " second=" + std::to_string(e.second) + " in=" + std::to_string(e.in) + " ace=" + std::to_string(e.ace) +
         " double=" + std::to_string(e.doubleFault) + " errors=" + pair(e.errors) +
         " net=" + std::to_string(e.net) + " starts=" + std::to_string(e.starts) +
         " panels=" + std::to_string(e.panels) + " boxes=" + std::to_string(e.boxes) +
         " call=" + std::to_string(CTennis::deadBallInfo) + " reward=" + std::to_string(e.reward) +
         " start=" + std::to_string(e.startFrame) + " dead=" + std::to_string(CGame::frameCounter) + ending +
         " receiver=" + std::string(1, e.receiver);
}

std::string overlayTotals() {
  const OverlayTotals& t = totals;
  return " starts=" + std::to_string(t.starts) + " panels=" + std::to_string(t.panels) +
         " outs=" + std::to_string(t.outs) + " hints=" + std::to_string(t.hints) +
         " rewards=" + std::to_string(t.rewards) + " shown=" + std::to_string(t.shown) +
         " boxes=" + std::to_string(t.boxes);
}

// A null or short row prints 0-0, for example " counters=3-1,0-0".
std::string counters() {
  std::string text = " counters=";
  ObjectArray* rows = CTennis::matchStats;
  for (int32_t r = 0; !isNull(rows) && r < rows->length; r++) {
    auto* row = static_cast<IntArray*>(rows->elements()[r]);
    const bool whole = !isNull(row) && row->length >= 2;
    if (r > 0) text += ",";
    text += std::to_string(whole ? row->elements()[0] : 0) + "-" + std::to_string(whole ? row->elements()[1] : 0);
  }
  return text;
}

std::string where(int32_t set, int32_t game) {
  return "set=" + std::to_string(set) + " game=" + std::to_string(game);
}

// The roster entries the shell chose (the user's first, then the opponent, then the
// partners), each with its generated name pair: who played whom, as a tournament drew it.
std::string players() {
  const int32_t choices[4] = {CGame::playerChoice1, CGame::playerChoice2, CGame::playerChoice3, CGame::playerChoice4};
  std::string text;
  // Singles lists the first two choices, doubles all four.
  for (int32_t i = 0; i < (CTennis::isDoubles ? 4 : 2); i++) {
    if (i > 0) text += ",";
    text += std::to_string(choices[i]) + ":" + std::to_string(CGame::playerChoiceValues[i][0]) + ":" +
            std::to_string(CGame::playerChoiceValues[i][1]);
  }
  return text;
}

// A player's five attributes (attribute bytes 0..4) and, for a computer, its five ability
// levels: "a,b,c,d,e" and "l0,..,l4" (-1 each without levels).
std::string attributesOf(CPlayer* p) {
  if (isNull(p)) return "-";
  std::string text;
  for (int32_t k = 0; k < 5; k++) text += (k > 0 ? "," : "") + std::to_string(p->attr(k));
  text += ":";
  for (int32_t k = 0; k < 5; k++) {
    // Levels missing, or an index outside the array, print -1.
    const bool known = !isNull(p->aiLevels) && p->aiLevels->inBounds(k);
    text += (k > 0 ? "," : "") + std::to_string(known ? p->aiLevels->elements()[k] : -1);
  }
  return text;
}

}  // namespace

// Without a file, nothing is reset or written. setting reads matchSettings and gives 0 for a
// missing array or index.
void begin() {
  if (out() == nullptr) return;
  IntArray* settings = CGame::matchSettings;
  auto setting = [&](int32_t i) { return isNull(settings) || i >= settings->length ? 0 : settings->elements()[i]; };
  // A serve set up before the walk-on is no point's start: the panel waits for the next one.
  totals = OverlayTotals{};
  // Only the start and panel counts are cleared; other pending events carry over into the first
  // point.
  pending.starts = pending.panels = 0;
  line("match games=" + std::to_string(CTennis::gamesInSet) + " sets=" + std::to_string(CTennis::setsInMatch) +
       " doubles=" + std::to_string(CTennis::isDoubles ? 1 : 0) + " category=" + std::to_string(setting(0)) +
       " court=" + std::to_string(setting(4)) + " players=" + players() + " difficulty=" +
       std::to_string(setting(1)) + " user=" + attributesOf(CTennis::player) + " rival=" + attributesOf(CTennis::rival));
  // The header's score becomes the baseline, so points scored before begin are never written.
  last = take();
}

void observe() {
  if (out() == nullptr) return;
  if (!last.valid) {
    // The training question and a tutorial come before the match and play as singles: the
    // match starts when they are over, with its own settings.
    if (!take().valid || CTennis::tutorialIndex != -1 || CTennis::matchState == CTennis::kStateTrainingQuery) return;
    begin();
    return;
  }
  // Words taken back in the step that set them (the match's end clears them) were never due.
  if (totals.rewardDue && CTennis::matchFinished && isNull(CTennis::rewardText.get())) {
    totals.rewardDue = false;
    totals.rewards--;
  }
  // Points are replayed one at a time, team 0 first. From 1-0 to 2-1 the lines read score=2-0
  // winner=0, then score=2-1 winner=1.
  const Snapshot now = take();
  // The points of the game the last snapshot was in, as they stand now.
  int32_t after[2] = {pointsOf(last.set, last.game, 0), pointsOf(last.set, last.game, 1)};
  // If either team's points fell, one correction line replaces the point lines, and pending is
  // kept for the next point.
  if (after[0] < last.points[0] || after[1] < last.points[1]) {
    line("correction " + where(last.set, last.game) + " score=" + pair(after));
  } else {
    int32_t running[2] = {last.points[0], last.points[1]};
    for (int32_t t = 0; t < 2; t++) {
      while (running[t] < after[t]) {
        running[t]++;
        line("point " + where(last.set, last.game) + " score=" + pair(running) + " winner=" + std::to_string(t) +
             " server=" + std::string(1, last.server) + eventFields());
        pending = PointEvents{};
      }
    }
  }
  // Games are read from last's set, so the game that closes a set is still counted in that set's
  // row.
  const int32_t games[2] = {gamesOf(last.set, 0), gamesOf(last.set, 1)};
  for (int32_t t = 0; t < 2; t++) {
    if (games[t] > last.games[t]) {
      line("game " + where(last.set, last.game) + " winner=" + std::to_string(t) + " games=" + pair(games));
    }
  }
  for (int32_t t = 0; t < 2; t++) {
    if (now.sets[t] > last.sets[t]) {
      line("set set=" + std::to_string(last.set) + " winner=" + std::to_string(t) + " games=" + pair(games) +
           " sets=" + pair(now.sets));
    }
  }
  if (now.courtEnd != last.courtEnd) {
    line("ends set=" + std::to_string(now.set) + " games=" + pair(now.games) + " end=" + std::to_string(now.courtEnd));
  }
  // Equal sets give winner 1.
  if (now.finished && !last.finished) {
    const int32_t result[2] = {valueAt(CTennis::matchResult.get(), 0), valueAt(CTennis::matchResult.get(), 1)};
    line("over winner=" + std::to_string(now.sets[0] > now.sets[1] ? 0 : 1) + " sets=" + pair(now.sets) +
         " result=" + pair(result) + counters());
  }
  last = now;
}

// serve 2 counts as a second serve and any other value as a first. The receiver is the server's
// opponent as getRivalPlayer gives it.
void serveStruck(int32_t team, int32_t serve) {
  pending.serveTeam = team;
  (serve == 2 ? pending.second : pending.first)++;
  pending.receiver = nameOf(CTennis::getRivalPlayer(CTennis::server));
}

void pointEnd(PointEnd end, int32_t strokes) {
  pending.end = end;
  pending.strokes = strokes;
}

// Takes back one struck serve, never going below zero, even without a file. The line uses the
// score as it stands now.
void let(int32_t serve) {
  int32_t& struck = serve == 2 ? pending.second : pending.first;
  if (struck > 0) struck--;
  if (out() == nullptr) return;
  const int32_t score[2] = {pointsOf(CTennis::setIndex, CTennis::gameIndex, 0),
                            pointsOf(CTennis::setIndex, CTennis::gameIndex, 1)};
  line("let " + where(CTennis::setIndex, CTennis::gameIndex) + " score=" + pair(score) +
       " server=" + std::string(1, nameOf(CTennis::server)) + " serve=" + std::to_string(serve));
}

void serveInPlay(int32_t serve) { pending.in = serve; }

void ace(int32_t serve) { pending.ace = serve; }

void doubleFault() { pending.doubleFault = 1; }

// Any team other than 0 or 1 is ignored.
void error(int32_t team) {
  if (team == 0 || team == 1) pending.errors[team]++;
}

void netPoint(int32_t team) { pending.net = team; }

// Tutorial serves count only toward startsEver. A match serve makes the next scorePanelDrawn
// count.
void pointStarted() {
  startsEver++;
  if (CTennis::tutorialIndex != -1) return;
  pending.starts++;
  pending.startFrame = CGame::frameCounter;
  totals.starts++;
  totals.panelDue = true;
}

// Only the first drawing after a start counts, and drawings with no start are ignored.
void scorePanelDrawn() {
  if (!totals.panelDue) return;
  totals.panelDue = false;
  pending.panels++;
  totals.panels++;
}

void breakPointBox() {
  pending.boxes++;
  totals.boxes++;
}

void outHint() {
  totals.outs++;
  totals.hintDue = true;
}

void hintsDrawn() {
  if (!totals.hintDue) return;
  totals.hintDue = false;
  totals.hints++;
}

// A second call for the same deadBallFrame while words are still due replaces the text without
// counting again. Winner words followed by ace words on one ball add 1.
void rewardWords(int32_t text) {
  pending.reward = text;
  if (!totals.rewardDue || totals.rewardDeadBall != CTennis::deadBallFrame) totals.rewards++;
  totals.rewardDue = true;
  totals.rewardDeadBall = CTennis::deadBallFrame;
}

void rewardWordsDrawn() {
  if (!totals.rewardDue) return;
  totals.rewardDue = false;
  totals.shown++;
}

void preServe() {
  if (out() == nullptr) return;
  auto due = [](CPlayer* p) { return std::string(!isNull(p) && p->preServeAction ? "1" : "0"); };
  line("preserve " + where(CTennis::setIndex, CTennis::gameIndex) + " rival=" + due(CTennis::rival) +
       " partner=" + due(CTennis::rivalPartner) + " celebration=" + (CTennis::partnerCelebration != 0 ? "1" : "0"));
}

void serveSpeed(int32_t shown, bool mph, int32_t checked) {
  if (out() == nullptr) return;
  std::string awards;
  // Lists each unlocked award among 5, 6 and 7, comma-separated; the line shows "-" when none is
  // unlocked.
  for (int32_t n : {5, 6, 7}) {
    if (CAE::IsUnlock(n)) awards += (awards.empty() ? "" : ",") + std::to_string(n);
  }
  line("serve shown=" + std::to_string(shown) + " unit=" + (mph ? "mph" : "kmh") + " checked=" +
       std::to_string(checked) + " awards=" + (awards.empty() ? "-" : awards));
}

// Totals are written here but only cleared by the next begin. Clearing last.valid makes observe
// start a new match once a valid score appears.
void shell(int32_t state) {
  line("shell state=" + std::to_string(state) + " careerwon=" + std::to_string(CGame::careerMatchWon) + overlayTotals());
  last.valid = false;
}

int32_t pointsStarted() { return startsEver; }

const std::string& lastLine() { return lastWritten; }

// startsEver is kept. Clearing opened makes the next out() read the variable again.
void resetForTests() {
  if (file != nullptr) std::fclose(file);
  file = nullptr;
  opened = false;
  last = Snapshot{};
  pending = PointEvents{};
  totals = OverlayTotals{};
  lastWritten.clear();
}

}  // namespace sorv::MatchTrace
