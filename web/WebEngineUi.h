#pragma once
// The engine's two roles inside a web page's worker: nothing can be asked while the
// engine runs, so the page asks for the password first and the answer waits here;
// status texts go to the page a few times a second, as the engine sets one for every
// record. What an operation has to tell stays in the engine's notices, for the page
// to show when the operation returns.
#include <functional>
#include <optional>
#include <string>

#include "engine/PasswordPrompt.h"
#include "platform/Progress.h"

namespace vel {

struct WebMessage {
    std::string text;
    std::string caption;
};

class WebEngineUi : public Progress, public PasswordPrompt {
public:
    using ProgressSink = std::function<void(const std::string&)>;
    using Clock = std::function<double()>;  // milliseconds

    explicit WebEngineUi(Clock clock) : clock_(std::move(clock)) {}

    void ShowProgress(const std::string& text) override;
    bool ProgressDue() override;
    // The password the page asked for, given once; asked again (after a wrong one),
    // the prompt counts as left without OK, and the page asks the user anew.
    std::optional<std::string> AskPassword(const std::string& database) override;

    // Starts an operation: `password` the answer to a prompt.
    void Begin(std::optional<std::string> password, ProgressSink progress);
    // Whether the engine asked for a password during the operation.
    bool PasswordAsked() const { return asked_; }

private:
    static constexpr double kStatusEveryMs = 150;
    // The clock is a call out of the module, dear beside the work of one record: it is
    // read once every so many questions.
    static constexpr int kAsksPerClockRead = 512;

    Clock clock_;
    ProgressSink progress_;
    double lastShown_ = -1e9;
    int asks_ = 0;
    std::optional<std::string> password_;
    bool asked_ = false;
};

}  // namespace vel
