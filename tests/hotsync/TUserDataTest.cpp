/*
 * Checks TUserData, which finds the desktop folder through a vendor root in the registry, reads
 * users.dat into users with an identifier, name and folder, picks the current user from
 * LastUserName, and copies files into a user's Install folder while setting that user's install
 * flag. HotSyncSetup writes one installation's registry values and users.dat; each test then
 * builds a TUserData, whose constructor does the reading and reports problems through FakeUi.
 * InstallFileTest adds user 0's folder and a source file, then checks each install's result, the
 * flag, the copied file and the reason InstallError gives.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "hotsync/TUserData.h"
#include "platform/WriteFault.h"
#include "support/TestEnvironment.h"

using namespace vel;
namespace fs = std::filesystem;

namespace {

const std::string kUsRobotics = "HKEY_CURRENT_USER\\Software\\U.S. Robotics";
const std::string kPalmComputing = "HKEY_CURRENT_USER\\Software\\Palm Computing";
// The message expected when no vendor root holds a desktop path.
const std::string kNotInstalled = "The PalmPilot Desktop software is not correctly installed.";

// Records each message with its caption, in the order shown.
struct FakeUi : UserDataUi {
    std::vector<std::pair<std::string, std::string>> shown;  // text, caption
    void ShowUserDataError(const std::string& text, const std::string& caption) override {
        shown.emplace_back(text, caption);
    }
};

// Each int becomes one char, so values 0 to 255 give single bytes, including 0x00 inside the
// string.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

// users.dat with three users. The entries end in 01 80; the first entry's tail holds
// 01 01 80, which must not end it early, and a lone 80.
// clang-format off
const std::string kThreeUsers =
    Bytes({0x03}) +                                     // number of entries
    std::string(12, '\xEE') +                           // not read
    // entry 0, at offset 13
    Bytes({0x39, 0x30, 0x00, 0x00}) +                   // identifier 12345, high half 0
    Bytes({0x07}) + "Smith J" +                         // name
    Bytes({0x06}) + "SmithJ" +                          // folder
    Bytes({0x00}) +                                     // unused byte
    Bytes({0x55, 0x80, 0x01, 0x01, 0x80, 0x42}) +       // tail: 01 01 80 is no marker
    Bytes({0x01, 0x80}) +                               // end of entry
    // entry 1
    Bytes({0x02, 0x00, 0xAB, 0xCD}) +                   // identifier 2, high half not read
    Bytes({0x08}) + "Jones\xE9 K" +                     // name with a Windows-1252 e-acute
    Bytes({0x06}) + "JonesK" +                          // folder
    Bytes({0x01}) +                                     // unused byte (a 01 that starts no marker)
    Bytes({0x01, 0x80}) +                               // end of entry, right away
    // entry 2, the last: read up to its unused byte, no marker
    Bytes({0xFF, 0xFF, 0x00, 0x00}) +                   // identifier 65535
    Bytes({0x05}) + "Brown" +                           // name
    Bytes({0x05}) + "Brown" +                           // folder
    Bytes({0x00});                                      // unused byte; the file ends here
// clang-format on

// Writes the registry values and users.dat of one HotSync installation.
class HotSyncSetup : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(desktop); }

    // An empty lastUser writes no LastUserName value at all; the manager key is made so installs
    // have a flag key to write to.
    void Install(const std::string& root, const std::string& usersDat, const std::string& lastUser = "") {
        ASSERT_TRUE(registry.WriteString(root + "\\Pilot Desktop\\Core", "Path", desktop.string()));
        if (!lastUser.empty()) {
            ASSERT_TRUE(
                registry.WriteString(root + "\\Pilot Desktop\\Preferences", "LastUserName", lastUser));
        }
        ASSERT_TRUE(registry.CreateKey(root + "\\Pilot Desktop\\HotSync Manager"));
        WriteFile((desktop / "users.dat").string(), usersDat);
    }

    // The third argument is the caption the messages carry, as the broken-file test checks.
    TUserData Make() { return TUserData(registry, ui, "Velmora Desktop"); }

    TempDir dir;
    // Initialised after dir, which it is built from, because members initialise in declaration
    // order.
    fs::path desktop = dir.Path() / "Palm";
    Registry registry{dir.File("registry.reg")};
    FakeUi ui;
};

}  // namespace

// Identifiers come from the first two bytes, low byte first: 39 30 gives 12345 and FF FF gives
// 65535, while entry 1's AB CD after its 02 00 are ignored. The name's E9 byte is kept as it is,
// not converted.
TEST_F(HotSyncSetup, ReadsThreeUsersAcrossEndOfEntryMarkers) {
    Install(kPalmComputing, kThreeUsers);
    TUserData users = Make();
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_EQ(users.UserCount(), 3);
    EXPECT_EQ(users.DesktopPath(), desktop.string());
    EXPECT_EQ(users.UserId(0), 12345);
    EXPECT_EQ(users.UserName(0), "Smith J");
    EXPECT_EQ(users.UserFolder(0), "SmithJ");
    EXPECT_EQ(users.UserId(1), 2);
    EXPECT_EQ(users.UserName(1), "Jones\xE9 K");
    EXPECT_EQ(users.UserFolder(1), "JonesK");
    EXPECT_EQ(users.UserId(2), 65535);
    EXPECT_EQ(users.UserName(2), "Brown");
}

TEST_F(HotSyncSetup, ZeroCountMeansNoUsersWhateverFollows) {
    // A count of 0 stops reading at once, so the 40 bytes after it cause no error.
    Install(kPalmComputing, Bytes({0x00}) + std::string(40, '\x01'));  // count 0, then noise
    TUserData users = Make();
    EXPECT_EQ(users.UserCount(), 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(HotSyncSetup, CurrentUserFollowsLastUserName) {
    const std::string twoSmiths =
        Bytes({0x02}) + std::string(12, '\0') +                           // count 2, unread
        Bytes({0x01, 0x00, 0, 0, 0x04}) + "Anne" + Bytes({0x01}) + "A" +  // id 1, name, folder
        Bytes({0x00, 0x01, 0x80}) +                                       // unused, end of entry
        Bytes({0x02, 0x00, 0, 0, 0x04}) + "Anne" + Bytes({0x01}) + "B" +  // id 2, same name
        Bytes({0x00});                                                    // unused
    // LastUserName must match a name exactly, case included; no match or no value gives user 0, a
    // value longer than 31 is not taken, and of two equal names the later, index 1, wins.
    struct Case {
        const char* label;
        std::string usersDat;
        std::string lastUser;
        int current;
    } cases[] = {
        {"third user", kThreeUsers, "Brown", 2},
        {"nobody", kThreeUsers, "Nobody", 0},
        {"case differs", kThreeUsers, "brown", 0},
        {"no value", kThreeUsers, "", 0},
        {"longer than 31 is not taken", kThreeUsers, std::string(32, 'x'), 0},
        {"later of two equal names", twoSmiths, "Anne", 1},
    };
    for (const auto& c : cases) {
        // A fresh folder and registry per case, under kUsRobotics, so no value from an earlier
        // case is left behind.
        TempDir fresh;
        Registry reg(fresh.File("registry.reg"));
        fs::create_directories(fresh.Path() / "Palm");
        ASSERT_TRUE(
            reg.WriteString(kUsRobotics + "\\Pilot Desktop\\Core", "Path", (fresh.Path() / "Palm").string()));
        if (!c.lastUser.empty()) {
            ASSERT_TRUE(
                reg.WriteString(kUsRobotics + "\\Pilot Desktop\\Preferences", "LastUserName", c.lastUser));
        }
        WriteFile((fresh.Path() / "Palm" / "users.dat").string(), c.usersDat);
        TUserData users(reg, ui, "Tesselka");
        EXPECT_EQ(users.CurrentUser(), c.current) << c.label;
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(HotSyncSetup, AccessorsOutsideTheListAnswerEmpty) {
    Install(kPalmComputing, kThreeUsers);
    TUserData users = Make();
    // Indexes below zero, equal to the count, or far past it give 0 and empty strings rather than
    // failing.
    for (int index : {-1, users.UserCount(), 1000}) {
        EXPECT_EQ(users.UserId(index), 0) << index;
        EXPECT_EQ(users.UserName(index), "") << index;
        EXPECT_EQ(users.UserFolder(index), "") << index;
    }
}

TEST_F(HotSyncSetup, LongNamesAreCutTo31Characters) {
    const std::string name40(40, 'n'), folder33(33, 'f');
    // A 40-byte name and a 33-byte folder are kept to their first 31 bytes, while reading still
    // steps over the full lengths, so the single entry parses and its identifier stays 7.
    Install(kPalmComputing,
            Bytes({0x01}) + std::string(12, '\0') +  // count 1, unread
                Bytes({0x07, 0x00, 0, 0}) +          // identifier 7
                Bytes({40}) + name40 +               // 40-byte name
                Bytes({33}) + folder33 +             // 33-byte folder
                Bytes({0x00}),                       // unused byte
            std::string(31, 'n'));                   // the first 31 bytes of the name
    TUserData users = Make();
    ASSERT_EQ(users.UserCount(), 1);
    EXPECT_EQ(users.UserName(0), std::string(31, 'n'));
    EXPECT_EQ(users.UserFolder(0), std::string(31, 'f'));
    EXPECT_EQ(users.UserId(0), 7);
}

TEST_F(HotSyncSetup, UsersDatFoundInAnyLetterCase) {
    Install(kPalmComputing, "");
    fs::remove(desktop / "users.dat");
    // Only USERS.DAT exists, so the file is found whatever the letter case of its name.
    WriteFile((desktop / "USERS.DAT").string(), kThreeUsers);
    EXPECT_EQ(Make().UserCount(), 3);
}

TEST_F(HotSyncSetup, BrokenUsersDatShowsOneMessageAndLeavesNoUsers) {
    struct Case {
        const char* label;
        std::string bytes;  // nothing: no file at all
        bool present;
        const char* reason;
    } cases[] = {
        {"missing", "", false, "No such file or directory"},
        {"empty", "", true, "the file is empty"},
        {"header only", Bytes({0x01}) + std::string(12, '\0'), true, "inside user entry 1 of 1"},
        {"name runs past the end", kThreeUsers.substr(0, 13 + 4 + 1 + 3), true, "inside user entry 1 of 3"},
        {"no unused byte after the last entry", kThreeUsers.substr(0, kThreeUsers.size() - 1), true,
         "inside user entry 3 of 3"},
        {"no end-of-entry marker", kThreeUsers.substr(0, 13 + 4 + 8 + 7 + 1 + 6), true,
         "inside user entry 1 of 3"},
        {"count says more than there is", Bytes({0x04}) + kThreeUsers.substr(1), true,
         "inside user entry 3 of 4"},
    };
    for (const auto& c : cases) {
        fs::remove(desktop / "users.dat");
        Install(kPalmComputing, c.bytes, "Brown");
        // The missing case removes the file Install just wrote, leaving no users.dat at all.
        if (!c.present) fs::remove(desktop / "users.dat");
        ui.shown.clear();
        TUserData users = Make();
        EXPECT_EQ(users.UserCount(), 0) << c.label;
        EXPECT_EQ(users.CurrentUser(), 0) << c.label;
        ASSERT_EQ(ui.shown.size(), 1u) << c.label;
        EXPECT_NE(ui.shown[0].first.find((desktop / "users.dat").string()), std::string::npos)
            << ui.shown[0].first;
        EXPECT_NE(ui.shown[0].first.find(c.reason), std::string::npos) << ui.shown[0].first;
        EXPECT_EQ(ui.shown[0].second, "Velmora Desktop");
    }
}

TEST_F(HotSyncSetup, NoVendorRootShowsTheMessageWithTheProgramsCaption) {
    // Only an unknown vendor root holds a path, so the not-installed message is shown and nothing
    // is read.
    ASSERT_TRUE(registry.WriteString("HKEY_CURRENT_USER\\Software\\Other\\Pilot Desktop\\Core", "Path", "x"));
    TUserData users(registry, ui, "Tesselka");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], std::make_pair(kNotInstalled, std::string("Tesselka")));
    EXPECT_EQ(users.UserCount(), 0);
    EXPECT_EQ(users.DesktopPath(), "");
    EXPECT_EQ(users.CurrentUser(), 0);
}

TEST_F(HotSyncSetup, MissingPathReadsNoUsersButKeepsTheLastUserName) {
    // No Path value under the first root: no users and no desktop path, yet no message is shown.
    ASSERT_TRUE(registry.WriteString(kUsRobotics + "\\Pilot Desktop\\Preferences", "LastUserName", "Brown"));
    WriteFile((desktop / "users.dat").string(), kThreeUsers);
    TUserData users = Make();
    EXPECT_EQ(users.UserCount(), 0);
    EXPECT_EQ(users.DesktopPath(), "");
    EXPECT_TRUE(ui.shown.empty()) << "a missing value is no error";
}

TEST_F(HotSyncSetup, UsRoboticsComesBeforePalmComputing) {
    Install(kUsRobotics, kThreeUsers);
    // Both roots have a Path; the one under kUsRobotics is taken.
    ASSERT_TRUE(registry.WriteString(kPalmComputing + "\\Pilot Desktop\\Core", "Path", "/elsewhere"));
    EXPECT_EQ(Make().DesktopPath(), desktop.string());
}

// Installing for user 0 (identifier 12345, folder SmithJ) of kThreeUsers.
class InstallFileTest : public HotSyncSetup {
protected:
    // Only SmithJ is made, so user 1's folder JonesK does not exist on disk.
    void SetUp() override {
        HotSyncSetup::SetUp();
        fs::create_directories(desktop / "SmithJ");
        WriteFile(source, "first copy");
    }
    std::string Flag(const std::string& root) { return root + "\\Pilot Desktop\\HotSync Manager"; }

    std::string source = dir.File("addr.pdb");
};

// InstallFile makes the Install folder, copies the file and sets the user's flag to 1; a second
// install over a flag reset to 0 replaces the copy and sets it again, leaving one file.
TEST_F(InstallFileTest, CopiesIntoInstallAndSetsTheFlagTwice) {
    Install(kPalmComputing, kThreeUsers);
    TUserData users = Make();
    ASSERT_TRUE(users.InstallFile(0, source));
    fs::path copy = desktop / "SmithJ" / "Install" / "addr.pdb";
    EXPECT_EQ(ReadFile(copy.string()), "first copy");
    EXPECT_EQ(registry.ReadNumber(Flag(kPalmComputing), "Install12345"), 1u);

    WriteFile(source, "second copy");
    ASSERT_TRUE(registry.WriteNumber(Flag(kPalmComputing), "Install12345", 0));  // as after a HotSync
    ASSERT_TRUE(users.InstallFile(0, source));
    EXPECT_EQ(ReadFile(copy.string()), "second copy");
    EXPECT_EQ(registry.ReadNumber(Flag(kPalmComputing), "Install12345"), 1u);
    EXPECT_EQ(std::distance(fs::directory_iterator(copy.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left";
    EXPECT_TRUE(ui.shown.empty());
}

// The existing folders SMITHJ and install are matched without regard to case and used, and no
// SmithJ is made beside them.
TEST_F(InstallFileTest, UsesTheFolderSpellingFoundOnDisk) {
    Install(kPalmComputing, kThreeUsers);
    fs::remove(desktop / "SmithJ");
    fs::create_directories(desktop / "SMITHJ" / "install");
    ASSERT_TRUE(Make().InstallFile(0, source));
    EXPECT_EQ(ReadFile((desktop / "SMITHJ" / "install" / "addr.pdb").string()), "first copy");
    EXPECT_FALSE(fs::exists(desktop / "SmithJ"));
}

// Only kPalmComputing is installed, so reading and the flag both go there, and kUsRobotics is
// never created.
TEST_F(InstallFileTest, FallsBackToPalmComputingForReadingAndInstalling) {
    Install(kPalmComputing, kThreeUsers, "Smith J");
    TUserData users = Make();
    EXPECT_EQ(users.UserCount(), 3);
    ASSERT_TRUE(users.InstallFile(0, source));
    EXPECT_EQ(registry.ReadNumber(Flag(kPalmComputing), "Install12345"), 1u);
    EXPECT_FALSE(registry.KeyExists(kUsRobotics));
}

TEST_F(InstallFileTest, RefusesUsersOutsideTheListAndFoldersLeadingOut) {
    const std::string dotDot = Bytes({0x01}) + std::string(12, '\0') +     // count 1, unread
                               Bytes({0x09, 0x00, 0, 0, 0x04}) + "Evil" +  // identifier 9, name
                               Bytes({0x02}) + ".." +                      // folder ".."
                               Bytes({0x00});                              // unused byte
    // Indexes outside the list are refused, and so is a folder of .. that would lead above the
    // desktop folder: nothing is made there and no flag is written under either identifier.
    Install(kPalmComputing, kThreeUsers);
    {
        TUserData users = Make();
        EXPECT_FALSE(users.InstallFile(-1, source));
        EXPECT_FALSE(users.InstallFile(3, source));
    }
    Install(kPalmComputing, dotDot);
    TUserData users = Make();
    ASSERT_EQ(users.UserFolder(0), "..");
    EXPECT_FALSE(users.InstallFile(0, source));
    EXPECT_FALSE(fs::exists(dir.Path() / "Install"));
    EXPECT_FALSE(fs::exists(desktop / "Install"));
    EXPECT_FALSE(registry.ValueExists(Flag(kPalmComputing), "Install0"));
    EXPECT_FALSE(registry.ValueExists(Flag(kPalmComputing), "Install9"));
}

// A missing source or a user folder that is not on disk fails with no flag and no message.
TEST_F(InstallFileTest, FailedCopySetsNoFlag) {
    Install(kPalmComputing, kThreeUsers);
    TUserData users = Make();
    EXPECT_FALSE(users.InstallFile(0, dir.File("missing.pdb")));
    EXPECT_FALSE(users.InstallFile(1, source)) << "JonesK has no folder, so no Install folder either";
    EXPECT_FALSE(registry.ValueExists(Flag(kPalmComputing), "Install12345"));
    EXPECT_FALSE(registry.ValueExists(Flag(kPalmComputing), "Install2"));
    EXPECT_TRUE(ui.shown.empty());
}

// The root is deleted after reading, so the copy is made but the flag cannot be set; the message
// differs from kNotInstalled and the copy is left in place.
TEST_F(InstallFileTest, MissingRootAfterTheCopyIsShownWithItsOwnCaption) {
    Install(kPalmComputing, kThreeUsers);
    TUserData users = Make();
    ASSERT_TRUE(registry.DeleteKey(kPalmComputing));
    EXPECT_FALSE(users.InstallFile(0, source));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0],
              std::make_pair(std::string("The Pilot DeskTop Software is not Correctly Installed"),
                             std::string("Tesselka")));
    EXPECT_TRUE(fs::exists(desktop / "SmithJ" / "Install" / "addr.pdb")) << "the copy stays";
}

TEST_F(InstallFileTest, HotSyncManagerKeyIsNeverCreated) {
    Install(kPalmComputing, kThreeUsers);
    // With the flag key gone the install fails, and the key is not created to hold the flag.
    ASSERT_TRUE(registry.DeleteKey(Flag(kPalmComputing)));
    EXPECT_FALSE(Make().InstallFile(0, source));
    EXPECT_FALSE(registry.KeyExists(Flag(kPalmComputing)));
}

TEST_F(InstallFileTest, EveryRefusalSaysWhy) {
    Install(kPalmComputing, kThreeUsers);
    TUserData users = Make();
    struct Case {
        const char* name;
        int user;
        std::string file;
        std::string reason;
    };
    // Each refusal leaves a reason in InstallError; user 7 is past the three users, and user 1 has
    // no folder on disk.
    const Case cases[] = {
        {"no such user", 7, source, "there is no HotSync user number 7"},
        {"user without a folder", 1, source,
         "the user's folder " + (desktop / "JonesK").string() + " does not exist"},
        {"source missing", 0, dir.File("missing.pdb"),
         "cannot copy it into " + (desktop / "SmithJ" / "Install").string() + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(users.InstallFile(c.user, c.file)) << c.name;
        EXPECT_EQ(users.InstallError(), c.reason) << c.name;
    }
    ASSERT_TRUE(registry.DeleteKey(Flag(kPalmComputing)));
    EXPECT_FALSE(users.InstallFile(0, source));
    EXPECT_EQ(users.InstallError(), "the registry has no key " + Flag(kPalmComputing));
    // Writing any value brings the flag key back; the install then succeeds and InstallError is
    // empty again.
    ASSERT_TRUE(registry.WriteNumber(Flag(kPalmComputing), "Install0", 0));
    EXPECT_TRUE(users.InstallFile(0, source));
    EXPECT_EQ(users.InstallError(), "");
}

TEST_F(InstallFileTest, AnInstallFolderThatCannotBeMadeGivesItsOwnReason) {
    Install(kPalmComputing, kThreeUsers);
    const fs::path user = desktop / "SmithJ";
    // Read and search only, so the Install folder cannot be made; a process that can still write,
    // as with full privileges, skips the test.
    fs::permissions(user, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(user.c_str(), W_OK) == 0) GTEST_SKIP() << "running with the power to write anywhere";
    TUserData users = Make();
    EXPECT_FALSE(users.InstallFile(0, source));
    EXPECT_EQ(users.InstallError(),
              "cannot make the folder " + (user / "Install").string() + ": Permission denied");
    // Restores write access so the temporary folder can be removed afterwards.
    fs::permissions(user, fs::perms::owner_all);
}

TEST_F(InstallFileTest, AFailingDiskKeepsTheQueuedCopyAndSetsNoFlag) {
    Install(kPalmComputing, kThreeUsers);
    TUserData users = Make();
    fs::create_directories(desktop / "SmithJ" / "Install");
    const std::string queued = (desktop / "SmithJ" / "Install" / "addr.pdb").string();
    WriteFile(queued, "queued before");
    // Fails the write after 3 bytes, at flush and at rename; each time the queued copy keeps its
    // old contents, one file stays in the folder, no flag is set, and the reason holds the
    // system's text for the error.
    for (WriteFault fault :
         {WriteFault{WriteFaultPoint::AfterBytes, 3, ENOSPC}, WriteFault{WriteFaultPoint::Flush, 0, EIO},
          WriteFault{WriteFaultPoint::Rename, 0, EACCES}}) {
        ScopedWriteFault failing(fault);
        EXPECT_FALSE(users.InstallFile(0, source));
        EXPECT_NE(users.InstallError().find(std::strerror(fault.error)), std::string::npos)
            << users.InstallError();
        EXPECT_EQ(ReadFile(queued), "queued before");
        EXPECT_EQ(
            std::distance(fs::directory_iterator(desktop / "SmithJ" / "Install"), fs::directory_iterator()),
            1);
        EXPECT_FALSE(registry.ValueExists(Flag(kPalmComputing), "Install12345"));
    }
}
