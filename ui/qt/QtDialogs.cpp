/*
 * Message boxes and file dialogs are shown with Qt's standard dialogs. Texts and file names cross
 * between byte strings and QString through FileNameText and FileNameBytes. Both kinds of dialog
 * sit over the active modal window, else over the owner when it is visible. Each holds an arrow
 * cursor while it is open. Status and progress texts reach the window through the statusLine
 * callback. Every painting processes pending events. Progress is painted at most every 50 ms.
 */
#include "ui/qt/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include "ui/qt/WindowTexts.h"

namespace vel {

namespace {

// A long conversion reports every record; painting that often would slow it down.
constexpr qint64 kProgressPaintMs = 50;

// Letters match either case: "*.txt" becomes "*.[Tt][Xx][Tt]". "*.*" becomes "*" so names without
// a dot match too.
QString AnyCaseGlob(const QString& glob) {
    if (glob == "*.*") return "*";
    QString pattern;
    for (QChar ch : glob) {
        if (ch.isLetter() && ch.toLower() != ch.toUpper())
            pattern += QString("[%1%2]").arg(ch.toUpper(), ch.toLower());
        else
            pattern += ch;
    }
    return pattern;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enumeration.
    return QMessageBox::Ok;
}

MessageAnswer AnswerOf(QMessageBox::StandardButton button, MessageButtons buttons) {
    switch (button) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            // Any other button, or none when the box closed without one: No in a YesNo box, which
            // has no Cancel, else Cancel.
            return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    }
}

}  // namespace

// Parts alternate description and globs; a last unpaired part is dropped. "Text (*.txt)|*.txt"
// gives "Text (*.txt) (*.[Tt][Xx][Tt])". Several globs are separated by ';' in the input and by a
// space in the output.
QString QtFileFilter(const char* filter) {
    const QStringList parts = QString::fromLatin1(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList globs;
        for (const QString& glob : parts[i + 1].split(';', Qt::SkipEmptyParts))
            globs << AnyCaseGlob(glob.trimmed());
        filters << parts[i] + " (" + globs.join(' ') + ")";
    }
    return filters.join(";;");
}

// Only while an override cursor (such as a busy cursor) is set is the arrow pushed over it and
// later popped; otherwise nothing changes.
NormalCursor::NormalCursor() : overridden_(QApplication::overrideCursor() != nullptr) {
    if (overridden_) QApplication::setOverrideCursor(Qt::ArrowCursor);
}

NormalCursor::~NormalCursor() {
    if (overridden_) QApplication::restoreOverrideCursor();
}

// Beeps with the platform's sound by default; it is checked before each call, so it may be left
// empty.
QtDialogs::QtDialogs() : beep(&QApplication::beep) {}

QtDialogs::~QtDialogs() = default;

namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Question:
            break;
    }
    return QMessageBox::Question;
}

}  // namespace

QWidget* QtDialogs::Parent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // An owner that is hidden would hide the dialog too, so the dialog then has no parent.
    return owner_ && owner_->isVisible() ? owner_ : nullptr;
}

MessageAnswer QtDialogs::Message(const std::string& text, const std::string& caption, MessageIcon icon,
                                 MessageButtons buttons) {
    // Plain messages sound for every icon except a question.
    return ShowMessage(text, caption, icon, buttons, icon != MessageIcon::Question);
}

MessageAnswer QtDialogs::MessageWithSound(const std::string& text, const std::string& caption,
                                          MessageIcon icon, MessageButtons buttons, bool sound) {
    return ShowMessage(text, caption, icon, buttons, sound);
}

MessageAnswer QtDialogs::ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                                     MessageButtons buttons, bool sound) {
    NormalCursor cursor;
    QMessageBox box(IconOf(icon), FileNameText(caption), FileNameText(text), ButtonsOf(buttons), Parent());
    // Blocks every window of the program, not only the parent.
    box.setWindowModality(Qt::ApplicationModal);
    bool yesNo = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
    // OkCancel also defaults to Ok.
    box.setDefaultButton(yesNo ? QMessageBox::Yes : QMessageBox::Ok);
    // Sounded before exec, which returns only when the box is closed.
    if (sound && beep) beep();
    box.exec();
    return AnswerOf(box.standardButton(box.clickedButton()), buttons);
}

std::optional<std::string> QtDialogs::ChooseFile(const FileDialogSetup& setup, const std::string& preset) {
    NormalCursor cursor;
    QFileDialog dialog(Parent());
    dialog.setAcceptMode(setup.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a new name; opening accepts only an existing file.
    dialog.setFileMode(setup.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtFileFilter(setup.filter).split(";;"));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The window asks about an existing output itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(setup.defaultExtension);
    if (!preset.empty()) {
        QFileInfo presetFile(FileNameText(preset));
        // The preset names both the folder to start in and the file selected there.
        dialog.setDirectory(presetFile.absolutePath());
        dialog.selectFile(presetFile.fileName());
    }
    // Cancel, or accepting with nothing selected, gives nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FileNameBytes(dialog.selectedFiles().constFirst());
}

void QtDialogs::ShowStatus(const std::string& text) { Paint(text); }

void QtDialogs::ShowProgress(const std::string& text) {
    // The first text is always painted, since the timer has not yet started.
    if (!ProgressDue()) return;
    Paint(text);
}

bool QtDialogs::ProgressDue() {
    return !sincePainted_.isValid() || sincePainted_.elapsed() >= kProgressPaintMs;
}

// Painted at once: the window may be in the middle of a long operation.
void QtDialogs::Paint(const std::string& text) {
    // Events are processed even without a status line, so the window stays responsive.
    if (statusLine) statusLine(FileNameText(text));
    QCoreApplication::processEvents();
    // Restarted by statuses too, so a progress text within 50 ms of a status is skipped.
    sincePainted_.restart();
}

}  // namespace vel
