// `cmake --install` into a private prefix, as a package or an administrator installs the
// programs: every file in its place, the desktop entries and AppStream files valid for
// the desktop's own validators, the manual pages rendering, the MIME package the same
// as the one the front-end installs per user, and the installed programs working from
// there: Ferrovo finds the converters beside itself and registers menus that start the
// installed copy.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ferrovo/logic/FrontEndSettings.h"
#include "ferrovo/logic/Settings.h"
#include "ferrovo/logic/SilentFailures.h"
#include "ferrovo/logic/filemanagers/MimePackage.h"
#include "platform/Registry.h"
#include "support/TestEnvironment.h"

// The process's own environment, which RunProgram copies to build each child's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Result of one child run: status is the exit code, or -1 when the program could not be started or
// did not exit normally; out and err hold everything it wrote to standard output and standard
// error.
struct ChildRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a program from an argument list (no shell) with the environment changed as
// given ("NAME=value" sets, "NAME=" alone removes), and takes both outputs.
ChildRun RunProgram(std::vector<std::string> args, const std::vector<std::string>& changes = {}) {
    // The child's environment starts as this process's, minus every entry whose name matches one
    // of the changes.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool changed = false;
        for (const auto& change : changes)
            if (entry.compare(0, change.find('=') + 1, change, 0, change.find('=') + 1) == 0) changed = true;
        if (!changed) env.push_back(entry);
    }
    // Only changes with a value are added back. A bare "NAME=" leaves the variable absent rather
    // than set to an empty string.
    for (const auto& change : changes)
        if (change.back() != '=') env.push_back(change);

    // Outputs go to files rather than pipes, so a child that writes a lot cannot block while the
    // parent sits in waitpid. The files are read only after the child has exited.
    TempDir outputs;
    std::string outFile = outputs.File("out"), errFile = outputs.File("err");
    // argv and envp point into the strings held by args and env, which is why args is taken by
    // value and not const. Both vectors must stay alive until the spawn returns.
    std::vector<char*> argv, envp;
    argv.reserve(args.size() + 1);
    envp.reserve(env.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard input is /dev/null, so a program that reads input sees end of file at once instead
    // of waiting.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    ChildRun run;
    pid_t child = 0;
    // posix_spawnp searches PATH for bare names such as "man" or "desktop-file-validate". Absolute
    // paths built with At are used as given.
    int error = posix_spawnp(&child, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // When the spawn fails, status stays -1 and err names the program, so a missing tool shows up
    // as a failed expectation carrying that message.
    if (error != 0) {
        run.err = "cannot start " + args[0];
        return run;
    }
    int status = 0;
    // Retries when a signal interrupts the wait, so the child is always reaped before its output
    // files are read.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal is reported as -1. A normal exit with code 2 gives status 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(outFile);
    run.err = ReadFile(errFile);
    return run;
}

// The value of a key in the [Desktop Entry] group of a desktop file.
std::string DesktopValue(const std::string& text, const std::string& key) {
    std::smatch m;
    std::regex line("(^|\n)" + key + "=([^\n]*)");
    return std::regex_search(text, m, line) ? m[2].str() : std::string("<none>");
}

// Lists only the direct entries of the folder, files and folders alike. A missing folder gives an
// empty set instead of an exception, so the test reports a plain mismatch.
std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
    return names;
}

// Square icon sizes, each expected in its own hicolor folder named "NxN", e.g. 48 gives "48x48".
const std::vector<int> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// One install for the whole suite, into a prefix of the test run.
class InstallTree : public testing::Test {
protected:
    // The install runs once, before the first test. Its result is kept rather than asserted here,
    // so that every test can report the install's output. Both objects live behind static pointers
    // because this hook runs without a test object.
    static void SetUpTestSuite() {
        prefix_ = new TempDir;
        installRun_ = new ChildRun(RunProgram(
            {VELMORA_CMAKE_COMMAND, "--install", VELMORA_BINARY_DIR, "--prefix", prefix_->Path().string()}));
    }
    // Frees the install result and the prefix after the last test, in reverse order of creation.
    static void TearDownTestSuite() {
        delete installRun_;
        delete prefix_;
    }
    // Stops each test at once when the install failed and prints its output, instead of piling up
    // failures against a missing tree.
    void SetUp() override { ASSERT_EQ(installRun_->status, 0) << installRun_->out << installRun_->err; }

    // fs::canonical resolves symbolic links in the temporary path, so expected paths compare equal
    // to fully resolved ones. It also requires the prefix to exist.
    static fs::path Prefix() { return fs::canonical(prefix_->Path()); }
    // Absolute path inside the prefix, e.g. At("bin/ferrovo") gives "<prefix>/bin/ferrovo".
    static std::string At(const std::string& relative) { return (Prefix() / relative).string(); }

