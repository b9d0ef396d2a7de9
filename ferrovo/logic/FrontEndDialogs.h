#pragma once
// What the front-end's behaviour asks of its windows beyond the shared dialogs, role
// by role: the hourglass; the asterisk sound that acknowledges an install on its own,
// the warning question and the title prompt; the internal editor; the options window
// with its browse dialog; and the about box.
#include <functional>
#include <optional>
#include <string>

#include "ui/Dialogs.h"

namespace vel {

class TAboutfrm;
class TOptionsfrm;

// The options window's browse dialog: its title, whether it shows files as well as
// folders, and the path it opens on (when that is no longer there, the nearest
// folder above it that is).
struct BrowseSetup {
    std::string title;
    bool showFiles = false;
    std::string selection;
};

// The flags the conversion dialog and the editor share while a file is edited.
struct EditingFlags {
    bool SourceSaved = false;       // the file was saved with changes
    bool SourceSaveFailed = false;  // the last save failed
    bool UpdateMode = false;        // the automatic update runs; the editor's Stop clears it
};

// The hourglass while the front-end works.
class BusyCursor {
public:
    virtual ~BusyCursor() = default;
    virtual void HourGlass() = 0;
    virtual void NormalCursor() = 0;
};

// The front-end's own questions and sounds.
class FrontEndPrompts {
public:
    virtual ~FrontEndPrompts() = default;

    // The system's asterisk sound, with no box.
    virtual void Asterisk() = 0;

    // "Warning", the exclamation icon, Yes and No, the one Enter presses given; the
    // arrow cursor first. True for Yes.
    enum class Default { Yes, No };
    virtual bool AskWarningYesNo(const std::string& text, Default answer) = 0;

    // The handheld title, asked with the editor's input form preset with preset:
    // the entered text on OK, nothing when the form closed otherwise.
    virtual std::optional<std::string> AskTitle(const std::string& preset) = 0;
};

class InternalEditor {
public:
    virtual ~InternalEditor() = default;
    // The front-end's own editor on the file, shown modally; it clears SourceSaved
    // and SourceSaveFailed first and sets them and UpdateMode as the user works.
    virtual void RunInternalEditor(const std::string& fileName, EditingFlags& flags) = 0;
};

class OptionsWindows {
public:
    virtual ~OptionsWindows() = default;

    // The options window over its behaviour, shown modally; once it is on the screen
    // it runs form.FormShow(), and its hints go to form.DisplayHint. True when it was
    // closed with OK.
    virtual bool ShowOptionsWindow(TOptionsfrm& form) = 0;

    // The browse dialog: the chosen path, or nothing when it was cancelled or closed.
    // okEnabled is asked on every change of the selection whether OK may be pressed.
    virtual std::optional<std::string> BrowseDirectory(
        const BrowseSetup& setup, const std::function<bool(const std::string&)>& okEnabled) = 0;
};

class AboutBoxes {
public:
    virtual ~AboutBoxes() = default;
    // The about box over its behaviour, shown modally; once it is on the screen it
    // runs about.FormShow().
    virtual void ShowAboutBox(TAboutfrm& about) = 0;
};

// The shared dialogs and each role of the front-end's own, side by side: one object
// may play them all (the Qt windows, the tests' scripts), but each user names the
// role it asks for.
struct FrontEndDialogs {
    Dialogs& boxes;
    BusyCursor& cursor;
    FrontEndPrompts& prompts;
    InternalEditor& editor;
    OptionsWindows& options;
    AboutBoxes& about;
};

// The hourglass for as long as the object lives.
class HourGlassCursor {
public:
    explicit HourGlassCursor(BusyCursor& cursor) : cursor_(cursor) { cursor_.HourGlass(); }
    ~HourGlassCursor() { cursor_.NormalCursor(); }
    HourGlassCursor(const HourGlassCursor&) = delete;
    HourGlassCursor& operator=(const HourGlassCursor&) = delete;

private:
    BusyCursor& cursor_;
};

}  // namespace vel
