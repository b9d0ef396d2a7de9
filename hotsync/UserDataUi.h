#pragma once
// What the HotSync user directory asks of whoever shows it.
#include <string>

namespace vel {

class UserDataUi {
public:
    virtual ~UserDataUi() = default;
    // A modal box with no owner window, an error icon and OK.
    virtual void ShowUserDataError(const std::string& text, const std::string& caption) = 0;
};

}  // namespace vel
