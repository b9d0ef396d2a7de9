// The conversion run: the converters for the choice's direction, and what follows
// them.
#include "ferrovo/logic/main/ConversionRun.h"

#include <unistd.h>

#include "ferrovo/logic/Exists.h"
#include "ferrovo/logic/Quoted.h"
#include "ferrovo/logic/main/CopyFileTo.h"
#include "ferrovo/logic/main/HandheldTitle.h"
#include "ferrovo/logic/main/HotSyncQueue.h"
#include "ferrovo/logic/main/JFileCsvLines.h"
#include "platform/PathNames.h"
#include "platform/ReplacingFile.h"
#include "platform/TextTrim.h"
#include "platform/WholeFile.h"
#include "platform/process/ExecAndWait.h"
#include "platform/process/ShellOpen.h"

namespace vel::ferrovo {

namespace {

constexpr std::size_t kTitleLimit = 31;

std::string ProgramName(const std::string& program) { return FileNamePart(program); }

constexpr std::size_t kReasonLines = 6;

// The last lines a converter wrote to its standard error, which a file manager
// shows nobody, set below the box's own text; nothing when it wrote none.
std::string Reason(const std::string& name, const std::string& errors) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < errors.size()) {
        std::size_t end = errors.find('\n', start);
        if (end == std::string::npos) end = errors.size();
        std::string line(Trim(std::string_view(errors).substr(start, end - start), kBlanksAndControls));
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    if (lines.empty()) return {};
    std::size_t first = lines.size() > kReasonLines ? lines.size() - kReasonLines : 0;
    std::string text = "\n\n" + name + " says:";
    for (std::size_t i = first; i < lines.size(); ++i) text += "\n" + lines[i];
    return text;
}

}  // namespace

ConversionRun::ConversionRun(const RunParts& parts)
    : registry_(parts.registry),
      messages_(parts.messages),
      dialogs_(parts.dialogs),
      values_(parts.values),
      user_(parts.user),
      ownInstaller_(parts.ownInstaller),
      face_(parts.face) {}

std::optional<std::string> ConversionRun::FileNameTitle() {
    NameTitle proposed = TitleFromFileName(startFile);
    std::string note = LackingCharactersNote(startFile, proposed);
    if (note.empty()) return proposed.title;
    messages_.ErrorMsg(note);
    return std::nullopt;
}

void ConversionRun::Busy(bool on) {
    if (!on) {
        dialogs_.cursor.NormalCursor();
        return;
    }
    dialogs_.cursor.HourGlass();
    face_.Converting();
}

bool ConversionRun::AskOverwriteTarget(const std::string& target) {
    if (flags.UpdateMode || !Exists(target)) return true;
    return messages_.AskYesNo(Quoted(target) + " exists. Overwrite?");
}

// An automatic update keeps the information file in the run's private folder for
// all three uses, so the one made on the way out is the one used on the way back.
std::string ConversionRun::InformationFile(InfoUse use, const ConversionChoice& choice) {
    std::string name = NameWithoutExt(startFile) + ".ifo";
    if (flags.UpdateMode) return temporary_.File(name);
    switch (use) {
        case InfoUse::Make:
        case InfoUse::Find:
            return (values_.SourceFolder.empty() ? FolderPart(choice.source)
                                                 : AddBackslash(values_.SourceFolder)) +
                   name;
        case InfoUse::Use:
            return FolderPart(choice.target) + name;
    }
    return name;
}

// A JFile database reads the .ifo file made beside the CSV text; a Velmora database
// takes its layout from the database it replaces.
bool ConversionRun::InformationAvailable(const ConversionChoice& choice) {
    switch (choice.targetKind) {
        case ConversionChoice::TargetKind::JFile:
            return Exists(InformationFile(InfoUse::Find, choice));
        case ConversionChoice::TargetKind::Velmora:
            return Exists(choice.target);
        case ConversionChoice::TargetKind::None:
            break;
    }
    return false;
}

