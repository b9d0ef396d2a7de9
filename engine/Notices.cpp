/*
 * Collects notices in the order they come. Errors get the "ERROR!" caption and a trailing line
 * break, and system and write errors also get their reason appended. Take hands over the whole
 * list and leaves it empty.
 */
#include "engine/Notices.h"

#include <cstring>
#include <utility>

#include "engine/Format.h"
#include "platform/WriteError.h"

namespace vel {

namespace {

constexpr const char* kErrorCaption = "ERROR!";

}  // namespace

void Notices::Error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = FormatV(format, args);
    va_end(args);
    // The added break makes each error text end with a line break, as its box shows it.
    list_.push_back({NoticeKind::Error, message + "\n", kErrorCaption});
}

void Notices::SystemError(int error, const char* format, ...) {
    va_list args;
    va_start(args, format);
    ErrorWithReason(std::strerror(error), format, args);
    va_end(args);
}

void Notices::WriteError(int error, const char* format, ...) {
    va_list args;
    va_start(args, format);
    ErrorWithReason(WriteErrorText(error), format, args);
    va_end(args);
}

void Notices::ErrorWithReason(const std::string& reason, const char* format, va_list args) {
    std::string message = FormatV(format, args);
    // The reason goes before any trailing breaks: "Cannot open a" becomes "Cannot open a:
    // reason\n". An empty or all-break message gets the reason at its start, since npos plus one
    // is 0.
    std::size_t end = message.find_last_not_of('\n') + 1;
    message.insert(end, ": " + reason);
    list_.push_back({NoticeKind::Error, message + "\n", kErrorCaption});
}

void Notices::Message(const std::string& text, const std::string& caption) {
    list_.push_back({NoticeKind::Message, text, caption});
}

// The exchange returns the list and leaves an empty one, so each notice is taken only once.
std::vector<EngineNotice> Notices::Take() { return std::exchange(list_, {}); }

}  // namespace vel
