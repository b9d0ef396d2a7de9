/*
 * Drives the editor window through a fixture that writes a file, opens it and shows the window,
 * while scripted dialogs answer every box, find form and replace question. Printing is checked
 * through the PDF it writes, read back page by page with the external pdftotext tool. Other tests
 * cover the close question, replace-all with its count, undo and Escape, the status panels and
 * their widths, the Edit menu's state, the automatic-update Stop item and the fonts. The last test
 * runs the editor modally through RunInternalEditor and checks the flags it reports back.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStatusBar>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "ferrovo/editor/EditorFakes.h"
#include "ferrovo/editor/qt/EditorFonts.h"
#include "ferrovo/editor/qt/PrintRichEdit.h"
#include "ferrovo/editor/qt/RunInternalEditor.h"
#include "ferrovo/editor/qt/TEditfrmWindow.h"
#include "ferrovo/editor/qt/TSRichEdit.h"
#include "support/TestEnvironment.h"

namespace {

using vel::MessageAnswer;
using vel::ReplaceAnswer;
using vel::TEditfrmWindow;

class EditorWindowTest : public testing::Test {
protected:
    // Writes the bytes as given, so each test chooses the file's line endings. ASSERT in this void
    // helper ends only the helper, not the test.
    void Open(const std::string& bytes) {
        WriteFile(File(), bytes);
        ASSERT_TRUE(window.Open(File()));
        window.show();
    }
    std::string File() const { return dir.File("edit.txt"); }

    // Declared before window, so they are built first and outlive it.
    TempDir dir;
    vel::RegistryEditorSettings settings{dir.File("registry.reg")};
    ScriptedEditorDialogs dialogs;
    vel::FindState find;
    TEditfrmWindow window{settings, &dialogs, find};
};

// The text of each page of a PDF, by pdftotext started with an argument list.
QStringList PdfPages(const QString& pdf) {
    QProcess process;
    // The arguments are passed as a list, so the path is not parsed by a shell. "-" sends the text
    // to standard output.
    process.start("pdftotext", {"-layout", pdf, "-"});
    // A missing tool, a 30-second timeout or a failing exit yields an empty list, and the callers'
    // page-count checks then fail.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    // pdftotext ends each page with a form feed, so splitting leaves an empty piece after the last
    // page, which is removed next.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

TEST_F(EditorWindowTest, PrintsAThreePageTextIntoAPdf) {
    Open("");
    const QString pdf = QString::fromStdString(dir.File("printed.pdf"));
    // Enough lines for two and a half pages of the printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Lines per page is the printable height over the line spacing, both in the printer's device
    // pixels. Two and a half pages of lines (60 per page gives 150) must come out as exactly three
    // pages.
    const int perPage = static_cast<int>(printer.pageRect(QPrinter::DevicePixel).height() /
                                         QFontMetrics(window.re->font(), &printer).lineSpacing());
    QStringList lines;
    for (int i = 1; i <= perPage * 5 / 2; ++i) lines << QString("Line %1 of the printout").arg(i);
    window.re->SetText(lines.join('\n'));
    window.PrintToPdf(pdf);
    window.Print1->trigger();
    // No box may appear; if one does, its text is reported.
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.LastText();

    QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("Line 1 of the printout"));
    EXPECT_TRUE(pages[2].contains(lines.last()));
    int found = 0;
    const QString all = pages.join('\n');
    // Every line must appear somewhere in the output, so none is lost at a page break.
    for (const QString& line : lines) found += all.contains(line) ? 1 : 0;
    EXPECT_EQ(found, lines.size());
}

TEST_F(EditorWindowTest, PrintWithoutAPrinterWritesTheChosenPdf) {
    Open("text");
    // Runs only where no printer is installed; there, Print asks for a file, which chosenFile
    // answers.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    dialogs.chosenFile = dir.File("chosen.pdf");
    window.Print1->trigger();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.LastText();
    EXPECT_EQ(PdfPages(QString::fromStdString(dir.File("chosen.pdf"))).size(), 1);
}

TEST_F(EditorWindowTest, TheCloseQuestionsThreeAnswers) {
    Open("text");
    // Typed at the caret, which starts at offset 0, so the text becomes "more text".
    QTest::keyClicks(window.re, "more ");
    EXPECT_EQ(window.PanelText(1), "Modified");

    // Cancel keeps the window open, and the question names the file.
    dialogs.answers = {MessageAnswer::Cancel};
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(dialogs.LastText(), "Save modified file \"" + File() + "\"?");

    // Yes saves before closing, and closing also stores the font size and the window position in
    // the settings.
    dialogs.answers = {MessageAnswer::Yes};
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.SourceSaved());
    EXPECT_EQ(ReadFile(File()), "more text");
    EXPECT_EQ(settings.ReadText("FontSize"), "10");
    EXPECT_TRUE(settings.ReadText("Editfrm Position").has_value());

    // After the window is shown again, No closes without saving: the file keeps the earlier save
    // and SourceSaved reports false for this close.
    window.show();
    QTest::keyClicks(window.re, "x");
    dialogs.answers = {MessageAnswer::No};
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.SourceSaved());
    EXPECT_EQ(ReadFile(File()), "more text");
}

TEST_F(EditorWindowTest, EscapeDuringAReplaceAllMakesTheNextMatchAsk) {
    Open("a a a a");
    dialogs.formScripts.push_back(ScriptedEditorDialogs::Type("a", "b"));
    // All starts the run; after the Escape the next match asks again, and the Cancel answer ends
    // the run.
    dialogs.replaceAnswers = {ReplaceAnswer::All, ReplaceAnswer::Cancel};
    // Typed before the run starts, the Escape waits until the run lets events run.
    QCoreApplication::postEvent(window.re,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b"));
    // The queued Escape is handled only when the replace run lets events run. The expected result
    // is two replacements, a second question, and panel 2 showing its word-wrap text again
    // afterwards.
    window.Replace1->trigger();
    EXPECT_EQ(window.re->toPlainText(), "b b a a");
    EXPECT_EQ(dialogs.replaceQuestions, 2);
    EXPECT_EQ(window.PanelText(2), "Word wrap");
}

TEST_F(EditorWindowTest, ReplaceAllIsOneStepToUndoAndCountsItsReplacements) {
    QString original;
    // 3000 lines each hold Cat and cat, which gives 6000 matches for CAT with case ignored.
    for (int i = 0; i < 3000; ++i) original += QString("Cat %1 cat;\n").arg(i);
    Open(original.toStdString());
    dialogs.formScripts.push_back(ScriptedEditorDialogs::Type("CAT", "dog"));
    dialogs.replaceAnswers = {ReplaceAnswer::All};
    window.Replace1->trigger();
    QString expected = original;
    expected.replace("Cat", "dog").replace("cat", "dog");
    EXPECT_EQ(window.re->toPlainText(), expected);
    // The box at the end tells the count, as the hint panel does.
    EXPECT_EQ(dialogs.LastText(), "6000 replacements of \"CAT\" made.");
    EXPECT_EQ(window.PanelText(4), "6000 replacements");
    EXPECT_EQ(dialogs.replaceQuestions, 1);
    // One undo must restore the whole original, so all 6000 replacements form a single undo step.
    window.re->undo();
    EXPECT_EQ(window.re->toPlainText(), original);
}

TEST_F(EditorWindowTest, StatusPanelsShowTheirTextsWhole) {
    Open("text");
    QCoreApplication::processEvents();
    // The widest text each panel is expected to show: line:column or a braced selection length in
    // panel 0, the modified mark, the word-wrap and replace hints, and the tab setting.
    const std::pair<int, QString> shown[] = {
        {0, "{2000000}"},
        {0, "12345:678"},
        {1, "Modified"},
        {2, "Word wrap"},
        {2, "Press ESC to stop replacing..."},
        {3, "Soft tabs:8"},
    };
    // The five panels are the labels placed directly on the status bar.
    const QList<QLabel*> panels = window.sb->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 5);
    for (const auto& [panel, text] : shown) {
        QLabel& label = *panels[panel];
        // Each text is set, measured against the label's size hint, then put back so that the next
        // check starts from the window's own text.
        const QString before = label.text();
        label.setText(text);
        EXPECT_GE(label.width(), label.sizeHint().width()) << text.toStdString();
        label.setText(before);
    }
}

TEST_F(EditorWindowTest, StatusPanelsAndHints) {
    QStringList lines;
    for (int i = 1; i <= 20; ++i) lines << QString("line %1").arg(i);
    Open(lines.join("\r\n").toStdString());
    // Panel 0 shows line:column counted from 1, while GoToLineCol takes 0-based values: (11, 0)
    // shows as 12:1.
    EXPECT_EQ(window.PanelText(0), "1:1");
    EXPECT_EQ(window.PanelText(2), "Word wrap");
    EXPECT_EQ(window.PanelText(3), "Soft tabs:4");
    window.re->GoToLineCol(11, 0);
    EXPECT_EQ(window.PanelText(0), "12:1");
    // A selection shows its length in braces instead of a position.
    window.re->Select(3, 5);
    EXPECT_EQ(window.PanelText(0), "{5}");
    // Showing a menu item's status tip puts its hint in panel 4.
    window.Save1->showStatusText(window.MainMenu1);
    EXPECT_EQ(window.PanelText(4), "Save changes to this file");
    window.WordWrap1->trigger();
    EXPECT_EQ(window.PanelText(2), "");
}

// A long wrapped text: the caret's line at its end needs the lines of the whole text
// counted, which the window does while idle; the panel shows the line once it is known.
TEST_F(EditorWindowTest, TheCaretsLineInALongWrappedTextIsShownOnceCounted) {
    std::string text;
    // Every 100th line is 300 characters, long enough to wrap, so there are more visual lines than
    // the 40000 text lines.
    for (int i = 0; i < 40000; ++i) text += i % 100 == 0 ? std::string(300, 'w') + "\r\n" : "short line\r\n";
    Open(text);
    QCoreApplication::processEvents();
    QTest::keyClick(window.re, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(window.PanelText(0), "");  // not a line number that is not known yet
    // Up to 1000 rounds of event processing give the idle steps time to finish the count.
    for (int i = 0; i < 1000 && window.PanelText(0).isEmpty(); ++i) QCoreApplication::processEvents();
    int lines = 0;
    // Counts the visual lines independently. blockBoundingRect makes the layout lay out the block,
    // so lineCount holds even for blocks never shown.
    for (QTextBlock block = window.re->document()->firstBlock(); block.isValid(); block = block.next()) {
        window.re->document()->documentLayout()->blockBoundingRect(block);
        lines += block.layout()->lineCount();
    }
    // The 40000 lines plus the empty block after the last line break make 40001 blocks, and the
    // wrapped lines must add more.
    EXPECT_GT(lines, 40001);
    EXPECT_EQ(window.PanelText(0), QString("%1:1").arg(lines));
    // A line before the counted ones is shown at once.
    QTest::keyClick(window.re, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(window.PanelText(0), "1:1");
}

TEST_F(EditorWindowTest, EditMenuStateFollowsTheTextAndTheTabs) {
    Open("text");
    // Cut is enabled only while something is selected.
    window.re->Select(0, 0);
    EXPECT_FALSE(window.Cut2->isEnabled());
    window.re->Select(0, 2);
    EXPECT_TRUE(window.Cut2->isEnabled());
    EXPECT_TRUE(window.TabSize1->isEnabled());
    EXPECT_EQ(window.TabSize1->text(), "&Tab Size {4}...");
    window.SoftTabs1->trigger();
    // The Edit menu's items are updated when the menu is about to show, so the signal is emitted
    // by hand for the second top-level menu.
    emit window.MainMenu1->actions()[1]->menu()->aboutToShow();
    EXPECT_FALSE(window.TabSize1->isEnabled());
    // Turning soft tabs off disables Tab Size, stores 0, and makes Tab insert a real tab
    // character.
    EXPECT_FALSE(window.SoftTabs1->isChecked());
    EXPECT_EQ(settings.ReadText("SoftTabs"), "0");
    window.re->Select(4, 0);
    QTest::keyClick(window.re, Qt::Key_Tab);
    EXPECT_EQ(window.re->toPlainText(), "text\t");
}

TEST_F(EditorWindowTest, StopIsShownOnlyDuringAutomaticUpdates) {
    Open("text");
    EXPECT_FALSE(window.Stop1->isVisible());

    // A second window in update mode shares the fixture's settings, dialogs and find state.
    TEditfrmWindow updating(settings, &dialogs, find);
    updating.SetUpdateMode(true);
    ASSERT_TRUE(updating.Open(File()));
    updating.show();
    EXPECT_TRUE(updating.Stop1->isVisible());
    // Stop ends update mode, and the item then stays visible but disabled, with a caption saying
    // updates are stopped.
    updating.Stop1->trigger();
    EXPECT_FALSE(updating.UpdateMode());
    EXPECT_FALSE(updating.Stop1->isEnabled());
    EXPECT_EQ(updating.Stop1->text(), "Automatic update processing is stopped");
}

TEST_F(EditorWindowTest, FontsFallBackToInstalledFamilies) {
    Open("text");
    EXPECT_TRUE(QFontDatabase::hasFamily(vel::FixedFamily()));
    EXPECT_TRUE(QFontDatabase::hasFamily(vel::ProportionalFamily()));
    window.FixedFont1->trigger();
    EXPECT_EQ(window.re->font().family(), vel::FixedFamily());
    window.MediumFont1->trigger();
    // The medium size is 11 point.
    EXPECT_EQ(window.re->font().pointSize(), 11);
}

TEST(RunInternalEditor, ReportsSavedChangesToTheCaller) {
    TempDir dir;
    vel::RegistryEditorSettings settings{dir.File("registry.reg")};
    ScriptedEditorDialogs dialogs;
    WriteFile(dir.File("a.txt"), "abc");
    vel::EditorFlags flags;
    flags.SourceSaved = true;
    flags.UpdateMode = true;
    // A zero-delay timer fires once the modal editor's event loop is running, so the script acts
    // on the open window from inside RunInternalEditor.
    QTimer::singleShot(0, [] {
        auto* window = qobject_cast<TEditfrmWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->windowTitle().startsWith("Ferrovo Editor ["));
        QTest::keyClicks(window->re, "x");
        window->Save1->trigger();
        window->Stop1->trigger();
        window->close();
    });
    // Returns after the scripted close, with the save and the update-mode state written back into
    // flags.
    vel::RunInternalEditor(dir.File("a.txt"), flags, settings, &dialogs);
    EXPECT_TRUE(flags.SourceSaved);
    EXPECT_FALSE(flags.SourceSaveFailed);
    EXPECT_FALSE(flags.UpdateMode);
    EXPECT_EQ(ReadFile(dir.File("a.txt")), "xabc");

    vel::EditorFlags missing;
    missing.SourceSaved = true;
    // For a file that doesn't exist, SourceSaved comes back false although it went in true, and
    // the last box shown carries the error icon.
    vel::RunInternalEditor(dir.File("missing.txt"), missing, settings, &dialogs);
    EXPECT_FALSE(missing.SourceSaved);
    EXPECT_EQ(dialogs.shown.back().icon, vel::MessageIcon::Error);
}

}  // namespace
