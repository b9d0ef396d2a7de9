/*
 * Stores a window's place as one settings text and reads it back part by part, so a short or
 * damaged value costs only the parts it spoils.
 */
#include "ferrovo/editor/text/FormPlace.h"

#include <charconv>
#include <sstream>

namespace vel {

std::string PositionValueName(const std::string& name) { return name + " Position"; }

FormPlace ReadFormPlace(const EditorSettings& settings, const std::string& name, const FormPlace& defaults) {
    FormPlace place = defaults;
    std::optional<std::string> text = settings.ReadText(PositionValueName(name));
    if (!text) return place;
    // The parts are read in this order; a value with fewer than four parts leaves the rest at the
    // defaults.
    int* parts[] = {&place.left, &place.top, &place.width, &place.height};
    std::istringstream in(*text);
    std::string part;
    for (int* target : parts) {
        if (!std::getline(in, part, ',')) break;
        int value = 0;
        const char* end = part.data() + part.size();
        auto [stop, error] = std::from_chars(part.data(), end, value);
        // A part such as "12px", " 12" or "" fails the full-length check and keeps its default,
        // while "-5" is taken.
        if (error == std::errc() && stop == end && !part.empty()) *target = value;
    }
    return place;
}

void WriteFormPlace(EditorSettings& settings, const std::string& name, const FormPlace& place, bool resizable) {
    std::ostringstream text;
    text << place.left << ',' << place.top << ',' << (resizable ? place.width : 0) << ','
         << (resizable ? place.height : 0);
    settings.WriteText(PositionValueName(name), text.str());
}

}  // namespace vel
