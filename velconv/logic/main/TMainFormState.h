#pragma once
// The state of the main window's controls, page by page, as the windows show it.
#include <string>
#include <vector>

#include "engine/DateText.h"  // kDateFormatCount, kTimeFormatCount
#include "engine/Engine.h"    // CsvEncoding
#include "platform/TextKinds.h"

namespace vel {

enum class Page { ToCSV, ToPDB, ViewPDB, Preferences, About };

// The page in front at start while the settings name no other.
inline constexpr Page kStartPage = Page::ToCSV;

struct ToCsvPage {
    FileName pdbFileName;
    FileName csvFileName;
    bool useQuotes = false;
    bool firstRecordFieldNames = false;
};

struct ToPdbPage {
    FileName csvFileName2;
    FileName pdbFileName2;
    DatabaseText databaseName;
    // While the name holds characters the database cannot hold: those characters, and
    // the name as it was given (typed, or the CSV file's name), which the name field
    // shows instead of "?" marks; a conversion refuses such a name.
    std::vector<char32_t> nameLacking;
    Utf8 nameAsGiven;
    bool autoInstallCheck = false;
    std::vector<std::string> pdbUsers;
    int pdbUsersIndex = -1;  // -1: nothing selected
    bool pdbUsersEnabled = false;
    bool hasFieldNames = true;
    bool createTextFields = true;
    bool usePDBFile = false;
    // EnterPDBFileName, PDBFileForInfo and BrowsePDBFileToUse are shown together.
    bool fieldInfoShown = false;
    FileName pdbFileForInfo;
};

struct ViewPdbPage {
    FileName pdbNameField;
};

struct PreferencesPage {
    int dateFormat = 0;  // selected index; -1: nothing selected
    int timeFormat = 0;
    std::string csvSeparator = ",";
    // How CSV files are read: Automatic takes a file that is UTF-8 as UTF-8.
    CsvEncoding csvEncoding = CsvEncoding::Automatic;
};

struct TMainFormState {
    Page page = kStartPage;
    ToCsvPage toCsv;
    ToPdbPage toPdb;
    ViewPdbPage view;
    PreferencesPage preferences;
    std::string status;
    // Output names follow input names only once the command line has been examined.
    bool deriveNames = false;
};

}  // namespace vel
