/*
 * Carries the shared FindState into the form's fields and back, for the job FindMode held when the
 * form was made. FormShow fills the text, caption and labels for that job. Find1Change keeps OK
 * enabled only for acceptable text. OKbtnClick writes the field back to FindText, ReplaceText or
 * InputValue, and Cancel clears FindText.
 */
#include "ferrovo/editor/text/TFindfrm.h"

namespace vel {

TFindfrm::TFindfrm(FindState& state) : state_(state), job_(state.FindMode) {
    // The title prompt has no close box, and FormShow also disables its Cancel, so only OK can end
    // it.
    HasCloseBox = job_ != FindJob::fmTitle;
}

void TFindfrm::FormShow() {
    switch (job_) {
        case FindJob::fmFind:
            Find1 = state_.FindText;
            break;
        case FindJob::fmReplace:
            Find1 = state_.FindText;
            Caption = QStringLiteral("Replace");
            ReplaceRowVisible = true;
            break;
        case FindJob::fmTabSize:
            Find1 = state_.InputValue;
            Caption = QStringLiteral("Tab Size");
            Label1 = QStringLiteral("&Size (1..8):");
            UsesRememberedPlace = true;
            break;
        case FindJob::fmTitle:
            Find1 = state_.InputValue;
            Caption = QStringLiteral("Pilot File Title");
            Label1 = QStringLiteral("&Title (1..31 chars)");
            CancelEnabled = false;
            UsesRememberedPlace = true;
            break;
    }
    // Running the rule on the filled-in text leaves OK disabled when that text is empty.
    Find1Change(Find1);
}

void TFindfrm::Find1Change(const QString& text) {
    Find1 = text;
    // A title of 1 to 31 characters enables OK; 0 or 32 characters disable it.
    if (job_ == FindJob::fmTitle)
        OKEnabled = !text.isEmpty() && text.size() <= kMaxTitleLength;
    else
        OKEnabled = !text.isEmpty();
}

void TFindfrm::OKbtnClick() {
    switch (job_) {
        case FindJob::fmFind:
            state_.FindText = Find1;
            break;
        case FindJob::fmReplace:
            state_.FindText = Find1;
            state_.ReplaceText = Rep1;
            break;
        case FindJob::fmTabSize:
        case FindJob::fmTitle:
            state_.InputValue = Find1;
            break;
    }
}

void TFindfrm::CancelbtnClick() { state_.FindText.clear(); }

}  // namespace vel
