// Where a bounce landed against the lines of the landing rectangle, how close it came to
// them, whether the ball crossing the net plane touched the net, whether the computer
// disputes a call, and the last route point a player can still reach.
#include "game/cgame.h"
#include "match/ctennis.h"
#include "runtime/frames.h"
#include "runtime/java_int.h"
#include "runtime/lang_math.h"
#include "runtime/util_random.h"

namespace sorv {

namespace {

// Service-line depths; checkBallFall compares against them only when the rectangle is a singles
// half.
constexpr int32_t kServiceLineNear = 11900, kServiceLineFar = 24700;
constexpr int32_t kNetLeft = 4315, kNetRight = 13855;
// Interpolated net-plane heights: below kNetBody the ball hits the net (2), below kNetTop it clips
// the top (1), otherwise it clears it.
constexpr int32_t kNetTop = 1000, kNetBody = 940;

int32_t lineX(int32_t i) { return aload(CTennis::courtLineX.get(), i); }
int32_t lineZ(int32_t i) { return aload(CTennis::courtLineZ.get(), i); }

// landingRect holds line indices: slots 0 and 2 index the X table, slots 1 and 3 the Z table.
int32_t left() { return lineX(CTennis::landingRect[0]); }
int32_t near() { return lineZ(CTennis::landingRect[1]); }
int32_t right() { return lineX(CTennis::landingRect[2]); }
int32_t far() { return lineZ(CTennis::landingRect[3]); }

}  // namespace

void CTennis::setBallInRect(int32_t l, int32_t n, int32_t r, int32_t f) {
  landingRect[0] = l;
  landingRect[1] = n;
  landingRect[2] = r;
  landingRect[3] = f;
}

// Returns 0 inside the rectangle and -1 when x is within it but z is not. When x misses, it
// returns 1 if z lies within 1000 beyond near or far, else -1. It also records the nearest lines
// and their signed distances, e.g. x=5000, left=4000, right=9000 gives lineZone=landingRect[0],
// lineDistanceX=1000.
int32_t CTennis::checkBallFall(int32_t x, int32_t z) {
  SORV_FRAME("CTennis.checkBallFall(II)I");
  // Ties go to the right and far lines.
  const bool leftNearer = Math::abs(x - left()) < Math::abs(x - right());
  lineZone = leftNearer ? landingRect[0] : landingRect[2];
  lineDistanceX = x - (leftNearer ? left() : right());

  secondLine = -1;
  secondLineDistance = -1;
  // A service line counts as a second line only within 400 units.
  const bool singlesHalf = landingRect[0] == 1 && (landingRect[1] == 0 || landingRect[3] == 4);
  const bool nearNearer = Math::abs(z - near()) < Math::abs(z - far());
  lineZoneZ = nearNearer ? landingRect[1] : landingRect[3];
  lineDistanceZ = z - (nearNearer ? near() : far());
  if (singlesHalf) {
    if (nearNearer && Math::abs(z - kServiceLineNear) < 401) {
      secondLine = 1;
      secondLineDistance = z - kServiceLineNear;
    } else if (!nearNearer && Math::abs(z - kServiceLineFar) < 401) {
      secondLine = 3;
      secondLineDistance = z - kServiceLineFar;
    }
  }

  const bool level = left() <= x && x <= right();
  if (level && near() <= z && z <= far()) return 0;
  if (level) return -1;
  return near() - 1000 <= z && z <= far() + 1000 ? 1 : -1;
}

bool CTennis::isBallOut(int32_t x, int32_t /*y*/, int32_t z) {
  // Both 1 and -1 count as out here; fallResult keeps which one it was.
  fallResult = checkBallFall(x, z);
  return fallResult != 0;
}

int32_t CTennis::checkBallHitNet() {
  SORV_FRAME("CTennis.checkBallHitNet()I");
  RigidBody* b = ball;
  // A ball with no depth change is rejected here, so the division below never divides by zero.
  if (isNull(b) || b->z == b->prevZ || b->x < kNetLeft || b->x > kNetRight) return 0;
  const bool forward = b->vz >= 1 && b->prevZ < kNetZ && b->z >= kNetZ + 1;
  const bool backward = b->vz < 0 && b->prevZ >= kNetZ + 1 && b->z < kNetZ;
  if (!forward && !backward) return 0;
  // Height where the path meets the net plane, e.g. prevZ=kNetZ-100, z=kNetZ+100, prevY=1200,
  // y=800 gives 800+200=1000, so the ball clears.
  const int32_t h = Math::abs(b->y + idiv((b->prevY - b->y) * (kNetZ - b->z), b->prevZ - b->z));
  if (h < kNetBody) return 2;
  return h < kNetTop ? 1 : 0;
}

void CTennis::checkPointOfFall(int32_t x, int32_t /*y*/, int32_t z, bool /*unused*/) {
  SORV_FRAME("CTennis.checkPointOfFall(IIIZ)V");
  // Reads the distances checkBallFall stored, so it must run after it. A call within 400 of both
  // lines takes the corner table's kind, end line only gives 1, side line only gives 2.
  const bool nearEndLine = left() - 400 <= x && x <= right() + 400 && Math::abs(lineDistanceZ) < 401;
  const bool nearSideLine = near() - 400 <= z && z <= far() + 400 && Math::abs(lineDistanceX) <= 400;
  if (!nearEndLine && !nearSideLine) return;
  int32_t kind = 2;
  if (Math::abs(lineDistanceZ) < 401 && lineZoneZ != -1) {
    if (Math::abs(lineDistanceX) < 401 && lineZone != -1) {
      lineCallKind = aload(static_cast<ByteArray*>(aload(lineCornerKinds.get(), lineZone)), lineZoneZ);
      return;
    }
    kind = 1;
  }
  lineCallKind = kind;
}

bool CTennis::needContestRefere(int32_t x, int32_t z) {
  SORV_FRAME("CTennis.needContestRefere(II)Z");
  // Only a second serve, or a rally past the return, can be disputed.
  if (rallyStrokes < 2 && !secondServe) return false;
  Random* generator = CGame::random;
  // The remainder falls in 0..10, so six of eleven draws go on to the 300-unit line test.
  if (isNull(generator) || nonNegativeMod(generator->nextInt(), 11) > 5) return false;
  return (left() - 300 <= x && x <= right() + 300 && Math::abs(lineDistanceZ) < 301) ||
         (near() - 300 <= z && z <= far() + 300 && Math::abs(lineDistanceX) < 301);
}

int32_t CTennis::contestReferee(bool allowed) {
  if (!allowed || strikeSide) return -1;
  return courtEnd == 1 ? 11 : 12;
}

int32_t CTennis::getLastBallPosCanBeStrike() {
  SORV_FRAME("CTennis.getLastBallPosCanBeStrike()I");
  RigidBody* b = ball;
  ObjectArray* route = isNull(b) ? nullptr : b->route;
  if (isNull(route) || route->length < 2) return -1;
  int32_t last = -1;
  // Index 0 is skipped. Points exactly at kNetZ never count, and -1 means no reachable point.
  for (int32_t i = 1; i < route->length; i++) {
    IntArray* point = static_cast<IntArray*>(aload(route, i));
    if (aload(point, 0) < RigidBody::kNoPoint + 1) continue;
    const int32_t z = aload(point, 1);
    if (strikeSide ? z > kNetZ : z < kNetZ) last = i;
  }
  return last;
}

}  // namespace sorv
