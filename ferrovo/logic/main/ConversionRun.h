#pragma once
// One conversion carried out as the dialog's choice asks: the converters (velconv,
// jconv95, makedoc) started and waited for, a JFile CSV text cleaned of its empty
// lines, the editor opened on a made text, a made handheld file queued for the next
// HotSync, and the automatic update that chains a handheld file to its text, the
// editor, the text back into the handheld file and the install.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ferrovo/logic/FrontEndDialogs.h"
#include "ferrovo/logic/FrontEndSettings.h"
#include "ferrovo/logic/Settings.h"
#include "ferrovo/logic/main/ClassifyPalmFile.h"
#include "ferrovo/logic/main/ConversionChoice.h"
#include "ferrovo/logic/main/ConverterCommand.h"
#include "ferrovo/logic/main/PilotUser.h"
#include "ferrovo/logic/main/RunFolder.h"
#include "platform/Registry.h"
#include "ui/Messages.h"

namespace vel::ferrovo {

// What a run asks of the dialog it was started from.
class RunFace {
public:
    virtual ~RunFace() = default;
    // A converter is about to start: the dialog shows it is busy.
    virtual void Converting() = 0;
    // The dialog goes from the screen: the user works in the editor, or the
    // handheld file is made.
    virtual void HideDialog() = 0;
    // The file is made, and nothing that follows (an install message, the editor)
    // tells the user so.
    virtual void Made(const std::string& file) = 0;
};

struct RunParts {
    Registry& registry;
    Messages& messages;
    FrontEndDialogs dialogs;
    Settings& values;  // the run remembers the kind of database last made
    const PilotUser& user;
    // The front-end is the registered install tool.
    std::function<bool()> ownInstaller;
    RunFace& face;
};

class ConversionRun {
public:
    explicit ConversionRun(const RunParts& parts);

    // The settings store, once it is open.
    void UseStore(FrontEndSettings& store) { store_ = &store; }

    // The file the program was started with, the kind of handheld file it is, and
    // the editing flags (UpdateMode: the automatic update runs).
    std::string startFile;
    FileKind sourceKind = fkUnknown;
    EditingFlags flags;

    // Carries the choice out; the choice follows what the run decided (an automatic
    // update turns it around and chooses the kind of database).
    void Carry(ConversionChoice& choice);
    // The editor on the file: the dialog's text (doc) or CSV (database) editor.
    void OpenInEditor(const ConversionChoice& choice, const std::string& file);

    // The information file of a JFile database: made beside the CSV file (or in the
    // default folder), looked for there, and read beside the database.
    enum class InfoUse { Make, Find, Use };
    std::string InformationFile(InfoUse use, const ConversionChoice& choice);
    // Whether an information file can serve the choice's target kind now.
    bool InformationAvailable(const ConversionChoice& choice);

    // The title the file's name proposes; a name with characters that no title can
    // hold proposes none, and that is told.
    std::optional<std::string> FileNameTitle();

    // The private folder of the run's temporary files.
    RunFolder& Temporary() { return temporary_; }

private:
    // False when nothing was made (declined, not started or failed).
    bool ConvertFromPdb(const ConversionChoice& choice);
    bool MakeText(const ConversionChoice& choice);
    bool ConvertToPdb(ConversionChoice& choice);
    bool MakeDatabase(ConversionChoice& choice, const std::string& title, std::string& existingCopy);
    void ChooseUpdatedKind(ConversionChoice& choice);
    void RememberDatabaseKind(int kind);
    std::string ExistingDatabaseCopy(const std::string& target);
    std::optional<std::string> TitleForBuild(const ConversionChoice& choice);
    std::optional<std::string> UpdatedTitle(const ConversionChoice& choice, const std::string& base);
    bool RunConverter(const ConverterCommand& command, const std::string& target);
    void ToldUnableToRun(const ConverterCommand& command, const std::string& why);
    // names: the names and title the command hands to velconv.
    bool RunVelconv(const ConverterCommand& command, const std::vector<std::string>& names,
                    const std::string& target);
    void CleanJFileCsv(const std::string& target);
    bool StartExternalEditor(const ConversionChoice& choice, const std::string& file, int kind);
    void ConfirmExternalEditing(const std::string& file);
    void QueueForHotSync(const std::string& file);
    void TurnAround(ConversionChoice& choice);
    void UpdateChain(ConversionChoice& choice);
    void StopUnchangedUpdate(const ConversionChoice& choice);
    bool AskOverwriteTarget(const std::string& target);
    void Busy(bool on);

    Registry& registry_;
    Messages& messages_;
    FrontEndDialogs dialogs_;
    Settings& values_;
    const PilotUser& user_;
    std::function<bool()> ownInstaller_;
    RunFace& face_;
    FrontEndSettings* store_ = nullptr;
    RunFolder temporary_;
    std::vector<std::string> removeAfterUpdate_;
};

}  // namespace vel::ferrovo
