/*
 * Keeps one process-wide table of windows, seeded with the phone's fixed windows and extended by
 * createAppWindow, which also takes the instance locks for the window's title. A window of another
 * process has no entry: findWindow gives it a handle from kForeignWindowBase upward that indexes
 * foreignTitles, and only while that process holds the title's locks. Every handle is even and
 * callers may set the low bit, so each lookup masks it off first. The foreground is a plain handle
 * that falls back to the desktop when the front window is minimised, iconified or destroyed.
 */
#include "device/platform/windows.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <map>
#include <vector>

#include "device/platform/host_desktop.h"
#include "device/platform/instance_locks.h"
#include "device/platform/trace.h"

namespace sorv::platform {
namespace {

struct Window {
  WindowHandle handle;
  std::string className;
  std::string title;
  bool visible;
  bool appWindow;  // made by createAppWindow (the phone's own windows always stay)
};

// Handles of windows found in other processes; they cannot be shown or hidden from here.
constexpr WindowHandle kForeignWindowBase = 0x10000;

struct WindowTable {
  std::vector<Window> windows;
  std::vector<std::string> foreignTitles;
  // Only titles whose locks this process took are keys; dropping a title's locks must also erase
  // its key, or heldElsewhere would go on treating the title as this process's own.
  std::map<std::string, std::vector<HeldLock>> heldLocks;  // title -> its locks, held by this process
  // Handles are dealt out two apart from 2, so 0 stays kNoWindow: after reset the desktop is 2,
  // the task bar 4, the input panel 6 and its button 8, and the first app window 10.
  WindowHandle nextHandle = 0;
  WindowHandle desktop = kNoWindow;
  WindowHandle foreground = kNoWindow;

  // The table lives in the function-local static of table(), so it is built on first use and
  // destroyed at exit, which runs the destructor's lock release.
  WindowTable() { reset(); }
  // exit() from anywhere (the quit event, the end of a run) still removes the runtime lock file.
  ~WindowTable() {
    for (auto& [title, locks] : heldLocks) dropLocks(locks);
  }

  // Locks are dropped before the map is cleared, so no lock outlives its entry.
  void reset() {
    for (auto& [title, locks] : heldLocks) dropLocks(locks);
    heldLocks.clear();
    windows.clear();
    foreignTitles.clear();
    nextHandle = 2;  // even handles: the low bit is free for the "bring to front" habit
    desktop = add("DesktopExplorerWindow", "Desktop", false);
    add("HHTaskBar", "", false);
    add("SipWndClass", "", false);
    add("MS_SIPBUTTON", "", false);
    foreground = desktop;
  }

  // Every new window starts visible.
  WindowHandle add(const char* className, const char* title, bool appWindow) {
    WindowHandle h = nextHandle;
    nextHandle += 2;
    windows.push_back({h, className != nullptr ? className : "", title != nullptr ? title : "", true, appWindow});
    return h;
  }