// Runs the converter to its end; true when it made the target. A converter that
// cannot be started, ends with a non-zero status (a crash included) or leaves no
// target is told to the user, and nothing that would use the target follows.
bool ConversionRun::RunConverter(const ConverterCommand& command, const std::string& target) {
    std::string name = ProgramName(command.program);
    std::string why, errors;
    int status = ExecAndWait(command.program, command.arguments, "", &why, &errors);
    if (status < 0) {
        ToldUnableToRun(command, why);
        return false;
    }
    if (status != 0) {
        messages_.ErrorMsg(name + " could not make " + Quoted(target) + " (exit status " +
                           std::to_string(status) + ")." + Reason(name, errors));
        return false;
    }
    if (!IsRegularFile(target)) {
        messages_.ErrorMsg(name + " did not make " + Quoted(target) + "." + Reason(name, errors));
        return false;
    }
    return true;
}

void ConversionRun::ToldUnableToRun(const ConverterCommand& command, const std::string& why) {
    if (command.program.find('/') == std::string::npos)
        messages_.ErrorMsg("Unable to run " + ProgramName(command.program) +
                           ": it is neither in the conversion utilities folder " + Quoted(values_.ConvPath) +
                           " nor in a folder of the search path (PATH).");
    else
        messages_.ErrorMsg("Unable to run " + Quoted(command.program) + ": " + why + ".");
}

// jconv95's CSV file may hold empty lines between records (JFileCsvLines.h).
void ConversionRun::CleanJFileCsv(const std::string& target) {
    std::string bytes;
    if (ReadWholeFile(target, bytes) != 0) return;
    std::string kept = WithoutEmptyLinesBetweenRecords(bytes);
    if (kept != bytes && !ReplaceFileContents(target, kept))
        messages_.ErrorMsg("Unable to remove the empty lines of " + Quoted(target) + ".");
}

bool ConversionRun::ConvertFromPdb(const ConversionChoice& choice) {
    if (!AskOverwriteTarget(choice.target)) return false;
    Busy(true);
    bool made = MakeText(choice);
    if (made && (flags.UpdateMode || choice.editAfter))
        OpenInEditor(choice, choice.target);
    else if (made)
        face_.Made(choice.target);
    Busy(false);
    return made;
}

bool ConversionRun::MakeText(const ConversionChoice& choice) {
    const std::string &source = choice.source, &target = choice.target;
    if (choice.Doc()) return RunConverter(DocToText(values_.converters, source, target), target);
    if (sourceKind == fkJFile) {
        std::string info = choice.informationFile ? InformationFile(InfoUse::Make, choice) : std::string();
        bool made = RunConverter(JFileToCsv(values_.converters, source, target, info), target);
        if (made) CleanJFileCsv(target);
        return made;
    }
    return RunVelconv(VelmoraToCsv(values_.converters, source, target), {source, target}, target);
}

bool ConversionRun::RunVelconv(const ConverterCommand& command, const std::vector<std::string>& names,
                               const std::string& target) {
    if (auto name = NameVelconvCannotTake(names)) {
        std::string what = WhatVelconvCannotCarry(*name);
        messages_.ErrorMsg("Unable to hand " + Quoted(*name) +
                           " to velconv: its names and titles cannot hold " + Quoted(what) +
                           (what == "}" ? "." : ", which it reads as a keyword."));
        return false;
    }
    // velconv on a console shows no box of its own: what it says reaches the one box
    // that tells the failure (Reason).
    ConverterCommand console = command;
    console.arguments.emplace_back("--console");
    return RunConverter(console, target);
}

// Nothing when the file's name proposes no title and none was given: the reason has
// been told, and nothing is made.
std::optional<std::string> ConversionRun::TitleForBuild(const ConversionChoice& choice) {
    std::string base = NameWithoutExt(startFile);
    std::optional<std::string> title;
    if (flags.UpdateMode)
        title = UpdatedTitle(choice, base);
    else
        title = choice.title.empty() ? FileNameTitle() : choice.title;
    if (!title) return std::nullopt;
    if (title->size() > kTitleLimit)
        title = std::string(Trim(title->substr(0, kTitleLimit), kBlanksAndControls));
    store_->SetTitle(base, *title);
    return title;
}

