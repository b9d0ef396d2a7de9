#pragma once
// One control of a window, as the window's behaviour keeps it: an edit's text or a
// caption, its hint, and whether it is shown, enabled and checked. The Qt views show
// these and hand typing and clicks back.
#include <string>

namespace vel {

struct Control {
    std::string text;
    std::string hint;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
};

}  // namespace vel
