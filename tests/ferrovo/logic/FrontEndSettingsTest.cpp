// The front-end's settings: stored forms and reading rules, a fresh user, the
// one-time take-over of the old converter path, the utilities folder as entered,
// and that nothing is saved before the first-use setup is confirmed.
#include <gtest/gtest.h>

#include <sstream>

#include "ferrovo/logic/FrontEndSettings.h"
#include "ferrovo/logic/Settings.h"
#include "support/TestEnvironment.h"

using namespace vel;

namespace {

constexpr const char* kKey = "HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo";
constexpr const char* kSettingsKey = "HKEY_CURRENT_USER\\Software\\Norrik\\Ferrovo\\Settings";

// Every test gets a registry file of its own in a temporary folder, so no value carries over
// between tests; failures writes its reports into err, where a test reads them back.
class FrontEndSettingsTest : public testing::Test {
protected:
    TempDir dir;
    Registry registry{dir.File("registry.reg")};
    std::ostringstream err;
    SilentFailures failures{err};

    // Reads the raw text under the Settings key straight from the registry, past FrontEndSettings,
    // so a test sees the stored form ("1", "0", decimal text) and not what the store parses from
    // it.
    std::optional<std::string> Stored(const std::string& name) {
        return registry.ReadString(kSettingsKey, name);
    }
};

// Opening the store makes only the root key; the Settings key is absent until something is written
// under it.
TEST_F(FrontEndSettingsTest, OpeningMakesTheKey) {
    FrontEndSettings store(registry, failures);
    EXPECT_EQ(store.Key(), kKey);
    EXPECT_TRUE(registry.KeyExists(kKey));
    EXPECT_FALSE(registry.KeyExists(kSettingsKey));
}

// Each case is stored and read back with 99 as the default, so 99 in the expected column marks a
// rejected text: a sign is allowed once, while a space, a fraction, letters or a value past the
// int range fall back.
TEST_F(FrontEndSettingsTest, NumbersAreReadAsWholeDecimalNumbersOrTheDefault) {
    struct Case {
        const char* stored;
        int expected;
    } cases[] = {
        {"12", 12},  {"-1", -1},  {"+7", 7},           {"0", 0},
        {"", 99},    {"12a", 99}, {"1.5", 99},         {" 12", 99},
        {"abc", 99}, {"+-3", 99}, {"99999999999", 99},  // beyond an integer
    };
    FrontEndSettings store(registry, failures);
    // All cases reuse the one name, so each read sees only the text just written; the quoted text
    // streamed after the check names the failing case.
    for (const auto& c : cases) {
        store.WriteString("Settings", "EditMeType", c.stored);
        EXPECT_EQ(store.ReadInteger("Settings", "EditMeType", 99), c.expected) << '"' << c.stored << '"';
    }
    EXPECT_EQ(store.ReadInteger("Settings", "Missing", 5), 5);
    EXPECT_EQ(store.ReadInteger("No Section", "EditMeType", 6), 6);
    // A value of another type is no text.
    registry.WriteNumber(kSettingsKey, "Dword", 3);
    EXPECT_EQ(store.ReadInteger("Settings", "Dword", 4), 4);
}

// "-3" parses to a nonzero number and so reads true; "yes" is no number, so each read returns
// whichever default it was given.
TEST_F(FrontEndSettingsTest, BooleansAreStoredAsOneAndZeroAndAnyOtherNumberIsTrue) {
    FrontEndSettings store(registry, failures);
    store.WriteBool("Settings", "EditDef", true);
    store.WriteBool("Settings", "IFODef", false);
    EXPECT_EQ(Stored("EditDef"), "1");
    EXPECT_EQ(Stored("IFODef"), "0");
    store.WriteString("Settings", "VFODef", "-3");
    EXPECT_TRUE(store.ReadBool("Settings", "VFODef", false));
    store.WriteString("Settings", "VFODef", "yes");
    EXPECT_TRUE(store.ReadBool("Settings", "VFODef", true));
    EXPECT_FALSE(store.ReadBool("Settings", "VFODef", false));
}

// An unknown base name has the empty title; a title set under "addr" is found with "ADDR", and it
// is stored under the Titles key by the name as given.
TEST_F(FrontEndSettingsTest, TitlesAreKeptPerBaseName) {
    FrontEndSettings store(registry, failures);
    EXPECT_EQ(store.Title("addr"), "");
    store.SetTitle("addr", "Addresses 2");
    EXPECT_EQ(store.Title("ADDR"), "Addresses 2");
    EXPECT_EQ(registry.ReadString(std::string(kKey) + "\\Titles", "addr"), "Addresses 2");
}

// Given the program path "/opt/conv/ferrovo", the default ConvPath is that program's folder with
// no trailing separator, "/opt/conv".
TEST_F(FrontEndSettingsTest, AFreshUserGetsTheDefaultsAndOnlyControlIsWritten) {
    FrontEndSettings store(registry, failures);
    Settings s = LoadSettings(store, "/opt/conv/ferrovo");

    EXPECT_FALSE(s.Setup);
    EXPECT_EQ(s.ConvPath, "/opt/conv");
    EXPECT_EQ(s.SourceFolder, "");
    EXPECT_FALSE(s.InstallDef || s.EditDef || s.IFODef || s.VFODef || s.SoundOnly);
    EXPECT_EQ(s.EditMeType, 0);
    EXPECT_EQ(s.EditMeType2, 0);
    EXPECT_EQ(s.EditMeProg, "");
    EXPECT_EQ(s.LastDBType, 1) << "Velmora, which comes with the program, until a kind is made";
    EXPECT_EQ(s.MenusUpdated, 0);

    SaveSettings(store, s);  // before the setup is confirmed: nothing
    // Control is the one value written before setup; the names checked next cover the flag, both
    // paths, a boolean, a number and the old Makedoc value, and the empty err shows no write
    // failed.
    EXPECT_EQ(Stored("Control"), "1");
    for (const char* name : {"Setup", "ConvPath", "InstallDef", "EditMeType", "SourceFolder", "Makedoc"})
        EXPECT_FALSE(Stored(name)) << name;
    EXPECT_EQ(err.str(), "");
}

// With Setup true, SaveSettings writes every field, including empty text such as EditMeProg2.
TEST_F(FrontEndSettingsTest, ConfirmedSetupSavesEveryValueAndLoadsItBack) {
    FrontEndSettings store(registry, failures);
    Settings s = LoadSettings(store, "/opt/conv/ferrovo");
    s.Setup = true;
    s.ConvPath = "/usr/local/bin";
    s.SourceFolder = "/home/smith/docs";
    s.InstallDef = true;
    s.VFODef = true;
    s.EditMeType = 2;
    s.EditMeProg = "/usr/bin/kate";
    s.EditMeType2 = 1;
    s.SoundOnly = true;
    SaveSettings(store, s);

    EXPECT_EQ(Stored("Setup"), "1");
    EXPECT_EQ(Stored("ConvPath"), "/usr/local/bin");
    EXPECT_EQ(Stored("InstallDef"), "1");
    EXPECT_EQ(Stored("IFODef"), "0");
    EXPECT_EQ(Stored("EditMeType"), "2");
    EXPECT_EQ(Stored("EditMeProg2"), "");
    EXPECT_FALSE(Stored("LastDBType"));  // written where it changes, not here

    // A different program path here shows that ConvPath now comes from the stored value, not from
    // the program's folder.
    Settings again = LoadSettings(store, "/elsewhere/ferrovo");
    EXPECT_TRUE(again.Setup);
    EXPECT_EQ(again.ConvPath, "/usr/local/bin");
    EXPECT_EQ(again.SourceFolder, "/home/smith/docs");
    EXPECT_TRUE(again.InstallDef);
    EXPECT_FALSE(again.IFODef);
    EXPECT_TRUE(again.VFODef);
    EXPECT_EQ(again.EditMeType, 2);
    EXPECT_EQ(again.EditMeProg, "/usr/bin/kate");
    EXPECT_EQ(again.EditMeType2, 1);
    EXPECT_TRUE(again.SoundOnly);
}

// The folder of the stored Makedoc path, "/opt/tools", becomes ConvPath and is written at load
// together with Control.
TEST_F(FrontEndSettingsTest, AnEarlierMakedocPathBecomesConvPathOnce) {
    registry.WriteString(kSettingsKey, "Makedoc", "/opt/tools/makedoc");
    FrontEndSettings store(registry, failures);
    EXPECT_EQ(LoadSettings(store, "/opt/conv/ferrovo").ConvPath, "/opt/tools");
    EXPECT_EQ(Stored("ConvPath"), "/opt/tools");
    EXPECT_EQ(Stored("Control"), "1");

    // Once done, a changed path is the user's and stays.
    registry.WriteString(kSettingsKey, "ConvPath", "/usr/bin");
    EXPECT_EQ(LoadSettings(store, "/opt/conv/ferrovo").ConvPath, "/usr/bin");
}

// "/makedoc" keeps "/" whole; the bare "makedoc" has no folder and gives the empty ConvPath. The
// second case needs a registry of its own, since the first load has already written ConvPath into
// this one.
TEST_F(FrontEndSettingsTest, AMakedocInTheRootKeepsTheRootAndABareNameMeansTheSearchPath) {
    registry.WriteString(kSettingsKey, "Makedoc", "/makedoc");
    FrontEndSettings store(registry, failures);
    EXPECT_EQ(LoadSettings(store, "/opt/conv/ferrovo").ConvPath, "/");

    TempDir other;
    Registry second(other.File("registry.reg"));
    second.WriteString(kSettingsKey, "Makedoc", "makedoc");
    FrontEndSettings secondStore(second, failures);
    EXPECT_EQ(LoadSettings(secondStore, "/opt/conv/ferrovo").ConvPath, "");
}

// One trailing separator is dropped unless the path is the root; each converter's location is the
// folder joined with its name, so "/" gives "/jconv95" and "" leaves the bare name.
TEST_F(FrontEndSettingsTest, TheUtilitiesFolderIsKeptWithoutItsTrailingSeparatorButTheRootKeepsIt) {
    struct Case {
        const char* entered;
        const char* stored;
    } cases[] = {{"/opt/tools/", "/opt/tools"}, {"/opt/tools", "/opt/tools"}, {"/", "/"}, {"", ""}};
    for (const auto& c : cases) {
        Settings s;
        SetConvPath(s, c.entered);
        EXPECT_EQ(s.ConvPath, c.stored) << c.entered;
    }
    Settings s;
    SetConvPath(s, "/opt/tools/");
    EXPECT_EQ(s.converters.makedoc, "/opt/tools/makedoc");
    EXPECT_EQ(s.converters.velconv, "/opt/tools/velconv");
    SetConvPath(s, "/");
    EXPECT_EQ(s.converters.jconv95, "/jconv95");
    SetConvPath(s, "");
    EXPECT_EQ(s.converters.jconv95, "jconv95");
}

// Only a regular file with the converter's name gets a location: the folder named jconv95 and the
// absent velconv both get "".
TEST_F(FrontEndSettingsTest, OnlyConvertersThatExistInTheFolderGetALocation) {
    WriteFile(dir.File("makedoc"), "#!/bin/sh\n");
    std::filesystem::create_directory(dir.File("jconv95"));  // a folder is no program
    FrontEndSettings store(registry, failures);
    store.WriteString("Settings", "ConvPath", dir.Path().string());
    Settings s = LoadSettings(store, "/opt/conv/ferrovo");
    EXPECT_EQ(s.converters.makedoc, dir.File("makedoc"));
    EXPECT_EQ(s.converters.jconv95, "");
    EXPECT_EQ(s.converters.velconv, "");
}

// Every write fails here. Three failures are counted, one for the key and one for each value name,
// and the repeated ConvPath failure appears only once in err; equal find and rfind positions mean
// a single occurrence.
TEST_F(FrontEndSettingsTest, AFailedWriteIsToldOnceOnStandardError) {
    // A folder where the registry file should be takes no write.
    std::filesystem::create_directory(dir.File("taken"));
    Registry broken(dir.File("taken"));
    FrontEndSettings store(broken, failures);
    store.WriteString("Settings", "ConvPath", "/a");
    store.WriteString("Settings", "ConvPath", "/b");
    store.WriteString("Settings", "SourceFolder", "/c");

    std::string text = err.str();
    EXPECT_EQ(failures.Count(), 3u);  // the key, ConvPath, SourceFolder
    EXPECT_NE(text.find("Settings\\ConvPath"), std::string::npos) << text;
    EXPECT_EQ(text.find("Settings\\ConvPath"), text.rfind("Settings\\ConvPath")) << text;
}

}  // namespace
