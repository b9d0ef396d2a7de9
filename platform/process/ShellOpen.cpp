#include "platform/process/ShellOpen.h"

#include "platform/process/ChildProgram.h"

namespace vel {

namespace {

// xdg-open would take a relative name that starts with "-" for an option.
std::string NotAnOption(const std::string& document) {
    return !document.empty() && document[0] == '-' ? "./" + document : document;
}

}  // namespace

bool ShellOpen(const std::string& document) {
    if (document.empty()) return false;
    return ShellOpen("xdg-open", {NotAnOption(document)}, "");
}

bool ShellOpen(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder) {
    ChildStart start = StartChild(program, arguments, folder, false);
    if (start.pid < 0) return false;
    ReleaseChild(start.pid);
    return true;
}

}  // namespace vel
