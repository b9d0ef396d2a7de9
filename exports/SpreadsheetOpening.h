#pragma once
// "Open in spreadsheet": a database written as a read-only XLSX into a private
// temporary folder and handed to the desktop's program for it (xdg-open, started
// without a shell). The folders of earlier openings go at the next opening, once their
// program has surely read them. Shared by "velconv open" and the View page's button.
#include <functional>
#include <string>

namespace vel {

// The folder under $TMPDIR where an opening puts its file: "velmora-open-" and six characters.
inline constexpr const char* kOpenFolderPrefix = "velmora-open-";

struct SpreadsheetOpening {
    enum class Result { Opened, ExportFailed, Failed };
    Result result = Result::Failed;
    std::string error;  // for Failed: why, in one line
};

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
