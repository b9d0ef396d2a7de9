// The View page's widgets on the offscreen platform: the table over the page's grid,
// the hidden columns, the fixed first column and the buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <regex>

#include "velconv/logic/view/ViewPage.h"
#include "velconv/printer/PrintoutPrinter.h"
#include "velconv/qt/view/DatabaseViewTable.h"
#include "velconv/qt/view/ViewPageWidget.h"
#include "velconv/support/PrintoutFakePage.h"
#include "velconv/support/ViewTestDatabase.h"
#include "velconv/support/WindowFixture.h"

using namespace vel;

namespace {

// The page is built from the fixture's window and dialogs, and the widget wraps the page, so page
// must be declared before widget.
class ViewWidget : public WindowFixture {
protected:
    QAbstractItemModel& Model() { return *widget.StringGrid1()->model(); }
    // keyClicks appends to whatever is already in the field, so callers that view a second file
    // clear the field first.
    void TypeAndView(const std::string& file) {
        QTest::keyClicks(widget.PDBNameField(), QString::fromStdString(file));
        widget.ViewPDBButton()->click();
    }

    ViewPage page{window, dialogs};
    ViewPageWidget widget{page};
};

TEST_F(ViewWidget, ShowsTheTypedDatabaseDecodedFromWindows1252) {
    // The text is stored as Windows-1252 bytes, 0xE9 and 0x80, and must show as "Café €". Field 1
    // holds value 1 in the first record and is missing in the second.
    WriteFile(dir.File("db.pdb"),
              AsString(ViewDatabase({DataRecord({{0, StoredText("Caf\xE9 \x80")}, {1, {1}}}),
                                     DataRecord({{0, StoredText("Bob")}})})));
    TypeAndView(dir.File("db.pdb"));

    EXPECT_EQ(State().status, "File Read OK!");
    EXPECT_EQ(Model().rowCount(), 2);
    EXPECT_EQ(Model().columnCount(), 2);
    EXPECT_EQ(Model().headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(Model().index(0, 0).data().toString(), QString::fromUtf8("Café €"));
    // The value 1 in field 1 shows as "Green", and the record without that field shows an empty
    // cell.
    EXPECT_EQ(Model().index(0, 1).data().toString(), "Green");
    EXPECT_EQ(Model().index(1, 1).data().toString(), "");
}

TEST_F(ViewWidget, EnterInTheNameFieldViewsAndTheFlatButtonsTakeTheFocus) {
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({DataRecord({{0, StoredText("Ann")}})})));
    QTest::keyClicks(widget.PDBNameField(), QString::fromStdString(dir.File("db.pdb")));
    // Return in the name field views the file just as the View button does, and the page then
    // remembers the path as its shown file.
    QTest::keyClick(widget.PDBNameField(), Qt::Key_Return);
    EXPECT_EQ(State().status, "File Read OK!");
    EXPECT_EQ(Model().rowCount(), 1);
    EXPECT_EQ(page.ShownFile().bytes(), dir.File("db.pdb"));
    for (QPushButton* button : {widget.ViewPDBButton(), widget.PrintDatabaseButton()}) {
        EXPECT_TRUE(button->isFlat());
        EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
        // A flat button normally draws no frame, so a ":focus" rule in its style sheet is what
        // makes the keyboard focus visible.
        EXPECT_NE(button->styleSheet().indexOf(":focus"), -1)
            << "a focused flat button is drawn with a frame";
    }
}

TEST_F(ViewWidget, ShowsOnlyTheColumnsTheDatabaseShows) {
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({})));
    TypeAndView(dir.File("db.pdb"));
    DatabaseViewTable& table = *widget.StringGrid1();
    ASSERT_EQ(Model().columnCount(), 2) << "the hidden Note and the 27 unused slots are no columns";
    EXPECT_EQ(Model().headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(Model().headerData(1, Qt::Horizontal).toString(), "Colour");
    // These are the pixel widths of the two visible fields of ViewDatabase's default master.
    EXPECT_EQ(table.columnWidth(0), 80);
    EXPECT_EQ(table.columnWidth(1), 60);
    EXPECT_EQ(Model().rowCount(), 0) << "only the header row";
}

// Fields 0 to count-1, all visible text fields 50 wide (100 pixels), named F1, F2...
MasterRecord WideMaster(int count) {
    MasterRecord master;
    SetDefaultMasterRecord(master);
    // Each of the first count fields is made a visible text field; the casts only turn the int
    // index into the array's size type.
    for (int f = 0; f < count; ++f) {
        master.fields[static_cast<std::size_t>(f)].type = kText;
        master.fields[static_cast<std::size_t>(f)].columnWidth = 50;
        master.fields[static_cast<std::size_t>(f)].visible = 1;
        master.SetFieldName(f, ("F" + std::to_string(f + 1)).c_str());
    }
    return master;
}

