// The career's avatar creation (state 22: style, home city and seven looks, then the
// confirmation, screen 30) and its home screen (state 24, over the lobby: leaving the career,
// screen 32, or changing the looks, screen 34).
#include <algorithm>
#include <cstdint>

#include "device/graphics.h"
#include "game/cgame.h"
#include "game/tournament_shape.h"
#include "menus/arrow_touch.h"
#include "menus/row_tap.h"
#include "runtime/array.h"
#include "runtime/frames.h"
#include "runtime/log.h"
#include "runtime/static_class.h"
#include "runtime/string.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"
#include "tools/data/resource_ids.h"

namespace sorv {

namespace {

// Each mask is ANDed with this frame's keysPressed, so any one of its bits counts as that key.
constexpr int32_t kUpKeys = 0x2004, kDownKeys = 0x1100, kLeftKeys = 0x4010, kRightKeys = 0x8040;
constexpr int32_t kBackKey = 0x20000, kOkKeys = 0x50020;
constexpr int32_t kConfirmScreen = 30, kHomeScreen = 31, kLeaveScreen = 32, kLookScreen = 34;
// The roster slot the avatar takes: kWomanSlot when match setting 0 is 2 or 3, else kManSlot.
constexpr int32_t kManSlot = 17, kWomanSlot = 35;

// The creation rows: entry 0 the value, entry 1 the number of values.
constexpr int32_t kCreateRows = 9, kHomeRow = 0, kStyleRow = 1, kFirstLookRow = 2, kLastRow = kCreateRows - 1;
// The style row wraps within these three values, and the panel picks its attrPresets entry by the
// style row's value.
constexpr int32_t kStyles = 3;
constexpr int32_t kLookItems = CGame::kColourGroups;
// Both lists show two rows at a time; rosterFirst0 holds the index of the first row shown.
constexpr int32_t kVisibleRows = 2;
// Written to scrollStringX on entry and on every cursor move, so the cursor row's caption restarts
// from the same place.
constexpr int32_t kCaptionRestart = 352;

constexpr int32_t kCreateMenu = 41, kPanelMenu = 42;
constexpr int32_t kHintItem = 10, kPanelItem = 11, kUpArrowItem = 14, kDownArrowItem = 15;
constexpr int32_t kAvatarNameItem = 3, kAvatarRectItem = 6, kFirstAbilityItem = 13;
// The rows start at kFirstRowY; each drawn row moves the next one down by the height
// drawAbiMenuItem reports.
constexpr int32_t kRowX = 170, kFirstRowY = 329, kRowW = 420, kRowH = 34;
constexpr int32_t kTextRow = 0, kValueRow = 1;
// The scroll arrows' touch boxes around their items and the triangles a touch shows, 60 x 30
// on the arrow's place.
constexpr int32_t kArrowBoxLeft = 35, kArrowBoxUp = 17, kArrowBoxW = 100, kArrowBoxH = 50;
constexpr int32_t kTriangleHalfW = 30, kTriangleHalfH = 15;

constexpr int32_t kHomeMenu = 47, kFirstOptionItem = 9, kSecondOptionItem = 10, kHomeActorItem = 13;
// The home screen's two options, indexed by menuCursor; the cursor never leaves 0..1.
constexpr int32_t kLeaveOption = 0, kLookOption = 1, kHomeOptions = 2;
constexpr int32_t kOptionBoxW = 310, kOptionBoxH = 60;
constexpr int32_t kLookMenu = 48, kLookCardItem = 7, kFirstLookItem = 9, kSecondLookItem = 10;
constexpr int32_t kLookUpItem = 11, kLookDownItem = 12;

constexpr int32_t kCreateTitle = 235, kFirstRowHint = 318, kStyleLabel = 125, kHomeLabel = 210;
constexpr int32_t kFirstLookCaption = 173;
constexpr int32_t kBackLabel = 10, kOkLabel = 9, kNoLabel = 14, kYesLabel = 13, kNone = -1;
constexpr int32_t kMessageY = 220, kLeaveMessageY = 30;
// The panel's bars: the five attributes at their preset levels, then the mental value.
constexpr int32_t kAbilityValues = 6, kValueScale = 20;

// Item positions pack x in the low 16 bits and y in the high 16: 0x00140032 gives x 50 and y 20,
// and the int16 cast turns a low half of 0xFFF6 into x -10.
int32_t xOf(int32_t packed) { return static_cast<int16_t>(packed); }
int32_t yOf(int32_t packed) { return packed >> 16; }
int32_t keys() { return CGame::keysPressed; }

// Match setting 0 values 2 and 3 pick the woman's avatar; any other value picks the man's.
bool womanAvatar() {
  const int32_t mode = aload(CGame::matchSettings.get(), 0);
  return mode == 2 || mode == 3;
}
int32_t avatarSlot() { return womanAvatar() ? kWomanSlot : kManSlot; }

// Returns null while the creation rows have not been built.
ByteArray* createRow(int32_t row) {
  ObjectArray* rows = CGame::careerCreateRows;
  return isNull(rows) ? nullptr : static_cast<ByteArray*>(aload(rows, row));
}
int32_t rowValue(int32_t row) { return aload(createRow(row), 0); }

// The row a cursor row edits: the first two are crossed.
int32_t editedRow(int32_t cursor) {
  // Cursor 0 shows the style and cursor 1 the home (see drawCreateRow), while the rows store the
  // home at 0 and the style at 1; look rows map to themselves.
  if (cursor == 0) return kStyleRow;
  if (cursor == 1) return kHomeRow;
  return cursor;
}

// Adds step and wraps into [0, count); the added count keeps C++'s negative remainder in range:
// value 0, step -1, count 3 gives (-1 % 3 + 3) % 3 = 2. count must be positive.
int32_t wrapped(int32_t value, int32_t step, int32_t count) { return ((value + step) % count + count) % count; }

// Builds nine two-byte rows with value 0 and a count of kCareerHomes for the home row, kStyles for
// the style row and 1 for each look row. A failed allocation stops the loop and leaves later
// entries unset.
void makeCreateRows() {
  CGame::careerCreateRows = Array::newObjectArray(0, kCreateRows);
  for (int32_t r = 0; r < kCreateRows && !isNull(CGame::careerCreateRows.get()); r++) {
    ByteArray* row = Array::newByteArray(2);
    if (isNull(row)) return;
    const int32_t count = r == kHomeRow ? CGame::kCareerHomes : r == kStyleRow ? kStyles : 1;
    astore(row, 1, count);
    astore(CGame::careerCreateRows.get(), r, row);
  }
}

// The length of the item's options array; an item without one counts as 0 choices.
int32_t lookChoices(int32_t item) {
  auto* options = static_cast<ByteArray*>(aload(CGame::lookItemOptions.get(), item));
  return isNull(options) ? 0 : options->length;
}

// A look steps within its choices; one without any is left alone.
void stepLook(int32_t item, int32_t step) {
  const int32_t count = lookChoices(item);
  if (count <= 0) {
    Debug::trace("career looks: item %d has no choices; left as it is", item);
    return;
  }
  astore(CGame::careerLook.get(), item, wrapped(aload(CGame::careerLook.get(), item), step, count));
  // Every change recolours the avatar's sprites from the updated careerLook.
  CGame::rebuildAvatarPalette();
}

// Steps the row the cursor edits. The count is raised to at least 1 so wrapped never divides by
// zero. A look row's own value stays 0 because its count is 1; the look itself is stepped in
// careerLook through lookRowItems.
void stepCreateRow(int32_t step) {
  const int32_t cursor = CGame::menuCursor;
  ByteArray* row = createRow(editedRow(cursor));
  // A missing row is reported, and nothing changes.
  if (isNull(row)) return reportError("NullPointer");
  const int32_t count = std::max<int32_t>(row->elements()[1], 1);
  astore(row, 0, wrapped(row->elements()[0], step, count));
  if (cursor >= kFirstLookRow) stepLook(aload(CGame::lookRowItems.get(), cursor - kFirstLookRow), step);
}

// The first visible row follows the cursor.
void followCursor(int32_t count) {
  int32_t& first = CGame::rosterFirst0;
  const int32_t cursor = CGame::menuCursor;
  if (cursor < first) first = cursor;
  if (cursor >= first + kVisibleRows) first = cursor - kVisibleRows + 1;
  first = std::clamp(first, 0, std::max(count - kVisibleRows, 0));
}

void moveCreateCursor(int32_t step) {
  // The cursor stops at rows 0 and 8 without wrapping; a blocked move leaves the caption scrolling
  // where it is.
  const int32_t moved = std::clamp(CGame::menuCursor + step, 0, kLastRow);
  if (moved == CGame::menuCursor) return;
  CGame::menuCursor = moved;
  CGame::scrollStringX = kCaptionRestart;
  // The last row pins rows 7 and 8 on screen.
  if (moved == kLastRow) {
    CGame::rosterFirst0 = kCreateRows - kVisibleRows;
  } else {
    followCursor(kCreateRows);
  }
}

// The career begins: the style's points, the avatar in the roster, the home, a fresh season.
void createCareer() {
  // The style row's value becomes careerStyle, and careerStyle then picks the style caption stored
  // for the avatar's roster slot.
  CGame::careerStyle = rowValue(kStyleRow);
  CGame::setCareerPresetAttributes();
  const int32_t slot = avatarSlot();
  astore(CGame::rosterNames.get(), slot, CGame::careerName.get());
  astore(CGame::styleCaptions.get(), slot, CGame::GetString(kTextMenus, kCareerStyleTextFirst + CGame::careerStyle));
  // The home row's value indexes homeOrder, and the entry found there is the stored home. For
  // example, a value of 2 stores homeOrder[2], the same place drawCreateRow names.
  CGame::careerHome = static_cast<int8_t>(aload(CGame::homeOrder.get(), rowValue(kHomeRow)));
  CGame::resetAllTournamentPlayable();
  // Only now does the new career replace the saved one: its tournament and unfinished match
  // go, and the lobby saves the new player over record 3.
  CGame::resetRMS(CGame::kCareerTournamentRecord);
  CGame::resetRMS(tournament::kCareerUnfinishedMatch);
  CGame::updateScreenBufferWithStdSplash();
  // The lobby state takes over; on entry it builds its own actor and calls RMS with the career
  // record.
  CGame::SWITCH_STATE(CGame::kCareerLobbyState);
}

void updateConfirmation() {
  // Back is tested first, so a frame with both back and OK returns to the creation list.
  if ((keys() & kBackKey) != 0) {
    CGame::updateScreenBufferWithStdSplash();
    CGame::MenuPop();
  } else if ((keys() & kOkKeys) != 0) {
    createCareer();
  }
}

// Looks up the current screen's first menuItems entry in the given text pack; returns null when
// there are no entries.
String* screenText(int32_t pack) {
  IntArray* entries = CGame::menuItems.get();
  return isNull(entries) || entries->length == 0 ? nullptr : CGame::GetString(pack, entries->elements()[0]);
}

// The question's soft keys are labelled No and Yes; the message is drawn at height y.
void paintQuestion(int32_t y) {
  CGame::drawInterfaceBk(nullptr, kNoLabel, kYesLabel);
  CGame::drawOverlapMessage(screenText(kTextGeneral), 0, y, 0, 0);
}

// A scroll arrow of the creation list: a release presses its key, shown green; a held touch
// shows it red.
void scrollArrow(int32_t item, bool up) {
  // The touch box starts 35 left of and 17 above the item's position and is 100 by 50. With
  // heldOnly, a press counts only while the pointer is still down.
  const int32_t at = CGame::GetMenuItemPosition(kCreateMenu, item);
  const arrow_touch::Touch touch =
      arrow_touch::of(xOf(at) - kArrowBoxLeft, yOf(at) - kArrowBoxUp, kArrowBoxW, kArrowBoxH, true);
  if (touch != arrow_touch::Touch::kNone) {
    // A release writes the direction's key mask into keysPressed, where the update's cursor move
    // reads it like a key press.
    if (touch == arrow_touch::Touch::kReleased) CGame::keysPressed = up ? kUpKeys : kDownKeys;
    const int32_t x = xOf(at), y = yOf(at);
    // For up, the base lies 15 below the item and the tip 15 above; down is flipped. An item at
    // (200, 100) going up gives (170, 115), (200, 85) and (230, 115).
    const int32_t base = up ? y + kTriangleHalfH : y - kTriangleHalfH, tip = up ? y - kTriangleHalfH : y + kTriangleHalfH;
    const int32_t triangle[6] = {x - kTriangleHalfW, base, x, tip, x + kTriangleHalfW, base};
    arrow_touch::fill(triangle, touch);
  } else {
    // Without a touch, the item's own animation is drawn instead of a triangle.
    CGame::DrawAnimationAsItem(-1, -1, -1, kCreateMenu, item, false);
  }
}

// Shown 1-based: a careerLook value of 0 reads as 1.
String* lookValueText(int32_t item) { return String::valueOfInt(aload(CGame::careerLook.get(), item) + 1); }

// cursorRow is the shown row: 0 is the style, 1 the home and 2..8 the looks. height receives the
// drawn row's height, which advances the caller's y.
void drawCreateRow(int32_t cursorRow, int32_t y, int32_t* height) {
  String* label;
  String* value;
  int32_t kind = kTextRow;
  int32_t choices;
  if (cursorRow == 0) {
    label = CGame::GetString(kTextMenus, kStyleLabel);
    value = CGame::GetString(kTextMenus, kCareerStyleTextFirst + rowValue(kStyleRow));
    choices = kStyles;
  } else if (cursorRow == 1) {
    label = CGame::GetString(kTextMenus, kHomeLabel);
    // The home name comes through homeOrder, the same mapping createCareer stores.
    value = static_cast<String*>(aload(CGame::homeNames.get(), aload(CGame::homeOrder.get(), rowValue(kHomeRow))));
    choices = CGame::kCareerHomes;
  } else {
    const int32_t item = aload(CGame::lookRowItems.get(), cursorRow - kFirstLookRow);
    label = CGame::GetString(kTextMenus, kFirstLookCaption + item);
    value = lookValueText(item);
    kind = kValueRow;
    choices = lookChoices(item);
  }
  // choices > 1 goes to drawAbiMenuItem, so a row with one choice or none passes false there.
  const bool highlight = CGame::menuCursor == cursorRow;
  *height = CGame::drawAbiMenuItem(label, value, kRowX, y, kRowW, kRowH, kind, highlight, choices > 1, cursorRow);
}

// The actor is drawn with palette 0 set first; without an actor nothing is drawn.
void drawAvatar(int32_t x, int32_t y) {
  CActor* actor = CGame::demoPlayer;
  if (isNull(actor)) return;
  if (!isNull(actor->sprite)) actor->sprite->SetCurrentPalette(0);
  CGame::drawPlayerRect(actor, x, y);
}

// The panel menu is painted offset to the panel item's position. The offset is reset while
// drawAvatar runs, because its coordinates already include ox and oy.
void paintCreatePanel() {
  const int32_t origin = CGame::GetMenuItemPosition(kCreateMenu, kPanelItem);
  const int32_t ox = xOf(origin), oy = yOf(origin);
  CGame::setMenuPaintPosition(ox, oy);
  CGame::DrawMenu(kPanelMenu, false);
  const int32_t rect = CGame::GetMenuItemPosition(kPanelMenu, kAvatarRectItem);
  CGame::resetMenuPaintPosition();
  drawAvatar(ox + xOf(rect), oy + yOf(rect));
  CGame::setMenuPaintPosition(ox, oy);
  CGame::DrawStringAsItem(CGame::careerName.get(), kPanelMenu, kAvatarNameItem, false);
  ByteArray* values = Array::newByteArray(kAbilityValues);
  if (isNull(values)) return;
  auto* preset = static_cast<ByteArray*>(aload(CGame::attrPresets.get(), rowValue(kStyleRow)));
  // Each preset level is scaled by 20 for its bar: a preset level of 3 is drawn as 60.
  for (int32_t i = 0; i + 1 < values->length; i++) values->elements()[i] = aload(preset, i) * kValueScale;
  values->elements()[values->length - 1] = static_cast<int8_t>(CGame::careerMental);
  CGame::drawPlayerAbilitySingle(kPanelMenu, kFirstAbilityItem, ox, oy, values);
  CGame::resetMenuPaintPosition();
}

// Painted in this order: background, list menu, soft-key bar, avatar panel, scroll arrows, the two
// visible rows, then the cursor row's hint.
void paintCreation() {
  CGame::drawInterfaceBk(CGame::GetString(kTextMenus, kCreateTitle), kNone, kNone);
  CGame::DrawMenu(kCreateMenu, false);
  CGame::drawMenuBar(kBackLabel, kOkLabel, true);
  paintCreatePanel();
  // An arrow is hidden at its end of the list, so no touch can scroll past row 0 or row 8.
  if (CGame::menuCursor != 0) scrollArrow(kUpArrowItem, true);
  if (CGame::menuCursor != kLastRow) scrollArrow(kDownArrowItem, false);
  int32_t y = kFirstRowY;
  // At most two rows are drawn from rosterFirst0, never past row 8.
  for (int32_t r = CGame::rosterFirst0; r < CGame::rosterFirst0 + kVisibleRows && r < kCreateRows; r++) {
    int32_t height = kRowH;
    drawCreateRow(r, y, &height);
    y += height;
  }
  // The hint id follows the cursor, kFirstRowHint + menuCursor, so each of the nine rows has its
  // own hint.
  CGame::DrawStringAsItem(CGame::GetString(kTextMenus, kFirstRowHint + CGame::menuCursor), kCreateMenu, kHintItem,
                          false);
}

// --- The home screen.

int32_t homeOptionStep() {
  // The pitch between option rows is the y distance between the first two option items.
  return yOf(CGame::GetMenuItemPosition(kHomeMenu, kSecondOptionItem)) -
         yOf(CGame::GetMenuItemPosition(kHomeMenu, kFirstOptionItem));
}

// Up and down move between the two options without wrapping. Back ends the row tap and pops both
// the state and the menu; OK ends the tap and opens the chosen screen.
void updateHomeOptions() {
  if ((keys() & kUpKeys) != 0) {
    CGame::menuCursor = std::max(CGame::menuCursor - 1, 0);
  } else if ((keys() & kDownKeys) != 0) {
    CGame::menuCursor = std::min(CGame::menuCursor + 1, kHomeOptions - 1);
  } else if ((keys() & kBackKey) != 0) {
    row_tap::end();
    CGame::POP_STATE();
    CGame::MenuPop();
  } else if ((keys() & kOkKeys) != 0) {
    row_tap::end();
    if (CGame::menuCursor == kLeaveOption) {
      // The screen is greyed before the leave question is pushed over it.
      CGame::updateScreenBufferWithGray();
      CGame::MenuPush(kLeaveScreen);
    } else if (CGame::menuCursor == kLookOption) {
      // The looks screen draws and recolours a fresh actor held in demoPlayerAlt, apart from
      // demoPlayer.
      CGame::demoPlayerAlt = CGame::createCareerActor();
      CGame::MenuPush(kLookScreen);
    }
  }
}

// OK calls RMS with the career record, then returns to the main menu state; back only closes the
// question.
void updateLeave() {
  if ((keys() & kBackKey) != 0) {
    CGame::updateScreenBufferWithStdSplash();
    CGame::MenuPop();
  } else if ((keys() & kOkKeys) != 0) {
    CGame::RMS(true, CGame::kCareerRecord);
    CGame::updateScreenBufferWithStdSplash();
    CGame::SWITCH_STATE(CGame::kMenuState);
  }
}

int32_t lookScreenCount() {
  IntArray* items = CGame::lookScreenItems;
  return isNull(items) ? 0 : items->length;
}

// Down clamps to count - 1, and to 0 when the list is empty. Left and right step the look under
// the cursor and are ignored when the cursor is outside the list.
void updateLooks() {
  const int32_t count = lookScreenCount();
  if ((keys() & kUpKeys) != 0) {
    CGame::menuCursor = std::max(CGame::menuCursor - 1, 0);
    followCursor(count);
  } else if ((keys() & kDownKeys) != 0) {
    CGame::menuCursor = std::clamp(CGame::menuCursor + 1, 0, std::max(count - 1, 0));
    followCursor(count);
  } else if ((keys() & (kLeftKeys | kRightKeys)) != 0) {
    if (CGame::menuCursor < 0 || CGame::menuCursor >= count) return;
    // Left wins when both left and right are set.
    stepLook(aload(CGame::lookScreenItems.get(), CGame::menuCursor), (keys() & kLeftKeys) != 0 ? -1 : 1);
  } else if ((keys() & kBackKey) != 0) {
    CGame::MenuPop();
  }
}

// Only the first two menuItems entries are drawn as options, each at its own row pitch and with
// its own touch box.
void paintHomeOptions() {
  CGame::drawInterfaceBk(nullptr, kNone, kNone);
  CGame::DrawMenu(kHomeMenu, false);
  CGame::drawMenuBar(kBackLabel, kNone, true);
  const int32_t first = CGame::GetMenuItemPosition(kHomeMenu, kFirstOptionItem);
  const int32_t step = homeOptionStep();
  IntArray* entries = CGame::menuItems.get();
  const int32_t count = isNull(entries) ? 0 : std::min(entries->length, kHomeOptions);
  for (int32_t i = 0; i < count; i++) {
    const int32_t x = xOf(first), y = yOf(first) + i * step;
    // A touch on an option row moves the cursor; its release blinks the row, then selects it.
    row_tap::touch(i, x, y, kOptionBoxW, kOptionBoxH, true);
    CGame::drawMenuItem(kTextMenus, entries->elements()[i], x, y, 0, row_tap::lit(i, CGame::menuCursor == i));
  }
  // Advanced once per paint, after every row has had its touch checked.
  row_tap::advance();
  // A home entered over a lobby that kept no avatar (a career continued) makes its own.
  if (isNull(CGame::demoPlayer.get())) CGame::demoPlayer = CGame::createCareerActor();
  const int32_t at = CGame::GetMenuItemPosition(kHomeMenu, kHomeActorItem);
  drawAvatar(xOf(at), yOf(at));
}

// The card is drawn from demoPlayerAlt, the actor updateHomeOptions creates for this screen.
void paintLooks() {
  CGame::drawInterfaceBk(nullptr, kBackLabel, kNone);
  CGame::DrawMenu(kLookMenu, false);
  CActor* actor = CGame::demoPlayerAlt;
  if (!isNull(actor) && !isNull(actor->sprite)) actor->sprite->SetCurrentPalette(0);
  const int32_t card = CGame::GetMenuItemPosition(kLookMenu, kLookCardItem);
  CGame::drawPlayerInfo_Career(actor, CGame::careerName, CGame::careerHome, CGame::careerRankingPoints, xOf(card),
                               yOf(card), true);
  // The card shows the actor's frame; the screen keeps it running.
  if (!isNull(actor)) actor->update();
  const int32_t first = CGame::GetMenuItemPosition(kLookMenu, kFirstLookItem);
  const int32_t step = yOf(CGame::GetMenuItemPosition(kLookMenu, kSecondLookItem)) - yOf(first);
  const int32_t count = lookScreenCount();
  // i indexes the look list from rosterFirst0, while shown counts the rows on screen and places
  // each one; at most two are drawn.
  for (int32_t i = CGame::rosterFirst0, shown = 0; i < count && shown < kVisibleRows; i++, shown++) {
    const int32_t item = aload(CGame::lookScreenItems.get(), i);
    CGame::drawAbiMenuItem(CGame::GetString(kTextMenus, kFirstLookCaption + item), lookValueText(item), xOf(first),
                           yOf(first) + shown * step, kRowW, kRowH, kValueRow, CGame::menuCursor == i,
                           lookChoices(item) > 1, i);
  }
  // The up and down arrows come from the menu's own arrow items.
  CGame::Paint_ArrowsUpDn(kLookMenu, kLookUpItem, kLookDownItem);
}

// Creation rows 2..8 edit the looks in order; the appearance screen offers all seven.
void initAvatarTables() {
  // Both tables map index i to look item i, so creation row 2 + i and appearance row i both edit
  // careerLook[i].
  SORV_FRAME("CGame.<clinit> career avatar");
  CGame::lookRowItems = Array::newIntArray(kLookItems);
  CGame::lookScreenItems = Array::newIntArray(kLookItems);
  for (int32_t i = 0; i < kLookItems; i++) {
    astore(CGame::lookRowItems.get(), i, i);
    astore(CGame::lookScreenItems.get(), i, i);
  }
}

}  // namespace

// Registers initAvatarTables among kCGame's static initialisers.
SORV_STATIC_INIT(kCGame, initAvatarTables);

// The demo sprites may have been reloaded since an actor was made (each new career actor
// reloads them): every sprite the avatar is shown on takes the new colours.
void CGame::rebuildAvatarPalette() {
  SORV_FRAME("CGame.rebuildAvatarPalette()V");
  // One palette, built from careerLook, goes to up to three sprites: the avatar's player sprite
  // and those of demoPlayer and demoPlayerAlt.
  IntArray* colours = buildPlayerPalette(nullptr, careerLook);
  ASprite* sprites[] = {womanAvatar() ? playerSpriteAlt.get() : playerSprite.get(),
                        isNull(demoPlayer.get()) ? nullptr : demoPlayer->sprite,
                        isNull(demoPlayerAlt.get()) ? nullptr : demoPlayerAlt->sprite};
  for (int32_t i = 0; i < 3; i++) {
    ASprite* sprite = sprites[i];
    // A sprite equal to an earlier entry is skipped, so a shared sprite is recoloured once; null
    // sprites are skipped too.
    const bool repeated = (i > 0 && sprite == sprites[0]) || (i > 1 && sprite == sprites[1]);
    if (!isNull(sprite) && !repeated) sprite->changePalette(colours, 0, nullptr);
  }
}

void CGame::enterCareerCreateAvastar() {
  SORV_FRAME("CGame.enterCareerCreateAvastar()V");
  // The rows are built only once, so a later entry keeps the earlier choices; the cursor is not
  // reset here.
  if (isNull(careerCreateRows)) makeCreateRows();
  demoPlayer = createCareerActor();
  rosterFirst0 = 0;
  // The screen repaints itself whole on the menus' background: the name entry's keyboard and
  // rows are not left under it. The cursor row's caption starts where a move starts it.
  updateScreenBufferWithStdSplash();
  scrollStringX = kCaptionRestart;
}

void CGame::updateCareerCreateAvastar() {
  SORV_FRAME("CGame.updateCareerCreateAvastar()V");
  // While the confirmation is open, it takes all input.
  if (menuScreenCode == kConfirmScreen) return updateConfirmation();
  if (isNull(careerCreateRows)) return;
  if ((keys() & kUpKeys) != 0) {
    moveCreateCursor(-1);
  } else if ((keys() & kDownKeys) != 0) {
    moveCreateCursor(1);
  } else if ((keys() & kLeftKeys) != 0) {
    stepCreateRow(-1);
  } else if ((keys() & kRightKeys) != 0) {
    stepCreateRow(1);
  } else if ((keys() & kBackKey) != 0) {
    // Back leaves the state and puts the cursor back on row 0.
    POP_STATE();
    menuCursor = 0;
  } else if ((keys() & kOkKeys) != 0) {
    // OK greys the list under the confirmation question.
    updateScreenBufferWithGray();
    MenuPush(kConfirmScreen);
  }
}

void CGame::paintCareerCreateAvastar() {
  SORV_FRAME("CGame.paintCareerCreateAvastar()V");
  // The confirmation draws its question at y 220, over the greyed list.
  if (menuScreenCode == kConfirmScreen) return paintQuestion(kMessageY);
  if (isNull(careerCreateRows)) return;
  paintCreation();
}

void CGame::updateCareerHome() {
  SORV_FRAME("CGame.updateCareerHome()V");
  // Any other screen code ignores input.
  switch (menuScreenCode) {
    case kHomeScreen: return updateHomeOptions();
    case kLeaveScreen: return updateLeave();
    case kLookScreen: return updateLooks();
    default: return;
  }
}

void CGame::paintCareerHome() {
  SORV_FRAME("CGame.paintCareerHome()V");
  switch (menuScreenCode) {
    case kHomeScreen: return paintHomeOptions();
    case kLookScreen: return paintLooks();
    // Any other screen code, the leave question among them, paints the question at y 30.
    default: return paintQuestion(kLeaveMessageY);
  }
}

}  // namespace sorv
