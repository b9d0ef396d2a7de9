/*
 * Begin arms each operation with a prompt answer and a progress sink. ProgressDue reads the clock
 * only every 512th ask, and ShowProgress sends at most one status per 150 ms.
 */
#include "web/WebEngineUi.h"

namespace vel {

bool WebEngineUi::ProgressDue() {
    if (!progress_ || ++asks_ < kAsksPerClockRead) return false;
    asks_ = 0;
    return clock_() - lastShown_ >= kStatusEveryMs;
}

void WebEngineUi::ShowProgress(const std::string& text) {
    if (!progress_ || clock_() - lastShown_ < kStatusEveryMs) return;
    lastShown_ = clock_();
    progress_(text);
}

std::optional<std::string> WebEngineUi::AskPassword(const std::string& /*database*/) {
    asked_ = true;
    // A second ask gets nothing.
    auto answer = std::move(password_);
    password_.reset();
    return answer;
}

void WebEngineUi::Begin(std::optional<std::string> password, ProgressSink progress) {
    password_ = std::move(password);
    progress_ = std::move(progress);
    asked_ = false;
    lastShown_ = clock_();
}

}  // namespace vel
