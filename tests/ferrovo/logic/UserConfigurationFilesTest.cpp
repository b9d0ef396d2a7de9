// The file-manager entries against the user's own files: uca.xml and mimeapps.list
// come back byte for byte, a file that is not ours (a script of the same name, a
// link, a read-only file) is neither written nor removed, new files start from the
// system's, what was made goes again, and registrations at the same time lose
// nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "ferrovo/logic/FileManagerMenus.h"
#include "ferrovo/logic/filemanagers/MimeApps.h"
#include "ferrovo/logic/filemanagers/ThunarActions.h"
#include "support/TestEnvironment.h"

using namespace vel;
namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "/opt/conv/ferrovo";

const std::vector<std::string> kOurIds = {"ferrovo-make-pilot-doc",   "ferrovo-make-text-file",
                                          "ferrovo-make-pilot-db",    "ferrovo-make-csv-file",
                                          "ferrovo-update-pilot-pdb", "ferrovo-update-pilot-prc"};

constexpr const char* kUserAction =
    "<action>\n"
    "\t<icon>utilities-terminal</icon>\n"
    "\t<name>Open Terminal Here</name>\n"
    "\t<submenu></submenu>\n"
    "\t<unique-id>1234567890-1</unique-id>\n"
    "\t<command>printf 'a&#13;b' &amp;&amp; exo-open %f</command>\n"
    "\t<description/>\n"
    "\t<patterns>*</patterns>\n"
    "\t<directories/>\n"
    "</action>";

std::string Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return std::to_string(n);
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Runs each job in a child process of its own, all at once; true when every one ended
// with true.
bool RunAtOnce(const std::vector<std::function<bool()>>& jobs) {
    std::vector<pid_t> children;
    for (const auto& job : jobs) {
        pid_t child = ::fork();
        if (child == 0) ::_exit(job() ? 0 : 1);
        children.push_back(child);
    }
    bool ok = true;
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}

class UserConfigurationFilesTest : public testing::Test {
protected:
    void SetUp() override {
        const char* dirs = std::getenv("XDG_CONFIG_DIRS");
        savedConfigDirs = dirs ? dirs : "";
        ::setenv("XDG_CONFIG_DIRS", (dir.File("xdg-none") + ":" + SystemFolder()).c_str(), 1);
        fs::create_directories(dir.File("home"));
        // The install group as the user's default application, so that it changes
        // mimeapps.list too.
        menus.SetInstallIsDefault(true);
    }
    void TearDown() override { ::setenv("XDG_CONFIG_DIRS", savedConfigDirs.c_str(), 1); }

    std::string savedConfigDirs;
    TempDir dir;
    DesktopFolders folders{dir.File("home/data"), dir.File("home/config")};
    Registry registry{dir.File("registry.reg")};
    std::ostringstream err;
    SilentFailures failures{err};
    FrontEndSettings settings{registry, failures};
    FileManagerMenus menus{settings, kProgram, folders};

    std::string SystemFolder() { return dir.File("xdg"); }
    std::string Data(const std::string& relative) { return folders.dataHome + "/" + relative; }
    std::string Uca() { return folders.configHome + "/Thunar/uca.xml"; }
    std::string MimeApps() { return folders.configHome + "/mimeapps.list"; }
    void Put(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        WriteFile(path, text);
    }
    void InstallAll() {
        for (MenuGroup group : kMenuGroups)
            EXPECT_TRUE(menus.Install(group)) << GroupName(group) << err.str();
    }
    void RemoveAll() {
        for (MenuGroup group : kMenuGroups) EXPECT_TRUE(menus.Remove(group)) << GroupName(group) << err.str();
    }
};

