#pragma once
// The dialogs of one conversion among several running side by side: what it tells
// (errors, warnings, the last status text) is kept for its summary line, so that the
// reports of different files never mix; what it asks (an overwrite question, a file,
// a password) is asked through the batch's questions, on the thread that serves them.
#include <string>
#include <vector>

#include "velconv/cli/BatchQuestions.h"
#include "velconv/logic/ConverterDialogs.h"

namespace vel {

class BatchDialogs : public ConverterDialogs {
public:
    BatchDialogs(ConverterDialogs& inner, BatchQuestions& questions) : inner_(inner), questions_(questions) {}

    MessageAnswer Message(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) override;
    using ConverterDialogs::ChooseFile;
    std::optional<std::string> ChooseFile(const FileDialogSetup& setup, const std::string& preset) override;
    std::optional<std::string> AskPassword(const std::string& database) override;
    PickerResult PickDatabase() override;
    void ShowStatus(const std::string& text) override { status_ = text; }
    void ShowProgress(const std::string& text) override { status_ = text; }
    bool ProgressDue() override { return false; }  // nobody watches one file's progress

    // The messages told, in order.
    const std::vector<std::string>& Told() const { return told_; }
    const std::string& LastStatus() const { return status_; }

private:
    ConverterDialogs& inner_;
    BatchQuestions& questions_;
    std::vector<std::string> told_;
    std::string status_;
};

}  // namespace vel
