#pragma once
// The small input form (find, replace, tab size, handheld file title) as a window over
// its behaviour class TFindfrm. Escape is the Cancel button; the close box ends the
// form without it, and the title job has neither.
#include <QDialog>

#include "ferrovo/editor/text/EditorSettings.h"
#include "ferrovo/editor/text/SettingsSection.h"
#include "ferrovo/editor/text/TFindfrm.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vel {

class TFindfrmWindow : public QDialog {
    Q_OBJECT

public:
    TFindfrmWindow(TFindfrm& form, EditorSettings& settings, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Find1;
    QLabel* Label2;
    QLineEdit* Rep1;
    QPushButton* OKbtn;
    QPushButton* Cancelbtn;

    void done(int result) override;
    // The form is filled and placed before it first appears: a window manager takes a
    // place given before the window exists as the place of its frame.
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void Find1Change(const QString& text);
    void OKbtnClick();
    void CancelbtnClick();

    TFindfrm& form_;
    SettingsSection settings_;
    bool shown_ = false;
};

}  // namespace vel
