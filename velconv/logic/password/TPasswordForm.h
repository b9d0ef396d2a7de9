#pragma once
// The password prompt without its widgets: what it hands back after OK or Cancel.
// The prompt is shown whenever a database with a password is exported, viewed or
// printed; each showing starts empty.
#include <string>

namespace vel {

class TPasswordForm {
public:
    // The handheld keeps at most 19 characters of a password.
    static constexpr int kMaxPasswordLength = 19;

    void FormShow() { enteredPassword_.clear(); }
    // `typed` is Windows-1252; the edit never takes more than the maximum.
    void OKPasswordButtonClick(const std::string& typed) {
        enteredPassword_ = typed.substr(0, kMaxPasswordLength);
    }
    void CancelPasswordButtonClick() { enteredPassword_.clear(); }

    // The password typed before OK; empty after Cancel.
    const std::string& EnteredPassword() const { return enteredPassword_; }

private:
    std::string enteredPassword_;
};

}  // namespace vel
