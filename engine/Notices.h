#pragma once
// What an operation has to tell, gathered in order while it runs: the engine's errors
// and its captioned messages. The operation never shows them; its caller takes them
// afterwards (or before it asks the user anything) and shows them its own way.
#include <cstdarg>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineNotice.h"

namespace vel {

class Notices {
public:
    // An error: the message formatted like printf, with a line break added.
    void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same, with the system's reason for `error` after the message's own text:
    // "ERROR: Opening a.csv for writing!: No space left on device".
    void SystemError(int error, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The same for a failed write, whose reason is worded as WriteError.h words it
    // ("file size limit reached" rather than "File too large").
    void WriteError(int error, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // A message under its own caption ("Password Incorrect!", "ACCESS DENIED").
    void Message(const std::string& text, const std::string& caption);
    // One given whole (as one taken from another list).
    void Add(EngineNotice notice) { list_.push_back(std::move(notice)); }

    const std::vector<EngineNotice>& List() const { return list_; }
    bool Empty() const { return list_.empty(); }
    // The notices so far, in order; none are left.
    std::vector<EngineNotice> Take();
    void Clear() { list_.clear(); }

private:
    void ErrorWithReason(const std::string& reason, const char* format, va_list args);

    std::vector<EngineNotice> list_;
};

}  // namespace vel
