#pragma once
// A name or text set in double quotes, as the front-end's messages show it.
#include <string>

namespace vel {

inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace vel