// Every part of the user's file stays as it was written: the declaration, a DOCTYPE,
// a namespace, character references, an element written open and closed, CR LF.
TEST_F(UserConfigurationFilesTest, TheUsersUcaXmlComesBackByteForByteAndDoesNotGrowOnRewrites) {
    struct Case {
        const char* label;
        std::string text;
        std::size_t userActions = 1;
    } cases[] = {
        {"doctype",
         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE actions>\n<actions>\n") +
             kUserAction + "\n</actions>\n"},
        {"namespace", std::string("<?xml version=\"1.0\"?>\n<actions xmlns=\"http://example.org/uca\">\n") +
                          kUserAction + "\n</actions>\n"},
        {"one line, no line break at the end", std::string("<actions>") + kUserAction + "</actions>"},
        {"CR LF, comments, a byte-order mark",
         "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\r\n<!-- mine -->\r\n<actions >\r\n  <!-- x "
         "-->\r\n  " +
             std::string(kUserAction) +
             "\r\n  "
             "<action><unique-id>2</unique-id><name>\xC3\xA9t\xC3\xA9</name></action>\r\n</actions>\r\n",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Put(Uca(), c.text);
        ASSERT_TRUE(menus.Install(MenuGroup::Doc)) << err.str();
        ASSERT_TRUE(menus.Install(MenuGroup::Update)) << err.str();
        std::string once = ReadFile(Uca());
        EXPECT_NE(once.find(kUserAction), std::string::npos) << once;
        ASSERT_TRUE(menus.Install(MenuGroup::Doc));
        ASSERT_TRUE(menus.Install(MenuGroup::Update));
        EXPECT_EQ(ReadFile(Uca()), once) << "a rewrite changes nothing";
        EXPECT_EQ(Count(once, "xmlns"), Count(c.text, "xmlns"));
        EXPECT_EQ(ThunarActionIds(Uca()).size(), c.userActions + 4);

        ASSERT_TRUE(menus.Remove(MenuGroup::Doc));
        ASSERT_TRUE(menus.Remove(MenuGroup::Update));
        EXPECT_EQ(ReadFile(Uca()), c.text);
    }
    EXPECT_EQ(err.str(), "");
}

// A list of nothing but white space is written whole, and given back as it was.
TEST_F(UserConfigurationFilesTest, BlankListsComeBackAsTheyWere) {
    Put(Uca(), "\n");
    Put(MimeApps(), "");
    ASSERT_TRUE(menus.Install(MenuGroup::Doc));
    ASSERT_TRUE(menus.Install(MenuGroup::Install));
    EXPECT_EQ(ThunarActionIds(Uca()).size(), 2u);
    EXPECT_EQ(DefaultApplication(MimeApps(), "application/x-pilot-doc"), "ferrovo-install.desktop;");
    RemoveAll();
    EXPECT_EQ(ReadFile(Uca()), "\n");
    EXPECT_EQ(ReadFile(MimeApps()), "");
}

TEST_F(UserConfigurationFilesTest, OurActionsAreWrittenInOneFormWhateverTheFileHeld) {
    ASSERT_TRUE(menus.Install(MenuGroup::Db));
    std::string fresh = ReadFile(Uca());
    auto ours = [](const std::string& text) {
        auto from = text.find("<action>");
        return text.substr(from, text.rfind("</action>") - from);
    };
    Put(Uca(), std::string("<actions>") + kUserAction + "</actions>");
    ASSERT_TRUE(menus.Install(MenuGroup::Db));
    std::string text = ReadFile(Uca());
    std::string user = std::string("<actions>") + kUserAction;
    ASSERT_EQ(text.rfind(user, 0), 0u);
    EXPECT_EQ(ours(text.substr(user.size())), ours(fresh));
}

TEST_F(UserConfigurationFilesTest, AUcaXmlThatCannotBeReadIsToldAndSkipped) {
    fs::create_directories(Uca());  // a folder where the file should be
    EXPECT_NO_THROW(EXPECT_TRUE(menus.Install(MenuGroup::Doc)));
    EXPECT_NE(err.str().find(Uca()), std::string::npos) << err.str();
    EXPECT_TRUE(fs::is_regular_file(Data("nemo/actions/ferrovo-make-pilot-doc.nemo_action")));
    EXPECT_NO_THROW(EXPECT_TRUE(menus.Remove(MenuGroup::Doc)));
    EXPECT_TRUE(fs::is_directory(Uca()));
}

// A uca.xml Thunar could not read either is left as it is, with what it holds told.
TEST_F(UserConfigurationFilesTest, AUcaXmlThatIsNoActionsListIsToldForWhatItHolds) {
    const struct {
        const char* name;
        std::string text;
        std::string told;
    } cases[] = {
        {"Latin-1", "<?xml version=\"1.0\"?>\n<actions><action><name>Caf\xe9</name></action></actions>\n",
         "is not UTF-8 text, the only text Thunar reads"},
        {"no actions list", "<?xml version=\"1.0\"?>\n<menu/>\n",
         "holds no list of actions (<actions>...</actions>) that Thunar reads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(Uca(), c.text);
        err.str("");
        SilentFailures fresh(err);
        FrontEndSettings freshSettings(registry, fresh);
        FileManagerMenus freshMenus(freshSettings, kProgram, folders);
        EXPECT_TRUE(freshMenus.Install(MenuGroup::Doc));
        EXPECT_NE(err.str().find("ferrovo: " + Uca() + " " + c.told +
                                 ": left as it is, without Ferrovo's entries\n"),
                  std::string::npos)
            << err.str();
        EXPECT_EQ(err.str().find("Invalid argument"), std::string::npos) << err.str();
        EXPECT_EQ(ReadFile(Uca()), c.text);
        EXPECT_TRUE(freshMenus.Remove(MenuGroup::Doc));
    }
}

// Thunar reads only the user's file once there is one: a new one starts from the
// system's, so its actions stay, and goes again when only that is left.
TEST_F(UserConfigurationFilesTest, ANewUcaXmlStartsFromTheSystemsAndGoesAgain) {
    std::string system = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n") +
                         kUserAction + "\n</actions>\n";
    Put(SystemFolder() + "/Thunar/uca.xml", system);
    ASSERT_TRUE(menus.Install(MenuGroup::Doc));
    std::vector<std::string> expected = {"1234567890-1", "ferrovo-make-pilot-doc", "ferrovo-make-text-file"};
    EXPECT_EQ(ThunarActionIds(Uca()), expected);
    ASSERT_TRUE(menus.Remove(MenuGroup::Doc));
    EXPECT_FALSE(fs::exists(Uca()));
    EXPECT_EQ(ReadFile(SystemFolder() + "/Thunar/uca.xml"), system);
}

// Thunar rewrites uca.xml in its own form when it starts: the file made for the
// entries still goes when only the system's actions are left in it, so that it does
// not hide the system file from then on. One the user added an action to stays.
TEST_F(UserConfigurationFilesTest, AUcaXmlThunarRewroteGoesWhenOnlyTheSystemsActionsAreLeft) {
    std::string system = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n") +
                         kUserAction + "\n</actions>\n";
    Put(SystemFolder() + "/Thunar/uca.xml", system);
    for (bool userAdded : {false, true}) {
        ASSERT_TRUE(menus.Install(MenuGroup::Doc));
        // As Thunar writes it back: another form, the same actions (and one of the user's).
        std::string rewritten = ReadFile(Uca());
        for (std::string::size_type at; (at = rewritten.find('\t')) != std::string::npos;)
            rewritten.replace(at, 1, "  ");
        rewritten.insert(rewritten.find('\n') + 1, "<!-- written by Thunar -->\n");
        if (userAdded)
            rewritten.insert(rewritten.rfind("</actions>"),
                             "<action><name>Mine</name><unique-id>42-1</unique-id><command>true</command>"
                             "<patterns>*</patterns></action>\n");
        WriteFile(Uca(), rewritten);
        ASSERT_TRUE(menus.Remove(MenuGroup::Doc));
        EXPECT_EQ(fs::exists(Uca()), userAdded);
        EXPECT_EQ(ReadFile(SystemFolder() + "/Thunar/uca.xml"), system);
    }
    std::vector<std::string> kept = {"1234567890-1", "42-1"};
    EXPECT_EQ(ThunarActionIds(Uca()), kept);
}

TEST_F(UserConfigurationFilesTest, AMimeAppsListWithAByteOrderMarkAndCrLfKeepsOneSectionAndComesBack) {
    const std::string text =
        "\xEF\xBB\xBF[Default Applications]\r\ntext/html=org.example.Browser.desktop;\r\n"
        "application/vnd.palm=org.example.PalmTool.desktop;\r\n";
    Put(MimeApps(), text);
    ASSERT_TRUE(menus.Install(MenuGroup::Install));
    std::string during = ReadFile(MimeApps());
    EXPECT_EQ(Count(during, "[Default Applications]"), "1") << during;
    EXPECT_EQ(DefaultApplication(MimeApps(), "application/x-pilot-doc"), "ferrovo-install.desktop;");
    EXPECT_EQ(Count(during, "\r\n"), Count(during, "\n")) << "CR LF kept throughout";
    ASSERT_TRUE(menus.Remove(MenuGroup::Install));
    EXPECT_EQ(ReadFile(MimeApps()), text);
}

// Exactly what was there comes back, and only what was added goes: a type's line of
// an empty value or with spaces, a section made for the defaults with the blank line
// before it, a list whose lines end in CR alone.
TEST_F(UserConfigurationFilesTest, EveryMimeAppsListComesBackExactly) {
    const std::string lists[] = {
        "[Default Applications]\napplication/x-jfile-database=\ntext/html=org.example.Browser.desktop;\n",
        std::string("[Default Applications]\r\napplication/x-velmora-database = ") +
            "\r\ntext/html=org.example.Browser.desktop;\r\n",
        "[Added Associations]\ntext/plain=org.example.Editor.desktop;\n",
        "[Added Associations]\ntext/plain=org.example.Editor.desktop;",
        "[Added Associations]\ntext/plain=org.example.Editor.desktop;\n\n",
        "# only a comment\n",
        "[Default Applications]\rtext/html=org.example.Browser.desktop;\r",
        "[Added Associations]\rtext/plain=org.example.Editor.desktop;\r",
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list);
        Put(MimeApps(), list);
        ASSERT_TRUE(menus.Install(MenuGroup::Install)) << err.str();
        std::string during = ReadFile(MimeApps());
        for (const char* type :
             {"application/x-velmora-database", "application/x-pilot-doc", "application/x-jfile-database"})
            EXPECT_EQ(DefaultApplication(MimeApps(), type), "ferrovo-install.desktop;") << type << during;
        EXPECT_EQ(Count(during, "[Default Applications]"), "1") << during;
        if (list.find('\n') == std::string::npos) {
            EXPECT_EQ(Count(during, "\n"), "0") << during;
        }
        ASSERT_TRUE(menus.Remove(MenuGroup::Install)) << err.str();
        EXPECT_EQ(ReadFile(MimeApps()), list);
    }
}

TEST_F(UserConfigurationFilesTest, ReadOnlyListsAreLeftAsTheyAreAndThatIsTold) {
    const std::string uca = std::string("<actions>") + kUserAction + "</actions>";
    const std::string mimeapps = "[Default Applications]\ntext/html=org.example.Browser.desktop;";
    Put(Uca(), uca);
    Put(MimeApps(), mimeapps);
    ::chmod(Uca().c_str(), 0444);
    ::chmod(MimeApps().c_str(), 0444);
    EXPECT_TRUE(menus.Install(MenuGroup::Doc)) << "only Thunar's entries are left out";
    EXPECT_TRUE(menus.Install(MenuGroup::Install)) << "only the default applications are left out";
    for (const auto& [path, text] : {std::pair{Uca(), uca}, std::pair{MimeApps(), mimeapps}}) {
        EXPECT_EQ(ReadFile(path), text);
        EXPECT_EQ(ModeOf(path), 0444u);
        EXPECT_NE(err.str().find(path + " is read-only"), std::string::npos) << err.str();
    }
    EXPECT_TRUE(menus.Remove(MenuGroup::Doc));
    EXPECT_TRUE(menus.Remove(MenuGroup::Install));
    EXPECT_EQ(ReadFile(Uca()), uca);
    EXPECT_EQ(ReadFile(MimeApps()), mimeapps);
}

// The user's own script of one of our names, and one of ours the user has since
// rewritten, are theirs: neither written nor removed, and that is told.
TEST_F(UserConfigurationFilesTest, AFileThatIsNotOursIsNeitherWrittenNorRemoved) {
    const std::string script = Data("nautilus/scripts/Make Pilot Doc...");
    Put(script, "#!/bin/sh\necho my own\n");
    ASSERT_TRUE(menus.Install(MenuGroup::Doc));
    EXPECT_EQ(ReadFile(script), "#!/bin/sh\necho my own\n");
    EXPECT_NE(err.str().find(script + " is not Ferrovo's"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::exists(Data("nautilus/scripts/Make Text File...")));

    const std::string changed = Data("nemo/actions/ferrovo-make-text-file.nemo_action");
    Put(changed, "[Nemo Action]\nName=Mine now\n");
    ASSERT_TRUE(menus.Remove(MenuGroup::Doc));
    EXPECT_EQ(ReadFile(script), "#!/bin/sh\necho my own\n");
    EXPECT_EQ(ReadFile(changed), "[Nemo Action]\nName=Mine now\n");
    EXPECT_NE(err.str().find(changed + " was changed"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(Data("nautilus/scripts/Make Text File...")));
}

// Files kept elsewhere and linked in (as stow does) before they exist: the links are
// the user's and stay; what was written through them goes again.
TEST_F(UserConfigurationFilesTest, LinksToFilesNotMadeYetStayLinks) {
    fs::create_directories(dir.File("dotfiles/Thunar"));
    fs::create_directories(folders.configHome + "/Thunar");
    fs::create_symlink(dir.File("dotfiles/mimeapps.list"), MimeApps());
    fs::create_symlink(dir.File("dotfiles/Thunar/uca.xml"), Uca());
    ASSERT_TRUE(menus.Install(MenuGroup::Doc)) << err.str();
    ASSERT_TRUE(menus.Install(MenuGroup::Install)) << err.str();
    EXPECT_TRUE(fs::is_symlink(Uca()));
    EXPECT_TRUE(fs::is_symlink(MimeApps()));
    EXPECT_EQ(ThunarActionIds(dir.File("dotfiles/Thunar/uca.xml")).size(), 2u);
    EXPECT_EQ(DefaultApplication(dir.File("dotfiles/mimeapps.list"), "application/x-pilot-doc"),
              "ferrovo-install.desktop;");

    RemoveAll();
    EXPECT_TRUE(fs::is_symlink(Uca()));
    EXPECT_TRUE(fs::is_symlink(MimeApps()));
    EXPECT_FALSE(fs::exists(dir.File("dotfiles/Thunar/uca.xml"))) << "no empty file left behind the link";
    EXPECT_FALSE(fs::exists(dir.File("dotfiles/mimeapps.list")));
}

TEST_F(UserConfigurationFilesTest, FoldersAndTheMimeDatabaseMadeForTheEntriesGoAgain) {
    InstallAll();
    EXPECT_TRUE(fs::exists(Data("mime/packages/ferrovo.xml")));
    RemoveAll();
    EXPECT_FALSE(fs::exists(folders.dataHome)) << "nothing of ours left in it";
    EXPECT_FALSE(fs::exists(folders.configHome));
    EXPECT_TRUE(fs::exists(dir.File("home")));
}

TEST_F(UserConfigurationFilesTest, FoldersThatWereThereStayAndSoDoesTheUsersMimeDatabase) {
    const std::string package =
        "<?xml version=\"1.0\"?>\n<mime-info "
        "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-example\"><glob "
        "pattern=\"*.example\"/></mime-type>\n</mime-info>\n";
    Put(Data("mime/packages/example.xml"), package);
    fs::create_directories(Data("nautilus/scripts"));
    InstallAll();
    RemoveAll();
    EXPECT_EQ(ReadFile(Data("mime/packages/example.xml")), package);
    EXPECT_TRUE(fs::is_directory(Data("nautilus/scripts")));
    EXPECT_FALSE(fs::exists(Data("kio")));
    EXPECT_FALSE(fs::exists(Data("applications")));
}

// The registry cannot keep the record: nothing of the user's is touched and the
// group fails.
TEST_F(UserConfigurationFilesTest, WithoutARecordNoUserFileIsTouched) {
    const std::string mimeapps =
        "[Default Applications]\napplication/vnd.palm=org.example.PalmTool.desktop;\n";
    Put(MimeApps(), mimeapps);
    registry.WriteString("HKEY_CURRENT_USER\\Software\\Other", "Kept", "1");
    ::chmod(registry.Path().c_str(), 0444);
    EXPECT_FALSE(menus.Install(MenuGroup::Install));
    EXPECT_EQ(ReadFile(MimeApps()), mimeapps);
    EXPECT_FALSE(fs::exists(Data("applications/ferrovo-install.desktop")));
    EXPECT_FALSE(fs::exists(Data("mime/packages/ferrovo.xml")));
    EXPECT_FALSE(fs::exists(Uca()));
}

// Four programs at once, each installing one group again and again, then each
// removing its own: nothing is lost, and the user's files come back as they were.
TEST_F(UserConfigurationFilesTest, RegistrationsAtTheSameTimeLoseNothing) {
    const std::string uca = std::string("<actions>\n") + kUserAction + "\n</actions>\n";
    const std::string mimeapps =
        "[Default Applications]\napplication/vnd.palm=org.example.PalmTool.desktop;\n";
    Put(Uca(), uca);
    Put(MimeApps(), mimeapps);
    auto each = [&](bool install) {
        std::vector<std::function<bool()>> jobs;
        jobs.reserve(kMenuGroups.size());
        for (MenuGroup group : kMenuGroups) {
            jobs.push_back([this, group, install] {
                Registry ownRegistry(registry.Path());
                SilentFailures quiet(err);
                FrontEndSettings own(ownRegistry, quiet);
                FileManagerMenus ownMenus(own, kProgram, folders);
                ownMenus.SetInstallIsDefault(true);
                for (int round = 0; round < (install ? 6 : 1); ++round)
                    if (!(install ? ownMenus.Install(group) : ownMenus.Remove(group))) return false;
                return true;
            });
        }
        return RunAtOnce(jobs);
    };
    ASSERT_TRUE(each(true));
    std::vector<std::string> ids = ThunarActionIds(Uca());
    std::vector<std::string> expected = kOurIds;
    expected.push_back("ferrovo-open-in-spreadsheet");
    EXPECT_EQ(ids.size(), expected.size() + 1);
    for (const auto& id : expected) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    for (MenuGroup group : kMenuGroups) EXPECT_TRUE(menus.IsInstalled(group)) << GroupName(group);
    // The user's own default stays; the install group takes the types it means.
    EXPECT_EQ(DefaultApplication(MimeApps(), "application/vnd.palm"), "org.example.PalmTool.desktop;");
    EXPECT_EQ(DefaultApplication(MimeApps(), "application/x-velmora-database"), "ferrovo-install.desktop;");

    ASSERT_TRUE(each(false));
    EXPECT_EQ(ReadFile(Uca()), uca);
    EXPECT_EQ(ReadFile(MimeApps()), mimeapps);
    EXPECT_FALSE(fs::exists(Data("mime/packages/ferrovo.xml")));
}

// The read-modify-write of uca.xml itself holds its lock: programs adding actions of
// their own at once all keep theirs.
TEST_F(UserConfigurationFilesTest, ChangesOfUcaXmlAtTheSameTimeAllStay) {
    Put(Uca(), std::string("<actions>\n") + kUserAction + "\n</actions>\n");
    std::vector<std::function<bool()>> jobs;
    jobs.reserve(6);
    for (int n = 0; n < 6; ++n) {
        jobs.push_back([this, n] {
            std::string id = "job-" + std::to_string(n);
            for (int round = 0; round < 15; ++round) {
                int error = 0;
                if (!UpdateThunarActions(Uca(), {{id, id, "true", "*", {}}}, {id}, error)) return false;
            }
            return true;
        });
    }
    ASSERT_TRUE(RunAtOnce(jobs));
    EXPECT_EQ(ThunarActionIds(Uca()).size(), 7u);
}

}  // namespace
