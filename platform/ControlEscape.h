#pragma once
// Text bound for a terminal, with the bytes a terminal would obey shown instead as
// escapes: a file name may hold ESC sequences that clear the screen, retitle the
// window or move the cursor, and printing it raw lets whoever named the file write on
// the user's terminal. Escaped are the C0 controls (shown as \xHH: ESC as \x1B), DEL
// (\x7F), the C1 controls written in UTF-8 (U+0080 to U+009F, shown as \u0080) and a
// lone byte 0x80 to 0x9F that is no part of a UTF-8 character (which an 8-bit terminal
// reads as C1). Everything else, other UTF-8 and other bytes alike, stays as it is.
#include <string>
#include <string_view>

namespace vel {

enum class LineBreaks {
    Escape,  // a name: every control escaped, LF and tab too
    Keep,    // a message of several lines: LF and tab stay
};

std::string EscapeControls(std::string_view text, LineBreaks lineBreaks = LineBreaks::Escape);

}  // namespace vel
