#pragma once
// Where a window was, kept in the settings: the value "<name> Position" of the
// section "Settings" holds left, top, width and height in decimal separated by ","
// ("10,20,300,200"). A window whose size the user cannot change (a dialog) keeps its
// own size and is stored with width and height 0.
#include <string>

#include "platform/SectionStore.h"

class QWidget;

namespace vel {

// Places are the frame's: the left and top of the window with its title bar and
// border (QWidget::pos and move), and the size of what is inside. Restore a window
// before it is first shown; a window manager takes a place given then as its frame's.
//
// Places the window as stored under name (the window's object name when name is
// empty). The arguments are the place without a stored one; a left or top of 0
// centres the window that way on its screen, and a dialog's width and height are its
// own. A stored part that is missing or not a whole number keeps the default. Then
// the window is kept on its screen (below), unless it is maximised.
void RestoreFormPos(QWidget& window, const std::string& name, const SectionStore& store, int left, int top,
                    int width, int height);

// Stores the window's place under name, unless it is maximised.
void SaveFormPos(const QWidget& window, const std::string& name, SectionStore& store);

// Moves the window back onto the available area of the screen it is on (the screen
// less panels and docks): a window past the right or bottom edge ends at that edge,
// and its left and top edges, with the title bar, are never off the area. A window
// that can be resized and is larger than the area is shrunk to fit it.
void KeepFormOnScreen(QWidget& window);

}  // namespace vel