Bytes WideDatabase(int fields, int records) {
    std::vector<Bytes> data;
    data.reserve(static_cast<std::size_t>(records));
    for (int r = 0; r < records; ++r)
        data.push_back(DataRecord({{0, StoredText("row " + std::to_string(r))}}));
    return ViewDatabase(data, WideMaster(fields));
}

class ShownViewWidget : public ViewWidget {
protected:
    void SetUp() override {
        // The widget is shown at a fixed 600 by 400 and the test waits until it is exposed, so
        // column positions and scroll bar ranges are real.
        widget.resize(600, 400);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    DatabaseViewTable& Table() { return *widget.StringGrid1(); }
    QScrollBar& Across() { return *Table().horizontalScrollBar(); }
    void View(const std::string& name, const Bytes& database) {
        WriteFile(dir.File(name), AsString(database));
        // The name field is cleared because TypeAndView appends to its text; a failed ASSERT here
        // leaves only this helper, not the whole test.
        widget.PDBNameField()->clear();
        TypeAndView(dir.File(name));
        ASSERT_EQ(State().status, "File Read OK!");
        // Pending events are processed so that layout and scroll bar ranges are updated before the
        // checks.
        QCoreApplication::processEvents();
    }
    // Every column can be scrolled into view and then starts inside the viewport.
    void ExpectEveryColumnReachable() {
        for (int c = 0; c < Model().columnCount(); ++c) {
            // The table is called through a QTableView reference, so QTableView's scrollTo runs. A
            // column counts as reachable when its left edge then lies between 0 and the viewport
            // width.
            static_cast<QTableView&>(Table()).scrollTo(Model().index(0, c));
            int x = Table().columnViewportPosition(c);
            EXPECT_GE(x, 0) << "column " << c;
            EXPECT_LT(x, Table().viewport()->width()) << "column " << c;
        }
    }
};

TEST_F(ShownViewWidget, AFreshViewStartsAtTheLeftWithTheScrollBarThere) {
    View("wide.pdb", WideDatabase(30, 50));
    // 30 columns of 100 pixels make 3000 pixels against a 600-pixel widget, so the horizontal bar
    // must have a range.
    ASSERT_GT(Across().maximum(), 0) << "30 columns of 100 pixels do not fit in 600";
    EXPECT_EQ(Across().value(), Across().minimum());
    EXPECT_EQ(Table().columnViewportPosition(1), Table().columnWidth(0))
        << "the second column follows the first";
    EXPECT_EQ(Table().horizontalHeader()->offset(), Across().value())
        << "the thumb stands where the columns are";
}

TEST_F(ShownViewWidget, ANarrowDatabaseAfterAWideOneScrolledToItsEndShowsFromTheStart) {
    View("wide.pdb", WideDatabase(30, 200));
    Table().setFocus();
    // Ctrl+End moves to the last cell, which scrolls both bars away from their start and selects
    // something in the wide database.
    QTest::keyClick(&Table(), Qt::Key_End, Qt::ControlModifier);
    ASSERT_GT(Across().value(), 0);
    ASSERT_GT(Table().verticalScrollBar()->value(), 0);

    // The narrow database must reset both scroll bars, the header offset and the selection.
    // Viewing the wide one again then checks that no stale offset hides any columns.
    View("narrow.pdb", WideDatabase(3, 5));
    EXPECT_EQ(Model().columnCount(), 3);
    EXPECT_EQ(Across().value(), Across().minimum());
    EXPECT_EQ(Table().verticalScrollBar()->value(), 0);
    EXPECT_EQ(Table().horizontalHeader()->offset(), 0);
    ExpectEveryColumnReachable();
    EXPECT_TRUE(Table().selectionModel()->selectedIndexes().isEmpty())
        << "nothing of the wide database stays selected";

    View("wide.pdb", WideDatabase(30, 200));
    ExpectEveryColumnReachable();
}

TEST_F(ShownViewWidget, RowsAreAsHighAsTheFontNeeds) {
    View("db.pdb", WideDatabase(3, 5));
    // The row height must follow each font change made after the data is shown, staying between
    // the font height and the font height plus 8 pixels, checked at both 10 and 30 pixels.
    for (int pixels : {10, 30}) {
        QFont font = Table().font();
        font.setPixelSize(pixels);
        Table().setFont(font);
        EXPECT_GE(Table().rowHeight(0), Table().fontMetrics().height()) << pixels;
        EXPECT_LE(Table().rowHeight(0), Table().fontMetrics().height() + 8) << pixels;
    }
}

TEST_F(ShownViewWidget, CtrlCCopiesTheSelectedRowsTabSeparated) {
    // Record 1 has embedded quotes and record 2 an embedded tab and no field 1. They show how
    // copied cells are quoted.
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({DataRecord({{0, StoredText("Ann")}, {1, {1}}}),
                                                         DataRecord({{0, StoredText("Bob \"B\"")}, {1, {0}}}),
                                                         DataRecord({{0, StoredText("Cy\tx")}})})));
    TypeAndView(dir.File("db.pdb"));
    Table().setFocus();
    Table().selectRow(0);
    Table().selectionModel()->select(Model().index(1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&Table(), Qt::Key_C, Qt::ControlModifier);
    // Each row ends in a newline and its cells are tab-separated. A cell with quotes is wrapped in
    // quotes with each inner quote doubled, and 0 shows as "Red".
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf8("Ann\tGreen\n\"Bob \"\"B\"\"\"\tRed\n"));

    Table().clearSelection();
    Table().selectRow(2);
    QTest::keyClick(&Table(), Qt::Key_C, Qt::ControlModifier);
    // A cell containing a tab is quoted, and the missing field 1 still leaves an empty cell after
    // its tab.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("\"Cy\tx\"\t\n"));
}

