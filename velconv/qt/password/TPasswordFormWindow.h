#pragma once
// The password prompt's window: one masked edit, OK and Cancel, shown modally.
#include <QDialog>
#include <string>

#include "velconv/logic/password/TPasswordForm.h"

class QLineEdit;
class QPushButton;

namespace vel {

class TPasswordFormWindow : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordFormWindow(QWidget* parent = nullptr);

    // The password typed before OK, Windows-1252; empty after Cancel.
    const std::string& EnteredPassword() const { return logic_.EnteredPassword(); }

    QLineEdit* Edit1() const { return edit1_; }
    QPushButton* OKPasswordButton() const { return okPasswordButton_; }
    QPushButton* CancelPasswordButton() const { return cancelPasswordButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void OKPasswordButtonClick();
    void CancelPasswordButtonClick();

    QLineEdit* edit1_;
    QPushButton* okPasswordButton_;
    QPushButton* cancelPasswordButton_;
    TPasswordForm logic_;
};

}  // namespace vel
