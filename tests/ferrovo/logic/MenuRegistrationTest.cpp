// The menu commands under HKEY_CLASSES_ROOT: the keys and command texts of each
// group, the class of .csv, the install command kept and put back, the detection of
// each group, and the one-time removal of the earlier menus.
#include <gtest/gtest.h>

#include <sstream>

#include "ferrovo/logic/FrontEndSettings.h"
#include "ferrovo/logic/MenuRegistration.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

// The path contains a blank, so the expected command texts show that the program path is written
// unquoted and only the "%1" placeholder is quoted.
constexpr const char* kProgram = "/opt/Program Files/Conv/ferrovo";
// The desktop folder that the fixture's lambda hands to every MenuRegistration; the install tool
// it falls back to is this folder plus "/instapp.exe %1", which is kDesktopTool.
constexpr const char* kDesktop = "/home/smith/Palm";
constexpr const char* kDesktopTool = "/home/smith/Palm/instapp.exe %1";
// MenuRegistration stores "OldInstaller" and "MenusUpdated" here through FrontEndSettings; the
// tests read this key directly to see what was kept.
constexpr const char* kSettingsKey = "HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Settings";

// Each test gets a fresh registry file in its own temporary folder, so no test sees another's
// keys. The members depend on those declared before them (registry on dir, failures on err,
// settings on both), and C++ builds members in declaration order, so this order must stay.
class MenuRegistrationTest : public testing::Test {
protected:
    TempDir dir;
    Registry registry{dir.File("registry.reg")};
    // Failure reports go into this stream instead of being shown; a test that expects a quiet run
    // checks that it stays empty.
    std::ostringstream err;
    SilentFailures failures{err};
    FrontEndSettings settings{registry, failures};

    // A new registration is built on each call, so DetermineCsvFileClass reads the .csv class as
    // the registry holds it at that moment; a test must set up .csv before calling this. Passing
    // another program path simulates an install that has moved.
    MenuRegistration Menus(const std::string& program = kProgram) {
        return MenuRegistration(registry, settings, program, DetermineCsvFileClass(registry),
                                [] { return std::string(kDesktop); });
    }
    // Reads the unnamed default value of a key below HKEY_CLASSES_ROOT; an empty optional means
    // the value is absent, which the tests tell apart from an empty string.
    std::optional<std::string> Default(const std::string& key) {
        return registry.ReadString("HKEY_CLASSES_ROOT\\" + key, "");
    }
    // Writes a default value, used to set up what another program or an earlier install left
    // behind.
    void SetDefault(const std::string& key, const std::string& value) {
        registry.WriteString("HKEY_CLASSES_ROOT\\" + key, "", value);
    }
    bool Exists(const std::string& key) { return registry.KeyExists("HKEY_CLASSES_ROOT\\" + key); }
    // An empty optional means no install command was ever kept.
    std::optional<std::string> OldInstaller() { return registry.ReadString(kSettingsKey, "OldInstaller"); }
};

// The suffixes per group are none for Doc, then /D, /U and /I; the quoted %1 keeps a file name
// with blanks as one argument.
TEST_F(MenuRegistrationTest, CommandTextsAreTheProgramUnquotedWithEachGroupsSuffix) {
    MenuRegistration menus = Menus();
    EXPECT_EQ(menus.CommandText(MenuGroup::Doc), "/opt/Program Files/Conv/ferrovo \"%1\"");
    EXPECT_EQ(menus.CommandText(MenuGroup::Db), "/opt/Program Files/Conv/ferrovo /D \"%1\"");
    EXPECT_EQ(menus.CommandText(MenuGroup::Update), "/opt/Program Files/Conv/ferrovo /U \"%1\"");
    EXPECT_EQ(menus.CommandText(MenuGroup::Install), "/opt/Program Files/Conv/ferrovo /I \"%1\"");
}

