/*
 * Drives the device shell through its test fixture. Key messages and SDL events are queued,
 * `pumpEvents` runs one pass that advances the test clock by its delay, and the probe game's log
 * and the platform trace show what reached the game and which host windows were shown, hidden,
 * iconified or brought to the front. Table tests check the static translators (`translateKey`,
 * `virtualKeyOf`, `volumeUp`/`volumeDown`, `turnTouch`) case by case. Fixture tests cover focus
 * and power pauses with their showNotify/hideNotify pairs, the turned copy of the back buffer onto
 * the panel, and the run loop's stop. Tests that change wave-out mode or display orientation put
 * it back at their end.
 */
#include <gtest/gtest.h>

#include "device/graphics.h"
#include "device/image.h"
#include "device/platform/wave_out.h"
#include "runtime/application.h"
#include "tests/device/shell_fixture.h"

namespace sorv {
namespace {

using test::ShellTest;

// Each pass takes at most one key message, so the game sees a press and its release in two
// different frames.
TEST_F(ShellTest, KeyDownAndUpQueuedTogetherReachTheCanvasInSeparatePasses) {
  platform::postKeyMessage(platform::kWmKeyDown, 13);
  platform::postKeyMessage(platform::kWmKeyUp, 13);
  const int64_t before = clock::millis();
  shell_->pumpEvents(5);
  // VK 13 reaches the game as -5, its code in the `translateKey` table below, while the queued
  // release still waits for the next pass.
  EXPECT_TRUE(logged("probe: keyPressed(-5)"));
  EXPECT_FALSE(logged("probe: keyReleased"));
  // A pass that handles a key message still ends with its delay: the clock moves by exactly the 5
  // ms given to `pumpEvents`.
  EXPECT_EQ(clock::millis() - before, 5);
  shell_->pumpEvents(5);
  EXPECT_TRUE(logged("probe: keyReleased(-5)"));
  // The fire key's release minimises nothing.
  EXPECT_FALSE(traced("minimize"));
  EXPECT_FALSE(traced("iconify"));
}

// Host keys go to the window's key queue as the phone's virtual keys; every other event stays
// in SDL's queue for the next pass that polls it.
TEST_F(ShellTest, HostKeyEventsBecomeKeyMessagesAndOtherEventsWait) {
  SDL_Event key{};
  key.key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_F5;  // not a phone key: dropped
  ASSERT_EQ(SDL_PushEvent(&key), 0);
  key.key.keysym.sym = SDLK_RETURN;
  ASSERT_EQ(SDL_PushEvent(&key), 0);
  // The button press sits between the key's press and release in SDL's queue, yet the canvas sees
  // it only on the third pass, after both key messages.
  pushButton(true, 7, 8);
  key.key.type = SDL_KEYUP;
  key.key.state = SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&key), 0);
  shell_->pumpEvents(5);
  // The game gets 53, the character code of '5', since `translateKey` leaves digit codes as they
  // are, as it does 48.
  EXPECT_TRUE(logged("probe: keyPressed(53)")) << "Return is the phone's 5";
  EXPECT_FALSE(logged("probe: pointerPressed"));
  shell_->pumpEvents(5);
  EXPECT_TRUE(logged("probe: keyReleased(53)"));
  EXPECT_FALSE(logged("probe: pointerPressed"));
  shell_->pumpEvents(5);
  EXPECT_TRUE(logged("probe: pointerPressed(7, 8)"));
  // 116 would lie between F4's 115 and F6's 117, but F5 gets no virtual key, so nothing was ever
  // queued for it.
  EXPECT_FALSE(logged("probe: keyPressed(116)")) << "F5 has no phone key";
}

