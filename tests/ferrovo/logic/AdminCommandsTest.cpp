// The administrator's switches, run on the program itself as a child process with
// no display and its own registry and desktop folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "platform/Registry.h"
#include "support/ChildProcess.h"
#include "support/TestEnvironment.h"

namespace fs = std::filesystem;

namespace {

// The program beside this test program.
std::string Program() { return (fs::canonical("/proc/self/exe").parent_path() / "ferrovo").string(); }

// The groups' lines of --registered, before the note on the file managers.
std::string Groups(const std::string& out) { return out.substr(0, out.find("\n\n") + 1); }

// Each test gets a private temporary folder. The program runs as a child process whose home,
// config, data and registry all point inside that folder, so registration never touches the real
// user's files.
class AdminCommandsTest : public testing::Test {
protected:
    TempDir dir;
    // Declared after dir, so dir is constructed first and File can be called on it.
    std::string registry = dir.File("config/velmora/registry.reg");

    ChildOutcome Ferrovo(std::vector<std::string> args) {
        // Both display variables are unset, so these switches are shown to work with no display at
        // all.
        return RunChild(Program(), std::move(args),
                        ChangedEnvironment({{"HOME", dir.File("home")},
                                            {"XDG_CONFIG_HOME", dir.File("config")},
                                            {"XDG_DATA_HOME", dir.File("data")},
                                            {"VELMORA_REGISTRY", registry},
                                            {"DISPLAY", std::nullopt},
                                            {"WAYLAND_DISPLAY", std::nullopt}}));
    }

