#pragma once
// The editor window: menus, popup menu, the text control and the five status panels,
// bound to the editor's behaviour (TEditfrm). Shown modally, one file per opening;
// afterwards the caller reads SourceSaved, SourceSaveFailed and UpdateMode.
#include <QDialog>
#include <memory>
#include <string>

#include "ferrovo/editor/text/EditorDialogs.h"
#include "ferrovo/editor/text/EditorSettings.h"
#include "ferrovo/editor/text/EditorView.h"
#include "ferrovo/editor/text/FindState.h"
#include "ferrovo/editor/text/SettingsSection.h"
#include "ferrovo/editor/text/TEditfrm.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;

namespace vel {

class QtEditorDialogs;
class TSRichEdit;

class TEditfrmWindow : public QDialog, private EditorView {
    Q_OBJECT

public:
    // Without dialogs of its own the window shows Qt's; find is the search state the
    // editor windows of a run share.
    explicit TEditfrmWindow(EditorSettings& settings, EditorDialogs* dialogs = nullptr,
                            FindState& find = FindState::Program(), QWidget* parent = nullptr);
    ~TEditfrmWindow() override;

    // Loads the file and names it in the caption; false after an error box.
    bool Open(const std::string& fileName);

    bool SourceSaved() const { return editor_.SourceSaved; }
    bool SourceSaveFailed() const { return editor_.SourceSaveFailed; }
    bool UpdateMode() const { return editor_.UpdateMode; }
    void SetUpdateMode(bool on) { editor_.UpdateMode = on; }

    TEditfrm& Editor() { return editor_; }
    // Prints into this PDF file instead of on the default printer.
    void PrintToPdf(const QString& fileName) { pdfFile_ = fileName; }
    QString PanelText(int panel) const;

    TSRichEdit* re;
    QMenuBar* MainMenu1;
    QMenu* PopupMenu1;
    QStatusBar* sb;
    QAction *Save1, *Print1, *Exit1;
    QAction *Undo2, *Cut2, *Copy2, *Paste2, *Delete2, *SelectAll2, *Date2;
    QAction *Upper1, *Lower1, *Word1, *Trim1, *Sort1, *SoftTabs1, *TabSize1;
    QAction *Find1, *FindNext1, *Replace1;
    QAction* SetBookmark[3];
    QAction* GoToBookmark[3];
    QAction *SmallFont1, *MediumFont1, *FixedFont1, *WordWrap1, *Stop1;
    QAction *PopupUndo, *PopupCut, *PopupCopy, *PopupPaste, *PopupDelete, *PopupSelectAll;

    // The window is set up and placed before it first appears: a window manager takes
    // a place given before the window exists as the place of its frame.
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void BindControl();
    void Edit1Click();
    void View1Click();
    void PopupMenu1Popup();

    // EditorView
    void ShowPanel(int panel, const QString& text) override;
    void RepaintStatus() override;
    void SetBusy(bool busy) override;
    void ApplyFont(bool fixed, int pointSize) override;
    void ApplyTabs(const TabRule& rule) override;
    void ShowStopItem(bool visible, bool enabled, const QString& caption) override;
    bool HasPrinter() const override;
    bool PrintText(const std::string& jobTitle, const std::string& pdfFile) override;
    void ProcessPendingEvents() override;
    void WhenIdle(std::function<void()> step) override;
    void FocusText() override;
    void KeepSelectionShown(bool shown) override;

    SettingsSection places_;
    std::unique_ptr<QtEditorDialogs> ownDialogs_;
    TEditfrm editor_;
    QLabel* panels_[5];
    QString pdfFile_;
    int busyDepth_ = 0;
    bool shown_ = false;
};

}  // namespace vel
