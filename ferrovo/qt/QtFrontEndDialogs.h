#pragma once
// The front-end's dialogs as windows: the editor's Qt dialogs (message boxes, the
// input form) plus the hourglass, the asterisk sound, the warning question, the
// title prompt, the internal editor and the options window.
#include "ferrovo/editor/qt/QtEditorDialogs.h"
#include "ferrovo/editor/text/EditorSettings.h"
#include "ferrovo/logic/FrontEndDialogs.h"

namespace vel {

class QtFrontEndDialogs : public QtEditorDialogs, public FrontEndDialogs {
public:
    explicit QtFrontEndDialogs(EditorSettings& settings) : QtEditorDialogs(settings), settings_(settings) {}

    void HourGlass() override;
    void NormalCursor() override;
    void Asterisk() override;
    bool AskWarningYesNo(const std::string& text) override;
    std::optional<std::string> AskTitle(const std::string& preset) override;
    void RunInternalEditor(const std::string& fileName, EditingFlags& flags) override;
    // Until the options window is built, a box that confirms the first use stands in
    // for it.
    bool ShowOptionsWindow(bool firstUse) override;

private:
    EditorSettings& settings_;
};

}  // namespace vel
