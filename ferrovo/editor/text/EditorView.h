#pragma once
// What the editor's behaviour asks of its window beyond the text: the status panels,
// the busy cursor, the font, the tab keys of the text control, the Stop item, the
// printer, and letting waiting window events run.
#include <QString>
#include <functional>
#include <string>

#include "ferrovo/editor/text/SoftTabs.h"

namespace vel {

class EditorView {
public:
    virtual ~EditorView() = default;

    // Panels 0 to 4: caret, "Modified", word wrap, soft tabs, hint.
    virtual void ShowPanel(int panel, const QString& text) = 0;
    // Paints the status bar at once, in the middle of a command.
    virtual void RepaintStatus() = 0;

    virtual void SetBusy(bool busy) = 0;

    // The family: "Courier New" when fixed, "Arial" otherwise (or the platform's
    // fixed-pitch and proportional families where those are missing).
    virtual void ApplyFont(bool fixed, int pointSize) = 0;
    virtual void ApplyTabs(const TabRule& rule) = 0;

    virtual void ShowStopItem(bool visible, bool enabled, const QString& caption) = 0;

    virtual bool HasPrinter() const = 0;
    // Prints the whole text under the job title, into the PDF file when one is named;
    // false when printing failed.
    virtual bool PrintText(const std::string& jobTitle, const std::string& pdfFile) = 0;

    // Lets the window events that are waiting run (a replace-all run's Escape key).
    virtual void ProcessPendingEvents() = 0;
    // Runs the step once the window events waiting now have run; not after the window
    // has gone.
    virtual void WhenIdle(std::function<void()> step) = 0;
    virtual void FocusText() = 0;
    // Whether the text control shows its selection while another window has the focus.
    virtual void KeepSelectionShown(bool shown) = 0;
};

}  // namespace vel
