#include "platform/WriteFault.h"

namespace vel {

namespace {

WriteFault& Fault() {
    static WriteFault fault;
    return fault;
}

}  // namespace

void SetWriteFault(const WriteFault& fault) { Fault() = fault; }

const WriteFault& CurrentWriteFault() { return Fault(); }

}  // namespace vel