TEST_F(ShellTest, CharMessageIsDroppedAndTheSamePassPollsEvents) {
  // The character message is taken and thrown away without using up the pass, so the button below
  // is handled in the same call.
  platform::postKeyMessage(platform::kWmChar, 'a');
  pushButton(true, 5, 6);
  shell_->pumpEvents(5);
  EXPECT_TRUE(logged("probe: pointerPressed(5, 6)"));
  platform::KeyMessage left;
  // The key queue is empty afterwards: the character message was removed, not left for a later
  // pass.
  EXPECT_FALSE(platform::peekKeyMessage(left, false));
}

TEST(ShellKeys, VirtualKeysBecomeMidpKeyCodes) {
  const struct {
    int32_t vk, midp;
  } cases[] = {{13, -5}, {38, -1}, {40, -2}, {37, -3}, {39, -4}, {112, -6}, {113, -7},
               {96, '0'}, {101, '5'}, {105, '9'}, {119, '*'}, {120, '#'},
               {65, 65}, {90, 90}, {48, 48}, {114, 114}, {0, 0}};
  // 13 becomes -5, the arrows 38, 40, 37 and 39 become -1 to -4, F1 and F2 become -6 and -7,
  // numpad codes 96 to 105 become '0' to '9' (101 gives '5'), 119 and 120 give '*' and '#', and
  // the remaining listed values, 0 included, come back unchanged.
  for (const auto& c : cases) EXPECT_EQ(Shell::translateKey(c.vk), c.midp) << c.vk;
}

TEST(ShellKeys, HostKeysBecomeThePhonesVirtualKeys) {
  const struct {
    int sdl;
    uint32_t vk;
  } cases[] = {{SDLK_RETURN, '5'}, {SDLK_KP_ENTER, '5'}, {SDLK_UP, '2'},  {SDLK_DOWN, '8'},
               {SDLK_LEFT, '4'},  {SDLK_RIGHT, '6'},   {SDLK_KP8, 104},  {SDLK_KP5, 101},
               {SDLK_F1, 112},    {SDLK_F2, 113},      {SDLK_a, 'A'},    {SDLK_z, 'Z'},
               {SDLK_0, '0'},     {SDLK_9, '9'},       {SDLK_KP0, 96},   {SDLK_KP9, 105},
               {SDLK_ASTERISK, 119}, {SDLK_KP_MULTIPLY, 119}, {SDLK_HASH, 120},
               {SDLK_ESCAPE, 27}, {SDLK_HOME, 36},     {SDLK_LSUPER, 91}, {SDLK_RSUPER, 92},
               {SDLK_F3, 114},    {SDLK_F4, 115},      {SDLK_F6, 117},   {SDLK_F7, 118},
               {SDLK_F5, 0},      {SDLK_TAB, 0}};
  // Arrows become the phone's digits 2, 8, 4 and 6 and both Enter keys its 5; letters give
  // upper-case codes, the numpad keeps its codes 96 to 105, and 0 marks a host key with no phone
  // key, such as F5 or Tab.
  for (const auto& c : cases) EXPECT_EQ(platform::virtualKeyOf(c.sdl), c.vk) << c.sdl;
}

TEST(ShellKeys, VolumeStepsStopAtTheLimits) {
  const struct {
    uint32_t channel, up, down;
  } cases[] = {{0, 6553, 0},          {6553, 13106, 0},   {6554, 13107, 1},
               {58980, 65533, 52427}, {58981, 0xFFFF, 52428}, {0xFFFF, 0xFFFF, 58982}};
  for (const auto& c : cases) {
    // The same channel value fills both 16-bit halves, e.g. 6553 packs as 0x19991999, so both
    // channels are checked at once.
    const uint32_t both = c.channel | c.channel << 16;
    // Up adds 6553 (0 to 6553, 6554 to 13107) until near the top: 58980 lands at 65533, but 58981
    // goes straight to 0xFFFF, which then stays.
    EXPECT_EQ(Shell::volumeUp(both), c.up | c.up << 16) << c.channel;
    // Down takes 6553 away and stops at zero: 6554 gives 1, 6553 gives 0 and 0xFFFF gives 58982.
    EXPECT_EQ(Shell::volumeDown(both), c.down | c.down << 16) << c.channel;
  }
  // The channels step on their own.
  EXPECT_EQ(Shell::volumeUp(0xFFFF0000u), 0xFFFF1999u);
}

