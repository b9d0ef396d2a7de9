#pragma once
// The engine's user interface inside a web page's worker: nothing can be asked while
// the engine runs, so the page asks first and the answers wait here. Messages are
// kept for the page to show when the operation returns; status texts go to the page
// a few times a second, as the engine sets one for every record.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineUi.h"

namespace vel {

struct WebMessage {
    std::string text;
    std::string caption;
};

class WebEngineUi : public EngineUi {
public:
    using Progress = std::function<void(const std::string&)>;
    using Clock = std::function<double()>;  // milliseconds

    explicit WebEngineUi(Clock clock) : clock_(std::move(clock)) {}

    void ShowEngineError(const std::string& message) override { messages_.push_back({message, "ERROR!"}); }
    void SetStatus(const std::string& text) override;
    bool StatusDue() override;
    // The password the page asked for, given once; asked again (after a wrong one),
    // the prompt counts as left without OK, and the page asks the user anew.
    std::optional<std::string> AskPassword() override;
    void ShowMessage(const std::string& text, const std::string& caption) override {
        messages_.push_back({text, caption});
    }

    // Starts an operation: no messages yet, `password` the answer to a prompt.
    void Begin(std::optional<std::string> password, Progress progress);
    const std::vector<WebMessage>& Messages() const { return messages_; }
    // Whether the engine asked for a password during the operation.
    bool PasswordAsked() const { return asked_; }

private:
    static constexpr double kStatusEveryMs = 150;
    // The clock is a call out of the module, dear beside the work of one record: it is
    // read once every so many questions.
    static constexpr int kAsksPerClockRead = 512;

    Clock clock_;
    Progress progress_;
    double lastShown_ = -1e9;
    int asks_ = 0;
    std::vector<WebMessage> messages_;
    std::optional<std::string> password_;
    bool asked_ = false;
};

}  // namespace vel