// The Doc group maps .txt, .pdb and .prc to their classes and adds one verb to each class; removal
// deletes only the verb keys, so the extension-to-class mappings survive.
TEST_F(MenuRegistrationTest, DocMenusWriteTheClassesAndThreeCommandsAndRemovalKeepsTheClasses) {
    MenuRegistration menus = Menus();
    EXPECT_FALSE(menus.IsRegistered(MenuGroup::Doc));
    menus.RegisterDocMenus();
    EXPECT_EQ(Default(".txt"), "txtfile");
    EXPECT_EQ(Default(".pdb"), "pdbFile");
    EXPECT_EQ(Default(".prc"), "prcFile");
    const std::string command = "/opt/Program Files/Conv/ferrovo \"%1\"";
    EXPECT_EQ(Default("txtfile\\Shell\\Make Pilot Doc...\\command"), command);
    EXPECT_EQ(Default("pdbFile\\Shell\\Make Text File...\\command"), command);
    EXPECT_EQ(Default("prcFile\\Shell\\Make Text File...\\command"), command);
    // The caption is the verb key's name itself; the verb key gets no default value of its own.
    EXPECT_FALSE(Default("txtfile\\Shell\\Make Pilot Doc..."));  // the verb is the caption
    EXPECT_TRUE(menus.IsRegistered(MenuGroup::Doc));

    menus.UnregisterDocMenus();
    EXPECT_FALSE(Exists("txtfile\\Shell\\Make Pilot Doc..."));
    EXPECT_FALSE(Exists("pdbFile\\Shell\\Make Text File..."));
    EXPECT_FALSE(Exists("prcFile\\Shell\\Make Text File..."));
    EXPECT_EQ(Default(".txt"), "txtfile");
    EXPECT_FALSE(menus.IsRegistered(MenuGroup::Doc));
    EXPECT_EQ(err.str(), "");
}

// With no .csv class in the registry, DetermineCsvFileClass yields "csvfiledb"; this group creates
// that class and the .csv mapping, and removal deletes both entirely.
TEST_F(MenuRegistrationTest, WithNoCsvClassTheDatabaseGroupMakesOneAndRemovalDeletesIt) {
    MenuRegistration menus = Menus();
    EXPECT_EQ(menus.CsvFileClass(), "csvfiledb");
    menus.RegisterDbMenus();
    const std::string command = "/opt/Program Files/Conv/ferrovo /D \"%1\"";
    EXPECT_EQ(Default(".csv"), "csvfiledb");
    EXPECT_EQ(Default("csvfiledb\\Shell\\Make Pilot DB...\\command"), command);
    EXPECT_EQ(Default("pdbFile\\Shell\\Make CSV File...\\command"), command);
    EXPECT_EQ(Default("prcFile\\Shell\\Make CSV File...\\command"), command);
    // Only the Doc group writes extension mappings for .pdb; the Db group adds its verbs to the
    // classes without mapping them.
    EXPECT_FALSE(Default(".pdb"));  // not this group's
    EXPECT_TRUE(menus.IsRegistered(MenuGroup::Db));

    menus.UnregisterDbMenus();
    EXPECT_FALSE(Exists(".csv"));
    EXPECT_FALSE(Exists("csvfiledb\\Shell\\Make Pilot DB..."));
    EXPECT_FALSE(Exists("pdbFile\\Shell\\Make CSV File..."));
    EXPECT_FALSE(menus.IsRegistered(MenuGroup::Db));
}

// An existing class for .csv is reused: the verb goes under that class, and removal deletes only
// the verb, leaving the mapping and the class's open command as they were.
TEST_F(MenuRegistrationTest, ACsvOfAnotherClassGetsTheCommandUnderThatClassAndIsLeftAlone) {
    SetDefault(".csv", "spreadsheet.csv");
    SetDefault("spreadsheet.csv\\Shell\\open\\command", "/usr/bin/sheets \"%1\"");
    MenuRegistration menus = Menus();
    EXPECT_EQ(menus.CsvFileClass(), "spreadsheet.csv");

    menus.RegisterDbMenus();
    EXPECT_EQ(Default(".csv"), "spreadsheet.csv");
    EXPECT_EQ(Default("spreadsheet.csv\\Shell\\Make Pilot DB...\\command"),
              "/opt/Program Files/Conv/ferrovo /D \"%1\"");
    EXPECT_FALSE(Exists("csvfiledb"));
    EXPECT_TRUE(menus.IsRegistered(MenuGroup::Db));

    menus.UnregisterDbMenus();
    EXPECT_EQ(Default(".csv"), "spreadsheet.csv");
    EXPECT_EQ(Default("spreadsheet.csv\\Shell\\open\\command"), "/usr/bin/sheets \"%1\"");
    EXPECT_FALSE(Exists("spreadsheet.csv\\Shell\\Make Pilot DB..."));
}

// Update adds one verb each to pdbFile and prcFile with the /U command.
TEST_F(MenuRegistrationTest, UpdateMenusWriteTwoCommands) {
    MenuRegistration menus = Menus();
    menus.RegisterUpdateMenus();
    EXPECT_EQ(Default("pdbFile\\Shell\\Update Pilot PDB...\\command"),
              "/opt/Program Files/Conv/ferrovo /U \"%1\"");
    EXPECT_EQ(Default("prcFile\\Shell\\Update Pilot PRC...\\command"),
              "/opt/Program Files/Conv/ferrovo /U \"%1\"");
    EXPECT_TRUE(menus.IsRegistered(MenuGroup::Update));
    menus.UnregisterUpdateMenus();
    EXPECT_FALSE(Exists("pdbFile\\Shell\\Update Pilot PDB..."));
    EXPECT_FALSE(Exists("prcFile\\Shell\\Update Pilot PRC..."));
    EXPECT_FALSE(menus.IsRegistered(MenuGroup::Update));
}

