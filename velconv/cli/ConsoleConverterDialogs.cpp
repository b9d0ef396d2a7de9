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
    if (!console_.ShowsProgress() && !console_.LastProgress().empty() && text == "ERROR:In Conversion!") {
        console_.Err() << console_.LastProgress() << '\n';
    }
    console_.ShowStatus(text);
}

}  // namespace vel
