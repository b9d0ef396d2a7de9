// The texts that tell the user to move the programs, where the converters live and
// where the menu commands appear name them as the user finds them: with ".exe" when
// the program was installed under such a name, the texts as they always read; here
// without, and the file manager instead of Windows Explorer.
#include "ferrovo/logic/FrontEndFixture.h"
#include "ferrovo/logic/ProgramNames.h"

using namespace vel;
using namespace vel::ferrovo;

namespace {

// Swallows user-data errors, so the options form can be built with no window to show them in.
class ProgramNamesTest : public FrontEndTest {
protected:
    struct Quiet : UserDataUi {
        void ShowUserDataError(const std::string&, const std::string&) override {}
    } quiet;

    // The first-use question and the options window's texts of a program at this path.
    std::string FirstUseText(const std::string& programPath) {
        // Removing the Setup value and the earlier warnings makes each call start as a first use.
        // The result is then only this run's first warning.
        registry.DeleteValue(kSettings, "Setup");
        dialogs.warnings.clear();
        // The program path handed in decides how every text names the programs. A file name ending
        // in ".exe" keeps the extension on each name; one without drops it.
        TMainfrm first(MainfrmParts{registry, dialogs.Roles(), messages, view, failures, programPath});
        view.logic = &first;
        EXPECT_TRUE(first.FormCreate());
        first.Start({});
        // An empty string when no warning was shown lets the comparison fail with a readable
        // difference, rather than indexing past the end.
        return dialogs.warnings.empty() ? std::string() : dialogs.warnings[0];
    }
    std::string InstallWarning(TOptionsfrm& form) {
        // Cleared so the result is the message this click shows, not one left over from an earlier
        // step.
        dialogs.shown.clear();
        form.WarnbtnClick();
        return dialogs.shown.empty() ? std::string() : dialogs.shown[0].text;
    }
    TOptionsfrm Form(const std::string& programPath) {
        TOptionsfrm form(OptionsParts{registry, quiet, dialogs.Roles(), messages, programPath});
        // The tests read the hint and Label5 only after this call.
        form.FormShow();
        return form;
    }
};

TEST_F(ProgramNamesTest, AProgramNamedWithExeKeepsTheTextsAsTheyAlwaysRead) {
    // A path whose file name ends in ".exe" gives ".exe" on all four program names and names
    // Windows Explorer as the place of the menu.
    EXPECT_EQ(FirstUseText("/opt/Ferrovo/Ferrovo.exe"),
              "Before setting up Ferrovo you should move the following files to a permanent location:\n\n"
              "     Ferrovo.exe\n"
              "     makedoc.exe (can be in your path)\n"
              "     jconv95.exe (can be in your path)\n"
              "     velconv.exe (can be in your path)\n\n"
              "and then run Ferrovo.exe again from its new location. If you have already done this, then "
              "press 'Yes' "
              "to continue with the setup, otherwise press 'No' and do the moves first. Thank you.");
    TOptionsfrm form = Form("/opt/Ferrovo/Ferrovo.exe");
    EXPECT_EQ(form.edm.hint, "Location of freeware makedoc.exe, jconv95.exe, velconv.exe programs");
    EXPECT_EQ(
        form.Label5.text,
        "Ferrovo is accessed from Windows Explorer's shell context menu (right-click a PDB, PRC, TXT, or CSV "
        "file) by choosing one of the above installed menu items.");
    // rfind from position 0 can only match at the start, so this is a starts-with check; the rest
    // of the warning is not compared.
    EXPECT_EQ(InstallWarning(form).rfind("If you move Ferrovo.exe to another location, you must run Ferrovo "
                                         "directly from the new location",
                                         0),
              0u);
}

TEST_F(ProgramNamesTest, HereTheTextsNameTheProgramsAsTheyAreInstalled) {
    // Without the extension the names appear bare, the program's own taken from the path's file
    // name.
    EXPECT_EQ(
        FirstUseText("/home/ann/conv/ferrovo"),
        "Before setting up Ferrovo you should move the following files to a permanent location:\n\n"
        "     ferrovo\n"
        "     makedoc (can be in your path)\n"
        "     jconv95 (can be in your path)\n"
        "     velconv (can be in your path)\n\n"
        "and then run ferrovo again from its new location. If you have already done this, then press 'Yes' "
        "to continue with the setup, otherwise press 'No' and do the moves first. Thank you.");
    TOptionsfrm form = Form("/home/ann/conv/ferrovo");
    EXPECT_EQ(form.edm.hint, "Location of freeware makedoc, jconv95, velconv programs");
    EXPECT_EQ(form.Label5.text,
              "Ferrovo is accessed from your file manager's context menu (right-click a PDB, PRC, TXT, or "
              "CSV file) "
              "by choosing one of the above installed menu items.");
    EXPECT_EQ(
        InstallWarning(form).rfind("If you move ferrovo to another location, you must run Ferrovo directly "
                                   "from the new location",
                                   0),
        0u);
}

}  // namespace