// The install group takes over the open verb of both classes. The previous open command is kept as
// OldInstaller and offered as an "Install..." verb, and removal writes it back into open.
// OwnInstallerCommand reports whatever open currently holds.
TEST_F(MenuRegistrationTest, TheInstallToolKeepsTheDesktopsOpenCommandAndPutsItBack) {
    const std::string desktops = "/home/smith/Palm/instapp.exe %1";
    SetDefault("pdbFile\\Shell\\open\\command", desktops);
    SetDefault("prcFile\\Shell\\open\\command", desktops);
    MenuRegistration menus = Menus();
    EXPECT_FALSE(menus.IsOwnInstallerRegistered());

    menus.RegisterInstallMenus();
    const std::string command = "/opt/Program Files/Conv/ferrovo /I \"%1\"";
    EXPECT_EQ(Default("pdbFile\\Shell\\open\\command"), command);
    EXPECT_EQ(Default("prcFile\\Shell\\open\\command"), command);
    EXPECT_EQ(OldInstaller(), desktops);
    EXPECT_EQ(Default("pdbFile\\Shell\\Install...\\command"), desktops);
    EXPECT_EQ(Default("prcFile\\Shell\\Install...\\command"), desktops);
    EXPECT_TRUE(menus.IsOwnInstallerRegistered());
    EXPECT_EQ(menus.OwnInstallerCommand(), command);

    menus.UnregisterInstallMenus();
    EXPECT_EQ(Default("pdbFile\\Shell\\open\\command"), desktops);
    EXPECT_EQ(Default("prcFile\\Shell\\open\\command"), desktops);
    EXPECT_FALSE(Exists("pdbFile\\Shell\\Install..."));
    EXPECT_FALSE(Exists("prcFile\\Shell\\Install..."));
    EXPECT_FALSE(menus.IsOwnInstallerRegistered());
    EXPECT_EQ(menus.OwnInstallerCommand(), desktops);
}

// With no OldInstaller stored and open holding a front-end /I command, removal cannot restore the
// kept command, so it writes the desktop tool built from the desktop lambda (kDesktopTool).
TEST_F(MenuRegistrationTest, RemovingTheInstallToolWithNothingKeptRestoresTheDesktopFoldersTool) {
    // Registered by an earlier version that kept no install command.
    SetDefault("pdbFile\\Shell\\open\\command", "/old/ferrovo /I \"%1\"");
    SetDefault("prcFile\\Shell\\open\\command", "/old/ferrovo /I \"%1\"");
    Menus().UnregisterInstallMenus();
    EXPECT_EQ(Default("pdbFile\\Shell\\open\\command"), kDesktopTool);
    EXPECT_EQ(Default("prcFile\\Shell\\open\\command"), kDesktopTool);
}

// When open already holds a front-end install command from another location, it is not kept as the
// old installer; the stored OldInstaller stays and is what "Install..." offers.
TEST_F(MenuRegistrationTest, RegisteringAgainAfterAMoveOffersTheKeptInstallerNotTheOldFrontEnd) {
    SetDefault("pdbFile\\Shell\\open\\command", "/old/place/ferrovo /I \"%1\"");
    registry.WriteString(kSettingsKey, "OldInstaller", "/home/smith/Palm/instapp.exe %1");
    MenuRegistration menus = Menus();
    menus.RegisterInstallMenus();
    EXPECT_EQ(Default("pdbFile\\Shell\\open\\command"), "/opt/Program Files/Conv/ferrovo /I \"%1\"");
    EXPECT_EQ(OldInstaller(), "/home/smith/Palm/instapp.exe %1");  // not the old front-end
    EXPECT_EQ(Default("pdbFile\\Shell\\Install...\\command"), "/home/smith/Palm/instapp.exe %1");

    // With nothing kept, "Install..." offers what removal would put back.
    TempDir other;
    Registry second(other.File("registry.reg"));
    FrontEndSettings secondSettings(second, failures);
    second.WriteString("HKEY_CLASSES_ROOT\\pdbFile\\Shell\\open\\command", "",
                       "/old/place/ferrovo /I \"%1\"");
    MenuRegistration(second, secondSettings, kProgram, "csvfiledb", [] {
        return std::string(kDesktop);
    }).RegisterInstallMenus();
    // "Install..." gets the desktop tool that removal would restore, while OldInstaller stays
    // unwritten.
    EXPECT_EQ(second.ReadString("HKEY_CLASSES_ROOT\\pdbFile\\Shell\\Install...\\command", ""), kDesktopTool);
    EXPECT_FALSE(secondSettings.ValueExists("Settings", "OldInstaller"));
}

