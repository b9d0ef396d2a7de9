// The conversion dialog's window: its controls follow the behaviour's state, and
// typing, choosing and hints reach the behaviour.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QTest>

#include "ferrovo/logic/FrontEndFixture.h"
#include "ferrovo/qt/TMainfrmWindow.h"

using namespace vel;

namespace {

class TMainfrmWindowTest : public FrontEndTest {
protected:
    TMainfrmWindow& Show(const std::vector<std::string>& args) {
        window = std::make_unique<TMainfrmWindow>(registry, dialogs, messages, failures,
                                                  fixture::BinFolder() + "/ferrovo");
        EXPECT_TRUE(window->Logic().FormCreate());
        window->Logic().Start(args);
        QTest::qWait(0);
        QCoreApplication::processEvents();
        return *window;
    }
    std::unique_ptr<TMainfrmWindow> window;
};

TEST_F(TMainfrmWindowTest, CsvToDatabaseShowsItsControls) {
    Setting("LastDBType", "1");
    WriteFile(dir.File("my list.csv"), "a\r\n");
    TMainfrmWindow& w = Show({"/D", dir.File("my list.csv")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Ferrovo [Smith J]");
    EXPECT_EQ(w.size(), QSize(477, 131));
    EXPECT_EQ(w.OKbtn->text(), "Make DB");
    EXPECT_EQ(w.ed1->text().toStdString(), dir.File("my list.csv"));
    EXPECT_TRUE(w.ed1->isReadOnly());
    EXPECT_EQ(w.ed2->text().toStdString(), dir.File("my list.PDB"));
    EXPECT_TRUE(w.ed2->hasFocus() || !QApplication::focusWidget());
    EXPECT_EQ(w.edt->text(), "My List");
    EXPECT_FALSE(w.lTo->isVisible());
    EXPECT_TRUE(w.rbv->isVisible() && w.rbv->isChecked());
    EXPECT_FALSE(w.rbj->isChecked());
    EXPECT_EQ(w.cb2->text(), "&Use info");
    EXPECT_TRUE(w.cb->isEnabled()) << "the front-end's own HotSync queue: the user's install flag can be set";
    EXPECT_EQ(w.PanelText(1), "CSV Editor = Internal");
    EXPECT_TRUE(w.OKbtn->isEnabled());

    w.ed2->setText(QString::fromStdString(dir.File("my list.txt")));
    EXPECT_FALSE(w.OKbtn->isEnabled()) << "a text file is no database";
    w.ed2->setText(QString::fromStdString(dir.File("my list.prc")));
    EXPECT_TRUE(w.OKbtn->isEnabled());

    w.rbj->click();
    EXPECT_TRUE(w.Logic().rbj.checked);
    EXPECT_FALSE(w.Logic().rbv.checked);
    EXPECT_EQ(w.cb2->text(), "&Use .ifo");

    QStatusTipEvent tip(QStringLiteral("DB file to be made from CSV file"));
    QApplication::sendEvent(&w, &tip);
    EXPECT_EQ(w.PanelText(0), "DB file to be made from CSV file");

    w.Cancelbtn->click();
    EXPECT_TRUE(w.Logic().Closed);
    EXPECT_TRUE(w.Terminated());
}

TEST_F(TMainfrmWindowTest, TheTabOrderIsTheFieldsOrder) {
    WriteFile(dir.File("notes.txt"), "a\r\n");
    TMainfrmWindow& w = Show({"/D", dir.File("notes.txt")});
    QWidget* expected[] = {w.rbv, w.ed2, w.edt, w.Editbtn, w.cb, w.cb2, w.OKbtn, w.Cancelbtn, w.Optionsbtn};
    // The next control Tab reaches: labels and the status bar take no focus.
    auto tabNext = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        return next;
    };
    QWidget* at = w.rbj;
    for (QWidget* next : expected) {
        EXPECT_EQ(tabNext(at), next) << at->metaObject()->className() << " " << at->property("text").toString().toStdString();
        at = next;
    }
}

}  // namespace