// What the shell itself does when a hardware key is released.
TEST_F(ShellTest, HardwareKeyActionsOnRelease) {
  const struct {
    uint32_t vk;
    bool iconify, minimize;
    const char* launch;
  } cases[] = {{36, true, true, nullptr},  {27, true, true, nullptr},   {91, true, true, nullptr},
               {115, true, false, nullptr}, {92, false, true, nullptr}, {13, false, false, nullptr},
               {114, false, false, "shell-execute \\Windows\\cprog.exe"}, {65, false, false, nullptr}};
  for (const auto& c : cases) {
    // Each case starts from an empty trace and with the window in front, since an earlier case's
    // iconify can leave another window in front.
    clearTrace();
    platform::setForegroundWindow(shell_->windowHandle);
    platform::postKeyMessage(platform::kWmKeyUp, c.vk);
    shell_->pumpEvents(5);
    // Home, Escape and the left Windows key iconify and minimise, F4 only iconifies, the right
    // Windows key only minimises, F3 runs the launch text's program, and Enter and 'A' do nothing
    // here.
    EXPECT_EQ(traced("iconify class=KestovanGame"), c.iconify) << c.vk;
    EXPECT_EQ(traced("cmd=minimize"), c.minimize) << c.vk;
    EXPECT_EQ(traced("shell-execute"), c.launch != nullptr) << c.vk;
    if (c.launch != nullptr) {
      EXPECT_TRUE(traced(c.launch));
    }
  }
}

TEST_F(ShellTest, VolumeKeysChangeTheOutputVolume) {
  platform::setWaveOutMode(platform::WaveOutMode::null);
  // 0xE664E665 holds 58980 in the high channel and 58981 in the low one, the two values on either
  // side of the up step's jump to the top.
  ASSERT_EQ(platform::waveOutSetVolume(platform::kWaveDevice0, 0xE664E665u), platform::WaveResult::ok);
  platform::postKeyMessage(platform::kWmKeyUp, 117);
  shell_->pumpEvents(5);
  uint32_t volume = 0;
  ASSERT_EQ(platform::waveOutGetVolume(platform::kWaveDevice0, &volume), platform::WaveResult::ok);
  // F6 (117) stepped both channels up: 58980 to 65533 (0xFFFD) and 58981 to 0xFFFF.
  EXPECT_EQ(volume, 0xFFFDFFFFu);
  platform::postKeyMessage(platform::kWmKeyUp, 118);
  shell_->pumpEvents(5);
  platform::waveOutGetVolume(platform::kWaveDevice0, &volume);
  // F7 (118) steps down: 0xFFFD to 0xE664 (58980) and 0xFFFF to 0xE666 (58982).
  EXPECT_EQ(volume, 0xE664E666u);
  // The automatic mode is put back so later tests are not left in the null mode.
  platform::setWaveOutMode(platform::WaveOutMode::automatic);
}

// The video library reports the window in front from the start and sends no event for it;
// the game must hear it all the same, or the window would never show a frame.
TEST_F(ShellTest, AWindowInFrontAtStartIsActiveAndTheGameIsTold) {
  EXPECT_TRUE(shell_->active);
  // showNotify follows startApp directly, with no focus event pumped in between.
  EXPECT_NE(startLog_.find("probe: startApp\nprobe: showNotify"), std::string::npos) << startLog_;
  EXPECT_TRUE(shell_->skipFirstDeactivation) << "the phone's first deactivation is still swallowed";
  auto* canvas = static_cast<probe::ProbeCanvas*>(currentCanvas());
  canvas->run();
  const auto* panel = static_cast<const uint16_t*>(shell_->surface->pixels);
  const auto* window = static_cast<const uint16_t*>(platform::windowSurface()->pixels);
  // The panel holds game (0, 0) at index 479, its turned place, while the window surface holds it
  // at index 0.
  EXPECT_EQ(panel[479], probe::patternAt(0, 0)) << "the first frame is drawn";
  EXPECT_EQ(window[0], probe::patternAt(0, 0)) << "and shown";
}

