/*
 * Shows a message box on the desktop through SDL 1.2. When video is already up, showOnDesktop
 * draws over the game's window; otherwise boxInOwnWindow opens a window sized to the box.
 * layoutBox supplies the geometry, drawBox paints it with rectangle fills and stroke text from
 * SurfacePen, and BoxSession polls events until a key release, a click released on the button it
 * went down on, a quit or a termination request gives an answer. Input the box does not consume is
 * queued and pushed back for the game once the box is gone. enableDesktopMessageBoxes installs
 * showOnDesktop as the platform's presenter.
 */
#include "device/desktop_message_box.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "device/message_box_layout.h"
#include "device/platform/msgbox.h"
#include "device/platform/panel_window.h"
#include "device/platform/termination.h"
#include "device/stroke_font.h"
#include "runtime/log.h"

namespace sorv::message_box {
namespace {

using platform::kMsgBoxFailed;

// The box's own window, before the game's exists, is about as wide as the phone's panel.
constexpr int32_t kOwnAreaWidth = 480;
constexpr int32_t kOwnAreaHeight = 800;
constexpr int32_t kOwnWindowBits = 16;
// Wait between empty polls in milliseconds, so the box does not spin the CPU while waiting.
constexpr uint32_t kPollGapMs = 10;

// Colours are mapped with SDL_MapRGB on use, so the same constant suits 16- and 32-bit surfaces.
struct Colour {
  uint8_t r, g, b;
};
constexpr Colour kBorder = {0x18, 0x18, 0x18};
constexpr Colour kTitleBar = {0x2c, 0x4c, 0x8c};
constexpr Colour kCaption = {0xff, 0xff, 0xff};
constexpr Colour kBody = {0xec, 0xec, 0xe8};
constexpr Colour kText = {0x10, 0x10, 0x10};
constexpr Colour kButtonFace = {0xc8, 0xcc, 0xd4};
constexpr Colour kButtonPressed = {0x90, 0x98, 0xa8};

// The game's font has letters, digits and a little punctuation; the boxes name folders and
// addresses, so the box adds strokes of its own for their other characters, in the same
// 9 x 9 box. Its B, D and V read as "]3", "]" and "U" in a sentence, so the box has its own.
struct ExtraGlyph {
  char code;
  // How many of the segments below are used; at most six.
  int count;
  stroke_font::Segment segments[6];
};
// These are consulted before the game's font, so they replace its B, D and V.
constexpr ExtraGlyph kOwnLetters[] = {
    {'B', 6, {{0, 0, 0, 8}, {0, 0, 6, 0}, {6, 0, 6, 4}, {0, 4, 8, 4}, {8, 4, 8, 8}, {0, 8, 8, 8}}},
    {'D', 6, {{0, 0, 0, 8}, {0, 0, 5, 0}, {5, 0, 8, 3}, {8, 3, 8, 5}, {8, 5, 5, 8}, {5, 8, 0, 8}}},
    {'V', 2, {{0, 0, 4, 8}, {4, 8, 8, 0}}},
};
// These are consulted only when the font has no glyph, so they never override one of its
// characters.
constexpr ExtraGlyph kExtraGlyphs[] = {
    {'/', 1, {{8, 0, 0, 8}}},
    {'\\', 1, {{0, 0, 8, 8}}},
    {':', 2, {{4, 2, 4, 3}, {4, 6, 4, 7}}},
    {'-', 1, {{1, 4, 7, 4}}},
    {'_', 1, {{0, 9, 8, 9}}},
    {'(', 3, {{5, 0, 3, 2}, {3, 2, 3, 6}, {3, 6, 5, 8}}},
    {')', 3, {{3, 0, 5, 2}, {5, 2, 5, 6}, {5, 6, 3, 8}}},
    {'[', 3, {{5, 0, 2, 0}, {2, 0, 2, 8}, {2, 8, 5, 8}}},
    {']', 3, {{3, 0, 6, 0}, {6, 0, 6, 8}, {6, 8, 3, 8}}},
    {'\'', 1, {{4, 0, 4, 2}}},
    {'"', 2, {{2, 0, 2, 2}, {6, 0, 6, 2}}},
    {'!', 2, {{4, 0, 4, 5}, {4, 7, 4, 8}}},
    {'=', 2, {{1, 3, 7, 3}, {1, 6, 7, 6}}},
    {'+', 2, {{1, 4, 7, 4}, {4, 1, 4, 7}}},
    {'*', 3, {{4, 1, 4, 7}, {1, 2, 7, 6}, {7, 2, 1, 6}}},
    {'%', 3, {{8, 0, 0, 8}, {0, 0, 1, 1}, {7, 7, 8, 8}}},
    {'#', 4, {{3, 0, 3, 8}, {6, 0, 6, 8}, {0, 3, 8, 3}, {0, 6, 8, 6}}},
    {'<', 2, {{7, 0, 1, 4}, {1, 4, 7, 8}}},
    {'>', 2, {{1, 0, 7, 4}, {7, 4, 1, 8}}},
    {'|', 1, {{4, 0, 4, 8}}},
    {'&', 4, {{8, 8, 1, 1}, {1, 1, 4, 0}, {4, 0, 1, 6}, {1, 6, 6, 8}}},
};

// The glyph of the table holding the code (upper and lower case alike), or 0.
template <size_t N>
int glyphIn(const ExtraGlyph (&glyphs)[N], uint8_t code, stroke_font::Segment* out) {
  // Lower case is folded to upper case, so 'b' draws the same strokes as 'B'.
  const uint8_t upper = code >= 'a' && code <= 'z' ? static_cast<uint8_t>(code - 'a' + 'A') : code;
  for (const ExtraGlyph& g : glyphs) {
    if (static_cast<uint8_t>(g.code) != upper) continue;
    std::copy(g.segments, g.segments + g.count, out);
    return g.count;
  }
  return 0;
}

// The order is the box's own letters, then the font, then the extras; 0 means nothing is drawn for
// the code.
int glyphOf(uint8_t code, stroke_font::Segment out[stroke_font::kMaxGlyphSegments]) {
  if (const int own = glyphIn(kOwnLetters, code, out)) return own;
  if (const int n = stroke_font::glyphSegments(code, out)) return n;
  return glyphIn(kExtraGlyphs, code, out);
}

class SurfacePen {
 public:
  // The pixel value is mapped once for the surface's format and reused for every plot.
  SurfacePen(SDL_Surface* surface, Colour colour)
      : surface_(surface), pixel_(SDL_MapRGB(surface->format, colour.r, colour.g, colour.b)) {}

