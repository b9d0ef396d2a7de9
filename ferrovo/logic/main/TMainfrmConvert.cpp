// The converters started for the dialog's direction, and what follows them: the
// editor, the HotSync queue, and the automatic update that chains a handheld file to
// its text, the editor, the text back into the handheld file and the install.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "ferrovo/logic/Exists.h"
#include "ferrovo/logic/MenuRegistration.h"
#include "ferrovo/logic/Quoted.h"
#include "ferrovo/logic/main/CopyFileTo.h"
#include "ferrovo/logic/main/HandheldTitle.h"
#include "ferrovo/logic/main/HotSyncQueue.h"
#include "ferrovo/logic/main/JFileCsvLines.h"
#include "ferrovo/logic/main/TMainfrm.h"
#include "platform/PathNames.h"
#include "platform/ReplacingFile.h"
#include "platform/TextCase.h"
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

void TMainfrm::Busy(bool on) {
    if (!on) {
        dialogs_.NormalCursor();
        return;
    }
    dialogs_.HourGlass();
    DisableAllControls();
    Panel[0] = "Converting file...";
    view_.Refresh();
}

bool TMainfrm::AskOverwriteTarget(const std::string& target) {
    if (Flags.UpdateMode || !Exists(target)) return true;
    return messages_.AskYesNo(Quoted(target) + " exists. Overwrite?");
}

// The information file of a JFile database: made beside the CSV file (or in the
// default folder), looked for there, and read beside the database. An automatic
// update keeps it in the run's private folder for all three, so the one made on the
// way out is the one used on the way back.
std::string TMainfrm::InformationFile(InfoUse use) {
    std::string name = NameWithoutExt(FileArg) + ".ifo";
    if (Flags.UpdateMode) return temporary_.File(name);
    switch (use) {
        case InfoUse::Make:
        case InfoUse::Find:
            return (Values.SourceFolder.empty() ? FolderPart(ed1.text) : AddBackslash(Values.SourceFolder)) +
                   name;
        case InfoUse::Use:
            return FolderPart(ed2.text) + name;
    }
    return name;
}

