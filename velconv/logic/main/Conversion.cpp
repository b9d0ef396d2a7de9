#include "velconv/logic/main/Conversion.h"

#include <cctype>
#include <filesystem>

#include "engine/CsvExport.h"
#include "engine/CsvImport.h"
#include "engine/DateText.h"
#include "exports/SqliteImport.h"
#include "exports/TypedExport.h"
#include "platform/SameFile.h"
#include "velconv/logic/EngineNotices.h"
#include "velconv/logic/main/DatabaseName.h"
#include "velconv/logic/main/ProposedNames.h"

namespace vel {

namespace {

bool FileExists(const FileName& name) {
    std::error_code ec;
    return std::filesystem::exists(name.bytes(), ec);
}

constexpr const char* kOutputIsInput =
    "The output file you specified is the input file itself. You will need to choose a different output "
    "file!";

// The engine knows only the formats of its lists; a list left without a selection
// (a hand-edited settings file) converts with the first format.
int FormatIndex(int selected, int count) { return selected >= 0 && selected < count ? selected : 0; }

enum class Check { Proceed, Retry, Cancel };

// The install queue takes any index, but one outside the user list would queue the
// file for nobody in particular; such a choice is refused instead.
bool InstallUserListed(const ConversionRequest& r, const ConversionUi& ui) {
    return r.installUser >= 0 && r.installUser < ui.users.UserCount();
}

// The checks of one request, each of which either passes, is fixed by the user in a
// dialog (and the checks start again), or ends the conversion.
class Checks {
public:
    Checks(ConversionRequest& request, ConversionUi& ui) : r_(request), ui_(ui) {}

    bool Export() {
        for (;;) {
            Check check = ExportOnce();
            if (check != Check::Retry) return check == Check::Proceed;
        }
    }

    bool Build() {
        for (;;) {
            Check check = BuildOnce();
            if (check == Check::Retry) continue;
            if (check == Check::Proceed) TellUnqueuedInstall();
            return check == Check::Proceed;
        }
    }

private:
    // An install that cannot happen is told before the conversion starts, not after
    // its success; the database is still built.
    void TellUnqueuedInstall() {
        if (!r_.install || InstallUserListed(r_, ui_)) return;
        // Users that could not be read are told by what kept them, not as a missing choice.
        if (ui_.users.TellUnreadUsers()) return;
        ui_.dialogs.Message(
            "No HotSync user is selected, so the database will not be queued for installation.", "ERROR",
            MessageIcon::Warning, MessageButtons::Ok);
    }

    Check ExportOnce() {
        if (r_.source.empty()) {
            return Fix("You need to specify an input (.PDB) file to convert!", FileDialogKind::OpenPDB,
                       r_.source, [this](const FileName& file) { ExportSource(file); });
        }
        if (r_.toStream) return Check::Proceed;
        if (r_.target.empty())
            return Fix("You need to specify an output (.CSV) file to create!", FileDialogKind::SaveCSV);
        // Replacing the input with its own CSV would lose the database.
        if (SameFile(r_.target.bytes(), r_.source.bytes()))
            return Fix(kOutputIsInput, FileDialogKind::SaveCSV);
        return Replaceable(FileDialogKind::SaveCSV);
    }

    Check BuildOnce() {
        if (r_.source.empty()) {
            return Fix("You need to specify an input (.CSV) file to convert!", FileDialogKind::OpenCSV,
                       r_.source, [this](const FileName& file) { BuildSource(file); });
        }
        if (r_.target.empty())
            return Fix("You need to specify an output (.PDB) file to create!", FileDialogKind::SavePDB);
        if (r_.databaseName.empty()) {
            ui_.dialogs.Message(
                "You need to specify a Name (in Database Name) for the database when loaded into your "
                "PalmPilot/Workpad!",
                "ERROR", MessageIcon::Warning, MessageButtons::Ok);
            return Check::Cancel;
        }
        if (r_.useExisting) {
            if (Check check = ExistingChecks(); check != Check::Proceed) return check;
        }
        if (!r_.sourceBytes && SameFile(r_.target.bytes(), r_.source.bytes())) {
            return Fix(kOutputIsInput, FileDialogKind::SavePDB);
        }
        return Replaceable(FileDialogKind::SavePDB);
    }

    Check ExistingChecks() {
        auto putExisting = [this](const FileName& file) { r_.existing = file; };
        if (r_.existing.empty()) {
            return Fix("You need to specify a Database (.PDB) file to use for the field information!",
                       FileDialogKind::OpenPDB, r_.existing, putExisting);
        }
        if (!FileExists(r_.existing)) {
            return Fix(
                "The Database (.PDB) file you specified to use for the field information does not exist. You "
                "need to choose a valid .PDB file!",
                FileDialogKind::OpenPDB, r_.existing, putExisting);
        }
        if (SameFile(r_.existing.bytes(), r_.target.bytes())) {
            return Fix(
                "The Database (.PDB) file you specified for output cannot be the same file as the .PDB file "
                "you specified for field information. You will need to choose a different output .PDB file!",
                FileDialogKind::SavePDB);
        }
        return Check::Proceed;
    }

    void ExportSource(const FileName& file) {
        r_.source = file;
        if (r_.deriveNames) r_.target = FileName(DerivedName(file.bytes(), ".CSV"));
    }

    void BuildSource(const FileName& file) {
        r_.source = file;
        if (!r_.deriveNames) return;
        r_.target = FileName(DerivedName(file.bytes(), ".PDB"));
        r_.databaseName = DatabaseNameOf(file);
    }

