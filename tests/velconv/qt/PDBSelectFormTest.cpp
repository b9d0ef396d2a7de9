// The database picker's widgets: the user list, the grid it fills, and how it closes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <set>

#include "engine/MasterRecord.h"
#include "support/DatabaseImage.h"
#include "support/TestEnvironment.h"
#include "velconv/qt/QtConverterDialogs.h"
#include "velconv/qt/picker/TPDBSelectFormWindow.h"
#include "velconv/support/FakeUsers.h"
#include "velconv/support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

// Builds database bytes from a default master record holding one record, which the picker later
// counts as "1" in the "# Records" column, and stores the given name as the database name.
std::string Database(const std::string& name) {
    vel::MasterRecord master;
    vel::SetDefaultMasterRecord(master);
    return AsString(MakeDatabase(master, {vel::Bytes{0}}, {}, name));
}

class PDBSelectFormTest : public testing::Test {
protected:
    void SetUp() override {
        // The picker finds each user's databases under this folder, so user "Bob" is looked up in
        // dir/Bob/backup.
        users.desktopPath = dir.Path().string();
        fs::create_directories(Backup());
        // The picker must list this file and Memo.PDB, so the check covers both a lower-case and
        // an upper-case extension.
        WriteFile(File("addr.pdb"), Database("Addresses"));
        // The name is stored as Latin-1 bytes, so the grid must decode the single byte of "é" back
        // to "Mémo".
        WriteFile(File("Memo.PDB"), Database(QString::fromUtf8("M\u00e9mo").toLatin1().toStdString()));
        std::string foreign = Database("Foreign");
        // Overwriting these four bytes is what keeps this file out of the grid, which is why
        // ListsExactlyTheTwoVelmoraDatabases expects only two rows.
        foreign.replace(64, 4, "ABCD");  // another application's creator
        WriteFile(File("foreign.pdb"), foreign);
    }
    fs::path Backup() const { return dir.Path() / "Bob" / "backup"; }
    std::string File(const std::string& name) const { return (Backup() / name).string(); }
    // setCurrentIndex alone does not emit activated, which only user interaction sends, so the
    // signal is emitted by hand to run the form's handler for a chosen user.
    void ChooseUser(int index) {
        form.UsersList()->setCurrentIndex(index);
        emit form.UsersList()->activated(index);
    }
    QTableWidget* Grid() const { return form.PDBFilesGrid(); }
    // Matches on the full path kept in the File Name column's tooltip, not on the bare name shown
    // in the cell, and returns -1 when no row has that path.
    int RowOf(const std::string& file) const {
        for (int r = 0; r < Grid()->rowCount(); ++r)
            if (Grid()->item(r, 3)->toolTip().toStdString() == file) return r;
        return -1;
    }
    QPoint CellCentre(int row, int column) const {
        return Grid()->visualRect(Grid()->model()->index(row, column)).center();
    }
    // As the mouse does it: a click, then the second press as a double click.
    void DoubleClick(int row) {
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(row, 0));
        QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(row, 0));
    }

    // Members are built in declaration order, so users, dialogs and formats must come before
    // logic, which takes references to them, and logic must come before form.
    TempDir dir;
    FakeUsers users;
    ScriptedDialogs dialogs;
    vel::EngineOptions formats;
    vel::TPDBSelectForm logic{users, dialogs, formats};
    vel::TPDBSelectFormWindow form{logic};
};

TEST_F(PDBSelectFormTest, StartsWithTheUsersAndTheHeaders) {
    EXPECT_EQ(form.windowTitle(), "Select a Velmora Database File");
    // Index 1 is "Bob", whose folder SetUp fills, and index 2 is a user with no databases.
    ASSERT_EQ(form.UsersList()->count(), 3);
    EXPECT_EQ(form.UsersList()->itemText(1), "Bob");
    // No user is chosen when the form is built, so the grid stays empty until ChooseUser or a
    // remembered last user fills it.
    EXPECT_EQ(form.UsersList()->currentIndex(), -1);
    EXPECT_EQ(form.BrowseFileButton()->text(), "Browse Files");
    EXPECT_EQ(form.SelectPDBButton()->text(), "Select PDB");
    EXPECT_EQ(form.CancelButton()->text(), "Cancel");
    const char* headers[] = {"Database Name", "# Records", "Last Modified", "File Name", "File Size"};
    const int widths[] = {100, 65, 100, 170, 55};
    ASSERT_EQ(Grid()->columnCount(), 5);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(Grid()->horizontalHeaderItem(c)->text(), headers[c]);
        EXPECT_EQ(Grid()->columnWidth(c), widths[c]);
    }
    EXPECT_EQ(Grid()->rowCount(), 1);  // one empty row below the header
    EXPECT_TRUE(Grid()->font().bold());
}

