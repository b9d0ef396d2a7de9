#include "ferrovo/logic/filemanagers/FileManagerEntries.h"

#include <algorithm>

#include "engine/HandheldSignature.h"
#include "ferrovo/logic/filemanagers/CommandQuoting.h"
#include "ferrovo/logic/filemanagers/MimeApps.h"

namespace vel {
namespace {

using Types = std::vector<std::string>;

// The programs' icon in the theme (installed with the package).
constexpr const char* kEntryIcon = "velmora";

std::string Joined(const std::vector<std::string>& items, const std::string& before,
                   const std::string& after) {
    std::string text;
    for (const auto& item : items) text.append(before).append(item).append(after);
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The extensions in both letter cases, as files copied from Windows keep capitals.
std::vector<std::string> BothCases(const std::vector<std::string>& extensions) {
    std::vector<std::string> both;
    for (const auto& e : extensions) {
        both.push_back(e);
        both.push_back(Upper(e));
    }
    return both;
}

// The group's program, its switch, then the file token of the file manager.
std::string ExecLine(const std::string& program, MenuGroup group, const std::string& fileToken,
                     std::string (*quote)(const std::string&)) {
    std::string line = quote(GroupProgram(group, program));
    if (!GroupSwitch(group).empty()) line.append(" ").append(GroupSwitch(group));
    return line + " " + fileToken;
}

// TryExec hides the entry once its program is gone (the package removed).
MenuFile DolphinServiceMenu(const FileManagerAction& a, const std::string& program) {
    std::string text =
        "[Desktop Entry]\n"
        "Type=Service\n"
        "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
        "TryExec=" +
        KeyFileValue(GroupProgram(a.group, program)) +
        "\n"
        "MimeType=" +
        Joined(a.dolphinTypes, "", ";") + "\n";
    if (!a.dolphinExcluded.empty())
        text += "ExcludeServiceTypes=" + Joined(a.dolphinExcluded, "", ",") + "\n";
    text +=
        "Actions=run;\n"
        "X-KDE-Priority=TopLevel\n"
        "\n"
        "[Desktop Action run]\n"
        "Name=" +
        KeyFileValue(a.caption) +
        "\n"
        "Icon=" +
        kEntryIcon +
        "\n"
        "Exec=" +
        KeyFileValue(ExecLine(program, a.group, "%f", ExecArgument)) + "\n";
    return {"kio/servicemenus/ferrovo-" + a.id + ".desktop", text, true};
}

// Nemo puts the path in for %F inside single quotes of its own (Quote=single). It
// shows an action when the extension or the type matches, so the handheld files,
// which share their extensions with other kinds, are matched by type alone. Its
// Dependencies hide the entry once the program is gone.
// The update entries are told apart by extension (their captions name it), which
// the types of the handheld files do not tell.
MenuFile NemoAction(const FileManagerAction& a, const std::string& program) {
    bool byType = a.handheld && a.group != MenuGroup::Update;
    std::string match =
        byType ? "Mimetypes=" + Joined(a.mimeTypes, "", ";") : "Extensions=" + Joined(a.extensions, ".", ";");
    std::string text =
        "[Nemo Action]\n"
        "Active=true\n"
        "Name=" +
        KeyFileValue(a.caption) +
        "\n"
        "Icon-Name=" +
        kEntryIcon +
        "\n"
        "Exec=" +
        KeyFileValue(ExecLine(program, a.group, "%F", ShellWordArgument)) +
        "\n"
        "Selection=s\n" +
        match +
        "\n"
        "Quote=single\n"
        "Dependencies=" +
        KeyFileValue(GroupProgram(a.group, program)) + ";\n";
    return {"nemo/actions/ferrovo-" + a.id + ".nemo_action", text, false};
}

// Conditions of one profile all hold together: the type and the name.
MenuFile FileManagerActionFile(const FileManagerAction& a, const std::string& program) {
    std::string text =
        "[Desktop Entry]\n"
        "Type=Action\n"
        "Name=" +
        KeyFileValue(a.caption) +
        "\n"
        "Icon=" +
        kEntryIcon +
        "\n"
        "Profiles=main;\n"
        "\n"
        "[X-Action-Profile main]\n"
        "Exec=" +
        KeyFileValue(ExecLine(program, a.group, "%f", ExecArgument)) +
        "\n"
        "MimeTypes=" +
        Joined(a.mimeTypes, "", ";") +
        "\n"
        "Basenames=" +
        Joined(a.extensions, "*.", ";") +
        "\n"
        "Matchcase=false\n"
        "SelectionCount==1\n";
    return {"file-manager/actions/ferrovo-" + a.id + ".desktop", text, false};
}

// Nautilus shows every script on every file and hands the chosen files to it as its
// arguments, names relative to the folder shown. Each one goes to the program on its
// own, which converts the right kind and tells what a file of another kind is and
// what the entry expects, rather than leave a wrong click without an answer.
MenuFile NautilusScript(const FileManagerAction& a, const std::string& program) {
    std::string run = ShellQuoted(GroupProgram(a.group, program));
    if (!GroupSwitch(a.group).empty()) run.append(" ").append(GroupSwitch(a.group));
    std::string text =
        "#!/bin/sh\n"
        "# " +
        a.caption +
        " (Ferrovo)\n"
        "for file in \"$@\"; do\n"
        "    case \"$file\" in\n"
        "        /*) ;;\n"
        "        *) file=\"$PWD/$file\" ;;\n"
        "    esac\n"
        "    " +
        run +
        " \"$file\"\n"
        "done\n";
    return {"nautilus/scripts/" + a.caption, text, true};
}

}  // namespace

std::vector<std::string> HandheldMimeTypes() {
    std::vector<std::string> types;
    for (const auto& s : kHandheldSignatures)
        if (std::find(types.begin(), types.end(), s.mimeType) == types.end()) types.emplace_back(s.mimeType);
    return types;
}

// Dolphin sees a handheld database as kPalmType, a doc .pdb as kDesktopDocType (the
// desktop's type by name), and a .mobi e-book as kEbookType, a kind of kPalmType.
std::vector<FileManagerAction> ActionsOf(MenuGroup group) {
    const Types databases = {kVelmoraDatabaseType, kJFileDatabaseType};
    const Types handheld = {kVelmoraDatabaseType, kJFileDatabaseType, kPilotDocType};
    switch (group) {
        case MenuGroup::Doc:
            return {{group,
                     "make-pilot-doc",
                     "Make Pilot Doc...",
                     {"txt"},
                     {"text/plain"},
                     {"text/plain"},
                     {"text/csv"},
                     false},
                    {group,
                     "make-text-file",
                     "Make Text File...",
                     {"pdb", "prc"},
                     {kPilotDocType},
                     {kPilotDocType, kDesktopDocType, kPalmType},
                     {kEbookType},
                     true}};
        case MenuGroup::Db:
            return {
                {group, "make-pilot-db", "Make Pilot DB...", {"csv"}, {"text/csv"}, {"text/csv"}, {}, false},
                {group,
                 "make-csv-file",
                 "Make CSV File...",
                 {"pdb", "prc"},
                 databases,
                 {kVelmoraDatabaseType, kJFileDatabaseType, kPalmType},
                 {kDesktopDocType, kEbookType},
                 true}};
        case MenuGroup::Update: {
            Types dolphin = {kVelmoraDatabaseType, kJFileDatabaseType, kPilotDocType, kPalmType};
            return {{group,
                     "update-pilot-pdb",
                     "Update Pilot PDB...",
                     {"pdb"},
                     handheld,
                     dolphin,
                     {kEbookType},
                     true},
                    {group,
                     "update-pilot-prc",
                     "Update Pilot PRC...",
                     {"prc"},
                     handheld,
                     dolphin,
                     {kEbookType},
                     true}};
        }
        case MenuGroup::OpenInSpreadsheet:
            return {{group,
                     "open-in-spreadsheet",
                     "Open in Spreadsheet",
                     {"pdb"},
                     {kVelmoraDatabaseType},
                     {kVelmoraDatabaseType, kPalmType},
                     {kJFileDatabaseType, kDesktopDocType, kEbookType},
                     true}};
        case MenuGroup::Install:
            return {};
    }
    return {};
}

std::vector<MenuFile> MenuFilesOf(MenuGroup group, const std::string& program) {
    std::vector<MenuFile> files;
    for (const auto& action : ActionsOf(group)) {
        files.push_back(DolphinServiceMenu(action, program));
        files.push_back(NemoAction(action, program));
        files.push_back(FileManagerActionFile(action, program));
        files.push_back(NautilusScript(action, program));
    }
    return files;
}

// Thunar tells text files from other files by their content type: the handheld
// files are other files, .txt files text files, and .csv files either.
std::vector<ThunarAction> ThunarActionsOf(MenuGroup group, const std::string& program) {
    std::vector<ThunarAction> actions;
    for (const auto& a : ActionsOf(group)) {
        std::string patterns;
        for (const auto& e : BothCases(a.extensions)) patterns += (patterns.empty() ? "*." : ";*.") + e;
        std::vector<std::string> classes = {"text-files"};
        if (a.handheld) classes = {"other-files"};
        if (a.id == "make-pilot-db") classes = {"other-files", "text-files"};
        actions.push_back({"ferrovo-" + a.id, a.caption, ExecLine(program, a.group, "%f", ExecArgument),
                           patterns, classes});
    }
    return actions;
}

std::vector<std::string> InstallMimeTypes() { return HandheldMimeTypes(); }

std::vector<std::string> DefaultTypesToClaim(const std::string& mimeappsPath) {
    auto chosenByUser = [&](const std::string& type) {
        std::string value = DefaultApplication(mimeappsPath, type);
        return !value.empty() && value.substr(0, value.find(';')) != kInstallDesktopId;
    };
    std::vector<std::string> types;
    for (const auto& type : InstallMimeTypes()) {
        if (chosenByUser(type)) continue;
        if (type == kPilotDocType && chosenByUser(kDesktopDocType)) continue;
        types.push_back(type);
    }
    return types;
}

MenuFile InstallApplicationEntry(const std::string& program) {
    std::string text =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Install with Ferrovo\n"
        "Icon=" +
        std::string(kEntryIcon) +
        "\n"
        "Comment=Install for the next HotSync\n"
        "Exec=" +
        KeyFileValue(ExecLine(program, MenuGroup::Install, "%f", ExecArgument)) +
        "\n"
        "MimeType=" +
        Joined(InstallMimeTypes(), "", ";") +
        "\n"
        "TryExec=" +
        KeyFileValue(program) +
        "\n"
        "NoDisplay=true\n"
        "Terminal=false\n";
    return {std::string("applications/") + kInstallDesktopId, text, false};
}

}  // namespace vel
