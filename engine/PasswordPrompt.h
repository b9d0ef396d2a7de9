#pragma once
// The password role: the prompt of a protected database, the one question the engine
// asks while it works.
#include <optional>
#include <string>

namespace vel {

class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    // The typed password, or nothing when the prompt was left without OK. `database`
    // names the file it is for (empty text: none in particular); a prompt that cannot
    // show it asks all the same.
    virtual std::optional<std::string> AskPassword(const std::string& database) = 0;
};

}  // namespace vel
