// Sprites and actors from pack entries: the loadSprite forms, pooled actors, the demo
// player, the dust, the sprite kept for each menu object class and the small font's spacing.
#include "game/cgame.h"
#include "match/ctennis.h"
#include "runtime/frames.h"
#include "runtime/string.h"
#include "runtime/lang_system.h"
#include "runtime/static_class.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"
#include "tools/data/resource_ids.h"

namespace sorv {

namespace {

// Pool kind passed to p_findFree, so newActor hands back a free pooled actor of this kind before
// it creates a new one.
constexpr int32_t kActorPoolKind = 1;
constexpr int32_t kDustEntry = 5;
constexpr int32_t kDemoPaletteCount = 4;
// Object classes for the career home pictures and the world map's icon and cursor, as mapped in
// GetAnimationIDByClass.
constexpr int32_t kTypeHomePicture = 29, kTypeMapIcon = 30, kTypeMapCursor = 31;

// Returns null for a null table or an index outside it, so a class whose sprite table is not
// loaded maps to no sprite instead of reading past the array.
ASprite* spriteAt(ObjectArray* table, int32_t index) {
  if (isNull(table) || !table->inBounds(index)) return nullptr;
  return static_cast<ASprite*>(table->elements()[index]);
}

// Women's categories use the second demo sprite.
bool womensMatch() {
  // Element 0 of matchSettings holds the match mode; only modes 2 and 3 pick the women's demo
  // entry. nameEntryEnter resets it to 0, which counts as men's here.
  const int32_t mode = aload(CGame::matchSettings.get(), 0);
  return mode == 2 || mode == 3;
}

// Reads the entry from the player pack and closes the pack. It then gives the sprite 4 palettes
// and loads the first player palette into palette 0. It returns null only when no sprite object
// could be made.
ASprite* loadDemoSprite(int32_t entry) {
  ASprite* sprite = CGame::loadSprite(StaticClass::getConstant(kConstPlayerPack), false, entry, true);
  if (isNull(sprite)) return nullptr;
  sprite->setPaletteCount(kDemoPaletteCount);
  sprite->changePalette(CGame::getPalyerPal(0), 0, nullptr);
  return sprite;
}

}  // namespace

// With a null name, the entry is read from whichever pack is already open, as bootEnter and
// loadingEnter do after their Lib_Open. With close set, the pack is shut after the read; otherwise
// only this entry's data is freed, so the pack stays open for the next entry. The last argument is
// not read.
ASprite* CGame::loadSprite(String* name, bool loadAll, int32_t entry, bool close, int32_t /*ignored*/) {
  SORV_FRAME("CGame.loadSprite(Ljava/lang/String;ZIZI)LASprite;");
  if (!isNull(name)) Lib_Open(name, loadAll);
  ByteArray* data = Lib_GetData(entry, false, nullptr);
  if (close) {
    Lib_Close();
  } else {
    Lib_FreeData(entry);
  }
  // The sprite is created even when the entry gave no data, so callers get a non-null sprite for a
  // missing entry.
  ASprite* sprite = ASprite::create();
  // A missing pack or entry is already logged; its sprite stays empty and draws nothing.
  if (sprite != nullptr && !isNull(data)) sprite->Load(data, 0);
  return sprite;
}

ASprite* CGame::loadSprite(String* name, bool loadAll, int32_t entry, bool close) {
  return loadSprite(name, loadAll, entry, close, 0);
}

// Caching builds the images of every palette (p = 0 up to paletteCount - 1), then frees the source
// data and asks for a collection. An uncached or null sprite is returned as it came from the
// loader.
ASprite* CGame::loadSprite(String* name, bool loadAll, int32_t entry, bool close, int32_t ignored, bool cache) {
  SORV_FRAME("CGame.loadSprite(Ljava/lang/String;ZIZIZ)LASprite;");
  ASprite* sprite = loadSprite(name, loadAll, entry, close, ignored);
  if (!cache || isNull(sprite)) return sprite;
  for (int32_t p = 0; p < sprite->paletteCount; p++) sprite->BuildCacheImages(p, 0, -1, -1);
  sprite->FreeOriginalData();
  System::gc();
  return sprite;
}

// Passes -1 as the unread argument and forwards the cache choice.
ASprite* CGame::loadSprite(String* name, bool loadAll, int32_t entry, bool close, bool cache) {
  return loadSprite(name, loadAll, entry, close, -1, cache);
}

CActor* CGame::newActor() {
  SORV_FRAME("CGame.newActor()LCActor;");
  // Reuse comes first; only when no free actor of kActorPoolKind exists is a new one created and
  // added to the pool.
  if (Object* free = p_findFree(kActorPoolKind); !isNull(free)) return static_cast<CActor*>(free);
  CActor* actor = CActor::create(nullptr, 0, 0);
  if (actor != nullptr) p_add(actor);
  return actor;
}

CActor* CGame::createRunPlayer() {
  SORV_FRAME("CGame.createRunPlayer()LCActor;");
  // Created with no sprite, so setPlayerAnim always assigns playerSprite on this first call.
  CActor* actor = CActor::create(nullptr, 0, 0);
  setPlayerAnim(actor, false);
  return actor;
}

void CGame::setPlayerAnim(CActor* actor, bool alt) {
  SORV_FRAME("CGame.setPlayerAnim(LCActor;Z)V");
  if (isNull(actor)) return reportError("NullPointer");
  // Skips the work only when the actor already has a sprite and the same choice. An actor without
  // a sprite always gets one, whatever its stored choice.
  if (!isNull(actor->sprite) && actor->playerSpriteChoice == alt) return;
  actor->setSprite(alt ? playerSpriteAlt.get() : playerSprite.get(), 0, 0);
  actor->playerSpriteChoice = alt;
}

void CGame::loadDemoPlayer() {
  SORV_FRAME("CGame.loadDemoPlayer()V");
  // Each sprite is loaded only while it is null. The main one follows the match mode, but the
  // alternate is always the women's entry, so in a women's match both hold their own copy of that
  // entry.
  if (isNull(playerSprite)) playerSprite = loadDemoSprite(womensMatch() ? kPlayerDemoWomen : kPlayerDemoMen);
  if (isNull(playerSpriteAlt)) playerSpriteAlt = loadDemoSprite(kPlayerDemoWomen);
}

void CGame::gfx_loadDust() {
  SORV_FRAME("CGame.gfx_loadDust()V");
  // Loads once: later calls return while the dust sprite exists.
  if (!isNull(dustSprite)) return;
  // The null name reads entry 5 from the pack currently open and leaves that pack open.
  dustSprite = loadSprite(nullptr, false, kDustEntry, false);
  dustActor0 = CActor::create(dustSprite, 0, 0);
  dustActor1 = CActor::create(dustSprite, 0, 0);
  // Dust is drawn only when both actors were created; both share the one sprite.
  dustEnabled = !isNull(dustActor0) && !isNull(dustActor1);
}

ASprite* CGame::GetAnimationIDByClass(int32_t objectClass) {
  // Several classes share one sprite, for example 9 and 10 both give bootSprite. Any class not
  // listed maps to null.
  switch (objectClass) {
    case 2: return spriteAt(fontSprites, kFontMain);
    case 3: return spriteAt(fontSprites, kFontHint);
    case 4: return spriteAt(fontSprites, kFontSmall);
    case 5: return spriteAt(fontSprites, kFontCredits);
    case 6: return extraFontSprite;
    case 7: return spriteAt(fontSprites, kFontDigits);
    case 8: return spriteAt(fontSprites, kFontTitle);
    case 9: case 10: return bootSprite;
    case 12: return splashSprite;
    case 13: return bootStateSprite;
    case 14: case 15: return spriteAt(menuSprites, kMenuButtons);
    case 16: case 17: return spriteAt(menuSprites, kMenuThird);
    case 18: return spriteAt(menuExtSprites, 0);
    case 19: case 20: return spriteAt(menuSprites, kMenuMain);
    case 21: return spriteAt(menuSprites, kMenuSecond);
    case 22: return interfaceSprite;
    // The court layouts' items while a match is loaded.
    case kTypeCourtPicture: return CTennis::courtSprite;
    case kTypeCourtBoards: return CTennis::courtSprite2;
    case kTypeJudgeFrames: case kTypeJudges: return CTennis::judgeSprite;
    // The selection's roster portraits.
    case kTypeRosterPortrait: return spriteAt(menuExtSprites, kMenuExtPortrait);
    // The career's home pictures (portrait frames from 36) and the world map's icons.
    case kTypeHomePicture: return spriteAt(menuExtSprites, kMenuExtPortrait);
    case kTypeMapIcon: case kTypeMapCursor: return spriteAt(menuExtSprites, kMenuExtMapIcons);
    default: return nullptr;
  }
}

void CGame::setMiniFontLineSpace(int32_t d) {
  ASprite* font = spriteAt(fontSprites, kFontSmall);
  if (isNull(font)) return;
  // The spacing is reset before adding d, so d is an offset from the default, not a running total:
  // two calls with 2 leave default + 2, not default + 4.
  font->SetLineSpacingToDefault();
  font->lineSpacing += d;
}

}  // namespace sorv
