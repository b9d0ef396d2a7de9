#pragma once
// Opening the editor for a caller: one file, shown modally, reporting back through the
// flags the caller keeps.
#include <string>

#include "ferrovo/editor/text/EditorDialogs.h"
#include "ferrovo/editor/text/EditorSettings.h"

class QWidget;

namespace vel {

struct EditorFlags {
    bool SourceSaved = false;       // saved with changes while the editor was open
    bool SourceSaveFailed = false;  // the last save failed
    bool UpdateMode = false;        // automatic update processing runs; the editor's Stop clears it
};

// Clears SourceSaved and SourceSaveFailed, opens the file and shows the editor until it
// closes. A file that cannot be read ends the opening after its error box, the flags
// left as cleared. Without dialogs the editor shows Qt's.
void RunInternalEditor(const std::string& fileName, EditorFlags& flags, EditorSettings& settings,
                       EditorDialogs* dialogs = nullptr, QWidget* owner = nullptr);

}  // namespace vel
