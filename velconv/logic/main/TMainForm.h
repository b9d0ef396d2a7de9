#pragma once
// The main window of velconv without its widgets: the state of its controls and its
// handlers, named after the controls and events they serve. It talks to the user only
// through Dialogs, so a Qt view, the console and the tests can all drive it.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "velconv/logic/ConverterDialogs.h"
#include "velconv/logic/DialogsEngine.h"
#include "velconv/logic/Outcome.h"
#include "velconv/logic/UserDirectory.h"
#include "velconv/logic/main/Conversion.h"
#include "velconv/logic/main/KeywordLine.h"
#include "velconv/logic/main/TMainFormState.h"

namespace vel {

class TMainForm {
public:
    // `echo` receives the command line's echo lines.
    TMainForm(ConverterDialogs& dialogs, UserDirectory& users, std::filesystem::path settingsFile,
              std::ostream& echo);
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    TMainFormState& State() { return state_; }
    const TMainFormState& State() const { return state_; }
    Engine& GetEngine() { return engine_.GetEngine(); }
    const Engine& GetEngine() const { return engine_.GetEngine(); }
    // Shows what the engine's operations left to tell (message boxes).
    void TellEngineNotices() { engine_.TellNotices(); }

    // Start-up: StartUp, then the command line, then (when it ran no command) the
    // window settings. Returns the command that ran. A lone database on the command
    // line is not viewed here: DatabaseToView() asks whoever shows the View page to.
    int FormCreate(const std::vector<std::string>& args);
    bool DatabaseToView() const { return viewAsked_; }
    // The part of start-up that every run shares: engine defaults, the install-user
    // list and the conversion preferences.
    void StartUp();
    void FormClose();

    // Edits whose changes derive other names.
    void SetPDBFileName(const FileName& name);
    void SetCSVFileName2(const FileName& name);
    void SetDatabaseName(const DatabaseText& text);
    // A name typed into the name field: kept as typed when the database cannot hold it.
    void TypeDatabaseName(const Utf8& typed);
    void PDBFileNameChange();
    void CSVFileName2Change();

    void BrowsePDBClick();
    void BrowseCSVClick();
    void BrowseCSV2Click();
    void BrowsePDB2Click();
    void BrowsePDBFileToUseClick();

    Outcome ToCSVButtonClick();
    // Failed also when the database was built but the install it was asked for did
    // not queue it; the status line then still tells only of the conversion.
    Outcome ToPDBButtonClick();
    // A conversion page as a request, with the preferences, and a request's names
    // shown on its page again.
    ConversionRequest ExportRequest() const;
    ConversionRequest BuildRequest() const;
    void ShowRequest(const ConversionRequest& request);
    void AutoInstallCheckClick();
    void UsePDBFileClick();
    void CreateTextFieldsClick();

    // Checks AutoInstallCheck and selects the user; -1 unchecks it and selects the
    // default user, an index with no user selects nothing (the conversion then says
    // so before it starts).
    void SelectInstallUser(int user);
    // The user the list shows when none was chosen: the last to HotSync (LastUserName),
    // else the first; -1 without users.
    int DefaultInstallUser() const;

    void SetStatus(const std::string& text);
    // A build whose database name holds characters the database cannot hold is refused
    // before anything is written.
    Outcome RefuseDatabaseName(const std::vector<char32_t>& lacking);
    // The separator and the date and time formats of the Preferences page into the
    // engine, as before every conversion or view.
    void CopyPreferencesToEngine();

    void ReadPrefs();
    void ReadConfig();
    void WriteConfig() const;
    std::string ConfigText() const;

    // The pages as the keyword command line fills them, without running its command.
    void ShowKeywords(const KeywordLine& line);
    // How the command that the command line ran ended.
    Outcome CommandOutcome() const { return commandOutcome_; }
    // The view of the database the command line named ended so.
    void SetCommandOutcome(Outcome outcome) { commandOutcome_ = outcome; }

private:
    // The engine's progress on the status line: the window's status, shown at once.
    class ProgressLine : public Progress {
    public:
        explicit ProgressLine(TMainForm& form) : form_(form) {}
        void ShowProgress(const std::string& text) override;
        bool ProgressDue() override { return form_.dialogs_.ProgressDue(); }

    private:
        TMainForm& form_;
    };

    Outcome RunRequest(ConversionRequest request);
    int RunKeywords(KeywordLine& line);
    void PickInto(const std::function<void(const FileName&)>& put);
    void BrowseInto(FileDialogKind kind, FileName& edit);
    void ShowFieldInfoControls(bool shown);

    ConverterDialogs& dialogs_;
    UserDirectory& users_;
    std::filesystem::path settingsFile_;
    std::ostream& echo_;
    ProgressLine progress_;
    DialogsEngine engine_;
    TMainFormState state_;
    Outcome commandOutcome_ = Outcome::Failed;
    bool viewAsked_ = false;
};

}  // namespace vel
