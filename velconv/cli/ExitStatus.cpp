/*
 * Maps how an operation ended to velconv's exit status; Failed, and any value beyond the three
 * named ones, give 1.
 */
#include "velconv/cli/ExitStatus.h"

namespace vel {

int ExitStatusOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Succeeded:
            return kExitSuccess;
        case Outcome::Cancelled:
            return kExitCancelled;
        case Outcome::Failed:
            break;
    }
    return kExitFailure;
}

}  // namespace vel
