#pragma once
// velconv's dialogs as windows: the shared message boxes, file dialogs and status
// line, plus the password prompt and the database picker.
#include <memory>

#include "ui/qt/QtDialogs.h"
#include "velconv/logic/ConverterDialogs.h"

namespace vel {

class TPasswordFormWindow;
class TPDBSelectFormWindow;

class QtConverterDialogs : public QtDialogs, public ConverterDialogs {
public:
    QtConverterDialogs();
    using ConverterDialogs::ChooseFile;
    ~QtConverterDialogs() override;

    // Without a picker, picking counts as Cancel.
    void SetPicker(TPDBSelectFormWindow* picker) { picker_ = picker; }
    // Made on first use.
    TPasswordFormWindow& PasswordForm();

    std::optional<std::string> AskPassword() override;
    std::optional<std::string> AskPasswordFor(const std::string& database) override;
    PickerResult PickDatabase() override;

private:
    TPDBSelectFormWindow* picker_ = nullptr;
    std::unique_ptr<TPasswordFormWindow> passwordForm_;
};

}  // namespace vel
