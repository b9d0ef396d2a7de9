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
