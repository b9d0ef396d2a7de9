// The registered entries as the desktop's own programs see them: the MIME package
// installed into a private data folder and read by GIO (`gio info`, `xdg-mime query
// filetype`, the typing of Thunar, Nemo, Nautilus, PCManFM-Qt and Caja) and by Qt
// (Dolphin's typing); each file manager's matching rules applied to the files we
// write, giving the entries each kind of file shows; and the default applications
// `xdg-mime query default` and `gio mime` report before and after the install group
// is registered and removed.
#include <fnmatch.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "ferrovo/logic/FileManagerMenus.h"
#include "ferrovo/logic/filemanagers/FileManagerEntries.h"
#include "support/ChildProcess.h"
#include "support/TestEnvironment.h"

using namespace vel;
namespace fs = std::filesystem;

namespace {

using Entries = std::set<std::string>;

constexpr const char* kPDoc = "Make Pilot Doc...";
constexpr const char* kTFile = "Make Text File...";
constexpr const char* kPDb = "Make Pilot DB...";
constexpr const char* kCsv = "Make CSV File...";
constexpr const char* kUPdb = "Update Pilot PDB...";
constexpr const char* kUPrc = "Update Pilot PRC...";
constexpr const char* kSheet = "Open in Spreadsheet";

// One file of each kind the menus meet: its name, its bytes at offset 60 (none for
// the text files), and the type GIO gives it with the package installed.
struct Sample {
    std::string kind;
    std::string name;
    std::string typeAndCreator;
    std::string gioType;
};

const std::vector<Sample> kSamples = {
    {"text", "notes.txt", "", "text/plain"},
    {"CSV", "table.csv", "", "text/csv"},
    {"Velmora", "addresses.pdb", "PmDBPmDB", "application/x-velmora-database"},
    {"JFile 2.x", "list2.pdb", "JbDbJBas", "application/x-jfile-database"},
    {"JFile 4.x", "list4.pdb", "JfDbJFil", "application/x-jfile-database"},
    {"JFile 5.x", "list5.pdb", "JfD5JFi5", "application/x-jfile-database"},
    {"doc .pdb", "story.pdb", "TEXtREAd", "application/x-pilot-doc"},
    {"doc .prc", "story2.prc", "TEXtREAd", "application/x-pilot-doc"},
    {".mobi e-book", "novel.mobi", "BOOKMOBI", "application/x-mobipocket-ebook"},
    {".prc application", "game.prc", "applGAME", ""},
    {"other .pdb", "memos.pdb", "DATAmemo", ""},
};

// A handheld database header: a name, then the type and creator at offset 60.
std::string Contents(const Sample& s) {
    if (s.kind == "text") return "Dear diary,\nit rained.\n";
    if (s.kind == "CSV") return "Name,Phone\nAnna,123\n";
    std::string bytes = "sample";
    bytes.resize(60, '\0');
    return bytes + s.typeAndCreator + std::string(18, '\0');
}

std::string Tool(const std::string& name) {
    for (const char* folder : {"/usr/bin/", "/bin/"})
        if (::access((folder + name).c_str(), X_OK) == 0) return folder + name;
    return "";
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// The value of key in the group of a key file.
std::string KeyValue(const std::string& file, const std::string& group, const std::string& key) {
    std::istringstream in(ReadFile(file));
    std::string line, current;
    while (std::getline(in, line)) {
        if (!line.empty() && line.front() == '[')
            current = line;
        else if (current == "[" + group + "]" && line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return "";
}

bool Glob(const std::string& pattern, const std::string& name, bool ignoreCase) {
    return ::fnmatch(pattern.c_str(), name.c_str(), ignoreCase ? FNM_CASEFOLD : 0) == 0;
}

class DesktopClientsTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"gio", "xdg-mime", "update-mime-database"})
            if (Tool(tool).empty())
                GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
        fs::create_directories(dir.File("files"));
        for (const auto& s : kSamples) WriteFile(File(s), Contents(s));
    }

    std::string File(const Sample& s) { return dir.File("files/" + s.name); }

