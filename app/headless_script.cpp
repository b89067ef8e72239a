/*
 * Turns script text into ScriptCommand records and plays them back between frames. parseScript
 * reads the text line by line through parseLine, or parseMatch for "match", checks each word's
 * range, and stops at the first line it cannot read. ScriptRunner::afterFrame is called once a
 * frame: it counts the frame, settles any pending frames or await wait, then runs the due commands
 * in order until one of them sets a wait. execute turns input commands into SDL events or platform
 * calls and passes game-level commands to the hooks the caller set.
 */
#include "app/headless_script.h"

#include <SDL/SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "app/screen_shot.h"
#include "device/platform/display_orientation.h"
#include "device/platform/key_messages.h"
#include "device/platform/panel_window.h"
#include "device/platform/power_state.h"
#include "device/platform/windows.h"
#include "device/shell.h"

namespace sorv {
namespace {

// Accepts the whole word only. strtoll with base 0 takes decimal or 0x hex, and a leading 0 as
// octal. Trailing text, overflow or a value outside [low, high] fails and leaves out untouched.
bool parseNumber(const std::string& word, int64_t low, int64_t high, int32_t& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(word.c_str(), &end, 0);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Returns the word's position in names, so "up" in {"down", "up"} gives 1. It returns -1 when the
// word is absent, and every caller treats that as a failed line.
int indexOf(const std::string& word, std::initializer_list<const char*> names) {
  int i = 0;
  for (const char* n : names) {
    if (word == n) return i;
    i++;
  }
  return -1;
}

constexpr int32_t kQuickMatchChoice = 3, kMiddleDifficulty = 1, kLastRosterEntry = 35;

// Reads up to nine words. The four required ones fill a..d, and e..h keep the defaults set below
// unless given. For example, "match 1 0 2 1 5" gives choice 5, difficulty 1, and rival and
// partners -1. A ninth word fails the line.
bool parseMatch(std::istringstream& in, ScriptCommand& c) {
  std::string w[9];
  for (std::string& word : w) in >> word;
  c.kind = ScriptCommand::kMatch;
  c.e = kQuickMatchChoice;
  c.f = kMiddleDifficulty;
  c.g = -1;
  c.h = -1;
  // Each optional word needs the one before it.
  const bool optional = (w[4].empty() || parseNumber(w[4], 0, 6, c.e)) &&
                        (w[5].empty() || (!w[4].empty() && parseNumber(w[5], 0, 2, c.f))) &&
                        (w[6].empty() || (!w[5].empty() && parseNumber(w[6], 0, kLastRosterEntry, c.g))) &&
                        (w[7].empty() || (!w[6].empty() && parseNumber(w[7], 0, kLastRosterEntry, c.h)));
  return parseNumber(w[0], 0, 4, c.a) && parseNumber(w[1], 0, 3, c.b) && parseNumber(w[2], 0, 4, c.c) &&
         parseNumber(w[3], 0, 2, c.d) && optional && w[8].empty();
}

bool parseLine(std::istringstream& in, const std::string& verb, ScriptCommand& c) {
  if (verb == "match") return parseMatch(in, c);
  std::string w1, w2, w3, extra;
  in >> w1 >> w2 >> w3;
  // A fourth word fails every verb but match, so each of those verbs takes at most three words.
  if (in >> extra) return false;
  if (verb == "key") {
    c.kind = ScriptCommand::kKey;
    c.action = indexOf(w1, {"down", "up"});
    return c.action >= 0 && parseNumber(w2, 1, 254, c.a) && w3.empty();
  }
  if (verb == "touch") {
    c.kind = ScriptCommand::kTouch;
    c.action = indexOf(w1, {"down", "up", "move"});
    return c.action >= 0 && parseNumber(w2, 0, 0xFFFF, c.a) && parseNumber(w3, 0, 0xFFFF, c.b);
  }
  if (verb == "focus") {
    c.kind = ScriptCommand::kFocus;
    c.action = indexOf(w1, {"lose", "gain"});
    return c.action >= 0 && w2.empty();
  }
  if (verb == "foreground") {
    c.kind = ScriptCommand::kForeground;
    c.action = indexOf(w1, {"other", "self"});
    return c.action >= 0 && w2.empty();
  }
  if (verb == "power") {
    c.kind = ScriptCommand::kPower;
    c.text = w1;
    return indexOf(w1, {"on", "unattended"}) >= 0 && w2.empty();
  }
  if (verb == "orientation") {
    c.kind = ScriptCommand::kOrientation;
    // Orientation 3 is refused even though it lies within the range.
    return parseNumber(w1, 0, 4, c.a) && c.a != 3 && w2.empty();
  }
  if (verb == "quit") {
    c.kind = ScriptCommand::kQuit;
    return w1.empty();
  }
  if (verb == "shot") {
    c.kind = ScriptCommand::kShot;
    c.text = w1;
    return !w1.empty() && w2.empty();
  }
  if (verb == "state") {
    c.kind = ScriptCommand::kStatePush;
    c.b = -1;
    // b stays -1 when no screen is given; the pushState hook pushes a menu screen only when the
    // screen is 0 or more.
    return w1 == "push" && parseNumber(w2, 0, 64, c.a) && (w3.empty() || parseNumber(w3, 0, 100, c.b));
  }
  if (verb == "training") {
    c.kind = ScriptCommand::kTraining;
    return parseNumber(w1, 0, 4, c.a) && parseNumber(w2, 0, 4, c.b) && w3.empty();
  }
  if (verb == "await") {
    const bool match = w1 == "match";
    c.kind = match ? ScriptCommand::kAwaitMatch : ScriptCommand::kAwaitState;
    // The state bound depends on the kind: 0..99 for a match and 0..64 for the game. The limit is
    // counted in frames.
    return (match || w1 == "state") && parseNumber(w2, 0, match ? 99 : 64, c.a) &&
           parseNumber(w3, 0, 100000000, c.b);
  }
  if (verb == "heap") {
    c.kind = ScriptCommand::kHeap;
    return w1.empty();
  }
  if (verb == "frames") {
    c.kind = ScriptCommand::kFrames;
    return parseNumber(w1, 0, 100000000, c.a) && w2.empty();
  }
  return false;
}

// When the push fails, the event is dropped with a note on the standard error, and the script
// carries on.
void pushEvent(SDL_Event& event) {
  if (SDL_PushEvent(&event) != 0) std::fprintf(stderr, "headless: event %d lost\n", event.type);
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    number++;
    std::istringstream in(line);
    std::string verb;
    // The >> operator skips leading spaces, so blank lines and lines whose first word starts with
    // '#' are passed over. They still count toward the line number in the error.
    if (!(in >> verb) || verb[0] == '#') continue;
    ScriptCommand c{};
    if (!parseLine(in, verb, c)) {
      error = "script line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
    commands.push_back(c);
  }
  return true;
}

// Meant to do nothing beyond keeping the shell and the commands: afterFrame runs them.
ScriptRunner::ScriptRunner(Shell& shell, std::vector<ScriptCommand> commands)
    : shell_(shell), commands_(std::move(commands)) {}

void ScriptRunner::afterFrame() {
  frames_++;
  // wait_ drops by one each frame, so "frames 2" run after frame 5 lets the next command run after
  // frame 7.
  if (wait_ > 0) wait_--;
  // An await ends either when the state is seen, which clears the wait at once, or when its limit
  // runs out. A timeout is reported but does not stop the script; for example, "await state 5 10"
  // run after frame 20 resumes after frame 30 at the latest.
  if (awaitedState_ >= 0) {
    if (reached(awaitedKind_, awaitedState_)) {
      wait_ = 0;
    } else if (wait_ == 0) {
      std::fprintf(stderr, "headless: %s state %d not reached\n",
                   awaitedKind_ == ScriptCommand::kAwaitMatch ? "match" : "game", awaitedState_);
    }
    if (wait_ == 0) awaitedState_ = -1;
  }
  while (wait_ == 0 && next_ < commands_.size()) execute(commands_[next_++]);
  if (wait_ == 0 && next_ == commands_.size()) shell_.stop();
}

bool ScriptRunner::reached(ScriptCommand::Kind kind, int32_t state) const {
  // A hook left unset counts as never reached, so the await runs to its full limit.
  const std::function<int32_t()>& now = kind == ScriptCommand::kAwaitMatch ? matchState : gameState;
  return now && now() == state;
}

void ScriptRunner::execute(const ScriptCommand& c) {
  SDL_Event event{};
  switch (c.kind) {
    case ScriptCommand::kKey:
      platform::postKeyMessage(c.action == 0 ? platform::kWmKeyDown : platform::kWmKeyUp, static_cast<uint32_t>(c.a));
      return;
    case ScriptCommand::kTouch: {
      // The stylus is placed where the window shows that panel pixel; the window's stand-in
      // turns it back.
      int32_t x = c.a, y = c.b;
      // Converts the point in place from panel to window coordinates before the 16-bit casts.
      platform::windowPointOfPanel(x, y);
      if (c.action == 2) {
        event.motion.type = SDL_MOUSEMOTION;
        // A move carries the left button only while the last touch was a down.
        event.motion.state = stylusDown_ ? SDL_BUTTON(SDL_BUTTON_LEFT) : 0;
        event.motion.x = static_cast<Uint16>(x);
        event.motion.y = static_cast<Uint16>(y);
      } else {
        stylusDown_ = c.action == 0;
        event.button.type = stylusDown_ ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = stylusDown_ ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Uint16>(x);
        event.button.y = static_cast<Uint16>(y);
      }
      pushEvent(event);
      return;
    }
    case ScriptCommand::kFocus:
      event.active.type = SDL_ACTIVEEVENT;
      // gain is the action itself: 0 for lose and 1 for gain.
      event.active.gain = static_cast<Uint8>(c.action);
      event.active.state = SDL_APPINPUTFOCUS | SDL_APPACTIVE;
      pushEvent(event);
      return;
    case ScriptCommand::kForeground:
      // "other" brings the desktop window to the front; "self" brings the shell's own window.
      platform::setForegroundWindow(c.action == 0 ? platform::desktopWindow() : shell_.windowHandle);
      return;
    case ScriptCommand::kPower:
      platform::setPowerState(c.text.c_str());
      return;
    case ScriptCommand::kOrientation:
      platform::setDisplayOrientation(static_cast<uint32_t>(c.a));
      platform::postOrientationEvent(Shell::kScreenWidth, Shell::kScreenHeight);
      return;
    case ScriptCommand::kQuit:
      event.quit.type = SDL_QUIT;
      pushEvent(event);
      return;
    case ScriptCommand::kShot:
      if (!writeScreenShot(shell_.surface, c.text)) std::fprintf(stderr, "headless: cannot write %s\n", c.text.c_str());
      return;
    case ScriptCommand::kFrames:
      wait_ = c.a;
      return;
    case ScriptCommand::kStatePush:
      // Every hook is optional, and a command whose hook is unset does nothing.
      if (pushState) pushState(c.a, c.b);
      return;
    case ScriptCommand::kMatch:
      if (startMatch) startMatch(c.a, c.b, c.c, c.d, c.e, c.f, c.g, c.h);
      return;
    case ScriptCommand::kTraining:
      if (startTraining) startTraining(c.a, c.b);
      return;
    case ScriptCommand::kHeap:
      if (reportHeap) reportHeap();
      return;
    case ScriptCommand::kAwaitMatch:
    case ScriptCommand::kAwaitState:
      // When the state is already reached, there is no wait. A limit of 0 stores no awaited state,
      // so the next command runs in this same frame; otherwise afterFrame checks the state each
      // frame.
      if (reached(c.kind, c.a)) return;
      wait_ = c.b;
      awaitedKind_ = c.kind;
      awaitedState_ = c.b > 0 ? c.a : -1;
      return;
  }
}

}  // namespace sorv
