/*
 * The window owns the TMainfrm logic and exposes its widgets as public pointers. It inherits
 * MainfrmView privately, so outside code cannot call Refresh, ShowDialog, CloseDialog or Terminate
 * through the window.
 */
#pragma once
// The conversion dialog: its controls, bound to the dialog's behaviour (TMainfrm).
#include <QDialog>
#include <memory>

#include "ferrovo/logic/MainfrmView.h"
#include "ferrovo/logic/TMainfrm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace vel {

class TMainfrmWindow : public QDialog, private MainfrmView {
    Q_OBJECT

public:
    TMainfrmWindow(Registry& registry, FrontEndDialogs& dialogs, Messages& messages, SilentFailures& failures,
                   const std::string& programPath);
    ~TMainfrmWindow() override;

    // The logic lives as long as the window; the reference is never null after construction.
    TMainfrm& Logic() { return *logic_; }
    // Set once the program is to end.
    bool Terminated() const { return terminated_; }
    // panel must be 0 or 1; there is no range check.
    QString PanelText(int panel) const;

    QLineEdit *ed1, *ed2, *edt;
    QLabel *lFrom, *lTo, *lTtl, *Label1;
    QPushButton *OKbtn, *Optionsbtn, *Cancelbtn, *Editbtn;
    QCheckBox *cb, *cb2;
    QRadioButton *rbj, *rbv;
    QStatusBar* sb;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void Bind();
    void ApplyTo(QWidget* widget, const Control& control);

    // MainfrmView
    void Refresh() override;
    void ShowDialog() override;
    void CloseDialog() override;
    void Terminate() override;

    std::unique_ptr<TMainfrm> logic_;
    // Status bar labels: 0 is fixed width, 1 takes the remaining width.
    QLabel* panels_[2];
    bool terminated_ = false;
    // True while Refresh copies the logic onto the widgets, so the bound signal handlers skip
    // those changes.
    bool refreshing_ = false;
};

}  // namespace vel
