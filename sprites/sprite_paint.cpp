// Drawing modules, frames and animation frames; measuring frames; animation timing.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "device/graphics.h"
#include "device/image.h"
#include "runtime/frames.h"
#include "runtime/log.h"
#include "sprites/asprite.h"
#include "sprites/game_hooks.h"

namespace sorv {

// The Graphics that every Paint call without its own Graphics draws to. It is set by SetGraphics
// and by each overload that takes a Graphics.
StaticRef<Graphics> ASprite::targetGraphics;
// While true, PaintModule only grows measuredBox and draws nothing.
bool ASprite::measuring = false;
// Kept in 0..100 by FadedDrawing. Below 100, image modules go through paintFaded and filled
// modules pass it to the fill hook.
int32_t ASprite::fadePercent = 100;
// Holds min x, min y, max x and max y of the modules placed during a measure.
int32_t ASprite::measuredBox[4];
// Indexed by drawFlags & 7. A result with bit 4 set means the region is turned, so
// paintImageModule swaps the clip's width and height.
const int32_t ASprite::kTransform[8] = {0, 2, 1, 3, 5, 7, 4, 6};

namespace {

// Start extents that any real module overrides. A frame with no modules leaves the box at ±102400,
// and GetFrameWidth then returns -102400.
constexpr int32_t kEmptyBox = 102400;
// Frame-module flags 0x40..0x43 reach modules 256..511.
constexpr int32_t kHighModuleFlags = 0x40;
// An entry with this flag places a whole frame, whose number is in the module field, rather than a
// module.
constexpr int32_t kFrameEntryFlag = 0x10;
constexpr int32_t kOpaquePercent = 100;

// A module drawn translucent: the pixels of its image region read back, their alpha scaled by
// the fade and blended onto the target. False when it cannot be (a turned module, one larger
// than the decode buffer): the caller draws it solid.
bool paintFaded(Graphics* g, Image* image, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t drawFlags,
                int32_t x, int32_t y) {
  IntArray* buffer = ASprite::decodeBuffer.get();
  if (isNull(buffer) || !image->has16BitPixels() || int64_t{w} * h > buffer->length ||
      (drawFlags & ASprite::kRotate90) != 0) {
    return false;
  }
  // A fade of zero draws nothing but still reports success, so the caller does not fall back to a
  // solid draw.
  if (ASprite::fadePercent <= 0) return true;
  // drawRGB takes no transform, so the region is read back with scan w and flipped here by hand.
  Image::getRGB(image, buffer, 0, w, sx, sy, w, h);
  if ((drawFlags & ASprite::kFlipX) != 0) ASprite::ImageDataXFlip(buffer, w, h);
  if ((drawFlags & ASprite::kFlipY) != 0) ASprite::ImageDataYFlip(buffer, w, h);
  int32_t* px = buffer->elements();
  const uint32_t percent = static_cast<uint32_t>(ASprite::fadePercent);
  // Only alpha is scaled: alpha 255 at 40 percent becomes 102, and the colour bits are untouched.
  for (int32_t i = 0; i < w * h; i++) {
    const uint32_t argb = static_cast<uint32_t>(px[i]);
    px[i] = static_cast<int32_t>(((argb >> 24) * percent / kOpaquePercent) << 24 | (argb & 0xFFFFFF));
  }
  g->drawRGB(buffer, 0, w, x, y, w, h, true);
  return true;
}

}  // namespace

// Scoped fade: saves the current percent, clamps the new one (150 becomes 100), and restores the
// saved value on destruction. Nested scopes therefore unwind in order.
FadedDrawing::FadedDrawing(int32_t percent) : previous_(ASprite::fadePercent) {
  ASprite::fadePercent = std::clamp(percent, 0, kOpaquePercent);
}

FadedDrawing::~FadedDrawing() { ASprite::fadePercent = previous_; }

void ASprite::SetGraphics(Graphics* g) { targetGraphics = g; }

// Measuring is checked before the clip test, so measures are unaffected by the current clip. A
// module lying wholly outside the clip is skipped before any image is built or decoded.
void ASprite::PaintModule(int32_t module, int32_t x, int32_t y, int32_t drawFlags, int32_t) {
  int32_t w = aload(moduleWidth, module) & 0xFF;
  int32_t h = aload(moduleHeight, module) & 0xFF;
  if (w < 1 || h < 1) return;
  if (measuring) {
    measuredBox[0] = std::min(measuredBox[0], x);
    measuredBox[1] = std::min(measuredBox[1], y);
    measuredBox[2] = std::max(measuredBox[2], x + w);
    measuredBox[3] = std::max(measuredBox[3], y + h);
    return;
  }
  Graphics* g = targetGraphics.get();
  if (isNull(g)) return;
  if (x + w < g->getClipX() || y + h < g->getClipY() || x >= g->getClipX() + g->getClipWidth() ||
      y >= g->getClipY() + g->getClipHeight()) {
    return;
  }
  const int8_t kind = aload(moduleKind, module);
  if (kind == kModuleOutline || kind == kModuleFilled) {
    // The module's colour is forced opaque before use.
    const int32_t colour = aload(moduleColour, module) | static_cast<int32_t>(0xFF000000);
    g->setColor(colour);
    // A turned rectangle swaps width and height. Flips need no change, since the rectangle's
    // corner is already placed by PaintFModule.
    if ((drawFlags & kRotate90) != 0) std::swap(w, h);
    if (kind == kModuleOutline) {
      g->drawRect(x, y, w, h);
    } else {
      gameHooks().fillRect(g, colour & 0xFFFFFF, x, y, w, h, fadePercent);
    }
    return;
  }
  paintImageModule(module, x, y, w, h, drawFlags);
}

// For a single-image sprite, the sheet is built on first use and the module's sub-rectangle is
// drawn through a clip. Otherwise the module image comes from the cache. On a miss,
// cacheOnFirstDraw builds and keeps it for good, while the default path decodes it and pools it,
// so it may be evicted later.
void ASprite::paintImageModule(int32_t module, int32_t x, int32_t y, int32_t w, int32_t h,
                               int32_t drawFlags) {
  Graphics* g = targetGraphics.get();
  const int32_t transform = kTransform[drawFlags & 7];
  if ((flags & kFlagSingleImage) != 0) {
    // BuildCacheImages reaches buildSingleImage before its shared-palette argument is looked at,
    // so the 0 passed there has no effect.
    if (cachedImage(currentPalette, 0) == nullptr) BuildCacheImages(currentPalette, 0, 0, 0);
    Image* sheet = cachedImage(currentPalette, 0);
    if (sheet == nullptr) return;
    if (fadePercent < kOpaquePercent &&
        paintFaded(g, sheet, aload(moduleX, module) & 0xFF, aload(moduleY, module) & 0xFF, w, h, drawFlags, x, y)) {
      return;
    }
    // Only the module's own region of the sheet, inside the caller's clip, which is put back.
    const int32_t left = g->clipLeft, top = g->clipTop, right = g->clipRight, bottom = g->clipBottom;
    g->clipRect(x, y, (transform & 4) != 0 ? h : w, (transform & 4) != 0 ? w : h);
    g->drawRegion(sheet, aload(moduleX, module) & 0xFF, aload(moduleY, module) & 0xFF, w, h,
                  transform, x, y, 0);
    g->clipLeft = left;
    g->clipTop = top;
    g->clipRight = right;
    g->clipBottom = bottom;
    return;
  }
  if ((flags & kFlagIndexed) == 0) return;
  Image* image = cachedImage(currentPalette, module);
  if (image == nullptr && cacheOnFirstDraw) {
    image = buildModuleImage(module, false);
    if (isNull(image)) return;
    keepDrawnImage(module, image);
  } else if (image == nullptr) {
    IntArray* pixels = DecodeImage(module, 0);
    if (isNull(pixels)) return;
    image = Create_RGB_Image(pixels, w, h, translucentPalette);
    if (isNull(image)) return;
    PoolImage(module, image);
  }
  // A faded draw that paintFaded cannot handle, such as a turned module or one too big for the
  // buffer, falls through to the solid draw below.
  if (fadePercent < kOpaquePercent && paintFaded(g, image, 0, 0, w, h, drawFlags, x, y)) return;
  if (drawFlags != 0) {
    g->drawRegion(image, 0, 0, w, h, transform, x, y, 0);
  } else {
    g->drawImage(image, x, y, 0);
  }
}

// Draws entry index of frame at x, y. The module number is an unsigned byte, plus 256 for flags
// 0x40..0x43. A per-entry palette changes currentPalette and is not restored. The entry's flip
// bits are XORed with the caller's, so flipping a flipped entry cancels out.
void ASprite::PaintFModule(int32_t frame, int32_t index, int32_t x, int32_t y, int32_t drawFlags,
                           int32_t alpha) {
  const int32_t e = aload(frameFirstFModule, frame) + index;
  const int32_t f = aload(fmoduleFlags, e) & 0xFF;
  int32_t m = aload(fmoduleModule, e) & 0xFF;
  if ((f & ~3) == kHighModuleFlags) m += 256;
  if ((flags & kFlagFModulePalettes) != 0) currentPalette = aload(fmodulePalette, e) & 0xFF;
  const int32_t ox = aload(fmoduleX, e);
  const int32_t oy = aload(fmoduleY, e);
  const bool frameEntry = (f & kFrameEntryFlag) != 0;
  const int32_t mw = frameEntry ? 0 : aload(moduleWidth, m) & 0xFF;
  const int32_t mh = frameEntry ? 0 : aload(moduleHeight, m) & 0xFF;
  int32_t nx, ny;
  if ((drawFlags & kRotate90) == 0) {
    // A flipped entry is mirrored about x. With x 100, offset 10, width 20 and a flip, it lands at
    // 70 and spans 70..90, the mirror of 110..130. Frame entries use width 0 and only mirror the
    // offset.
    nx = (drawFlags & kFlipX) != 0 ? x - mw - ox : x + ox;
    ny = (drawFlags & kFlipY) != 0 ? y - mh - oy : y + oy;
  } else {
    // When turned, the entry's x offset moves along y and its y offset along x, with the flips
    // following the axes they were swapped onto.
    ny = (drawFlags & kFlipX) != 0 ? y - mw - ox : y + ox;
    nx = (drawFlags & kFlipY) != 0 ? x - mh - oy : x + oy;
  }
  if (frameEntry) {
    PaintFrame(m, nx, ny, (f & 15) ^ drawFlags, alpha);
  } else {
    PaintModule(m, nx, ny, (f & 15) ^ drawFlags, alpha);
  }
}

// The two trailing arguments are ignored and alpha is 100.
void ASprite::PaintFModule(Graphics* g, int32_t frame, int32_t index, int32_t x, int32_t y,
                           int32_t drawFlags, int32_t, int32_t) {
  SetGraphics(g);
  PaintFModule(frame, index, x, y, drawFlags, 100);
}

void ASprite::PaintFrame(int32_t frame, int32_t x, int32_t y, int32_t drawFlags, int32_t alpha) {
  // Frames that place frames are walked to a bounded depth and a bounded number of entries
  // per outermost call: a frame placing itself, or frames placing each other many times
  // over, would otherwise never finish.
  static int32_t depth = 0;
  static int32_t entriesLeft = 0;
  constexpr int32_t kMaxNesting = 8;
  constexpr int32_t kMaxEntriesPerCall = 1 << 14;
  // The entry budget is reset only at the outermost call, so it covers every nested frame of one
  // top-level draw.
  if (depth == 0) entriesLeft = kMaxEntriesPerCall;
  if (depth >= kMaxNesting) return;
  int32_t count = aload(frameFModuleCount, frame);
  // Entries past the table would each report a fault; the frame keeps the ones that exist.
  const int32_t first = aload(frameFirstFModule, frame);
  const int32_t entries = isNull(fmoduleFlags) ? 0 : fmoduleFlags->length;
  if (count > 0 && (first < 0 || int64_t{first} + count > entries)) {
    if (!tableFaultLogged) {
      tableFaultLogged = true;
      Debug::trace("ASprite.PaintFrame: frame %d names entries %d..%d of %d", frame, first,
                   first + count - 1, entries);
    }
    // With first 10, count 8 and 15 entries in the table, only the 5 entries that exist are drawn.
    // A negative first draws none.
    count = first < 0 ? 0 : std::max(entries - first, 0);
  }
  depth++;
  for (int32_t i = 0; i < count && entriesLeft > 0; i++, entriesLeft--) {
    PaintFModule(frame, i, x, y, drawFlags, alpha);
  }
  depth--;
  // Shares tableFaultLogged with the table fault above, so only the first of either message is
  // traced.
  if (depth == 0 && entriesLeft <= 0 && !tableFaultLogged) {
    tableFaultLogged = true;
    Debug::trace("ASprite.PaintFrame: frame %d nests more than %d entries, cut", frame,
                 kMaxEntriesPerCall);
  }
}

void ASprite::PaintFrame(Graphics* g, int32_t frame, int32_t x, int32_t y, int32_t drawFlags,
                         int32_t alpha) {
  SetGraphics(g);
  PaintFrame(frame, x, y, drawFlags, alpha);
}

// Both extra int arguments are ignored and the frame is drawn at alpha 100.
void ASprite::PaintFrame(Graphics* g, int32_t frame, int32_t x, int32_t y, int32_t drawFlags,
                         int32_t, int32_t) {
  SetGraphics(g);
  PaintFrame(frame, x, y, drawFlags, 100);
}

void ASprite::PaintFrame(Graphics* g, int32_t frame, int32_t x, int32_t y, int32_t drawFlags,
                         int32_t, int32_t, int32_t alpha) {
  SetGraphics(g);
  PaintFrame(frame, x, y, drawFlags, alpha);
}

// Unlike PaintFModule, the offset is mirrored without subtracting any size, and turning does not
// move it. The frame number is an unsigned byte, so only frames 0..255 are reachable from an
// animation.
void ASprite::PaintAFrame(int32_t anim, int32_t aframe, int32_t x, int32_t y, int32_t drawFlags,
                          int32_t alpha) {
  const int32_t e = aload(animFirstAFrame, anim) + aframe;
  const int32_t ox = aload(aframeX, e);
  const int32_t oy = aload(aframeY, e);
  const int32_t nx = (drawFlags & kFlipX) != 0 ? x - ox : x + ox;
  const int32_t ny = (drawFlags & kFlipY) != 0 ? y - oy : y + oy;
  PaintFrame(aload(aframeFrame, e) & 0xFF, nx, ny, (aload(aframeFlags, e) & 15) ^ drawFlags, alpha);
}

void ASprite::PaintAFrame(Graphics* g, int32_t anim, int32_t aframe, int32_t x, int32_t y) {
  SetGraphics(g);
  PaintAFrame(anim, aframe, x, y, 0, 100);
}

void ASprite::PaintAFrame(Graphics* g, int32_t anim, int32_t aframe, int32_t x, int32_t y,
                          int32_t drawFlags) {
  SetGraphics(g);
  PaintAFrame(anim, aframe, x, y, drawFlags, 100);
}

void ASprite::PaintAFrame(Graphics* g, int32_t anim, int32_t aframe, int32_t x, int32_t y,
                          int32_t drawFlags, int32_t, int32_t, int32_t alpha) {
  SetGraphics(g);
  PaintAFrame(anim, aframe, x, y, drawFlags, alpha);
}

// Runs the real PaintFrame with measuring set, so nesting, flips and offsets are measured exactly
// as they draw. measuring must be cleared afterwards, or every later draw would only measure.
void ASprite::measureFrame(int32_t frame, int32_t x, int32_t y, int32_t drawFlags) {
  measuredBox[0] = measuredBox[1] = kEmptyBox;
  measuredBox[2] = measuredBox[3] = -kEmptyBox;
  measuring = true;
  PaintFrame(frame, x, y, drawFlags, 100);
  measuring = false;
}

// The rectangle is stored as corners (min x, min y, max x, max y), not as width and height.
void ASprite::GetFrameRect(IntArray* rect, int32_t frame, int32_t x, int32_t y, int32_t drawFlags) {
  measureFrame(frame, x, y, drawFlags);
  for (int32_t i = 0; i < 4; i++) astore(rect, i, measuredBox[i]);
}

// Returns the rightmost edge from origin 0, not max minus min: modules spanning -5..20 give 20.
int32_t ASprite::GetFrameWidth(int32_t frame) {
  measureFrame(frame, 0, 0, 0);
  return measuredBox[2];
}

int32_t ASprite::GetFrameHeight(int32_t frame) {
  measureFrame(frame, 0, 0, 0);
  return measuredBox[3];
}

// Reads the module byte without the high-module flag and without checking for a frame entry.
int32_t ASprite::GetFrameModuleWidth(int32_t frame, int32_t index) {
  const int32_t e = aload(frameFirstFModule, frame) + index;
  return aload(moduleWidth, aload(fmoduleModule, e) & 0xFF) & 0xFF;
}

// Nested frames deeper than this are taken for a loop in damaged data.
constexpr int32_t kMaxFrameNesting = 8;

// Uses the same module decoding as PaintFModule and descends into placed frames up to
// kMaxFrameNesting levels. Duplicates are kept here and removed by buildCacheImagesOf. Entry
// counts are read as 16-bit values.
void ASprite::collectFrameModules(int32_t frame, int32_t depth, std::vector<int32_t>& modules) {
  if (depth > kMaxFrameNesting || isNull(frameFModuleCount) || !frameFModuleCount->inBounds(frame)) return;
  const int32_t first = aload(frameFirstFModule, frame), count = aload(frameFModuleCount, frame) & 0xFFFF;
  for (int32_t e = first; e < first + count && !isNull(fmoduleModule) && fmoduleModule->inBounds(e); e++) {
    const int32_t f = aload(fmoduleFlags, e) & 0xFF;
    int32_t m = aload(fmoduleModule, e) & 0xFF;
    if ((f & ~3) == kHighModuleFlags) m += 256;
    if ((f & kFrameEntryFlag) != 0) {
      collectFrameModules(m, depth + 1, modules);
    } else {
      modules.push_back(m);
    }
  }
}

// Sorts and removes duplicates, then builds each run of consecutive modules in one call: {3, 1, 2,
// 7, 7} gives the runs 1..3 and 7.
void ASprite::buildCacheImagesOf(int32_t palette, std::vector<int32_t>& modules) {
  std::sort(modules.begin(), modules.end());
  modules.erase(std::unique(modules.begin(), modules.end()), modules.end());
  // One build a run of neighbouring modules: each build collects first.
  for (size_t i = 0; i < modules.size();) {
    size_t j = i;
    while (j + 1 < modules.size() && modules[j + 1] == modules[j] + 1) j++;
    BuildCacheImages(palette, modules[i], modules[j], -1);
    i = j + 1;
  }
}

void ASprite::BuildFrameCacheImages(int32_t palette, int32_t frame) {
  SORV_FRAME("ASprite.BuildFrameCacheImages(II)V");
  std::vector<int32_t> modules;
  collectFrameModules(frame, 0, modules);
  buildCacheImagesOf(palette, modules);
}

// Gathers the modules of every animation frame before building, so modules shared between frames
// are built once.
void ASprite::BuildAnimationCacheImages(int32_t palette, int32_t anim) {
  SORV_FRAME("ASprite.BuildAnimationCacheImages(II)V");
  if (isNull(animAFrameCount) || !animAFrameCount->inBounds(anim)) return;
  std::vector<int32_t> modules;
  const int32_t first = aload(animFirstAFrame, anim);
  for (int32_t a = 0; a < GetAFrames(anim); a++) {
    if (isNull(aframeFrame) || !aframeFrame->inBounds(first + a)) break;
    collectFrameModules(aload(aframeFrame, first + a) & 0xFF, 0, modules);
  }
  buildCacheImagesOf(palette, modules);
}

int32_t ASprite::GetAFrames(int32_t anim) { return aload(animAFrameCount, anim) & 0xFFFF; }

int32_t ASprite::GetAFrameTime(int32_t anim, int32_t aframe) {
  return aload(aframeTime, aload(animFirstAFrame, anim) + aframe) & 0xFF;
}

// Sums the tick counts of the animation's frames. The frame count is read from its low eight bits
// here.
int32_t ASprite::GetActionTime(int32_t anim) {
  const int32_t count = aload(animAFrameCount, anim) & 0xFF;
  int32_t total = 0;
  for (int32_t i = 0; i < count; i++) total += GetAFrameTime(anim, i);
  return total;
}

// Returns the index whose time window holds t. With times {2, 3}, t = 4 gives 1. A t that is
// negative or at least the total returns count.
int32_t ASprite::GetAFrameID(int32_t anim, int32_t t) {
  const int32_t count = aload(animAFrameCount, anim) & 0xFF;
  int32_t start = 0;
  for (int32_t i = 0; i < count; i++) {
    const int32_t time = GetAFrameTime(anim, i);
    if (t >= start && t < start + time) return i;
    start += time;
  }
  return count;
}

}  // namespace sorv