TEST_F(PDBSelectFormTest, ListsExactlyTheTwoVelmoraDatabases) {
    form.show();
    // Three files are written, but the one with the changed bytes must be left out, which leaves
    // two rows.
    ChooseUser(1);
    ASSERT_EQ(Grid()->rowCount(), 2);
    std::set<std::string> listed;
    for (int r = 0; r < 2; ++r) listed.insert(Grid()->item(r, 3)->text().toStdString());
    EXPECT_EQ(listed, (std::set<std::string>{"addr.pdb", "Memo.PDB"}));
    // The row is found by full path but the cell shows only the file name, so the folder appears
    // only in the tooltip.
    EXPECT_EQ(Grid()->item(RowOf(File("addr.pdb")), 3)->text(), "addr.pdb") << "the folder is in the tip";
    EXPECT_EQ(Grid()->item(RowOf(File("Memo.PDB")), 0)->text(), QString::fromUtf8("M\u00e9mo"));
    EXPECT_EQ(Grid()->item(RowOf(File("addr.pdb")), 1)->text(), "1");
    EXPECT_EQ(form.StatusBar()->text(), "2 Velmora databases found");
    // Every column is wide enough for its longest text.
    for (int c = 0; c < Grid()->columnCount(); ++c) {
        for (int r = 0; r < Grid()->rowCount(); ++r) {
            int needed = Grid()->fontMetrics().horizontalAdvance(Grid()->item(r, c)->text());
            EXPECT_GE(Grid()->columnWidth(c), needed) << "column " << c << " row " << r;
        }
    }
}

TEST_F(PDBSelectFormTest, AUserWithoutDatabasesShowsOneEmptyRow) {
    form.show();
    ChooseUser(1);
    // Switching from Bob to a user with no databases must replace Bob's two rows rather than add
    // to them.
    ChooseUser(2);
    EXPECT_EQ(form.StatusBar()->text(), "No Velmora Databases found!");
    ASSERT_EQ(Grid()->rowCount(), 1);
    EXPECT_EQ(Grid()->item(0, 3)->text(), "");
}

TEST_F(PDBSelectFormTest, DoubleClickReturnsTheRowsFile) {
    form.show();
    ChooseUser(1);
    int row = RowOf(File("Memo.PDB"));
    DoubleClick(row);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    // PickedRow counts from 1, so the grid's row 0 is reported as 1.
    EXPECT_EQ(logic.PickedRow, row + 1);
    EXPECT_EQ(logic.PickedFileName.bytes(), File("Memo.PDB"));
}

TEST_F(PDBSelectFormTest, SelectPDBTakesTheClickedRow) {
    form.show();
    ChooseUser(1);
    // With no row selected, Select PDB does nothing and the dialog stays open.
    QTest::mouseClick(form.SelectPDBButton(), Qt::LeftButton);  // no row yet: stays open
    EXPECT_TRUE(form.isVisible());
    int row = RowOf(File("addr.pdb"));
    // A click in the Last Modified column still selects the whole row for Select PDB.
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(row, 2));
    QTest::mouseClick(form.SelectPDBButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(logic.PickedFileName.bytes(), File("addr.pdb"));
}

TEST_F(PDBSelectFormTest, CancelPicksNothing) {
    form.show();
    ChooseUser(1);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(0, 0));
    // A single click already records the pick: grid row 0 becomes PickedRow 1.
    EXPECT_EQ(logic.PickedRow, 1);
    QTest::mouseClick(form.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Cancel clears the pick back to -1 even though a row had been clicked.
    EXPECT_EQ(logic.PickedRow, -1);
}

