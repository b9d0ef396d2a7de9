/*
 * Prints each distinct failure or notice once to the given stream, and remembers in one set what
 * was already told.
 */
#include "ferrovo/logic/SilentFailures.h"

#include <cstring>

namespace vel {

void SilentFailures::Report(const std::string& what, int errorNumber) {
    // The key is the text alone, so a second failure of the same thing with another errno stays
    // quiet.
    if (!seen_.insert(what).second) return;
    err_ << "ferrovo: could not write " << what;
    if (errorNumber != 0) err_ << ": " << std::strerror(errorNumber);
    err_ << '\n';
}

void SilentFailures::Notice(const std::string& text) {
    // The leading line break keeps a notice from being silenced by an earlier failure report of
    // the same text.
    if (seen_.insert("\n" + text).second) err_ << "ferrovo: " << text << '\n';
}

}  // namespace vel
