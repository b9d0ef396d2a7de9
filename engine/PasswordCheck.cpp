#include "engine/PasswordCheck.h"

namespace vel {

bool CheckPassword(Engine& engine) {
    if (!engine.master.IsProtected()) return true;
    const std::string stored = engine.master.Password();
    for (;;) {
        auto typed = engine.Ui().AskPassword();
        if (!typed) return false;
        if (*typed == stored) return true;
        engine.Ui().ShowMessage("Password Incorrect!", "ACCESS DENIED");
    }
}

}  // namespace vel
