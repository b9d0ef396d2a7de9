// The editor's find and replace commands.
#include <algorithm>

#include "ferrovo/editor/text/BusyCursor.h"
#include "ferrovo/editor/text/MessageText.h"
#include "ferrovo/editor/text/ReplacementText.h"
#include "ferrovo/editor/text/TEditfrm.h"
#include "ferrovo/editor/text/TFindfrm.h"

namespace vel {

std::string TEditfrm::NotFoundText() const { return "\"" + MessageText(find_.FindText) + "\" not found."; }

std::string TEditfrm::ReplacedText(int replaced) const {
    return std::to_string(replaced) + (replaced == 1 ? " replacement" : " replacements") + " of \"" +
           MessageText(find_.FindText) + "\" made.";
}

void TEditfrm::ShowEscapeNotice() {
    view_.ShowPanel(2, QStringLiteral("Press ESC to stop replacing..."));
    view_.RepaintStatus();
}

std::string TEditfrm::ContinueQuestion() const { return NotFoundText() + "\n\nContinue from top of file?"; }

// Find1Click fills the search text from the selection or the word at the caret. The form's OK
// writes the typed text back, and its Cancel clears the text; only an accepted form starts a
// search.
void TEditfrm::Find1Click() {
    find_.FindText = re_.WordAtCaret();
    find_.FindMode = FindJob::fmFind;
    TFindfrm form(find_);
    if (dialogs_.Prompts().ShowFindForm(form)) FindDialog1Find();
    view_.FocusText();
}

void TEditfrm::FindNext1Click() {
    if (find_.FindText.isEmpty())
        Find1Click();
    else
        FindDialog1Find();
}

// The search starts at the end of the selection, so a repeated Find Next steps past the match it
// just selected. When nothing is found, the loop either reports that, or wraps to the top once the
// user agrees.
void TEditfrm::FindDialog1Find() {
    for (;;) {
        int found = re_.Find(find_.FindText, re_.SelStart() + re_.SelLength());
        if (found >= 0) {
            view_.FocusText();
            re_.Select(found, static_cast<int>(find_.FindText.size()));
            return;
        }
        // A selection at the top leaves nothing before it to search, so no wrap is offered.
        if (re_.SelStart() == 0) {
            InfoMsg(dialogs_, NotFoundText());
            return;
        }
        if (!AskYesNo(dialogs_, ContinueQuestion())) return;
        // Collapsing the selection to 0 makes the next pass search from the first character.
        re_.Select(0, 0);
    }
}

void TEditfrm::Replace1Click() {
    find_.ReplaceAll = false;
    find_.FindText = re_.WordAtCaret();
    find_.FindMode = FindJob::fmReplace;
    find_.ReplaceStartPos = re_.SelStart();
    TFindfrm form(find_);
    if (dialogs_.Prompts().ShowFindForm(form)) ReplaceDialog1Find();
    view_.FocusText();
}

// For example, with the text "a-a-a", the find text "a", the replacement "bb" and first 0, the
// loop builds "bb", then "bb-bb", then "bb-bb-bb", with copied at 5. The range 0..5 is then
// swapped for it, and the count is 3.
int TEditfrm::ReplaceOnwards(int first, const QString& replacement) {
    const QString text = re_.Text();
    const qsizetype needle = find_.FindText.size();
    QString replaced;
    replaced.reserve(text.size() - first);
    qsizetype copied = first;  // the text before this is in replaced
    qsizetype match = first;
    int count = 0;
    int nextCheck = 2;
    while (match >= 0) {
        replaced.append(QStringView(text).mid(copied, match - copied)).append(replacement);
        copied = match + needle;
        ++count;
        // The waiting events run after the first replacements, then after ever longer
        // stretches of them: an Escape is seen at once, and costs the run little.
        if (count == nextCheck) {
            // The checks come at counts 2, 4, 8, ... 4096, then every 4096 (8192, 12288, ...).
            nextCheck += std::min(nextCheck, kReplaceChunk);
            view_.ProcessPendingEvents();
            // An Escape clears ReplaceAll. The loop stops, but the replacements built so far are
            // still put into the text below.
            if (!find_.ReplaceAll) break;
        }
        // The search goes on from the end of the last match, so matches never overlap and inserted
        // text is never searched. Like TextBuffer::Find, it ignores case.
        match = text.indexOf(find_.FindText, copied, Qt::CaseInsensitive);
    }
    // The status panels follow once the run ends, not at each step of the edit.
    const bool suspended = StatsSuspended;
    // The flag is saved and restored, not cleared, so a suspension the caller set stays in force.
    StatsSuspended = true;
    // The selection runs from first to the end of the last replaced match; the text after it is
    // left as it was.
    re_.Select(first, static_cast<int>(copied - first));
    re_.ReplaceSelection(replaced);
    StatsSuspended = suspended;
    return count;
}

void TEditfrm::ShowReplacedCount(int replaced) {
    if (replaced == 0) return;
    view_.ShowPanel(
        4, replaced == 1 ? QStringLiteral("1 replacement") : QStringLiteral("%1 replacements").arg(replaced));
}

// Every return path runs EndOfRun's destructor. It releases the kept selection, clears ReplaceAll,
// refreshes the panels and shows the count.
void TEditfrm::ReplaceDialog1Find() {
    view_.KeepSelectionShown(true);
    struct EndOfRun {
        TEditfrm& editor;
        int replaced = 0;
        ~EndOfRun() {
            editor.view_.KeepSelectionShown(false);
            editor.find_.ReplaceAll = false;
            editor.Stats();
            editor.ShowReplacedCount(replaced);
        }
    } endOfRun{*this};
    const QString replacement = ExpandReplacement(find_.ReplaceText);
    for (;;) {
        int found = -1;
        {
            BusyCursor busy(view_);
            // After a replacement the caret stands behind the new text, so this search resumes
            // after it.
            found = re_.Find(find_.FindText, re_.SelStart() + re_.SelLength());
        }
        if (found >= 0) {
            view_.FocusText();
            re_.Select(found, static_cast<int>(find_.FindText.size()));
            if (find_.ReplaceAll) {
                // If an Escape stopped the run, ReplaceAll is now false, and the loop goes back to
                // asking about each later match.
                endOfRun.replaced += ReplaceOnwards(found, replacement);
                continue;
            }
            switch (dialogs_.Prompts().AskReplace()) {
                case ReplaceAnswer::Yes:
                    re_.ReplaceSelection(replacement);
                    ++endOfRun.replaced;
                    continue;
                case ReplaceAnswer::No:
                    // The skipped match stays selected, so the next search starts after it.
                    continue;
                case ReplaceAnswer::All:
                    find_.ReplaceAll = true;
                    ShowEscapeNotice();
                    endOfRun.replaced += ReplaceOnwards(found, replacement);
                    continue;
                case ReplaceAnswer::Cancel:
                    return;
            }
            return;
        }
        // No match remains between the selection and the end of the text.
        ShowReplacedCount(endOfRun.replaced);
        // While a box is up nothing is being replaced: the panel no longer offers Escape.
        if (find_.ReplaceAll) ShowWordWrapPanel();
        // A run that began at the top, or has already wrapped (see 289), has covered the whole
        // text.
        if (find_.ReplaceStartPos <= 0) {
            // A run that replaced something tells how much; "not found" would read as a failure.
            InfoMsg(dialogs_, endOfRun.replaced > 0 ? ReplacedText(endOfRun.replaced) : NotFoundText());
            return;
        }
        if (!AskYesNo(dialogs_, ContinueQuestion())) return;
        re_.Select(0, 0);
        find_.ReplaceStartPos = 0;
        if (find_.ReplaceAll) ShowEscapeNotice();
    }
}

}  // namespace vel
