#pragma once
// What the engine asks of whoever shows it: a window, a console or a test.
// The engine never talks to a user in any other way.
#include <optional>
#include <string>

namespace vel {

class EngineUi {
public:
    virtual ~EngineUi() = default;

    // A modal box with the caption "ERROR!", a warning icon and OK.
    virtual void ShowEngineError(const std::string& message) = 0;

    // The main window's status line, painted at once; a window also lets
    // pending events run here so that it stays alive during long work.
    virtual void SetStatus(const std::string& text) = 0;

    // Whether a status text set now would be shown. Long operations set one for every
    // record, and building those texts can cost more than the work they describe; an
    // interface that shows them only every so often answers false in between, and the
    // operation then builds only the texts that are shown and the last one.
    virtual bool StatusDue() { return true; }

    // The password prompt: the typed text, or nothing when left without OK.
    virtual std::optional<std::string> AskPassword() = 0;
    // The same prompt, naming the database file it is for; an interface that cannot
    // show the name asks as above.
    virtual std::optional<std::string> AskPasswordFor(const std::string& /*database*/) {
        return AskPassword();
    }

    // A modal box with a caption and OK ("Password Incorrect!", "ACCESS DENIED").
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
};

}  // namespace vel
