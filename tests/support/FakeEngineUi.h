#pragma once
// An EngineUi that records what the engine shows and answers the password prompt
// from a queue of prepared answers (nothing left means Cancel).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineUi.h"

class FakeEngineUi : public vel::EngineUi {
public:
    void ShowEngineError(const std::string& message) override { errors.push_back(message); }
    void SetStatus(const std::string& text) override {
        status = text;
        ++statusUpdates;
    }
    std::optional<std::string> AskPassword() override {
        ++passwordPrompts;
        if (passwordAnswers.empty()) return std::nullopt;
        auto answer = passwordAnswers.front();
        passwordAnswers.pop_front();
        return answer;
    }
    void ShowMessage(const std::string& text, const std::string& caption) override {
        messages.push_back(caption + ": " + text);
    }

    std::vector<std::string> errors;
    std::vector<std::string> messages;
    std::string status;
    int statusUpdates = 0;
    int passwordPrompts = 0;
    std::deque<std::optional<std::string>> passwordAnswers;
};
