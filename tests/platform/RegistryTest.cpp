/*
 * Tests a registry kept in a .reg text file: values written through Registry must read back from a
 * fresh instance, REGEDIT4 and UTF-16 version 5 files must parse, and malformed or unknown lines
 * must be skipped by lookups yet kept through rewrites. Each RegistryTest opens a Registry on a
 * file in its own temporary folder. Other tests check the file's private mode and its lock file,
 * refusals of what a .reg line cannot hold, and that a failed or refused write leaves the file
 * byte for byte as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/RegFile.h"
#include "platform/Registry.h"
#include "platform/WriteFault.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

const std::string kCore = "HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core";

// The bytes of a text as UTF-16LE with a byte-order mark, as Windows saves a .reg file.
std::string Utf16LeFile(const std::u16string& text) {
    // After the FF FE mark, each UTF-16 unit is written low byte first.
    std::string bytes = "\xFF\xFE";
    for (char16_t u : text) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    // Only the permission bits are returned, so a comparison with 0600 ignores the file-type bits.
    return st.st_mode & 0777;
}

// Members are built in declaration order, so dir exists before file names a path inside it and reg
// is opened on that path.
class RegistryTest : public testing::Test {
protected:
    TempDir dir;
    std::string file = dir.File("registry.reg");
    Registry reg{file};
};

}  // namespace

struct StringCase {
    const char* label;
    std::string name;
    std::string value;
};

TEST_F(RegistryTest, StringsSurviveAWriteAndAFreshRead) {
    // The rows cover characters that need escaping in a quoted .reg string, the empty name that
    // stands for the default value, and single bytes outside ASCII; each must read back unchanged
    // from a new Registry reading the file.
    const std::vector<StringCase> cases = {
        {"plain", "Path", "/home/smith/Palm"},
        {"quotes", "Quoted", "say \"hi\""},
        {"backslashes", "Windows path", "C:\\Palm\\Users\\"},
        {"backslash before quote", "Tricky", "\\\"\\\\\""},
        {"empty text", "Empty", ""},
        {"default value", "", "the default"},
        {"name with escapes", "a\\b\"c", "x"},
        {"Windows-1252 bytes", "Caf\xE9", "\x80 5 \xE9t\xE9"},
        {"equals and brackets", "[odd]=", "=[x]"},
    };
    for (const auto& c : cases) EXPECT_TRUE(reg.WriteString(kCore, c.name, c.value)) << c.label;
    Registry fresh(file);
    for (const auto& c : cases) EXPECT_EQ(fresh.ReadString(kCore, c.name), c.value) << c.label;
}

// A program's settings go in one change of the file: every value, or none of them
// when one cannot be kept in the file.
TEST_F(RegistryTest, SeveralStringsAreWrittenInOneChangeOrNotAtAll) {
    ASSERT_TRUE(reg.WriteString(kCore, "Kept", "before"));
    EXPECT_TRUE(reg.WriteStrings(kCore, {{"Setup", "1"}, {"Kept", "after"}, {"Path", "/p"}}));
    Registry fresh(file);
    EXPECT_EQ(fresh.ReadString(kCore, "Setup"), "1");
    EXPECT_EQ(fresh.ReadString(kCore, "Kept"), "after");
    EXPECT_EQ(fresh.ReadString(kCore, "Path"), "/p");
    const std::string written = ReadFile(file);
    // The newline in the second value cannot be held on one line, so the whole call fails and Kept
    // still holds after, with nothing written in part.
    EXPECT_FALSE(reg.WriteStrings(kCore, {{"Kept", "again"}, {"Broken", "two\nlines"}}));
    EXPECT_EQ(ReadFile(file), written) << "nothing of a refused change";
}

TEST_F(RegistryTest, NumbersSurviveAWriteAndAFreshRead) {
    // 0 and 0xFFFFFFFF are the two ends of the 32-bit range a dword holds.
    const std::vector<std::uint32_t> numbers = {0, 1, 12345, 0x7FFFFFFF, 0xFFFFFFFF};
    for (std::uint32_t n : numbers) ASSERT_TRUE(reg.WriteNumber(kCore, "N" + std::to_string(n), n));
    Registry fresh(file);
    for (std::uint32_t n : numbers) EXPECT_EQ(fresh.ReadNumber(kCore, "N" + std::to_string(n)), n);
    // A number stored under N1 is not returned by ReadString: the type is part of the value.
    EXPECT_EQ(fresh.ReadString(kCore, "N1"), std::nullopt) << "a number is not a string";
}

TEST_F(RegistryTest, WritesRegedit4WithCrLf) {
    ASSERT_TRUE(reg.WriteString(kCore, "Path", "C:\\Palm \"x\""));
    ASSERT_TRUE(reg.WriteNumber(kCore, "Install3", 1));
    ASSERT_TRUE(reg.WriteString(kCore, "", "d"));
    // The expected text shows each parent key written as its own empty section before the child,
    // backslashes and quotes in a string escaped with a backslash, a number as eight hex digits,
    // and the default value as @.
    EXPECT_EQ(ReadFile(file),
              "REGEDIT4\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software]\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software\\Palm Computing]\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop]\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core]\r\n"
              "\"Path\"=\"C:\\\\Palm \\\"x\\\"\"\r\n"
              "\"Install3\"=dword:00000001\r\n"
              "@=\"d\"\r\n"
              "\r\n");
}

TEST_F(RegistryTest, ReadsRegedit4WithEitherLineEnd) {
    // The same file is read with bare newlines and with CR LF, and key paths and value names are
    // matched without regard to case.
    for (const char* eol : {"\n", "\r\n"}) {
        std::string text;
        for (const char* line :
             {"REGEDIT4", "", "[HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Preferences]",
              "\"LastUserName\"=\"Smith J\"", "\"Count\"=dword:0000002a", "@=\"dflt\"", "",
              "[HKEY_CLASSES_ROOT\\.pdb]", "@=\"PDBFile\""}) {
            text += line;
            text += eol;
        }
        WriteFile(file, text);
        const std::string prefs = "hkey_current_user\\SOFTWARE\\u.s. robotics\\pilot desktop\\PREFERENCES";
        EXPECT_EQ(reg.ReadString(prefs, "lastusername"), "Smith J");
        EXPECT_EQ(reg.ReadNumber(prefs, "COUNT"), 42u);
        EXPECT_EQ(reg.ReadString(prefs, ""), "dflt");
        EXPECT_EQ(reg.ReadString("HKEY_CLASSES_ROOT\\.PDB", ""), "PDBFile");
        EXPECT_TRUE(reg.KeyExists("HKEY_CURRENT_USER\\Software\\U.S. Robotics"))
            << "a parent of a stored key";
    }
}

TEST_F(RegistryTest, ReadsUtf16Version5File) {
    WriteFile(file, Utf16LeFile(u"Windows Registry Editor Version 5.00\r\n"
                                u"\r\n"
                                u"[HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop\\Core]\r\n"
                                u"\"Path\"=\"C:\\\\Palm\\\\\"\r\n"
                                u"\"HotSyncPortSpeed\"=dword:0000e100\r\n"
                                u"\"Owner\"=\"Ren\u00e9e \u20ac \u4e2d\"\r\n"));
    // Doubled backslashes in the file are single backslashes in the value, and dword:0000e100 is
    // read as hex, giving 57600.
    EXPECT_EQ(reg.ReadString(kCore, "Path"), "C:\\Palm\\");
    EXPECT_EQ(reg.ReadNumber(kCore, "HotSyncPortSpeed"), 57600u);
    // Text comes back in Windows-1252: a character it has becomes its single byte, and any other
    // becomes a question mark.
    EXPECT_EQ(reg.ReadString(kCore, "Owner"),
              "Ren\xE9"
              "e \x80 ?")
        << "é and € exist in Windows-1252, 中 does not";

    ASSERT_TRUE(reg.WriteNumber(kCore, "Added", 7));
    // After a write the whole file is rewritten as REGEDIT4 text, and Owner still reads the same.
    EXPECT_EQ(ReadFile(file).substr(0, 10), "REGEDIT4\r\n") << "a rewrite is REGEDIT4 text";
    EXPECT_EQ(reg.ReadString(kCore, "Owner"),
              "Ren\xE9"
              "e \x80 ?");
}

TEST_F(RegistryTest, SkipsMalformedLinesAndKeepsTheRest) {
    WriteFile(file,
              "REGEDIT4\r\n"
              "\"Orphan\"=\"value before any key\"\r\n"
              "[HKEY_CURRENT_USER\\Software\\A]\r\n"
              "\"Good1\"=\"one\"\r\n"
              "\"Unclosed=\"x\"\r\n"               // name quote never closed before '='
              "\"NoEquals\" \"x\"\r\n"             // no '='
              "\"Broken\"=\"no closing quote\r\n"  // string runs to the end of the line
              "\"Trailing\"=\"x\" junk\r\n"        // text after the closing quote
              "\"BadHex\"=dword:xyz\r\n"           // not a hex number
              "\"TooLong\"=dword:123456789\r\n"    // more than 32 bits
              "\"Unknown\"=word:1\r\n"             // no such type
              "garbage line\r\n"
              "; a comment\r\n"
              "[HKEY_NOWHERE\\Software\\B]\r\n"  // no such hive: its values are skipped too
              "\"Lost\"=\"x\"\r\n"
              "[HKEY_CURRENT_USER\\Software\\C\r\n"  // header without ']'
              "\"AlsoLost\"=\"x\"\r\n"
              "[HKEY_CURRENT_USER\\Software\\A]\r\n"
              "\"Good2\"=dword:00000002\r\n");
    // Values after a bad header or an unknown hive are not filed under the key before them: Lost
    // and AlsoLost are absent from A, and Good2 is found only because a valid header for A comes
    // again.
    const std::string a = "HKEY_CURRENT_USER\\Software\\A";
    EXPECT_EQ(reg.ReadString(a, "Good1"), "one");
    EXPECT_EQ(reg.ReadNumber(a, "Good2"), 2u);
    for (const char* skipped : {"Unclosed", "NoEquals", "Broken", "Trailing", "BadHex", "TooLong", "Unknown",
                                "Lost", "AlsoLost", "Orphan"})
        EXPECT_FALSE(reg.ValueExists(a, skipped)) << skipped;
    EXPECT_FALSE(reg.KeyExists("HKEY_CURRENT_USER\\Software\\C"));
    // Only A is a subkey: the section whose header lacks its closing bracket is never created.
    EXPECT_EQ(reg.SubKeys("HKEY_CURRENT_USER\\Software"), std::vector<std::string>{"A"});
}

TEST_F(RegistryTest, KeepsValuesOfOtherTypesAcrossARewrite) {
    WriteFile(file,
              "REGEDIT4\r\n\r\n"
              "[HKEY_CURRENT_USER\\Software\\A]\r\n"
              "\"Blob\"=hex:01,02,\\\r\n"
              "  03,04\r\n"
              "\"After\"=\"x\"\r\n");
    // A rewrite joins a hex value continued over two lines into one line, and keeps the values
    // after it.
    ASSERT_TRUE(reg.WriteString("HKEY_CURRENT_USER\\Software\\A", "New", "y"));
    EXPECT_NE(ReadFile(file).find("\"Blob\"=hex:01,02,03,04\r\n"), std::string::npos);
    EXPECT_EQ(reg.ReadString("HKEY_CURRENT_USER\\Software\\A", "After"), "x");
}

// Only a hex value runs on after a closing backslash. A comment or a line of unknown
// form that ends in one stays as it is and never takes the next line (a key's header)
// into itself; and what is written reads back as the same file, so a file does not
// change a little more at every save.
TEST(RegFileLines, OnlyAHexValueRunsOnAndAWrittenFileReadsBackTheSame) {
    const std::string a = "HKEY_CURRENT_USER\\Software\\A";
    struct Case {
        const char* label;
        std::string text;
        bool keyKept;  // whether key A and its value Good are read
    };
    const Case cases[] = {
        {"comment ending in a backslash", "; a=hex \\\r\n[" + a + "]\r\n\"Good\"=\"one\"\r\n", true},
        {"unknown line ending in a backslash", "[" + a + "]\r\nx=hex:01,\\\r\n\"Good\"=\"one\"\r\n", true},
        {"loose line of unknown form", "=hex \\", false},
        {"hex value at the end of the file", "[" + a + "]\r\n\"Good\"=\"one\"\r\n\"Blob\"=hex:01, \\\r\n",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // ParseRegFile and FormatRegFile are used directly, with no Registry and no file on disk.
        RegistryContent content = ParseRegFile(c.text);
        const RegistryKey* key = content.Find(a);
        EXPECT_EQ(key && key->FindValue("Good"), c.keyKept);
        const std::string once = FormatRegFile(content);
        // Formatting the parsed output again must give the same text, so repeated saves settle
        // after the first one.
        EXPECT_EQ(FormatRegFile(ParseRegFile(once)), once);
    }
}

TEST_F(RegistryTest, MissingFileIsAnEmptyRegistry) {
    EXPECT_FALSE(reg.KeyExists(kCore));
    EXPECT_EQ(reg.ReadString(kCore, "Path"), std::nullopt);
    EXPECT_TRUE(reg.SubKeys("HKEY_CURRENT_USER").empty());
    // Hives exist without any file, while their subkey lists stay empty.
    EXPECT_TRUE(reg.KeyExists("HKEY_CURRENT_USER")) << "a hive always exists";
}

TEST_F(RegistryTest, FileAndFolderAreMadePrivate) {
    std::string nested = dir.File("a/b/registry.reg");
    Registry r(nested);
    ASSERT_TRUE(r.WriteString(kCore, "Path", "x"));
    // Both the registry file and the .lock beside it get owner-only permissions, and the missing
    // folders a and b are made on the way.
    EXPECT_EQ(ModeOf(nested), 0600u);
    EXPECT_EQ(ModeOf(nested + ".lock"), 0600u);

    chmod(nested.c_str(), 0644);
    ASSERT_TRUE(r.WriteNumber(kCore, "N", 1));
    // Widening the file's mode by hand does not outlast the next write.
    EXPECT_EQ(ModeOf(nested), 0600u) << "a rewrite is private again";
}

TEST_F(RegistryTest, DeleteKeyRemovesItsSubkeysOnly) {
    const std::string desktop = "HKEY_CURRENT_USER\\Software\\Palm Computing\\Pilot Desktop";
    ASSERT_TRUE(reg.WriteString(desktop + "\\Core", "Path", "x"));
    ASSERT_TRUE(reg.WriteNumber(desktop + "\\Core\\Deep\\Deeper", "N", 1));
    ASSERT_TRUE(reg.WriteString(desktop + "\\Core2", "Kept", "y"));
    ASSERT_TRUE(reg.CreateKey(desktop + "\\Preferences"));

    // The key is named in another case, and its deep subkeys go with it, while Core2, whose name
    // only starts the same, stays.
    EXPECT_TRUE(reg.DeleteKey(desktop + "\\CORE"));
    EXPECT_FALSE(reg.KeyExists(desktop + "\\Core"));
    EXPECT_FALSE(reg.KeyExists(desktop + "\\Core\\Deep\\Deeper"));
    EXPECT_EQ(reg.ReadString(desktop + "\\Core2", "Kept"), "y");
    // SubKeys lists direct children, including the key made by CreateKey that holds no values.
    EXPECT_EQ(reg.SubKeys(desktop), (std::vector<std::string>{"Core2", "Preferences"}));
    EXPECT_FALSE(reg.DeleteKey(desktop + "\\Core")) << "already gone";
    EXPECT_FALSE(reg.DeleteKey("HKEY_CURRENT_USER")) << "a hive stays";
}

TEST_F(RegistryTest, KeysKeepTheirFirstSpelling) {
    ASSERT_TRUE(reg.CreateKey("HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo"));
    // Parts of the path that already exist keep their first spelling, so only Settings takes its
    // spelling from this call.
    ASSERT_TRUE(reg.WriteString("hkey_current_user\\software\\NORRIK\\ferrovo\\Settings", "Editor", "x"));
    EXPECT_EQ(reg.SubKeys("HKEY_CURRENT_USER\\SOFTWARE"), std::vector<std::string>{"Norrik"});
    EXPECT_EQ(reg.SubKeys("HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo"),
              std::vector<std::string>{"Settings"});
    EXPECT_NE(ReadFile(file).find("[HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Settings]"),
              std::string::npos);
}

TEST_F(RegistryTest, ValuesCanBeReplacedAndDeleted) {
    ASSERT_TRUE(reg.WriteString(kCore, "Path", "old"));
    // Value names match without case, so PATH replaces Path, and its type changes from string to
    // number.
    ASSERT_TRUE(reg.WriteNumber(kCore, "PATH", 5));
    EXPECT_EQ(reg.ReadNumber(kCore, "Path"), 5u) << "one value, now a number";
    EXPECT_TRUE(reg.DeleteValue(kCore, "path"));
    EXPECT_FALSE(reg.ValueExists(kCore, "Path"));
    // Deleting a key's last value leaves the key itself, and a second delete returns false.
    EXPECT_TRUE(reg.KeyExists(kCore));
    EXPECT_FALSE(reg.DeleteValue(kCore, "Path"));
}

TEST_F(RegistryTest, RefusesWhatTheFileCannotHold) {
    EXPECT_FALSE(reg.WriteString(kCore, "Path", "two\r\nlines"));
    EXPECT_FALSE(reg.WriteString(kCore, "a\nb", "x"));
    // The 27 bytes put a NUL in the middle of the key name, which a .reg line cannot carry.
    EXPECT_FALSE(reg.WriteString(std::string("HKEY_CURRENT_USER\\Soft\0ware", 27), "a", "x"));
    EXPECT_FALSE(reg.CreateKey("HKEY_CURRENT_USER\\\\Software")) << "empty name";
    EXPECT_FALSE(reg.CreateKey("Software\\NoHive"));
    EXPECT_FALSE(reg.KeyExists("Software\\NoHive"));
    EXPECT_EQ(ReadFile(file), "") << "nothing was written";
}

TEST_F(RegistryTest, AnUnreadableFileIsNeverReplaced) {
    // A process with root's rights could read the file despite mode 0000, so the read could not be
    // made to fail.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    ASSERT_TRUE(reg.WriteString(kCore, "Path", "keep me"));
    chmod(file.c_str(), 0000);
    // With mode 0000 the write fails, and once the mode is restored Path still holds its value, so
    // the file was not replaced.
    EXPECT_FALSE(reg.WriteString(kCore, "Other", "x"));
    chmod(file.c_str(), 0600);
    EXPECT_EQ(reg.ReadString(kCore, "Path"), "keep me");
}

// A folder that cannot be made is the reason a write fails, not the folder missing.
TEST_F(RegistryTest, AFolderThatCannotBeMadeGivesItsOwnReason) {
    std::filesystem::create_directories(dir.File("locked"));
    chmod(dir.File("locked").c_str(), 0500);
    if (access(dir.File("locked").c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with the power to write anywhere";
    Registry locked(dir.File("locked/velmora/registry.reg"));
    // errno is cleared first so that the EACCES seen afterwards can only come from this write.
    errno = 0;
    EXPECT_FALSE(locked.WriteString(kCore, "Path", "x"));
    EXPECT_EQ(errno, EACCES);
    chmod(dir.File("locked").c_str(), 0700);
}

TEST(RegistryDefaultPath, FollowsTheEnvironment) {
    std::string saved = std::getenv("VELMORA_REGISTRY");
    std::string savedConfig = std::getenv("XDG_CONFIG_HOME");
    std::string home = std::getenv("HOME");

    // The explicit registry variable wins when set; without it XDG_CONFIG_HOME is used, and
    // without that the .config folder under HOME, each followed by the same folder and file name.
    setenv("VELMORA_REGISTRY", "/x/mine.reg", 1);
    EXPECT_EQ(Registry::DefaultPath(), "/x/mine.reg");
    unsetenv("VELMORA_REGISTRY");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(Registry::DefaultPath(), "/cfg/velmora/registry.reg");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Registry::DefaultPath(), home + "/.config/velmora/registry.reg");

    setenv("VELMORA_REGISTRY", saved.c_str(), 1);
    setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    // A Registry built with no path opens the file DefaultPath names.
    EXPECT_EQ(Registry().Path(), saved);
}

TEST_F(RegistryTest, AFailingDiskLeavesTheRegistryAsItWas) {
    ASSERT_TRUE(reg.WriteString(kCore, "Path", "/old"));
    const std::string before = ReadFile(file);
    // Each fault strikes a different stage of a write: after the first 5 bytes with a full disk,
    // at flush with an I/O error, and at the final rename with a permission error.
    for (WriteFault fault :
         {WriteFault{WriteFaultPoint::AfterBytes, 5, ENOSPC}, WriteFault{WriteFaultPoint::Flush, 0, EIO},
          WriteFault{WriteFaultPoint::Rename, 0, EACCES}}) {
        ScopedWriteFault failing(fault);
        EXPECT_FALSE(reg.WriteString(kCore, "Path", "/new"));
        EXPECT_EQ(ReadFile(file), before);
        // Only the registry and its lock may remain, so a failed write must take its temporary
        // away.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            EXPECT_TRUE(entry.path().filename() == "registry.reg" ||
                        entry.path().filename() == "registry.reg.lock")
                << entry.path();
        }
    }
    EXPECT_EQ(reg.ReadString(kCore, "Path"), "/old");
}

// A file kept by hand: its comments and the lines the registry does not understand
// stay where they were through every write.
TEST_F(RegistryTest, CommentsAndLinesOfUnknownFormSurviveWrites) {
    const std::string a = "HKEY_CURRENT_USER\\Software\\A";
    const std::string text =
        "REGEDIT4\r\n"
        "; made by hand\r\n"
        "\"Orphan\"=\"before any key\"\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software]\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\A]\r\n"
        "; why Good is here\r\n"
        "\"Good\"=\"one\"\r\n"
        "\"Odd\"=str(7):\"x\"\r\n"
        "\"Later\"=dword:00000001\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\B]\r\n"
        "@=\"b\"\r\n"
        "\r\n";
    WriteFile(file, text);
    // The str(7) line is no value to lookups, yet it is kept as text in its place.
    EXPECT_FALSE(reg.ValueExists(a, "Odd"));
    EXPECT_FALSE(reg.ValueExists(a, ""));
    ASSERT_TRUE(reg.WriteString(a, "New", "y"));
    ASSERT_TRUE(reg.WriteString(a, "Good", "two"));
    std::string after = ReadFile(file);
    for (const char* kept : {"; made by hand\r\n", "\"Orphan\"=\"before any key\"\r\n",
                             "; why Good is here\r\n\"Good\"=\"two\"\r\n\"Odd\"=str(7):\"x\"\r\n"})
        EXPECT_NE(after.find(kept), std::string::npos) << kept << "\n" << after;
    ASSERT_TRUE(reg.DeleteValue(a, "New"));
    ASSERT_TRUE(reg.WriteString(a, "Good", "one"));
    // Undoing both changes restores the file byte for byte, so untouched lines, blank lines and
    // their order all come through unchanged.
    EXPECT_EQ(ReadFile(file), text);
}

TEST_F(RegistryTest, AReadOnlyFileIsNeverReplaced) {
    ASSERT_TRUE(reg.WriteString(kCore, "Path", "keep me"));
    const std::string before = ReadFile(file);
    chmod(file.c_str(), 0400);
    EXPECT_FALSE(reg.WriteString(kCore, "Other", "x"));
    EXPECT_FALSE(reg.DeleteKey(kCore));
    // Each kind of change, a new value, a key deletion and an edit, is refused, and the file keeps
    // its read-only mode.
    EXPECT_FALSE(reg.EditString(kCore, "Path", [](const auto&) { return std::optional<std::string>("x"); }));
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(ModeOf(file), 0400u);
}

TEST_F(RegistryTest, EditStringSeesTheValueAndStoresOrRemovesWhatItReturns) {
    auto append = [](const std::optional<std::string>& now) {
        // now is empty on the first call, so the first call stores x and the second xx.
        return std::optional<std::string>(now.value_or("") + "x");
    };
    ASSERT_TRUE(reg.EditString(kCore, "List", append));
    ASSERT_TRUE(reg.EditString(kCore, "List", append));
    EXPECT_EQ(reg.ReadString(kCore, "List"), "xx");
    // Returning an empty optional removes the value rather than storing an empty string.
    ASSERT_TRUE(reg.EditString(kCore, "List", [](const auto&) { return std::optional<std::string>(); }));
    EXPECT_FALSE(reg.ValueExists(kCore, "List"));
}

// A registry file that cannot be one (an endless device, a file larger than any
// registry) is not read whole: it reads as empty, says so once, and takes no change.
TEST_F(RegistryTest, AFileTooLargeForARegistryIsNotRead) {
    const std::string sparse = dir.File("huge.reg");
    std::ofstream(sparse).close();
    // resize_file makes the file one byte over kLargestRegistryFile without the test writing that
    // many bytes.
    std::filesystem::resize_file(sparse, kLargestRegistryFile + 1);
    for (const std::string& path : {std::string("/dev/zero"), sparse}) {
        SCOPED_TRACE(path);
        Registry endless(path);
        // The message is captured across both lookups and must appear exactly once, ending in a
        // newline.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(endless.KeyExists(kCore));
        EXPECT_TRUE(endless.SubKeys("HKEY_CURRENT_USER").empty());
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told, "velmora: cannot read the registry file " + path +
                            ": larger than any file of its kind can be; it counts as empty\n");
    }
    Registry huge(sparse);
    errno = 0;
    EXPECT_FALSE(huge.WriteString(kCore, "x", "y"));
    // The refusal sets errno to EFBIG, the too-large error, rather than rewriting a file that was
    // never read whole.
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(std::filesystem::file_size(sparse), kLargestRegistryFile + 1) << "the file is left as it was";
}
