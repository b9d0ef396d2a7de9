#pragma once
// What the conversion dialog's behaviour asks of its window.
namespace vel::ferrovo {

class MainfrmView {
public:
    virtual ~MainfrmView() = default;

    // The controls' state changed: show it.
    virtual void Refresh() = 0;
    // Puts the set-up dialog on the screen, the target edit focused with its text
    // selected; nothing when the dialog is hidden or closed. Nothing of the dialog is
    // seen before: not behind the options window, an error box or an install.
    virtual void Reveal() = 0;
    // Closes the dialog; closing runs FormClose.
    virtual void CloseDialog() = 0;
    // Ends the program (after the first-use options, or when the dialog closed).
    virtual void Terminate() = 0;
};

}  // namespace vel::ferrovo
