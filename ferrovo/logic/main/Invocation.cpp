#include "ferrovo/logic/main/Invocation.h"

#include "platform/TextCase.h"

namespace vel {

namespace {

std::string Argument(const std::vector<std::string>& args, std::size_t i) {
    return i < args.size() ? args[i] : std::string();
}

}  // namespace

// The switches are tested one after the other on the current file argument (/U, then
// /E, then /D), each taking the second argument as the file.
Invocation ReadInvocation(const std::vector<std::string>& args) {
    Invocation run;
    run.FileArg = Argument(args, 0);
    if (run.FileArg.empty()) return run;
    if (EqualsNoCase(run.FileArg, "/I")) {
        run.mode = Invocation::Mode::Install;
        run.FileArg = Argument(args, 1);
        return run;
    }
    run.mode = Invocation::Mode::Convert;
    if (EqualsNoCase(run.FileArg, "/U")) {
        run.UpdateMode = true;
        run.FileArg = Argument(args, 1);
    }
    if (EqualsNoCase(run.FileArg, "/E")) run.FileArg = Argument(args, 1);
    if (EqualsNoCase(run.FileArg, "/D")) {
        run.FileArg = Argument(args, 1);
        run.DocMode = false;
    }
    return run;
}

}  // namespace vel
