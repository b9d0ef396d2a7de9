#pragma once
// The engine's two roles for tests: the progress it reports is recorded, and the
// password prompt is answered from a queue of prepared answers (nothing left means
// Cancel). What an operation had to tell is read from the engine's notices.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"

class FakeEngineUi : public vel::Progress, public vel::PasswordPrompt {
public:
    void ShowProgress(const std::string& text) override {
        status = text;
        ++statusUpdates;
    }
    std::optional<std::string> AskPassword(const std::string&) override {
        ++passwordPrompts;
        if (passwordAnswers.empty()) return std::nullopt;
        auto answer = passwordAnswers.front();
        passwordAnswers.pop_front();
        return answer;
    }

    std::string status;
    int statusUpdates = 0;
    int passwordPrompts = 0;
    std::deque<std::optional<std::string>> passwordAnswers;
};

// The texts of the engine's errors so far, in order.
inline std::vector<std::string> ErrorTexts(const vel::Engine& engine) {
    std::vector<std::string> texts;
    for (const auto& notice : engine.notices.List())
        if (notice.kind == vel::NoticeKind::Error) texts.push_back(notice.text);
    return texts;
}

// Its other messages so far, each as "caption: text".
inline std::vector<std::string> MessageTexts(const vel::Engine& engine) {
    std::vector<std::string> texts;
    for (const auto& notice : engine.notices.List())
        if (notice.kind == vel::NoticeKind::Message) texts.push_back(notice.caption + ": " + notice.text);
    return texts;
}

// Forgets the messages so far and keeps the errors.
inline void ClearMessages(vel::Engine& engine) {
    for (auto& notice : engine.notices.Take())
        if (notice.kind == vel::NoticeKind::Error) engine.notices.Add(std::move(notice));
}
