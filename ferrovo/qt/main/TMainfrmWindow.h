#pragma once
// The conversion dialog: its controls, bound to the dialog's behaviour (TMainfrm).
// The controls keep the names the dialog's texts and tests know them by (ed1 the
// source, ed2 the target, edt the title, cb the follow-up, cb2 the information file,
// rbj and rbv the database kind), as members and as object names.
#include <QDialog>
#include <memory>

#include "ferrovo/logic/main/MainfrmView.h"
#include "ferrovo/logic/main/TMainfrm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace vel {
class HintPanel;
}  // namespace vel

namespace vel::ferrovo {

class TMainfrmWindow : public QDialog, private MainfrmView {
    Q_OBJECT

public:
    TMainfrmWindow(Registry& registry, const FrontEndDialogs& dialogs, Messages& messages,
                   SilentFailures& failures, const std::string& programPath);
    ~TMainfrmWindow() override;

    TMainfrm& Logic() { return *logic_; }
    // Set once the program is to end.
    bool Terminated() const { return terminated_; }
    QString PanelText(int panel) const;
    // The notice of what was made, while it is shown; null otherwise.
    const QLabel* MadeNotice() const { return madeNotice_.get(); }

    QLineEdit *ed1, *ed2, *edt;
    QLabel *lFrom, *lTo, *lTtl, *Label1;
    QPushButton *OKbtn, *Optionsbtn, *Cancelbtn, *Editbtn;
    QCheckBox *cb, *cb2;
    QRadioButton *rbj, *rbv;
    QStatusBar* sb;

    // Escape: the dialog closes, as with the Close button or the close box.
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateEdits(QWidget* client);
    void CreateStatusBar();
    void LayOut(QWidget* client);
    void Bind();
    void ApplyTo(QWidget* widget, const Control& control);
    void ShowEdits();
    void ShowBoxes();

    // MainfrmView
    void Refresh() override;
    void Reveal() override;
    void CloseDialog() override;
    void Terminate() override;

    std::unique_ptr<TMainfrm> logic_;
    HintPanel* hints_;                    // status panel 0: hints and progress
    QLabel* editorPanel_;                 // status panel 1: the editor setting
    std::unique_ptr<QLabel> madeNotice_;  // what was made, in view a moment at the end
    bool terminated_ = false;
    bool refreshing_ = false;
};

}  // namespace vel::ferrovo
