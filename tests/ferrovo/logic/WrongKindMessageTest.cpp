// A wrong click in a file manager that cannot tell kinds apart: the front-end tells
// what the file is and what the entry expects rather than convert it.
#include <gtest/gtest.h>

#include "ferrovo/logic/filemanagers/FileManagerSupport.h"
#include "ferrovo/logic/main/WrongKindMessage.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

TEST(WrongKindMessage, TellsWhatTheFileIsAndWhatTheEntryExpects) {
    struct Case {
        const char* file;
        bool docMode;
        bool updateMode;
        std::string message;
    } cases[] = {
        // The entries' own files go on.
        {"/w/notes.txt", true, false, ""},
        {"/w/NOTES.TXT", true, false, ""},
        {"/w/table.csv", false, false, ""},
        {"/w/readme", true, false, ""},       // a text by any other name may become a doc
        {"/w/export.tab", false, false, ""},  // and a CSV file by any other name a database
        // The other group's files are told.
        {"/w/table.csv", true, false,
         "\"/w/table.csv\" is a CSV file, not a text file (.txt) or a pilot doc file (.pdb or .prc): \"Make "
         "Pilot "
         "Doc...\" and \"Make Text File...\" convert those. \"Make Pilot DB...\" makes a database of a CSV "
         "file."},
        {"/w/notes.txt", false, false,
         "\"/w/notes.txt\" is a text file, not a CSV file (.csv) or a pilot DB file (.pdb or .prc): \"Make "
         "Pilot "
         "DB...\" and \"Make CSV File...\" convert those. \"Make Pilot Doc...\" makes a doc of a text file."},
        // An automatic update takes handheld files only.
        {"/w/notes.txt", true, true,
         "\"/w/notes.txt\" is a text file, not a pilot doc or DB file (.pdb or .prc): \"Update Pilot "
         "PDB...\" and "
         "\"Update Pilot PRC...\" update handheld files."},
        {"/w/novel.mobi", false, true,
         "\"/w/novel.mobi\" is a .mobi file, not a pilot doc or DB file (.pdb or .prc): \"Update Pilot "
         "PDB...\" and "
         "\"Update Pilot PRC...\" update handheld files."},
        {"/w/readme", true, true,
         "\"/w/readme\" is a file without an extension, not a pilot doc or DB file (.pdb or .prc): \"Update "
         "Pilot "
         "PDB...\" and \"Update Pilot PRC...\" update handheld files."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrongKindMessage(c.file, c.docMode, c.updateMode), c.message)
            << c.file << c.docMode << c.updateMode;
}

// Nautilus hands any file to the doc and database entries: one of binary content is
// told, whatever its name; texts of any encoding go on.
TEST(WrongKindMessage, AFileOfBinaryDataIsNoText) {
    TempDir dir;
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(40, '\x01');
    std::string mobi = "novel";
    mobi.resize(60, '\0');
    mobi += "BOOKMOBI" + std::string(200, 'x');
    struct Case {
        const char* name;
        std::string bytes;
        bool binary;
    } cases[] = {
        {"picture.png", png, true},
        {"novel.mobi", mobi, true},
        {"notes.txt", std::string("Dear diary,\n") + std::string(100, 'a') + '\0', true},
        {"controls.txt", std::string(50, '\x02') + std::string(50, 'a'), true},
        {"latin1.txt", "Caf\xE9 cr\xE8me\r\n\fPage two\tend\x1A", false},
        {"utf8.txt", "Gr\xC3\xBC\xC3\x9F Gott\n", false},
        {"empty.txt", "", false},
        {"table.csv", "Name,Age\r\nAnn,5\r\n", false},
    };
    for (const auto& c : cases) {
        WriteFile(dir.File(c.name), c.bytes);
        EXPECT_EQ(HoldsBinaryData(c.bytes), c.binary) << c.name;
        for (bool docMode : {true, false}) {
            std::string message = WrongKindMessage(dir.File(c.name), docMode, false);
            if (std::string(c.name).ends_with(docMode ? ".csv" : ".txt") && !c.binary) continue;
            if (!c.binary) {
                EXPECT_EQ(message, "") << c.name;
                continue;
            }
            std::string expected =
                "\"" + dir.File(c.name) +
                (docMode
                     ? "\" holds binary data: it is not a text file (.txt) or a pilot doc file (.pdb or "
                       ".prc). "
                       "\"Make Pilot Doc...\" and \"Make Text File...\" convert those."
                     : "\" holds binary data: it is not a CSV file (.csv) or a pilot DB file (.pdb or .prc). "
                       "\"Make Pilot DB...\" and \"Make CSV File...\" convert those.");
            if (std::string(c.name).ends_with(".txt") && !docMode) continue;  // told as a text file first
            EXPECT_EQ(message, expected) << c.name << docMode;
        }
    }
}

TEST(FileManagerSupport, CajaNeedsItsActionsExtension) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("ext"));
    WriteFile(dir.File("ext/libcaja-open-terminal.so"), "");
    EXPECT_FALSE(CajaActionsInstalled({dir.File("ext"), dir.File("missing")}));
    WriteFile(dir.File("ext/libcaja-actions-menu.so"), "");
    EXPECT_TRUE(CajaActionsInstalled({dir.File("missing"), dir.File("ext")}));

    EXPECT_EQ(FileManagersNote(false),
              "The entries show in Dolphin, Nemo, Thunar, PCManFM-Qt and Nautilus.\n"
              "Caja shows them only with its extension caja-actions, which is not installed.\n");
    EXPECT_EQ(FileManagersNote(true),
              "The entries show in Dolphin, Nemo, Thunar, PCManFM-Qt and Nautilus.\n"
              "Caja shows them through its extension caja-actions, which is installed.\n");
}

}  // namespace