    ChildOutcome Run(const std::string& tool, std::vector<std::string> args,
                     const std::map<std::string, std::optional<std::string>>& more = {}) {
        std::map<std::string, std::optional<std::string>> env = {{"HOME", dir.File("home")},
                                                                 {"XDG_DATA_HOME", folders.dataHome},
                                                                 {"XDG_CONFIG_HOME", folders.configHome},
                                                                 {"XDG_DATA_DIRS", std::nullopt},
                                                                 {"XDG_CONFIG_DIRS", std::nullopt},
                                                                 {"XDG_CURRENT_DESKTOP", std::nullopt},
                                                                 {"LC_ALL", "C.UTF-8"}};
        for (auto& [name, value] : moreEnvironment) env[name] = value;
        for (auto& [name, value] : more) env[name] = value;
        return RunChild(Tool(tool), std::move(args), ChangedEnvironment(env));
    }

    std::string GioType(const std::string& file) {
        std::string out = Run("gio", {"info", "-a", "standard::content-type", file}).out;
        auto at = out.find("standard::content-type: ");
        return at == std::string::npos ? "" : Trimmed(out.substr(at + 24, out.find('\n', at) - at - 24));
    }

    // xdg-mime asks GIO on the desktops of GTK's family.
    std::string XdgMimeType(const std::string& file) {
        return Trimmed(Run("xdg-mime", {"query", "filetype", file}, {{"XDG_CURRENT_DESKTOP", "XFCE"}}).out);
    }

    std::string XdgDefault(const std::string& type) {
        return Trimmed(Run("xdg-mime", {"query", "default", type}).out);
    }

    // The default application GIO opens the type with, which a parent type's default
    // gives when the type has none of its own.
    std::string GioDefault(const std::string& type) {
        std::string out = Run("gio", {"mime", type}).out;
        if (out.rfind("Default application", 0) != 0) return "";
        auto colon = out.find(": ");
        return Trimmed(out.substr(colon + 2, out.find('\n') - colon - 2));
    }

    // The type and its ancestors, as Qt's database reads them: of a file, or of a
    // type named "type:NAME".
    std::vector<std::string> QtTypes(const std::string& arg) {
        std::string helper = (fs::canonical("/proc/self/exe").parent_path() / "qt_mime_type").string();
        std::map<std::string, std::optional<std::string>> env = {
            {"HOME", dir.File("home")}, {"XDG_DATA_HOME", folders.dataHome}, {"XDG_DATA_DIRS", std::nullopt}};
        return Split(Trimmed(RunChild(helper, {arg}, ChangedEnvironment(env)).out), ' ');
    }

    bool IsA(const std::vector<std::string>& typeAndAncestors, const std::string& type) {
        return std::find(typeAndAncestors.begin(), typeAndAncestors.end(), type) != typeAndAncestors.end();
    }

    TempDir dir;
    std::map<std::string, std::optional<std::string>> moreEnvironment;
    DesktopFolders folders{dir.File("data"), dir.File("config")};
    Registry registry{dir.File("registry.reg")};
    std::ostringstream err;
    SilentFailures failures{err};
    FrontEndSettings settings{registry, failures};
};

TEST_F(DesktopClientsTest, GioAndXdgMimeTellEveryKindOfFile) {
    FileManagerMenus menus(settings, "/opt/conv/ferrovo", folders);
    ASSERT_TRUE(menus.Install(MenuGroup::Db)) << err.str();
    std::vector<std::string> ours = HandheldMimeTypes();
    for (const auto& s : kSamples) {
        SCOPED_TRACE(s.kind);
        std::string type = GioType(File(s));
        if (!s.gioType.empty()) {
            EXPECT_EQ(type, s.gioType);
        } else {  // files of other applications keep the desktop's types
            EXPECT_EQ(std::find(ours.begin(), ours.end(), type), ours.end()) << type;
        }
        EXPECT_EQ(XdgMimeType(File(s)), type);
    }
}