// With no open command at all, registration creates one and stores an empty OldInstaller, so
// "Install..." holds an empty command. Removal then deletes the whole open key rather than writing
// back an empty command.
TEST_F(MenuRegistrationTest, WithoutAnOpenCommandTheInstallToolMakesOneAndRemovalTakesItAway) {
    MenuRegistration menus = Menus();
    menus.RegisterInstallMenus();
    EXPECT_EQ(Default("pdbFile\\Shell\\open\\command"), "/opt/Program Files/Conv/ferrovo /I \"%1\"");
    EXPECT_EQ(Default("prcFile\\Shell\\open\\command"), "/opt/Program Files/Conv/ferrovo /I \"%1\"");
    EXPECT_EQ(OldInstaller(), "");
    EXPECT_EQ(Default("pdbFile\\Shell\\Install...\\command"), "");
    EXPECT_TRUE(menus.IsRegistered(MenuGroup::Install));

    menus.UnregisterInstallMenus();
    EXPECT_FALSE(Exists("pdbFile\\Shell\\open"));
    EXPECT_FALSE(Exists("prcFile\\Shell\\open"));
    EXPECT_FALSE(Exists("pdbFile\\Shell\\Install..."));
    EXPECT_FALSE(menus.IsRegistered(MenuGroup::Install));
}

// Detection looks for the program name inside a command in any letter case (as "FERROVO" and
// "FerroVo" show) and also recognises the older Doc verb without the dots. A command of another
// tool at the Update key does not count, and RegisteredCommand returns the command that was found.
TEST_F(MenuRegistrationTest, DetectionLooksForTheNameInAnyCaseAndKnowsTheOlderDocKey) {
    MenuRegistration menus = Menus();
    SetDefault("txtfile\\Shell\\Make Pilot Doc\\command", "/old/FERROVO \"%1\"");
    EXPECT_TRUE(menus.IsRegistered(MenuGroup::Doc));
    EXPECT_EQ(menus.RegisteredCommand(MenuGroup::Doc), "/old/FERROVO \"%1\"");

    SetDefault("pdbFile\\Shell\\Update Pilot PDB...\\command", "/usr/bin/other-tool \"%1\"");
    EXPECT_FALSE(menus.IsRegistered(MenuGroup::Update));
    SetDefault("csvfiledb\\Shell\\Make Pilot DB...\\command", "/usr/bin/FerroVo /D \"%1\"");
    EXPECT_TRUE(menus.IsRegistered(MenuGroup::Db));
}

// Before re-registering, RegisteredCommand still gives the old location, so a caller can notice a
// move; Register then rewrites the commands with the current program path.
TEST_F(MenuRegistrationTest, RegisteringAgainRewritesTheCommandsWithTheNewLocation) {
    Menus("/old/place/ferrovo").RegisterDocMenus();
    MenuRegistration moved = Menus("/new place/ferrovo");
    EXPECT_EQ(moved.RegisteredCommand(MenuGroup::Doc), "/old/place/ferrovo \"%1\"");
    moved.Register(MenuGroup::Doc);
    EXPECT_EQ(Default("pdbFile\\Shell\\Make Text File...\\command"), "/new place/ferrovo \"%1\"");
}

// RemoveObsoleteMenus deletes the old Edit verbs and sets MenusUpdated to "1"; once that flag is
// set, later calls do nothing, so a verb that is made again by hand stays.
TEST_F(MenuRegistrationTest, TheEarlierEditMenusAreRemovedOnlyOnce) {
    SetDefault("pdbFile\\Shell\\Edit Pilot Doc...\\command", "/old/ferrovo /E \"%1\"");
    SetDefault("prcFile\\Shell\\Edit Pilot Doc...\\command", "/old/ferrovo /E \"%1\"");
    MenuRegistration menus = Menus();
    menus.RemoveObsoleteMenus();
    EXPECT_FALSE(Exists("pdbFile\\Shell\\Edit Pilot Doc..."));
    EXPECT_FALSE(Exists("prcFile\\Shell\\Edit Pilot Doc..."));
    EXPECT_EQ(registry.ReadString(kSettingsKey, "MenusUpdated"), "1");

    SetDefault("pdbFile\\Shell\\Edit Pilot Doc...\\command", "made again by hand");
    menus.RemoveObsoleteMenus();
    EXPECT_TRUE(Exists("pdbFile\\Shell\\Edit Pilot Doc..."));
}

}  // namespace
