/*
 * Cuts each '\n'-separated line into pieces of at most longest characters in one pass, builds the
 * new text, and records the display line that each inserted break begins.
 */
#include "ferrovo/editor/text/LongLines.h"

namespace vel {

SplitLines SplitLongLines(const QString& text, int longest) {
    SplitLines split;
    // Below 2, a step back over a surrogate could leave a cut that makes no progress, so the text
    // is returned whole.
    if (text.contains(QChar::LineSeparator) || longest < 2) {
        split.text = text;
        return split;
    }
    split.text.reserve(text.size() + text.size() / longest + 1);
    int line = 0;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = text.size();
        qsizetype at = start;
        while (end - at > longest) {
            qsizetype cut = at + longest;
            qsizetype space = text.lastIndexOf(u' ', cut - 1);
            // For longest 10 and a line at 0, a space at index 7 gives cut 8; a space at index 3
            // lies before 5 and is ignored, so the cut stays at 10.
            if (space >= at + longest / 2) cut = space + 1;
            // Stepping back one keeps a high surrogate with its low half; with longest of at least
            // 2, cut still lies past at.
            if (text[cut - 1].isHighSurrogate()) --cut;
            split.text += QStringView(text).mid(at, cut - at);
            split.text += u'\n';
            // Inserted breaks are counted as lines too, so each recorded number is the display
            // line of the piece after the break.
            split.continued.push_back(++line);
            at = cut;
        }
        split.text += QStringView(text).mid(at, end - at);
        // Tested before the '\n' is appended, so the output ends exactly as the input does.
        if (end == text.size()) break;
        split.text += u'\n';
        ++line;
        start = end + 1;
    }
    return split;
}

QString SplitLinesNotice() {
    return QStringLiteral(
               "Lines longer than %1 characters are shown split into shorter lines, so that editing stays "
               "quick. "
               "The file is saved with its lines as they were.")
        .arg(kLongestShownLine);
}

}  // namespace vel
