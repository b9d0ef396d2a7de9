#include "engine/Engine.h"

#include <cstdarg>
#include <cstring>

#include "engine/Format.h"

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
    std::string message = FormatV(format, args);
    va_end(args);
    std::size_t end = message.find_last_not_of('\n') + 1;
    message.insert(end, std::string(": ") + std::strerror(error));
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
