// The two conversion buttons of the main window and the keyword command line's run:
// each page is a request, which Convert runs; what the user fixed in its dialogs is
// shown on the page again.
#include "velconv/logic/main/Preferences.h"
#include "velconv/logic/main/TMainForm.h"

namespace vel {

namespace {

// The engine knows only the formats of its lists; a list left without a selection
// (a hand-edited settings file) converts with the first format.
int FormatIndex(int selected, int count) { return selected >= 0 && selected < count ? selected : 0; }

}  // namespace

void TMainForm::CopyPreferencesToEngine() {
    const auto& prefs = state_.preferences;
    // Only the separator's first character counts, and an empty field gives ','.
    GetEngine().options.separator = prefs.csvSeparator.empty() ? ',' : prefs.csvSeparator[0];
    // For example, a selection of -1 converts with format 0.
    GetEngine().options.dateFormat = FormatIndex(prefs.dateFormat, kDateFormatCount);
    GetEngine().options.timeFormat = FormatIndex(prefs.timeFormat, kTimeFormatCount);
    GetEngine().options.csvEncoding = prefs.csvEncoding;
}

ConversionRequest TMainForm::ExportRequest() const {
    const auto& page = state_.toCsv;
    ConversionRequest request;
    request.direction = Direction::ToCsv;
    request.source = page.pdbFileName;
    request.target = page.csvFileName;
    request.quotes = page.useQuotes;
    request.fieldNames = page.firstRecordFieldNames;
    // Overwrite comes from the engine options, which the command line's OVERWRITE keywords set.
    request.overwrite = GetEngine().options.overwrite;
    // The request carries whether names derive, since the command line turns that off.
    request.deriveNames = state_.deriveNames;
    // The preferences are applied last, so their separator and formats are what the request
    // carries.
    ApplyPreferences(state_.preferences, request);
    return request;
}

ConversionRequest TMainForm::BuildRequest() const {
    const auto& page = state_.toPdb;
    ConversionRequest request;
    request.direction = Direction::ToPdb;
    request.source = page.csvFileName2;
    request.target = page.pdbFileName2;
    request.databaseName = page.databaseName;
    request.fieldNames = page.hasFieldNames;
    request.useExisting = page.usePDBFile;
    request.existing = page.pdbFileForInfo;
    request.install = page.autoInstallCheck;
    // This may be -1 while install is checked, when a stored user lay beyond the list.
    request.installUser = page.pdbUsersIndex;
    request.overwrite = GetEngine().options.overwrite;
    request.deriveNames = state_.deriveNames;
    ApplyPreferences(state_.preferences, request);
    return request;
}

// Puts a request's names and choices back on its page, so what Convert or its dialogs changed
// shows after the run.
void TMainForm::ShowRequest(const ConversionRequest& request) {
    if (request.direction == Direction::ToCsv) {
        auto& page = state_.toCsv;
        page.pdbFileName = request.source;
        page.csvFileName = request.target;
        page.useQuotes = request.quotes;
        page.firstRecordFieldNames = request.fieldNames;
        return;
    }
    auto& page = state_.toPdb;
    page.csvFileName2 = request.source;
    page.pdbFileName2 = request.target;
    // A name that did not change keeps its nameLacking state, because SetDatabaseName would clear
    // it and cut the name.
    if (page.databaseName != request.databaseName) SetDatabaseName(request.databaseName);
    page.hasFieldNames = request.fieldNames;
    // A request only switches the field-info controls on and never switches them off.
    if (request.useExisting) ShowFieldInfoControls(true);
    page.pdbFileForInfo = request.existing;
}

Outcome TMainForm::RunRequest(ConversionRequest request) {
    // Convert's status lines go through SetStatus, so they reach both state_.status and the
    // dialogs.
    ConversionUi ui{dialogs_, engine_.GetEngine(),
                    users_,   [this](const std::string& text) { SetStatus(text); },
                    nullptr,  {},
                    {}};
    Outcome outcome = Convert(request, ui);
    // Engine notices are told after the conversion has ended, and before the page is refreshed.
    engine_.TellNotices();
    ShowRequest(request);
    return outcome;
}

Outcome TMainForm::ToCSVButtonClick() { return RunRequest(ExportRequest()); }

Outcome TMainForm::ToPDBButtonClick() {
    // A typed name with characters the database cannot hold fails here, before any request is
    // built.
    if (!state_.toPdb.nameLacking.empty()) return RefuseDatabaseName(state_.toPdb.nameLacking);
    return RunRequest(BuildRequest());
}

Outcome TMainForm::RefuseDatabaseName(const std::vector<char32_t>& lacking) {
    dialogs_.Message(NameRefusal(lacking), "ERROR", MessageIcon::Warning, MessageButtons::Ok);
    SetStatus("ERROR:In Conversion!");
    return Outcome::Failed;
}

void TMainForm::ShowKeywords(const KeywordLine& line) {
    // The command line can only turn overwrite on and never clears it.
    if (line.overwrite) GetEngine().options.overwrite = true;
    // Both pages are filled, whichever command runs.
    ShowRequest(line.toCsv);
    ShowRequest(line.toPdb);
    if (line.autoInstall) SelectInstallUser(*line.autoInstall);
    if (line.command == kExportCommand) state_.page = Page::ToCSV;
    if (line.command == kBuildCommand) state_.page = Page::ToPDB;
}

int TMainForm::RunKeywords(KeywordLine& line) {
    ShowKeywords(line);
    if (line.command == kNoCommand) return kNoCommand;
    // A name the database cannot hold is refused before anything is written.
    if (line.command == kBuildCommand && !line.nameLacking.empty()) {
        commandOutcome_ = RefuseDatabaseName(line.nameLacking);
        return line.command;
    }
    // The button handlers run the pages as ShowKeywords left them, so a build is still refused for
    // a typed name whose characters the database cannot hold.
    commandOutcome_ = line.command == kBuildCommand ? ToPDBButtonClick() : ToCSVButtonClick();
    return line.command;
}

}  // namespace vel
