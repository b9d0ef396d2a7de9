// Ferrovo: the file manager's context-menu front-end for handheld files.
#include <iostream>

#include "platform/Display.h"

int main() {
    if (!vel::HasDisplay()) {
        std::cerr << "ferrovo: no display to open its windows on (DISPLAY and WAYLAND_DISPLAY are unset)\n";
        return 2;
    }
    return 0;
}
