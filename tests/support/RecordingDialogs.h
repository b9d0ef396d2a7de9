#pragma once
// Dialogs that record every box (with its sound) and answer from a queue of
// prepared answers; an empty queue answers Cancel.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/Dialogs.h"

struct ShownBox {
    std::string text;
    std::string caption;
    vel::MessageIcon icon;
    vel::MessageButtons buttons;
    bool beep;
};

// Virtual, so a program's own dialogs interface can be recorded through it too.
class RecordingDialogs : public vel::Dialogs {
public:
    vel::MessageAnswer Message(const std::string& text, const std::string& caption, vel::MessageIcon icon,
                               vel::MessageButtons buttons) override {
        return MessageWithSound(text, caption, icon, buttons, false);
    }
    vel::MessageAnswer MessageWithSound(const std::string& text, const std::string& caption,
                                        vel::MessageIcon icon, vel::MessageButtons buttons,
                                        bool beep) override {
        shown.push_back({text, caption, icon, buttons, beep});
        vel::MessageAnswer answer = answers.empty() ? vel::MessageAnswer::Cancel : answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    }
    std::optional<std::string> ChooseFile(const vel::FileDialogSetup&, const std::string&) override {
        return {};
    }
    void ShowStatus(const std::string&) override {}

    // The texts of the boxes shown, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const ShownBox& box : shown) texts.push_back(box.text);
        return texts;
    }

    std::vector<ShownBox> shown;
    std::deque<vel::MessageAnswer> answers;
};
