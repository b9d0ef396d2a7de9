#include "engine/PasswordCheck.h"

namespace vel {

bool CheckPassword(Engine& engine, const std::string& database) {
    if (!engine.master.IsProtected()) return true;
    const std::string stored = engine.master.Password();
    for (;;) {
        auto typed = engine.Password().AskPassword(database);
        if (!typed) return false;
        if (*typed == stored) return true;
        // Told before the prompt comes again: the caller shows what is noticed before it asks.
        engine.notices.Message("Password Incorrect!", "ACCESS DENIED");
    }
}

}  // namespace vel