    static TempDir* prefix_;
    static ChildRun* installRun_;
};

TempDir* InstallTree::prefix_ = nullptr;
ChildRun* InstallTree::installRun_ = nullptr;

// The files a system-wide install holds, from the list the package is checked against.
std::vector<std::string> ListedFiles() {
    // Reads packaging/installed-files from the source tree, one path per line, skipping blank
    // lines and lines starting with '#'. A final line with no newline is still taken, because end
    // falls back to the list's size. For example, "# icons\nbin/ferrovo\n\nbin/makedoc" gives two
    // entries.
    std::vector<std::string> files;
    std::string list = ReadFile(std::string(VELMORA_SOURCE_DIR) + "/packaging/installed-files");
    std::size_t at = 0;
    while (at < list.size()) {
        std::size_t end = list.find('\n', at);
        if (end == std::string::npos) end = list.size();
        std::string line = list.substr(at, end - at);
        if (!line.empty() && line[0] != '#') files.push_back(line);
        at = end + 1;
    }
    return files;
}

// Every non-folder entry below root, as a path relative to root, e.g. "bin/ferrovo".
std::set<std::string> AllFilesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
    return files;
}

TEST_F(InstallTree, PutsEveryListedFileInItsPlaceAndNothingElse) {
    std::vector<std::string> expected = ListedFiles();
    // Checks that a real list was read. An empty one would let the per-file checks below pass
    // without checking anything.
    ASSERT_GE(expected.size(), 20u);
    for (int size : kIconSizes) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_NE(std::find(expected.begin(), expected.end(),
                            "share/icons/hicolor/" + folder + "/apps/velmora.png"),
                  expected.end())
            << folder << " is listed";
    }
    for (const auto& file : expected) EXPECT_TRUE(fs::is_regular_file(At(file))) << file;
    for (const char* program : {"velconv", "ferrovo", "makedoc", "jconv95"}) {
        auto perms = fs::status(At(std::string("bin/") + program)).permissions();
        EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << program << " is executable by everyone";
    }
    // Set equality fails both for installed files missing from the list and for listed files the
    // install left out.
    EXPECT_EQ(AllFilesUnder(Prefix()), std::set<std::string>(expected.begin(), expected.end()))
        << "the list and the install agree";
}