TEST_F(PDBSelectFormTest, TheCloseBoxKeepsThePick) {
    form.show();
    ChooseUser(1);
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(1, 0));
    // Closing the window rejects the dialog, but unlike Cancel it leaves PickedRow at 2, which is
    // grid row 1 plus one.
    form.close();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(logic.PickedRow, 2);
    EXPECT_TRUE(logic.Found().empty());
    EXPECT_EQ(Grid()->rowCount(), 2);  // shown again at the next showing
}

TEST_F(PDBSelectFormTest, BrowseFilesReturnsTheChosenFile) {
    form.show();
    // The scripted file dialog answers with a path outside any user's folder.
    dialogs.files = {std::string("/elsewhere/x.pdb")};
    QTest::mouseClick(form.BrowseFileButton(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // PickedRow 0 marks a file that came from Browse rather than from a grid row.
    EXPECT_EQ(logic.PickedRow, 0);
    EXPECT_EQ(logic.PickedFileName.bytes(), "/elsewhere/x.pdb");
}

// Enter where the keyboard starts.
void PressEnter(QWidget& window) {
    // Falls back to the window itself when nothing has focus, so the key still reaches the form.
    QWidget* focused = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(focused, Qt::Key_Return);
}

TEST_F(PDBSelectFormTest, EnterAtTheStartDoesNotOpenTheFileDialog) {
    form.show();
    // Focus starts on the user list, so Enter reaches the dialog's default button rather than the
    // grid.
    EXPECT_EQ(form.focusWidget(), form.UsersList());
    PressEnter(form);
    // When the check fails, the message shows the first dialog that was opened.
    EXPECT_TRUE(dialogs.transcript.empty()) << dialogs.transcript.front();
    EXPECT_TRUE(form.isVisible()) << "nothing picked yet";
    // Enter goes to Select PDB, which is the default button, and not to Browse Files, so no file
    // dialog opens, and with no row chosen the form stays open.
    EXPECT_TRUE(form.SelectPDBButton()->isDefault());
}

TEST_F(PDBSelectFormTest, FirstShowingListsTheLastHotSyncUserAndEnterTakesTheFirstRow) {
    // With a remembered last user, showing the form selects Bob, fills the grid and puts focus on
    // it, so Enter picks the current first row.
    users.lastUser = 1;
    form.show();
    EXPECT_EQ(form.UsersList()->currentIndex(), 1);
    EXPECT_EQ(form.UsersList()->currentText(), "Bob");
    ASSERT_EQ(Grid()->rowCount(), 2);
    EXPECT_EQ(form.focusWidget(), Grid());
    std::string first = Grid()->item(0, 3)->toolTip().toStdString();
    PressEnter(form);
    EXPECT_TRUE(dialogs.transcript.empty());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(logic.PickedFileName.bytes(), first);
}

// The picker runs modally here, so it is answered from a timer.
TEST_F(PDBSelectFormTest, QtDialogsHandBackThePickersResult) {
    vel::QtConverterDialogs qtDialogs;
    // Before SetPicker there is no form to run, so PickDatabase reports not accepted.
    EXPECT_FALSE(qtDialogs.PickDatabase().accepted);  // no picker yet
    qtDialogs.SetPicker(&form);
    // PickDatabase runs the form modally and blocks, so the answer is queued with a zero timer
    // that fires inside the modal loop.
    QTimer::singleShot(0, &form, [this] { QTest::mouseClick(form.CancelButton(), Qt::LeftButton); });
    vel::PickerResult cancelled = qtDialogs.PickDatabase();
    EXPECT_FALSE(cancelled.accepted);
    EXPECT_EQ(cancelled.pickedRow, -1);
    QTimer::singleShot(0, &form, [this] {
        // The user is chosen again inside the second modal run, then the Addresses row is
        // double-clicked by its path.
        ChooseUser(1);
        DoubleClick(RowOf(File("addr.pdb")));
    });
    vel::PickerResult picked = qtDialogs.PickDatabase();
    EXPECT_TRUE(picked.accepted);
    EXPECT_EQ(picked.pickedFile.bytes(), File("addr.pdb"));
}

}  // namespace
