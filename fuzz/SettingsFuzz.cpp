// VX.INI from outside: the preferences and the window settings read at start-up.
#include <cstdint>
#include <ostream>

#include "fuzz/FuzzSupport.h"
#include "velconv/logic/main/TMainForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string settings = fuzz::InputFile("VX.INI", data, size);
    fuzz::CancellingDialogs dialogs;
    vel::NoUsers users;
    std::ostream noEcho(nullptr);
    vel::TMainForm window(dialogs, users, settings, noEcho);
    window.FormCreate({});
    window.CopyPreferencesToEngine();
    (void)window.ConfigText();
    return 0;
}
