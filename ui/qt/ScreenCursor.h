#pragma once
// The cursor over every window of the program, as one setting: the hourglass while
// the program is busy, the arrow otherwise. A box that waits for the user shows the
// arrow while it is open whatever this is (NormalCursor in QtDialogs.h).
namespace vel::screen {

// The hourglass over every window, until NormalCursor.
void HourGlass();

// The arrow again, however many times the hourglass was asked for.
void NormalCursor();

}  // namespace vel::screen
