#pragma once
// What the find form and the editor's search commands share for the whole run of the
// program (never saved): the next job of the form, the remembered search and
// replacement texts, the state of a replace run, and the value of a value prompt.
#include <QString>

namespace vel {

enum class FindJob { fmFind = 1, fmReplace = 2, fmTabSize = 3, fmTitle = 4 };

struct FindState {
    FindJob FindMode = FindJob::fmFind;
    QString FindText;  // empty: no remembered search
    QString ReplaceText;
    bool ReplaceAll = false;  // a replace-all run is going on
    int ReplaceStartPos = 0;  // caret when Replace was chosen; above 0 allows one wrap to the top
    QString InputValue;       // shown and returned by the tab-size and title prompts

    // The state of this run of the program: a second editor window starts with the
    // last search text.
    static FindState& Program();
};

}  // namespace vel
