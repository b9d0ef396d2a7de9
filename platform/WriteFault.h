#pragma once
// A way for tests to make the replacing file writer fail where a real disk can fail:
// after some bytes (a full disk), at the flush, or at the rename; or to have a signal
// arrive the moment the working file exists. Without a fault set, nothing changes.
#include <cerrno>
#include <cstddef>

namespace vel {

enum class WriteFaultPoint { None, AfterBytes, Flush, Rename, Created };

struct WriteFault {
    WriteFaultPoint point = WriteFaultPoint::None;
    std::size_t afterBytes = 0;  // with AfterBytes: the bytes that still get written
    int error = ENOSPC;          // the errno the failing call reports
    int signal = 0;              // with Created: the signal raised once the working file exists
};

// Raises the fault's signal when it is set for the Created point.
void RaiseFaultSignal(const WriteFault& fault);

// Applies to every replacing file until cleared with a default WriteFault.
void SetWriteFault(const WriteFault& fault);
const WriteFault& CurrentWriteFault();

// Sets a fault for as long as it lives.
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(const WriteFault& fault) { SetWriteFault(fault); }
    ~ScopedWriteFault() { SetWriteFault({}); }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

}  // namespace vel
