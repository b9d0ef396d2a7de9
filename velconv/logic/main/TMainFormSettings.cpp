// The main window's part of the settings file: which keys it reads at start-up and the
// whole file it writes when it closes.
#include <functional>
#include <optional>
#include <string>

#include "engine/TextRules.h"
#include "platform/TextCase.h"
#include "velconv/logic/main/Preferences.h"
#include "velconv/logic/main/SettingsFile.h"
#include "velconv/logic/main/TMainForm.h"

namespace vel {

namespace {

using Effect = std::function<void(const std::string& value)>;

struct SettingKey {
    const char* key;
    Effect apply;
};

// Each line goes to the first key found anywhere in it; the order of the table decides.
// Returns why the file could not be read, or empty text.
std::string ApplySettings(const std::filesystem::path& file, const std::vector<SettingKey>& keys) {
    SettingLines read = ReadSettingLines(file);
    for (const std::string& line : read.lines) {
        for (const auto& key : keys) {
            if (ContainsNoCase(line, key.key)) {
                key.apply(SettingValue(line));
                break;
            }
        }
    }
    return read.problem;
}

// The page in front at start: the one last used, written by name.
constexpr const char* kStartPageKey = "START PAGE=";

struct PageEntry {
    Page page;
    const char* name;
};
constexpr PageEntry kPageNames[] = {{Page::ToCSV, "ToCSV"},
                                    {Page::ToPDB, "ToPDB"},
                                    {Page::ViewPDB, "View"},
                                    {Page::Preferences, "Preferences"},
                                    {Page::About, "About"}};

const char* PageName(Page page) {
    for (const auto& entry : kPageNames)
        if (entry.page == page) return entry.name;
    return "";
}

Page PageNamed(const std::string& name) {
    for (const auto& entry : kPageNames)
        if (EqualsNoCase(name, entry.name)) return entry.page;
    return kStartPage;
}

int ListIndex(int index, int count) { return index >= 0 && index < count ? index : -1; }

const char* TrueFalse(bool on) { return on ? "TRUE" : "FALSE"; }

// The CSV files' encoding. The line is written only when an encoding is chosen, so a
// file of the default choice (Automatic) stays exactly as the converter's Windows
// version writes it; that version ignores the line, since it holds none of its keys.
constexpr const char* kEncodingKey = "CSV ENCODING=";

CsvEncoding EncodingOf(const std::string& value) {
    if (ContainsNoCase(value, "UTF-8") || ContainsNoCase(value, "UTF8")) return CsvEncoding::Utf8;
    if (ContainsNoCase(value, "1252")) return CsvEncoding::Windows1252;
    return CsvEncoding::Automatic;
}

const char* EncodingName(CsvEncoding encoding) {
    switch (encoding) {
        case CsvEncoding::Utf8:
            return "UTF-8";
        case CsvEncoding::Windows1252:
            return "Windows-1252";
        case CsvEncoding::Automatic:
            break;
    }
    return "";
}

}  // namespace

namespace {

// The preferences, and the engine's options as the settings file gives them.
// `problem`: why the file could not be read, or empty text.
PreferencesPage ReadPreferences(const std::filesystem::path& file, EngineOptions& options,
                                std::string& problem) {
    options.csvEncoding = CsvEncoding::Automatic;
    problem = ApplySettings(
        file, {
                  {"CSV SEPARATOR",
                   [&](const std::string& v) { options.separator = v.empty() || v[0] == '\0' ? ',' : v[0]; }},
                  {"DATE FORMAT", [&](const std::string& v) { options.dateFormat = LeadingNumber(v); }},
                  {"TIME FORMAT", [&](const std::string& v) { options.timeFormat = LeadingNumber(v); }},
                  {kEncodingKey, [&](const std::string& v) { options.csvEncoding = EncodingOf(v); }},
              });
    PreferencesPage prefs;
    prefs.csvSeparator = std::string(1, options.separator);
    prefs.dateFormat = ListIndex(options.dateFormat, kDateFormatCount);
    prefs.timeFormat = ListIndex(options.timeFormat, kTimeFormatCount);
    prefs.csvEncoding = options.csvEncoding;
    return prefs;
}

}  // namespace

PreferencesPage ReadPreferences(const std::filesystem::path& settingsFile) {
    EngineOptions options;
    std::string problem;  // a console run goes on with the defaults
    return ReadPreferences(settingsFile, options, problem);
}

void ApplyPreferences(const PreferencesPage& prefs, ConversionRequest& request) {
    request.separator = prefs.csvSeparator.empty() ? ',' : prefs.csvSeparator[0];
    request.dateFormat = prefs.dateFormat;
    request.timeFormat = prefs.timeFormat;
    request.encoding = prefs.csvEncoding;
}

// Every run reads these: one that cannot read the file says so once and goes on.
void TMainForm::ReadPrefs() {
    std::string problem;
    state_.preferences = ReadPreferences(settingsFile_, GetEngine().options, problem);
    if (!problem.empty()) dialogs_.Message(problem, "Warning", MessageIcon::Warning, MessageButtons::Ok);
}

// A setting the file does not hold starts so that a first start round-trips and
// installs nothing unasked: the export writes the line of field names that the
// import takes (both as the command line does), and the install box is clear, with
// the last user to HotSync (else the first) ready in the list. Every value the file holds is kept.
void TMainForm::ReadConfig() {
    std::optional<int> installUser;
    auto& csv = state_.toCsv;
    csv.firstRecordFieldNames = true;
    auto& pdb = state_.toPdb;
    auto name = [](FileName& edit) { return [&edit](const std::string& v) { edit = FileName(v); }; };
    auto check = [](bool& box) { return [&box](const std::string& v) { box = SettingIsOn(v); }; };
    ApplySettings(
        settingsFile_,
        {
            {"INPUT PDB=", [this](const std::string& v) { SetPDBFileName(FileName(v)); }},
            {"INSTALL USER", [&](const std::string& v) { installUser = LeadingNumber(v); }},
            {"OUTPUT CSV=", name(csv.csvFileName)},
            {"USE QUOTES=", check(csv.useQuotes)},
            {"FIELD NAMES=", check(csv.firstRecordFieldNames)},
            {"INPUT CSV=", [this](const std::string& v) { SetCSVFileName2(FileName(v)); }},
            {"OUTPUT PDB=", name(pdb.pdbFileName2)},
            // The settings file holds the name as the database does.
            {"DATABASE NAME=", [this](const std::string& v) { SetDatabaseName(DatabaseText(v)); }},
            {"HAS NAMES=", check(pdb.hasFieldNames)},
            {"USE PDB FILE INFO=", [this](const std::string& v) { ShowFieldInfoControls(SettingIsOn(v)); }},
            {"USE PDB DATABASENAME=", name(pdb.pdbFileForInfo)},
            {"VIEW PDB=", name(state_.view.pdbNameField)},
            {kStartPageKey, [this](const std::string& v) { state_.page = PageNamed(v); }},
        });
    SelectInstallUser(installUser.value_or(-1));
    // The list follows the box; a stored user beyond the list stays unselected, to be
    // told before a conversion, not replaced by another.
    state_.toPdb.pdbUsersEnabled = state_.toPdb.autoInstallCheck;
}

std::string TMainForm::ConfigText() const {
    const auto& prefs = state_.preferences;
    const auto& csv = state_.toCsv;
    const auto& pdb = state_.toPdb;
    std::string separator = prefs.csvSeparator.substr(0, 1);
    int installUser = pdb.autoInstallCheck ? pdb.pdbUsersIndex : -1;
    std::vector<std::string> lines = {
        "[Preferences]",
        "CSV SEPARATOR=" + separator,
        "DATE FORMAT=" + std::to_string(prefs.dateFormat),
        "TIME FORMAT=" + std::to_string(prefs.timeFormat),
    };
    if (prefs.csvEncoding != CsvEncoding::Automatic)
        lines.push_back(kEncodingKey + std::string(EncodingName(prefs.csvEncoding)));
    lines.push_back("INSTALL USER=" + std::to_string(installUser));
    // The page in front when the window closed; the start page (Convert .PDB To .CSV)
    // needs no line, so a default file stays as the Windows version writes it.
    if (state_.page != kStartPage) lines.push_back(kStartPageKey + std::string(PageName(state_.page)));
    lines.insert(lines.end(), {
                                  "[To .CSV Settings]",
                                  "INPUT PDB=" + csv.pdbFileName.bytes(),
                                  "OUTPUT CSV=" + csv.csvFileName.bytes(),
                                  std::string("USE QUOTES=") + TrueFalse(csv.useQuotes),
                                  std::string("FIELD NAMES=") + TrueFalse(csv.firstRecordFieldNames),
                                  "[To .PDB Settings]",
                                  "INPUT CSV=" + pdb.csvFileName2.bytes(),
                                  "OUTPUT PDB=" + pdb.pdbFileName2.bytes(),
                                  "DATABASE NAME=" + pdb.databaseName.bytes(),
                                  std::string("HAS NAMES=") + TrueFalse(pdb.hasFieldNames),
                                  std::string("USE PDB FILE INFO=") + TrueFalse(!pdb.createTextFields),
                                  "USE PDB DATABASENAME=" + pdb.pdbFileForInfo.bytes(),
                                  "[View .PDB Settings]",
                                  "VIEW PDB=" + state_.view.pdbNameField.bytes(),
                              });
    std::string content;
    for (const auto& line : lines) content += line + "\r\n";
    return content;
}

// A file that cannot be written is not reported: the window is closing and the
// previous settings stay as they were.
void TMainForm::WriteConfig() const { ReplaceFile(settingsFile_, ConfigText()); }

}  // namespace vel
