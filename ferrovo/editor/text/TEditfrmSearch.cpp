// The editor's find and replace commands.
#include "ferrovo/editor/text/BusyCursor.h"
#include "ferrovo/editor/text/MessageText.h"
#include "ferrovo/editor/text/ReplacementText.h"
#include "ferrovo/editor/text/TEditfrm.h"
#include "ferrovo/editor/text/TFindfrm.h"

namespace vel {

std::string TEditfrm::NotFoundText() const { return "\"" + MessageText(find_.FindText) + "\" not found."; }

std::string TEditfrm::ContinueQuestion() const { return NotFoundText() + "\n\nContinue from top of file?"; }

void TEditfrm::Find1Click() {
    find_.FindText = re_.WordAtCaret();
    find_.FindMode = FindJob::fmFind;
    TFindfrm form(find_);
    if (dialogs_.ShowFindForm(form)) FindDialog1Find();
    view_.FocusText();
}

void TEditfrm::FindNext1Click() {
    if (find_.FindText.isEmpty())
        Find1Click();
    else
        FindDialog1Find();
}

void TEditfrm::FindDialog1Find() {
    for (;;) {
        int found = re_.Find(find_.FindText, re_.SelStart() + re_.SelLength());
        if (found >= 0) {
            view_.FocusText();
            re_.Select(found, static_cast<int>(find_.FindText.size()));
            return;
        }
        if (re_.SelStart() == 0) {
            InfoMsg(dialogs_, NotFoundText());
            return;
        }
        if (!AskYesNo(dialogs_, ContinueQuestion())) return;
        re_.Select(0, 0);
    }
}

void TEditfrm::Replace1Click() {
    find_.ReplaceAll = false;
    find_.FindText = re_.WordAtCaret();
    find_.FindMode = FindJob::fmReplace;
    find_.ReplaceStartPos = re_.SelStart();
    TFindfrm form(find_);
    if (dialogs_.ShowFindForm(form)) ReplaceDialog1Find();
    view_.FocusText();
}

void TEditfrm::ReplaceDialog1Find() {
    view_.KeepSelectionShown(true);
    struct EndOfRun {
        TEditfrm& editor;
        ~EndOfRun() {
            editor.view_.KeepSelectionShown(false);
            editor.find_.ReplaceAll = false;
            editor.Stats();
        }
    } endOfRun{*this};
    const QString replacement = ExpandReplacement(find_.ReplaceText);
    for (;;) {
        int found = -1;
        {
            BusyCursor busy(view_);
            found = re_.Find(find_.FindText, re_.SelStart() + re_.SelLength());
        }
        if (found >= 0) {
            view_.FocusText();
            re_.Select(found, static_cast<int>(find_.FindText.size()));
            if (find_.ReplaceAll) {
                re_.ReplaceSelection(replacement);
                view_.ProcessPendingEvents();
                continue;
            }
            switch (dialogs_.AskReplace()) {
                case ReplaceAnswer::Yes:
                    re_.ReplaceSelection(replacement);
                    continue;
                case ReplaceAnswer::No:
                    continue;
                case ReplaceAnswer::All:
                    re_.ReplaceSelection(replacement);
                    find_.ReplaceAll = true;
                    view_.ShowPanel(2, QStringLiteral("Press ESC to stop replacing..."));
                    view_.RepaintStatus();
                    continue;
                case ReplaceAnswer::Cancel:
                    return;
            }
            return;
        }
        if (find_.ReplaceStartPos <= 0) {
            InfoMsg(dialogs_, NotFoundText());
            return;
        }
        if (!AskYesNo(dialogs_, ContinueQuestion())) return;
        re_.Select(0, 0);
        find_.ReplaceStartPos = 0;
    }
}

}  // namespace vel
