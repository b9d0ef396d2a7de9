#include "velconv/cli/ConsoleConverterDialogs.h"

#include <ostream>

namespace vel {

ConsoleConverterDialogs::ConsoleConverterDialogs(std::ostream& err, bool askUser, bool showProgress)
    : console_(err, askUser, showProgress) {
    console_.SetProgramName("velconv");
}

ConsoleConverterDialogs::ConsoleConverterDialogs() { console_.SetProgramName("velconv"); }

// The terminal cannot show which database asks.
std::optional<std::string> ConsoleConverterDialogs::AskPassword(const std::string&) {
    return console_.ReadAnswer("Enter Password: ", false);
}

void ConsoleConverterDialogs::ShowStatus(const std::string& text) {
    // "Please Wait- Clearing Grid..." and the like say what is under way, as progress
    // does: on a console they are progress (shown on a terminal, replaced by the next),
    // not lines of the error stream.
    if (text.rfind("Please Wait", 0) == 0) {
        console_.ShowProgress(text);
        return;
    }
    if (!console_.ShowsProgress() && !console_.LastProgress().empty() && text == "ERROR:In Conversion!") {
        console_.Err() << console_.LastProgress() << '\n';
    }
    console_.ShowStatus(text);
}

}  // namespace vel