    std::string Command(const std::string& key) {
        return vel::Registry(registry).ReadString("HKEY_CLASSES_ROOT\\" + key, "").value_or("<none>");
    }
};

// A fresh registry lists all five groups, in this fixed order, as not registered.
TEST_F(AdminCommandsTest, RegisteredTellsEachGroup) {
    ChildOutcome run = Ferrovo({"--registered"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Groups(run.out),
              "doc: not registered\ndb: not registered\nupdate: not registered\ninstall: not "
              "registered\nspreadsheet: not registered\n");
}

// Which file managers show the entries, and that Caja needs an extension of its own.
TEST_F(AdminCommandsTest, RegisteredTellsWhichFileManagersShowTheEntries) {
    std::string out = Ferrovo({"--registered"}).out;
    // The note follows the blank line; the offset of 2 skips both of its line breaks.
    std::string note = out.substr(out.find("\n\n") + 2);
    EXPECT_TRUE(note.starts_with("The entries show in Dolphin, Nemo, Thunar, PCManFM-Qt and Nautilus.\n"))
        << out;
    EXPECT_NE(note.find("Caja shows them"), std::string::npos) << out;
    EXPECT_NE(note.find("caja-actions"), std::string::npos) << out;
}

TEST_F(AdminCommandsTest, RegisterAndUnregisterTheGroupsNamed) {
    ChildOutcome run = Ferrovo({"--register", "doc,db"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Thunar alone reads its actions only when it starts.
    EXPECT_EQ(run.out, "Thunar shows the entries once it is restarted: run thunar -q, then open it again.\n");
    // The doc command passes the file quoted as "%1" with no switch, while the db command puts /D
    // before it.
    EXPECT_EQ(Command("txtfile\\Shell\\Make Pilot Doc...\\command"), Program() + " \"%1\"");
    EXPECT_EQ(Command("csvfiledb\\Shell\\Make Pilot DB...\\command"), Program() + " /D \"%1\"");
    // Registration writes file-manager menus under the data and config folders as well as registry
    // keys.
    EXPECT_TRUE(fs::exists(dir.File("data/kio/servicemenus/ferrovo-make-csv-file.desktop")));
    EXPECT_TRUE(fs::exists(dir.File("config/Thunar/uca.xml")));
    EXPECT_EQ(Groups(Ferrovo({"--registered"}).out),
              "doc: registered\ndb: registered\nupdate: not registered\ninstall: not "
              "registered\nspreadsheet: not registered\n");

    // "all" is the conversions: installing and the spreadsheet are asked for by name.
    run = Ferrovo({"--register", "all"});
    ASSERT_EQ(run.status, 0) << run.err;
    // "all" adds update to doc and db, but leaves install and spreadsheet unregistered.
    EXPECT_EQ(Groups(Ferrovo({"--registered"}).out),
              "doc: registered\ndb: registered\nupdate: registered\ninstall: not "
              "registered\nspreadsheet: not registered\n");
    // Neither the install desktop entry nor a default-application list is written until install is
    // named.
    EXPECT_FALSE(fs::exists(dir.File("data/applications/ferrovo-install.desktop")));
    EXPECT_FALSE(fs::exists(dir.File("config/mimeapps.list")));

    run = Ferrovo({"--register", "install,spreadsheet"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The install group's command opens the file with /I.
    EXPECT_EQ(Command("pdbFile\\Shell\\open\\command"), Program() + " /I \"%1\"");
    EXPECT_TRUE(fs::exists(dir.File("data/applications/ferrovo-install.desktop")));
    EXPECT_EQ(Groups(Ferrovo({"--registered"}).out),
              "doc: registered\ndb: registered\nupdate: registered\ninstall: registered\nspreadsheet: "
              "registered\n");

    // Removing db and install leaves doc, update and spreadsheet registered, and removes their
    // files.
    run = Ferrovo({"--unregister", "db,install"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Groups(Ferrovo({"--registered"}).out),
              "doc: registered\ndb: not registered\nupdate: registered\ninstall: not "
              "registered\nspreadsheet: registered\n");
    EXPECT_FALSE(fs::exists(dir.File("data/kio/servicemenus/ferrovo-make-csv-file.desktop")));
    EXPECT_FALSE(fs::exists(dir.File("data/applications/ferrovo-install.desktop")));

    // Unlike --register all, --unregister all also removes install and spreadsheet, as the five
    // "not registered" lines show.
    run = Ferrovo({"--unregister", "all"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Groups(Ferrovo({"--registered"}).out),
              "doc: not registered\ndb: not registered\nupdate: not registered\ninstall: not "
              "registered\nspreadsheet: not registered\n");
    // The folders were made for the entries, so they go with them.
    for (const char* folder : {"kio", "nemo", "file-manager", "nautilus", "applications", "mime"})
        EXPECT_FALSE(fs::exists(dir.File(std::string("data/") + folder))) << folder;
    EXPECT_FALSE(fs::exists(dir.File("config/Thunar")));
    // The folders and the lock file were made for the entries, so they are removed with them.
    EXPECT_FALSE(fs::exists(registry + ".menus.lock")) << "the lock file made for the entries goes too";
}

// Two removals at once on the same registry: a key the other took away already counts
// as removed, so both succeed and leave what one removal leaves.
TEST_F(AdminCommandsTest, TwoRemovalsAtOnceBothSucceedAndLeaveWhatOneLeaves) {
    ASSERT_EQ(Ferrovo({"--register", "all"}).status, 0);
    ASSERT_EQ(Ferrovo({"--register", "install,spreadsheet"}).status, 0);
    // The registry after a full registration and after one removal are kept as the two baselines
    // every round must match.
    const std::string registered = ReadFile(registry);
    ASSERT_EQ(Ferrovo({"--unregister", "all"}).status, 0);
    const std::string once = ReadFile(registry);
    // Several rounds give the two concurrent removals more chances to overlap.
    for (int round = 0; round < 4; ++round) {
        ASSERT_EQ(Ferrovo({"--register", "all"}).status, 0);
        ASSERT_EQ(Ferrovo({"--register", "install,spreadsheet"}).status, 0);
        ASSERT_EQ(ReadFile(registry), registered);
        // runs[1] is written by the thread and read only after join.
        ChildOutcome runs[2];
        // The thread captures by reference; joining before the loop below keeps runs alive and
        // fully written.
        std::thread other([&] { runs[1] = Ferrovo({"--unregister", "all"}); });
        runs[0] = Ferrovo({"--unregister", "all"});
        other.join();
        for (const auto& run : runs) EXPECT_EQ(run.status, 0) << run.err;
        // The registry must match byte for byte what a single removal left.
        EXPECT_EQ(ReadFile(registry), once) << "round " << round;
    }
}

// A registration that fails is told by the exit status and leaves nothing that a
// later --unregister would not know of. The places are made unwritable by a file
// standing where their folder must be, which stops root as well.
TEST_F(AdminCommandsTest, ARegistryThatCannotBeWrittenFailsTheRegistrationAndWritesNoMenuFiles) {
    fs::create_directories(dir.File("config"));
    // A plain file where the registry's folder must go makes creating the registry fail, even for
    // root.
    WriteFile(dir.File("config/velmora"), "not a folder");
    ChildOutcome run = Ferrovo({"--register", "doc,db"});
    // A failed registration exits with 1, apart from the 2 given for usage errors.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("ferrovo: the doc menus were not registered; nothing of them was left behind.\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("ferrovo: the db menus were not registered"), std::string::npos) << run.err;
    // No data folder means no menu file was written once the registry failed.
    EXPECT_FALSE(fs::exists(dir.File("data"))) << "no file-manager files";
    EXPECT_FALSE(fs::exists(dir.File("config/Thunar/uca.xml")));
}

// The user's default application is replaced only once the record of it can be kept.
TEST_F(AdminCommandsTest, AReadOnlyRegistryFailsTheRegistrationAndLeavesTheDefaultsAlone) {
    const std::string mimeapps =
        "[Default Applications]\napplication/vnd.palm=org.example.PalmTool.desktop;\n";
    fs::create_directories(dir.File("config"));
    WriteFile(dir.File("config/mimeapps.list"), mimeapps);
    // Writing another key first makes the registry exist with content whose bytes can be compared
    // afterwards.
    vel::Registry(registry).WriteString("HKEY_CURRENT_USER\\Software\\Other", "Kept", "1");
    const std::string before = ReadFile(registry);
    // With owner_read only, the registry file cannot be written, so the registration must fail.
    fs::permissions(registry, fs::perms::owner_read);
    ChildOutcome run = Ferrovo({"--register", "install"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("ferrovo: the install menus were not registered"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFile(dir.File("config/mimeapps.list")), mimeapps);
    // The registry keeps its bytes and the existing default application is left untouched.
    EXPECT_EQ(ReadFile(registry), before);
    EXPECT_FALSE(fs::exists(dir.File("data/applications/ferrovo-install.desktop")));
}

TEST_F(AdminCommandsTest, MenuFilesThatCannotBeWrittenTakeTheGroupsRegistryKeysBack) {
    // A plain file named "data" blocks every menu file under the data folder.
    WriteFile(dir.File("data"), "not a folder");
    // An existing .txt value checks that the rollback puts the old value back rather than deleting
    // the key.
    vel::Registry(registry).WriteString("HKEY_CLASSES_ROOT\\.txt", "", "mytextclass");
    ChildOutcome run = Ferrovo({"--register", "doc"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(Command(".txt"), "mytextclass") << "a value that was there is put back";
    // .pdb had no value before, so the rollback leaves none.
    EXPECT_EQ(Command(".pdb"), "<none>");
    EXPECT_EQ(Command("txtfile\\Shell\\Make Pilot Doc...\\command"), "<none>");
    vel::Registry reg(registry);
    EXPECT_FALSE(reg.KeyExists("HKEY_CLASSES_ROOT\\txtfile")) << "keys the registration made go again";
    EXPECT_FALSE(reg.KeyExists("HKEY_CLASSES_ROOT\\pdbFile"));
    // Not even the record of desktop files for doc is left behind.
    EXPECT_FALSE(reg.ValueExists("HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Desktop Files", "doc"));
    EXPECT_FALSE(fs::exists(dir.File("config/Thunar/uca.xml")));
    EXPECT_EQ(Groups(Ferrovo({"--registered"}).out),
              "doc: not registered\ndb: not registered\nupdate: not registered\ninstall: not "
              "registered\nspreadsheet: not registered\n");
}

TEST_F(AdminCommandsTest, AWrongGroupOrAMissingListIsAUsageErrorThatChangesNothing) {
    // The cases are an unknown group, an empty item between commas, an empty list, a missing list,
    // an argument given to --registered, and a second list as a separate argument.
    const std::vector<std::vector<std::string>> cases = {
        {"--register", "docs"}, {"--register", "doc,,db"}, {"--unregister", ""},        {"--register"},
        {"--unregister"},       {"--registered", "doc"},   {"--register", "doc", "db"},
    };
    for (const auto& args : cases) {
        ChildOutcome run = Ferrovo(args);
        // Every usage error exits with 2, writes to standard error and nothing to standard output.
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_NE(run.err, "") << args[0];
        EXPECT_EQ(run.out, "");
    }
    // A usage error is found before the registry is even created.
    EXPECT_FALSE(fs::exists(registry));
    EXPECT_FALSE(fs::exists(dir.File("data")));
}

// Installing becomes what a double-click does only when the user asks for it.
TEST_F(AdminCommandsTest, TheInstallGroupIsTheDefaultOnlyWithDefault) {
    ASSERT_EQ(Ferrovo({"--register", "install"}).status, 0);
    // Without --default the default-application list is not written.
    EXPECT_FALSE(fs::exists(dir.File("config/mimeapps.list")));
    ChildOutcome run = Ferrovo({"--register", "install", "--default"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadFile(dir.File("config/mimeapps.list"))
                  .find("application/x-velmora-database=ferrovo-install.desktop;\n"),
              std::string::npos);
    // --default is accepted only with install; with doc it is a usage error.
    EXPECT_EQ(Ferrovo({"--register", "doc", "--default"}).status, 2) << "--default is the install group's";
    ASSERT_EQ(Ferrovo({"--unregister", "install"}).status, 0);
    // The list was made for the default, so unregistering removes it.
    EXPECT_FALSE(fs::exists(dir.File("config/mimeapps.list"))) << "made for the default, it goes with it";
}

TEST_F(AdminCommandsTest, GroupNamesIgnoreLetterCase) {
    // "Update" with a capital is accepted as the update group.
    ChildOutcome run = Ferrovo({"--register", "Update"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Command("prcFile\\Shell\\Update Pilot PRC...\\command"), Program() + " /U \"%1\"");
}

TEST_F(AdminCommandsTest, WithoutASwitchOrADisplayTheProgramSaysSoAndEnds) {
    // With no switch the program needs a window, and without a display it exits with 2.
    ChildOutcome run = Ferrovo({});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
}

}  // namespace
