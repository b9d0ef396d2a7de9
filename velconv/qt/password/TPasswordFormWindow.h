#pragma once
// The password prompt's window: one masked edit, OK and Cancel, shown modally.
#include <QDialog>
#include <string>

#include "velconv/logic/password/TPasswordForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vel {

class TPasswordFormWindow : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordFormWindow(QWidget* parent = nullptr);

    // The password typed before OK, Windows-1252; empty after Cancel.
    const std::string& EnteredPassword() const { return logic_.EnteredPassword(); }

    // The database the password is for, named above the edit (its folder in the
    // tip); empty text names none.
    void SetDatabase(const std::string& fileName);
    QLabel* DatabaseLabel() const { return databaseLabel_; }

    QLineEdit* Edit1() const { return edit1_; }
    QPushButton* OKPasswordButton() const { return okPasswordButton_; }
    QPushButton* CancelPasswordButton() const { return cancelPasswordButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void OKPasswordButtonClick();
    void CancelPasswordButtonClick();

    QLabel* databaseLabel_;
    QLineEdit* edit1_;
    QPushButton* okPasswordButton_;
    QPushButton* cancelPasswordButton_;
    TPasswordForm logic_;
};

}  // namespace vel
