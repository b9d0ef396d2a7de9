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
#include "velconv/logic/DialogsEngineUi.h"
#include "velconv/logic/Outcome.h"
#include "velconv/logic/main/TMainFormState.h"
#include "velconv/logic/UserDirectory.h"

namespace vel {

// What ExamineCommandLine found on the command line.
enum BatchCommand { kNoCommand = 0, kBuildCommand = 1, kExportCommand = 2 };

// True when the argument holds a keyword of the batch command line.
bool HoldsKeyword(const std::string& arg);

class TMainForm {
public:
    // `echo` receives the command line's echo lines.
    TMainForm(ConverterDialogs& dialogs, UserDirectory& users, std::filesystem::path settingsFile, std::ostream& echo);
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    TMainFormState& State() { return state_; }
    const TMainFormState& State() const { return state_; }
    Engine& GetEngine() { return engine_; }

    // Start-up: StartUp, then the command line, then (when it ran no command) the
    // window settings. Returns the command that ran.
    int FormCreate(const std::vector<std::string>& args);
    // The part of start-up that every run shares: engine defaults, the install-user
    // list and the conversion preferences.
    void StartUp();
    void FormClose();

    // The View page's View Database button; the command line's single-database start
    // presses it. Set by whoever shows the View page.
    std::function<Outcome()> viewPDBButtonClick;

    // Edits whose changes derive other names.
    void SetPDBFileName(const std::string& text);
    void SetCSVFileName2(const std::string& text);
    void SetDatabaseName(const std::string& text);
    void PDBFileNameChange();
    void CSVFileName2Change();

    void BrowsePDBClick();
    void BrowseCSVClick();
    void BrowseCSV2Click();
    void BrowsePDB2Click();
    void BrowsePDBFileToUseClick();

    Outcome ToCSVButtonClick();
    // Failed also when the database was built but the install it was asked for did
    // not queue it; the status line then still tells only of the conversion, and
    // InstallProblem() says why the install failed.
    Outcome ToPDBButtonClick();
    const std::string& InstallProblem() const { return installProblem_; }
    void AutoInstallCheckClick();
    void UsePDBFileClick();
    void CreateTextFieldsClick();

    // Checks AutoInstallCheck and selects the user; -1 unchecks it, an index with no
    // user selects nothing.
    void SelectInstallUser(int user);

    void SetStatus(const std::string& text);
    // The separator and the date and time formats of the Preferences page into the
    // engine, as before every conversion or view.
    void CopyPreferencesToEngine();

    void ReadPrefs();
    void ReadConfig();
    void WriteConfig() const;
    std::string ConfigText() const;

    int ExamineCommandLine(const std::vector<std::string>& args);
    // The keywords' part of it: echoes the arguments and sets the pages from them,
    // without running the command it returns.
    int ReadCommandLine(const std::vector<std::string>& args);
    // How the command that the command line ran (a conversion, or viewing the one
    // database it named) ended.
    Outcome CommandOutcome() const { return commandOutcome_; }

    // The export writes its CSV text to this stream instead of a file (standard
    // output); the output-file checks then have nothing to check.
    void SendCsvTo(std::ostream* stream) { csvStream_ = stream; }
    // The import reads these CSV bytes (standard input) instead of the file that
    // CSVFileName2 names, which then only names them in messages.
    void TakeCsvText(std::string bytes) { csvText_ = std::move(bytes); }

    // Another writer for the export than CSV's (a spreadsheet, say), run on the same
    // checks and options: the database and the output file, or an empty name when the
    // output goes to the stream given to SendCsvTo. Returns 1 or 0 as the engine does.
    using ExportWriter = std::function<int(Engine&, const std::string& database, const std::string& output)>;
    void SetExportWriter(ExportWriter writer) { exportWriter_ = std::move(writer); }
    // Another reader for the build than CSV's: the input file and the database to write.
    using ImportReader = std::function<int(Engine&, const std::string& input, const std::string& database)>;
    void SetImportReader(ImportReader reader) { importReader_ = std::move(reader); }

    // The output file the last conversion left alone because the overwrite question
    // was answered No (or could not be asked) and no other name was chosen; empty
    // text otherwise.
    const std::string& OutputKept() const { return outputKept_; }

private:
    Outcome Finish(Outcome outcome);
    bool ValidateToCsv();
    bool ValidateToPdb();
    bool FixByDialog(const std::string& message, FileDialogKind kind, const std::string& preset,
                     const std::function<void(const std::string&)>& put);
    enum class Overwrite { Proceed, Retry, Cancel };
    Overwrite AskOverwrite(std::string& fileName, FileDialogKind kind);
    void PickInto(const std::function<void(const std::string&)>& put);
    void BrowseInto(FileDialogKind kind, std::string& edit);
    bool InstallBuiltDatabase();
    void ShowFieldInfoControls(bool shown);

    ConverterDialogs& dialogs_;
    UserDirectory& users_;
    std::filesystem::path settingsFile_;
    std::ostream& echo_;
    DialogsEngineUi engineUi_;
    Engine engine_;
    TMainFormState state_;
    std::ostream* csvStream_ = nullptr;
    std::optional<std::string> csvText_;
    ExportWriter exportWriter_;
    ImportReader importReader_;
    std::string outputKept_;
    Outcome commandOutcome_ = Outcome::Failed;
    std::string installProblem_;
};

}  // namespace vel