TEST_F(ShellTest, FirstFocusLossIsSwallowedTheSecondPausesAndGainResumes) {
  // Marking the shell inactive first shows that the swallowed loss also sets it active, rather
  // than just leaving it as it was.
  shell_->active = false;
  pushFocus(false);
  pushButton(true, 1, 2);
  int64_t before = clock::millis();
  shell_->pumpEvents(5);
  EXPECT_TRUE(shell_->active);
  EXPECT_FALSE(shell_->skipFirstDeactivation);
  EXPECT_EQ(clock::millis(), before) << "the swallowed loss ends the pass without the delay";
  EXPECT_FALSE(logged("probe: pointerPressed")) << "later events wait for the next pass";
  EXPECT_FALSE(logged("probe: hideNotify"));
  shell_->pumpEvents(5);
  EXPECT_TRUE(logged("probe: pointerPressed(1, 2)"));

  pushFocus(false);
  shell_->pumpEvents(5);
  // With the first loss spent, this one pauses: the game hears hideNotify and the phone's task bar
  // and input button are shown again.
  EXPECT_FALSE(shell_->active);
  EXPECT_TRUE(logged("probe: hideNotify"));
  EXPECT_TRUE(traced("show-window class=MS_SIPBUTTON cmd=show"));
  EXPECT_TRUE(traced("show-window class=HHTaskBar cmd=show"));

  clearTrace();
  pushFocus(true);
  shell_->pumpEvents(5);
  // Regaining focus resumes the game and hides both input panel windows.
  EXPECT_TRUE(shell_->active);
  EXPECT_TRUE(logged("probe: showNotify"));
  EXPECT_TRUE(traced("show-window class=SipWndClass cmd=hide"));
  EXPECT_TRUE(traced("show-window class=MS_SIPBUTTON cmd=hide"));
}

// A desktop takes no focus away when it shows the window: once a frame is on the screen, the
// first loss is the player's (a minimise, another window clicked) and pauses the game.
TEST_F(ShellTest, AFirstFocusLossAfterAShownFramePausesTheGame) {
  // Running the canvas shows a frame, and that alone clears `skipFirstDeactivation`.
  static_cast<probe::ProbeCanvas*>(currentCanvas())->run();
  EXPECT_FALSE(shell_->skipFirstDeactivation);
  pushFocus(false);
  shell_->pumpEvents(5);
  EXPECT_FALSE(shell_->active);
  EXPECT_TRUE(logged("probe: hideNotify"));
}

TEST_F(ShellTest, MouseFocusAloneIsNoLossOfTheForeground) {
  shell_->skipFirstDeactivation = false;
  shell_->active = true;
  // The loss is flagged as mouse focus only, which leaves the game running.
  pushFocus(false, SDL_APPMOUSEFOCUS);
  shell_->pumpEvents(5);
  EXPECT_TRUE(shell_->active);
  EXPECT_FALSE(logged("probe: hideNotify"));
}

TEST_F(ShellTest, UnattendedPowerPausesAndItsEndResumes) {
  platform::setPowerState("unattended");
  shell_->pumpEvents(5);
  EXPECT_TRUE(shell_->powerPaused);
  EXPECT_TRUE(logged("probe: hideNotify"));
  EXPECT_TRUE(traced("show-window class=HHTaskBar cmd=show"));
  // Clearing the log lets the next pass prove that the unattended state, still set, is not acted
  // on twice.
  log_.clear();
  shell_->pumpEvents(5);
  EXPECT_FALSE(logged("probe: hideNotify")) << "paused once, not on every pass";
  clearTrace();
  platform::setPowerState("on");
  // Back to on, the game resumes and the task bar is hidden again.
  shell_->pumpEvents(5);
  EXPECT_FALSE(shell_->powerPaused);
  EXPECT_TRUE(logged("probe: showNotify"));
  EXPECT_TRUE(traced("show-window class=HHTaskBar cmd=hide"));
}

