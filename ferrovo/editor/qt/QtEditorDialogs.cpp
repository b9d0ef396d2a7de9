/*
 * Answers the editor's two prompts with modal Qt windows: a four-button question mapped onto
 * ReplaceAnswer, and the find form's window, reporting whether it was accepted. Each prompt holds
 * a NormalCursor while its window is open, and each window is parented to Parent().
 */
#include "ferrovo/editor/qt/QtEditorDialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "ferrovo/editor/qt/TFindfrmWindow.h"

namespace vel {

ReplaceAnswer QtEditorDialogs::AskReplace() {
    NormalCursor cursor;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QStringLiteral("Replace?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::YesToAll,
                    Parent());
    // The YesToAll button keeps its role but shows "&All", so Alt+A picks it.
    box.button(QMessageBox::YesToAll)->setText(QStringLiteral("&All"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape presses Cancel, so dismissing the box lands on the default branch below.
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // Any button other than Yes, No or All, including the box being closed, counts as Cancel.
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes:
            return ReplaceAnswer::Yes;
        case QMessageBox::No:
            return ReplaceAnswer::No;
        case QMessageBox::YesToAll:
            return ReplaceAnswer::All;
        default:
            return ReplaceAnswer::Cancel;
    }
}

bool QtEditorDialogs::ShowFindForm(TFindfrm& form) {
    NormalCursor cursor;
    TFindfrmWindow window(form, settings_, Parent());
    // True only when the form ends through accept (its OK); Cancel and Escape reject.
    return window.exec() == QDialog::Accepted;
}

}  // namespace vel
