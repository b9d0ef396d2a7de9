#pragma once
// The about box: the program's icon, its name over a grey copy that makes its
// shadow, its version and maker, the link to its documentation and a note on the
// converters, bound to the about box's behaviour (TAboutfrm).
#include <QDialog>

#include "ferrovo/logic/about/TAboutfrm.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace vel {

class TAboutfrmWindow : public QDialog {
    Q_OBJECT

public:
    explicit TAboutfrmWindow(TAboutfrm& about, QWidget* parent = nullptr);

    QGroupBox* GroupBox;
    QLabel *ProgramIcon, *ProductName, *ProductName2, *ProductVersion, *Maker, *ProductAddress, *ProductEmail,
        *Label1;
    QPushButton* Okbtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    TAboutfrm& about_;
    bool shown_ = false;
};

}  // namespace vel
