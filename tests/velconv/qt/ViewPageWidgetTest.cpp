// The View page's widgets on the offscreen platform: the table over the page's grid,
// the hidden columns, the fixed first column and the buttons.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "velconv/qt/view/DatabaseViewTable.h"
#include "velconv/support/PrintoutFakePage.h"
#include "velconv/logic/view/ViewPage.h"
#include "velconv/qt/view/ViewPageWidget.h"
#include "velconv/support/ViewTestDatabase.h"
#include "velconv/support/WindowFixture.h"

using namespace vel;

namespace {

class ViewWidget : public WindowFixture {
protected:
    QAbstractItemModel& Model() { return *widget.StringGrid1()->model(); }
    void TypeAndView(const std::string& file) {
        QTest::keyClicks(widget.PDBNameField(), QString::fromStdString(file));
        widget.ViewPDBButton()->click();
    }

    ViewPage page{window, dialogs};
    ViewPageWidget widget{page};
};

TEST_F(ViewWidget, ShowsTheTypedDatabaseDecodedFromWindows1252) {
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({DataRecord({{0, StoredText("Caf\xE9 \x80")}, {1, {1}}}),
                                                         DataRecord({{0, StoredText("Bob")}})})));
    TypeAndView(dir.File("db.pdb"));

    EXPECT_EQ(State().status, "File Read OK!");
    EXPECT_EQ(Model().rowCount(), 2);
    EXPECT_EQ(Model().columnCount(), 30);
    EXPECT_EQ(Model().headerData(1, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(Model().index(0, 1).data().toString(), QString::fromUtf8("Café €"));
    EXPECT_EQ(Model().index(0, 2).data().toString(), "Green");
    EXPECT_EQ(Model().index(1, 2).data().toString(), "");
}

TEST_F(ViewWidget, EnterInTheNameFieldViewsAndTheFlatButtonsTakeTheFocus) {
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({DataRecord({{0, StoredText("Ann")}})})));
    QTest::keyClicks(widget.PDBNameField(), QString::fromStdString(dir.File("db.pdb")));
    QTest::keyClick(widget.PDBNameField(), Qt::Key_Return);
    EXPECT_EQ(State().status, "File Read OK!");
    EXPECT_EQ(Model().rowCount(), 1);
    EXPECT_EQ(page.ShownFile(), dir.File("db.pdb"));
    for (QPushButton* button : {widget.ViewPDBButton(), widget.PrintDatabaseButton()}) {
        EXPECT_TRUE(button->isFlat());
        EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
        EXPECT_NE(button->styleSheet().indexOf(":focus"), -1) << "a focused flat button is drawn with a frame";
    }
}

TEST_F(ViewWidget, HiddenAndUnusedColumnsExistWithoutWidth) {
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({})));
    TypeAndView(dir.File("db.pdb"));
    DatabaseViewTable& table = *widget.StringGrid1();
    EXPECT_TRUE(table.isColumnHidden(0));
    EXPECT_FALSE(table.isColumnHidden(1));
    EXPECT_EQ(table.columnWidth(1), 80);
    EXPECT_EQ(table.columnWidth(2), 60);
    for (int c = 3; c < 30; ++c) EXPECT_TRUE(table.isColumnHidden(c)) << c;
    EXPECT_EQ(Model().rowCount(), 0) << "only the header row";
}

TEST_F(ViewWidget, FixedFirstColumnFollowsTheBox) {
    DatabaseViewTable& table = *widget.StringGrid1();
    EXPECT_TRUE(widget.Fixed1stColumn()->isChecked());
    EXPECT_TRUE(table.FirstColumnFixed());
    EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);

    widget.Fixed1stColumn()->click();
    EXPECT_FALSE(page.Fixed1stColumn());
    EXPECT_FALSE(table.FirstColumnFixed());
    EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

    widget.Fixed1stColumn()->click();
    EXPECT_TRUE(table.FirstColumnFixed());
}

TEST_F(ViewWidget, ShowsTheLargestDatabaseAtOnce) {
    std::vector<Bytes> records;
    for (int i = 0; i < kMaxDataRecords; ++i) records.push_back(DataRecord({{0, StoredText(std::to_string(i))}}));
    WriteFile(dir.File("big.pdb"), AsString(ViewDatabase(records)));
    TypeAndView(dir.File("big.pdb"));
    EXPECT_EQ(Model().rowCount(), kMaxDataRecords);
    EXPECT_EQ(Model().index(kMaxDataRecords - 1, 1).data().toString(), QString::number(kMaxDataRecords - 1));
}

// A target that hands its printed lines over when the button is done with it.
class KeptPrintTarget : public FakePrintTarget {
public:
    explicit KeptPrintTarget(std::vector<std::string>& printed) : printed_(printed) { job.pixelsPerInch = 1000; }
    ~KeptPrintTarget() override { printed_ = job.Texts(); }

private:
    std::vector<std::string>& printed_;
};

TEST_F(ViewWidget, PrintButtonPrintsThroughTheHook) {
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({DataRecord({{0, StoredText("Ann")}})})));
    QTest::keyClicks(widget.PDBNameField(), QString::fromStdString(dir.File("db.pdb")));
    std::vector<std::string> printed;
    widget.printTargetFactory = [&] { return std::make_unique<KeptPrintTarget>(printed); };
    widget.PrintDatabaseButton()->click();
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(printed[2], "Name: Ann");
    EXPECT_EQ(Model().rowCount(), 1) << "printing leaves the grid alone";
}

TEST_F(ViewWidget, FileNameChosenInADialogAppearsInTheEdit) {
    WriteFile(dir.File("db.pdb"), AsString(ViewDatabase({})));
    dialogs.answers = {MessageAnswer::Ok};
    dialogs.files = {dir.File("db.pdb")};
    widget.ViewPDBButton()->click();
    EXPECT_EQ(widget.PDBNameField()->text().toStdString(), dir.File("db.pdb"));
}

}  // namespace