// In an automatic update the handheld file being rebuilt is the target: the title
// proposed is the name it has, so that confirming the proposal keeps it.
// A file name that no title can hold proposes nothing; the prompt then needs a title
// typed into it.
std::optional<std::string> ConversionRun::UpdatedTitle(const ConversionChoice& choice,
                                                       const std::string& base) {
    std::optional<std::string> title = store_->Title(base);
    if (!title->empty()) return title;
    title = StoredDatabaseName(choice.target);
    if (title->empty()) title = FileNameTitle();
    std::optional<std::string> entered = dialogs_.prompts.AskTitle(title.value_or(""));
    if (entered && (title || !entered->empty())) title = *entered;
    return title;
}

bool ConversionRun::ConvertToPdb(ConversionChoice& choice) {
    if (!AskOverwriteTarget(choice.target)) return false;
    std::optional<std::string> title = TitleForBuild(choice);
    if (!title) {
        face_.HideDialog();
        return false;
    }
    Busy(true);
    std::string existingCopy;
    bool made =
        choice.Doc()
            ? RunConverter(TextToDoc(values_.converters, choice.source, choice.target, *title), choice.target)
            : MakeDatabase(choice, *title, existingCopy);
    Busy(false);
    face_.HideDialog();
    // The copy lies in the run's private folder and has served its purpose.
    if (!existingCopy.empty()) ::unlink(existingCopy.c_str());
    if (!made) return false;
    if (flags.UpdateMode || choice.installAfter)
        QueueForHotSync(choice.target);
    else
        face_.Made(choice.target);
    if (flags.UpdateMode) {
        for (const auto& file : removeAfterUpdate_) ::unlink(file.c_str());
        removeAfterUpdate_.clear();
    }
    return true;
}

// existingCopy: the copy of the database being replaced that velconv reads its
// layout from, left for the caller to remove.
bool ConversionRun::MakeDatabase(ConversionChoice& choice, const std::string& title,
                                 std::string& existingCopy) {
    const std::string &source = choice.source, &target = choice.target;
    if (flags.UpdateMode) ChooseUpdatedKind(choice);
    if (choice.targetKind == ConversionChoice::TargetKind::JFile) {
        RememberDatabaseKind(0);
        std::string info = choice.informationFile ? InformationFile(InfoUse::Use, choice) : std::string();
        bool made = RunConverter(CsvToJFile(values_.converters, source, target, title, info), target);
        if (!info.empty() && flags.UpdateMode) removeAfterUpdate_.push_back(info);
        return made;
    }
    if (choice.targetKind != ConversionChoice::TargetKind::Velmora) return false;
    RememberDatabaseKind(1);
    if (choice.informationFile) existingCopy = ExistingDatabaseCopy(target);
    return RunVelconv(CsvToVelmora(values_.converters, source, target, title, existingCopy),
                      {source, target, title, existingCopy}, target);
}

// An automatic update rebuilds the database it started from, in its own kind and on
// its own field information.
void ConversionRun::ChooseUpdatedKind(ConversionChoice& choice) {
    FileKind kind = ClassifyPalmFile(choice.target, messages_);
    choice.targetKind = kind == fkJFile     ? ConversionChoice::TargetKind::JFile
                        : kind == fkVelmora ? ConversionChoice::TargetKind::Velmora
                                            : ConversionChoice::TargetKind::None;
    // The update replaces the database with itself: its fields keep their types, lists
    // and widths whatever the options' defaults for the dialog say.
    choice.informationFile = InformationAvailable(choice);
}

void ConversionRun::RememberDatabaseKind(int kind) {
    values_.LastDBType = kind;
    store_->WriteInteger(FrontEndSettings::kSettings, "LastDBType", kind);
}

// Empty when no copy could be made: velconv then builds the database afresh.
std::string ConversionRun::ExistingDatabaseCopy(const std::string& target) {
    if (temporary_.Path().empty()) return {};
    std::string copy = temporary_.File(NameWithoutExt(target) + "__2" + ExtOf(target));
    return CopyFileTo(messages_, target, copy) ? copy : std::string();
}

void ConversionRun::QueueForHotSync(const std::string& file) {
    HotSyncQueue queue(registry_, messages_, dialogs_, user_, values_.SoundOnly);
    queue.Queue(file, ownInstaller_(), !flags.UpdateMode);
}

