/*
 * Builds the modal password prompt and hands each button press to TPasswordForm, which keeps the
 * entered password. The edit is masked by the star style and capped at the logic's maximum length,
 * and the database label above it stays hidden until SetDatabase names a file. Every show runs the
 * logic's FormShow and empties the edit, so a prompt reused for a second database starts blank. OK
 * passes the typed text, converted to Windows-1252, to the logic before accepting; Cancel tells
 * the logic before rejecting.
 */
#include "velconv/qt/password/TPasswordFormWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "ui/qt/WindowTexts.h"

namespace vel {

namespace {

// Every typed character shows as "*", whatever the platform's style would draw.
class StarPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

TPasswordFormWindow::TPasswordFormWindow(QWidget* parent)
    : QDialog(parent),
      databaseLabel_(new QLabel),
      edit1_(new QLineEdit),
      okPasswordButton_(new QPushButton("&OK")),
      cancelPasswordButton_(new QPushButton("&Cancel")) {
    setWindowTitle("Password Required");
    setModal(true);
    resize(323, 140);

    auto* style = new StarPasswordStyle;
    // Parented to the dialog so the style is deleted with it, since setStyle does not take
    // ownership of the style object.
    style->setParent(this);
    edit1_->setStyle(style);
    edit1_->setEchoMode(QLineEdit::Password);
    edit1_->setMaxLength(TPasswordForm::kMaxPasswordLength);
    edit1_->setToolTip("Enter the Password for this database Here.");
    okPasswordButton_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okPasswordButton_);
    buttons->addWidget(cancelPasswordButton_);
    databaseLabel_->setObjectName("DatabaseName");
    // Plain text, so a file name that holds markup characters shows exactly as typed.
    databaseLabel_->setTextFormat(Qt::PlainText);
    databaseLabel_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(databaseLabel_);
    layout->addWidget(new QLabel("Enter Password:"));
    layout->addWidget(edit1_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(okPasswordButton_, &QPushButton::clicked, this, &TPasswordFormWindow::OKPasswordButtonClick);
    connect(cancelPasswordButton_, &QPushButton::clicked, this,
            &TPasswordFormWindow::CancelPasswordButtonClick);
}

void TPasswordFormWindow::SetDatabase(const std::string& fileName) {
    std::filesystem::path path(fileName);
    databaseLabel_->setText(fileName.empty() ? QString()
                                             : "Database: " + FileNameText(path.filename().string()));
    // For "/data/a.pdb" the label reads "Database: a.pdb" and the tip "/data"; a bare "a.pdb" has
    // an empty parent path and so an empty tip.
    databaseLabel_->setToolTip(FileNameText(path.parent_path().string()));
    databaseLabel_->setVisible(!fileName.empty());
}

void TPasswordFormWindow::showEvent(QShowEvent* event) {
    // FormShow runs on every show rather than once at construction, so each opening clears the
    // previous entry.
    QDialog::showEvent(event);
    FormShow();
}

void TPasswordFormWindow::FormShow() {
    logic_.FormShow();
    edit1_->clear();
    edit1_->setFocus();
}

void TPasswordFormWindow::OKPasswordButtonClick() {
    // The logic is told before accept(), so EnteredPassword already holds the text when the
    // dialog's exec() returns.
    logic_.OKPasswordButtonClick(ToWindows1252(edit1_->text()));
    accept();
}

void TPasswordFormWindow::CancelPasswordButtonClick() {
    // Likewise the logic hears of Cancel before reject() ends the dialog.
    logic_.CancelPasswordButtonClick();
    reject();
}

}  // namespace vel