  // Strokes a pixel wide would be hard to read on a desktop screen: each is drawn twice.
  void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    plainLine(x1, y1, x2, y2);
    // The second pass is one pixel to the right, which doubles vertical and diagonal strokes;
    // horizontal ones only grow one pixel longer.
    plainLine(x1 + 1, y1, x2 + 1, y2);
  }

  // One line of text from its top-left corner.
  void text(const std::u16string& s, int32_t x, int32_t y) {
    stroke_font::Segment segments[stroke_font::kMaxGlyphSegments];
    for (char16_t unit : s) {
      // Only the low byte of each UTF-16 unit picks the glyph.
      const auto code = static_cast<uint8_t>(unit);
      const int n = glyphOf(code, segments);
      for (int i = 0; i < n; i++) {
        const stroke_font::Segment& g = segments[i];
        line(x + g.x1, y + g.y1, x + g.x2, y + g.y2);
      }
      // The pen advances even when no glyph was drawn, so an unknown character leaves a gap.
      x += stroke_font::advance(code);
    }
  }

 private:
  void plot(int32_t x, int32_t y) {
    // Clipping is per pixel, so strokes may run off the surface's edge.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    auto* row = static_cast<uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    // Two bytes per pixel gets a 16-bit store; any other format gets a 32-bit store, which
    // drawable() limits to 4-byte surfaces.
    if (surface_->format->BytesPerPixel == 2) {
      reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(pixel_);
    } else {
      reinterpret_cast<uint32_t*>(row)[x] = pixel_;
    }
  }

