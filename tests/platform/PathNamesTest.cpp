// Path and file-name helpers on "/" paths, the temporary folder and folder tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/PathNames.h"
#include "support/TestEnvironment.h"

using namespace vel;
namespace fs = std::filesystem;

namespace {

// A labelled row: the input path and the exact string the helper must return for it.
struct PathCase {
    const char* name;
    std::string path;
    std::string expected;
};

TEST(PathNames, AddBackslashEndsAFolderWithOneSeparator) {
    const PathCase cases[] = {
        {"folder", "/opt/tools", "/opt/tools/"},
        {"already ended", "/opt/tools/", "/opt/tools/"},
        {"root", "/", "/"},
        {"relative", "tools", "tools/"},
        {"empty stays empty", "", ""},
    };
    // AddBackslash appends a separator only when the path lacks one, and leaves an empty path
    // empty instead of turning it into the root.
    for (const auto& c : cases) EXPECT_EQ(AddBackslash(c.path), c.expected) << c.name;
}

TEST(PathNames, RemoveBackslashKeepsTheRoot) {
    const PathCase cases[] = {
        {"root keeps its separator", "/", "/"},
        {"folder", "/data/", "/data"},
        {"only one is removed", "/data//", "/data/"},
        {"nothing to remove", "/data", "/data"},
        {"empty", "", ""},
    };
    // RemoveBackslash drops at most one trailing separator, and never the one that is the whole
    // path, so / stays the root.
    for (const auto& c : cases) EXPECT_EQ(RemoveBackslash(c.path), c.expected) << c.name;
}

TEST(PathNames, NameWithoutExtTakesTheNameUpToItsLastDot) {
    const PathCase cases[] = {
        {"dotted folder, two extensions", "/a.b/file.tar.gz", "file.tar"},
        {"no extension", "/dir/noext", "noext"},
        {"bare name", "addr.pdb", "addr"},
        {"upper-case extension", "/h/MEMO.PDB", "MEMO"},
        {"folder only", "/dir/", ""},
        {"a colon is part of the name here", "/dir/a:b.txt", "a:b"},
        {"spaces kept", "/x/my list.csv", "my list"},
    };
    // The extension is cut only from the last path component: a dot in a folder name such as a.b
    // is ignored, and only the final dot counts, so file.tar.gz gives file.tar.
    for (const auto& c : cases) EXPECT_EQ(NameWithoutExt(c.path), c.expected) << c.name;
}

TEST(PathNames, FolderAndFileNameParts) {
    const PathCase folders[] = {
        {"file in a folder", "/a/b.txt", "/a/"},
        {"file in the root", "/b.txt", "/"},
        {"bare name", "b.txt", ""},
        {"folder with a dot", "/a.b/c", "/a.b/"},
    };
    // FolderPart keeps its trailing separator, so the folder and name parts join back into the
    // path, e.g. /a/ and b.txt give /a/b.txt; a bare name has an empty folder part.
    for (const auto& c : folders) EXPECT_EQ(FolderPart(c.path), c.expected) << c.name;
    const PathCase names[] = {
        {"file in a folder", "/a/b.txt", "b.txt"},
        {"bare name", "b.txt", "b.txt"},
        {"folder", "/a/", ""},
    };
    for (const auto& c : names) EXPECT_EQ(FileNamePart(c.path), c.expected) << c.name;
}

TEST(PathNames, ChangeExtReplacesOnlyTheNamesExtension) {
    const PathCase cases[] = {
        {"replaced", "/d/addr.pdb", "/d/addr.csv"},
        {"last dot only", "/d/my.list.txt", "/d/my.list.csv"},
        {"none: added", "/d/noext", "/d/noext.csv"},
        {"dot in the folder is no extension", "/d.x/noext", "/d.x/noext.csv"},
        {"spaces kept", "/My Data/my list.PDB", "/My Data/my list.csv"},
    };
    // ChangeExt replaces the text from the name's last dot onward, or appends the new extension
    // when the name has none; ExtOf returns that extension with its dot and its case.
    for (const auto& c : cases) EXPECT_EQ(ChangeExt(c.path, ".csv"), c.expected) << c.name;
    EXPECT_EQ(ExtOf("/d/addr.PDB"), ".PDB");
    EXPECT_EQ(ExtOf("/d.x/noext"), "");
}

TEST(PathNames, GetTempDirIsTmpdirEndedWithASeparator) {
    std::string saved = std::getenv("TMPDIR");
    // GetTempDir reads TMPDIR at each call, so a change between calls is seen; an empty or unset
    // TMPDIR falls back to /tmp/, and a value already ending in a separator gets no second one.
    setenv("TMPDIR", "/var/tmp/me", 1);
    EXPECT_EQ(GetTempDir(), "/var/tmp/me/");
    setenv("TMPDIR", "/var/tmp/me/", 1);
    EXPECT_EQ(GetTempDir(), "/var/tmp/me/");
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(GetTempDir(), "/tmp/");
    unsetenv("TMPDIR");
    EXPECT_EQ(GetTempDir(), "/tmp/");
    setenv("TMPDIR", saved.c_str(), 1);
}

TEST(PathNames, FolderExistsOnlyForFolders) {
    TempDir dir;
    WriteFile(dir.File("file"), "x");
    // The link points at the folder itself, so FolderExists must follow links; a regular file, a
    // missing path and the empty string all give false.
    fs::create_symlink(dir.Path(), dir.Path() / "link");
    EXPECT_TRUE(FolderExists(dir.Path().string()));
    EXPECT_TRUE(FolderExists(dir.Path().string() + "/"));
    EXPECT_TRUE(FolderExists(dir.File("link"))) << "a link to a folder";
    EXPECT_TRUE(FolderExists("/"));
    EXPECT_FALSE(FolderExists(dir.File("file")));
    EXPECT_FALSE(FolderExists(dir.File("missing")));
    EXPECT_FALSE(FolderExists(""));
}

TEST(PathNames, LongPathNameIsTheCanonicalAbsolutePath) {
    TempDir dir;
    const fs::path real = fs::canonical(dir.Path());
    fs::create_directories(real / "Program Files" / "Conv");
    WriteFile((real / "Program Files" / "Conv" / "ferrovo").string(), "x");
    // The link progra~1 leads to Program Files, so a path through it must come back with the
    // link's target spelled out.
    fs::create_symlink(real / "Program Files", real / "progra~1");

    EXPECT_EQ(LongPathName((real / "progra~1" / "Conv" / "ferrovo").string()),
              (real / "Program Files" / "Conv" / "ferrovo").string())
        << "links resolved";
    EXPECT_EQ(LongPathName((real / "Program Files" / "." / "Conv" / ".." / "Conv/").string()),
              (real / "Program Files" / "Conv").string());
    // Only the existing part is resolved; new and file.txt do not exist and are appended as
    // written, so the result can name a file about to be made.
    EXPECT_EQ(LongPathName((real / "progra~1" / "new" / "file.txt").string()),
              (real / "Program Files" / "new" / "file.txt").string())
        << "the missing part kept as written";
    EXPECT_EQ(LongPathName("/"), "/");
    EXPECT_EQ(LongPathName(""), "");

    const fs::path before = fs::current_path();
    // The current folder is changed for the relative case and set back afterwards, since it is
    // state shared by the whole process.
    fs::current_path(real / "Program Files");
    EXPECT_EQ(LongPathName("Conv/ferrovo"), (real / "Program Files" / "Conv" / "ferrovo").string())
        << "relative to the current folder";
    fs::current_path(before);
}

}  // namespace

namespace {

// The two meanings of "is a file": a regular file's contents, or anything but a folder.
TEST(PathNames, RegularFilesAndNonFoldersAreToldApart) {
    TempDir dir;
    WriteFile(dir.File("f"), "x");
    std::filesystem::create_symlink(dir.File("f"), dir.File("link"));
    // regular follows a link to a regular file; nonFolder holds for anything that exists and is no
    // folder, such as the device /dev/null.
    const struct {
        std::string path;
        bool regular, nonFolder;
    } cases[] = {
        {dir.File("f"), true, true},         {dir.File("link"), true, true},      {"/dev/null", false, true},
        {dir.Path().string(), false, false}, {dir.File("missing"), false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vel::IsRegularFile(c.path), c.regular) << c.path;
        EXPECT_EQ(vel::ExistsAsNonFolder(c.path), c.nonFolder) << c.path;
    }
}

}  // namespace