// Each new type names a generic icon of the theme, so no file shows the blank icon
// where the package's own icon is not installed.
TEST_F(DesktopClientsTest, EachKindHasItsOwnIconAndAGenericOne) {
    FileManagerMenus menus(settings, "/opt/conv/ferrovo", folders);
    ASSERT_TRUE(menus.Install(MenuGroup::Db)) << err.str();
    const std::map<std::string, std::string> generic = {{"addresses.pdb", "x-office-spreadsheet"},
                                                        {"list4.pdb", "x-office-spreadsheet"},
                                                        {"story.pdb", "x-office-document"}};
    for (const auto& s : kSamples) {
        if (!generic.contains(s.name)) continue;
        std::string icons = Run("gio", {"info", "-a", "standard::icon", File(s)}).out;
        std::string own = s.gioType;
        std::replace(own.begin(), own.end(), '/', '-');
        EXPECT_NE(icons.find(" " + own + ","), std::string::npos) << icons;
        EXPECT_NE(icons.find(" " + generic.at(s.name) + ","), std::string::npos) << icons;
    }
}

// The file managers' matching rules, applied to the files we write. Each gives the
// captions the file's menu shows.
class FileManagerMatchingTest : public DesktopClientsTest {
protected:
    std::map<std::string, std::map<std::string, Entries>> Shown() {
        std::map<std::string, std::map<std::string, Entries>> shown;
        for (const auto& s : kSamples) {
            std::string file = File(s);
            std::vector<std::string> gio = QtTypes("type:" + GioType(file));
            std::vector<std::string> qt = QtTypes(file);
            shown["Dolphin"][s.name] = Dolphin(qt);
            shown["Nemo"][s.name] = Nemo(s.name, gio);
            shown["PCManFM-Qt, Caja"][s.name] = FileManagerActions(s.name, gio);
            shown["Thunar"][s.name] = Thunar(s.name, gio);
            shown["Nautilus"][s.name] = Nautilus();
        }
        return shown;
    }

    std::vector<std::string> Ours(const std::string& folder) {
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(folders.dataHome + "/" + folder))
            if (e.path().filename().string().starts_with("ferrovo-")) files.push_back(e.path().string());
        return files;
    }

    bool AnyIsA(const std::vector<std::string>& types, const std::vector<std::string>& fileTypes) {
        for (const auto& t : types)
            if (IsA(fileTypes, t)) return true;
        return false;
    }

    // By type with its subtypes, less the excluded types (KDE's service menus).
    Entries Dolphin(const std::vector<std::string>& qt) {
        Entries shown;
        for (const auto& f : Ours("kio/servicemenus")) {
            auto types = Split(KeyValue(f, "Desktop Entry", "MimeType"), ';');
            auto excluded = Split(KeyValue(f, "Desktop Entry", "ExcludeServiceTypes"), ',');
            if (AnyIsA(types, qt) && !AnyIsA(excluded, qt))
                shown.insert(KeyValue(f, "Desktop Action run", "Name"));
        }
        return shown;
    }

    // The extension (any letter case) or the type.
    Entries Nemo(const std::string& name, const std::vector<std::string>& gio) {
        Entries shown;
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& f : Ours("nemo/actions")) {
            bool match = AnyIsA(Split(KeyValue(f, "Nemo Action", "Mimetypes"), ';'), gio);
            for (std::string ext : Split(KeyValue(f, "Nemo Action", "Extensions"), ';')) {
                for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (lower.ends_with(ext)) match = true;
            }
            if (match) shown.insert(KeyValue(f, "Nemo Action", "Name"));
        }
        return shown;
    }

    // The type and the name together.
    Entries FileManagerActions(const std::string& name, const std::vector<std::string>& gio) {
        Entries shown;
        for (const auto& f : Ours("file-manager/actions")) {
            std::string profile = "X-Action-Profile main";
            bool ignoreCase = KeyValue(f, profile, "Matchcase") == "false";
            bool named = false;
            for (const auto& pattern : Split(KeyValue(f, profile, "Basenames"), ';'))
                named = named || Glob(pattern, name, ignoreCase);
            if (named && AnyIsA(Split(KeyValue(f, profile, "MimeTypes"), ';'), gio))
                shown.insert(KeyValue(f, "Desktop Entry", "Name"));
        }
        return shown;
    }

    // The name pattern and the file's class: text files by type, other files the rest.
    Entries Thunar(const std::string& name, const std::vector<std::string>& gio) {
        Entries shown;
        QByteArray xml = QByteArray::fromStdString(ReadFile(folders.configHome + "/Thunar/uca.xml"));
        QXmlStreamReader reader(xml);
        std::map<std::string, std::string> fields;
        std::set<std::string> flags;
        bool text = IsA(gio, "text/plain");
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("action")) {
                fields.clear();
                flags.clear();
            } else if (reader.isStartElement() && reader.name() != QLatin1String("actions")) {
                std::string element = reader.name().toString().toStdString();
                std::string value = reader.readElementText().toStdString();
                fields[element] = value;
                flags.insert(element);
            } else if (reader.isEndElement() && reader.name() == QLatin1String("action")) {
                bool named = false;
                for (const auto& pattern : Split(fields["patterns"], ';'))
                    named = named || Glob(pattern, name, false);
                bool classed = text ? flags.contains("text-files") : flags.contains("other-files");
                if (fields["unique-id"].starts_with("ferrovo-") && named && classed)
                    shown.insert(fields["name"]);
            }
        }
        return shown;
    }

    // Every script on every file.
    Entries Nautilus() {
        Entries shown;
        for (const auto& e : fs::directory_iterator(folders.dataHome + "/nautilus/scripts"))
            shown.insert(e.path().filename().string());
        return shown;
    }
};

