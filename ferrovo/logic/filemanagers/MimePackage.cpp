#include "ferrovo/logic/filemanagers/MimePackage.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "engine/HandheldSignature.h"
#include "ferrovo/logic/filemanagers/FileManagerEntries.h"

extern char** environ;

namespace vel {
namespace {

// What the desktop is told of each kind of the handheld files' table.
struct KindEntry {
    const char* parent;       // the desktop's own type the kind is a special case of
    const char* genericIcon;  // the theme icon shown where no icon of the type is installed
    const char* comment;
};

KindEntry EntryOf(FileKind kind) {
    switch (kind) {
        // Doc files are e-texts the desktop already knows; readers of those keep them.
        case FileKind::Doc:
            return {"application/x-aportisdoc", "x-office-document", "Pilot doc"};
        case FileKind::JFile:
            return {kPalmType, "x-office-spreadsheet", "JFile database"};
        default:
            break;
    }
    return {kPalmType, "x-office-spreadsheet", "Velmora database"};
}

// Magic only, no file-name globs: a glob of our own for *.pdb in the user's folder
// would hide every other type of that extension from Qt programs, which let the
// most local definition of an extension win. Every signature of the kind is one
// match, so JFile databases of each version are told alike.
std::string MimeType(std::string_view type) {
    const HandheldSignature* first = nullptr;
    std::string matches;
    for (const auto& s : kHandheldSignatures) {
        if (s.mimeType != type) continue;
        if (!first) first = &s;
        matches +=
            "      <match type=\"string\" offset=\"60\" value=\"" + std::string(s.typeAndCreator) + "\"/>\n";
    }
    KindEntry entry = EntryOf(first->kind);
    return "  <mime-type type=\"" + std::string(type) +
           "\">\n"
           "    <comment>" +
           entry.comment +
           "</comment>\n"
           "    <sub-class-of type=\"" +
           entry.parent +
           "\"/>\n"
           "    <generic-icon name=\"" +
           entry.genericIcon +
           "\"/>\n"
           "    <magic priority=\"80\">\n" +
           matches +
           "    </magic>\n"
           "  </mime-type>\n";
}

// The program named, found on PATH as a shell would; empty when it is not there.
std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        auto colon = rest.find(':');
        std::string folder = rest.substr(0, colon);
        if (!folder.empty()) {
            std::string candidate = std::string(folder).append("/").append(name);
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (colon == std::string::npos) return "";
        rest = rest.substr(colon + 1);
    }
}

}  // namespace

std::string MimePackageText() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const auto& type : HandheldMimeTypes()) text += MimeType(type);
    return text + "</mime-info>\n";
}

bool RefreshMimeDatabase(const std::string& dataHome) {
    std::string program = FindOnPath("update-mime-database");
    if (program.empty()) return true;
    std::string folder = dataHome + "/mime";
    std::vector<char*> argv = {program.data(), folder.data(), nullptr};

    // It talks of search paths even when all went well; its exit status tells.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vel
