/*
 * Tests the find form on its own, over a FindState whose FindMode chooses the job. Each test sets
 * the state, builds the form over it and calls FormShow, which sets up caption, label, rows and
 * buttons and fills the entry. Find1Change stands for typing and updates OKEnabled. The OK and
 * Cancel clicks write back into that same state, so what one form stores is seen by the next form
 * built over it.
 */
#include <gtest/gtest.h>

#include "ferrovo/editor/text/TFindfrm.h"

namespace {

using vel::FindJob;
using vel::FindState;
using vel::TFindfrm;

TEST(TFindfrm, EachJobHasItsCaptionLabelAndRows) {
    struct Case {
        FindJob job;
        const char* caption;
        const char* label;
        bool replaceRow;
        bool cancel;
        bool closeBox;
        bool rememberedPlace;
    } cases[] = {
        {FindJob::fmFind, "Find", "&Text to find:", false, true, true, false},
        {FindJob::fmReplace, "Replace", "&Text to find:", true, true, true, false},
        {FindJob::fmTabSize, "Tab Size", "&Size (1..8):", false, true, true, true},
        {FindJob::fmTitle, "Pilot File Title", "&Title (1..31 chars)", false, false, false, true},
    };
    // Only the title job has no Cancel and no close box. Only the replace job shows the replace
    // row, and only the tab-size and title jobs use the remembered place.
    for (const Case& c : cases) {
        FindState state;
        state.FindMode = c.job;
        TFindfrm form(state);
        form.FormShow();
        EXPECT_EQ(form.Caption, c.caption);
        EXPECT_EQ(form.Label1, c.label);
        EXPECT_EQ(form.ReplaceRowVisible, c.replaceRow);
        EXPECT_EQ(form.CancelEnabled, c.cancel);
        EXPECT_EQ(form.HasCloseBox, c.closeBox);
        EXPECT_EQ(form.UsesRememberedPlace, c.rememberedPlace);
    }
}

TEST(TFindfrm, FindJobsShowTheRememberedTextAndValueJobsTheValue) {
    FindState state;
    state.FindText = "needle";
    state.InputValue = "4";
    state.FindMode = FindJob::fmReplace;
    TFindfrm replace(state);
    replace.FormShow();
    // The find and replace jobs show FindText, and the replace entry starts empty. OK is enabled
    // because the entry is not empty.
    EXPECT_EQ(replace.Find1, "needle");
    EXPECT_EQ(replace.Rep1, "");
    EXPECT_TRUE(replace.OKEnabled);

    state.FindMode = FindJob::fmTabSize;
    TFindfrm tabSize(state);
    tabSize.FormShow();
    // Value jobs such as tab size show InputValue instead of FindText.
    EXPECT_EQ(tabSize.Find1, "4");
}

TEST(TFindfrm, EmptyInputCannotBeConfirmed) {
    // For every job, an empty entry disables OK, both when the form opens and after the text is
    // erased.
    for (FindJob job : {FindJob::fmFind, FindJob::fmReplace, FindJob::fmTabSize, FindJob::fmTitle}) {
        FindState state;
        state.FindMode = job;
        TFindfrm form(state);
        form.FormShow();
        EXPECT_FALSE(form.OKEnabled);
        form.Find1Change("x");
        EXPECT_TRUE(form.OKEnabled);
        form.Find1Change("");
        EXPECT_FALSE(form.OKEnabled);
    }
}

TEST(TFindfrm, TitleHoldsAtMost31Characters) {
    FindState state;
    state.FindMode = FindJob::fmTitle;
    TFindfrm form(state);
    form.FormShow();
    // Exactly 31 characters are accepted and 32 are refused. A find entry of 80 stays confirmable.
    form.Find1Change(QString(31, 'T'));
    EXPECT_TRUE(form.OKEnabled);
    form.Find1Change(QString(32, 'T'));
    EXPECT_FALSE(form.OKEnabled);
    // Other jobs have no such limit.
    state.FindMode = FindJob::fmFind;
    TFindfrm find(state);
    find.FormShow();
    find.Find1Change(QString(80, 'T'));
    EXPECT_TRUE(find.OKEnabled);
}

TEST(TFindfrm, OkStoresWhatTheJobAsksForAndCancelClearsTheSearch) {
    FindState state;
    state.FindMode = FindJob::fmReplace;
    TFindfrm replace(state);
    replace.FormShow();
    replace.Find1Change("a");
    replace.SetReplacement("aa");
    // OK in the replace job stores both the search and the replacement.
    replace.OKbtnClick();
    EXPECT_EQ(state.FindText, "a");
    EXPECT_EQ(state.ReplaceText, "aa");

    state.FindMode = FindJob::fmTitle;
    TFindfrm title(state);
    title.FormShow();
    title.Find1Change("My List");
    // OK in the title job stores only InputValue and leaves FindText as it was.
    title.OKbtnClick();
    EXPECT_EQ(state.InputValue, "My List");
    EXPECT_EQ(state.FindText, "a");

    state.FindMode = FindJob::fmTabSize;
    TFindfrm tabSize(state);
    tabSize.FormShow();
    // Cancel clears FindText even in the tab-size job, but leaves ReplaceText alone.
    tabSize.CancelbtnClick();
    EXPECT_EQ(state.FindText, "");
    EXPECT_EQ(state.ReplaceText, "aa");
}

}  // namespace
