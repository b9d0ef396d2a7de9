#pragma once
// The dialogs of one conversion among several running side by side: what it tells
// (errors, warnings, the last status text) is kept for its summary line, so that the
// reports of different files never mix; what it asks (an overwrite question, a
// password) goes to the run's own dialogs one question at a time.
#include <mutex>
#include <string>
#include <vector>

#include "velconv/logic/ConverterDialogs.h"

namespace vel {

class BatchDialogs : public ConverterDialogs {
public:
    BatchDialogs(ConverterDialogs& inner, std::mutex& asking) : inner_(inner), asking_(asking) {}

    MessageAnswer Message(const std::string& text, const std::string& caption, MessageIcon icon,
                          MessageButtons buttons) override;
    using ConverterDialogs::ChooseFile;
    std::optional<std::string> ChooseFile(const FileDialogSetup& setup, const std::string& preset) override;
    std::optional<std::string> AskPassword() override;
    PickerResult PickDatabase() override;
    void ShowStatus(const std::string& text) override { status_ = text; }
    void ShowProgress(const std::string& text) override { status_ = text; }
    bool ProgressDue() override { return false; }  // nobody watches one file's progress

    // The messages told, in order.
    const std::vector<std::string>& Told() const { return told_; }
    const std::string& LastStatus() const { return status_; }

private:
    ConverterDialogs& inner_;
    std::mutex& asking_;
    std::vector<std::string> told_;
    std::string status_;
};

}  // namespace vel