// Runs the converter to its end; true when it made the target. A converter that
// cannot be started, ends with a non-zero status (a crash included) or leaves no
// target is told to the user, and nothing that would use the target follows.
bool TMainfrm::RunConverter(const ConverterCommand& command, const std::string& target) {
    std::string name = ProgramName(command.program);
    std::string why, errors;
    int status = ExecAndWait(command.program, command.arguments, "", &why, &errors);
    if (status < 0) {
        if (command.program.find('/') == std::string::npos)
            messages_.ErrorMsg("Unable to run " + name +
                               ": it is neither in the conversion utilities folder " +
                               Quoted(Values.ConvPath) + " nor in a folder of the search path (PATH).");
        else
            messages_.ErrorMsg("Unable to run " + Quoted(command.program) + ": " + why + ".");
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

// jconv95's CSV file may hold empty lines between records (JFileCsvLines.h).
void TMainfrm::CleanJFileCsv(const std::string& target) {
    std::string bytes;
    if (ReadWholeFile(target, bytes) != 0) return;
    std::string kept = WithoutEmptyLinesBetweenRecords(bytes);
    if (kept != bytes && !ReplaceFileContents(target, kept))
        messages_.ErrorMsg("Unable to remove the empty lines of " + Quoted(target) + ".");
}

bool TMainfrm::ConvertFromPdb() {
    const std::string source = ed1.text, target = ed2.text;
    if (!AskOverwriteTarget(target)) return false;
    Busy(true);
    bool made;
    if (DocMode) {
        made = RunConverter(DocToText(Values.converters, source, target), target);
    } else if (Kind == fkJFile) {
        std::string info = cb2.checked ? InformationFile(InfoUse::Make) : std::string();
        made = RunConverter(JFileToCsv(Values.converters, source, target, info), target);
        if (made) CleanJFileCsv(target);
    } else {
        made = RunVelconv(VelmoraToCsv(Values.converters, source, target), {source, target}, target);
    }
    if (made && (Flags.UpdateMode || cb.checked)) OpenInEditor(target);
    Busy(false);
    return made;
}

bool TMainfrm::RunVelconv(const ConverterCommand& command, const std::vector<std::string>& names,
                          const std::string& target) {
    if (auto name = NameVelconvCannotTake(names)) {
        std::string what = WhatVelconvCannotCarry(*name);
        messages_.ErrorMsg("Unable to hand " + Quoted(*name) +
                           " to velconv: its names and titles cannot hold " + Quoted(what) +
                           (what == "}" ? "." : ", which it reads as a keyword."));
        return false;
    }
    return RunConverter(command, target);
}

// In an automatic update the handheld file being rebuilt is the target: the title
// proposed is the name it has, so that confirming the proposal keeps it.
std::string TMainfrm::TitleForBuild() {
    std::string base = NameWithoutExt(FileArg);
    std::string title;
    if (Flags.UpdateMode) {
        title = store_->Title(base);
        if (title.empty()) {
            title = StoredDatabaseName(ed2.text);
            if (title.empty()) title = FileNameTitle();
            if (auto entered = dialogs_.AskTitle(title)) title = *entered;
        }
    } else {
        title = edt.text.empty() ? FileNameTitle() : edt.text;
    }
    if (title.size() > kTitleLimit)
        title = std::string(Trim(title.substr(0, kTitleLimit), kBlanksAndControls));
    store_->SetTitle(base, title);
    return title;
}

bool TMainfrm::ConvertToPdb() {
    const std::string source = ed1.text, target = ed2.text;
    if (!AskOverwriteTarget(target)) return false;
    std::string title = TitleForBuild();
    Busy(true);
    bool made = false;
    std::string existingCopy;
    if (DocMode) {
        made = RunConverter(TextToDoc(Values.converters, source, target, title), target);
    } else {
        if (Flags.UpdateMode) {
            FileKind kind = ClassifyPalmFile(target, messages_);
            rbj.checked = kind == fkJFile;
            rbv.checked = kind == fkVelmora;
            rbjClick();
        }
        if (rbj.checked) {
            Values.LastDBType = 0;
            store_->WriteInteger(FrontEndSettings::kSettings, "LastDBType", 0);
            std::string info = cb2.checked ? InformationFile(InfoUse::Use) : std::string();
            made = RunConverter(CsvToJFile(Values.converters, source, target, title, info), target);
            if (!info.empty() && Flags.UpdateMode) removeAfterUpdate_.push_back(info);
        } else if (rbv.checked) {
            Values.LastDBType = 1;
            store_->WriteInteger(FrontEndSettings::kSettings, "LastDBType", 1);
            if (cb2.checked && !temporary_.Path().empty()) {
                std::string copy = temporary_.File(NameWithoutExt(target) + "__2" + ExtOf(target));
                if (CopyFileTo(messages_, target, copy)) existingCopy = copy;
            }
            made = RunVelconv(CsvToVelmora(Values.converters, source, target, title, existingCopy),
                              {source, target, title, existingCopy}, target);
        }
    }
    Busy(false);
    Hidden = true;
    view_.Refresh();
    // The copy lies in the run's private folder and has served its purpose.
    if (!existingCopy.empty()) ::unlink(existingCopy.c_str());
    if (!made) return false;
    if (Flags.UpdateMode || cb.checked) QueueForHotSync(target);
    if (Flags.UpdateMode) {
        for (const auto& file : removeAfterUpdate_) ::unlink(file.c_str());
        removeAfterUpdate_.clear();
    }
    return true;
}

void TMainfrm::QueueForHotSync(const std::string& file) {
    HotSyncQueue queue(registry_, messages_, dialogs_, User, Values.SoundOnly);
    queue.Queue(file, Menus().IsOwnInstallerRegistered(), !Flags.UpdateMode);
}

void TMainfrm::OpenInEditor(const std::string& file) {
    int kind = DocMode ? Values.EditMeType : Values.EditMeType2;
    if (kind < 0 || kind > 2) return;
    // The user works in the editor now: the conversion's hourglass goes.
    dialogs_.NormalCursor();
    if (!Flags.UpdateMode && InputIsPalm) {
        Hidden = true;
        view_.Refresh();
    }
    if (kind == 0) {
        dialogs_.RunInternalEditor(file, Flags);
        return;
    }
    Flags.SourceSaved = true;
    Flags.SourceSaveFailed = false;
    if (!Flags.UpdateMode && !InputIsPalm)
        messages_.InfoMsg(
            "If you save this file with the external editor, be sure to save it as:\n" + Quoted(file) +
            "\n\nAlso, you may have to close this file in your external editor to release it before "
            "Ferrovo can access it for further processing.");
    const std::string& program = DocMode ? Values.EditMeProg : Values.EditMeProg2;
    bool started = kind == 1 ? ShellOpen(file) : ShellOpen(program, {file}, "");
    if (!started) {
        // Nothing was edited: an automatic update must not go on as if it had been.
        messages_.ErrorMsg("Unable to open " + Quoted(file) + " with " +
                           (kind == 1 ? std::string("the desktop's editor") : Quoted(program)) + ".");
        Flags.SourceSaved = false;
        Flags.UpdateMode = false;
        return;
    }
    if (!Flags.UpdateMode) return;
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
    if (!messages_.ConfirmOKCancel(confirmation)) Flags.UpdateMode = false;
}

void TMainfrm::TurnAround() {
    InputIsPalm = false;
    std::swap(ed1.text, ed2.text);
    FileArg = ChangeExt(FileArg, DocMode ? ".txt" : ".csv");
}

void TMainfrm::OKbtnClick() {
    // A title the database cannot hold: the dialog stays for another.
    if (!InputIsPalm && !Flags.UpdateMode && !titleLacking_.empty()) {
        messages_.ErrorMsg(TypedTitleNote(typedTitle_, titleLacking_));
        return;
    }
    if (!InputIsPalm) {
        ConvertToPdb();
        Close();
        return;
    }
    if (Flags.UpdateMode) {
        if (temporary_.Path().empty()) {
            messages_.ErrorMsg("Unable to make a private folder for temporary files in " +
                               Quoted(GetTempDir()) + ".");
            Close();
            return;
        }
        ::unlink(ed2.text.c_str());
    }
    if (ConvertFromPdb() && Flags.UpdateMode) UpdateChain();
    Close();
}

// The second half of the automatic update, after the editor: the edited text back
// into the handheld file, queued for the next HotSync.
void TMainfrm::UpdateChain() {
    if (!Flags.SourceSaved) {
        // Nothing of the user's is in the temporary text or its information file.
        ::unlink(ed2.text.c_str());
        ::unlink(InformationFile(InfoUse::Make).c_str());
        messages_.InfoMsg(
            "No changes were made. Further automatic update processing for this file will stop.");
        return;
    }
    if (Flags.SourceSaveFailed) {
        messages_.InfoMsg(
            "An error occurred while trying to save this file. Further automatic update processing for this "
            "file "
            "will stop.");
        return;
    }
    TurnAround();
    if (!ConvertToPdb()) {
        // The user's edits are only in this file now.
        messages_.InfoMsg("The edited file is kept as " + Quoted(ed1.text) + ".");
        return;
    }
    if (::unlink(ed1.text.c_str()) != 0)
        messages_.WarningMsg("Unable to delete temporary source file " + Quoted(ed1.text) + ".");
}

}  // namespace vel::ferrovo
