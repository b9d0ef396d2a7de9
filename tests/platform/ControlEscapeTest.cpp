// Bytes a terminal would obey are shown as escapes; everything else stays.
#include <gtest/gtest.h>

#include "platform/ControlEscape.h"

using namespace vel;

namespace {

TEST(EscapeControls, ShowsWhatATerminalWouldObey) {
    // Each row gives an input and its two expected escapings: name escapes every control byte,
    // while message keeps newline and tab as they are but still escapes carriage return.
    struct Case {
        std::string text;
        std::string name;     // LineBreaks::Escape
        std::string message;  // LineBreaks::Keep
    } cases[] = {
        {"plain name.csv", "plain name.csv", "plain name.csv"},
        {"a\x1b]0;owned\x07.csv", "a\\x1B]0;owned\\x07.csv", "a\\x1B]0;owned\\x07.csv"},
        {"\x1b[2Jclear", "\\x1B[2Jclear", "\\x1B[2Jclear"},
        {"line\nnext\ttab\r", "line\\x0Anext\\x09tab\\x0D", "line\nnext\ttab\\x0D"},
        {std::string("nul\0x", 5), "nul\\x00x", "nul\\x00x"},
        {"del\x7f", "del\\x7F", "del\\x7F"},
        {"csi\xc2\x9b"
         "31m",
         "csi\\u009B31m", "csi\\u009B31m"},
        {"lone\x9b"
         "31m",
         "lone\\x9B31m", "lone\\x9B31m"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"latin1 caf\xe9", "latin1 caf\xe9", "latin1 caf\xe9"},
        {"back\\slash", "back\\slash", "back\\slash"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeControls(c.text), c.name) << c.name;
        EXPECT_EQ(EscapeControls(c.text, LineBreaks::Keep), c.message) << c.name;
    }
}

}  // namespace
