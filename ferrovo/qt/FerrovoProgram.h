#pragma once
// The front-end's windowed run: the application titled "Ferrovo", the conversion
// dialog for the command line, the message loop until the dialog closes.
namespace vel {

// The exit status: 0, 1 when no HotSync user could be found, or 2 when the display
// cannot be opened.
int RunFerrovo(int argc, char** argv);

}  // namespace vel
