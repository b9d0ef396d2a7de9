#pragma once
// Path and file-name helpers on this platform's paths: "/" separates the parts of a
// path and the root "/" is a folder that keeps its separator.
#include <string>

namespace vel {

// The path with a trailing "/" added unless it already ends with one; an empty path
// stays empty (it stands for "no folder", not for the root).
std::string AddBackslash(const std::string& path);

// The path without one trailing "/"; the root "/" keeps it.
std::string RemoveBackslash(const std::string& path);

// The folder for temporary files: $TMPDIR, or /tmp when it is unset or empty, ending
// with "/".
std::string GetTempDir();

// True when the path names a folder (a link to a folder counts).
bool FolderExists(const std::string& path);

// Two meanings of "is a file", named apart (links followed in both):
// a regular file, what is read or replaced as a file's contents;
bool IsRegularFile(const std::string& path);
// anything there but a folder (a device, a pipe), what a program or an opener can take.
bool ExistsAsNonFolder(const std::string& path);

// The file-name part of the path (after the last "/") without its extension (from
// its last dot): "/a.b/file.tar.gz" -> "file.tar".
std::string NameWithoutExt(const std::string& path);

// The folder part of the path with its trailing "/" ("" when it names no folder):
// "/a/b.txt" -> "/a/", "b.txt" -> "".
std::string FolderPart(const std::string& path);

// The file-name part of the path (after the last "/").
std::string FileNamePart(const std::string& path);

// The path with the extension of its file-name part (from its last dot) replaced by
// ext, which holds its dot (".csv"); a name without one gets ext added.
std::string ChangeExt(const std::string& path, const std::string& ext);

// The extension of the file-name part with its dot (".pdb"), or "" when it has none.
std::string ExtOf(const std::string& path);

// The canonical absolute form of the path: relative to the current folder when it
// is relative, links resolved, "." and ".." and doubled separators gone. The part
// that does not exist (yet) is kept as written; an empty path stays empty.
std::string LongPathName(const std::string& path);

}  // namespace vel
