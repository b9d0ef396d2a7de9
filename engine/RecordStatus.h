#pragma once
// The status texts a long operation sets for every record it handles ("Writing Record:
// 31:....."). Building them can cost more than the work they describe, so a text is
// built only when the user interface would show it now (Progress::ProgressDue); the
// parts of the others are kept, and Finish hands over the last one unless it was
// shown. The interface thus ends with the same text as if every one had been shown.
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace vel {

class RecordStatus {
public:
    explicit RecordStatus(Engine& engine) : engine_(engine) {}
    ~RecordStatus() { Finish(); }
    RecordStatus(const RecordStatus&) = delete;
    RecordStatus& operator=(const RecordStatus&) = delete;

    // The text `prefix`, the number in decimal, then `suffix`.
    void Set(const char* prefix, long number, const char* suffix = "");
    // Extends the text at its end.
    void Append(std::string_view text) {
        if (handedOver_) {
            engine_.AppendStatus(std::string(text));
        } else {
            appended_ += text;
        }
    }
    void Finish();

private:
    std::string Text() const;

    Engine& engine_;
    bool handedOver_ = true;
    const char* prefix_ = "";
    long number_ = 0;
    const char* suffix_ = "";
    std::string appended_;
};

}  // namespace vel
