#pragma once
// Lines too long to edit: a text control lays out a whole line (a block) again at
// every edit, and measures the caret's line at every blink, so a text of one line of
// megabytes freezes it. Such lines are shown split into display lines of at most
// kLongestShownLine characters; the breaks are the display's only, and the text is
// saved with its lines as they were (TextBuffer::SavedText).
#include <QString>
#include <vector>

namespace vel {

inline constexpr int kLongestShownLine = 10000;

struct SplitLines {
    QString text;                // the text with a '\n' at each break put in
    std::vector<int> continued;  // the lines of `text` (from 0, ascending) that a break put in begins
};

// The text with every line longer than `longest` split: after the last space of a
// piece when that lies in its second half, else after `longest` characters (never
// inside a surrogate pair). A text holding U+2028 (which stands for a break put in)
// is left whole.
SplitLines SplitLongLines(const QString& text, int longest = kLongestShownLine);

// What the editor says when it shows a text's lines split.
QString SplitLinesNotice();

}  // namespace vel
