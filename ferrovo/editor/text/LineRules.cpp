/*
 * Rewrites text line by line. TrimLines walks the '\n' breaks and trims each piece. SortLines
 * orders line indices with a case-insensitive locale collator. SplitBlock and JoinBlock turn a
 * block into lines and back, so a final break survives sorting.
 */
#include "ferrovo/editor/text/LineRules.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

#include "platform/TextTrim.h"

namespace vel {

namespace {

QStringView TrimControls(QStringView line) {
    // Trim works on the UTF-16 code units and returns a view into the caller's line, so nothing is
    // copied until the piece is appended.
    const std::u16string_view kept = Trim(std::u16string_view(line.utf16(), line.size()), kBlanksAndControls);
    return {kept.data(), static_cast<qsizetype>(kept.size())};
}

}  // namespace

QString TrimLines(const QString& text) {
    QString result;
    result.reserve(text.size());
    qsizetype start = 0;
    for (;;) {
        qsizetype end = text.indexOf('\n', start);
        // The last piece, with no break after it, runs to the end of the text; a text ending in
        // '\n' ends with an empty piece, so that break is kept.
        result += TrimControls(QStringView(text).mid(start, (end < 0 ? text.size() : end) - start));
        if (end < 0) break;
        result += '\n';
        start = end + 1;
    }
    return result;
}

QStringList SortLines(const QStringList& lines) {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each line goes before the equal lines already placed: a stable sort of the lines
    // taken from last to first.
    std::vector<qsizetype> order(lines.size());
    // order starts as n-1 down to 0; for ["b","A","a"] it is [2,1,0], and the stable sort yields
    // "a" (2), "A" (1), "b" (0).
    std::iota(order.rbegin(), order.rend(), qsizetype{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return collator.compare(lines[a], lines[b]) < 0; });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (qsizetype i : order) sorted << lines[i];
    return sorted;
}

QStringList SplitBlock(const QString& block) {
    QStringList lines = block.split('\n');
    // "x\ny\n" splits into x, y and an empty last item; dropping that item keeps JoinBlock(...,
    // true) from adding a second break.
    if (block.endsWith('\n')) lines.removeLast();
    return lines;
}

QString JoinBlock(const QStringList& lines, bool endsWithBreak) {
    QString text = lines.join('\n');
    if (endsWithBreak) text += '\n';
    return text;
}

}  // namespace vel
