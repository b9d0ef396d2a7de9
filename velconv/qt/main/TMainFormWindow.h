#pragma once
// The main window's widgets over TMainForm: the five pages, their controls and
// the status line. Every control passes what the user does to the logic's handler
// of that control, and after every handler the logic's state is shown again.
#include <QMainWindow>
#include <string>
#include <vector>

#include "velconv/logic/main/TMainForm.h"
#include "velconv/logic/view/ViewPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vel {

class HintLabel;
class ViewPageWidget;

class TMainFormWindow : public QMainWindow {
    Q_OBJECT
public:
    TMainFormWindow(TMainForm& logic, ViewPage& viewPage, QWidget* parent = nullptr);

    // The logic's start-up (the command line included; a lone database is viewed),
    // shown in the controls. Returns the command that ran.
    int FormCreate(const std::vector<std::string>& args);
    // The logic's state into the controls.
    void Refresh();
    // The status line.
    void ShowStatus(const QString& text);
    QString StatusText() const;
    // The hint of the control under the pointer, shown beside the status line.
    QString HintText() const;

    QTabWidget* PageControl() const { return pageControl_; }
    ViewPageWidget* ViewPdbPage() const { return viewPageWidget_; }
    // True while a conversion, view or printout runs.
    bool Busy() const { return busy_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget* MakeToCsvPage();
    QWidget* MakeToPdbPage();
    QWidget* MakePreferencesPage();
    QWidget* MakeAboutPage();
    QWidget* MakeFileGroup(QLineEdit* input, const char* inputLabel, QPushButton* browseInput,
                           QLineEdit* output, const char* outputLabel, QPushButton* browseOutput);
    void BindControls();
    void BindFileName(QLineEdit* edit, void (TMainForm::*set)(const FileName&));
    void BindFileName(QLineEdit* edit, FileName& field);
    void Run(void (TMainForm::*handler)());
    void RunOperation(Outcome (TMainForm::*handler)());
    void SetBusy(bool busy);
    void RefreshToCsvPage();
    void RefreshToPdbPage();
    void RefreshPreferencesPage();
    void RefreshTitle();

    TMainForm& logic_;
    ViewPage& viewPage_;
    QTabWidget* pageControl_;
    QLabel* statusLine_;
    HintLabel* hintLine_;
    bool busy_ = false;

    QWidget* toCsvPage_;
    QLineEdit* pdbFileName_;
    QPushButton* browsePDB_;
    QLineEdit* csvFileName_;
    QPushButton* browseCSV_;
    QCheckBox* useQuotes_;
    QCheckBox* firstRecordFieldNames_;
    QPushButton* toCSVButton_;

    QWidget* toPdbPage_;
    QLineEdit* csvFileName2_;
    QPushButton* browseCSV2_;
    QLineEdit* pdbFileName2_;
    QPushButton* browsePDB2_;
    QLineEdit* databaseName_;
    QCheckBox* autoInstallCheck_;
    QComboBox* pdbUsers_;
    QCheckBox* hasFieldNames_;
    QRadioButton* createTextFields_;
    QRadioButton* usePDBFile_;
    QLabel* enterPDBFileName_;
    QLineEdit* pdbFileForInfo_;
    QPushButton* browsePDBFileToUse_;
    QPushButton* toPDBButton_;

    ViewPageWidget* viewPageWidget_;

    QWidget* preferencesPage_;
    QComboBox* dateFormat_;
    QComboBox* timeFormat_;
    QLineEdit* csvSeparator_;
    QComboBox* csvEncoding_;
};

}  // namespace vel
