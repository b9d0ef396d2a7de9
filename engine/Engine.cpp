#include "engine/Engine.h"

#include <cstdarg>

#include "engine/Format.h"

namespace vel {

void Engine::ShowEngineError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = FormatV(format, args);
    va_end(args);
    ui_.ShowEngineError(message + "\n");
}

void Engine::SetStatus(const std::string& text) {
    status_ = text;
    ui_.SetStatus(status_);
}

void Engine::AppendStatus(const std::string& text) {
    status_ += text;
    ui_.SetStatus(status_);
}

}  // namespace vel