TEST_F(ShellTest, PowerStateIsIgnoredWhileAnotherWindowIsInFront) {
  // With the desktop in front, the unattended state changes nothing.
  platform::setForegroundWindow(platform::desktopWindow());
  platform::setPowerState("unattended");
  shell_->pumpEvents(5);
  EXPECT_FALSE(shell_->powerPaused);
  EXPECT_FALSE(logged("probe: hideNotify"));
}

TEST(ShellTouch, TouchIsTurnedByTheDisplayOrientation) {
  const struct {
    uint32_t orientation;
    int32_t x, y, gameX, gameY;
  } cases[] = {{0, 10, 20, 10, 20}, {4, 10, 20, 460, 10}, {1, 10, 20, 20, 790},
               {2, 10, 20, 10, 20}, {4, 0, 0, 480, 0},    {1, 479, 799, 799, 321}};
  for (const auto& c : cases) {
    int32_t x = c.x, y = c.y;
    // The cases fit orientation 4 turning (x, y) into (480 - y, x), so (10, 20) becomes (460, 10),
    // and orientation 1 giving (y, 800 - x), so (479, 799) becomes (799, 321); 0 and 2 leave the
    // point as it was.
    Shell::turnTouch(c.orientation, x, y);
    EXPECT_EQ(x, c.gameX) << c.orientation;
    EXPECT_EQ(y, c.gameY) << c.orientation;
  }
}

TEST_F(ShellTest, OrientationEventTurnsLaterTouchesAndOnlyTheStylusCounts) {
  platform::setDisplayOrientation(4);
  ASSERT_TRUE(platform::postOrientationEvent(480, 800));
  EXPECT_FALSE(platform::postOrientationEvent(480, 800)) << "no event without a change";
  // The pass reads the posted event and stores orientation 4 for the touches that follow.
  shell_->pumpEvents(5);
  EXPECT_EQ(shell_->orientation, 4u);
  pushButton(true, 10, 20);
  pushMotion(11, 20, SDL_BUTTON(SDL_BUTTON_LEFT));
  pushButton(false, 11, 20);
  // Neither this right-button press nor the motion with no button held reaches the game.
  pushButton(true, 30, 40, SDL_BUTTON_RIGHT);
  pushMotion(12, 20, 0);
  shell_->pumpEvents(5);
  EXPECT_TRUE(logged("probe: pointerPressed(460, 10)"));
  EXPECT_TRUE(logged("probe: pointerDragged(460, 11)"));
  EXPECT_TRUE(logged("probe: pointerReleased(460, 11)"));
  EXPECT_FALSE(logged("(440, 30)"));
  EXPECT_FALSE(logged("pointerDragged(460, 12)"));
  // Orientation 0 is restored and announced so later tests get unturned touches.
  platform::setDisplayOrientation(0);
  platform::postOrientationEvent(480, 800);
}

// Every panel pixel shows the probe's back buffer turned: game (0, 0) at panel (479, 0),
// game (799, 479) at panel (0, 799).
TEST_F(ShellTest, FlushShowsTheBackBufferTurnedOnEveryPixel) {
  shell_->active = true;
  auto* canvas = static_cast<probe::ProbeCanvas*>(currentCanvas());
  canvas->run();
  SDL_Surface* s = shell_->surface;
  ASSERT_NE(s, nullptr);
  int wrong = 0;
  for (int sy = 0; sy < Shell::kScreenHeight; sy++) {
    // Each row is found through the surface's pitch, and its pixel at column sx must be game point
    // (sy, kScreenWidth - 1 - sx).
    const auto* row = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
    for (int sx = 0; sx < Shell::kScreenWidth; sx++) {
      if (row[sx] != probe::patternAt(sy, Shell::kScreenWidth - 1 - sx)) wrong++;
    }
  }
  EXPECT_EQ(wrong, 0);
  const auto* pixels = static_cast<const uint16_t*>(s->pixels);
  EXPECT_EQ(pixels[479], probe::patternAt(0, 0));
  EXPECT_EQ(pixels[799 * 480], probe::patternAt(799, 479));
}

