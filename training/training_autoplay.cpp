// The self-playing user in training (SORV_AUTOPLAY), test tooling: it holds the keys a user
// would, in play only, and knows no more than a practised user: where each key sends the
// ball. Serve: OK starts the meter; at the meter's top the direction that carries the serve
// through the board (where the board will be, clear of the barrier) tosses, held a moment
// so that the serve takes the aimed cell; letting go strikes. Power and Accuracy: it strikes
// a ball passing within reach where it stands, with the key whose return lands nearest the
// box or passes the tank low (taps toward a ball out of reach first). Footwork: it runs
// along a line that crosses the next bonus's, then the circle's.
// Questions, pages and the in-game menu stay the script's.
#include <algorithm>
#include <cstdlib>

#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/rigid_body.h"
#include "runtime/array.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"
#include "training/ctraining.h"
#include "training/level_rules.h"

namespace sorv {
namespace {

using T = CTraining;

constexpr int32_t kKey5 = 1 << 5;
constexpr int32_t kDigit[10] = {1 << 0, 1 << 1, 1 << 2, 1 << 3, 1 << 4, 1 << 5, 1 << 6, 1 << 7, 1 << 8, 1 << 9};
// Keypad digits by screen direction: up is toward the far end (z falling).
constexpr int32_t kUp = 1 << 2, kLeft = 1 << 4, kRight = 1 << 6;
constexpr int32_t kCentreX = 9085;
// How far across a ball may pass and still be struck without a step.
constexpr int32_t kReach = 2600;
constexpr int32_t kTapSlide = 5400;  // how far across one tap carries the player

struct Spot {
  int32_t key, x, z;
};

// Where a return lands by its key, as the engine sends it from the baseline and from the
// service line.
constexpr Spot kBaselineLanding[] = {{1, 5700, 7500},   {2, 9100, 7900},   {3, 12500, 7400},
                                     {4, 5760, 12370},  {5, 9120, 12290},  {6, 12490, 12180},
                                     {7, 5370, 16500},  {8, 9130, 16500},  {9, 12880, 16500}};
constexpr Spot kNetLanding[] = {{1, 7330, 10290}, {2, 9170, 10330}, {3, 11020, 10270},
                                {4, 7090, 13350}, {5, 9135, 13540}, {6, 11115, 13370},
                                {7, 5240, 16460}, {8, 9120, 16460}, {9, 12980, 16460}};

// The depths from which a middle and a short stroke pass a tank lower than a deep one, and
// the frames a return takes to reach the far half.
constexpr int32_t kMiddleRowFrom = 10000, kShortRowFrom = 15300;
constexpr int32_t kReturnFlightFrames = 8;
constexpr int32_t kColumnBand = 1700;

// Where an aimed serve bounces by its key, served from the right of the centre into the left
// service box; the other box mirrors it (x about the centre, the columns swapped).
constexpr Spot kServeLanding[] = {{1, 5915, 10945}, {2, 6452, 10774}, {3, 7841, 10999}, {4, 6005, 13495},
                                  {6, 7982, 13435}};
constexpr int32_t kMirrorX = 18170;
constexpr int32_t kServerZ = 30685, kServerOffsetX = 1028;
// Frames from the toss to the ball's passing the board, for where a moving board will be.
constexpr int32_t kServeLeadFrames = 9;
// Frames the aim is held after the toss: long enough for the aimed cell, not a plain serve.
constexpr int32_t kAimHoldFrames = 6;
// A line through the barrier counts as this far off the board.
constexpr int32_t kBlockedLine = 1500;
constexpr int32_t kFramesPerSecond = 7;

// The key of the table whose spot lies nearest (x, z).
template <size_t N>
int32_t nearestKey(const Spot (&spots)[N], int32_t x, int32_t z) {
  int64_t best = -1;
  int32_t key = 5;
  for (const Spot& s : spots) {
    const int64_t dx = s.x - x, dz = s.z - z;
    const int64_t d = dx * dx + dz * dz;
    if (best < 0 || d < best) {
      best = d;
      key = s.key;
    }
  }
  return kDigit[key];
}

// Where a scheduled body will be in 'frames' frames, turning at the ends of its run.
int32_t scheduledX(RigidBody* body, int32_t frames) {
  const int32_t low = std::min(body->scheduleFromX, body->scheduleToX);
  const int32_t high = std::max(body->scheduleFromX, body->scheduleToX);
  if (body->vx == 0 || high == low) return body->x;
  int32_t x = body->x + body->vx * frames / kFramesPerSecond;
  const int32_t span = high - low;
  int32_t along = ((x - low) % (2 * span) + 2 * span) % (2 * span);
  if (along > span) along = 2 * span - along;
  x = low + along;
  return x;
}

// Where a serve toward the bounce (x, z) passes depth 'depth': seen from above it flies
// straight from the server to the bounce and on.
int32_t serveLineX(int32_t serverX, int32_t x, int32_t z, int32_t depth) {
  return serverX + static_cast<int32_t>(int64_t{kServerZ - depth} * (x - serverX) / (kServerZ - z));
}

// The serve key whose flight passes the board's plane nearest the board, clear of the
// barrier.
int32_t serveAim(CPlayer* p) {
  RigidBody* board = T::target;
  if (isNull(board)) return kUp;
  RigidBody* wall = T::barrier;
  const bool leftBox = p->serveFromLeft;
  const int32_t serverX = leftBox ? kCentreX + kServerOffsetX : kCentreX - kServerOffsetX;
  const int32_t boardX = scheduledX(board, kServeLeadFrames);
  const int32_t wallX = isNull(wall) ? 0 : scheduledX(wall, kServeLeadFrames);
  int64_t best = -1;
  int32_t key = 2;
  for (const Spot& s : kServeLanding) {
    // The right box: the spot mirrored, reached by the key of the other column.
    const int32_t x = leftBox ? s.x : kMirrorX - s.x;
    const int32_t k = leftBox ? s.key : s.key + 2 - 2 * ((s.key - 1) % 3);
    int64_t miss = std::abs(serveLineX(serverX, x, s.z, board->z) - boardX);
    if (!isNull(wall) && std::abs(serveLineX(serverX, x, s.z, wall->z) - wallX) < T::barrierHeight / 2) {
      miss += kBlockedLine;
    }
    if (best < 0 || miss < best) {
      best = miss;
      key = k;
    }
  }
  return kDigit[key];
}

int32_t serveKeys(CPlayer* p) {
  switch (p->state) {
    case CPlayer::kStateServe: return kKey5;
    case 2: {
      CActor* meter = CTennis::sharedActor;
      if (isNull(meter) || isNull(meter->sprite)) return 0;
      const int32_t best = (meter->sprite->GetAFrames(meter->animation) + 1) / 2;
      if (meter->currentFrame < best) return 0;
      return serveAim(p);
    }
    case 3:
      // Still held from the toss: the serve takes the aimed cell, then letting go strikes.
      return CTennis::matchFrame - p->tossTiming < kAimHoldFrames ? kDigit[p->returnDir < 1 ? 2 : p->returnDir] : 0;
    default: return 0;
  }
}

// Where the ball crosses the player's depth, by its present course.
int32_t crossingX(RigidBody* b, int32_t z) {
  if (b->vz == 0) return b->x;
  return b->x + static_cast<int32_t>(int64_t{b->vx} * (z - b->z) / b->vz);
}

// What the return goes for: the tank nearest the net, or the box.
RigidBody* returnTarget() {
  if (T::game != T::kGamePower) return T::checkPoint;
  RigidBody* nearest = nullptr;
  for (int32_t i = 0; !isNull(T::tanks) && i < T::kTankSlots; i++) {
    RigidBody* tank = static_cast<RigidBody*>(aload(T::tanks.get(), i));
    if (!isNull(tank) && (isNull(nearest) || tank->z > nearest->z)) nearest = tank;
  }
  return nearest;
}

// A tank is hit where the return passes it low: deep strokes reach the far part of the
// half, middle ones the middle, short ones the part by the net; the column is the tank's.
int32_t tankAim(RigidBody* tank) {
  const int32_t z = tank->z + tank->vz * kReturnFlightFrames / kFramesPerSecond;
  const int32_t row = z < kMiddleRowFrom ? 0 : (z < kShortRowFrom ? 1 : 2);
  const int32_t column = tank->x < kCentreX - kColumnBand ? 0 : (tank->x > kCentreX + kColumnBand ? 2 : 1);
  return kDigit[1 + 3 * row + column];
}

int32_t returnAim() {
  RigidBody* target = returnTarget();
  if (T::game == T::kGamePower && !isNull(target)) return tankAim(target);
  const int32_t x = isNull(target) ? kCentreX : target->x, z = isNull(target) ? 12300 : target->z;
  return T::game == T::kGameNetAccuracy ? nearestKey(kNetLanding, x, z) : nearestKey(kBaselineLanding, x, z);
}

// A ball passing within reach is struck from where the player stands; for one farther off
// the player first taps toward it, a slide of about a reach and a half, and strikes once
// the slide is over: a stroke started on the move starts from the wrong place.
int32_t returnKeys(CPlayer* p) {
  RigidBody* b = CTennis::ball;
  const bool moving = p->vx != 0 || p->vz != 0;
  // A stroke under way keeps its key: letting go early changes the stroke.
  if (p->state == CPlayer::kStateStrike || p->strikeState == 2) return returnAim();
  if (isNull(b) || b->bounceCount >= 2 || b->vz <= 0 || moving) return 0;
  const int32_t miss = crossingX(b, p->z) - p->x;
  const int32_t afterTap = miss > 0 ? miss - kTapSlide : miss + kTapSlide;
  if (std::abs(miss) > kReach && std::abs(afterTap) < std::abs(miss)) return miss > 0 ? kRight : kLeft;
  return p->strikeState != 0 ? returnAim() : 0;
}

// Footwork: the player runs while a direction is held and slides on after it is let go. A
// bonus or the circle is touched by running across one of its middle lines (across x or
// across z) within its arm, so the player runs along a line that crosses the goal's, and
// keeps running until it is touched; when no line from where it stands does, it runs across
// (or up) toward the goal until one does.
struct Zone {
  int32_t x, z, arm;
};

constexpr int32_t kCourtLeft = 3060, kCourtRight = 15110, kCourtNet = 19300, kCourtBack = 35185;
// Directions as the keypad digits give them: x and z steps (z falling toward the net).
struct Direction {
  int32_t key, ux, uz;
};
// The first leg of a two-leg run is tried in these steps, up to the longest.
constexpr int32_t kLegStep = 1000, kLongestLeg = 8000;
constexpr Direction kDirections[] = {{2, 0, -1}, {8, 0, 1}, {4, -1, 0}, {6, 1, 0},
                                     {1, -1, -1}, {3, 1, -1}, {7, -1, 1}, {9, 1, 1}};

bool onCourt(int64_t x, int64_t z) { return x >= kCourtLeft && x <= kCourtRight && z >= kCourtNet && z <= kCourtBack; }

// How far a run from (x, z) in a direction goes before it touches the zone, -1 when it
// never does on the court.
int64_t runTo(int32_t x, int32_t z, const Direction& d, const Zone& zone) {
  int64_t best = -1;
  if (d.uz != 0) {
    const int64_t t = int64_t{zone.z - z} * d.uz;
    const int64_t cx = x + d.ux * t;
    if (t > 0 && std::abs(cx - zone.x) <= zone.arm && onCourt(cx, zone.z)) best = t;
  }
  if (d.ux != 0) {
    const int64_t t = int64_t{zone.x - x} * d.ux;
    const int64_t cz = z + d.uz * t;
    if (t > 0 && std::abs(cz - zone.z) <= zone.arm && onCourt(zone.x, cz) && (best < 0 || t < best)) best = t;
  }
  return best;
}

// How far a run in a direction goes into the goal without touching another zone first, -1
// when it does not.
int64_t cleanRun(int32_t x, int32_t z, const Direction& d, const Zone& goal, const Zone* others, int32_t otherCount) {
  const int64_t t = runTo(x, z, d, goal);
  for (int32_t i = 0; t >= 0 && i < otherCount; i++) {
    const int64_t u = runTo(x, z, d, others[i]);
    if (u >= 0 && u < t) return -1;
  }
  return t;
}

// Whether a leg of the given length touches another zone.
bool legTouches(int32_t x, int32_t z, const Direction& d, int32_t length, const Zone* others, int32_t otherCount) {
  for (int32_t i = 0; i < otherCount; i++) {
    const int64_t u = runTo(x, z, d, others[i]);
    if (u >= 0 && u <= length) return true;
  }
  return false;
}

// The direction that runs into the goal soonest without touching another zone first; when
// none does from here, the first leg of the shortest two-leg run that does.
int32_t runKey(CPlayer* p, const Zone& goal, const Zone* others, int32_t otherCount) {
  int64_t best = -1;
  int32_t key = 0;
  for (const Direction& d : kDirections) {
    const int64_t t = cleanRun(p->x, p->z, d, goal, others, otherCount);
    if (t >= 0 && (best < 0 || t < best)) {
      best = t;
      key = d.key;
    }
  }
  if (key != 0) return kDigit[key];
  for (const Direction& first : kDirections) {
    for (int32_t leg = kLegStep; leg <= kLongestLeg; leg += kLegStep) {
      const int32_t x = p->x + first.ux * leg, z = p->z + first.uz * leg;
      if (!onCourt(x, z) || legTouches(p->x, p->z, first, leg, others, otherCount)) break;
      for (const Direction& second : kDirections) {
        const int64_t t = cleanRun(x, z, second, goal, others, otherCount);
        if (t >= 0 && (best < 0 || leg + t < best)) {
          best = leg + t;
          key = first.key;
        }
      }
    }
  }
  return key == 0 ? 0 : kDigit[key];
}

Zone zoneOf(RigidBody* body) { return {body->x, body->z, body->boxHeight / 2}; }

int32_t stepKeys(CPlayer* p) {
  if (isNull(T::bonuses)) return 0;
  Zone goal{};
  Zone others[level_rules::kMaxStageBonuses] = {};
  int32_t otherCount = 0;
  if (T::circleOpen) {
    RigidBody* circle = T::circle;
    if (isNull(circle)) return 0;
    goal = zoneOf(circle);
  } else {
    bool found = false;
    for (int32_t i = std::max(T::nextBonus, 0); i < T::bonuses->length; i++) {
      RigidBody* bonus = static_cast<RigidBody*>(aload(T::bonuses.get(), i));
      if (isNull(bonus)) continue;
      if (!found) {
        goal = zoneOf(bonus);
        found = true;
      } else if (otherCount < level_rules::kMaxStageBonuses) {
        others[otherCount++] = zoneOf(bonus);
      }
    }
    if (!found) return 0;
  }
  return runKey(p, goal, others, otherCount);
}

}  // namespace

void CTraining::autoplayKeys() {
  CPlayer* p = player;
  if (isNull(p)) return;
  int32_t held = 0;
  switch (game) {
    case kGameServe: held = serveKeys(p); break;
    case kGameStep: held = stepKeys(p); break;
    default: held = returnKeys(p); break;
  }
  CGame::keysPressed |= held & ~CGame::keysHeld;
  CGame::keysHeld = held;
}

}  // namespace sorv
