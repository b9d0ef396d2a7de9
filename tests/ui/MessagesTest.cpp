// The message routines: caption, icon, buttons and sound of each kind of box, and
// the answer each one makes of the button chosen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/RecordingDialogs.h"
#include "ui/Messages.h"

using namespace vel;

namespace {

// One row per message routine: how to call it, what the recorded box must show, and which sound
// flag governs it.
struct BoxCase {
    const char* name;
    std::function<int(Messages&)> show;  // the routine, its result as a number
    const char* caption;
    MessageIcon icon;
    MessageButtons buttons;
    // A pointer to the Messages member that holds this kind's sound flag, so the test can read and
    // flip it for any row.
    bool Messages::*flag;
    bool flagInitially;
};

// Error and warning boxes share BeepOnError, which is on from the start. InfoMsg and
// ConfirmOKCancel share BeepOnInfo, and the questions use BeepOnQuestion; both of these start off.
// The routines that return nothing yield 0 to fit the std::function<int> shape.
const BoxCase kBoxes[] = {
    {"ErrorMsg",
     [](Messages& m) {
         m.ErrorMsg("t");
         return 0;
     },
     "Error", MessageIcon::Error, MessageButtons::Ok, &Messages::BeepOnError, true},
    {"WarningMsg",
     [](Messages& m) {
         m.WarningMsg("t");
         return 0;
     },
     "Warning", MessageIcon::Warning, MessageButtons::Ok, &Messages::BeepOnError, true},
    {"InfoMsg",
     [](Messages& m) {
         m.InfoMsg("t");
         return 0;
     },
     "Information", MessageIcon::Information, MessageButtons::Ok, &Messages::BeepOnInfo, false},
    {"AskYesNo", [](Messages& m) { return int(m.AskYesNo("t")); }, "Confirm", MessageIcon::Question,
     MessageButtons::YesNo, &Messages::BeepOnQuestion, false},
    {"AskYesNoCancel", [](Messages& m) { return int(m.AskYesNoCancel("t")); }, "Confirm",
     MessageIcon::Question, MessageButtons::YesNoCancel, &Messages::BeepOnQuestion, false},
    {"ConfirmOKCancel", [](Messages& m) { return int(m.ConfirmOKCancel("t")); }, "Confirm",
     MessageIcon::Question, MessageButtons::OkCancel, &Messages::BeepOnInfo, false},
};

TEST(Messages, EachKindHasItsCaptionIconButtonsAndSoundFlag) {
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        RecordingDialogs dialogs;
        Messages messages(dialogs);
        EXPECT_EQ(messages.*c.flag, c.flagInitially) << "initial sound flag";
        c.show(messages);
        // Flipping the flag between the two calls shows that the sound follows the flag at each
        // call, not its value when Messages was built.
        messages.*c.flag = !c.flagInitially;
        c.show(messages);
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[0].text, "t");
        EXPECT_EQ(dialogs.shown[0].caption, c.caption);
        EXPECT_EQ(dialogs.shown[0].icon, c.icon);
        EXPECT_EQ(dialogs.shown[0].buttons, c.buttons);
        EXPECT_EQ(dialogs.shown[0].beep, c.flagInitially);
        EXPECT_EQ(dialogs.shown[1].beep, !c.flagInitially) << "follows its own flag";
    }
}

// With BeepOnError off the error is silent, InfoMsg stays silent under its default BeepOnInfo, and
// only the question sounds, because BeepOnQuestion is set.
TEST(Messages, OneFlagLeavesTheOtherKindsAlone) {
    RecordingDialogs dialogs;
    Messages messages(dialogs);
    messages.BeepOnQuestion = true;
    messages.BeepOnError = false;
    messages.ErrorMsg("e");
    messages.InfoMsg("i");
    messages.AskYesNo("q");
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_FALSE(dialogs.shown[0].beep);
    EXPECT_FALSE(dialogs.shown[1].beep);
    EXPECT_TRUE(dialogs.shown[2].beep);
}

TEST(Messages, QuestionsAnswerWithTheButtonChosen) {
    struct Case {
        const char* name;
        MessageAnswer pressed;
        bool yesNo;
        MessageAnswer threeWay;
        bool okCancel;
    };
    // Across the rows, AskYesNo is true only for Yes and ConfirmOKCancel only for Ok, while
    // AskYesNoCancel hands back the pressed button unchanged, even Ok.
    const Case cases[] = {
        {"Yes / OK", MessageAnswer::Yes, true, MessageAnswer::Yes, false},
        {"No", MessageAnswer::No, false, MessageAnswer::No, false},
        {"Cancel (or the box closed)", MessageAnswer::Cancel, false, MessageAnswer::Cancel, false},
        {"OK", MessageAnswer::Ok, false, MessageAnswer::Ok, true},
    };
    for (const Case& c : cases) {
        RecordingDialogs dialogs;
        Messages messages(dialogs);
        // Three copies of the pressed button, one for each of the three questions asked below.
        dialogs.answers = {c.pressed, c.pressed, c.pressed};
        EXPECT_EQ(messages.AskYesNo("q"), c.yesNo) << c.name;
        EXPECT_EQ(messages.AskYesNoCancel("q"), c.threeWay) << c.name;
        EXPECT_EQ(messages.ConfirmOKCancel("q"), c.okCancel) << c.name;
    }
}

}  // namespace
