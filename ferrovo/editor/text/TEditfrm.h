#pragma once
// The editor window's behaviour: the file it edits, its font and tab state, the status
// panels, the commands of its menus, the find and replace runs, saving and the close
// question. Its window (TEditfrmWindow) binds the menus and the text control to it.
//
// The caller reads SourceSaved (the file was saved with changes while the window was
// open), SourceSaveFailed (the last save failed) and UpdateMode (automatic update
// processing still runs; Stop clears it) when the window has closed.
#include <QString>
#include <string>

#include "ferrovo/editor/text/Bookmarks.h"
#include "ferrovo/editor/text/CaseChange.h"
#include "ferrovo/editor/text/EditorDialogs.h"
#include "ferrovo/editor/text/EditorSettings.h"
#include "ferrovo/editor/text/EditorView.h"
#include "ferrovo/editor/text/FindState.h"
#include "ferrovo/editor/text/SoftTabs.h"
#include "ferrovo/editor/text/TextBuffer.h"

namespace vel {

struct EditorParts {
    TextBuffer& re;
    Bookmarks& bookmarks;
    EditorView& view;
    EditorDialogs& dialogs;
    EditorSettings& settings;
    FindState& find;
};

class TEditfrm {
public:
    static constexpr int kMinFontSize = 6;
    static constexpr int kMaxFontSize = 24;

    explicit TEditfrm(const EditorParts& parts);

    // What the caller sets before and reads after the window.
    bool SourceSaved = false;
    bool SourceSaveFailed = false;
    bool UpdateMode = false;

    std::string EditFileName;
    int FontSize = 10;
    bool FontFixed = false;
    bool SoftTabs = true;
    int TabSize = 4;
    bool StatsSuspended = false;

    // "Ferrovo Editor [<file>]".
    QString Caption() const;
    // Loads the file into the text; false (after an error box) when it cannot be read.
    bool LoadFile(const std::string& fileName);

    void FormShow();
    // True when the window may close.
    bool FormCloseQuery();
    void FormClose();

    void reChange();
    void Stats();
    // A character typed into the text: Escape stops a replace-all run.
    void reKeyPress(QChar key);

    TabRule Tabs() const;
    QString TabSizeCaption() const;  // "&Tab Size {4}..."

    // Edit menu.
    void Date2Click();
    void DoCase(CaseKind kind);
    void Trim1Click();
    void Sort1Click();
    void SoftTabs1Click();
    void TabSize1Click();

    // Search menu.
    void Find1Click();
    void FindNext1Click();
    void FindDialog1Find();
    void Replace1Click();
    void ReplaceDialog1Find();
    void Set1Click(int bookmark);  // 1 .. 3
    void GoTo1Click(int bookmark);

    // View menu; FontChange's tag 1 shrinks, 2 grows.
    void FontChange(int tag);
    void FixedFont1Click();
    void Wordwrap1Click();

    // File menu and Stop. Save1Click is true when the file was written.
    bool Save1Click();
    void Print1Click();
    void Stop1Click();

private:
    // Panel 0: the selection's length, or the caret's line and column. The line of a
    // long wrapped text may need its lines counted first: that is done a stretch at a
    // time while the window is idle, the panel empty until the line is known.
    void ShowCaretPlace();
    static constexpr int kLineEffort = 20000;
    bool caretPlacePending_ = false;

    void ApplyTabs();
    void SetFont();
    // Replace All from the match at first: that match and every later one in one pass
    // over the text, put into the text as one change (one step to undo). Between
    // stretches of replacements the waiting window events run; when they brought an
    // Escape the run stops there. The number of replacements made.
    int ReplaceOnwards(int first, const QString& replacement);
    // How many a replace run replaced, in the hint panel (the boxes keep their texts).
    void ShowReplacedCount(int replaced);
    static constexpr int kReplaceChunk = 4096;
    std::string NotFoundText() const;
    // "3 replacements of "a" made.": the end of a run that replaced something.
    std::string ReplacedText(int replaced) const;
    void ShowEscapeNotice();
    void ShowWordWrapPanel();
    std::string ContinueQuestion() const;

    TextBuffer& re_;
    Bookmarks& bookmarks_;
    EditorView& view_;
    EditorDialogs& dialogs_;
    EditorSettings& settings_;
    FindState& find_;
};

}  // namespace vel
