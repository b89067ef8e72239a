// The player selection (states 52 and 54, menu 37): a window of four portraits over a roster
// of sixteen per group, the panels of the current team, and the picks: the player and the
// opponent in singles, the player, the partner and two opponents in doubles.
//
// The window's first index stays within offset .. offset + 12 of its group; a picked avatar
// is never under the cursor after a step.
#include <cstdint>

#include "device/graphics.h"
#include "game/cgame.h"
#include "menus/arrow_touch.h"
#include "runtime/array.h"
#include "runtime/frames.h"
#include "runtime/string.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"
#include "tools/data/resource_ids.h"

namespace sorv {

namespace {

constexpr int32_t kSelectionMenu = 37;
constexpr int32_t kMatchScreen = 10;
constexpr int32_t kMixedDoubles = 4;
constexpr int32_t kGroupOffset = 18, kGroupCount = 16, kWindow = 4;
constexpr int32_t kPicks = 4;
constexpr int32_t kFirstLabelItem = 11, kLabels = 6, kTitleItem = 54;
constexpr int32_t kPortraitItem = 55, kPortraitStepItem = 56;
constexpr int32_t kTeamMarkerItem = 59, kOtherMarkerItem = 60, kFirstPanelItem = 61, kCaptionItem = 65;
constexpr int32_t kBackArrowItem = 66, kForwardArrowItem = 67, kGroupZeroArrowItem = 72, kGroupOneArrowItem = 73;
constexpr int32_t kPortraitW = 125, kPortraitH = 85, kPlainPalette = 1;
constexpr int32_t kArrowLeft = 17, kArrowUp = 22, kArrowW = 50, kArrowH = 75;
constexpr int32_t kTitleFirst = 27, kTitlePartner = 28, kTitleOpponent = 29;
constexpr int32_t kEvenLabels = 127, kOddLabels = 121;
constexpr int32_t kYouCaption = 21, kComputerCaption = 20;
constexpr int32_t kGroupZeroKeys = 0x2004, kGroupOneKeys = 0x1100;
constexpr int32_t kBackKeys = 0x4010, kForwardKeys = 0x8040;
constexpr int32_t kBackKey = 0x20000, kSelectKeys = 0x50020;
constexpr int32_t kBackTriangle[6] = {42, 323, 11, 356, 42, 388};
constexpr int32_t kForwardPressed[6] = {667, 323, 697, 356, 667, 388};
constexpr int32_t kForwardReleased[6] = {667, 325, 697, 356, 667, 386};

// A position packs x in its low 16 bits, read back signed, and y in its high bits; for example,
// packed (100 << 16) + 50 gives x 50 and y 100.
int32_t xOf(int32_t packed) { return static_cast<int16_t>(packed); }
int32_t yOf(int32_t packed) { return packed >> 16; }

// This is the index of the final pick. In singles it is 1 (player, then opponent). In doubles it
// is 3 (player, partner and two opponents).
int32_t lastPick() { return CGame::isDouble() ? 3 : 1; }

// Empty slots hold -1, so an avatar of -1 counts as picked for as long as any pick is still open.
bool isPicked(int32_t avatar) {
  for (int32_t picked : CGame::pickedAvatars) {
    if (picked == avatar) return true;
  }
  return false;
}

// Copies the four picks into a new array for CGame::nextIdx. If the allocation fails, nullptr is
// passed on as the list.
IntArray* pickedList() {
  IntArray* list = Array::newIntArray(kPicks);
  if (isNull(list)) return nullptr;
  for (int32_t i = 0; i < kPicks; i++) list->elements()[i] = CGame::pickedAvatars[i];
  return list;
}

// Gives the roster index under the cursor: the cursor plus the window's first index in the current
// group. For example, with group 1, first index 20 and cursor 2, the result is 22.
int32_t highlighted() {
  const int32_t group = CGame::selectPlayerGroup();
  return CGame::menuCursor + CGame::selectPlayerFirstIndex(group);
}

// The actor of the current pick takes its group's sprite, and the palette slot numbered like
// the pick takes the avatar's colours.
void refreshPanel(int32_t avatar) {
  // Picks 0 and 2 share the even actor, and picks 1 and 3 share the odd one. The palette slot is
  // numbered by pickIndex itself, which is the slot paintPanels selects for each pick.
  CActor* actor = CGame::pickIndex % 2 == 0 ? CGame::pickActorEven.get() : CGame::pickActorOdd.get();
  const bool second = CGame::selectPlayerGroup() == 1;
  if (!isNull(actor)) CGame::setPlayerAnim(actor, second);
  ASprite* sprite = second ? CGame::playerSpriteAlt.get() : CGame::playerSprite.get();
  if (!isNull(sprite)) sprite->changePalette(CGame::getPalyerPal(avatar), CGame::pickIndex, nullptr);
}

// Moves the cursor right, or scrolls the window one entry once the cursor sits on the last slot.
// It repeats until an unpicked avatar is under the cursor. The look budget of 2 * 16 + 4 = 36 ends
// the loop even when every avatar is picked. select passes false so that the panel of the pick it
// just made is not repainted.
void stepForward(bool refresh = true) {
  const int32_t group = CGame::selectPlayerGroup();
  const int32_t offset = CGame::GetAvastar_Offset(group), count = CGame::GetAvastar_Count(group);
  int32_t first = CGame::selectPlayerFirstIndex(group), pos = CGame::menuCursor;
  bool scrolled = false;
  for (int32_t looks = 2 * count + kWindow; looks > 0; looks--) {
    if (pos >= kWindow - 1) {
      // This is the end of the group: the window's first index has reached offset + 12 and the
      // cursor is on its fourth slot. For example, with offset 18 and first 30, the avatar under
      // the cursor is 33, the group's last. From there CGame::nextIdx chooses the position, given
      // the picked list and whether this step scrolled.
      if (first - offset >= count - kWindow) {
        pos = CGame::nextIdx(kWindow - 1, first, offset, count, pickedList(), scrolled);
        break;
      }
      // The check above keeps first - offset below 12 here, so the modulo never wraps and this is
      // a plain +1. For example, with offset 18, first 25 becomes 26.
      first = (first - offset + 1) % count + offset;
      scrolled = true;
    } else {
      pos++;
    }
    // A picked avatar under the cursor sends the loop round for another step, so the cursor never
    // rests on a pick.
    if (!isPicked(first + pos)) break;
  }
  // The window and cursor are written back even if the look budget ran out.
  CGame::menuCursor = pos;
  CGame::selectPlayerSetFirstIndex(group, first);
  if (refresh) refreshPanel(first + pos);
}

// This mirrors stepForward. The cursor moves left, or the window scrolls back at slot 0, and at
// the group's first entry CGame::nextIdx decides from slot 0.
void stepBack() {
  const int32_t group = CGame::selectPlayerGroup();
  const int32_t offset = CGame::GetAvastar_Offset(group), count = CGame::GetAvastar_Count(group);
  int32_t first = CGame::selectPlayerFirstIndex(group), pos = CGame::menuCursor;
  bool scrolled = false;
  for (int32_t looks = 2 * count + kWindow; looks > 0; looks--) {
    if (pos <= 0) {
      if (first == offset) {
        pos = CGame::nextIdx(0, first, offset, count, pickedList(), scrolled);
        break;
      }
      // The window can only be here when first > offset, so adding count and taking the modulo
      // leaves a plain -1. For example, with offset 18, first 19 becomes 18.
      first = (first - offset - 1 + count) % count + offset;
      scrolled = true;
    } else {
      pos--;
    }
    if (!isPicked(first + pos)) break;
  }
  CGame::menuCursor = pos;
  CGame::selectPlayerSetFirstIndex(group, first);
  refreshPanel(first + pos);
}

// Used after a mixed-doubles group switch. pickGroup has already been changed, and the window
// starts at the new group's first entry with the cursor on slot 0. If that entry is already
// picked, the cursor steps on to the next free one.
void enterGroup() {
  const int32_t group = CGame::pickGroup;
  CGame::menuCursor = 0;
  CGame::selectPlayerSetFirstIndex(group, CGame::GetAvastar_Offset(group));
  if (isPicked(highlighted())) stepForward();
  refreshPanel(highlighted());
}

void back() {
  // Only the quick-match confirmation halved the court row: the tournament entry did not.
  if (CGame::GET_CURRENT_STATE() == CGame::kSelectPlayerState) {
    // This must run before MenuPopState, because the check reads the selection's own state before
    // it is popped.
    astore(CGame::setupValues.get(), CGame::kSetupCourtRow, 2 * aload(CGame::setupValues.get(), CGame::kSetupCourtRow));
  }
  CGame::MenuPopState();
  // Clears all four picks, the pick index, the cursor and both windows, so the next entry starts
  // from nothing.
  CGame::resetMenuSelectPlayer();
  // Back on the tournament's load screen, the saved tournament is offered again as it was.
  if (CGame::GET_CURRENT_STATE() == CGame::kLoadTournamentState) CGame::reloadSavedTournament();
}

// In doubles, the partner (pick 1) becomes playerChoice3 and the opponents (picks 2 and 3) become
// playerChoice2 and playerChoice4. In both modes, playerChoice2 holds the first opponent.
void startMatch() {
  const int32_t* p = CGame::pickedAvatars;
  CGame::playerChoice1 = p[0];
  if (CGame::isDouble()) {
    CGame::playerChoice3 = p[1];
    CGame::playerChoice2 = p[2];
    CGame::playerChoice4 = p[3];
  } else {
    CGame::playerChoice2 = p[1];
  }
  // Roster players all: no generated name a tournament left behind.
  for (auto& values : CGame::playerChoiceValues) values[0] = values[1] = -1;
  CGame::courtPreviewSprites = nullptr;
  CGame::MenuPushState(kMatchScreen, CGame::kMatchStartState);
}

// A tap on a picked avatar does nothing. Otherwise the avatar fills the current pick, the cursor
// moves on to the next free avatar, and the pick index advances. The selection ends with a
// tournament start or a match start.
void select() {
  const int32_t avatar = highlighted();
  if (isPicked(avatar)) return;
  const int32_t pick = CGame::pickIndex;
  const int32_t madeAt = CGame::menuCursor;
  const bool last = pick >= lastPick();
  CGame::pickedAvatars[pick] = avatar;
  // The cursor is set one place back so that stepForward's first step lands on the avatar just
  // picked. That avatar now counts as picked, so the loop moves on. For example, with first 18 and
  // cursor 2, picking avatar 20 leaves the cursor on 3 (avatar 21).
  CGame::menuCursor = madeAt - 1;
  if (CGame::playerCategory() == kMixedDoubles) {
    CGame::pickGroup = 1 - CGame::pickGroup;
    // In mixed doubles, the next pick starts in the other group. A cursor of -1 and the group's
    // first window make stepForward land on slot 0, or on the first free slot after it.
    CGame::menuCursor = -1;
    CGame::selectPlayerSetFirstIndex(CGame::pickGroup, CGame::GetAvastar_Offset(CGame::pickGroup));
  }
  // The panel of the pick just made keeps its avatar: only the next pick's is refreshed.
  if (!last) stepForward(false);
  // In singles, the user's own pick (slot 0) completes the team. In doubles, the partner (slot 1)
  // is also needed. Slot 0 was written just above, so a singles pick always counts as complete.
  const bool teamComplete = CGame::pickedAvatars[CGame::isDouble() ? 1 : 0] != -1;
  const int32_t state = CGame::GET_CURRENT_STATE();
  CGame::pickCursor[pick] = madeAt;
  CGame::pickIndex = pick + 1;
  // From the tournament entry, the selection ends once the user's team is chosen. Opponents come
  // from the tournament's draw instead.
  if (state == CGame::kSelectPlayerResetState && teamComplete) {
    CGame::startTournamentFromSelection();
  } else if (last) {
    startMatch();
  }
  // The last pick refreshes nothing: there is no further panel, and its cursor may stand
  // before the window (avatar -1).
  if (!last && CGame::pickIndex < kPicks) refreshPanel(highlighted());
}

// An arrow item with its touch box: red while pressed in it, green and the keys on release.
void touchArrow(int32_t item, int32_t keys, const int32_t* pressed, const int32_t* released) {
  // The touch box is 50 by 75, with its corner 17 left of and 22 above the item's position. On
  // release, the arrow's key mask becomes keysPressed, so the next update handles it like the
  // matching key.
  CGame::DrawAnimationAsItem(-1, -1, -1, kSelectionMenu, item, false);
  const int32_t at = CGame::GetMenuItemPosition(kSelectionMenu, item);
  const int32_t x = xOf(at) - kArrowLeft, y = yOf(at) - kArrowUp;
  const arrow_touch::Touch touch = arrow_touch::of(x, y, kArrowW, kArrowH, true);
  if (touch == arrow_touch::Touch::kReleased) CGame::keysPressed = keys;
  arrow_touch::fill(touch == arrow_touch::Touch::kReleased ? released : pressed, touch);
}

// A portrait's touch box: kPortraitW x kPortraitH about the middle of what its frame draws
// at the item's position (the roster's faces are drawn about that point).
void portraitBox(int32_t frame, int32_t x, int32_t y, int32_t* box) {
  // The item's own position is the fallback box corner, used when the sprite or the rectangle is
  // missing.
  box[0] = x;
  box[1] = y;
  ASprite* sprite = CGame::MenuGetItemSprite(kSelectionMenu, kPortraitItem);
  IntArray* rect = Array::newIntArray(4);
  if (isNull(sprite) || isNull(rect)) return;
  sprite->GetFrameRect(rect, frame, x, y, 0);
  const int32_t left = rect->elements()[0], top = rect->elements()[1];
  const int32_t right = rect->elements()[2], bottom = rect->elements()[3];
  if (right < left || bottom < top) return;  // a frame that draws nothing keeps the item's corner
  // For example, a frame drawn over 100..220 by 50..140 gives a corner of (100 + 220 - 125) / 2 =
  // 97 and (50 + 140 - 85) / 2 = 52.
  box[0] = (left + right - kPortraitW) / 2;
  box[1] = (top + bottom - kPortraitH) / 2;
}

int32_t markerItem(int32_t pick) {
  // The user's side uses the team marker: the player, and also the partner in doubles. Both
  // opponents use the other marker.
  return pick == 0 || (CGame::isDouble() && pick == 1) ? kTeamMarkerItem : kOtherMarkerItem;
}

void paintStatic() {
  const int32_t pick = CGame::pickIndex;
  CGame::drawInterfaceBk(nullptr, -1, -1);
  CGame::DrawMenu(kSelectionMenu, true);
  const int32_t title = pick == 0 ? kTitleFirst : pick == 1 && CGame::isDouble() ? kTitlePartner : kTitleOpponent;
  CGame::DrawStringAsItem(CGame::GetString(kTextMenus, title), kSelectionMenu, kTitleItem, false);
  const bool even = pick % 2 == 0;
  for (int32_t i = 0; i < kLabels; i++) {
    CGame::DrawStringAsItem(CGame::GetString(kTextMenus, (even ? kEvenLabels : kOddLabels) + i), kSelectionMenu,
                            kFirstLabelItem + i, -1, -1, even ? 0 : -1, false);
  }
}

void paintPanels() {
  const bool doubles = CGame::isDouble();
  // Shows the two panels of the current pair: picks 0 and 1 until both are made, then picks 2 and
  // 3.
  const int32_t stage = CGame::pickIndex < 2 ? 0 : 2;
  // A tournament's draw picks the opponent: in singles only the player's own panel shows.
  const bool drawnOpponent = CGame::GET_CURRENT_STATE() == CGame::kSelectPlayerResetState && !doubles;
  for (int32_t pick = stage; pick < stage + (drawnOpponent ? 1 : 2); pick++) {
    CActor* actor = pick % 2 == 0 ? CGame::pickActorEven.get() : CGame::pickActorOdd.get();
    // Selects the same palette slot that refreshPanel recolours for this pick.
    if (!isNull(actor) && actor->sprite != nullptr) actor->sprite->SetCurrentPalette(pick);
    const int32_t picked = CGame::pickedAvatars[pick];
    // A pick not yet made previews the avatar under the cursor.
    const int32_t avatar = picked != -1 ? picked : highlighted();
    const int32_t at = CGame::GetMenuItemPosition(kSelectionMenu, kFirstPanelItem + pick);
    const int32_t court = aload(CGame::matchSettings.get(), CGame::kSetupCourtRow);
    if (pick == 0) {
      CGame::drawPlayerInfo(actor, avatar, court, xOf(at), yOf(at), true, true, false, true, false);
    } else if (pick == 1) {
      CGame::drawPlayerInfo(actor, avatar, court, xOf(at), yOf(at), true, doubles, true, true, !doubles);
    } else {
      CGame::drawPlayerInfo(actor, avatar, court, xOf(at), yOf(at), true, false, true, true, false);
    }
  }
}

}  // namespace

int32_t CGame::GetAvastar_Offset(int32_t group) {
  const int32_t m = CGame::playerCategory();
  // Group 1 starts at entry 18 in mixed doubles, and both groups do in modes 2 and 3. Every other
  // case starts at 0. So the roster groups are entries 0..15 and 18..33.
  return (m == kMixedDoubles && group == 1) || m == 2 || m == 3 ? kGroupOffset : 0;
}

int32_t CGame::GetAvastar_Count(int32_t) { return kGroupCount; }

int32_t CGame::selectPlayerGroup() {
  const int32_t m = CGame::playerCategory();
  // Mixed doubles follows pickGroup. Modes 2 and 3 always use group 1, and all other modes use
  // group 0.
  return m == kMixedDoubles ? pickGroup : m == 2 || m == 3 ? 1 : 0;
}

int32_t CGame::selectPlayerFirstIndex(int32_t group) { return group == 1 ? rosterFirst1 : rosterFirst0; }

void CGame::selectPlayerSetFirstIndex(int32_t group, int32_t first) {
  if (group == 1) {
    rosterFirst1 = first;
  } else {
    rosterFirst0 = first;
  }
}

// Reports whether the pair containing this pick already has its first member. Picks 0 and 1 look
// at slot 0, picks 2 and 3 at slot 2. Non-mixed modes and out-of-range picks always count as
// selected, which keeps the group switch locked.
bool CGame::IsMixModeAlreadySelect(int32_t pick) {
  if (CGame::playerCategory() != kMixedDoubles) return true;
  if (pick < 0 || pick >= kPicks) return true;
  return pickedAvatars[pick < 2 ? 0 : 2] != -1;
}

void CGame::switchToSelectPlayer() {
  SORV_FRAME("CGame.switchToSelectPlayer()V");
  pickActorEven = createRunPlayer();
  pickActorOdd = createRunPlayer();
  demoPlayer = createRunPlayer();
  demoPlayerAlt = createRunPlayer();
  if (ASprite* s = playerSprite; !isNull(s)) s->changePalette(getPalyerPal(0), 0, nullptr);
  // Group 1's first avatar colours the alternative sprite's palette slot 0, as entry 0 colours the
  // plain sprite.
  if (ASprite* s = playerSpriteAlt; !isNull(s)) s->changePalette(getPalyerPal(GetAvastar_Offset(1)), 0, nullptr);
  const int32_t m = CGame::playerCategory();
  if (m == 2 || m == 3) {
    setPlayerAnim(pickActorEven, true);
    setPlayerAnim(pickActorOdd, true);
  }
  // Each pick's cursor starts at -1 until select records the slot it was made at.
  for (int32_t& c : pickCursor) c = -1;
  PUSH_STATE(CGame::kSelectPlayerState);
}

void CGame::resetMenuSelectPlayer() {
  SORV_FRAME("CGame.resetMenuSelectPlayer()V");
  for (int32_t& picked : pickedAvatars) picked = -1;
  pickIndex = 0;
  menuCursor = 0;
  rosterFirst0 = 0;
  // The group 1 window starts at that group's first entry, 18 in modes 2, 3 and 4.
  rosterFirst1 = GetAvastar_Offset(1);
  pickGroup = 0;
}

void CGame::MenuUpdate_selectPlayer() {
  SORV_FRAME("CGame.MenuUpdate_selectPlayer()V");
  // After the fourth pick there is nothing left to choose. Singles ends at pick 1 through
  // startMatch instead.
  if (pickIndex >= kPicks) return;
  const int32_t keys = keysPressed;
  if (keys == 0) return;
  // The group can be switched only in mixed doubles, and only before the first member of the
  // current pair is picked.
  const bool groupFree = CGame::playerCategory() == kMixedDoubles && !IsMixModeAlreadySelect(pickIndex);
  // Each mask is tested in this order. A press matching several masks acts only on the first one
  // matched.
  if ((keys & kGroupZeroKeys) != 0) {
    if (groupFree && pickGroup == 1) {
      pickGroup = 0;
      enterGroup();
    }
  } else if ((keys & kGroupOneKeys) != 0) {
    if (groupFree && pickGroup == 0) {
      pickGroup = 1;
      enterGroup();
    }
  } else if ((keys & kBackKeys) != 0) {
    stepBack();
  } else if ((keys & kForwardKeys) != 0) {
    stepForward();
  } else if ((keys & kBackKey) != 0) {
    // Going back leaves this menu, so no repaint is requested.
    return back();
  } else if ((keys & kSelectKeys) != 0) {
    select();
  }
  // Markers and the cursor of the old position would stay on screen: draw it all again.
  repaintAll = true;
}

void CGame::menuPaint_selectPlayer() {
  SORV_FRAME("CGame.menuPaint_selectPlayer()V");
  if (pickIndex >= kPicks) return;
  if (repaintAll) {
    repaintAll = false;
    // The background, title and labels are drawn only on a requested repaint. Panels, portraits
    // and arrows are drawn every frame.
    paintStatic();
  }
  paintPanels();
  const int32_t group = selectPlayerGroup();
  const int32_t offset = GetAvastar_Offset(group), count = GetAvastar_Count(group);
  const int32_t first = selectPlayerFirstIndex(group);
  const int32_t at = GetMenuItemPosition(kSelectionMenu, kPortraitItem);
  const int32_t px = xOf(at), py = yOf(at);
  // The step between portraits is the x distance from the portrait item to the step item.
  const int32_t dx = xOf(GetMenuItemPosition(kSelectionMenu, kPortraitStepItem)) - px;
  int32_t touched = -1;
  for (int32_t k = 0; k < kWindow; k++) {
    DrawFrameAsItem(first + k, kPlainPalette, kSelectionMenu, kPortraitItem, px + k * dx, py, false);
    int32_t box[2];
    portraitBox(first + k, px + k * dx, py, box);
    if (isPointerClickedInBox(box[0], box[1], kPortraitW, kPortraitH, true)) {
      // A tap inside a portrait is consumed by clearing the press, even when the portrait is
      // already picked and so ignored.
      pressX = pressY = -1;
      if (!isPicked(first + k)) touched = first + k;
    }
  }
  for (int32_t pick = 0; pick < kPicks; pick++) {
    // k is the pick's slot in the window. Picks outside the four visible slots are skipped.
    const int32_t k = pickedAvatars[pick] - first;
    if (pickedAvatars[pick] == -1 || k < 0 || k >= kWindow) continue;
    const int32_t marker = markerItem(pick);
    const int32_t m = GetMenuItemPosition(kSelectionMenu, marker);
    DrawAnimationAsItem(-1, -1, -1, kSelectionMenu, marker, xOf(m) + k * dx, yOf(m), false);
    DrawFrameAsItem(pickedAvatars[pick], -1, kSelectionMenu, kPortraitItem, px + k * dx, py, false);
    const int32_t c = GetMenuItemPosition(kSelectionMenu, kCaptionItem);
    DrawStringAsItem(GetString(kTextGeneral, pick == 0 ? kYouCaption : kComputerCaption), kSelectionMenu, kCaptionItem,
                     xOf(c) + k * dx, yOf(c), 0, false);
  }
  if (menuCursor >= 0 && menuCursor < kWindow) {
    // The highlighted portrait is drawn again over the plain one. A cursor of -1, left by the last
    // pick, draws none.
    DrawFrameAsItem(first + menuCursor, kPlainPalette, kSelectionMenu, kPortraitItem, px + menuCursor * dx, py, true);
    const int32_t marker = markerItem(pickIndex);
    const int32_t m = GetMenuItemPosition(kSelectionMenu, marker);
    DrawAnimationAsItem(-1, -1, -1, kSelectionMenu, marker, xOf(m) + menuCursor * dx, yOf(m), false);
  }
  // The back arrow is hidden only at the group's first avatar. The forward arrow is hidden only at
  // its last, offset + 15.
  if (!(first == offset && menuCursor == 0)) touchArrow(kBackArrowItem, kBackKeys, kBackTriangle, kBackTriangle);
  if (!(first - offset >= count - kWindow && menuCursor == kWindow - 1)) {
    touchArrow(kForwardArrowItem, kForwardKeys, kForwardPressed, kForwardReleased);
  }
  // While the group can still be chosen for a pair, the arrow to the other group is shown.
  if (CGame::playerCategory() == kMixedDoubles && (pickIndex == 0 || pickIndex == 2)) {
    if (pickGroup == 1) {
      touchArrow(kGroupZeroArrowItem, kGroupZeroKeys, nullptr, nullptr);
    } else {
      touchArrow(kGroupOneArrowItem, kGroupOneKeys, nullptr, nullptr);
    }
  }
  // The tap is applied after drawing, so the cursor and panel change and the whole screen is
  // redrawn on the next frame.
  if (touched != -1) {
    menuCursor = touched - first;
    refreshPanel(touched);
    repaintAll = true;
  }
}

}  // namespace sorv
