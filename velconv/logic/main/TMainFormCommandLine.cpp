// The batch command line of the front-end that drives velconv: keywords fill the
// controls of a conversion page, and the page's button is then pressed.
#include <ostream>

#include "velconv/logic/main/BracedValue.h"
#include "velconv/logic/main/TMainForm.h"
#include "engine/TextRules.h"
#include "platform/TextCase.h"

namespace vel {

namespace {

enum class Match { Anywhere, AtStart };

struct Examination {
    TMainForm& window;
    const std::vector<std::string>& args;
    std::size_t i;
    // Holds kNoCommand until a keyword chooses a page.
    int command = kNoCommand;

    TMainFormState& State() { return window.State(); }
    // Every page-filling keyword also chooses its page and command, so the last one wins. For
    // example, "COMMAND:TOPDB CSV:PLACEQUOTES" runs the export.
    void Show(Page page, int newCommand) {
        State().page = page;
        command = newCommand;
    }
    void ToCsv() { Show(Page::ToCSV, kExportCommand); }
    void ToPdb() { Show(Page::ToPDB, kBuildCommand); }
    // Takes the braced value starting at the current argument and moves past it.
    std::string Value() {
        std::string value;
        // i moves to the index that TakeBracedValue returns, and the walk goes on from there, so
        // the value's text is not examined as keywords.
        i = TakeBracedValue(args, i, value);
        return value;
    }
};

struct Keyword {
    const char* text;
    Match match;
    void (*apply)(Examination&);
};

// Tested in this order; the first that matches decides what the argument does.
const Keyword kKeywords[] = {
    {"COMMAND:TOPDB", Match::Anywhere, [](Examination& e) { e.ToPdb(); }},
    {"COMMAND:TOCSV", Match::Anywhere, [](Examination& e) { e.ToCsv(); }},
    {"CSV:PLACEQUOTES", Match::Anywhere,
     [](Examination& e) {
         e.ToCsv();
         e.State().toCsv.useQuotes = true;
     }},
    {"CSV:FIELDNAMES", Match::Anywhere,
     [](Examination& e) {
         e.ToCsv();
         e.State().toCsv.firstRecordFieldNames = true;
     }},
    {"CSV:OVERWRITE", Match::AtStart, [](Examination& e) { e.window.GetEngine().options.overwrite = true; }},
    {"CSV:INFILE:{", Match::AtStart,
     [](Examination& e) {
         e.ToCsv();
         // Derivation is off during the command line, so this stores the input name without
         // proposing a CSV name.
         e.window.SetPDBFileName(e.Value());
     }},
    {"CSV:OUTFILE:{", Match::AtStart,
     [](Examination& e) {
         e.ToCsv();
         e.State().toCsv.csvFileName = e.Value();
     }},
    {"PDB:INFILE:{", Match::AtStart,
     [](Examination& e) {
         e.ToPdb();
         // With derivation off, this proposes neither a PDB file nor a database name.
         e.window.SetCSVFileName2(e.Value());
     }},
    {"PDB:OVERWRITE", Match::AtStart, [](Examination& e) { e.window.GetEngine().options.overwrite = true; }},
    {"PDB:OUTFILE:{", Match::AtStart,
     [](Examination& e) {
         e.ToPdb();
         e.State().toPdb.pdbFileName2 = e.Value();
     }},
    {"PDB:DBNAME:{", Match::AtStart,
     [](Examination& e) {
         e.ToPdb();
         // Because SetDatabaseName clears nameLacking, a name from the command line is cut to 31
         // characters rather than refused.
         e.window.SetDatabaseName(e.Value());
     }},
    {"PDB:AUTOINSTALL:{", Match::AtStart,
     [](Examination& e) {
         e.ToPdb();
         const std::string& arg = e.args[e.i];
         // The number is read from the text after the first '{' of this argument, and i does not
         // move. A value of -1 unchecks the install box.
         e.window.SelectInstallUser(LeadingNumber(std::string_view(arg).substr(arg.find('{') + 1)));
     }},
    {"PDB:USEEXISTING:{", Match::AtStart,
     [](Examination& e) {
         e.ToPdb();
         // The field-info controls are switched on before the existing file's name is stored.
         e.window.UsePDBFileClick();
         e.State().toPdb.pdbFileForInfo = e.Value();
     }},
    {"PDB:FIELDNAMES", Match::Anywhere,
     [](Examination& e) {
         e.ToPdb();
         e.State().toPdb.hasFieldNames = true;
     }},
};

// Gives the first table entry that matches, or nullptr, in which case the argument is echoed and
// otherwise ignored.
const Keyword* FindKeyword(const std::string& arg) {
    for (const auto& keyword : kKeywords) {
        bool found = keyword.match == Match::Anywhere ? ContainsNoCase(arg, keyword.text)
                                                      : StartsWithNoCase(arg, keyword.text);
        if (found) return &keyword;
    }
    return nullptr;
}

}  // namespace

bool HoldsKeyword(const std::string& arg) { return FindKeyword(arg) != nullptr; }

int TMainForm::ExamineCommandLine(const std::vector<std::string>& args) {
    state_.deriveNames = false;
    // A lone argument that holds ".pdb" anywhere, in any case, is viewed instead of being read for
    // keywords.
    if (args.size() == 1 && ContainsNoCase(args[0], ".pdb")) {
        state_.page = Page::ViewPDB;
        state_.view.pdbNameField = args[0];
        // Without a view handler, nothing is viewed and commandOutcome_ keeps its value.
        if (viewPDBButtonClick) commandOutcome_ = viewPDBButtonClick();
        state_.deriveNames = true;
        // A view counts as no command, so start-up still reads the window settings.
        return kNoCommand;
    }
    // Only the command chosen by the last page-filling keyword runs, and it runs once.
    int command = ReadCommandLine(args);
    if (command == kBuildCommand) commandOutcome_ = ToPDBButtonClick();
    if (command == kExportCommand) commandOutcome_ = ToCSVButtonClick();
    state_.deriveNames = true;
    return command;
}

int TMainForm::ReadCommandLine(const std::vector<std::string>& args) {
    Examination examination{*this, args, 0};
    for (auto& i = examination.i; i < args.size(); ++i) {
        // Each examined argument is echoed with its position counted from 1, for example
        // "1:COMMAND:TOPDB,".
        echo_ << i + 1 << ':' << args[i] << ",\n";
        if (const Keyword* keyword = FindKeyword(args[i])) keyword->apply(examination);
    }
    echo_.flush();
    return examination.command;
}

}  // namespace vel