void ConversionRun::OpenInEditor(const ConversionChoice& choice, const std::string& file) {
    int kind = choice.Doc() ? values_.EditMeType : values_.EditMeType2;
    if (kind < 0 || kind > 2) return;
    // The user works in the editor now: the conversion's hourglass goes.
    dialogs_.cursor.NormalCursor();
    if (!flags.UpdateMode && choice.FromHandheld()) face_.HideDialog();
    if (kind == 0) {
        dialogs_.editor.RunInternalEditor(file, flags);
        return;
    }
    flags.SourceSaved = true;
    flags.SourceSaveFailed = false;
    if (!flags.UpdateMode && !choice.FromHandheld())
        messages_.InfoMsg(
            "If you save this file with the external editor, be sure to save it as:\n" + Quoted(file) +
            "\n\nAlso, you may have to close this file in your external editor to release it before "
            "Ferrovo can access it for further processing.");
    if (!StartExternalEditor(choice, file, kind)) return;
    if (flags.UpdateMode) ConfirmExternalEditing(file);
}

// Nothing edited: an automatic update must not go on as if it had been.
bool ConversionRun::StartExternalEditor(const ConversionChoice& choice, const std::string& file, int kind) {
    const std::string& program = choice.Doc() ? values_.EditMeProg : values_.EditMeProg2;
    if (kind == 1 ? ShellOpen(file) : ShellOpen(program, {file}, "")) return true;
    messages_.ErrorMsg("Unable to open " + Quoted(file) + " with " +
                       (kind == 1 ? std::string("the desktop's editor") : Quoted(program)) + ".");
    flags.SourceSaved = false;
    flags.UpdateMode = false;
    return false;
}

void ConversionRun::ConfirmExternalEditing(const std::string& file) {
    std::string confirmation =
        "When you are finished editing the temporary source file with your external editor and have saved "
        "it, "
        "press \"OK\" to continue with automatic update processing, otherwise press \"Cancel\" to stop "
        "automatic "
        "update processing for this file.\n\nAlso, be sure to save the temporary source file as:\n" +
        Quoted(file) +
        "\n\nAlso, you may have to close this file in your external editor to release it before Ferrovo can "
        "continue "
        "with this automatic update processing job.";
    if (!messages_.ConfirmOKCancel(confirmation)) flags.UpdateMode = false;
}

void ConversionRun::TurnAround(ConversionChoice& choice) {
    choice.direction = ConversionChoice::DirectionOf(choice.Doc(), false);
    std::swap(choice.source, choice.target);
    startFile = ChangeExt(startFile, choice.Doc() ? ".txt" : ".csv");
}

void ConversionRun::Carry(ConversionChoice& choice) {
    if (!choice.FromHandheld()) {
        ConvertToPdb(choice);
        return;
    }
    if (flags.UpdateMode) {
        if (temporary_.Path().empty()) {
            messages_.ErrorMsg("Unable to make a private folder for temporary files in " +
                               Quoted(GetTempDir()) + ".");
            return;
        }
        ::unlink(choice.target.c_str());
        // A JFile database's column and list information goes out with its text, to
        // be used when the text comes back.
        choice.informationFile = true;
    }
    if (ConvertFromPdb(choice) && flags.UpdateMode) UpdateChain(choice);
}

// The second half of the automatic update, after the editor: the edited text back
// into the handheld file, queued for the next HotSync.
void ConversionRun::UpdateChain(ConversionChoice& choice) {
    if (!flags.SourceSaved) {
        StopUnchangedUpdate(choice);
        return;
    }
    if (flags.SourceSaveFailed) {
        messages_.InfoMsg(
            "An error occurred while trying to save this file. Further automatic update processing for this "
            "file "
            "will stop.");
        return;
    }
    TurnAround(choice);
    if (!ConvertToPdb(choice)) {
        // The user's edits are only in this file now.
        messages_.InfoMsg("The edited file is kept as " + Quoted(choice.source) + ".");
        return;
    }
    if (::unlink(choice.source.c_str()) != 0)
        messages_.WarningMsg("Unable to delete temporary source file " + Quoted(choice.source) + ".");
}

// Nothing of the user's is in the temporary text or its information file.
void ConversionRun::StopUnchangedUpdate(const ConversionChoice& choice) {
    ::unlink(choice.target.c_str());
    ::unlink(InformationFile(InfoUse::Make, choice).c_str());
    messages_.InfoMsg("No changes were made. Further automatic update processing for this file will stop.");
}

}  // namespace vel::ferrovo
