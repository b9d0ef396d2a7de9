#pragma once
// The editor's dialogs as windows: the shared Qt message boxes and file dialogs, the
// "Replace?" question and the input form. The one object plays both of the editor's
// roles and carries their composition, so that a caller hands it on as the editor's
// dialogs.
#include "ferrovo/editor/text/EditorDialogs.h"
#include "ferrovo/editor/text/EditorPrompts.h"
#include "ferrovo/editor/text/EditorSettings.h"
#include "ui/qt/QtDialogs.h"

namespace vel {

class QtEditorDialogs : public QtDialogs, public EditorPrompts, public EditorDialogs {
public:
    // The input form remembers its place in these settings.
    explicit QtEditorDialogs(EditorSettings& settings) : EditorDialogs(*this, *this), settings_(settings) {}

    ReplaceAnswer AskReplace() override;
    bool ShowFindForm(TFindfrm& form) override;

private:
    EditorSettings& settings_;
};

}  // namespace vel
