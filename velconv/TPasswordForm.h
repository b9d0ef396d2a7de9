#pragma once
// The password prompt: one masked edit, OK and Cancel. It is shown modally whenever
// a database with a password is exported, viewed or printed.
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace vel {

class TPasswordForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxPasswordLength = 19;

    explicit TPasswordForm(QWidget* parent = nullptr);

    // The password typed before OK, Windows-1252; empty after Cancel.
    const std::string& EnteredPassword() const { return enteredPassword_; }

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
    std::string enteredPassword_;
};

}  // namespace vel
