#pragma once
// Windows of the editor placed where they were last time: the remembered place is read
// from and written to the settings (value "<name> Position").
#include <string>

#include "ferrovo/editor/text/EditorSettings.h"
#include "ferrovo/editor/text/FormPlace.h"

class QWidget;

namespace vel {

// Places the window as stored; without a stored place it gets the default size,
// centred on its screen. A window that is not resizable keeps its size.
void RestoreFormPos(QWidget& window, const std::string& name, const EditorSettings& settings, int width,
                    int height);
void SaveFormPos(const QWidget& window, const std::string& name, EditorSettings& settings);
// Moves the window back inside its screen.
void KeepFormOnScreen(QWidget& window);

}  // namespace vel
