#include "engine/StreamOutput.h"

#include <cerrno>

namespace vel {

// errno is cleared before each step, so that a reason is the step's own; a failure
// the system gave no reason for is an input/output error.
void StreamOutput::Check() {
    if (!out_ && error_ == 0) error_ = errno ? errno : EIO;
}

void StreamOutput::Write(std::string_view bytes) {
    if (!out_) return;
    errno = 0;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check();
}

bool StreamOutput::Finish(Engine& engine) {
    if (out_) {
        errno = 0;
        out_.flush();
        Check();
    }
    if (out_) return true;
    engine.notices.WriteError(error_ ? error_ : EIO, "ERROR: Writing to standard output!");
    return false;
}

}  // namespace vel
