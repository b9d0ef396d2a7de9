/*
 * Reads the keyword command line into two conversion requests without running them. Each argument
 * is matched, in any case, against the keyword table, whole or as a prefix, and the first matching
 * entry's action updates the line. Actions that take a braced value move the shared argument index
 * to the value's last argument, so reading resumes after it. Overwrite and auto-install are
 * gathered on the line and copied into the requests once every argument is read.
 */
#include "velconv/logic/main/KeywordLine.h"

#include <ostream>

#include "engine/TextRules.h"
#include "platform/ControlEscape.h"
#include "platform/TextCase.h"
#include "velconv/logic/main/BracedValue.h"
#include "velconv/logic/main/DatabaseName.h"

namespace vel {

namespace {

enum class Match { Whole, AtStart };

// One reading's state; i is the reading loop's own counter, so an action that moves it skips
// arguments.
struct Examination {
    KeywordLine& line;
    const std::vector<std::string>& args;
    std::size_t i;

    // Any keyword of a page also makes that page the one to run, so the last such keyword decides.
    ConversionRequest& ToCsv() {
        line.command = kExportCommand;
        return line.toCsv;
    }
    ConversionRequest& ToPdb() {
        line.command = kBuildCommand;
        return line.toPdb;
    }
    // Takes the braced value starting at the current argument and moves past it.
    std::string Value() {
        std::string value;
        i = TakeBracedValue(args, i, value);
        return value;
    }
};

struct Keyword {
    const char* text;
    Match match;
    void (*apply)(Examination&);
};

// FindKeyword returns the first entry that matches, so a keyword counts once even if more could
// match.
const Keyword kKeywords[] = {
    {"COMMAND:TOPDB", Match::Whole, [](Examination& e) { e.ToPdb(); }},
    {"COMMAND:TOCSV", Match::Whole, [](Examination& e) { e.ToCsv(); }},
    {"CSV:PLACEQUOTES", Match::Whole, [](Examination& e) { e.ToCsv().quotes = true; }},
    {"CSV:FIELDNAMES", Match::Whole, [](Examination& e) { e.ToCsv().fieldNames = true; }},
    {"CSV:OVERWRITE", Match::Whole, [](Examination& e) { e.line.overwrite = true; }},
    {"CSV:INFILE:{", Match::AtStart, [](Examination& e) { e.ToCsv().source = FileName(e.Value()); }},
    {"CSV:OUTFILE:{", Match::AtStart, [](Examination& e) { e.ToCsv().target = FileName(e.Value()); }},
    {"PDB:INFILE:{", Match::AtStart, [](Examination& e) { e.ToPdb().source = FileName(e.Value()); }},
    {"PDB:OVERWRITE", Match::Whole, [](Examination& e) { e.line.overwrite = true; }},
    {"PDB:OUTFILE:{", Match::AtStart, [](Examination& e) { e.ToPdb().target = FileName(e.Value()); }},
    {"PDB:DBNAME:{", Match::AtStart,
     [](Examination& e) {
         ConversionRequest& request = e.ToPdb();
         // Cleared first so only the last PDB:DBNAME's lacking characters remain.
         e.line.nameLacking.clear();
         request.databaseName = DatabaseNameOf(Utf8(e.Value()), e.line.nameLacking);
     }},
    {"PDB:AUTOINSTALL:{", Match::AtStart,
     [](Examination& e) {
         e.ToPdb();
         const std::string& arg = e.args[e.i];
         // The number is read from this argument alone, after its "{"; the index does not move, so
         // later arguments are still examined as keywords.
         e.line.autoInstall = LeadingNumber(std::string_view(arg).substr(arg.find('{') + 1));
     }},
    {"PDB:USEEXISTING:{", Match::AtStart,
     [](Examination& e) {
         ConversionRequest& request = e.ToPdb();
         request.useExisting = true;
         request.existing = FileName(e.Value());
     }},
    {"PDB:FIELDNAMES", Match::Whole, [](Examination& e) { e.ToPdb().fieldNames = true; }},
};

const Keyword* FindKeyword(const std::string& arg) {
    for (const auto& keyword : kKeywords) {
        bool found = keyword.match == Match::Whole ? EqualsNoCase(arg, keyword.text)
                                                   : StartsWithNoCase(arg, keyword.text);
        if (found) return &keyword;
    }
    return nullptr;
}

}  // namespace

bool HoldsKeyword(const std::string& arg) { return FindKeyword(arg) != nullptr; }

KeywordLine ReadKeywordLine(const std::vector<std::string>& args, std::ostream& echo) {
    KeywordLine line;
    line.toCsv.direction = Direction::ToCsv;
    line.toCsv.fieldNames = false;  // the export writes a line of names only when asked
    line.toPdb.direction = Direction::ToPdb;
    // A single argument with ".pdb" anywhere in it, in any case, is a database to view; no keyword
    // is read.
    if (args.size() == 1 && ContainsNoCase(args[0], ".pdb")) {
        line.viewed = FileName(args[0]);
        return line;
    }
    Examination examination{line, args, 0};
    for (auto& i = examination.i; i < args.size(); ++i) {
        // Numbered from 1 and echoed before the keyword acts, so the later arguments of a braced
        // value are skipped and never echoed.
        echo << i + 1 << ':' << EscapeControls(args[i]) << ",\n";
        if (const Keyword* keyword = FindKeyword(args[i])) keyword->apply(examination);
    }
    echo.flush();
    // One overwrite flag, set by either CSV:OVERWRITE or PDB:OVERWRITE, applies to both requests.
    line.toCsv.overwrite = line.toPdb.overwrite = line.overwrite;
    if (line.autoInstall) {
        // -1 leaves install off while installUser is still set to -1.
        line.toPdb.install = *line.autoInstall != -1;
        line.toPdb.installUser = *line.autoInstall;
    }
    return line;
}

// The lacking characters are listed in parentheses inside the refusal.
std::string NameRefusal(const std::vector<char32_t>& lacking) {
    return "The database name holds characters that a database name cannot hold (" +
           LackingCharacters(lacking) + "). You need to choose a different Name!";
}

}  // namespace vel