TEST_F(ViewWidget, FixedFirstColumnFollowsTheBox) {
    // The grid has columns only once a database is shown.
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({DataRecord({{0, StoredText("Ann")}})})));
    TypeAndView(dir.File("db.pdb"));
    DatabaseViewTable& table = *widget.StringGrid1();
    EXPECT_TRUE(widget.Fixed1stColumn()->isChecked());
    EXPECT_TRUE(table.FirstColumnFixed());
    // A fixed first column cannot be resized by dragging, while an unfixed one goes back to
    // Interactive.
    EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    // Clicking the box updates the page's setting and the table together.
    widget.Fixed1stColumn()->click();
    EXPECT_FALSE(page.Fixed1stColumn());
    EXPECT_FALSE(table.FirstColumnFixed());
    EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

    widget.Fixed1stColumn()->click();
    EXPECT_TRUE(table.FirstColumnFixed());
}

TEST_F(ViewWidget, ShowsTheLargestDatabaseAtOnce) {
    std::vector<Bytes> records;
    records.reserve(kMaxDataRecords);
    // Fills exactly the record limit, so the check covers the largest database the view must show
    // at once, with the last row's text equal to its index.
    for (int i = 0; i < kMaxDataRecords; ++i)
        records.push_back(DataRecord({{0, StoredText(std::to_string(i))}}));
    WriteFile(dir.File("big.pdb"), AsString(ViewDatabase(records)));
    TypeAndView(dir.File("big.pdb"));
    EXPECT_EQ(Model().rowCount(), kMaxDataRecords);
    EXPECT_EQ(Model().index(kMaxDataRecords - 1, 0).data().toString(), QString::number(kMaxDataRecords - 1));
}

// A target that hands its printed lines over when the button is done with it.
class KeptPrintTarget : public FakePrintTarget {
public:
    explicit KeptPrintTarget(std::vector<std::string>& printed) : printed_(printed) {
        // Sets the fake job's resolution to 1000 pixels per inch.
        job.pixelsPerInch = 1000;
    }
    // The widget destroys the target once printing is done, so this destructor is what moves the
    // printed lines into the test's vector after the click returns.
    ~KeptPrintTarget() override { printed_ = job.Texts(); }

private:
    // Refers to the test's vector, which must outlive this target.
    std::vector<std::string>& printed_;
};

TEST_F(ViewWidget, PrintButtonPrintsThroughTheHook) {
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({DataRecord({{0, StoredText("Ann")}})})));
    // The file is only typed, not viewed, so printing reads the database by its name on its own.
    QTest::keyClicks(widget.PDBNameField(), QString::fromStdString(dir.File("db.pdb")));
    std::vector<std::string> printed;
    widget.printTargetFactory = [&] { return std::make_unique<KeptPrintTarget>(printed); };
    widget.PrintDatabaseButton()->click();
    // Five lines are printed for one record, and the third is that record's Name field.
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(printed[2], "Name: Ann");
    EXPECT_EQ(Model().rowCount(), 1) << "printing leaves the grid alone";
}