TEST_F(FileManagerMatchingTest, EachFileManagerShowsTheEntriesOfTheFilesKind) {
    FileManagerMenus menus(settings, "/opt/conv/ferrovo", folders);
    for (MenuGroup group : kMenuGroups) ASSERT_TRUE(menus.Install(group)) << GroupName(group) << err.str();

    const Entries none;
    const Entries dolphinPalm = {kTFile, kCsv, kUPdb, kUPrc, kSheet};
    const Entries thunarPdb = {kTFile, kCsv, kUPdb, kSheet};
    const Entries thunarPrc = {kTFile, kCsv, kUPrc};
    const Entries all = {kPDoc, kTFile, kPDb, kCsv, kUPdb, kUPrc, kSheet};
    // File manager -> file -> entries, in the order of kSamples.
    const std::map<std::string, std::vector<Entries>> expected = {
        // Dolphin types handheld files by name as Palm files: it tells only doc .pdb
        // files (the desktop's doc type) and e-books apart. Front-end and velconv
        // tell a wrong click what the file is.
        {"Dolphin",
         {{kPDoc},
          {kPDb},
          dolphinPalm,
          dolphinPalm,
          dolphinPalm,
          dolphinPalm,
          {kTFile, kUPdb, kUPrc},
          dolphinPalm,
          none,
          dolphinPalm,
          dolphinPalm}},
        // Nemo by exact type, and the update entries by the extension they name.
        {"Nemo",
         {{kPDoc},
          {kPDb},
          {kCsv, kUPdb, kSheet},
          {kCsv, kUPdb},
          {kCsv, kUPdb},
          {kCsv, kUPdb},
          {kTFile, kUPdb},
          {kTFile, kUPrc},
          none,
          {kUPrc},
          {kUPdb}}},
        {"PCManFM-Qt, Caja",
         {{kPDoc},
          {kPDb},
          {kCsv, kUPdb, kSheet},
          {kCsv, kUPdb},
          {kCsv, kUPdb},
          {kCsv, kUPdb},
          {kTFile, kUPdb},
          {kTFile, kUPrc},
          none,
          none,
          none}},
        // Thunar by name and text/other file: no kinds of handheld file.
        {"Thunar",
         {{kPDoc},
          {kPDb},
          thunarPdb,
          thunarPdb,
          thunarPdb,
          thunarPdb,
          thunarPdb,
          thunarPrc,
          none,
          thunarPrc,
          thunarPdb}},
        // Nautilus shows every script on every file; the program tells a wrong one.
        {"Nautilus", std::vector<Entries>(kSamples.size(), all)},
    };
    auto shown = Shown();
    for (const auto& [manager, entries] : expected)
        for (std::size_t i = 0; i < kSamples.size(); ++i)
            EXPECT_EQ(shown[manager][kSamples[i].name], entries[i]) << manager << ", " << kSamples[i].kind;
}

