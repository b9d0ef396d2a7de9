#pragma once
// The engine's user interface on top of the main window's dialogs: its error box and
// password messages become message boxes, its status texts go to the status line. A
// run of the same error (the same text but for its numbers, as one per damaged record)
// is shown once, and then how many more times it came.
#include <functional>
#include <string>

#include "engine/EngineUi.h"
#include "velconv/logic/ConverterDialogs.h"

namespace vel {

class DialogsEngineUi : public EngineUi {
public:
    using StatusSink = std::function<void(const std::string&)>;

    DialogsEngineUi(ConverterDialogs& dialogs, StatusSink progress)
        : dialogs_(dialogs), progress_(std::move(progress)) {}

    void ShowEngineError(const std::string& message) override;
    void SetStatus(const std::string& text) override;
    bool StatusDue() override { return dialogs_.ProgressDue(); }
    std::optional<std::string> AskPassword() override;
    std::optional<std::string> AskPasswordFor(const std::string& database) override;
    void ShowMessage(const std::string& text, const std::string& caption) override;

    // The operation has ended: a run of repeated errors is told now.
    void EndRun();

private:
    void TellRepeats();

    ConverterDialogs& dialogs_;
    StatusSink progress_;
    std::string lastError_;  // without its digits
    long repeats_ = 0;
};

}  // namespace vel
