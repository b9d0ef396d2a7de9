#pragma once
// The small input form in its four jobs: the find prompt, the find-and-replace prompt,
// the tab-size prompt and the handheld file title prompt. Its window
// (TFindfrmWindow) shows these fields and calls the handlers; the job is the shared
// state's FindMode when the form is made.
#include <QString>

#include "ferrovo/editor/text/FindState.h"

namespace vel {

class TFindfrm {
public:
    static constexpr int kMaxTitleLength = 31;  // handheld database names

    explicit TFindfrm(FindState& state);

    FindJob Job() const { return job_; }

    void FormShow();
    // Every change of the text field, and at show.
    void Find1Change(const QString& text);
    // Before the form closes with OK, and when the Cancel button (or Escape) ends it.
    // The close box ends the form without either.
    void OKbtnClick();
    void CancelbtnClick();
    void SetReplacement(const QString& text) { Rep1 = text; }

    // What the window shows.
    QString Caption = QStringLiteral("Find");
    QString Label1 = QStringLiteral("&Text to find:");
    QString Find1;
    QString Rep1;
    bool ReplaceRowVisible = false;  // Label2 and Rep1; without them the buttons move up
    bool OKEnabled = false;
    bool CancelEnabled = true;
    bool HasCloseBox = true;
    bool UsesRememberedPlace = false;  // the value prompts open where the last prompt was

private:
    FindState& state_;
    FindJob job_;
};

}  // namespace vel
