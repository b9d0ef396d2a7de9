#pragma once
// Runs one conversion request: its checks (each may ask the user to fix what is
// missing, or whether to replace an output), the engine's work, the install it asks
// for, and the status line that sums it up. The window, the keyword command line and
// the named commands all convert through here.
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/Engine.h"
#include "velconv/logic/ConverterDialogs.h"
#include "velconv/logic/Outcome.h"
#include "velconv/logic/UserDirectory.h"
#include "velconv/logic/main/ConversionRequest.h"

namespace vel {

// What a conversion talks to, and what it leaves to be told afterwards.
struct ConversionUi {
    ConverterDialogs& dialogs;
    Engine& engine;
    UserDirectory& users;
    // The status line.
    std::function<void(const std::string&)> setStatus;
    // Where an export to the stream writes.
    std::ostream* output = nullptr;

    // The output the conversion left alone because the overwrite question was answered
    // No (or could not be asked) and no other name was chosen; empty text otherwise.
    FileName outputKept;
    // Why the install the request asked for did not happen; empty text when it did, or
    // when none was asked for.
    std::string installProblem;
};

// The request may come back changed: names the user gave in the checks' dialogs.
// Failed also when the database was built but the install it asked for did not
// queue it; the status line then still tells only of the conversion.
Outcome Convert(ConversionRequest& request, ConversionUi& ui);

}  // namespace vel
