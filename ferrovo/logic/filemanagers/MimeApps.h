#pragma once
// The user's choice of default applications, $XDG_CONFIG_HOME/mimeapps.list: an
// INI-style file whose section [Default Applications] holds lines
// "type=desktop-id;other-id;". Only the lines of the types given are touched;
// every other line, comment and section stays as it is, byte for byte (a byte-order
// mark, line ends LF, CR LF or CR alone, a last line without a line break).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vel {

// Called with the earlier values before the file is written; false leaves the file
// as it was (the caller could not keep what it needs to put them back).
using BeforeDefaultsWrite = std::function<bool(const std::map<std::string, std::string>& previous)>;

// Makes desktopId the default application of each type. Returns what each type had
// before: its whole line without the line break ("" when it had none), and under
// "[Default Applications]" the note that the section was made (and "blank" when a
// blank line was put before it), or nothing when the file could not be read or
// written, is read-only (EACCES), or beforeWrite refused (ECANCELED); errorNumber then
// says why. The file is read and written under its folder's lock.
std::optional<std::map<std::string, std::string>> SetDefaultApplications(
    const std::string& path, const std::vector<std::string>& types, const std::string& desktopId,
    int& errorNumber, const BeforeDefaultsWrite& beforeWrite = {});

// Puts the earlier lines back for the types whose default is still desktopId; a
// type that had none loses its line, and a section made for them goes when nothing
// else came into it. A type the user has since given to another application keeps
// that choice. (An earlier value that holds no "=" is a value alone, as records of
// earlier versions keep them.)
bool RestoreDefaultApplications(const std::string& path, const std::map<std::string, std::string>& previous,
                                const std::string& desktopId, int& errorNumber);

// True when the file names no application at all (only section headers and blank
// lines or comments are left).
bool MimeAppsIsEmpty(const std::string& path);

// The default application named for the type, "" when none is.
std::string DefaultApplication(const std::string& path, const std::string& type);

}  // namespace vel