TEST_F(ViewWidget, CancelledPasswordShowsTheNameOfTheDatabaseStillShown) {
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({DataRecord({{0, StoredText("Ann")}})})));
    MasterRecord master = ViewMaster();
    SetText(master.password, "pw");
    // Only this copy has the password set, so viewing it brings up the password prompt.
    WriteFile(dir.File("locked.pdb"), AsString(ViewDatabase({}, master)));
    TypeAndView(dir.File("db.pdb"));
    widget.PDBNameField()->clear();
    TypeAndView(dir.File("locked.pdb"));  // the prompt is cancelled
    EXPECT_EQ(State().status, "Password Not Entered!");
    EXPECT_EQ(Model().rowCount(), 1) << "the grid still shows db.pdb";
    // After the cancelled prompt, the name field goes back to the file the grid still shows.
    EXPECT_EQ(widget.PDBNameField()->text().toStdString(), dir.File("db.pdb"));
}

// The window's printer writing into a PDF file instead of asking for a printer.
class PdfPrintingWidget : public ViewWidget {
protected:
    void SetUp() override {
        std::vector<Bytes> records;
        // 300 records give the progress dialog a maximum of 300 and make the printout run long
        // enough to be cancelled.
        records.reserve(300);
        for (int i = 0; i < 300; ++i)
            records.push_back(DataRecord({{0, StoredText("n" + std::to_string(i))}}));
        WriteFile(dir.File("db.pdb"), AsString(ViewDatabase(records)));
        QTest::keyClicks(widget.PDBNameField(), QString::fromStdString(dir.File("db.pdb")));
        // Each print gets a fresh PrintoutPrinter parented to the widget, writing to out.pdf
        // instead of asking for a printer.
        widget.printTargetFactory = [this] {
            auto printer = std::make_unique<PrintoutPrinter>(&widget);
            printer->PrintToPdf(dir.File("out.pdf"));
            return printer;
        };
    }
    std::vector<std::string> Folder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename().string());
        // The directory order is not fixed, so the names are sorted before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PdfPrintingWidget, CancelInTheProgressDialogStopsAndLeavesNoFile) {
    bool cancelled = false;
    // The zero timer fires inside the event processing of the running print. If no progress dialog
    // exists at that moment, cancelled stays false and the test fails.
    QTimer::singleShot(0, &widget, [&] {
        if (auto* progress = widget.findChild<QProgressDialog*>()) {
            EXPECT_NE(progress->labelText().indexOf("db.pdb"), -1) << progress->labelText().toStdString();
            EXPECT_EQ(progress->maximum(), 300);
            progress->cancel();
            cancelled = true;
        }
    });
    widget.PrintDatabaseButton()->click();
    EXPECT_TRUE(cancelled) << "a progress dialog offers Cancel";
    EXPECT_EQ(State().status, "Print Cancelled: nothing was printed");
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.pdf")));
    // The folder must hold only the database, so neither the PDF nor any other file may remain.
    EXPECT_EQ(Folder(), (std::vector<std::string>{"db.pdb"})) << "no working file stays behind";
}

TEST_F(PdfPrintingWidget, AFinishedPrintoutSaysWhatItPrinted) {
    widget.PrintDatabaseButton()->click();
    // The page count depends on layout, so any number of pages is accepted.
    EXPECT_TRUE(std::regex_match(State().status, std::regex("Printed 300 records on \\d+ pages")))
        << State().status;
    EXPECT_TRUE(std::filesystem::exists(dir.File("out.pdf")));
    EXPECT_EQ(widget.findChild<QProgressDialog*>(), nullptr) << "the progress dialog is gone";
}

TEST(PrintDialogTest, APdfIsProposedUnderTheDatabasesName) {
    QWidget window;
    PrintoutPrinter printer(&window);
    QString proposed;
    // ChoosePrinter opens a modal print dialog, so the timer finds it as the active modal widget,
    // reads the child line edit named "filename" if it exists, and rejects the dialog.
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (auto* fileName = dialog->findChild<QLineEdit*>("filename")) proposed = fileName->text();
        dialog->reject();
    });
    EXPECT_FALSE(printer.ChoosePrinter("/data/Bob/addr.pdb"));
    // The proposal keeps the database's folder and name and only swaps the extension for .pdf.
    EXPECT_EQ(proposed, "/data/Bob/addr.pdf");
}

TEST_F(ViewWidget, FileNameChosenInADialogAppearsInTheEdit) {
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({})));
    // With the name field empty, the View button goes through the scripted dialogs, which answer
    // Ok to the message and hand back db.pdb as the chosen file.
    dialogs.answers = {MessageAnswer::Ok};
    dialogs.files = {dir.File("db.pdb")};
    widget.ViewPDBButton()->click();
    EXPECT_EQ(widget.PDBNameField()->text().toStdString(), dir.File("db.pdb"));
}

}  // namespace
