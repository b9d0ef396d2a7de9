#pragma once
// The replacement text as typed in the replace prompt, whose hint announces "\t" for a
// tab and "\n" for a line break. "\\" stands for one backslash; any other backslash
// is kept as it is.
#include <QString>

namespace vel {

QString ExpandReplacement(const QString& typed);

}  // namespace vel