TEST_F(ShellTest, AnotherWindowInFrontPausesTheFlushInsteadOfShowing) {
  shell_->active = true;
  platform::setForegroundWindow(platform::desktopWindow());
  // Flushing while the desktop is in front still paints the frame, then pauses the game instead of
  // showing it.
  shell_->flushScreen();
  EXPECT_TRUE(logged("probe: paint"));
  EXPECT_TRUE(logged("probe: hideNotify"));
  EXPECT_TRUE(traced("show-window class=HHTaskBar cmd=show"));
}

// Escape minimises the game's own window; when the desktop restores it (an activation), the
// window is the foreground again before the game hears showNotify, and the next frame is
// shown rather than paused again.
TEST_F(ShellTest, AnActivationAfterTheGamesIconifyMakesItForegroundAndTheNextFlushShows) {
  shell_->skipFirstDeactivation = false;
  auto* canvas = static_cast<probe::ProbeCanvas*>(currentCanvas());
  auto* window = static_cast<uint16_t*>(platform::windowSurface()->pixels);
  // Escape's release iconifies the game's own window, which moves the foreground away.
  platform::postKeyMessage(platform::kWmKeyUp, 27);
  shell_->pumpEvents(5);
  EXPECT_TRUE(traced("iconify class=KestovanGame"));
  EXPECT_NE(platform::foregroundWindow(), shell_->windowHandle);
  pushFocus(false);
  shell_->pumpEvents(5);
  EXPECT_TRUE(logged("probe: hideNotify"));
  // Zeroing the window's first pixel lets an unchanged 0 prove that the run below copied no frame.
  window[0] = 0;
  canvas->run();
  EXPECT_EQ(window[0], 0) << "nothing is shown while minimised";

  log_.clear();
  clearTrace();
  // The shell brings its window to the front before telling the game.
  pushFocus(true, SDL_APPACTIVE);
  shell_->pumpEvents(5);
  EXPECT_EQ(platform::foregroundWindow(), shell_->windowHandle);
  EXPECT_TRUE(traced("foreground class=KestovanGame"));
  EXPECT_TRUE(logged("probe: showNotify"));
  log_.clear();
  clearTrace();
  canvas->run();
  EXPECT_EQ(window[0], probe::patternAt(0, 0)) << "the frame is shown";
  EXPECT_FALSE(logged("probe: hideNotify"));
  // No pause happened, so the task bar was neither shown nor hidden.
  EXPECT_FALSE(traced("HHTaskBar"));

  // Given the keyboard while already in front: nothing changes, nothing is traced.
  pushFocus(true, SDL_APPINPUTFOCUS);
  shell_->pumpEvents(5);
  EXPECT_FALSE(traced("foreground"));
}

TEST_F(ShellTest, RunLoopsUntilStopThenCloses) {
  int frames = 0;
  // `afterFlush` runs after each flushed frame; the third asks the shell to stop, so `run` returns
  // after exactly three.
  shell_->afterFlush = [&] {
    if (++frames == 3) shell_->stop();
  };
  shell_->run();
  EXPECT_EQ(frames, 3);
  // On stop the application is destroyed with destroyApp(1) and released, the window is iconified,
  // and the task bar is hidden then shown.
  EXPECT_EQ(shell_->application, nullptr);
  EXPECT_TRUE(logged("probe: destroyApp(1)"));
  EXPECT_TRUE(traced("iconify class=KestovanGame"));
  EXPECT_TRUE(traced("show-window class=HHTaskBar cmd=hide\nshow-window class=HHTaskBar cmd=show"));
}

}  // namespace
}  // namespace sorv
