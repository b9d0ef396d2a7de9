#pragma once
// Whether the display that the environment names can be reached. A DISPLAY left over
// from a closed session (an ssh login without its forwarding, tmux after logout)
// names a display that is gone, and Qt aborts a program that tries to open it; a
// program asks here first, so that it can run on the console or say so instead.
#include <string>

namespace vel {

// True when no display is named (nothing to reach), when the Wayland socket or the X
// server that WAYLAND_DISPLAY or DISPLAY names takes a connection, when a DISPLAY of
// a form not known here may still work, or when QT_QPA_PLATFORM picks a platform
// that needs no display server.
bool CanReachDisplay();

// A usable display: one is named (HasDisplay) and it can be reached.
bool DisplayUsable();

// The display named, as messages show it: DISPLAY's value, else WAYLAND_DISPLAY's.
std::string NamedDisplay();

}  // namespace vel
