#pragma once
// One thing an operation of the engine has to tell the user, handed back as a value:
// the caller shows the notices of an operation in the order they came.
#include <string>

namespace vel {

enum class NoticeKind {
    Error,    // the engine's error box: the caption "ERROR!", a warning icon and OK
    Message,  // a box with a caption of its own ("ACCESS DENIED"), a warning icon and OK
};

struct EngineNotice {
    NoticeKind kind = NoticeKind::Error;
    std::string text;     // an error's ends with a line break, as its box shows it
    std::string caption;  // "ERROR!" for an error

    bool operator==(const EngineNotice&) const = default;
};

}  // namespace vel