// A double-click: the install group offers "Install with Ferrovo" to open the
// handheld files but takes the default of none, so a Velmora database still opens in
// velconv's viewer (the package's velconv.desktop) and every other file as before. The
// user who makes installing the default gets it, by xdg-mime and GIO alike: the Exec
// line is one xdg-mime reads (a path without quotes). Removing the group leaves the
// user's list alone and the databases open in the viewer again.
TEST_F(DesktopClientsTest, TheInstallGroupTakesNoDoubleClickUntilTheUserMakesItTheDefault) {
    const Sample& mobi = kSamples[8];
    const Sample& application = kSamples[9];
    // GIO and xdg-mime leave out an application whose program is not there.
    fs::create_directories(dir.File("bin"));
    for (const char* name : {"ferrovo", "velconv"}) {
        WriteFile(dir.File(std::string("bin/") + name), "#!/bin/sh\n");
        fs::permissions(dir.File(std::string("bin/") + name), fs::perms::owner_all);
    }
    const std::string program = dir.File("bin/ferrovo");
    const std::string system = dir.File("share/applications");
    fs::create_directories(system);
    fs::copy_file(std::string(VELMORA_SOURCE_DIR) + "/packaging/velconv.desktop",
                  system + "/velconv.desktop");
    ASSERT_EQ(RunChild(Tool("update-desktop-database"), {system}, ChangedEnvironment({})).status, 0);
    moreEnvironment = {{"XDG_DATA_DIRS", dir.File("share")}, {"PATH", dir.File("bin") + ":/usr/bin:/bin"}};

    FileManagerMenus menus(settings, program, folders);
    ASSERT_TRUE(menus.Install(MenuGroup::Db));  // the types known
    std::set<std::string> types = {kVelmoraDatabaseType, kJFileDatabaseType, kPilotDocType,
                                   XdgMimeType(File(mobi)), XdgMimeType(File(application))};
    using Defaults = std::pair<std::string, std::string>;  // by xdg-mime, by GIO
    std::map<std::string, Defaults> before;
    for (const auto& type : types) before[type] = {XdgDefault(type), GioDefault(type)};
    EXPECT_EQ(before[kVelmoraDatabaseType], Defaults("velconv.desktop", "velconv.desktop"));

    ASSERT_TRUE(menus.Install(MenuGroup::Install)) << err.str();
    const std::string entry = folders.dataHome + "/applications/" + kInstallDesktopId;
    EXPECT_EQ(KeyValue(entry, "Desktop Entry", "Name"), "Install with Ferrovo");
    EXPECT_EQ(KeyValue(entry, "Desktop Entry", "Exec"), program + " /I %f");
    EXPECT_FALSE(fs::exists(folders.configHome + "/mimeapps.list"));
    for (const auto& type : types) {
        // xdg-mime, for a type no program is the default of, falls back on any program
        // that names it: for JFile and doc files, which nothing else here opens, ours.
        bool onlyOurs = before[type].first.empty() && (type == kJFileDatabaseType || type == kPilotDocType);
        EXPECT_EQ(XdgDefault(type), onlyOurs ? kInstallDesktopId : before[type].first) << type;
        EXPECT_EQ(GioDefault(type), before[type].second) << type;
    }

    ASSERT_EQ(Run("xdg-mime", {"default", kInstallDesktopId, kVelmoraDatabaseType}).status, 0);
    EXPECT_EQ(XdgDefault(kVelmoraDatabaseType), kInstallDesktopId);
    EXPECT_EQ(GioDefault(kVelmoraDatabaseType), kInstallDesktopId);
    const std::string userList = ReadFile(folders.configHome + "/mimeapps.list");

    menus.Remove(MenuGroup::Install);
    EXPECT_EQ(ReadFile(folders.configHome + "/mimeapps.list"), userList) << "the user's choice is the user's";
    EXPECT_EQ(XdgDefault(kVelmoraDatabaseType), "velconv.desktop");
    menus.Remove(MenuGroup::Db);
}

}  // namespace