  void plainLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Integer line stepping with dy kept negative. Example: from (0,0) to (2,1), dx=2, dy=-1 and
    // error starts at 1, plotting (0,0), (1,1), then (2,1).
    const int32_t dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int32_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    for (int32_t error = dx + dy;;) {
      plot(x1, y1);
      if (x1 == x2 && y1 == y2) return;
      const int32_t twice = 2 * error;
      if (twice >= dy) {
        error += dy;
        x1 += sx;
      }
      if (twice <= dx) {
        error += dx;
        y1 += sy;
      }
    }
  }

  SDL_Surface* surface_;
  Uint32 pixel_;
};

void fill(SDL_Surface* s, const BoxRect& r, Colour c) {
  // SDL 1.2 rectangles use 16-bit fields, so the box's coordinates are narrowed here.
  SDL_Rect rect{static_cast<Sint16>(r.x), static_cast<Sint16>(r.y), static_cast<Uint16>(r.w), static_cast<Uint16>(r.h)};
  SDL_FillRect(s, &rect, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// A filled rectangle inside a border of that width.
void panel(SDL_Surface* s, const BoxRect& r, int32_t border, Colour face) {
  fill(s, r, kBorder);
  // The face shrinks by the border on every side. Example: a 100-wide rect with border 2 has a
  // 96-wide face starting 2 pixels in.
  fill(s, {r.x + border, r.y + border, r.w - 2 * border, r.h - 2 * border}, face);
}

void drawBox(SDL_Surface* s, const BoxLayout& l, int32_t pressed) {
  constexpr int32_t kFrameBorder = 2, kDefaultBorder = 2, kButtonBorder = 1, kGlyphHeight = 9;
  // Rectangle fills run with the surface unlocked, and the pen's direct pixel writes run only
  // between a lock and an unlock; that is why the button faces are filled before the second lock
  // for their labels.
  panel(s, l.frame, kFrameBorder, kBody);
  panel(s, l.titleBar, kFrameBorder, kTitleBar);
  // If the lock fails, drawing stops there and the surface is not flipped.
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  SurfacePen(s, kCaption).text(l.caption, l.captionX, l.captionY);
  SurfacePen pen(s, kText);
  for (size_t i = 0; i < l.lines.size(); i++) {
    pen.text(l.lines[i], l.textX, l.textY + static_cast<int32_t>(i) * l.linePitch);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  for (size_t i = 0; i < l.buttons.size(); i++) {
    const BoxRect& r = l.buttonRects[i];
    // The default button (Return) stands out by its heavier border.
    panel(s, r, i == 0 ? kDefaultBorder : kButtonBorder, l.buttons[i] == pressed ? kButtonPressed : kButtonFace);
  }
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  for (size_t i = 0; i < l.buttons.size(); i++) {
    const BoxRect& r = l.buttonRects[i];
    const std::u16string label = strokeText(buttonLabel(l.buttons[i]));
    // Labels are centred. Example: a button 80 wide with text 40 wide puts the text 20 pixels in,
    // and vertically it is centred on the 9-pixel glyph height.
    pen.text(label, r.x + (r.w - textWidth(label)) / 2, r.y + (r.h - kGlyphHeight) / 2);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_Flip(s);
}

// Keys not listed give BoxKey::none; answerForKey decides what any key means for the style.
BoxKey boxKeyOf(SDLKey key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return BoxKey::enter;
    case SDLK_ESCAPE:
      return BoxKey::escape;
    case SDLK_F1:
      return BoxKey::leftSoft;
    case SDLK_F2:
      return BoxKey::rightSoft;
    default:
      return BoxKey::none;
  }
}

// The pen writes 16- and 32-bit pixels only.
bool drawable(const SDL_Surface* s) { return s->format->BytesPerPixel == 2 || s->format->BytesPerPixel == 4; }

// Under SDL's "dummy" driver nothing reaches a screen, so the box counts as unseen.
bool someoneCanSee() {
  char name[32];
  return SDL_VideoDriverName(name, sizeof name) != nullptr && std::strcmp(name, "dummy") != 0;
}

// What the player does while the box waits, and what of it the game is owed afterwards.
class BoxSession {
 public:
  BoxSession(SDL_Surface* surface, const BoxLayout& layout, uint32_t style)
      : surface_(surface), layout_(layout), style_(style) {}

  // The box is drawn once before waiting; result_ stays kMsgBoxFailed until something answers.
  int32_t run() {
    drawBox(surface_, layout_, pressed_);
    while (result_ == kMsgBoxFailed) {
      if (platform::terminationRequested()) {
        // The game's own pump quits once the box is gone.
        result_ = answerForClose(style_);
        break;
      }
      SDL_Event event;
      while (result_ == kMsgBoxFailed && SDL_PollEvent(&event) != 0) take(event);
      // The delay runs only while no answer has come.
      if (result_ == kMsgBoxFailed) SDL_Delay(kPollGapMs);
    }
    return result_;
  }

  // Hands the game what it is owed, a quit last.
  void passOn() {
    // Owed events are pushed back in the order they arrived.
    for (SDL_Event& event : owed_) SDL_PushEvent(&event);
    if (quit_) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }

 private:
  void take(const SDL_Event& event) {
    switch (event.type) {
      case SDL_KEYDOWN:
        // A key already held is recorded once, however many key-down events it sends.
        if (std::find(keysDown_.begin(), keysDown_.end(), event.key.keysym.sym) == keysDown_.end()) {
          keysDown_.push_back(event.key.keysym.sym);
        }
        return;
      case SDL_KEYUP: {
        const auto down = std::find(keysDown_.begin(), keysDown_.end(), event.key.keysym.sym);
        if (down == keysDown_.end()) {
          owed_.push_back(event);  // pressed before the box: the game has the press
          return;
        }
        keysDown_.erase(down);
        // The answer comes on release, not press; if answerForKey gives kMsgBoxFailed for this
        // key, the box keeps waiting.
        result_ = answerForKey(style_, boxKeyOf(event.key.keysym.sym));
        return;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        mouseDown_ = true;
        // buttonAt gives kMsgBoxFailed off every button; the redraw shows which button, if any,
        // looks pressed.
        pressed_ = buttonAt(layout_, event.button.x, event.button.y);
        drawBox(surface_, layout_, pressed_);
        return;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        if (!mouseDown_) {
          owed_.push_back(event);
          return;
        }
        mouseDown_ = false;
        // Only a release on the same button answers; a release anywhere else cancels the press and
        // redraws the box.
        if (pressed_ != kMsgBoxFailed && buttonAt(layout_, event.button.x, event.button.y) == pressed_) {
          result_ = pressed_;
          return;
        }
        pressed_ = kMsgBoxFailed;
        drawBox(surface_, layout_, pressed_);
        return;
      case SDL_VIDEOEXPOSE:
        drawBox(surface_, layout_, pressed_);
        return;
      case SDL_QUIT:
        result_ = answerForClose(style_);
        // The quit is not queued with the other owed events; passOn posts it after them.
        quit_ = true;
        return;
      case SDL_ACTIVEEVENT:
        // Focus and visibility changes belong to the game and are passed on.
        owed_.push_back(event);
        return;
      default:
        // The program's own events (the display's turns) wait for the game; any other input
        // belongs to the box.
        if (event.type >= SDL_USEREVENT) owed_.push_back(event);
        return;
    }
  }

  SDL_Surface* surface_;
  const BoxLayout& layout_;
  uint32_t style_;
  int32_t result_ = kMsgBoxFailed;
  int32_t pressed_ = kMsgBoxFailed;  // the button the mouse went down on
  bool mouseDown_ = false;
  bool quit_ = false;
  // Keys that went down while the box was shown; only their releases can answer it.
  std::vector<SDLKey> keysDown_;
  std::vector<SDL_Event> owed_;
};

// Over the game's picture, which is put back afterwards.
int32_t boxInGameWindow(SDL_Surface* window, const std::string& text, const std::string& caption, uint32_t style) {
  const BoxLayout layout = layoutBox(text, caption, style, window->w, window->h);
  // The copy spans pitch × height bytes, row padding included, so memcpy restores it exactly.
  const size_t bytes = static_cast<size_t>(window->pitch) * static_cast<size_t>(window->h);
  if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return kMsgBoxFailed;
  const auto* pixels = static_cast<const uint8_t*>(window->pixels);
  const std::vector<uint8_t> picture(pixels, pixels + bytes);
  if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
  BoxSession session(window, layout, style);
  const int32_t result = session.run();
  if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return result;
  std::memcpy(window->pixels, picture.data(), bytes);
  if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
  SDL_Flip(window);
  // Events are passed on only after the game's picture is back.
  session.passOn();
  return result;
}

// A window of its own, as large as the box, and the video shut down again after it.
int32_t boxInOwnWindow(const std::string& text, const std::string& caption, uint32_t style) {
  // If any SDL subsystem is already up, only video is added and later removed, leaving the rest
  // running; otherwise SDL is shut down entirely afterwards.
  const bool sdlWasUp = SDL_WasInit(SDL_INIT_EVERYTHING) != 0;
  // SDL_INIT_NOPARACHUTE keeps SDL from installing its own signal handlers.
  const int rc = sdlWasUp ? SDL_InitSubSystem(SDL_INIT_VIDEO) : SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE);
  int32_t result = kMsgBoxFailed;
  if (rc != 0) {
    Debug::trace("msgbox: no desktop to show the box on (%s)", SDL_GetError());
    return result;
  }
  BoxLayout layout = layoutBox(text, caption, style, kOwnAreaWidth, kOwnAreaHeight);
  // The layout is made for a 480 × 800 area and then moved so the frame sits at 0,0, which makes
  // the window exactly the frame's size.
  layout.moveBy(-layout.frame.x, -layout.frame.y);
  SDL_WM_SetCaption(caption.c_str(), caption.c_str());
  SDL_Surface* window =
      someoneCanSee() ? SDL_SetVideoMode(layout.frame.w, layout.frame.h, kOwnWindowBits, SDL_SWSURFACE) : nullptr;
  if (window == nullptr || !drawable(window)) {
    Debug::trace("msgbox: no window to show the box in (%s)", someoneCanSee() ? SDL_GetError() : "no display");
  } else {
    // Nothing is passed on here, since no game window exists and the video is shut down right
    // after.
    result = BoxSession(window, layout, style).run();
  }
  if (sdlWasUp) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  } else {
    SDL_Quit();
  }
  return result;
}

int32_t showOnDesktop(const std::string& text, const std::string& caption, uint32_t style) {
  // The game's surface is used only when video is already initialised.
  SDL_Surface* window = SDL_WasInit(SDL_INIT_VIDEO) != 0 ? platform::windowSurface() : nullptr;
  if (window == nullptr) return boxInOwnWindow(text, caption, style);
  // A game window that cannot be seen or drawn on fails the box instead of opening a second
  // window.
  if (!someoneCanSee() || !drawable(window)) return kMsgBoxFailed;
  return boxInGameWindow(window, text, caption, style);
}

}  // namespace
}  // namespace sorv::message_box

namespace sorv {

// From here on, platform message boxes are shown by showOnDesktop.
void enableDesktopMessageBoxes() { platform::setMessageBoxPresenter(message_box::showOnDesktop); }

}  // namespace sorv
