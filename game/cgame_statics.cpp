/*
 * Puts CGame's statics into their starting state when the class initializes: flags, counters and
 * cursors get fixed values, then the state stack, option and match arrays, two object pools each
 * paired with a byte array of states, and a clock-seeded random source are allocated. Constant
 * tables are copied into runtime arrays: the pad cells become two-int rows, the name keyboard gets
 * one one-character array per key, and the two lists go into arrays sized to match them.
 */
#include <initializer_list>

#include "game/cgame.h"
#include "runtime/frames.h"
#include "runtime/lang_system.h"
#include "runtime/static_class.h"
#include "runtime/string.h"
#include "runtime/util_random.h"

namespace sorv {

namespace {

// Three rows of three cells, 100 apart on both axes, read row by row as {x, y} pairs; fillIntRows
// takes kPadCells * 2 values from here.
constexpr int32_t kPadCellCorners[CGame::kPadCells][2] = {
    {5, 200}, {105, 200}, {205, 200}, {5, 300}, {105, 300},
    {205, 300}, {5, 400}, {105, 400}, {205, 400}};

// Sixteen entries, the length allocated for menuStateList below; every value fits in a byte.
constexpr std::initializer_list<int32_t> kMenuStateList = {6,  7,  8,  9,  14, 15, 17, 18,
                                                           19, 20, 21, 22, 23, 24, 57, 58};
// Twenty-nine entries, the length allocated for careerAllLocations below; 23 to 28 sit between 12
// and 13, so list order is not numeric order.
constexpr std::initializer_list<int32_t> kCareerAllLocations = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 23, 24, 25, 26, 27, 28, 13, 14, 15, 16, 17, 18, 19,
    20, 21, 22};
constexpr int32_t kMessageBarColour = 0x331FB7;
constexpr int32_t kFormatBufferCapacity = 16;

// Rows first, each stored in the outer array at once, so a collection during the build
// always finds them through the root that already holds the outer array.
void fillIntRows(ObjectArray* outer, const int32_t* values, int32_t rows, int32_t width) {
  for (int32_t r = 0; r < rows && !isNull(outer) && outer->inBounds(r); r++) {
    // Row r starts at values + r * width: with width 2, row 2 is {205, 200}.
    IntArray* row = Array::fillInts(Array::newIntArray(width), values + r * width, width);
    outer->elements()[r] = row;
  }
}

}  // namespace

void CGame::clinit() {
  SORV_FRAME("CGame.<clinit>()V");
  fillSpriteHooks();
  // Scalars first: a new runtime (the tests start many) begins from the same values.
  stateTop = 0;
  soundCountdown = -1;
  lastFrameTime = 0;
  paused = hidden = inPaint = softKeysRequested = debugMessageOn = loadingDone = false;
  softLeftState = softRightState = -1;
  softKeyCounter = 0;
  padYOffset = padLastKey = padFlash = 0;
  padLastCell = -1;
  phoneType = 0;
  isCareer = false;
  careerStyle = 0;
  language = 0;
  libOffsetCount = libNextEntry = 0;
  menuCacheId = -1;
  messageBarColour = kMessageBarColour;

  stateStack = Array::newIntArray(kStateStackSize);
  optionValues = Array::newIntArray(2);  // sound stays off until the saved options are read
  matchSettings = Array::newIntArray(5);
  matchMode = 0;
  poolObjects = Array::newObjectArray(0, kPoolSize);
  poolStates = Array::newByteArray(kPoolSize);
  pool2Objects = Array::newObjectArray(0, kPoolSize);
  pool2States = Array::newByteArray(kPoolSize);
  random = Random::create(Random::initialSeed(System::currentTimeMillis()));

  padCells = Array::newObjectArray(0, kPadCells);
  fillIntRows(padCells, &kPadCellCorners[0][0], kPadCells, 2);
  nameKeyChars = Array::newObjectArray(0, kNameKeys);
  for (int32_t k = 0; k < kNameKeys && !isNull(nameKeyChars.get()); k++) {
    CharArray* key = Array::newCharArray(1);
    // Keys 0 to 25 get 'A' to 'Z' and every later key gets '-'; a failed allocation leaves that
    // slot null.
    if (!isNull(key)) key->elements()[0] = k < 26 ? static_cast<char16_t>(u'A' + k) : u'-';
    nameKeyChars->elements()[k] = key;
  }

  formatBuffer = StringBuffer::create(kFormatBufferCapacity);
  menuStateList = Array::fillBytes(Array::newByteArray(16), kMenuStateList);
  careerAllLocations = Array::fillInts(Array::newIntArray(29), kCareerAllLocations);

  textPacks = Array::newObjectArray(0, kTextPackSlots);
  textPackData = Array::newObjectArray(0, kTextPackSlots);
  textPackAux = Array::newObjectArray(0, kTextPackSlots);
}

}  // namespace sorv
