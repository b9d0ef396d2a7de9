#include "engine/Engine.h"

#include <cstdarg>
#include <cstring>

#include "engine/Format.h"
#include "platform/WriteError.h"

namespace vel {

void Engine::ShowEngineError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = FormatV(format, args);
    va_end(args);
    ui_.ShowEngineError(message + "\n");
}

void Engine::ShowSystemError(int error, const char* format, ...) {
    va_list args;
    va_start(args, format);
    ShowWithReason(std::strerror(error), format, args);
    va_end(args);
}

void Engine::ShowWriteError(int error, const char* format, ...) {
    va_list args;
    va_start(args, format);
    ShowWithReason(WriteErrorText(error), format, args);
    va_end(args);
}

void Engine::ShowWithReason(const std::string& reason, const char* format, va_list args) {
    std::string message = FormatV(format, args);
    std::size_t end = message.find_last_not_of('\n') + 1;
    message.insert(end, ": " + reason);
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
