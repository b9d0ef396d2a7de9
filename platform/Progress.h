#pragma once
// The progress role: the texts a long operation sets as it goes (one per record of a
// conversion) and whether one given now would be shown. The engine reports through
// it, and every program's dialogs play it beside their status line.
#include <string>

namespace vel {

class Progress {
public:
    virtual ~Progress() = default;

    // A text the operation has reached, painted at once; a window also lets pending
    // events run here so that it stays alive during long work.
    virtual void ShowProgress(const std::string& text) = 0;

    // Whether a text given now would be shown. Long operations set one for every
    // record, and building those texts can cost more than the work they describe; a
    // form that shows them only every so often answers false in between, and the
    // operation then builds only the texts that are shown and the last one.
    virtual bool ProgressDue() { return true; }
};

}  // namespace vel
