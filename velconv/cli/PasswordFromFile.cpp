#include "velconv/cli/PasswordFromFile.h"

#include <cerrno>
#include <utility>

#include "engine/MasterRecord.h"
#include "platform/WholeFile.h"

namespace vel {

std::optional<std::string> ReadPasswordFile(const std::string& fileName, int& error) {
    std::string line;
    error = ReadFirstLine(fileName, line, kMostPasswordFileLine);
    if (error) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::string PasswordFileErrorText(int error) {
    if (error == EFBIG)
        return "its first line is longer than any password can be (" + std::to_string(kPasswordLength) +
               " characters)";
    return ReadErrorText(error);
}

// A box with only OK after the file's answer is held until it is clear whether the
// prompt comes back (the answer was wrong) or the run goes on.
MessageAnswer PasswordFromFile::Message(const std::string& text, const std::string& caption, MessageIcon icon,
                                        MessageButtons buttons) {
    if (notGiven_ && buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (answered_ && buttons == MessageButtons::Ok) {
        held_.push_back({text, caption, icon});
        return MessageAnswer::Ok;
    }
    Release();
    return inner_.Message(text, caption, icon, buttons);
}

std::optional<std::string> PasswordFromFile::AskPassword(const std::string& database) {
    if (!fromFile_) {
        auto typed = inner_.AskPassword(database);
        notGiven_ = !typed;
        return typed;
    }
    if (password_) {
        answered_ = true;
        return std::exchange(password_, std::nullopt);
    }
    // Asked again: the file's password was refused, and the box that said so goes.
    held_.clear();
    answered_ = false;
    notGiven_ = true;
    return std::nullopt;
}

void PasswordFromFile::ShowStatus(const std::string& text) {
    if (notGiven_) return;
    Release();
    inner_.ShowStatus(text);
}

void PasswordFromFile::ShowProgress(const std::string& text) {
    if (notGiven_) return;
    Release();
    inner_.ShowProgress(text);
}

void PasswordFromFile::Release() {
    answered_ = false;
    for (const auto& held : std::exchange(held_, {}))
        inner_.Message(held.text, held.caption, held.icon, MessageButtons::Ok);
}

}  // namespace vel
