// The keyword command line from outside, one argument a line. Only the reading of the
// keywords runs: the conversion it may ask for would write wherever the arguments say.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "velconv/logic/main/TMainForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    fuzz::CancellingDialogs dialogs;
    vel::NoUsers users;
    std::ostream noEcho(nullptr);
    vel::TMainForm window(dialogs, users, fuzz::WorkFolder() / "VX.INI", noEcho);
    window.StartUp();
    window.ShowKeywords(vel::ReadKeywordLine(args, noEcho));
    window.CopyPreferencesToEngine();
    return 0;
}
