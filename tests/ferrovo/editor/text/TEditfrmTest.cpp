/*
 * Tests the editor window built by EditorTest: status panels, font and tab settings, case
 * conversion, sorting, trimming, closing and saving, bookmarks, printing, the date command and the
 * caption. The settings live in a registry file in the test's temporary folder, so values written
 * before Open are what showing the form reads, and values read after a command are what it stored.
 * The recording view exposes what the editor pushed to the window, and the scripted dialogs supply
 * answers and record every box.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <QStringList>

#include "EditorFixture.h"
#include "ferrovo/editor/text/LineColumn.h"

namespace {

using vel::MessageAnswer;

QString Lines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) lines << QString("line %1").arg(i);
    return lines.join('\n');
}

TEST_F(EditorTest, StatusPanelsShowCaretSelectionModifiedWrapAndTabs) {
    Open(Lines(20).toStdString());
    // Panel 0 shows the caret as a one-based line:column.
    EXPECT_EQ(view.panels[0], "1:1");
    EXPECT_EQ(view.panels[1], "");
    EXPECT_EQ(view.panels[2], "Word wrap");
    EXPECT_EQ(view.panels[3], "Soft tabs:4");

    // GoToLineCol takes a zero-based line, so 11 shows as "12:1". Moving the caret directly on the
    // buffer needs Stats to refresh the panel.
    vel::GoToLineCol(re, 11, 0);
    editor.Stats();
    EXPECT_EQ(view.panels[0], "12:1");
    re.Select(3, 5);
    editor.Stats();
    // A non-empty selection shows its length in braces in place of the position.
    EXPECT_EQ(view.panels[0], "{5}");
    // The edit reaches the editor through the fixture's OnChange hook, so the Modified panel
    // updates without calling Stats.
    re.ReplaceSelection("x");
    EXPECT_EQ(view.panels[1], "Modified");

    editor.Wordwrap1Click();
    EXPECT_EQ(view.panels[2], "");
    editor.SoftTabs1Click();
    EXPECT_EQ(view.panels[3], "");
}

TEST_F(EditorTest, ShowTakesFontAndTabsFromTheSettings) {
    // Stored as text: size 12, fixed font, soft tabs off (indent 0 and no backspace unindent) and
    // tab size 3. UpdateMode makes the Stop item visible, and the busy state is cleared once
    // showing ends.
    settings.WriteText("FontSize", "12");
    settings.WriteText("FontFixed", "1");
    settings.WriteText("SoftTabs", "0");
    settings.WriteText("TabSize", "3");
    editor.UpdateMode = true;
    Open("text");
    EXPECT_EQ(view.fontSize, 12);
    EXPECT_TRUE(view.fontFixed);
    EXPECT_EQ(view.tabs.indentSpace, 0);
    EXPECT_FALSE(view.tabs.backSpaceUnIndent);
    EXPECT_EQ(editor.TabSize, 3);
    EXPECT_TRUE(view.stopVisible);
    EXPECT_FALSE(view.busy);
}

TEST_F(EditorTest, StopClearsUpdateModeAndDisablesTheItem) {
    editor.UpdateMode = true;
    Open("text");
    // Stop leaves its item visible but disabled, with a caption saying that processing has
    // stopped.
    editor.Stop1Click();
    EXPECT_FALSE(editor.UpdateMode);
    EXPECT_TRUE(view.stopVisible);
    EXPECT_FALSE(view.stopEnabled);
    EXPECT_EQ(view.stopCaption, "Automatic update processing is stopped");
}

TEST_F(EditorTest, FontSizeStaysWithin6And24AndIsRememberedAtClose) {
    settings.WriteInteger("FontSize", 6);
    Open("text");
    // From 6, FontChange(1) stays at the lower bound and FontChange(2) raises the size to 7. At
    // 24, FontChange(2) stays put.
    editor.FontChange(1);
    EXPECT_EQ(editor.FontSize, 6);
    editor.FontChange(2);
    EXPECT_EQ(view.fontSize, 7);
    editor.FontSize = 24;
    editor.FontChange(2);
    EXPECT_EQ(editor.FontSize, 24);
    editor.FixedFont1Click();
    EXPECT_TRUE(view.fontFixed);
    // Size and fixed font are written to the settings at close.
    editor.FormClose();
    EXPECT_EQ(settings.ReadText("FontSize"), "24");
    EXPECT_EQ(settings.ReadText("FontFixed"), "1");
}

TEST_F(EditorTest, TabSizeEntriesAreClampedOrRefused) {
    struct Case {
        const char* entry;
        int size;
        const char* error;
    } cases[] = {{"0", 1, nullptr},
                 {"12", 8, nullptr},
                 {"5", 5, nullptr},
                 {"x", 5, "'x' is not a valid integer value"}};
    // "0" is raised to 1 and "12" is cut to 8. The non-number "x" shows an error and keeps the
    // previous size, 5. Each accepted size is stored and passed to the view as the indent.
    Open("text");
    for (const Case& c : cases) {
        dialogs.shown.clear();
        dialogs.formScripts.push_back(ScriptedEditorDialogs::Type(c.entry));
        editor.TabSize1Click();
        EXPECT_EQ(editor.TabSize, c.size) << c.entry;
        EXPECT_EQ(settings.ReadInteger("TabSize", -1), c.size) << c.entry;
        EXPECT_EQ(view.tabs.indentSpace, c.size);
        EXPECT_EQ(dialogs.LastText(), c.error ? c.error : "") << c.entry;
    }
    // The menu caption shows the current size in braces.
    EXPECT_EQ(editor.TabSizeCaption(), "&Tab Size {5}...");
    // The prompt opens with the current size.
    dialogs.formScripts.push_back([](vel::TFindfrm& form) {
        EXPECT_EQ(form.Find1, "5");
        return false;
    });
    editor.TabSize1Click();
    EXPECT_EQ(editor.TabSize, 5);
}

TEST_F(EditorTest, SoftTabsToggleIsStoredAtOnce) {
    Open("text");
    EXPECT_EQ(view.tabs.indentSpace, 4);
    // Each toggle writes the setting at once, not at close. Turning soft tabs back on restores the
    // backspace unindent as well.
    editor.SoftTabs1Click();
    EXPECT_EQ(settings.ReadText("SoftTabs"), "0");
    EXPECT_EQ(view.tabs.indentSpace, 0);
    editor.SoftTabs1Click();
    EXPECT_EQ(settings.ReadText("SoftTabs"), "1");
    EXPECT_TRUE(view.tabs.backSpaceUnIndent);
}

TEST_F(EditorTest, CaseWithoutSelectionConvertsTheCaretsLine) {
    Open("first line\nsecond line\n\nlast line");
    // Offset 14 lies in "second line", which covers offsets 11 to 21. Without a selection, the
    // whole line plus its break (12 characters from 11) is converted and left selected.
    re.Select(14, 0);
    editor.DoCase(vel::CaseKind::Upper);
    EXPECT_EQ(re.Text(), "first line\nSECOND LINE\n\nlast line");
    EXPECT_EQ(re.SelStart(), 11);
    EXPECT_EQ(re.SelLength(), 12);  // the line break included

    re.SetModified(false);
    vel::GoToLineCol(re, 2, 0);
    editor.DoCase(vel::CaseKind::Upper);  // an empty line
    EXPECT_FALSE(re.Modified());

    vel::GoToLineCol(re, 3, 2);
    // Word case capitalises each word of the caret's line.
    editor.DoCase(vel::CaseKind::Word);
    EXPECT_EQ(re.Text(), "first line\nSECOND LINE\n\nLast Line");

    // With a selection, only the selected characters change and the selection keeps its length.
    re.Select(0, 5);
    editor.DoCase(vel::CaseKind::Upper);
    EXPECT_EQ(re.Text(), "FIRST line\nSECOND LINE\n\nLast Line");
    EXPECT_EQ(re.SelLength(), 5);
}

TEST_F(EditorTest, SortOfTheWholeFile) {
    Open("b\nA\na\n");
    // Without a selection the whole file is sorted, but only after a question because it cannot be
    // undone.
    dialogs.answers = {MessageAnswer::Yes};
    editor.Sort1Click();
    EXPECT_EQ(dialogs.LastText(), "Sort entire file (NOT UNDOABLE)?");
    // Afterwards the whole text is selected, word wrap is off and status updates are resumed.
    EXPECT_EQ(re.Text(), "a\nA\nb\n");
    EXPECT_EQ(re.SelStart(), 0);
    EXPECT_EQ(re.SelLength(), re.Length());
    EXPECT_FALSE(re.WordWrap());
    EXPECT_FALSE(editor.StatsSuspended);
}

TEST_F(EditorTest, SortAnsweredNoChangesNothing) {
    // Answered No, the text, caret, wrap and modified flag are all left as they were.
    Open("b\nA\na");
    re.Select(2, 0);
    dialogs.answers = {MessageAnswer::No};
    editor.Sort1Click();
    EXPECT_EQ(re.Text(), "b\nA\na");
    EXPECT_EQ(re.SelStart(), 2);
    EXPECT_TRUE(re.WordWrap());
    EXPECT_FALSE(re.Modified());
}

TEST_F(EditorTest, SortOfASelectionTakesItsWholeLines) {
    const QString text = "z1\ne2\nd3\nc4\nb5\na6";
    struct Case {
        const char* name;
        int start;
        int length;
        const char* sorted;
        int selStart;
        int selEnd;
    } cases[] = {
        // From the middle of line 2 to the middle of line 4.
        {"MiddleToMiddle", 4, 6, "z1\nc4\nd3\ne2\nb5\na6", 3, 12},
        // Ending at the first character of line 5 leaves line 5 out.
        {"EndingWhereALineBegins", 4, 8, "z1\nc4\nd3\ne2\nb5\na6", 3, 12},
        // A block with the last line, which has no line break.
        {"ToTheEnd", 13, 3, "z1\ne2\nd3\nc4\na6\nb5", 12, 17},
    };
    for (const auto& c : cases) {
        // SetText resets the buffer for each case without reopening the file.
        re.SetText(text);
        re.Select(c.start, c.length);
        editor.Sort1Click();
        EXPECT_EQ(re.Text(), c.sorted) << c.name;
        EXPECT_EQ(re.SelStart(), c.selStart) << c.name;
        EXPECT_EQ(re.SelStart() + re.SelLength(), c.selEnd) << c.name;
    }
    EXPECT_TRUE(dialogs.shown.empty());  // a selection is sorted without asking
}

TEST_F(EditorTest, TrimRewritesEveryLineAndRestoresWrapAndCaret) {
    // Leading and trailing spaces and tabs go, and so does the control character \x01.
    Open("  a  \n\tb\t\n c\x01\n");
    // Offset 9 is beyond the trimmed text's length of 6, so the caret comes back at 6. That is the
    // empty line after the final break, shown as "4:1".
    re.Select(9, 0);
    re.ScrollToLine(1);
    editor.Trim1Click();
    EXPECT_EQ(re.Text(), "a\nb\nc\n");
    EXPECT_EQ(re.SelStart(), 6);  // put back, within the shorter text
    EXPECT_TRUE(re.WordWrap());
    EXPECT_EQ(re.FirstVisibleLine(), 1);
    EXPECT_TRUE(re.Modified());
    // Update depth 0 shows that every update the trim opened was closed again.
    EXPECT_EQ(re.UpdateDepth(), 0);
    EXPECT_FALSE(view.busy);
    EXPECT_EQ(view.panels[0], "4:1");
}

TEST_F(EditorTest, CloseAsksOnlyAboutAModifiedText) {
    Open("text");
    // An unmodified text closes without any box.
    EXPECT_TRUE(editor.FormCloseQuery());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(EditorTest, CloseAnsweredYesSavesAndCloses) {
    Open("text");
    re.ReplaceSelection("more ");
    dialogs.answers = {MessageAnswer::Yes};
    // The insert happened at the caret at 0, so "more text" is what gets saved.
    EXPECT_TRUE(editor.FormCloseQuery());
    EXPECT_EQ(dialogs.LastText(), "Save modified file \"" + File() + "\"?");
    EXPECT_EQ(dialogs.shown.back().buttons, vel::MessageButtons::YesNoCancel);
    EXPECT_EQ(ReadFile(File()), "more text");
    EXPECT_TRUE(editor.SourceSaved);
    EXPECT_FALSE(editor.SourceSaveFailed);
}

TEST_F(EditorTest, CloseAnsweredNoForgetsAnEarlierSave) {
    Open("text");
    re.ReplaceSelection("saved ");
    ASSERT_TRUE(editor.Save1Click());
    EXPECT_TRUE(editor.SourceSaved);
    re.ReplaceSelection("typed ");
    dialogs.answers = {MessageAnswer::No};
    // Answered No, the close goes ahead: SourceSaved from the earlier save is cleared and the
    // modified flag is dropped, while the file keeps the saved version.
    EXPECT_TRUE(editor.FormCloseQuery());
    EXPECT_FALSE(editor.SourceSaved);
    EXPECT_FALSE(re.Modified());
    EXPECT_EQ(ReadFile(File()), "saved text");
}

TEST_F(EditorTest, CloseAnsweredCancelKeepsTheWindowAndTheText) {
    Open("text");
    re.ReplaceSelection("x");
    dialogs.answers = {MessageAnswer::Cancel};
    // Answered Cancel, the close is refused and the text, flags and file are untouched.
    EXPECT_FALSE(editor.FormCloseQuery());
    EXPECT_TRUE(re.Modified());
    EXPECT_FALSE(editor.SourceSaved);
    EXPECT_EQ(ReadFile(File()), "text");
}

TEST_F(EditorTest, SaveWritesWindows1252WithCrLfAndSetsSourceSavedOnlyForChanges) {
    // The file holds Windows-1252 bytes with CRLF breaks, 0xE9 being é.
    Open("caf\xe9\r\nline\r\n");
    ASSERT_TRUE(editor.Save1Click());
    // Saving unmodified text still writes the file but does not set SourceSaved.
    EXPECT_FALSE(editor.SourceSaved);  // unmodified, written all the same
    re.Select(re.Length(), 0);
    re.ReplaceSelection(QString::fromUtf8("\u20ac\n"));
    ASSERT_TRUE(editor.Save1Click());
    EXPECT_TRUE(editor.SourceSaved);
    EXPECT_FALSE(re.Modified());
    EXPECT_EQ(view.panels[1], "");
    // The appended euro sign becomes byte 0x80, and its '\n' is written as "\r\n" like the loaded
    // breaks.
    EXPECT_EQ(ReadFile(File()), "caf\xe9\r\nline\r\n\x80\r\n");
}

TEST_F(EditorTest, SaveOfACharacterOutsideTheCodePageNamesItsLineAndWritesNothing) {
    Open("one\ntwo\n");
    re.Select(6, 0);
    re.ReplaceSelection(QString::fromUtf8("\u2192"));
    EXPECT_FALSE(editor.Save1Click());
    EXPECT_TRUE(editor.SourceSaveFailed);
    EXPECT_FALSE(editor.SourceSaved);
    EXPECT_TRUE(re.Modified());
    EXPECT_EQ(ReadFile(File()), "one\ntwo\n");
    const std::string& text = dialogs.LastText();
    // rfind with position 0 checks that the message starts with this prefix.
    EXPECT_EQ(text.rfind("Unable to save \"" + File() + "\".", 0), 0u) << text;
    EXPECT_NE(text.find("Line 2 holds the character \"\u2192\""), std::string::npos) << text;
    EXPECT_EQ(dialogs.shown.back().icon, vel::MessageIcon::Error);
}

TEST_F(EditorTest, AFailedSaveAtCloseKeepsTheWindowOpen) {
    Open("text");
    // A path inside a folder that does not exist makes the save fail.
    editor.EditFileName = dir.File("gone/edit.txt");
    re.ReplaceSelection("x");
    dialogs.answers = {MessageAnswer::Yes};
    EXPECT_FALSE(editor.FormCloseQuery());
    EXPECT_EQ(dialogs.LastText(), "Unable to save \"" + dir.File("gone/edit.txt") + "\".");
    EXPECT_TRUE(editor.SourceSaveFailed);
    EXPECT_TRUE(re.Modified());
    // The next save that works clears the failure.
    editor.EditFileName = File();
    EXPECT_TRUE(editor.Save1Click());
    EXPECT_FALSE(editor.SourceSaveFailed);
}

TEST_F(EditorTest, AFileThatCannotBeReadIsNotOpened) {
    // A missing file gives a message starting "Cannot open file", leaves both save flags false and
    // clears the busy state.
    EXPECT_FALSE(editor.LoadFile(dir.File("missing.txt")));
    EXPECT_EQ(dialogs.LastText().rfind("Cannot open file \"" + dir.File("missing.txt") + "\".", 0), 0u);
    EXPECT_FALSE(editor.SourceSaved);
    EXPECT_FALSE(editor.SourceSaveFailed);
    EXPECT_FALSE(view.busy);
}

TEST_F(EditorTest, BookmarksGoWhereTheyWereSetClampedToTheText) {
    Open(Lines(10).toStdString());
    // An unset bookmark sends the caret to 0.
    editor.GoTo1Click(1);  // never set
    EXPECT_EQ(re.SelStart(), 0);
    vel::GoToLineCol(re, 8, 6);
    // Bookmark 2 is stored at index 1 of the arrays.
    editor.Set1Click(2);
    EXPECT_EQ(bookmarks.lines[1], 8);
    EXPECT_EQ(bookmarks.columns[1], 6);
    vel::GoToLineCol(re, 0, 0);
    editor.GoTo1Click(2);
    EXPECT_EQ(vel::CurrentLine(re), 8);
    EXPECT_EQ(vel::CurrentColumn(re), 6);
    // The text shrinks to three lines, the last one short.
    re.SetText("a\nb\nxy");
    editor.GoTo1Click(2);
    EXPECT_EQ(vel::CurrentLine(re), 2);
    EXPECT_EQ(vel::CurrentColumn(re), 2);
}

TEST_F(EditorTest, PrintNeedsText) {
    Open("");
    view.printer = false;
    // Empty text is refused the same way with or without a printer.
    editor.Print1Click();
    EXPECT_EQ(dialogs.LastText(), "Nothing to print.");
    view.printer = true;
    editor.Print1Click();
    EXPECT_EQ(dialogs.LastText(), "Nothing to print.");
    re.SetText("text");
    view.printSucceeds = false;
    // When printing fails, the title used is the file path, and an empty PDF name means the
    // printer.
    editor.Print1Click();
    EXPECT_EQ(dialogs.LastText(), "Unable to print file.");
    EXPECT_EQ(view.printedTitles, std::vector<std::string>{File()});
    EXPECT_EQ(view.printedPdfs, std::vector<std::string>{""}) << "on the printer";
    EXPECT_FALSE(view.busy);
}

// Without a printer the text goes into a PDF file the user names, beside the text by
// default; cancelling the file dialog prints nothing and says nothing.
TEST_F(EditorTest, WithoutAPrinterPrintWritesAChosenPdf) {
    Open("text");
    view.printer = false;
    // The first click only records the file dialog, offered with edit.pdf beside the text, and
    // prints nothing because no file has been chosen.
    editor.Print1Click();
    EXPECT_EQ(dialogs.fileDialogs, std::vector<std::string>{"pdf [" + dir.File("edit.pdf") + "]"});
    EXPECT_TRUE(view.printedTitles.empty());
    EXPECT_TRUE(dialogs.shown.empty());
    dialogs.chosenFile = dir.File("out.pdf");
    editor.Print1Click();
    EXPECT_EQ(view.printedPdfs, std::vector<std::string>{dir.File("out.pdf")});
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(EditorTest, InsertDateReplacesTheSelection) {
    Open("before XX after");
    re.Select(7, 2);
    // The selected "XX" at 7 is replaced. The expectation builds the date the same way, so it
    // holds on any day and in any locale.
    editor.Date2Click();
    EXPECT_EQ(re.Text(),
              "before " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat) + " after");
}

TEST_F(EditorTest, CaptionNamesTheFile) {
    Open("x");
    // The caption is the product name followed by the file path in square brackets.
    EXPECT_EQ(editor.Caption(), QString::fromStdString("Ferrovo Editor [" + File() + "]"));
}

}  // namespace
