/*
 * Keeps the status text and passes each new whole text to the progress role, so a call to
 * AppendStatus shows everything set so far.
 */
#include "engine/Engine.h"

namespace vel {

void Engine::SetStatus(const std::string& text) {
    status_ = text;
    progress_.ShowProgress(status_);
}

void Engine::AppendStatus(const std::string& text) {
    status_ += text;
    progress_.ShowProgress(status_);
}

}  // namespace vel
