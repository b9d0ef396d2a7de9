/*
 * Tests the editor's Find, Find Next and Replace commands and the title prompt through the
 * EditorTest fixture. A test opens a text and queues what the find form should do in
 * dialogs.formScripts. It also queues the box answers in dialogs.answers and
 * dialogs.replaceAnswers, each taken in order, one per form or box. It then clicks a command and
 * checks the selection, the remembered FindState, the boxes recorded and the status panels of the
 * recording view.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"

namespace {

using vel::MessageAnswer;
using vel::ReplaceAnswer;

// Adds nothing to the fixture; it only gives the search tests their own suite name.
class SearchTest : public EditorTest {};

TEST_F(SearchTest, FindSelectsTheMatchWithoutRegardToCase) {
    Open("xabcx");
    // Type fills the form and confirms it. "ABC" is found at offset 1 for 3 in "xabcx" despite the
    // case difference, and no box is shown.
    dialogs.formScripts.push_back(ScriptedEditorDialogs::Type("ABC"));
    editor.Find1Click();
    EXPECT_EQ(re.SelStart(), 1);
    EXPECT_EQ(re.SelLength(), 3);
    EXPECT_EQ(find.FindText, "ABC");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SearchTest, FindStartsWithTheWordAtTheCaret) {
    Open("hello world");
    re.Select(7, 0);
    // The check inside runs while the form is up, showing that a caret at 7 seeds the entry with
    // "world". Returning false leaves the form unconfirmed.
    dialogs.formScripts.push_back([](vel::TFindfrm& form) {
        EXPECT_EQ(form.Find1, "world");
        return false;
    });
    editor.Find1Click();
    EXPECT_EQ(dialogs.formsShown, std::vector<vel::FindJob>{vel::FindJob::fmFind});
}

TEST_F(SearchTest, NoMatchFromTheStartOnlyInforms) {
    Open("abc");
    // A search starting at offset 0 has nothing above it to wrap to, so a miss shows only one
    // information box.
    dialogs.formScripts.push_back(ScriptedEditorDialogs::Type("zzz"));
    editor.Find1Click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "\"zzz\" not found.");
    EXPECT_EQ(dialogs.shown[0].icon, vel::MessageIcon::Information);
}

TEST_F(SearchTest, NoMatchFurtherOnAsksToContinueFromTheTopOnce) {
    Open("abc abc");
    // From offset 5, a miss asks once whether to continue from the top. Answered Yes, the search
    // restarts at 0 and misses again, and this second miss only informs, so exactly two boxes
    // appear and the caret ends at 0.
    re.Select(5, 0);
    find.FindText = "zzz";
    dialogs.answers = {MessageAnswer::Yes};
    editor.FindNext1Click();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "\"zzz\" not found.\n\nContinue from top of file?");
    EXPECT_EQ(dialogs.shown[0].buttons, vel::MessageButtons::YesNo);
    EXPECT_EQ(dialogs.shown[1].text, "\"zzz\" not found.");
    EXPECT_EQ(re.SelStart(), 0);
}

TEST_F(SearchTest, ContinuingFromTheTopFindsAnEarlierMatch) {
    Open("abc xyz");
    // The only match, at 0, lies before the caret at 5, so it is reached only by continuing from
    // the top.
    re.Select(5, 0);
    find.FindText = "ABC";
    dialogs.answers = {MessageAnswer::Yes};
    editor.FindNext1Click();
    EXPECT_EQ(re.SelStart(), 0);
    EXPECT_EQ(re.SelLength(), 3);
    // Answered No, the selection stays.
    re.Select(5, 0);
    dialogs.answers = {MessageAnswer::No};
    editor.FindNext1Click();
    EXPECT_EQ(re.SelStart(), 5);
}

TEST_F(SearchTest, CancelClearsTheSearchSoFindNextAsksAgain) {
    Open("abc");
    find.FindText = "abc";
    // Cancelling clears FindText, so the next Find Next has nothing to search for and opens the
    // form again, making two forms shown.
    dialogs.formScripts.push_back(ScriptedEditorDialogs::PressCancel());
    editor.Find1Click();
    EXPECT_EQ(find.FindText, "");
    editor.FindNext1Click();
    EXPECT_EQ(dialogs.formsShown.size(), 2u);
}

TEST_F(SearchTest, FindNextSearchesAtOnceAfterTheSelection) {
    Open("ab ab ab");
    find.FindText = "ab";
    // The selection at 3 for 2 is itself a match. The search starts at its end, 5, and picks the
    // "ab" at 6, and no form opens because FindText is already set.
    re.Select(3, 2);
    editor.FindNext1Click();
    EXPECT_EQ(re.SelStart(), 6);
    EXPECT_TRUE(dialogs.formsShown.empty());
}

TEST_F(SearchTest, ReplaceAllOfAByAaDoesNotGrowWithoutEnd) {
    Open("a a");
    // Each "aa" inserted contains "a", so the run must resume after the inserted text; otherwise
    // it would keep matching its own output. Two matches give two replacements and only one
    // question, answered All.
    dialogs.formScripts.push_back(ScriptedEditorDialogs::Type("a", "aa"));
    dialogs.replaceAnswers = {ReplaceAnswer::All};
    QString panelDuringRun, panelWithTheBox;
    // The view calls onPendingEvents when the run lets events through, and the dialogs call
    // onMessage when a box comes up. Each captures the third status panel at that moment.
    view.onPendingEvents = [&] { panelDuringRun = view.panels[2]; };
    dialogs.onMessage = [&] { panelWithTheBox = view.panels[2]; };
    editor.Replace1Click();
    EXPECT_EQ(re.Text(), "aa aa");
    EXPECT_EQ(dialogs.replaceQuestions, 1);
    EXPECT_EQ(dialogs.LastText(), "2 replacements of \"a\" made.");
    EXPECT_EQ(panelDuringRun, "Press ESC to stop replacing...");
    EXPECT_EQ(panelWithTheBox, "Word wrap") << "no Escape offered while the box is up";
    EXPECT_EQ(view.panels[2], "Word wrap");
    EXPECT_FALSE(find.ReplaceAll);
    EXPECT_FALSE(view.selectionKeptShown);
}

TEST_F(SearchTest, EscapeDuringReplaceAllAsksAgainAtTheNextMatch) {
    Open("a a a a");
    dialogs.formScripts.push_back(ScriptedEditorDialogs::Type("a", "b"));
    dialogs.replaceAnswers = {ReplaceAnswer::All, ReplaceAnswer::Cancel};
    // Character 27 is Escape, typed the one time events are let through. Two matches are replaced
    // before the question returns at the third, where Cancel stops the run and leaves "b b a a".
    view.onPendingEvents = [&] { editor.reKeyPress(QChar(27)); };
    editor.Replace1Click();
    EXPECT_EQ(re.Text(), "b b a a");
    EXPECT_EQ(dialogs.replaceQuestions, 2);
    EXPECT_EQ(view.pendingEventRuns, 1);
}

TEST_F(SearchTest, YesNoAndCancelAnswers) {
    Open("a.a.a.a");
    dialogs.formScripts.push_back(ScriptedEditorDialogs::Type("a", "x"));
    // Yes replaces, No skips, and Cancel stops with its match selected. Offsets 0 and 4 are
    // replaced, 2 is skipped and 6 stays selected, with no closing box.
    dialogs.replaceAnswers = {ReplaceAnswer::Yes, ReplaceAnswer::No, ReplaceAnswer::Yes,
                              ReplaceAnswer::Cancel};
    editor.Replace1Click();
    EXPECT_EQ(re.Text(), "x.a.x.a");
    EXPECT_EQ(re.SelStart(), 6);  // the match where the run was cancelled
    EXPECT_EQ(re.SelLength(), 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SearchTest, ReplaceFromTheMiddleWrapsOnceThenInforms) {
    Open("a.a.a");
    // The run replaces the matches at 2 and 4, offers to continue from the top once, replaces the
    // one at 0, and then reports three replacements in total.
    re.Select(2, 0);
    dialogs.formScripts.push_back(ScriptedEditorDialogs::Type("a", "b"));
    dialogs.replaceAnswers = {ReplaceAnswer::Yes, ReplaceAnswer::Yes, ReplaceAnswer::Yes};
    dialogs.answers = {MessageAnswer::Yes};
    editor.Replace1Click();
    EXPECT_EQ(re.Text(), "b.b.b");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "\"a\" not found.\n\nContinue from top of file?");
    EXPECT_EQ(dialogs.shown[1].text, "3 replacements of \"a\" made.");
}

// "not found" ends only a run that replaced nothing; one replacement is counted as one.
TEST_F(SearchTest, TheEndOfAReplaceRunTellsWhatItReplaced) {
    // Each case gives the answers to the two match questions in "a.a" and the last message
    // expected.
    struct Case {
        const char* name;
        std::vector<ReplaceAnswer> answers;
        const char* told;
    };
    const Case cases[] = {
        {"nothing replaced", {ReplaceAnswer::No, ReplaceAnswer::No}, "\"a\" not found."},
        {"one replaced", {ReplaceAnswer::Yes, ReplaceAnswer::No}, "1 replacement of \"a\" made."},
    };
    for (const Case& c : cases) {
        // Open rewrites and reloads the file, so each case starts from "a.a". Clearing the
        // recorded boxes makes LastText refer to this case only.
        Open("a.a");
        dialogs.shown.clear();
        dialogs.formScripts.push_back(ScriptedEditorDialogs::Type("a", "b"));
        dialogs.replaceAnswers = {c.answers.begin(), c.answers.end()};
        editor.Replace1Click();
        EXPECT_EQ(dialogs.LastText(), c.told) << c.name;
    }
}

TEST_F(SearchTest, ReplacementEscapesBecomeTabsAndLineBreaks) {
    Open("a,b,c");
    // The two-character sequences \n and \t in the replacement become a line break and a tab, so
    // each comma turns into a break followed by a tab.
    dialogs.formScripts.push_back(ScriptedEditorDialogs::Type(",", "\\n\\t"));
    dialogs.replaceAnswers = {ReplaceAnswer::All};
    editor.Replace1Click();
    EXPECT_EQ(re.Text(), "a\n\tb\n\tc");
    EXPECT_EQ(find.ReplaceText, "\\n\\t");  // remembered as typed
}

TEST_F(SearchTest, CancelledReplacePromptReplacesNothing) {
    Open("a a");
    // No script is queued, so the Replace form ends unconfirmed: nothing is replaced, FindText
    // stays empty and only the one form was shown.
    editor.Replace1Click();
    EXPECT_EQ(re.Text(), "a a");
    EXPECT_EQ(find.FindText, "");
    EXPECT_EQ(dialogs.formsShown, std::vector<vel::FindJob>{vel::FindJob::fmReplace});
}

// The form opens with the given title and without Cancel, and 32 characters disable OK. The first
// call, confirmed, returns the typed title. The second, with no script left, returns nullopt.
TEST(TitlePrompt, ReturnsTheEnteredTitleOnlyOnOk) {
    ScriptedEditorDialogs dialogs;
    vel::FindState find;
    dialogs.formScripts.push_back([](vel::TFindfrm& form) {
        EXPECT_EQ(form.Find1, "My List");
        EXPECT_FALSE(form.CancelEnabled);
        form.Find1Change(QString(32, 'x'));
        EXPECT_FALSE(form.OKEnabled);
        form.Find1Change("Shopping");
        return true;
    });
    EXPECT_EQ(vel::AskPilotTitle(dialogs, find, "My List"), "Shopping");
    EXPECT_EQ(vel::AskPilotTitle(dialogs, find, "My List"), std::nullopt);
}

}  // namespace
