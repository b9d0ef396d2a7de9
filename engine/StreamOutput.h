#pragma once
// An output written to a stream (standard output) rather than to a file: the stream
// keeps only that it failed, so the system's reason for the first failed write (a full
// disk, a closed pipe) is kept here to be told.
#include <ostream>
#include <string_view>

#include "engine/Engine.h"

namespace vel {

class StreamOutput {
public:
    explicit StreamOutput(std::ostream& out) : out_(out) {}

    void Write(std::string_view bytes);
    // Flushes the stream; true when everything was written, else false after telling
    // the reason as the engine's error.
    bool Finish(Engine& engine);

private:
    void Check();

    std::ostream& out_;
    int error_ = 0;
};

}  // namespace vel
