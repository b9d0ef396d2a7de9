/*
 * Shows the password prompt and the database picker as modal dialogs with the normal cursor while
 * they are open.
 */
#include "velconv/qt/QtConverterDialogs.h"

#include "velconv/qt/password/TPasswordFormWindow.h"
#include "velconv/qt/picker/TPDBSelectFormWindow.h"

namespace vel {

QtConverterDialogs::QtConverterDialogs() = default;

QtConverterDialogs::~QtConverterDialogs() = default;

TPasswordFormWindow& QtConverterDialogs::PasswordForm() {
    // Made once and reused for every later prompt.
    if (!passwordForm_) passwordForm_ = std::make_unique<TPasswordFormWindow>();
    return *passwordForm_;
}

std::optional<std::string> QtConverterDialogs::AskPassword(const std::string& database) {
    NormalCursor cursor;
    TPasswordFormWindow& form = PasswordForm();
    form.SetDatabase(database);
    // Cancel gives no value, which is different from an empty password.
    if (form.exec() != QDialog::Accepted) return std::nullopt;
    return form.EnteredPassword();
}

PickerResult QtConverterDialogs::PickDatabase() {
    // Without a picker, the result is a default PickerResult.
    if (!picker_) return {};
    NormalCursor cursor;
    int result = picker_->exec();
    const TPDBSelectForm& picked = picker_->Logic();
    // The row and file name come from the picker's logic even when the dialog was not accepted.
    return {result == QDialog::Accepted, picked.PickedRow, picked.PickedFileName};
}

}  // namespace vel
