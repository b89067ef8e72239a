// Drawing a menu: its items in two passes (static ones, then the highlighted one), the
// scrolled list, and the touch of buttons, which turns a tap into select after a blink.
#include <algorithm>
#include <cstdint>

#include "device/graphics.h"
#include "game/cgame.h"
#include "menus/arrow_touch.h"
#include "menus/menu_item_draw.h"
#include "menus/menu_paint.h"
#include "menus/menu_record.h"
#include "menus/row_tap.h"
#include "runtime/frames.h"
#include "runtime/string.h"
#include "sprites/asprite.h"

namespace sorv {

namespace menu_item {

// Offset of the item record being drawn, or -1 between draws; DrawItem and spriteAsItem set and
// clear it around each item so the string drawing can tell whether a payload belongs to this
// record and read its flags.
int32_t current = -1;

namespace {

// The sound question's highlighted answer plays its frame's animation at time 10 minus
// soundCountdown, so a countdown of 10 shows time 0.
constexpr int32_t kSoundQuestionFrames = 10;
constexpr int32_t kSoftKeyFrame = 119, kSoftKeyPressedFrame = 126, kSoftKeyReleasedAnim = 17;
// A soft-key button drawn left of x 60 shows the left key's state and one right of x 200 shows the
// right key's; one in between keeps state -1 and is drawn at rest.
constexpr int32_t kSoftKeyLeftBelow = 60, kSoftKeyRightAbove = 200;
constexpr int32_t kSoftKeyCounterDone = 100;
constexpr int32_t kButtonType = 14, kPageArrowType = 20;
constexpr int32_t kMainMenuScreen = 1, kControlsHelpScreen = 26;
constexpr int32_t kButtonHeight = 60, kListButtonWidth = 310, kQuestionButtonWidth = 198;
constexpr int32_t kSelectKeys = 0x50020, kBackKey = 0x20000;
constexpr int32_t kPageLeftKeys = 0x4010, kPageRightKeys = 0x8040;
constexpr int32_t kOpaque = 255;

// Reads one menu-data byte as signed; callers mask with 0xFF where they need 0 to 255.
int8_t at(int32_t i) { return CGame::menuData->elements()[i]; }

// Alpha reaches the sprite drawing as percent; an item byte of 255 is fully opaque.
int32_t alphaPercent(int32_t q) {
  // An override from setMenuPaintAlpha wins; it holds 0 to 254 because 255 is stored as -1, so 127
  // gives 127 * 100 / 255 = 49 percent.
  if (CGame::menuPaintAlpha != -1) return CGame::menuPaintAlpha * 100 / kOpaque;
  const int32_t a = at(q + menu_record::kSpriteAlpha) & 0xFF;
  // The shift divides by 256, so 128 gives 50 percent; 255 is handled first because it would give
  // 99, not 100.
  return a == kOpaque ? 100 : a * 100 >> 8;
}

// Buttons on these screens take taps in a fixed 310-pixel-wide box (see buttonTouch).
bool onListScreen(int32_t screen) { return screen == 11 || screen == 60 || screen == 61 || screen == 62; }

// A soft-key button on screen arms the soft keys; once a key has been sent its picture goes
// back to rest.
void noteSoftKey() {
  // Set on every soft-key drawing, before paintSprite checks the sprite, so the keys are armed
  // even when the sprite or graphics are missing.
  CGame::softKeysRequested = true;
  if (CGame::softKeyCounter >= kSoftKeyCounterDone) {
    CGame::softLeftState = CGame::softRightState = -1;
    CGame::softKeyCounter = 0;
  }
}

// Frame 119 is a soft-key button: it shows the touch state of the key on its side.
void paintSoftKey(Graphics* g, ASprite* sprite, int32_t x, int32_t y, int32_t flags, int32_t alpha) {
  int32_t state = -1;
  if (x < kSoftKeyLeftBelow) state = CGame::softLeftState;
  if (x > kSoftKeyRightAbove) state = CGame::softRightState;
  if (state == 0) {
    menu_paint::frame(g, sprite, kSoftKeyPressedFrame, x, y, flags, alpha);
  } else if (state == 1) {
    // State 1 plays the release animation at the counter plus one, so a counter of 0 shows time 1.
    menu_paint::animation(g, sprite, kSoftKeyReleasedAnim, CGame::softKeyCounter + 1, x, y, flags, alpha);
  } else {
    menu_paint::frame(g, sprite, kSoftKeyFrame, x, y, flags, alpha);
  }
}

}  // namespace

// The payload starts with the item's x as a short; the paint offset moves whole menus, as the main
// menu panel does while sliding in.
int32_t itemX(int32_t p) { return CGame::readShort(CGame::menuData, menu_record::payload(CGame::menuData, p)) + CGame::menuPaintX; }

int32_t itemY(int32_t p) {
  return CGame::readShort(CGame::menuData, menu_record::payload(CGame::menuData, p) + menu_record::kY) +
         CGame::menuPaintY;
}

// The palette comes from the request, else the menuPaintPal override, else the record; the
// sprite's previous palette is put back at the end so other users of the same sprite are not left
// recoloured. menuItemX and menuItemY are set even when nothing can be drawn.
void paintSprite(const SpriteDraw& d) {
  const int32_t p = d.p;
  const int32_t type = at(p + 1);
  const int32_t flags = at(p + 3);
  const int32_t q = menu_record::payload(CGame::menuData, p);
  ASprite* sprite = CGame::GetAnimationIDByClass(type);
  CGame::menuItemX = d.x;
  CGame::menuItemY = d.y;
  Graphics* g = CGame::GetMenuGfx();
  if (!d.animation && d.id == kSoftKeyFrame) noteSoftKey();
  if (isNull(sprite) || isNull(g)) return;
  int32_t palette = d.palette;
  if (palette < 0) palette = CGame::menuPaintPal >= 0 ? CGame::menuPaintPal : at(q + menu_record::kSpritePalette);
  const int32_t alpha = alphaPercent(q);
  // Only the flip bits of the flags reach the sprite as its transform.
  const int32_t transform = flags & menu_record::kFlipBits;
  const int32_t previous = sprite->GetCurrentPalette();
  sprite->SetCurrentPalette(palette);
  const bool selectable = (flags & menu_record::kSelectable) != 0;
  if (d.animation) {
    menu_paint::animation(g, sprite, d.id, d.time, d.x, d.y, transform, alpha);
  } else if (CGame::GET_CURRENT_STATE() == CGame::kSoundQuestionState && selectable && d.highlighted) {
    // The sound question's highlighted answer counts down as the animation of its frame.
    menu_paint::animation(g, sprite, d.id, kSoundQuestionFrames - CGame::soundCountdown, d.x, d.y,
                          transform, alpha);
  } else if (d.id == kSoftKeyFrame) {
    paintSoftKey(g, sprite, d.x, d.y, transform, alpha);
  } else {
    menu_paint::frame(g, sprite, d.id, d.x, d.y, transform, alpha);
  }
  sprite->SetCurrentPalette(previous);
}

// A button's tap blinks as the drawing of the highlighted button reaches it.
bool tapShowsHighlight(int32_t p) {
  // With no tap pending, or on items that are not buttons, the highlight frame is always used;
  // otherwise row_tap decides from the item's index, and each highlighted button drawn advances
  // the pending tap by one step.
  if (!row_tap::pending() || at(p + 1) != kButtonType) return true;
  const bool show = row_tap::lit(at(p + 4), true);
  row_tap::advance();
  return show;
}

void buttonTouch(int32_t p, int32_t x, int32_t y) {
  const int32_t type = at(p + 1);
  const int32_t flags = at(p + 3);
  const int32_t screen = CGame::menuScreenCode;
  // Items that cannot be selected only react on the controls help screen, where a released page
  // arrow in the left half of the screen sends the page-left keys and one in the right half the
  // page-right keys.
  if ((flags & menu_record::kSelectable) == 0) {
    if (screen == kControlsHelpScreen && type == kPageArrowType &&
        arrow_touch::of(x, y, kButtonHeight, kButtonHeight, true) == arrow_touch::Touch::kReleased) {
      CGame::keysPressed = x < CGame::kGameWidth / 2 ? kPageLeftKeys : kPageRightKeys;
    }
    return;
  }
  const int32_t index = at(p + 4);
  // In the sound question a release inside the 198 by 60 box answers at once: index 0 sends the
  // back key, any other index the select keys, and the cursor moves to that answer.
  if (CGame::GET_CURRENT_STATE() == CGame::kSoundQuestionState) {
    if (CGame::isPointerReleasedInBox(x, y, kQuestionButtonWidth, kButtonHeight, true)) {
      CGame::keysPressed = index != 0 ? kSelectKeys : kBackKey;
      CGame::menuCursor = index;
    }
    return;
  }
  if (type != kButtonType) return;
  // On the main menu the tap box runs from the button to the right edge of the screen; on list
  // screens it is 310 wide with x clamped at 0. Buttons on other screens ignore taps.
  if (screen == kMainMenuScreen) {
    row_tap::touch(index, x, y, CGame::kGameWidth - x, kButtonHeight, true);
  } else if (onListScreen(screen)) {
    row_tap::touch(index, std::max(x, 0), y, kListButtonWidth, kButtonHeight);
  }
}

}  // namespace menu_item

void CGame::SetMenuGfx(Graphics* g) { menuGfx = g; }
Graphics* CGame::GetMenuGfx() { return menuGfx; }

void CGame::resetMenuPaintPosition() { menuPaintX = menuPaintY = 0; }

void CGame::setMenuPaintPosition(int32_t x, int32_t y) {
  menuPaintX = x;
  menuPaintY = y;
}

void CGame::setMenuPaintItemPal(int32_t palette) { menuPaintPal = palette; }
void CGame::resetMenuPaintItemPal() { menuPaintPal = -1; }

// Stores 0 to 254 on the 255 scale, so 20 percent gives 51; a full 100 gives 255, stored as -1 so
// readers fall back to each item's own alpha.
void CGame::setMenuPaintAlpha(int32_t percent) {
  menuPaintAlpha = percent * 255 / 100;
  if (menuPaintAlpha == 255) menuPaintAlpha = -1;
}

void CGame::DrawMenu(int32_t menu, bool active) {
  SORV_FRAME("CGame.DrawMenu(IZ)V");
  const int32_t o = MenuOffset(menu);
  if (o < 0) return;
  // The counters advance once per active draw, before any item is drawn; DrawItem subtracts one so
  // the first draw uses animation time 0.
  if (active) {
    menuFrames++;
    menuMoveFrames++;
    menuPaintCount++;
    menuLabelNum = menuData->elements()[o + menu_record::kLabels] + 1;
  }
  const int8_t* b = menuData->elements();
  const int32_t items = b[o + menu_record::kItemCount];
  const int32_t first = b[o + menu_record::kFirstListItem];
  const int32_t rows = b[o + menu_record::kRows] + 1;
  // Items start after the fixed header and a table of two-byte ids whose count is stored in the
  // header.
  const int32_t start = o + menu_record::kHeaderBytes + 2 * b[o + menu_record::kIdCount];
  // Pass 1 draws every static item and each selectable one not under the cursor; pass 2 draws only
  // the highlighted one, so it lands on top of its neighbours. A -1 from DrawItem ends the pass.
  for (int32_t pass = 1; pass <= 2; pass++) {
    int32_t p = start;
    for (int32_t i = 0; i < items && p >= 0; i++) p = DrawItem(p, active, false, pass);
  }
  // The scrolled list needs an active menu, a rows byte of 0 or more (rows is byte + 1), and a
  // list holding its header plus at least one entry.
  if (!active || rows <= 0) return;
  IntArray* list = GetMenu(menu);
  if (!isNull(list) && list->length > 1) DrawScrollMenu(menu, first, rows, list);
}

// Returns the offset of the next item, or -1 when the blob is missing or the item header would run
// past its end, which stops DrawMenu's loop.
int32_t CGame::DrawItem(int32_t p, bool active, bool showHidden, int32_t pass) {
  SORV_FRAME("CGame.DrawItem(IZZI)I");
  ByteArray* blob = menuData.get();
  if (isNull(blob) || p < 0 || p + menu_record::kItemHeaderBytes > blob->length) return -1;
  const int32_t next = nextItemData(p);
  const int8_t* b = blob->elements();
  const int32_t flags = b[p + 3];
  if ((flags & menu_record::kHidden) != 0 && !showHidden) return next;
  const bool selectable = (flags & menu_record::kSelectable) != 0;
  bool highlighted = false;
  if (selectable) {
    // Selectable items are drawn only on active menus; DrawMenuItem passes false and pass 0, so it
    // draws only items that cannot be selected.
    if (!active) return next;
    // The item's index byte is compared with the cursor, a row position that does not include
    // menuScroll.
    highlighted = b[p + 4] == menuCursor;
    if ((highlighted && pass == 1) || (!highlighted && pass == 2)) return next;
  } else if (pass == 2) {
    return next;
  }
  const int32_t type = b[p + 1];
  const int32_t itemClass = GetMenuItemType(type);
  const int32_t q = menu_record::payload(blob, p);
  menu_item::current = p;
  if (type == menu_record::kRectType) {
    DrawItem_Rect(q, -1, highlighted);
  } else if (itemClass == menu_record::kClassString) {
    DrawItem_String(type, q, highlighted, nullptr, flags);
  } else if (itemClass == menu_record::kClassFrame || itemClass == menu_record::kClassAnimation) {
    menu_item::SpriteDraw d;
    d.p = p;
    d.x = menu_item::itemX(p);
    d.y = menu_item::itemY(p);
    // A touch that moves the cursor shows from the next pass on.
    menu_item::buttonTouch(p, d.x, d.y);
    d.highlighted = highlighted;
    d.id = menuData->elements()[p + 2];
    // Byte 2 holds the normal frame or animation and byte 5 the highlight one; a pending tap can
    // keep the normal one to make the blink.
    if (highlighted && menu_item::tapShowsHighlight(p)) d.id = menuData->elements()[p + 5];
    d.animation = itemClass == menu_record::kClassAnimation;
    if (d.animation) {
      // Selectable items run on menuMoveFrames, which MenuProcessInput zeroes when the cursor
      // moves, so the highlight animation restarts on each move; the rest run on menuFrames.
      int32_t time = std::max((selectable ? menuMoveFrames : menuFrames) - 1, 0);
      // kHoldLast stops at the last frame: with an animation of 8 frames, time 20 becomes 7.
      if ((flags & menu_record::kHoldLast) != 0) {
        const int32_t length = menu_paint::animationLength(GetAnimationIDByClass(type), d.id);
        time = std::min(time, std::max(length - 1, 0));
      }
      d.time = time;
    }
    menu_item::paintSprite(d);
  }
  menu_item::current = -1;
  return next;
}

void CGame::DrawMenuItem(int32_t menu, int32_t item) {
  const int32_t p = GetItemPointer(menu, item);
  if (p >= 0) DrawItem(p, false, true, 0);
}

// list[0] is the text pack and list[1..] the entry ids; row r shows entry (menuScroll + r) mod
// count, the double modulo keeping it non-negative. With 5 entries and menuScroll 4, row 2 shows
// list[2].
void CGame::DrawScrollMenu(int32_t menu, int32_t firstItem, int32_t rows, IntArray* list) {
  SORV_FRAME("CGame.DrawScrollMenu(III[I)V");
  if (isNull(list) || list->length < 2) return;
  const int32_t count = list->length - 1;
  const int32_t header = list->elements()[0];
  const bool mainMenu = menu == 5 || menu == 63 || menu == 64 || menu == 65;
  for (int32_t r = 0; r < rows && r < count; r++) {
    const int32_t entry = list->elements()[1 + ((menuScroll + r) % count + count) % count];
    const bool highlighted = menuCursor == r;
    const int32_t item = firstItem + r;
    // Entries 272 and 273 of pack 2 are drawn with palette 3; resetMenuPaintItemPal at the end of
    // each row keeps it from reaching the next row.
    if (header == 2 && (entry == 272 || entry == 273)) setMenuPaintItemPal(3);
    String* text = header >= 0 && header < kTextPackSlots ? GetString(header, entry) : nullptr;
    const int32_t boxItem = menu == 5 ? (r == 0 ? 31 : 24) : (r == 0 ? 26 : 25);
    const int32_t p = GetItemPointer(menu, item);
    ASprite* font = p < 0 ? nullptr : GetAnimationIDByClass(menuData->elements()[p + 1]);
    // Sizes and positions are packed: width or x in the low 16 bits as a signed short, height or y
    // in the high 16.
    const int32_t box = GetMenuItemSize(menu, boxItem);
    // Entry 4 of pack 2 on menus 5, 63, 64 and 65 rolls inside its clipped box when it is at least
    // as wide as the box; otherwise it is drawn as a plain string item.
    if (header == 2 && entry == 4 && mainMenu && !isNull(font) && !isNull(text) &&
        font->getStringWidth(text) >= static_cast<int16_t>(box)) {
      const int32_t at = GetMenuItemPosition(menu, boxItem);
      const int32_t x = static_cast<int16_t>(at) + menuPaintX, y = (at >> 16) + menuPaintY;
      const int32_t w = static_cast<int16_t>(box);
      SetClip(gfx, x, y, w, box >> 16);
      DrawRowRollString(font, text, x, y, kItemScrollGap, kGameWidth - (x + w), 2, false);
      SetClip(gfx, 0, 0, kGameWidth, kGameHeight);
    } else {
      DrawStringAsItem(text, menu, item, highlighted);
    }
    // With menuMarkFlag set, entry 272 gets animation 24 of menu 63 three pixels left of its item;
    // the paint offset is taken off because DrawAnimationAsItem adds it back.
    if (header == 2 && entry == 272 && menuMarkFlag && p >= 0) {
      DrawAnimationAsItem(-1, -1, -1, 63, 24, menu_item::itemX(p) - 3 - menuPaintX,
                          menu_item::itemY(p) - menuPaintY, false);
    }
    resetMenuPaintItemPal();
  }
}

}  // namespace sorv
