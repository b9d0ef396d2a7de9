/*
 * Holds one shared write fault that setters replace and readers see, and raises its signal only at
 * the Created point.
 */
#include "platform/WriteFault.h"

#include <csignal>

namespace vel {

namespace {

WriteFault& Fault() {
    static WriteFault fault;
    return fault;
}

}  // namespace

void SetWriteFault(const WriteFault& fault) { Fault() = fault; }

const WriteFault& CurrentWriteFault() { return Fault(); }

void RaiseFaultSignal(const WriteFault& fault) {
    if (fault.point == WriteFaultPoint::Created && fault.signal != 0) std::raise(fault.signal);
}

}  // namespace vel
