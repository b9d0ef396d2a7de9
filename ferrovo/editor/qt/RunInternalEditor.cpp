/*
 * Runs one modal editor session for a file. The caller's flags are reset, then carried into the
 * window, then read back from it once the window closes.
 */
#include "ferrovo/editor/qt/RunInternalEditor.h"

#include "ferrovo/editor/qt/TEditfrmWindow.h"

namespace vel {

void RunInternalEditor(const std::string& fileName, EditorFlags& flags, EditorSettings& settings,
                       EditorDialogs* dialogs, QWidget* owner) {
    // Cleared first, so an open that fails reports no save.
    flags.SourceSaved = false;
    flags.SourceSaveFailed = false;
    TEditfrmWindow window(settings, dialogs, FindState::Program(), owner);
    window.SetUpdateMode(flags.UpdateMode);
    if (!window.Open(fileName)) return;
    window.exec();
    // Read back only after exec returns, that is, after the window has closed.
    flags.SourceSaved = window.SourceSaved();
    flags.SourceSaveFailed = window.SourceSaveFailed();
    flags.UpdateMode = window.UpdateMode();
}

}  // namespace vel
