// RigidBody's object: construction, statics, the per-frame driver and its reactions.
#include "match/rigid_body.h"

#include "game/cgame.h"
#include "match/ctennis.h"
#include "runtime/frames.h"
#include "runtime/java_int.h"
#include "runtime/static_class.h"
#include "runtime/string.h"
#include "runtime/util_random.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"
#include "training/ctraining.h"

namespace sorv {

// Offsets of all thirteen reference fields; a reference field added to RigidBody has to be listed
// here too, or the class's reference list misses it.
SORV_REF_FIELDS(RigidBody, SORV_REF_OFFSET(RigidBody, match), SORV_REF_OFFSET(RigidBody, screenPos),
                SORV_REF_OFFSET(RigidBody, actor), SORV_REF_OFFSET(RigidBody, barriers),
                SORV_REF_OFFSET(RigidBody, collisionPoint), SORV_REF_OFFSET(RigidBody, markActor),
                SORV_REF_OFFSET(RigidBody, route), SORV_REF_OFFSET(RigidBody, routeWork),
                SORV_REF_OFFSET(RigidBody, routePos), SORV_REF_OFFSET(RigidBody, routeVelIn),
                SORV_REF_OFFSET(RigidBody, routeVelOut), SORV_REF_OFFSET(RigidBody, routeTimes),
                SORV_REF_OFFSET(RigidBody, tail));

namespace {

// addBallTrace wraps its ring index at a literal 20, so this count and that limit must change
// together.
constexpr int32_t kBallTraceSlots = 20;
// rigid_body_physics.cpp defines the same length for its per-frame shift of 9 values; both must
// match the buffer constructBall allocates.
constexpr int32_t kRecordLength = 90;
constexpr int32_t kMarkAnimation = 2;
constexpr int32_t kMarkSpeed = 10000;  // slower ground contacts leave no mark
// Each contact keeps this share of the spin: full spin 63 becomes 63*65/100 = 40 after truncation.
constexpr int32_t kSpinKeptPercent = 65;

// The route samples: {height, bounce index, later crossing}.
constexpr int32_t kRouteTable[RigidBody::kRoutePoints][3] = {
    {3000, 0, 1}, {2200, 0, 1}, {1600, 0, 1}, {0, 0, 1},    {0, 0, 1},
    {0, 0, 0},    {1600, 0, 0}, {2200, 0, 0}, {3000, 0, 0}, {3000, 1, 1},
    {2200, 1, 1}, {1600, 1, 1}, {0, 1, 1},    {0, 1, 1}};

// When the outer allocation fails, the null table is returned with no rows filled.
ObjectArray* intTable(int32_t rows, int32_t columns) {
  ObjectArray* table = Array::newObjectArray(kIntArray, rows);
  for (int32_t r = 0; r < rows && !isNull(table); r++) astore(table, r, Array::newIntArray(columns));
  return table;
}

}  // namespace

// recordBuffer is not made here; constructBall allocates it.
void RigidBody::clinit() {
  ballTrace = intTable(kBallTraceSlots, 2);
  ballTraceIndex = 0;
  pointOfFallFrames = Array::fillInts(Array::newIntArray(3), {15, 29, 30});
  routeTable = intTable(kRoutePoints, 3);
  for (int32_t r = 0; r < kRoutePoints; r++)
    Array::fillInts(static_cast<IntArray*>(aload(routeTable.get(), r)), kRouteTable[r], 3);
  solverStart = Array::newIntArray(3);
  solverOut = Array::newIntArray(3);
  constantTwo = 2;
  recording = false;
}

SORV_STATIC_INIT(kRigidBody, RigidBody::clinit);

RigidBody* RigidBody::create(CTennis* match, int32_t width, int32_t height, int32_t axis,
                             ObjectArray* barriers, int32_t type) {
  RigidBody* body = newObject<RigidBody>();
  if (body != nullptr) body->construct(match, width, height, axis, barriers, type);
  return body;
}

RigidBody* RigidBody::create(CTennis* match, int32_t type) {
  return create(match, 0, 0, 0, nullptr, type);
}

void RigidBody::construct(CTennis* owner, int32_t width, int32_t height, int32_t axis,
                          ObjectArray* given, int32_t kind) {
  SORV_FRAME("RigidBody.<init>(LCTennis;III[LRigidBody;I)V");
  ballLossX = ballLossY = ballLossZ = 0;
  type = kTypeNone;  // no ball look is chosen while the spin is set below
  scheduleTime = -1;
  screenPos = Array::newIntArray(2);
  colour = 0xFF0000;
  collisionPoint = Array::newIntArray(3);
  match = owner;
  // type is still kTypeNone here, so this only clears spin and lift and skips the ball-loss
  // switch.
  setAngularVelocity(0);
  speedFactor = 100;
  setCollisionBox(width, height, axis);
  type = kind;
  barriers = Array::newObjectArray(kRigidBody, kBarrierSlots);
  if (!isNull(given)) {
    // The body keeps its own 30-slot array: a longer input is cut to 30 entries, a shorter one
    // leaves null slots that update skips.
    const int32_t n = given->length < kBarrierSlots ? given->length : kBarrierSlots;
    for (int32_t i = 0; i < n; i++) astore(barriers, i, aload(given, i));
  }
  Random* generator = CGame::random.get();
  if (isNull(generator)) {
    reportError("NullPointer");
  } else {
    // Any generator value maps into 0..0xFFFFFF; with no generator the 0xFF0000 set above stays.
    colour = nonNegativeMod(generator->nextInt(), 0x1000000);
  }
  // Only balls get the tail, record, route, marker and route scratch arrays; other bodies keep
  // them null.
  if (isBall()) {
    constructBall();
    initBallVar();
  }
}

void RigidBody::init(IntArray* position, IntArray* velocity, IntArray* acceleration) {
  SORV_FRAME("RigidBody.init([I[I[I)V");
  // The setters also set the previous position, so the first frame sees no jump from the old
  // place.
  const bool placed = position != nullptr;
  setX(placed ? aload(position, 0) : 0);
  setY(placed ? aload(position, 1) : 0);
  setZ(placed ? aload(position, 2) : 0);
  const bool moving = velocity != nullptr;
  vx = moving ? aload(velocity, 0) : 0;
  vy = moving ? aload(velocity, 1) : 0;
  vz = moving ? aload(velocity, 2) : 0;
  const bool pushed = acceleration != nullptr;
  ax = pushed ? aload(acceleration, 0) : 0;
  ay = pushed ? aload(acceleration, 1) : 0;
  az = pushed ? aload(acceleration, 2) : 0;
}

void RigidBody::constructBall() {
  SORV_FRAME("RigidBody.constructBall()V");
  tail = intTable(3, 3);
  // recordBuffer is static: each ball construction replaces the buffer that all balls share.
  recordBuffer = Array::newIntArray(kRecordLength);
  route = intTable(kRoutePoints, 2);
  markActor = CActor::create(CTennis::hudSprite.get(), kMarkAnimation, -1);
  markX = markZ = kNoPoint;
  fallMarkKind = 0;
  // The trace ring is static too, so marks left by earlier balls are cleared.
  resetBallTrace();
}

void RigidBody::initBallVar() {
  SORV_FRAME("RigidBody.initBallVar()V");
  routeVelOut = Array::newIntArray(3);
  routeVelIn = Array::newIntArray(3);
  routePos = Array::newIntArray(3);
  routeWork = Array::newObjectArray(kObjectArray, kRouteRows);
  for (int32_t k = 0; k < kRouteRows && !isNull(routeWork); k++) astore(routeWork, k, intTable(2, 3));
  routeTimes = Array::newIntArray(2);
}

String* RigidBody::toString() {
  SORV_FRAME("RigidBody.toString()Ljava/lang/String;");
  StringBuffer* sb = StringBuffer::create(16);
  if (isNull(sb)) return nullptr;
  auto triple = [sb](int32_t a, int32_t b, int32_t c) {
    StringBuffer::appendInt(sb, a);
    StringBuffer::appendChar(sb, ',');
    StringBuffer::appendInt(sb, b);
    StringBuffer::appendChar(sb, ',');
    StringBuffer::appendInt(sb, c);
  };
  StringBuffer::appendChar(sb, '[');
  StringBuffer::appendInt(sb, type);
  // The middle acceleration value printed is gravity(), with lift and own acceleration included.
  StringBuffer::appendString(sb, StaticClass::getConstant(0));
  triple(x, y, z);
  StringBuffer::appendString(sb, StaticClass::getConstant(1));
  triple(vx, vy, vz);
  StringBuffer::appendString(sb, StaticClass::getConstant(2));
  triple(ax, gravity(), az);
  StringBuffer::appendChar(sb, ')');
  StringBuffer::appendInt(sb, vectorToScalar(vx, vy, vz, 12));
  StringBuffer::appendChar(sb, ']');
  return sb->toString();
}

void RigidBody::reset() {
  SORV_FRAME("RigidBody.reset()V");
  setX(0);
  setY(0);
  setZ(0);
  vx = vy = vz = 0;
  ax = ay = az = 0;
  setCollisionBox(0, 0, kBitGround);
  removeAllBarrier();
  actor = nullptr;
  hitCount = 0;
  bounceLoss = 0;
  speedFactor = 100;
  // setSchedule sets scheduled, so clearing it has to come after this call.
  setSchedule(0, 0, 0, 0, 0, false);
  scheduled = false;
  routeValid = false;
  // Checked before type is rewritten, so both ball types come back as kTypeBall and every other
  // body as kTypeNone.
  if (!isBall()) {
    type = kTypeNone;
    return;
  }
  type = kTypeBall;
  bounceCount = 0;
  markX = markZ = kNoPoint;
  flightFrames = 0;
}

void RigidBody::update() {
  SORV_FRAME("RigidBody.update()V");
  // Only kTypeBall advances its tail, and it starts from the state before this frame's step.
  if (type == kTypeBall) updateBlurTail();
  updateState();
  bool hit = false;
  int32_t axis = 0, plane = 0, loss = 0;
  ObjectArray* slots = barriers;
  for (int32_t i = 0; i < kBarrierSlots; i++) {
    RigidBody* b = static_cast<RigidBody*>(aload(slots, i));
    if (isNull(b)) continue;
    // Tested both ways, this step against the barrier's box and the barrier's step against this
    // box, so a moving barrier meeting a resting body also counts.
    const bool touched =
        isCollideRect(collisionPoint, b->boxAxis, b->x, b->y, b->z, b->boxWidth, b->boxHeight) ||
        b->isCollideRect(collisionPoint, boxAxis, x, y, z, boxWidth, boxHeight);
    if (!touched) continue;
    hit = true;
    // Every touched pair is told of the contact, but only the last touched barrier's axis, plane
    // and loss drive the bounce.
    axis = b->boxAxis;
    // The plane is the barrier's coordinate on its box axis: x for x bits, y for y bits, z
    // otherwise.
    plane = (axis & kAxisX) != 0 ? b->x : (axis & kAxisY) != 0 ? b->y : b->z;
    loss = b->bounceLoss;
    onCollideWith(b, collisionPoint);
    b->onCollideWith(this, collisionPoint);
  }
  // stepped starts false and reset leaves it alone, so only a body's very first update reports a
  // barrier contact without bouncing.
  if (hit && stepped) handleCollideRect(axis, plane, loss);
  stepped = true;
  const int32_t dir = getCollisionDir();
  if (dir != 0) {
    handleCollision(dir);
    onCollision(dir, collisionX, collisionY, collisionZ);
  }
  // Only a moving body reaches onMoveAction, so a scheduled body stopped at its target is not
  // checked again.
  if (vx != 0 || vy != 0 || vz != 0) onMoveAction();
  updateScreen();
  if (isBall()) flightFrames++;
}

void RigidBody::onCollision(int32_t dir, int32_t cx, int32_t cy, int32_t cz) {
  SORV_FRAME("RigidBody.onCollision(IIII)V");
  if (!isBall()) return;
  bounceCount++;
  if (isNull(match)) {
    reportError("NullPointer");
  } else {
    match->onBallCollision(this, dir, cx, cy, cz);
  }
  // One mark per ball: the first ground contact whose post-bounce speed reaches kMarkSpeed;
  // resetHitGroundEffect allows the next one.
  if ((dir & kBitGround) != 0 && markX == kNoPoint && vectorToScalar(vx, vy, vz, 5) >= kMarkSpeed) {
    markX = cx;
    markZ = cz;
    if (isNull(markActor)) {
      reportError("NullPointer");
    } else {
      markActor->SetCurrentFrame(0, false);
    }
  }
  setAngularVelocity(angularVelocity * kSpinKeptPercent / 100);
}

namespace {

// A coordinate reached its target when it crossed or touched it in the last step.
bool reached(int32_t now, int32_t before, int32_t target) {
  const int32_t a = now - target, b = before - target;
  // Touching or a change of sign counts: target 100, before 90, now 110 gives -10 and 10, so
  // reached.
  return a == 0 || b == 0 || (a < 0) != (b < 0);
}

}  // namespace

void RigidBody::onMoveAction() {
  SORV_FRAME("RigidBody.onMoveAction()V");
  if (isBall()) {
    CTennis::onBallMove();
    return;
  }
  if (!scheduled) return;
  bool arrived;
  // x decides whenever it changed; z is used only for moves along z alone.
  if (x != prevX) {
    arrived = reached(x, prevX, scheduleToX);
  } else {
    arrived = z != prevZ && reached(z, prevZ, scheduleToZ);
  }
  if (!arrived) return;
  if (scheduleReturn) {
    // Swapping the ends snaps the body onto its target, reverses the velocity and keeps
    // scheduleReturn, so it shuttles back and forth.
    setSchedule(scheduleToX, scheduleToZ, scheduleFromX, scheduleFromZ, scheduleTime, true);
  } else {
    // A one-way schedule only stops the body; scheduled stays true.
    vx = vy = vz = 0;
  }
}

void RigidBody::onCollideWith(RigidBody* other, IntArray* point) {
  SORV_FRAME("RigidBody.onCollideWith(LRigidBody;[I)V");
  // CTraining gets the other body first and this one second.
  if (CGame::GET_CURRENT_STATE() == CGame::kTrainingState) CTraining::onCollidsion(other, this, point);
  hitCount++;
}

void RigidBody::setSpeedFactor(int32_t percent) {
  // The step divides 7000 (a ball's tail 2100) by the factor: both need at least 1.
  const int32_t top = isBall() ? kMaxBallSpeedFactor : kMaxSpeedFactor;
  // 0 becomes 1; 9000 becomes 2100 on a ball and 7000 on other bodies.
  speedFactor = percent < 1 ? 1 : percent > top ? top : percent;
}

void RigidBody::setCollisionBox(int32_t width, int32_t height, int32_t axis) {
  boxWidth = width;
  boxHeight = height;
  boxAxis = axis;
}

// Lets the next fast ground contact leave a new mark (see onCollision).
void RigidBody::resetHitGroundEffect() { markX = markZ = kNoPoint; }

}  // namespace sorv
