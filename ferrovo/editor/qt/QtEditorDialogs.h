#pragma once
// The editor's dialogs as windows: the shared Qt message boxes, the "Replace?"
// question and the input form.
#include "ferrovo/editor/text/EditorDialogs.h"
#include "ferrovo/editor/text/EditorSettings.h"
#include "ui/qt/QtDialogs.h"

namespace vel {

class QtEditorDialogs : public QtDialogs, public EditorDialogs {
public:
    // The input form remembers its place in these settings.
    explicit QtEditorDialogs(EditorSettings& settings) : settings_(settings) {}

    ReplaceAnswer AskReplace() override;
    bool ShowFindForm(TFindfrm& form) override;

private:
    EditorSettings& settings_;
};

}  // namespace vel
