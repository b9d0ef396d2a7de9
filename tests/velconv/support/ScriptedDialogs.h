/*
 * Lets a test drive the main window's dialogs without a user. A box offering only Ok consumes no
 * queued answer, so the entries in answers line up only with boxes that offer a choice. Status
 * texts are kept in order, progress texts are only counted, and PickDatabase returns picked
 * unchanged every time.
 */
#pragma once
// Dialogs for driving the main window in tests: every box and file dialog is written
// to a transcript, and answers come from prepared queues (an empty queue cancels).
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "velconv/logic/ConverterDialogs.h"

class ScriptedDialogs : public vel::ConverterDialogs {
public:
    vel::MessageAnswer Message(const std::string& text, const std::string& caption, vel::MessageIcon,
                               vel::MessageButtons buttons) override {
        transcript.push_back(caption + ": " + text);
        if (buttons == vel::MessageButtons::Ok) return vel::MessageAnswer::Ok;
        // With answers used up, a YesNo box gets No and every other choice of buttons gets Cancel.
        if (answers.empty())
            return buttons == vel::MessageButtons::YesNo ? vel::MessageAnswer::No
                                                         : vel::MessageAnswer::Cancel;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    using vel::ConverterDialogs::ChooseFile;
    std::optional<std::string> ChooseFile(const vel::FileDialogSetup& setup,
                                          const std::string& preset) override {
        // The kind is Save or Open joined directly to the default extension as stored, followed by
        // the preset in brackets.
        transcript.push_back(std::string("dialog ") + KindName(setup) + " [" + preset + "]");
        if (files.empty()) return std::nullopt;
        auto file = files.front();
        files.pop_front();
        return file;
    }
    std::optional<std::string> AskPassword(const std::string& database) override {
        // A prompt with an empty database name still appears in transcript but adds nothing to
        // passwordFor.
        if (!database.empty()) passwordFor.push_back(database);
        transcript.push_back("password prompt");
        if (passwords.empty()) return std::nullopt;
        auto password = passwords.front();
        passwords.pop_front();
        return password;
    }
    vel::PickerResult PickDatabase() override { return picked; }
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    void ShowProgress(const std::string&) override { ++progressTexts; }

    // The converter's four dialogs by name, told apart by direction and extension.
    static std::string KindName(const vel::FileDialogSetup& setup) {
        return std::string(setup.save ? "Save" : "Open") + setup.defaultExtension;
    }

    std::vector<std::string> transcript;
    std::deque<vel::MessageAnswer> answers;
    std::deque<std::optional<std::string>> files;
    std::deque<std::optional<std::string>> passwords;
    std::vector<std::string> passwordFor;  // the database each prompt named
    vel::PickerResult picked;
    std::vector<std::string> statuses;
    int progressTexts = 0;
};
