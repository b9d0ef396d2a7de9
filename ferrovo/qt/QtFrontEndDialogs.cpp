/*
 * Each role opens a modal Qt window parented to Parent(), converting the logic's Windows-1252
 * strings to QString on the way in and back on the way out.
 */
#include "ferrovo/qt/QtFrontEndDialogs.h"

#include <QApplication>
#include <QMessageBox>

#include "ferrovo/editor/qt/RunInternalEditor.h"
#include "ferrovo/qt/about/TAboutfrmWindow.h"
#include "ferrovo/qt/options/BrowseDirectoryDlg.h"
#include "ferrovo/qt/options/TOptionsfrmWindow.h"
#include "ui/qt/ScreenCursor.h"
#include "ui/qt/WindowTexts.h"
#include "ui/qt/Windows1252Text.h"

namespace vel {

void QtFrontEndDialogs::HourGlass() { screen::HourGlass(); }

void QtFrontEndDialogs::NormalCursor() { screen::NormalCursor(); }

void QtFrontEndDialogs::Asterisk() {
    // A beep callback, when one is set, takes the place of the system beep.
    if (beep)
        beep();
    else
        QApplication::beep();
}

bool QtFrontEndDialogs::AskWarningYesNo(const std::string& text, Default answer) {
    vel::NormalCursor cursor;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), FromWindows1252(text),
                    QMessageBox::Yes | QMessageBox::No, Parent());
    // The answer chosen here is the button that Enter presses.
    box.setDefaultButton(answer == Default::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtFrontEndDialogs::AskTitle(const std::string& preset) {
    auto entered = AskPilotTitle(*this, FindState::Program(), FromWindows1252(preset));
    // A cancelled prompt gives no title, and nothing is converted.
    if (!entered) return std::nullopt;
    return ToWindows1252(*entered);
}

void QtFrontEndDialogs::RunInternalEditor(const std::string& fileName, EditingFlags& flags) {
    // The flags are copied into the editor's own struct and copied back once the editor returns,
    // so its changes reach the caller.
    EditorFlags editor{flags.SourceSaved, flags.SourceSaveFailed, flags.UpdateMode};
    vel::RunInternalEditor(fileName, editor, settings_, this, Parent());
    flags = {editor.SourceSaved, editor.SourceSaveFailed, editor.UpdateMode};
}

bool QtFrontEndDialogs::ShowOptionsWindow(TOptionsfrm& form) {
    vel::NormalCursor cursor;
    TOptionsfrmWindow window(form, Parent());
    // True only when the options window ends accepted.
    return window.exec() == QDialog::Accepted;
}

std::optional<std::string> QtFrontEndDialogs::BrowseDirectory(
    const BrowseSetup& setup, const std::function<bool(const std::string&)>& okEnabled) {
    BrowseDirectoryDlg dialog(setup, okEnabled, Parent());
    // Cancel gives no folder; okEnabled is handed to the dialog to decide whether its OK may be
    // pressed.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Selection();
}

void QtFrontEndDialogs::ShowAboutBox(TAboutfrm& about) {
    TAboutfrmWindow window(about, Parent());
    window.exec();
}

}  // namespace vel
