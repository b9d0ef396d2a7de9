#pragma once
// One conversion request run as a console command: its input read (once), the
// separator guessed where the request allows it, the password file's password given
// to the prompt, and what the windows leave unsaid told on the error stream. Single
// files, each file of a batch, the keyword command line and "open" all run here.
#include <functional>
#include <iosfwd>
#include <string>

#include "velconv/cli/ProgramContext.h"
#include "velconv/logic/DialogsEngine.h"
#include "velconv/logic/main/Conversion.h"

namespace vel {

// An engine of its own over the dialogs given: what it has to tell as message boxes,
// its progress texts and the conversion's statuses on the dialogs' status line.
class CommandEngine {
public:
    CommandEngine(ConverterDialogs& dialogs, UserDirectory& users, std::ostream* output = nullptr);
    CommandEngine(const CommandEngine&) = delete;
    CommandEngine& operator=(const CommandEngine&) = delete;

    Engine& GetEngine() { return engine_.GetEngine(); }
    // Shows what the engine's operations left to tell.
    void EndRun() { engine_.TellNotices(); }
    ConversionUi& Ui() { return ui_; }

private:
    DialogsEngine engine_;
    ConversionUi ui_;
};

// Runs `run` on the command's dialogs. With a password file its password answers the
// prompt once; a database that asked for its password and got none is told once, as a
// cancel.
int WithPasswordFile(const FileName& passwordFile, const std::string& database, ProgramContext& context,
                     const std::function<int(ConverterDialogs&)>& run);

// The exit status of the conversion.
int RunConversion(ConversionRequest& request, ProgramContext& context);

// Reads a CSV input that can be read only once (a pipe, a device, standard input) to
// its end, or only as far as shows that it is no database's CSV file (CsvInputLimit.h):
// after a NUL byte or a line too long the bytes so far are kept, for the build to
// refuse them with its reason; more lines than any such file has give EFBIG. 0, or
// the errno that stopped the reading.
int ReadCsvInputOnce(int fd, std::string& bytes);
// The words for ReadCsvInputOnce's error.
std::string CsvInputErrorText(int error);

// The windows stay silent about an install that did not happen, as they always were;
// on the console it is an error.
void ReportInstallProblem(const std::string& problem, ProgramContext& context);

}  // namespace vel
