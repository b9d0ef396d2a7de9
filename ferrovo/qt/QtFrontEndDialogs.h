#pragma once
// The front-end's dialogs as windows: the editor's Qt dialogs (message boxes, the
// input form), and in the front-end's roles the hourglass, the asterisk sound, the warning question, the
// title prompt, the internal editor, the options window with its browse dialog and
// the about box.
#include "ferrovo/editor/qt/QtEditorDialogs.h"
#include "ferrovo/editor/text/EditorSettings.h"
#include "ferrovo/logic/FrontEndDialogs.h"

namespace vel {

class QtFrontEndDialogs : public QtEditorDialogs,
                          public BusyCursor,
                          public FrontEndPrompts,
                          public InternalEditor,
                          public OptionsWindows,
                          public AboutBoxes {
public:
    explicit QtFrontEndDialogs(EditorSettings& settings) : QtEditorDialogs(settings), settings_(settings) {}

    // Each role played by these windows.
    FrontEndDialogs Roles() { return {*this, *this, *this, *this, *this, *this}; }

    void HourGlass() override;
    void NormalCursor() override;
    void Asterisk() override;
    bool AskWarningYesNo(const std::string& text, Default answer) override;
    std::optional<std::string> AskTitle(const std::string& preset) override;
    void RunInternalEditor(const std::string& fileName, EditingFlags& flags) override;
    bool ShowOptionsWindow(TOptionsfrm& form) override;
    std::optional<std::string> BrowseDirectory(
        const BrowseSetup& setup, const std::function<bool(const std::string&)>& okEnabled) override;
    void ShowAboutBox(TAboutfrm& about) override;

private:
    EditorSettings& settings_;
};

}  // namespace vel
