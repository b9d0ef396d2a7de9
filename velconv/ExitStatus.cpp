/*
 * Maps the final status-line text to an exit code by exact comparison; any unlisted text, errors
 * included, gives failure.
 */
#include "velconv/ExitStatus.h"

namespace vel {

int ExitStatusFor(const std::string& status) {
    if (status == "Conversion Successful!" || status == "File Read OK!") return kExitSuccess;
    if (status == "Conversion Cancelled!" || status == "Cancelled Opening file" || status == "Password Not Entered!") {
        return kExitCancelled;
    }
    return kExitFailure;
}

}  // namespace vel