TEST_F(InstallTree, IconSizesAreRenderedPicturesOfTheirSize) {
    for (int size : kIconSizes) {
        std::string folder = std::to_string(size) + "x" + std::to_string(size);
        std::string png = ReadFile(At("share/icons/hicolor/" + folder + "/apps/velmora.png"));
        // At least 24 bytes are needed, so that the reads at offsets 16 to 23 stay inside the
        // file.
        ASSERT_GE(png.size(), 24u) << folder;
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << folder;
        // The IHDR chunk: width and height, big-endian, at offsets 16 and 20.
        auto be32 = [&](std::size_t at) {
            // Each byte goes through unsigned char so that values of 0x80 and above are not
            // sign-extended. For example, 256 is stored as 00 00 01 00: the 8-byte signature comes
            // first, then the 4-byte chunk length and the 4-byte chunk type.
            return (static_cast<unsigned char>(png[at]) << 24) |
                   (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(be32(16), size) << folder;
        EXPECT_EQ(be32(20), size) << folder;
    }
}

TEST_F(InstallTree, DesktopEntriesPassTheValidatorAndStartTheInstalledPrograms) {
    auto entries = FilesUnder(At("share/applications"));
    // Exactly these two entries must exist; an extra or a missing one fails.
    EXPECT_EQ(entries, (std::set<std::string>{"velconv.desktop", "ferrovo.desktop"}));
    for (const auto& name : entries) {
        ChildRun check = RunProgram({"desktop-file-validate", At("share/applications/" + name)});
        EXPECT_EQ(check.status, 0) << name << ": " << check.out << check.err;
        // Empty output means that warnings fail the check too, not only errors.
        EXPECT_EQ(check.out + check.err, "") << name;

        std::string text = ReadFile(At("share/applications/" + name));
        // The program is the Exec value up to its first space: "velconv %f" gives "velconv". When
        // there is no space, find returns npos and the whole value is kept, as with "ferrovo".
        std::string program = DesktopValue(text, "Exec").substr(0, DesktopValue(text, "Exec").find(' '));
        EXPECT_TRUE(fs::is_regular_file(At("bin/" + program))) << name << " starts " << program;
        EXPECT_EQ(DesktopValue(text, "TryExec"), program) << name;
        EXPECT_EQ(DesktopValue(text, "Icon"), "velmora") << name;
    }
    std::string velconv = ReadFile(At("share/applications/velconv.desktop"));
    EXPECT_EQ(DesktopValue(velconv, "Name"), "Velmora Desktop");
    EXPECT_EQ(DesktopValue(velconv, "Exec"), "velconv %f") << "a database chosen opens in the viewer";
    EXPECT_EQ(DesktopValue(velconv, "MimeType"), "application/x-velmora-database;");
    std::string ferrovo = ReadFile(At("share/applications/ferrovo.desktop"));
    EXPECT_EQ(DesktopValue(ferrovo, "Exec"), "ferrovo") << "without a file it shows its options";
}

TEST_F(InstallTree, AppStreamFilesPassTheValidatorAndNameTheInstalledEntries) {
    auto files = FilesUnder(At("share/metainfo"));
    EXPECT_EQ(files.size(), 2u);
    for (const auto& name : files) {
        ChildRun check =
            RunProgram({"appstreamcli", "validate", "--no-net", "--pedantic", At("share/metainfo/" + name)});
        EXPECT_EQ(check.status, 0) << name << ": " << check.out << check.err;

        std::string text = ReadFile(At("share/metainfo/" + name));
        // Any '@' at all counts as a placeholder left unfilled.
        EXPECT_EQ(text.find('@'), std::string::npos) << name << " has every placeholder filled in";
        std::smatch launchable;
        ASSERT_TRUE(
            std::regex_search(text, launchable, std::regex("<launchable type=\"desktop-id\">([^<]+)<")))
            << name;
        // The launchable must name one of the installed desktop entries.
        EXPECT_TRUE(fs::is_regular_file(At("share/applications/" + launchable[1].str()))) << name;
        std::smatch release;
        ASSERT_TRUE(
            std::regex_search(text, release, std::regex("<release version=\"([^\"]+)\" date=\"([0-9-]+)\"")))
            << name;
        // Only the version is compared. The date is only required to consist of digits and
        // hyphens.
        EXPECT_EQ(release[1].str(), VELMORA_PROJECT_VERSION) << name;
    }
}

TEST_F(InstallTree, EveryProgramHasAManualPageThatRendersWithoutWarnings) {
    // Every entry in bin, not only the four programs named elsewhere, must have a section-1 page.
    for (const auto& program : FilesUnder(At("bin"))) {
        std::string page = At("share/man/man1/" + program + ".1");
        ASSERT_TRUE(fs::is_regular_file(page)) << program;
        ChildRun rendered =
            RunProgram({"man", "--warnings", "-l", page}, {"MANWIDTH=100", "MANPAGER=cat", "PAGER=cat"});
        EXPECT_EQ(rendered.status, 0) << program << ": " << rendered.err;
        EXPECT_EQ(rendered.err, "") << program << ": groff finds nothing to complain of";
        // Each section heading must stand on a line of its own in the rendered text.
        for (const char* section : {"\nNAME\n", "\nSYNOPSIS\n", "\nDESCRIPTION\n", "\nEXIT STATUS\n"})
            EXPECT_NE(rendered.out.find(section), std::string::npos) << program << section;
    }
}

TEST_F(InstallTree, FerrovosManualPageNamesEveryModeAndSwitch) {
    ChildRun rendered =
        RunProgram({"man", "-l", At("share/man/man1/ferrovo.1")}, {"MANWIDTH=200", "MANPAGER=cat"});
    for (const char* word : {"/E", "/D", "/U", "/I", "--register", "--unregister", "--registered", "doc",
                             "db", "update", "install", "all"})
        EXPECT_NE(rendered.out.find(word), std::string::npos) << word;
    ChildRun makedoc =
        RunProgram({"man", "-l", At("share/man/man1/makedoc.1")}, {"MANWIDTH=200", "MANPAGER=cat"});
    EXPECT_NE(makedoc.out.find("makedoc -d [--] DOC.pdb OUT.txt"), std::string::npos);
    EXPECT_NE(makedoc.out.find("makedoc [--] IN.txt DOC.pdb TITLE"), std::string::npos);
}

TEST_F(InstallTree, MimePackageIsTheFrontEndsOwnAndDefinesTheTypeTheViewerOpens) {
    // The installed file must match the front-end's MIME text byte for byte.
    EXPECT_EQ(ReadFile(At("share/mime/packages/ferrovo.xml")), vel::MimePackageText());
    // The database built beside a copy, as the package's trigger builds it in place.
    TempDir mime;
    // The database is built in a temporary copy, because building it inside the prefix would add
    // files and break the exact file-list test.
    fs::create_directories(mime.Path() / "packages");
    fs::copy_file(At("share/mime/packages/ferrovo.xml"), mime.Path() / "packages" / "ferrovo.xml");
    ChildRun update = RunProgram({"update-mime-database", mime.Path().string()});
    ASSERT_EQ(update.status, 0) << update.err;
    // update-mime-database writes one application/<type>.xml file for each type the package
    // defines.
    for (const char* type : {"x-velmora-database", "x-pilot-doc", "x-jfile-database"})
        EXPECT_TRUE(fs::is_regular_file(mime.Path() / "application" / (std::string(type) + ".xml"))) << type;
}

TEST_F(InstallTree, InstalledProgramsRunFromThePrefix) {
    // DISPLAY and WAYLAND_DISPLAY are removed from the environment for the run.
    ChildRun version = RunProgram({At("bin/velconv"), "--version"}, {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_NE(version.out.find(VELMORA_PROJECT_VERSION), std::string::npos) << version.out;
    // Exit code 2 is expected, not just any failure.
    EXPECT_EQ(RunProgram({At("bin/makedoc")}).status, 2) << "makedoc without arguments is a usage error";
    EXPECT_EQ(RunProgram({At("bin/ferrovo"), "--registered"}, {"DISPLAY=", "WAYLAND_DISPLAY="}).status, 0);
}

TEST_F(InstallTree, FerrovoFindsTheConvertersBesideItself) {
    vel::Registry registry;
    vel::SilentFailures failures;
    vel::FrontEndSettings store(registry, failures);
    // Settings are loaded as though ferrovo had been started from the installed bin folder. Each
    // converter must then resolve to the same folder.
    vel::Settings settings = vel::LoadSettings(store, At("bin/ferrovo"));
    EXPECT_EQ(settings.ConvPath, At("bin"));
    EXPECT_EQ(settings.converters.velconv, At("bin/velconv"));
    EXPECT_EQ(settings.converters.makedoc, At("bin/makedoc"));
    EXPECT_EQ(settings.converters.jconv95, At("bin/jconv95"));
}

TEST_F(InstallTree, FerrovoRegistersMenusThatStartTheInstalledCopy) {
    TempDir home;
    // Every per-user location and the registry file point into a temporary home, so registering
    // touches nothing outside the test.
    std::vector<std::string> env = {"HOME=" + home.File("home"),
                                    "XDG_CONFIG_HOME=" + home.File("config"),
                                    "XDG_DATA_HOME=" + home.File("data"),
                                    "VELMORA_REGISTRY=" + home.File("registry.reg"),
                                    "DISPLAY=",
                                    "WAYLAND_DISPLAY="};
    // "all" registers the conversions; the install and spreadsheet groups only when named.
    ChildRun run = RunProgram({At("bin/ferrovo"), "--register", "all"}, env);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string registered = RunProgram({At("bin/ferrovo"), "--registered"}, env).out;
    // The output is cut after the first blank line, keeping the last group's newline. If no blank
    // line is printed, find gives npos, npos + 1 is 0, and the empty result fails the comparison.
    EXPECT_EQ(registered.substr(0, registered.find("\n\n") + 1),
              "doc: registered\ndb: registered\nupdate: registered\ninstall: not registered\nspreadsheet: "
              "not registered\n");
    // The second call adds the two remaining groups, and the three registered earlier must stay
    // registered.
    run = RunProgram({At("bin/ferrovo"), "--register", "install,spreadsheet"}, env);
    ASSERT_EQ(run.status, 0) << run.err;
    registered = RunProgram({At("bin/ferrovo"), "--registered"}, env).out;
    EXPECT_EQ(registered.substr(0, registered.find("\n\n") + 1),
              "doc: registered\ndb: registered\nupdate: registered\ninstall: registered\nspreadsheet: "
              "registered\n");

    const std::string installed = At("bin/ferrovo");
    std::string dolphin = ReadFile(home.File("data/kio/servicemenus/ferrovo-make-csv-file.desktop"));
    // rfind(prefix, 0) == 0 tests that the Exec value starts with the installed ferrovo followed
    // by " /D ".
    EXPECT_EQ(DesktopValue(dolphin, "Exec").rfind(installed + " /D ", 0), 0u) << dolphin;
    std::string sheet = ReadFile(home.File("data/kio/servicemenus/ferrovo-open-in-spreadsheet.desktop"));
    EXPECT_EQ(DesktopValue(sheet, "Exec").rfind(At("bin/velconv") + " open ", 0), 0u) << sheet;
    std::string opener = ReadFile(home.File("data/applications/ferrovo-install.desktop"));
    EXPECT_NE(DesktopValue(opener, "Exec").find(installed), std::string::npos) << opener;
    std::string registry = ReadFile(home.File("registry.reg"));
    EXPECT_NE(registry.find(installed), std::string::npos);
    // No registry value may still refer to programs in the build tree's bin folder.
    EXPECT_EQ(registry.find(std::string(VELMORA_BINARY_DIR) + "/bin/"), std::string::npos)
        << "nothing points at the build";
    // The per-user MIME package written by registration must equal the installed system one.
    EXPECT_EQ(ReadFile(home.File("data/mime/packages/ferrovo.xml")),
              ReadFile(At("share/mime/packages/ferrovo.xml")))
        << "the user's MIME package and the system's are one";
}

}  // namespace
