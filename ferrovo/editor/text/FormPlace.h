#pragma once
// A window's remembered place: the value "<name> Position" in the settings, holding
// left, top, width and height as decimal numbers separated by ",".
#include <string>

#include "ferrovo/editor/text/EditorSettings.h"

namespace vel {

struct FormPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FormPlace&) const = default;
};

std::string PositionValueName(const std::string& name);

// The stored place; a missing part, or one that is not a whole number, keeps the
// default's value for that position.
FormPlace ReadFormPlace(const EditorSettings& settings, const std::string& name, const FormPlace& defaults);
// A window that is not resizable stores 0 as its width and height.
void WriteFormPlace(EditorSettings& settings, const std::string& name, const FormPlace& place, bool resizable);

}  // namespace vel
