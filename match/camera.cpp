// The match's camera: the court's perspective projection, its scaling into the background's
// logical pixels, the viewport and its following of the ball and the user's player.
#include "game/cgame.h"
#include "match/cplayer.h"
#include "match/ctennis.h"
#include "match/rigid_body.h"
#include "runtime/frames.h"
#include "runtime/java_int.h"
#include "runtime/lang_math.h"
#include "runtime/static_class.h"
#include "sprites/cactor.h"
#include "tools/data/court_geometry.h"

namespace sorv {

namespace {

using court::kDoublesLeftX, court::kDoublesRightX, court::kNearBaselineZ;
using court::kLogicalLeft, court::kLogicalBaseline, court::kLogicalWidth;
// Court x values are taken relative to this centre before the perspective divide.
constexpr int32_t kCentreX = court::kProjectionCentreX;
constexpr int32_t kScrollWidth = 40;   // 840-pixel background on an 800-pixel screen
constexpr int32_t kScrollHeight = 52;  // fixViewport's negative y counts from here
constexpr int32_t kScreenWidth = 800, kBackgroundWidth = court::kCourtImageWidth;
// updateViewport keeps viewY between kViewTop and kViewBottom when scrolling by hand.
constexpr int32_t kViewTop = -court::kCourtImageTop, kViewBottom = 20, kViewHeight = 512;
constexpr int32_t kBackgroundHeight = court::kCourtImageHeight;
// Pixels the view moves per frame toward its target; closer than this it snaps.
constexpr int32_t kFollowStep = 5;
// While the user's player sits between these logical x values the view stays at viewBaseX.
constexpr int32_t kPlayerLeftEdge = 353, kPlayerRightEdge = 563;
constexpr int32_t kTurnSpeed = 1000;  // slower balls do not move the camera across
// Bit 23 stands for the sign of both values while |vx| is below 2^23: followDirection -1 against
// vx 2000 differ there, so the ball has turned; a direction of 0 counts as positive.
constexpr int32_t kBitMask23 = 0x800000;
constexpr int32_t kObjectSlots = 12;
constexpr int32_t kPlayerSprites = 6;

// The camera part of CTennis.<clinit>: the scratch points.
void cameraStatics() {
  // Scratch points made once: projPoint serves initViewport and projectSmash, followPoint
  // a_followPlayer, and the two ball points a_followBall.
  CTennis::projPoint = Array::newIntArray(2);
  CTennis::followPoint = Array::newIntArray(2);
  CTennis::ballScreen = Array::newIntArray(2);
  CTennis::ballScreenPrev = Array::newIntArray(2);
}

}  // namespace

SORV_STATIC_INIT(kCTennis, cameraStatics);

void CTennis::initCamera(int32_t angle, int32_t distance, int32_t focal) {
  cameraAngle = angle;
  cameraDistance = distance;
  cameraFocal = focal;
  // The angle in radians times 128, then the first terms of the sine and cosine series.
  const int32_t r = angle * 804 / 3600;
  cameraSin = r - r * r * r / 98304;
  cameraCos = 128 - r * r / 256;
}

void CTennis::project3DTo2D(IntArray* out, int32_t px, int32_t py, int32_t pz) {
  // Depth is the camera distance less the point's rotated depth, (py·sin + pz·cos) / 128 rounded.
  const int32_t depth =
      static_cast<int32_t>(cameraDistance + ((-(py * cameraSin) - pz * cameraCos + 64) >> 7));
  // A point in the camera's own plane has no picture: the point keeps its old place.
  if (depth == 0) return;
  // x is scaled by focal / depth in 64 bits so the product cannot overflow.
  astore(out, 0, static_cast<int32_t>(ldiv((int64_t{px} - kCentreX) * cameraFocal, depth)));
  const int32_t scaled =
      static_cast<int32_t>(((pz * cameraSin - py * cameraCos) * cameraFocal + 64) >> 7);
  astore(out, 1, idiv(scaled, depth));
}

void CTennis::project2D2Logical(IntArray* p) {
  // The scale comes from the near baseline's doubles corners as projected by initViewport, so
  // their width maps to kLogicalWidth; y uses the same scale.
  const int32_t w = refRightX - refLeftX;
  // Before the camera is set the scale is unknown: the point stays as projected.
  if (w == 0) return;
  astore(p, 0, idiv((aload(p, 0) - refLeftX) * kLogicalWidth, w) + kLogicalLeft);
  astore(p, 1, idiv((aload(p, 1) - refLeftY) * kLogicalWidth, w) + kLogicalBaseline);
}

void CTennis::logical2Screen(IntArray* p) {
  astore(p, 0, aload(p, 0) - viewX);
  astore(p, 1, aload(p, 1) - viewY);
}

void CTennis::project3D2Screen(IntArray* out, int32_t px, int32_t py, int32_t pz) {
  project3DTo2D(out, px, py, pz);
  project2D2Logical(out);
  logical2Screen(out);
}

// Needs initCamera first, since the reference corners are projections; a_constructor calls
// initCamera, initViewport, then resetViewport in that order.
void CTennis::initViewport() {
  SORV_FRAME("CTennis.initViewport()V");
  viewBaseX = 30;
  viewBaseY = 0;
  followTargetX = playerTargetX = 30;
  IntArray* p = projPoint.get();
  project3DTo2D(p, kDoublesLeftX, 0, kNearBaselineZ);
  refLeftX = aload(p, 0);
  refLeftY = aload(p, 1);
  project3DTo2D(p, kDoublesRightX, 0, kNearBaselineZ);
  refRightX = aload(p, 0);
}

void CTennis::resetViewport() {
  scrollX = scrollY = 0;
  viewX = viewBaseX;
  viewY = viewBaseY;
  followTargetX = playerTargetX = viewBaseX;
  autoFollow = true;
}

void CTennis::a_constructor() {
  SORV_FRAME("CTennis.a_constructor()V");
  courtLossX = courtLossY = courtLossZ = 0;
  autoFollow = true;
  initCamera(court::kCameraAngle, court::kCameraDistance, court::kCameraFocal);
  initViewport();
  resetViewport();
}

void CTennis::fixViewport(int32_t vx, int32_t vy) {
  // Negative values count back from the scroll limits: vx -1 gives 39. Automatic following stays
  // off until resetViewport.
  viewX = vx < 0 ? vx + kScrollWidth : vx;
  viewY = vy < 0 ? vy + kScrollHeight : vy;
  scrollX = scrollY = 0;
  autoFollow = false;
}

void CTennis::updateViewport() {
  SORV_FRAME("CTennis.updateViewport()V");
  if (scrollX != 0) {
    viewX += scrollX;
    // Hand scrolling stops at the edges: reaching 840 − 800 snaps viewX to 40, and below 0 to 0.
    if (viewX + kScreenWidth >= kBackgroundWidth) {
      viewX = kScrollWidth;
    } else if (viewX < 0) {
      viewX = 0;
    }
  }
  if (scrollY != 0) {
    viewY += scrollY;
    if (viewY + kViewHeight >= kBackgroundHeight) viewY = kViewBottom;
    if (viewY - kViewTop < 0 && scrollY <= 0) viewY = kViewTop;
  }
  if (autoFollow) autoUpdateVP();
}

void CTennis::autoUpdateVP() {
  SORV_FRAME("CTennis.autoUpdateVP()V");
  scrollY = 0;
  scrollX = 0;
  a_followPlayer(player.get());
  // Kept to see whether following the ball moved the target this frame.
  const int32_t before = followTargetX;
  RigidBody* b = ball.get();
  if (CGame::GET_CURRENT_STATE() != CGame::kTrainingState && !isNull(b) &&
      (b->vx != 0 || b->vy != 0 || b->vz != 0)) {
    a_followBall();
  }
  int32_t t = followTargetX;
  // An unchanged target strictly inside the scroll range yields to the player's target.
  if (t == before && t > 0 && t < kScrollWidth) t = playerTargetX;
  // The view steps 5 pixels toward the target: from 0 toward 40 it goes 5, 10, ... 40.
  if (t - viewX >= kFollowStep || viewX - t >= kFollowStep) {
    viewX += kFollowStep * Math::signum(t - viewX);
  } else {
    viewX = t;
  }
  if (viewX + kScreenWidth >= kBackgroundWidth) viewX = t < kScrollWidth ? t : kScrollWidth;
  if (viewX < 0) viewX = t > 0 ? t : 0;
}

void CTennis::a_followPlayer(CPlayer* p) {
  SORV_FRAME("CTennis.a_followPlayer(LCPlayer;)V");
  if (isNull(p)) return reportError("NullPointer");
  IntArray* point = followPoint.get();
  project3DTo2D(point, p->x, p->y, p->z);
  project2D2Logical(point);
  const int32_t lx = aload(point, 0);
  // Example: logical x 300 gives viewBaseX − 52 and 600 gives viewBaseX + 37.
  if (lx < kPlayerLeftEdge) {
    playerTargetX = viewBaseX + (lx - (kPlayerLeftEdge - 1));
  } else if (lx >= kPlayerRightEdge) {
    playerTargetX = viewBaseX + (lx - kPlayerRightEdge);
  } else {
    playerTargetX = viewBaseX;
  }
  followDirection = Math::signum(p->vx);
  // On the autoUpdateVP path scrollY was just zeroed, so the user's z direction sets it;
  // a_followBall may then override it.
  if (p == player.get() && scrollY == 0) scrollY = Math::signum(p->vz);
}

void CTennis::a_followBall() {
  SORV_FRAME("CTennis.a_followBall()V");
  RigidBody* b = ball.get();
  if (isNull(b)) return reportError("NullPointer");
  IntArray* now = ballScreen.get();
  IntArray* before = ballScreenPrev.get();
  astore(before, 0, aload(now, 0));
  astore(before, 1, aload(now, 1));
  project3D2Screen(now, b->x, b->y, b->z);
  const int32_t vx = b->vx;
  // Only a listed ball moving across at least kTurnSpeed can move the target.
  if (CGame::p_find(objectList.get(), b, 0) >= 0 && (vx >= kTurnSpeed || vx <= -kTurnSpeed)) {
    const int32_t was = aload(before, 0), is = aload(now, 0);
    if (((followDirection ^ vx) & kBitMask23) != 0) {
      followTargetX = viewBaseX;  // the ball turned
      followDirection = Math::signum(vx);
    } else if (vx < 0) {
      // The target snaps to 0 when a leftward ball crosses screen x 20, and to kScrollWidth when a
      // rightward one crosses 780.
      if (was >= 20 && is < 21) followTargetX = 0;
    } else if (was < kScreenWidth - 19 && is >= kScreenWidth - 20) {
      followTargetX = kScrollWidth;
    }
  }
  CPlayer* user = player.get();
  if (isNull(user)) return reportError("NullPointer");
  // A ball moving past the user's z toward them, or past the rival's away from them, sets the
  // vertical scroll after the player's.
  if (user->z < b->z && b->vz > 0) scrollY = 1;
  CPlayer* other = rival.get();
  if (!isNull(other) && other->z > b->z && b->vz < 0) scrollY = -1;
}

void CTennis::updateAllScreen() {
  SORV_FRAME("CTennis.updateAllScreen()V");
  ObjectArray* list = objectList.get();
  if (isNull(list)) return reportError("NullPointer");
  for (int32_t i = 0; i < list->length; i++) {
    RigidBody* body = static_cast<RigidBody*>(aload(list, i));
    if (!isNull(body)) body->updateScreen();
  }
}

CPlayer* CTennis::focusPlayer() { return player.get(); }

void CTennis::a_init() {
  SORV_FRAME("CTennis.a_init()V");
  sharedActor = newObject<CActor>();
  mainTournament = CGame::isMainTournament();
  CGame::actionSprites0 = Array::newObjectArray(kASprite, kPlayerSprites);
  // objectList has 12 slots; serveBall adds the ball to it.
  objectList = Array::newObjectArray(kRigidBody, kObjectSlots);
}

}  // namespace sorv
