// Every text of the conversion dialog and the options window is whole in the font
// the windows get: each control is at least as wide and as high as its text needs,
// and no two controls cover each other. Tried with the DejaVu font at the platform's
// usual size and at a larger one, and again at twice the scale in a run of its own.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <functional>

#include "ferrovo/logic/FrontEndFixture.h"
#include "ferrovo/qt/main/TMainfrmWindow.h"
#include "ferrovo/qt/options/TOptionsfrmWindow.h"

using namespace vel;
using namespace vel::ferrovo;

namespace {

constexpr int kPointSizes[] = {9, 11};

bool Scaled() { return qEnvironmentVariableIsSet("QT_SCALE_FACTOR"); }

std::string Describe(const QWidget* w) {
    QString text = w->property("text").toString();
    if (auto* box = qobject_cast<const QGroupBox*>(w)) text = box->title();
    return (w->objectName() + " \"" + text + "\" (" + w->metaObject()->className() + ")").toStdString();
}

// The controls a user reads or works, not the parts Qt builds inside them.
bool IsControl(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QLineEdit*>(p) ||
            qobject_cast<const QAbstractButton*>(p))
            return false;
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QGroupBox*>(w);
}

// What is wrong with the window's texts: a control narrower or lower than its text,
// or two controls on top of each other.
std::vector<std::string> Faults(QWidget& window) {
    std::vector<std::string> faults;
    std::vector<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisibleTo(&window) && IsControl(w)) controls.push_back(w);
    for (QWidget* w : controls) {
        QSize need = w->sizeHint();
        auto* label = qobject_cast<QLabel*>(w);
        if (auto* box = qobject_cast<QGroupBox*>(w)) need = box->minimumSizeHint();
        if (label && label->wordWrap()) need = QSize(0, label->heightForWidth(label->width()));
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) need.setWidth(0);
        if (w->width() < need.width() || w->height() < need.height())
            faults.push_back(Describe(w) + " is " + std::to_string(w->width()) + "x" +
                             std::to_string(w->height()) + ", needs " + std::to_string(need.width()) + "x" +
                             std::to_string(need.height()));
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls[i], *b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            QRect ra(a->mapTo(&window, QPoint(0, 0)), a->size()),
                rb(b->mapTo(&window, QPoint(0, 0)), b->size());
            if (ra.intersects(rb)) faults.push_back(Describe(a) + " covers " + Describe(b));
        }
    QRect inside = window.rect();
    for (QWidget* w : controls) {
        QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!inside.contains(r)) faults.push_back(Describe(w) + " reaches out of the window");
    }
    return faults;
}

class TextsFitTest : public FrontEndTest {
protected:
    TextsFitTest() : font_(QApplication::font()) {}
    ~TextsFitTest() override { QApplication::setFont(font_); }

    void UseFont(int points) { QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points)); }

    QFont font_;
};

TEST_F(TextsFitTest, TheConversionDialogInEachDirection) {
    WriteFile(dir.File("notes.pdb"), fixture::Header("TEXtREAd"));
    WriteFile(dir.File("stock.pdb"), fixture::Header("JbDbJBas"));
    WriteFile(dir.File("addr.pdb"), fixture::Header("PmDBPmDB"));
    WriteFile(dir.File("notes.txt"), "a\r\n");
    WriteFile(dir.File("addr.csv"), "a\r\n");
    WriteFile(dir.File("addr.PDB"), "");
    RegisterOwnInstaller();
    Setting("LastDBType", "1");
    const std::vector<std::vector<std::string>> directions = {{dir.File("notes.pdb")},
                                                              {"/D", dir.File("stock.pdb")},
                                                              {"/D", dir.File("addr.pdb")},
                                                              {dir.File("notes.txt")},
                                                              {"/D", dir.File("addr.csv")}};
    for (int points : kPointSizes) {
        UseFont(points);
        for (const auto& args : directions) {
            TMainfrmWindow w(registry, dialogs.Roles(), messages, failures,
                             fixture::BinFolder() + "/ferrovo");
            ASSERT_TRUE(w.Logic().FormCreate());
            w.Logic().Start(args);
            QCoreApplication::processEvents();
            ASSERT_TRUE(w.isVisible()) << args.back();
            if (Scaled()) {
                EXPECT_EQ(w.devicePixelRatio(), 2.0);
            }
            EXPECT_EQ(Faults(w), std::vector<std::string>{})
                << points << " pt, " << w.OKbtn->text().toStdString();
            EXPECT_GE(w.width(), 477);
            EXPECT_GE(w.height(), 131);
            // The editor setting in its panel is whole.
            auto* panel = w.sb->findChild<QLabel*>(QStringLiteral("sbPanel1"));
            ASSERT_NE(panel, nullptr);
            EXPECT_GE(panel->width(), panel->sizeHint().width()) << panel->text().toStdString();
            // A hint longer than its panel ends at a word, with the whole of it in a tooltip.
            QStatusTipEvent tip(QString::fromStdString(
                w.Logic().titleEdit.hint.empty() ? w.Logic().targetEdit.hint + " " + w.Logic().targetEdit.hint
                                                 : w.Logic().titleEdit.hint));
            QApplication::sendEvent(&w, &tip);
            auto* hints = w.sb->findChild<QLabel*>(QStringLiteral("sbPanel0"));
            ASSERT_NE(hints, nullptr);
            EXPECT_LE(hints->fontMetrics().horizontalAdvance(hints->text()), hints->contentsRect().width())
                << hints->text().toStdString();
            EXPECT_TRUE(hints->text().endsWith(QStringLiteral("...")) &&
                        !hints->text().endsWith(QStringLiteral(" ...")))
                << hints->text().toStdString();
            EXPECT_EQ(hints->toolTip(), tip.tip());
        }
    }
}

TEST_F(TextsFitTest, TheOptionsWindow) {
    struct Silent : UserDataUi {
        void ShowUserDataError(const std::string&, const std::string&) override {}
    } silent;
    for (int points : kPointSizes) {
        UseFont(points);
        TOptionsfrm form{
            OptionsParts{registry, silent, dialogs.Roles(), messages, fixture::BinFolder() + "/ferrovo"}};
        form.Caption = TOptionsfrm::kFirstUseCaption;
        form.yours1.text = "/usr/bin/a-text-editor-with-a-rather-long-name";
        TOptionsfrmWindow w(form);
        w.show();
        QCoreApplication::processEvents();
        if (Scaled()) {
            EXPECT_EQ(w.devicePixelRatio(), 2.0);
        }
        EXPECT_EQ(Faults(w), std::vector<std::string>{}) << points << " pt";
        EXPECT_GE(w.width(), 621);
    }
}

// The same checks in a run of this program at twice the scale, as on a screen of
// twice the density.
TEST(TextsFitTwiceTheScale, TheSameChecksPass) {
    if (Scaled()) GTEST_SKIP() << "this is the scaled run";
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TextsFitTest.*")});
    ASSERT_TRUE(run.waitForFinished(120000));
    QString output = QString::fromLocal8Bit(run.readAll());
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << output.toStdString();
}

}  // namespace
