#include "ferrovo/logic/filemanagers/FileManagerEntries.h"

#include "ferrovo/logic/filemanagers/CommandQuoting.h"

namespace vel {
namespace {

std::string Joined(const std::vector<std::string>& items, const std::string& before, const std::string& after) {
    std::string text;
    for (const auto& item : items) text += before + item + after;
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

// The program, its switch, then the file token of the file manager.
std::string ExecLine(const std::string& quotedProgram, MenuGroup group, const std::string& fileToken) {
    std::string line = quotedProgram;
    if (!GroupSwitch(group).empty()) line.append(" ").append(GroupSwitch(group));
    return line + " " + fileToken;
}

// Dolphin types a file by its name first and knows the handheld files only as the
// desktop's Palm files; the kinds are named too for when it looks at the content.
std::vector<std::string> DolphinMimeTypes(const FileManagerAction& a) {
    std::vector<std::string> types = a.mimeTypes;
    bool handheld = a.extensions.front() == "pdb" || a.extensions.front() == "prc";
    if (handheld) types.push_back(kPalmType);
    return types;
}

MenuFile DolphinServiceMenu(const FileManagerAction& a, const std::string& program) {
    std::string text = "[Desktop Entry]\n"
                       "Type=Service\n"
                       "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
                       "MimeType=" + Joined(DolphinMimeTypes(a), "", ";") + "\n"
                       "Actions=run;\n"
                       "X-KDE-Priority=TopLevel\n"
                       "\n"
                       "[Desktop Action run]\n"
                       "Name=" + KeyFileValue(a.caption) + "\n"
                       "Exec=" + KeyFileValue(ExecLine(DoubleQuotedExecArgument(program), a.group, "%f")) + "\n";
    return {"kio/servicemenus/ferrovo-" + a.id + ".desktop", text, true};
}

// Nemo puts the path in for %F inside single quotes of its own (Quote=single).
MenuFile NemoAction(const FileManagerAction& a, const std::string& program) {
    std::string text = "[Nemo Action]\n"
                       "Active=true\n"
                       "Name=" + KeyFileValue(a.caption) + "\n"
                       "Exec=" + KeyFileValue(ExecLine(DoubleQuoted(program), a.group, "%F")) + "\n"
                       "Selection=s\n"
                       "Extensions=" + Joined(BothCases(a.extensions), "", ";") + "\n"
                       "Quote=single\n";
    return {"nemo/actions/ferrovo-" + a.id + ".nemo_action", text, false};
}

MenuFile FileManagerActionFile(const FileManagerAction& a, const std::string& program) {
    std::string text = "[Desktop Entry]\n"
                       "Type=Action\n"
                       "Name=" + KeyFileValue(a.caption) + "\n"
                       "Profiles=main;\n"
                       "\n"
                       "[X-Action-Profile main]\n"
                       "Exec=" + KeyFileValue(ExecLine(DoubleQuotedExecArgument(program), a.group, "%f")) + "\n"
                       "MimeTypes=" + Joined(a.mimeTypes, "", ";") + "\n"
                       "Basenames=" + Joined(a.extensions, "*.", ";") + "\n"
                       "Matchcase=false\n"
                       "SelectionCount==1\n";
    return {"file-manager/actions/ferrovo-" + a.id + ".desktop", text, false};
}

// Nautilus hands the chosen files to a script as its arguments, names relative to
// the folder shown; each one of the right extension is started on its own.
MenuFile NautilusScript(const FileManagerAction& a, const std::string& program) {
    std::string patterns;
    for (const auto& e : a.extensions) {
        if (!patterns.empty()) patterns += '|';
        patterns += "*.";
        for (char c : e) patterns += std::string("[") + c + Upper(std::string(1, c)) + "]";
    }
    std::string run = ShellQuoted(program);
    if (!GroupSwitch(a.group).empty()) run.append(" ").append(GroupSwitch(a.group));
    std::string text = "#!/bin/sh\n"
                       "# " + a.caption + " (Ferrovo)\n"
                       "for file in \"$@\"; do\n"
                       "    case \"$file\" in\n"
                       "        /*) ;;\n"
                       "        *) file=\"$PWD/$file\" ;;\n"
                       "    esac\n"
                       "    case \"$file\" in\n"
                       "        " + patterns + ") " + run + " \"$file\" ;;\n"
                       "    esac\n"
                       "done\n";
    return {"nautilus/scripts/" + a.caption, text, true};
}

}  // namespace

std::vector<FileManagerAction> ActionsOf(MenuGroup group) {
    const std::vector<std::string> databases = {kVelmoraDatabaseType, kJFileDatabaseType};
    const std::vector<std::string> handheld = {kVelmoraDatabaseType, kJFileDatabaseType, kPilotDocType};
    switch (group) {
        case MenuGroup::Doc:
            return {{group, "make-pilot-doc", "Make Pilot Doc...", {"txt"}, {"text/plain"}},
                    {group, "make-text-file", "Make Text File...", {"pdb", "prc"}, {kPilotDocType}}};
        case MenuGroup::Db:
            return {{group, "make-pilot-db", "Make Pilot DB...", {"csv"}, {"text/csv"}},
                    {group, "make-csv-file", "Make CSV File...", {"pdb", "prc"}, databases}};
        case MenuGroup::Update:
            return {{group, "update-pilot-pdb", "Update Pilot PDB...", {"pdb"}, handheld},
                    {group, "update-pilot-prc", "Update Pilot PRC...", {"prc"}, handheld}};
        case MenuGroup::Install: return {};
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

std::vector<ThunarAction> ThunarActionsOf(MenuGroup group, const std::string& program) {
    std::vector<ThunarAction> actions;
    for (const auto& a : ActionsOf(group)) {
        std::string patterns;
        for (const auto& e : BothCases(a.extensions)) patterns += (patterns.empty() ? "*." : ";*.") + e;
        actions.push_back({"ferrovo-" + a.id, a.caption,
                           ExecLine(DoubleQuotedExecArgument(program), a.group, "%f"), patterns});
    }
    return actions;
}

std::vector<std::string> InstallMimeTypes() {
    return {kVelmoraDatabaseType, kJFileDatabaseType, kPilotDocType, kPalmType};
}

MenuFile InstallApplicationEntry(const std::string& program) {
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Ferrovo\n"
                       "Comment=Install for the next HotSync\n"
                       "Exec=" + KeyFileValue(ExecLine(DoubleQuotedExecArgument(program), MenuGroup::Install, "%f")) + "\n"
                       "MimeType=" + Joined(InstallMimeTypes(), "", ";") + "\n"
                       "NoDisplay=true\n"
                       "Terminal=false\n";
    return {std::string("applications/") + kInstallDesktopId, text, false};
}

}  // namespace vel
