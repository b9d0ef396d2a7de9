#pragma once
// What the conversion dialog's behaviour asks of its window.
namespace vel::ferrovo {

class MainfrmView {
public:
    virtual ~MainfrmView() = default;

    // The controls' state changed: show it.
    virtual void Refresh() = 0;
    // Starts the show handler: once the message loop runs, the window calls FormShow.
    // Nothing of the dialog is seen until FormShow reveals it.
    virtual void ShowDialog() = 0;
    // Puts the set-up dialog on the screen, the target edit focused with its text
    // selected; nothing when the dialog is hidden or closed.
    virtual void Reveal() = 0;
    // Closes the dialog; closing runs FormClose.
    virtual void CloseDialog() = 0;
    // Ends the program (after the first-use options, or when the dialog closed).
    virtual void Terminate() = 0;
};

}  // namespace vel::ferrovo
