#pragma once
// The options window: its two group boxes of controls, the user list and the
// buttons, bound to the options' behaviour (TOptionsfrm). Hints are not shown as
// pop-ups: the hint of the control under the mouse goes to the status bar sb2.
#include <QDialog>
#include <utility>
#include <vector>

#include "ferrovo/logic/options/TOptionsfrm.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;

namespace vel {

class TOptionsfrmWindow : public QDialog {
    Q_OBJECT

public:
    explicit TOptionsfrmWindow(TOptionsfrm& form, QWidget* parent = nullptr);

    // The controls' state changed in the behaviour: show it.
    void Refresh();

    QGroupBox *GroupBox2, *GroupBox1, *GroupBox3, *GroupBox4;
    QCheckBox *cbr, *cbr2, *cbr3, *cbn, *cbs;
    QPushButton* Warnbtn;
    QLineEdit *edm, *edd, *yours1, *yours2;
    QToolButton *edmbtn, *eddbtn, *yours1btn, *yours2btn;
    QRadioButton *rb11, *rb12, *rb13, *rb21, *rb22, *rb23;
    QCheckBox *cbe, *cbf, *cbf2, *cbi, *cba;
    QLabel* Label16;
    QComboBox* ComboBox1;
    QPushButton *OKbtn, *Cancelbtn, *Aboutbtn;
    QStatusBar* sb2;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* CreateMenuGroup();
    QGroupBox* CreateSetupGroup();
    QGroupBox* CreateEditorGroup(const char* caption, const char* yoursLabel, QRadioButton*& internal,
                                 QRadioButton*& system, QRadioButton*& yours, QLineEdit*& program,
                                 QToolButton*& browse);
    QLayout* CreateBottomRow();
    void SetTabOrder();
    void NameControls();
    void Bind();
    void BindEdit(QLineEdit* edit, Control& control, void (TOptionsfrm::*rule)());
    void BindBox(QAbstractButton* box, Control& control, void (TOptionsfrm::*handler)());
    void BindRadio(QRadioButton* button, Control& chosen, Control& a, Control& b);
    void BindBrowse(QToolButton* button, QLineEdit* edit, void (TOptionsfrm::*handler)());
    // Every widget with its state in the behaviour.
    std::vector<std::pair<QWidget*, const Control*>> Controls() const;

    TOptionsfrm& form_;
    bool shown_ = false;
    bool refreshing_ = false;
};

}  // namespace vel