    // An error box with OK and Cancel, then a file dialog: the chosen file is put where
    // the check needs it.
    template <class Put>
    Check Fix(const std::string& message, FileDialogKind kind, const FileName& preset, Put put) {
        if (ui_.dialogs.Message(message, "ERROR", MessageIcon::Warning, MessageButtons::OkCancel) !=
            MessageAnswer::Ok) {
            return Check::Cancel;
        }
        auto chosen = ui_.dialogs.ChooseFile(kind, preset.bytes());
        if (!chosen) return Check::Cancel;
        put(FileName(*chosen));
        return Check::Retry;
    }

    // The same for the output file.
    Check Fix(const std::string& message, FileDialogKind kind) {
        return Fix(message, kind, r_.target, [this](const FileName& file) { r_.target = file; });
    }

    Check Replaceable(FileDialogKind kind) {
        if (!FileExists(r_.target) || r_.overwrite) return Check::Proceed;
        auto answer = ui_.dialogs.Message("File:" + r_.target.bytes() + " Exists.  Overwrite?", "Question",
                                          MessageIcon::Question, MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes) return Check::Proceed;
        auto chosen = ui_.dialogs.ChooseFile(kind, r_.target.bytes());
        if (!chosen) {
            ui_.outputKept = r_.target;
            return Check::Cancel;
        }
        r_.target = FileName(*chosen);
        return Check::Retry;
    }

    ConversionRequest& r_;
    ConversionUi& ui_;
};

// The status line sums a conversion up.
Outcome Finish(Outcome outcome, ConversionUi& ui) {
    switch (outcome) {
        case Outcome::Succeeded:
            // A CSV file the Automatic encoding took as UTF-8 says so: the user may
            // have meant Windows-1252.
            ui.setStatus(ui.engine.csvReadAsUtf8 ? "Conversion Successful! (the .CSV file was read as UTF-8)"
                                                 : "Conversion Successful!");
            break;
        case Outcome::Failed:
            ui.setStatus("ERROR:In Conversion!");
            break;
        case Outcome::Cancelled:
            ui.setStatus("Conversion Cancelled!");
            break;
    }
    return outcome;
}

void SetEngineOptions(const ConversionRequest& r, EngineOptions& options) {
    options.overwrite = r.overwrite;
    options.separator = r.separator;
    options.dateFormat = FormatIndex(r.dateFormat, kDateFormatCount);
    options.timeFormat = FormatIndex(r.timeFormat, kTimeFormatCount);
    options.csvEncoding = r.encoding;
    options.fieldNames = r.fieldNames;
}

int Export(const ConversionRequest& r, ConversionUi& ui) {
    ui.engine.options.quoteFields = r.quotes;
    ui.engine.options.spreadsheetSafe = r.spreadsheetSafe;
    const std::string& database = r.source.bytes();
    if (r.format != ExportFormat::Csv) {
        const TypedExportOptions options{r.format, r.schema};
        return r.toStream ? ExportTyped(ui.engine, database, *ui.output, options)
                          : ExportTyped(ui.engine, database, r.target.bytes(), options);
    }
    return r.toStream ? ExportToCsv(ui.engine, database, *ui.output)
                      : ExportToCsv(ui.engine, database, r.target.bytes());
}

int Build(ConversionRequest& r, ConversionUi& ui) {
    ui.engine.options.databaseName = CutDatabaseName(r.databaseName.bytes());
    const std::string existing = r.useExisting ? r.existing.bytes() : "";
    if (r.fromSqlite)
        return ImportFromSqlite(ui.engine, r.source.bytes(), r.target.bytes(), r.keepStoredName);
    if (r.sourceBytes) {
        return ImportFromCsvText(ui.engine, std::move(*r.sourceBytes), r.source.bytes(), r.target.bytes(),
                                 existing);
    }
    return ImportFromCsv(ui.engine, r.source.bytes(), r.target.bytes(), existing);
}

// Without a listed user the checks have told it already. What kept the HotSync users
// from being read is told where they are needed, in place of the box of a missing choice.
bool Install(const ConversionRequest& r, ConversionUi& ui) {
    const bool unread = ui.users.TellUnreadUsers();
    if (!InstallUserListed(r, ui)) {
        ui.installProblem = unread ? "the HotSync users could not be read" : "no HotSync user is selected";
        return false;
    }
    if (ui.users.InstallFile(r.installUser, r.target.bytes())) return true;
    ui.installProblem = ui.users.InstallError();
    if (ui.installProblem.empty()) ui.installProblem = "the install queue did not take it";
    return false;
}

// "Converting to .CSV...", "Converting to .XLSX...": the export's own format.
std::string ConvertingText(ExportFormat format) {
    std::string extension = ExtensionOf(format);
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "Converting to " + extension + "...";
}

}  // namespace

Outcome Convert(ConversionRequest& request, ConversionUi& ui) {
    ui.outputKept = FileName();
    ui.installProblem.clear();
    ui.engine.csvReadAsUtf8 = false;
    Checks checks(request, ui);
    const bool toCsv = request.direction == Direction::ToCsv;
    if (!(toCsv ? checks.Export() : checks.Build())) return Finish(Outcome::Cancelled, ui);
    SetEngineOptions(request, ui.engine.options);
    ui.setStatus(toCsv ? ConvertingText(request.format) : "Converting to .PDB...");
    const bool converted = toCsv ? Export(request, ui) : Build(request, ui);
    // What the engine had to tell comes before the status that sums the conversion up.
    ShowNotices(ui.dialogs, ui.engine.notices.Take());
    if (!converted) return Finish(Outcome::Failed, ui);
    Finish(Outcome::Succeeded, ui);
    if (!toCsv && request.install && !Install(request, ui)) return Outcome::Failed;
    return Outcome::Succeeded;
}

}  // namespace vel
