#pragma once
// An engine that talks to the user through velconv's dialogs: its progress goes to
// the progress role given (the status line), its password prompt is the dialogs', and
// what its operations have to tell is shown as message boxes (ShowNotices) when the
// caller says so, and before every prompt, so that the boxes keep their order with
// the prompts ("Password Incorrect!" comes before the prompt is shown again).
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "velconv/logic/ConverterDialogs.h"
#include "velconv/logic/EngineNotices.h"

namespace vel {

class DialogsEngine : private PasswordPrompt {
public:
    DialogsEngine(ConverterDialogs& dialogs, Progress& progress)
        : dialogs_(dialogs), engine_(progress, *this) {}
    DialogsEngine(const DialogsEngine&) = delete;
    DialogsEngine& operator=(const DialogsEngine&) = delete;

    Engine& GetEngine() { return engine_; }
    const Engine& GetEngine() const { return engine_; }
    // Shows what the engine's operations left to tell, and forgets it.
    void TellNotices() { ShowNotices(dialogs_, engine_.notices.Take()); }

private:
    std::optional<std::string> AskPassword(const std::string& database) override {
        TellNotices();
        return dialogs_.AskPassword(database);
    }

    ConverterDialogs& dialogs_;
    Engine engine_;
};

}  // namespace vel
