#include "velconv/cli/ConsoleConverterDialogs.h"

#include <ostream>

namespace vel {

ConsoleConverterDialogs::ConsoleConverterDialogs(std::ostream& err, bool askUser, bool showProgress)
    : ConsoleDialogs(err, askUser, showProgress) {
    SetProgramName("velconv");
}

ConsoleConverterDialogs::ConsoleConverterDialogs() { SetProgramName("velconv"); }

std::optional<std::string> ConsoleConverterDialogs::AskPassword() { return ReadAnswer("Enter Password: ", false); }

void ConsoleConverterDialogs::ShowStatus(const std::string& text) {
    if (!ShowsProgress() && !LastProgress().empty() && text == "ERROR:In Conversion!") Err() << LastProgress() << '\n';
    ConsoleDialogs::ShowStatus(text);
}

}  // namespace vel