  // Both 4 and 5 find the window with handle 4; a foreign handle has no entry here and gives null.
  Window* find(WindowHandle h) {
    for (Window& w : windows) {
      if (w.handle == (h & ~WindowHandle{1})) return &w;
    }
    return nullptr;
  }
};

WindowTable& table() {
  static WindowTable t;
  return t;
}

// True when another process holds the title's locks.
bool heldElsewhere(const char* title) {
  // A title whose locks this process holds is never reported as held elsewhere, so the game never
  // finds its own window as a foreign one.
  return table().heldLocks.count(title) == 0 && locksHeldElsewhere(title);
}

const char* commandName(int32_t command) {
  switch (command) {
    case kSwHide: return "hide";
    case kSwShow: return "show";
    case kSwMinimize: return "minimize";
    default: return "other";
  }
}

// A foreign handle is turned back into its index in foreignTitles: 0x10002 (or 0x10003) gives
// 0x8001 - 0x8000 = 1, the second title.
std::string describe(WindowHandle h) {
  WindowTable& t = table();
  if (h >= kForeignWindowBase) {
    size_t i = h / 2 - kForeignWindowBase / 2;
    return "title=\"" + (i < t.foreignTitles.size() ? t.foreignTitles[i] : std::string()) + "\"";
  }
  Window* w = t.find(h);
  if (w == nullptr) return "window=none";
  return "class=" + w->className + (w->title.empty() ? "" : " title=\"" + w->title + "\"");
}

}  // namespace

// This process's windows are searched first, in the order they were made; a foreign window is
// matched by title alone, because no class of another process is known.
WindowHandle findWindow(const char* className, const char* title) {
  WindowTable& t = table();
  for (const Window& w : t.windows) {
    if ((className == nullptr || w.className == className) && (title == nullptr || w.title == title)) {
      return w.handle;
    }
  }
  // An empty title is refused here even when another process holds its locks.
  if (title == nullptr || *title == '\0' || !heldElsewhere(title)) return kNoWindow;
  // Each successful lookup appends the title again, so looking up the same foreign title twice
  // gives two different handles, 0x10000 and then 0x10002.
  t.foreignTitles.push_back(title);
  return kForeignWindowBase + 2 * static_cast<WindowHandle>(t.foreignTitles.size() - 1);
}

bool takeInstanceLock(const char* title, std::string* whyNone) {
  WindowTable& t = table();
  // A title already held is not locked a second time, and no reason is filled in.
  if (t.heldLocks.count(title) != 0) return true;
  std::vector<HeldLock> locks;
  std::string why;
  switch (takeLocks(title, locks, why)) {
    case LockTaking::taken:
      t.heldLocks[title] = std::move(locks);
      return true;
    case LockTaking::heldElsewhere:
      return false;
    case LockTaking::noPlace:
      if (whyNone != nullptr) *whyNone = why;
      return false;
  }
  return false;
}

// The window is made even when the locks could not be taken, so the game runs on with only the
// stderr line.
WindowHandle createAppWindow(const char* className, const char* title) {
  std::string whyNone;
  if (!takeInstanceLock(title, &whyNone)) {
    if (whyNone.empty()) {
      std::fprintf(stderr, "window: \"%s\" is held by another process\n", title);
    } else {
      std::fprintf(stderr, "window: \"%s\" cannot be locked: %s\n", title, whyNone.c_str());
    }
  }
  WindowTable& t = table();
  WindowHandle h = t.add(className, title, true);
  t.foreground = h;
  return h;
}

void destroyAppWindow(WindowHandle window) {
  WindowTable& t = table();
  for (auto it = t.windows.begin(); it != t.windows.end(); ++it) {
    // Phone windows and foreign handles never match, so they cannot be destroyed.
    if (it->handle != (window & ~WindowHandle{1}) || !it->appWindow) continue;
    auto lock = t.heldLocks.find(it->title);
    if (lock != t.heldLocks.end()) {
      dropLocks(lock->second);
      t.heldLocks.erase(lock);
    }
    // Destroying the front window hands the foreground back to the desktop.
    if (t.foreground == it->handle) t.foreground = t.desktop;
    t.windows.erase(it);
    return;
  }
}

// Returns the visibility before the command, false for an unknown or foreign handle.
bool showWindow(WindowHandle window, int32_t command) {
  Window* w = table().find(window);
  if (w == nullptr) return false;
  bool wasVisible = w->visible;
  // Every command but hide leaves the window counted as visible, minimise included.
  w->visible = command != kSwHide;
  if (command == kSwMinimize && table().foreground == w->handle) table().foreground = table().desktop;
  // This process's window is the desktop's window: minimised here, it is minimised there, so
  // that the desktop's restore can bring it back.
  if (command == kSwMinimize && w->appWindow && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_WM_IconifyWindow();
  traceEvent(std::string("show-window ") + describe(window) + " cmd=" + commandName(command));
  return wasVisible;
}

bool isWindowVisible(WindowHandle window) {
  Window* w = table().find(window);
  return w != nullptr && w->visible;
}

// Only this process's windows are checked for existence; a foreign handle returns true even when
// its index lies past foreignTitles, and then nothing is raised.
bool setForegroundWindow(WindowHandle window) {
  WindowTable& t = table();
  WindowHandle h = window & ~WindowHandle{1};
  if (h < kForeignWindowBase && t.find(h) == nullptr) return false;
  traceEvent("foreground " + describe(h));
  if (h < kForeignWindowBase) {
    t.foreground = h;
    return true;
  }
  // Another process's window: on a desktop its real window comes forward.
  size_t i = h / 2 - kForeignWindowBase / 2;
  if (i < t.foreignTitles.size()) raiseHostWindow(t.foreignTitles[i]);
  return true;
}

void windowActivated(WindowHandle window) {
  WindowTable& t = table();
  const WindowHandle h = window & ~WindowHandle{1};
  // Nothing is traced when the window is already in front or unknown.
  if (t.find(h) == nullptr || t.foreground == h) return;
  t.foreground = h;
  traceEvent("foreground " + describe(h));
}

WindowHandle foregroundWindow() { return table().foreground; }

WindowHandle desktopWindow() { return table().desktop; }

void iconifyWindow(WindowHandle window) {
  SDL_WM_IconifyWindow();
  WindowTable& t = table();
  if (t.foreground == (window & ~WindowHandle{1})) t.foreground = t.desktop;
  traceEvent("iconify " + describe(window));
}

void resetWindows() { table().reset(); }

}  // namespace sorv::platform
