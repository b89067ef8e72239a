// What each state does with its four messages. Most states hand their update and paint to a
// screen of the menus, the match, training or the promotion screen.
#include "game/state_table.h"

#include <array>

#include "device/graphics.h"
#include "device/image.h"
#include "device/sound_glue.h"
#include "game/cae.h"
#include "game/cgame.h"
#include "match/ctennis.h"
#include "promo/igp.h"
#include "runtime/frames.h"
#include "runtime/string.h"
#include "runtime/lang_system.h"
#include "runtime/static_class.h"
#include "sprites/asprite.h"
#include "sprites/cactor.h"
#include "tools/data/resource_ids.h"
#include "training/ctraining.h"

namespace sorv {
namespace {

// Record numbers given to hasRecord and RMS for the saved options and the pop-up flags.
constexpr int32_t kOptionsRecord = 2, kFlagsRecord = 15;

// The boot screen stays up at least this long, even after its loading steps are done.
constexpr int32_t kBootMinimumMs = 4000;
// Boot runs loading steps 0 to 4 of loadMenuRes; the menu-resources state resumes at step 5.
constexpr int32_t kLastBootLoadingStep = 4;
constexpr int32_t kFirstMenuLoadingStep = 5;
constexpr int32_t kLoadingBarColour = 0x33BF02;
constexpr int32_t kTitleMusic = 0;
constexpr int32_t kSoundQuestionConfirm = 0x70020;  // fire, "5", either soft key
constexpr int32_t kSoundQuestionToggle = 0x3104;    // "2", "8", left, right
constexpr int32_t kTitleKeys = 0x10020;             // fire or "5"
// Frames between confirming the sound choice and leaving the question.
constexpr int32_t kSoundCountdownFrames = 10;
// The title prompt shows for the first 6 frames of every 12 and is hidden for the next 6.
constexpr int32_t kTitleBlinkPeriod = 12;
constexpr int32_t kPromoTitleText = 94;

int64_t now() { return System::currentTimeMillis(); }

void playTitleMusic() { GameSound::play(kTitleMusic, true); }

void clearDemoPlayers() {
  CGame::demoPlayer = nullptr;
  CGame::demoPlayerAlt = nullptr;
}

// A negative progress draws no bar; loadMenuRes returns -1 once it has finished.
void drawBootBar() {
  if (CGame::loadingProgress >= 0) {
    CGame::drawLoadingBar(kLoadingBarColour, 456, 120, 3, CGame::loadingProgress);
  }
}

// State 0, the boot: every message first empties and disables the image pools.
void bootPools() {
  // Runs at every boot message, so nothing is pooled until bootExit enables the pool again.
  ASprite::ResetPoolData();
  ASprite::DisablePool();
}

// menuImage is created first, because the title and main menu later paint into it. The boot pack
// is opened before the null-name loads, so the boot sprite and the achievement data both come from
// it. bootTime starts the minimum-duration clock.
void bootEnter() {
  bootPools();
  CGame::menuImage = Image::createImage(CGame::kGameWidth, CGame::kGameHeight);
  CGame::initLoad(-1);
  CGame::LoadMenuData();
  CGame::initCareerMatchLocation(44, 1);
  CGame::initCareerHomeLocation(44, 30);
  CGame::Lib_Open(StaticClass::getConstant(kConstBootPack), false);
  CGame::bootSprite = CGame::loadSprite(nullptr, false, kBootSprite, false);
  CGame::initArrays();
  CAE::LoadAchiData(CGame::Lib_GetData(kBootAchievements, false, nullptr));
  CGame::bootTime = now();
}

// The loading step is checked again after loadMenuRes, so the frame that finishes step 4 goes
// straight on to the time check. Example: if loading ends at 3000 ms, the switch waits until 4000
// ms.
void bootUpdate() {
  bootPools();
  if (CGame::loadingStep <= kLastBootLoadingStep) {
    CGame::loadingProgress = CGame::loadMenuRes();
    if (CGame::loadingStep <= kLastBootLoadingStep) return;
  }
  if (now() - CGame::bootTime >= kBootMinimumMs) {
    // Boot sets option 0 to 1 before moving on; menuResourcesUpdate and mainMenuEnter play the
    // title music only when option 0 is 1.
    astore(CGame::optionValues.get(), 0, 1);
    CGame::SWITCH_STATE(CGame::kMenuResourcesState);
  }
}

void bootPaint() {
  bootPools();
  CGame::DrawMenu(0, false);
  drawBootBar();
}

void bootExit() {
  bootPools();
  // Pooling is enabled again only here, after the last boot message.
  ASprite::EnablePool();
  System::gc();
}

// Confirm stores the highlighted choice in option 0 and sets the countdown to 10. The countdown
// drops by one in that same frame, so the switch comes 10 frames after confirming. A negative
// countdown neither counts down nor switches, and a second confirm restarts it at 10.
void soundQuestionUpdate() {
  if ((CGame::keysPressed & kSoundQuestionConfirm) != 0) {
    astore(CGame::optionValues.get(), 0, CGame::choiceIndex);
    CGame::soundCountdown = kSoundCountdownFrames;
  }
  // Toggles the highlighted choice between 0 and 1; a toggle during the countdown no longer
  // changes the stored option.
  if ((CGame::keysPressed & kSoundQuestionToggle) != 0) CGame::choiceIndex = (CGame::choiceIndex + 1) % 2;
  if (CGame::soundCountdown == 0) {
    CGame::SWITCH_STATE(CGame::kMenuResourcesState);
  } else if (CGame::soundCountdown > 0) {
    CGame::soundCountdown--;
  }
}

void soundQuestionPaint() { CGame::DrawMenu(3, true); }

// The title picture for the menus: the splash in its second palette.
void paintTitlePicture() {
  ASprite* splash = CGame::loadSprite(StaticClass::getConstant(kConstBootPack), false, kBootSplash, true);
  if (isNull(splash) || isNull(CGame::menuImage)) return;
  // Painted once and dropped: pooled, its module images would outlive it.
  splash->disablePool(false);
  // Uses palette 1 when the sprite has two or more palettes; a sprite with one palette uses
  // palette 0.
  splash->SetCurrentPalette(splash->paletteCount <= 1 ? splash->paletteCount - 1 : 1);
  // Frame 0 is painted over the whole menuImage, which later screens draw as their background.
  splash->PaintFrame(CGame::menuImage->getGraphics(), 0, 0, 0, 0, 0);
}

// The options and the pop-up flags the player saved; the speed unit is saved again only
// when the options screen's copy of it differs.
void restoreSavedOptions() {
  // The saved options are read first. Only when that read succeeds and option 1 differs from
  // optionRow1Copy is the copy written back and the record saved again. Example: saved 0 with copy
  // 1 makes option 1 become 1 and rewrites the record.
  if (CGame::hasRecord(kOptionsRecord) && CGame::RMS(false, kOptionsRecord) &&
      aload(CGame::optionValues.get(), 1) != CGame::optionRow1Copy) {
    astore(CGame::optionValues.get(), 1, CGame::optionRow1Copy);
    CGame::RMS(true, kOptionsRecord);
  }
  if (CGame::hasRecord(kFlagsRecord)) CGame::RMS(false, kFlagsRecord);
}

void titleUpdate() {
  // Any frame without fire or 5 leaves the title screen unchanged.
  if ((CGame::keysPressed & kTitleKeys) == 0) return;
  restoreSavedOptions();
  paintTitlePicture();
  CGame::titleCounter = 0;
  // titleShown stops mainMenuEnter from starting the title music again.
  CGame::titleShown = true;
  CGame::SWITCH_STATE(CGame::kMainMenuState);
}

void titlePaint() {
  if (isNull(CGame::gfx)) return reportError("NullPointer");
  CGame::gfx->drawImage(CGame::menuImage, 0, 0, 0);
  CGame::DrawMenu(4, false);
  // Draws the blinking prompt item.
  if (CGame::frameCounter % kTitleBlinkPeriod < kTitleBlinkPeriod / 2) CGame::DrawStringAsItem(nullptr, 4, 2, false);
}

void toMainMenuEnter() { CGame::initLoad(CGame::kMainMenuState); }

void mainMenuEnter() {
  const bool promo = IGP::IsAvailable(), vip = IGP::isZVipAvailable();
  // Both promotions give code 64, only the VIP one 65, only the other 63, and neither 5. This code
  // picks the fly-in that init_MenuFlyIn shows.
  CGame::mainMenuCode = promo && vip ? 64 : vip ? 65 : promo ? 63 : 5;
  CGame::init_MenuFlyIn(CGame::mainMenuCode);
  CGame::resetGlobalData();
  clearDemoPlayers();
  CGame::SetMenu(1);
  if (aload(CGame::optionValues.get(), 0) == 1 && !CGame::titleShown) playTitleMusic();
}

void mainMenuPaint() { CGame::paintMenuFlyIn(); }

// The left soft key flag is cleared at each message of this state, so nothing run during its menu
// update or paint can leave it set.
void resettingMenuEnter() {
  CGame::leftSoftKeyOff = false;
  CGame::resetGlobalData();
  clearDemoPlayers();
  CGame::SetMenu(1);
  CGame::keepMusicInOptions = false;
}

void resettingMenuUpdate() {
  CGame::leftSoftKeyOff = false;
  CGame::MenuUpdate();
  CGame::keepMusicInOptions = false;
}

void resettingMenuPaint() {
  CGame::leftSoftKeyOff = false;
  CGame::MenuPaint();
}

void resettingMenuExit() { CGame::leftSoftKeyOff = false; }

void aboutEnter() { CGame::updateAbout(0); }
void aboutPaint() { CGame::updateAbout(1); }

void loadingEnter() {
  CGame::loadingProgress = 0;
  CGame::loadingDone = false;
  CGame::loadingShown = false;
  CGame::loadStartTime = now();
  // The null-name loads below read from this pack, and it is closed again before the loading runs.
  CGame::Lib_Open(StaticClass::getConstant(kConstMenuPack), false);
  // Only loaded, never drawn: the screen draws through the menus' own sprites, so building
  // these sprites' images would cost a cached copy of the menu pack at every loading.
  CGame::loadingSprite = CGame::loadSprite(nullptr, false, kMenuMain, false);
  CGame::loadingButtonsSprite = CGame::loadSprite(nullptr, false, kMenuButtons, false);
  CGame::Lib_Close();
}

// The loading screen's sprites go with it, whatever it loaded: kept into the menus they
// held a whole cached copy of the menu pack's sprites, and the next loading screen loaded
// another beside it.
void loadingExit() {
  // demoPlayer is dropped here too, so the next screen starts without the loading's demo player.
  CGame::demoPlayer = nullptr;
  CGame::loadingSprite = nullptr;
  CGame::loadingButtonsSprite = nullptr;
}

void nameEntryEnter() {
  CGame::enteredName = StaticClass::getConstant(kConstEmpty);
  CGame::NameEntryResetTicker();
  CGame::careerAvatarKind = 0;
  CGame::nameFocus = 0;
  astore(CGame::matchSettings.get(), 0, 0);
  CGame::choiceIndex = 0;
}

void careerHomeEnter() { CGame::MenuClear(); }

void optionsEnter() {
  // The title music restarts unless keepMusicInOptions is set; the resetting menu clears that flag
  // at enter and at every update.
  if (!CGame::keepMusicInOptions) playTitleMusic();
  CGame::ConfigMenu(5);
}

// The training lists stand on the menus' background, not over the screen they came from.
void trainingListEnter() {
  optionsEnter();
  CGame::updateScreenBufferWithStdSplash();
}

void cheatMenuUpdate() {
  CGame::updateCheatMenuCheats();
  CGame::MenuUpdate();
}

void matchEnter() {
  CGame::createScreenBuffer();
  CGame::trainingObject = nullptr;
  // Play with -1 is called on every match entry except when matchState is 1.
  if (CTennis::matchState != 1) GameSound::play(-1, false);
  CTennis::matchEnterField = 3;
  CTennis::challengesLeft = 3;
}

void matchFrameCount() { CTennis::matchFrame++; }

void matchPaint() {
  CGame::updateGame();
  CGame::DrawVirtualPad();
}

void toTrainingEnter() {
  // A retry or the next level keeps the training loaded: the menus are already gone.
  if (CTraining::loadingStep == 0) {
    CGame::unloadMenuRes();
    CGame::matchObject = nullptr;
    CGame::freeMemory();
  }
  GameSound::stopAll();
  CGame::initLoad(CGame::kTrainingState);
  // The old training is cleared before CTraining::create runs, so this field no longer refers to
  // it while the new one is built.
  CGame::trainingObject = nullptr;
  CTennis::loadCounter = 0;
  CGame::trainingObject = CTraining::create();
}

void trainingEnter() { CGame::createScreenBuffer(); }

void trainingPaint() {
  CTennis* training = CGame::trainingObject;
  if (isNull(training)) return reportError("NullPointer");
  // While a pause paints the frozen match into the buffer, the training is drawn but not advanced.
  if (CGame::paintingIntoBuffer) {
    CGame::drawFrozenMatch(training);
    return CGame::DrawVirtualPad();
  }
  // update returns the state the training wants next. The current state is read after it, so a
  // pause entered during the update is kept rather than replaced. The training's match state is
  // reset to 0 every frame.
  const int32_t next = training->update();
  const int32_t current = CGame::GET_CURRENT_STATE();
  if (current != CGame::kPauseState && next != current) CGame::SWITCH_STATE(next);
  CTennis::matchState = 0;
  CGame::DrawVirtualPad();
}

void toTournamentTableEnter() { CGame::initLoad(CGame::kTournamentTableSetUpState); }
void tournamentSetupEnter() { CGame::switchToTournamentTable(true); }

// Every entry grows the user's line again from nothing; the mark waits for the bracket.
void tournamentTableEnter() {
  CGame::tournamentLineGrowth = 0;
  CGame::tournamentUserMark[0] = CGame::tournamentUserMark[1] = 0;
  CGame::enterTournamentTable();
}

void promoEnter() {
  GameSound::stopAll();
  CGame::freeMemory();
  CGame::titleCounter = 0;
  // The main menu's mark on the promotion entry goes once the player has been there.
  CGame::menuMarkFlag = false;
  // The cleared mark is saved at once, so it stays cleared after a restart.
  CGame::RMS(true, CGame::kMenuMarkRecord);
  IGP::enterIGP(CGame::GetString(0, kPromoTitleText), 0);
}

void promoPaint() { CGame::PaintIGP(CGame::gfx); }

// Resumes menu loading at step 5, after the boot's steps 0 to 4.
void menuResourcesEnter() { CGame::loadingStep = kFirstMenuLoadingStep; }

void menuResourcesUpdate() {
  CGame::loadingProgress = CGame::loadMenuRes();
  // Only a finished load (-1) goes on; any other value is the progress that menuResourcesPaint
  // draws.
  if (CGame::loadingProgress != -1) return;
  if (aload(CGame::optionValues.get(), 0) == 1) {
    GameSound::stopAll();
    playTitleMusic();
  }
  // The boot sprite is released once the menu resources are in.
  CGame::bootSprite = nullptr;
  CGame::SWITCH_STATE(CGame::kTitleState);
}

void menuResourcesPaint() {
  if (CGame::loadingProgress < 0) return;
  // Clears the screen to opaque black before the bar is drawn.
  CGame::fillRect(CGame::GetMenuGfx(), static_cast<int32_t>(0xFF000000), 0, 0, CGame::kGameWidth,
                  CGame::kGameHeight);
  drawBootBar();
}

void achievementsTablePaint() { CGame::menuPaint_achiTable(0); }

// One state's four handlers, in message order; a null entry means that message does nothing for
// the state.
struct StateRow {
  StateHandler enter, update, paint, exit;
};

// States missing from the table have no handler.
constexpr std::array<StateRow, CGame::kStateCount> kStates = [] {
  // Value-initialised, so every state not set below has all four handlers null.
  std::array<StateRow, CGame::kStateCount> t{};
  t[0] = {bootEnter, bootUpdate, bootPaint, bootExit};
  t[2] = {nullptr, soundQuestionUpdate, soundQuestionPaint, nullptr};
  t[3] = {nullptr, titleUpdate, titlePaint, nullptr};
  // The entry only starts a load for the main menu; this state has no update or paint.
  t[4] = {toMainMenuEnter, nullptr, nullptr, nullptr};
  t[5] = {mainMenuEnter, nullptr, mainMenuPaint, nullptr};
  t[6] = {resettingMenuEnter, resettingMenuUpdate, resettingMenuPaint, resettingMenuExit};
  t[8] = {nullptr, CGame::MenuUpdate, CGame::MenuPaint, nullptr};
  t[9] = {aboutEnter, nullptr, aboutPaint, nullptr};
  t[10] = {nullptr, CGame::menuUpdate_RG_History, CGame::menuPaint_RG_History, nullptr};
  t[11] = {loadingEnter, CGame::updateLoading, CGame::paintLoading, loadingExit};
  // Only the update acts, handing straight to switchToPlayGame.
  t[12] = {nullptr, CGame::switchToPlayGame, nullptr, nullptr};
  t[20] = {CGame::enterLoadCareer, CGame::MenuUpdate, CGame::MenuPaint, nullptr};
  t[21] = {nameEntryEnter, CGame::updateInputName, CGame::paintInputName, nullptr};
  t[22] = {CGame::enterCareerCreateAvastar, CGame::updateCareerCreateAvastar, CGame::paintCareerCreateAvastar, nullptr};
  t[23] = {CGame::enterCareerLobby, CGame::updateCareerLobby, CGame::paintCareerLobby, nullptr};
  t[24] = {careerHomeEnter, CGame::updateCareerHome, CGame::paintCareerHome, nullptr};
  t[26] = {CGame::initCareerUpdate, CGame::updateCareerUpdate, CGame::paintCareerUpdate, nullptr};
  t[30] = {trainingListEnter, CGame::MenuUpdate, CGame::MenuPaint, nullptr};
  t[31] = {nullptr, cheatMenuUpdate, CGame::MenuPaint, nullptr};
  t[CGame::kMatchState] = {matchEnter, matchFrameCount, matchPaint, nullptr};
  t[41] = {nullptr, CGame::updateSPEPause, CGame::paintSPEPause, nullptr};
  t[CGame::kPauseState] = {nullptr, CGame::updatePause, CGame::paintPause, nullptr};
  t[43] = {toTrainingEnter, nullptr, nullptr, nullptr};
  t[CGame::kTrainingState] = {trainingEnter, matchFrameCount, trainingPaint, nullptr};
  t[51] = {CGame::enterSelectCourt, CGame::MenuUpdate_selectCourt, CGame::menuPaint_selectCourt, nullptr};
  t[52] = {nullptr, CGame::MenuUpdate_selectPlayer, CGame::menuPaint_selectPlayer, nullptr};
  t[53] = {CGame::enterLoadTournament, CGame::MenuUpdate, CGame::MenuPaint, nullptr};
  t[54] = {CGame::resetMenuSelectPlayer, CGame::MenuUpdate_selectPlayer, CGame::menuPaint_selectPlayer, nullptr};
  t[55] = {toTournamentTableEnter, nullptr, nullptr, nullptr};
  t[56] = {tournamentSetupEnter, nullptr, nullptr, nullptr};
  t[57] = {tournamentTableEnter, CGame::updateTournamentTable, CGame::paintTournamentTable, nullptr};
  t[58] = {promoEnter, CGame::UpdateIGP, promoPaint, nullptr};
  t[60] = {nullptr, CGame::menuUpdate_achiTable, achievementsTablePaint, nullptr};
  t[61] = {CGame::initAchiView, CGame::menuUpdate_achiViewAchi, CGame::menuPaint_achiViewAchi, nullptr};
  t[62] = {CGame::initRecordView, CGame::menuUpdate_achiViewRec, CGame::menuPaint_achiViewRec, nullptr};
  t[CGame::kMenuResourcesState] = {menuResourcesEnter, menuResourcesUpdate, menuResourcesPaint, nullptr};
  t[64] = {IGP::enterZVIP, CGame::UpdateIGP, promoPaint, nullptr};
  return t;
}();

}  // namespace

// An out-of-range state or an unknown message gives null, so the caller runs nothing.
StateHandler stateHandler(int32_t state, int32_t message) {
  if (state < 0 || state >= CGame::kStateCount) return nullptr;
  const StateRow& row = kStates[static_cast<size_t>(state)];
  switch (message) {
    case CGame::kMsgEnter: return row.enter;
    case CGame::kMsgUpdate: return row.update;
    case CGame::kMsgPaint: return row.paint;
    case CGame::kMsgExit: return row.exit;
    default: return nullptr;
  }
}

}  // namespace sorv
