/*
 * Carries out the editor window's commands on the text buffer, and reaches the window, the dialogs
 * and the stored settings only through the parts it was given. Most commands that touch the text
 * end with Stats, which refreshes the status panels unless StatsSuspended is set. Trim and sort
 * suspend the panels, show the busy cursor, and wrap their edits in BeginUpdate and EndUpdate. A
 * Finally step then restores the caret, the scroll and the panels, also when an exception leaves.
 * FormShow reads the stored font and tab values, and FormClose writes the font back.
 */
#include "ferrovo/editor/text/TEditfrm.h"

#include <QDate>
#include <QLocale>
#include <algorithm>

#include "ferrovo/editor/text/BusyCursor.h"
#include "ferrovo/editor/text/EditorFile.h"
#include "ferrovo/editor/text/LineColumn.h"
#include "ferrovo/editor/text/LineRules.h"
#include "ferrovo/editor/text/LongLines.h"
#include "ferrovo/editor/text/MessageText.h"
#include "platform/PathNames.h"
#include "platform/ReplacingFile.h"

namespace vel {

namespace {

// Tab sizes read from the settings or typed in are clamped to this range.
constexpr int kMinTabSize = 1;
constexpr int kMaxTabSize = 8;

// Runs a step when the scope ends, also when it ends by an exception.
template <typename Step>
class Finally {
public:
    explicit Finally(Step step) : step_(std::move(step)) {}
    // Locals declared before the Finally, such as a BusyCursor, are destroyed only after the step
    // has run.
    ~Finally() { step_(); }
    // Copying is refused, so the step cannot run twice.
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    Step step_;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

TEditfrm::TEditfrm(const EditorParts& parts)
    : re_(parts.re),
      bookmarks_(parts.bookmarks),
      view_(parts.view),
      dialogs_(parts.dialogs),
      settings_(parts.settings),
      find_(parts.find) {}

// The file name is in the platform's 8-bit encoding, so it is decoded before it joins the caption.
QString TEditfrm::Caption() const { return "Ferrovo Editor [" + FromMessageText(EditFileName) + "]"; }

bool TEditfrm::LoadFile(const std::string& fileName) {
    // Set before loading, so after a failed load the caption and a later save still use this name.
    EditFileName = fileName;
    BusyCursor busy(view_);
    LoadedText loaded = LoadEditorFile(fileName);
    if (!loaded.ok()) {
        ErrorMsg(dialogs_, "Cannot open file " + Quoted(fileName) + ". " + loaded.error);
        return false;
    }
    re_.SetText(loaded.text);
    if (re_.ShowsLinesSplit()) InfoMsg(dialogs_, MessageText(SplitLinesNotice()));
    return true;
}

void TEditfrm::FormShow() {
    // Stored values are clamped, so an edited or damaged setting cannot give a size outside the
    // allowed range; 10 is the value when none is stored.
    FontSize = std::clamp(settings_.ReadInteger("FontSize", 10), kMinFontSize, kMaxFontSize);
    FontFixed = settings_.ReadBool("FontFixed", false);
    SetFont();
    SoftTabs = settings_.ReadBool("SoftTabs", true);
    TabSize = std::clamp(settings_.ReadInteger("TabSize", 4), kMinTabSize, kMaxTabSize);
    ApplyTabs();
    // The Stop item is visible while UpdateMode is on, and it starts enabled.
    view_.ShowStopItem(UpdateMode, true, QStringLiteral("Stop &Automatic Update Processing"));
    // Marked unmodified after the font and tabs are applied; reChange then fills the panels from
    // that state.
    re_.SetModified(false);
    reChange();
    view_.SetBusy(false);
}

bool TEditfrm::FormCloseQuery() {
    if (!re_.Modified()) return true;
    switch (AskYesNoCancel(dialogs_, "Save modified file " + Quoted(EditFileName) + "?")) {
        case MessageAnswer::Yes:
            // A failed save keeps the window open, so the text is not lost with it.
            return Save1Click();
        case MessageAnswer::No:
            // Declining drops the changes: the text no longer counts as modified, and SourceSaved
            // is cleared.
            re_.SetModified(false);
            SourceSaved = false;
            return true;
        // Cancel, or any other answer, keeps the window open.
        default:
            return false;
    }
}

void TEditfrm::FormClose() {
    // Only the font is written on close; soft tabs and the tab size are written when they change.
    settings_.WriteInteger("FontSize", FontSize);
    settings_.WriteBool("FontFixed", FontFixed);
}

void TEditfrm::reChange() {
    view_.ShowPanel(1, re_.Modified() ? QStringLiteral("Modified") : QString());
    Stats();
}

void TEditfrm::Stats() {
    // During trim or sort the panels are left alone; those commands call Stats themselves when
    // they are done.
    if (StatsSuspended) return;
    ShowCaretPlace();
    // A replace-all run keeps its Escape notice there until it ends.
    if (!find_.ReplaceAll) ShowWordWrapPanel();
    // Panel 3 shows, for example, "Soft tabs:4", and is empty when soft tabs are off.
    view_.ShowPanel(3, SoftTabs ? QStringLiteral("Soft tabs:%1").arg(TabSize) : QString());
}

void TEditfrm::ShowWordWrapPanel() {
    view_.ShowPanel(2, re_.WordWrap() ? QStringLiteral("Word wrap") : QString());
}

void TEditfrm::ShowCaretPlace() {
    if (re_.SelLength() > 0) {
        // With a selection, panel 0 shows its length in braces, for example {12}.
        view_.ShowPanel(0, QStringLiteral("{%1}").arg(re_.SelLength()));
        return;
    }
    // While a count goes on in idle time, only a line already known is shown at once.
    if (!re_.LineReady(re_.SelStart(), caretPlacePending_ ? 0 : kLineEffort)) {
        view_.ShowPanel(0, QString());
        if (caretPlacePending_) return;
        // The flag allows only one queued idle step; while it waits, other calls clear the panel
        // and return.
        caretPlacePending_ = true;
        view_.WhenIdle([this] {
            // The flag is cleared before the call, so this call asks with kLineEffort again and
            // may queue a further step.
            caretPlacePending_ = false;
            if (!StatsSuspended) ShowCaretPlace();
        });
        return;
    }
    const int line = CurrentLine(re_);
    view_.ShowPanel(0, QStringLiteral("%1:%2").arg(line + 1).arg(CurrentColumn(re_) + 1));
}

void TEditfrm::reKeyPress(QChar key) {
    // Escape (code 27) ends a replace-all run by clearing the shared flag; any other key, or
    // Escape outside a run, does nothing here.
    if (key == QChar(27) && find_.ReplaceAll) find_.ReplaceAll = false;
}

// With soft tabs on, the rule gives TabSize spaces and Backspace unindent; with them off, a tab
// character and no unindent.
TabRule TEditfrm::Tabs() const { return SoftTabs ? TabRule{TabSize, true} : TabRule{0, false}; }

QString TEditfrm::TabSizeCaption() const { return QStringLiteral("&Tab Size {%1}...").arg(TabSize); }

void TEditfrm::ApplyTabs() {
    view_.ApplyTabs(Tabs());
    Stats();
}

void TEditfrm::SetFont() {
    UpdateBracket update(re_);
    view_.ApplyFont(FontFixed, FontSize);
}

void TEditfrm::Date2Click() {
    // Typed in place of the selection, in the locale's short date format.
    re_.ReplaceSelection(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    Stats();
}

void TEditfrm::DoCase(CaseKind kind) {
    // The top line is remembered so that the view returns there after the replacement.
    const int top = TopLine(re_);
    int start = re_.SelStart();
    int end = start + re_.SelLength();
    UpdateBracket update(re_);
    if (start == end) {
        // The caret's line, its line break included.
        int line = CurrentLine(re_);
        start = re_.LineIndex(line);
        // The range includes the line break; the last line runs to the end of the text.
        end = line + 1 < re_.LineCount() ? re_.LineIndex(line + 1) : re_.Length();
    }
    const QString original = GetTextRange(re_, start, end - start);
    const QString converted = ChangeCase(original, kind);
    // When the case change alters nothing, no edit is made.
    if (converted != original) {
        re_.Select(start, end - start);
        re_.ReplaceSelection(converted);
    }
    // The selection spans the converted text's own length.
    re_.Select(start, static_cast<int>(converted.size()));
    SetTopLine(re_, top);
    Stats();
}

void TEditfrm::Trim1Click() {
    // The panels stay untouched until the restore step clears StatsSuspended and calls Stats once.
    StatsSuspended = true;
    BusyCursor busy(view_);
    const int top = TopLine(re_);
    const int caret = re_.SelStart();
    // Lines are the file's lines while trimming.
    const bool wrapped = re_.WordWrap();
    if (wrapped) re_.SetWordWrap(false);
    re_.BeginUpdate();
    Finally restore([&] {
        if (wrapped) re_.SetWordWrap(true);
        // The caret goes back to its old offset, cut to the new length, since trimming can only
        // shorten the text.
        re_.Select(std::min(caret, re_.Length()), 0);
        SetTopLine(re_, top);
        re_.EndUpdate();
        StatsSuspended = false;
        Stats();
    });
    const QString trimmed = TrimLines(re_.Text());
    re_.Select(0, re_.Length());
    re_.ReplaceSelection(trimmed);
}

void TEditfrm::Sort1Click() {
    // With no selection the whole file is sorted, and only after the user agrees.
    if (re_.SelLength() == 0 && !AskYesNo(dialogs_, "Sort entire file (NOT UNDOABLE)?")) return;
    StatsSuspended = true;
    BusyCursor busy(view_);
    const int top = TopLine(re_);
    int start = re_.SelStart();
    const int length = re_.SelLength();
    // Sort leaves word wrap off, so that the sorted lines are the file's lines.
    if (re_.WordWrap()) re_.SetWordWrap(false);
    re_.BeginUpdate();
    // The restore step reads start and end by reference, so it selects the range finally sorted;
    // sorting keeps the block's length, so that range still fits.
    int end = re_.Length();
    Finally restore([&] {
        re_.Select(start, end - start);
        SetTopLine(re_, top);
        re_.EndUpdate();
        StatsSuspended = false;
        Stats();
    });
    if (length == 0) {
        start = 0;
    } else {
        int first = re_.LineFromChar(start);
        int last = re_.LineFromChar(start + length);
        // A selection that ends where a line begins leaves that line out.
        if (last > first && re_.LineIndex(last) == start + length) --last;
        start = re_.LineIndex(first);
        // end takes the last line's break, so every sorted line keeps one.
        end = last + 1 < re_.LineCount() ? re_.LineIndex(last + 1) : re_.Length();
    }
    const QString block = GetTextRange(re_, start, end - start);
    // The block "b\na\n" becomes "a\nb\n"; the final break is put back only when the block had
    // one.
    const QString sorted = JoinBlock(SortLines(SplitBlock(block)), block.endsWith('\n'));
    re_.Select(start, end - start);
    re_.ReplaceSelection(sorted);
}

void TEditfrm::SoftTabs1Click() {
    SoftTabs = !SoftTabs;
    // The choice is stored at once, not at close.
    settings_.WriteBool("SoftTabs", SoftTabs);
    ApplyTabs();
}

void TEditfrm::TabSize1Click() {
    std::optional<QString> entered =
        AskForValue(dialogs_, find_, FindJob::fmTabSize, QString::number(TabSize));
    // Focus returns to the text whatever the prompt's outcome.
    view_.FocusText();
    if (!entered) return;
    bool number = false;
    // Base 10, so "0x8" is refused; a number such as 20 is accepted and clamped to 8.
    int size = entered->toInt(&number, 10);
    if (!number) {
        ErrorMsg(dialogs_, "'" + MessageText(*entered) + "' is not a valid integer value");
        return;
    }
    TabSize = std::clamp(size, kMinTabSize, kMaxTabSize);
    settings_.WriteInteger("TabSize", TabSize);
    ApplyTabs();
}

void TEditfrm::Set1Click(int bookmark) {
    // Only bookmarks 1 to 3 exist; any other number is ignored.
    if (bookmark < 1 || bookmark > 3) return;
    bookmarks_.lines[bookmark - 1] = CurrentLine(re_);
    bookmarks_.columns[bookmark - 1] = CurrentColumn(re_);
}

void TEditfrm::GoTo1Click(int bookmark) {
    if (bookmark < 1 || bookmark > 3) return;
    int line = bookmarks_.lines[bookmark - 1];
    int column = bookmarks_.columns[bookmark - 1];
    // A bookmark holding a negative line or column is not followed.
    if (line < 0 || column < 0) return;
    // The line is gone to first and then the column, each clamped to the current text, so a
    // bookmark past the end lands at the nearest place.
    GoToLine(re_, line);
    GoToColumn(re_, column);
    Stats();
}

void TEditfrm::FontChange(int tag) {
    BusyCursor busy(view_);
    // Tag 1 makes the font one size smaller and tag 2 one size larger, within
    // kMinFontSize..kMaxFontSize; any other tag applies the font again unchanged.
    if (tag == 1 && FontSize > kMinFontSize) --FontSize;
    if (tag == 2 && FontSize < kMaxFontSize) ++FontSize;
    UpdateBracket update(re_);
    view_.ApplyFont(FontFixed, FontSize);
}

void TEditfrm::FixedFont1Click() {
    FontFixed = !FontFixed;
    {
        // The inner scope ends the busy cursor before Stats repaints the panels.
        BusyCursor busy(view_);
        SetFont();
    }
    Stats();
}

void TEditfrm::Wordwrap1Click() {
    // The caret offset is applied again after the switch, which drops any selection.
    const int caret = re_.SelStart();
    {
        UpdateBracket update(re_);
        re_.SetWordWrap(!re_.WordWrap());
        re_.Select(caret, 0);
    }
    Stats();
}

bool TEditfrm::Save1Click() {
    // Cleared first, so the flag tells about this save only.
    SourceSaveFailed = false;
    BusyCursor busy(view_);
    EncodedText encoded = EncodeEditorText(re_.SavedText());
    std::string problem;
    if (!encoded.ok())
        problem = "\n\nLine " + std::to_string(encoded.badLine) + " holds the character \"" +
                  MessageText(encoded.badCharacter) + "\", which cannot be saved in this file's 8-bit text.";
    // A character that cannot be encoded stops the save before any write, so the file is left as
    // it was; either failure gives one message and leaves the text modified.
    if (!encoded.ok() || !ReplaceFileContents(EditFileName, encoded.bytes)) {
        ErrorMsg(dialogs_, "Unable to save " + Quoted(EditFileName) + "." + problem);
        SourceSaveFailed = true;
        return false;
    }
    // SourceSaved is set only when the save wrote changed text; saving unmodified text leaves it
    // as it was.
    if (re_.Modified()) SourceSaved = true;
    re_.SetModified(false);
    reChange();
    return true;
}

void TEditfrm::Print1Click() {
    // An empty text is refused before any file dialog opens.
    if (re_.Length() == 0) {
        ErrorMsg(dialogs_, "Nothing to print.");
        return;
    }
    // Without a printer the text is printed into a PDF file, as velconv's print dialog
    // offers; cancelling the file dialog prints nothing.
    std::string pdf;
    if (!view_.HasPrinter()) {
        constexpr FileDialogSetup kPdf{true, "pdf", "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*"};
        // The suggested file name is the edited file's name with ".pdf".
        auto chosen = dialogs_.Files().ChooseFile(kPdf, ChangeExt(EditFileName, ".pdf"));
        if (!chosen) return;
        pdf = *chosen;
    }
    bool printed = false;
    {
        // The busy cursor ends before any error message is shown.
        BusyCursor busy(view_);
        printed = view_.PrintText(EditFileName, pdf);
    }
    if (!printed) ErrorMsg(dialogs_, "Unable to print file.");
}

void TEditfrm::Stop1Click() {
    // Once stopped, the item stays visible but disabled, with a caption that says so; nothing here
    // turns updates back on.
    UpdateMode = false;
    view_.ShowStopItem(true, false, QStringLiteral("Automatic update processing is stopped"));
}

}  // namespace vel
