#include "engine/PasswordCheck.h"

namespace vel {

bool CheckPassword(Engine& engine, const std::string& database) {
    if (!engine.master.IsProtected()) return true;
    const std::string stored = engine.master.Password();
    for (;;) {
        auto typed = database.empty() ? engine.Ui().AskPassword() : engine.Ui().AskPasswordFor(database);
        if (!typed) return false;
        if (*typed == stored) return true;
        engine.Ui().ShowMessage("Password Incorrect!", "ACCESS DENIED");
    }
}

}  // namespace vel
