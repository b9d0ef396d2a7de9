#pragma once
// "Open in spreadsheet": a database written as a read-only XLSX into a private
// temporary folder and handed to the desktop's program for it (xdg-open, started
// without a shell), once the desktop is known to have one: with none, or only a web
// browser, the file is written but not handed over, and the caller says so. The folders of earlier openings
// go at the next opening, once their program has surely read them. Shared by "velconv open" and the View
// page's button.
#include <functional>
#include <string>

namespace vel {

// The folder under $TMPDIR where an opening puts its file: "velmora-open-" and six characters.
inline constexpr const char* kOpenFolderPrefix = "velmora-open-";

// The file type the spreadsheet is opened as.
inline constexpr const char* kXlsxType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

struct SpreadsheetOpening {
    // NoProgram: written, but not handed over, as no spreadsheet program is set up.
    enum class Result { Opened, ExportFailed, Failed, NoProgram };
    Result result = Result::Failed;
    std::string error;  // for Failed and NoProgram: why (NoProgram: also where the file is)
    std::string file;   // for NoProgram: the spreadsheet written, to be saved elsewhere
};

// What the desktop opens XLSX files with, as xdg-mime tells it: the program's desktop
// file id ("" when there is none), whether that is a web browser (which shows no
// spreadsheet but saves it into the downloads), and whether it could be told at all.
struct SpreadsheetProgram {
    bool known = false;
    std::string desktopId;
    bool browser = false;
    bool Usable() const { return !known || (!desktopId.empty() && !browser); }
};
SpreadsheetProgram FindSpreadsheetProgram();

// Writes the spreadsheet to the file it is given; false when it did not (its messages are its own).
using SpreadsheetWriter = std::function<bool(const std::string& spreadsheet)>;

// Whether the opening waits for the opener to end (and tells its failure) or leaves
// it running on its own, as a window does that must not stop while it runs.
enum class OpenerWait { UntilEnded, No };

// `fileName`: the spreadsheet's name in the folder (no folder part). A failed export
// leaves no folder behind.
SpreadsheetOpening OpenInSpreadsheet(const std::string& fileName, const SpreadsheetWriter& write,
                                     OpenerWait wait);

}  // namespace vel
