// The message box on the desktop: the presenter the windowed program gives the message box
// stand-in (device/platform/msgbox.h), so the player sees and answers the system's boxes. It
// writes in the built-in stroke font, where message_box_layout.h places the box.
//
// - While the game's window is open (platform/panel_window.h) the box is drawn in it,
//   upright as the window shows it, over the current picture; the window's pixels are put
//   back after the answer. Before that window exists (the start's refusals) the box opens a
//   small window of its own, titled with the box's caption, and shuts the video down again
//   once answered.
// - Modal: the box runs its own event loop until answered. Return or keypad Enter presses
//   the first button, Escape the last, F1 the left and F2 the right one, each on its release;
//   a click is a press and a release of mouse button 1 on the same button. The keys the box
//   took (down and up) never reach the game. Releases of keys and of the mouse button pressed
//   before the box, focus changes and a quit reach the game after it, in their order.
// - Closing the window answers as the last button; in the game's window the quit then
//   reaches the game. A termination signal ends the box at once the same way.
// - Where nobody can see a box (no display, the dummy video driver) it fails
//   (platform::kMsgBoxFailed) and shows nothing.
// Main thread only.
#pragma once

namespace sorv {

// The real program's main only: from then on every box goes to the desktop.
void enableDesktopMessageBoxes();

}  // namespace sorv
