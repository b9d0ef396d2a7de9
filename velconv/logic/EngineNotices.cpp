/*
 * Shows a list of engine notices in order, collapsing errors that differ only in their digits. A
 * fresh RepeatedErrors is made for each call, so counts never carry over between calls. Its
 * destructor reports any pending count once the list is done.
 */
#include "velconv/logic/EngineNotices.h"

#include <string>

namespace vel {

namespace {

std::string WithoutDigits(const std::string& text) {
    std::string kept;
    for (char c : text) {
        if (c < '0' || c > '9') kept += c;
    }
    return kept;
}

// Errors that differ only in their numbers, counted after the first was shown.
class RepeatedErrors {
public:
    explicit RepeatedErrors(Dialogs& dialogs) : dialogs_(dialogs) {}
    // Reports a pending count when ShowNotices returns, after the last notice.
    ~RepeatedErrors() { TellRepeats(); }
    RepeatedErrors(const RepeatedErrors&) = delete;
    RepeatedErrors& operator=(const RepeatedErrors&) = delete;

    void Show(const EngineNotice& error) {
        // As in DialogsEngineUi, digits are dropped, so "Record 3 bad" and "Record 9 bad" are one
        // kind.
        std::string kind = WithoutDigits(error.text);
        if (!lastError_.empty() && kind == lastError_) {
            ++repeats_;
            return;
        }
        TellRepeats();
        lastError_ = std::move(kind);
        dialogs_.Message(error.text, error.caption, MessageIcon::Warning, MessageButtons::Ok);
    }

private:
    void TellRepeats() {
        if (repeats_ > 0) {
            dialogs_.Message("The same error occurred " + std::to_string(repeats_) +
                                 (repeats_ == 1 ? " more time." : " more times."),
                             "ERROR!", MessageIcon::Warning, MessageButtons::Ok);
        }
        repeats_ = 0;
    }

    Dialogs& dialogs_;
    std::string lastError_;  // without its digits
    long repeats_ = 0;
};

}  // namespace

void ShowNotices(Dialogs& dialogs, const std::vector<EngineNotice>& notices) {
    RepeatedErrors errors(dialogs);
    for (const EngineNotice& notice : notices) {
        if (notice.kind == NoticeKind::Error) {
            errors.Show(notice);
        } else {
            // A non-error notice does not end a run of repeats: with error A, message M, then
            // error A again, the boxes are A, then M, then "occurred 1 more time." at the end.
            dialogs.Message(notice.text, notice.caption, MessageIcon::Warning, MessageButtons::Ok);
        }
    }
}

}  // namespace vel
