#pragma once
// Whether a graphical display is there to open windows on.
#include <cstdlib>

namespace vel {

// True when DISPLAY or WAYLAND_DISPLAY names one.
inline bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace vel
