#pragma once
// What the conversion dialog's behaviour asks of its window.
namespace vel {

class MainfrmView {
public:
    virtual ~MainfrmView() = default;

    // The controls' state changed: show it.
    virtual void Refresh() = 0;
    // Shows the dialog; once it is on the screen the window calls FormShow.
    virtual void ShowDialog() = 0;
    // Closes the dialog; closing runs FormClose.
    virtual void CloseDialog() = 0;
    // Ends the program (after the first-use options, or when the dialog closed).
    virtual void Terminate() = 0;
};

}  // namespace vel
