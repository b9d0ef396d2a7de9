// Every output of a run on a disk that fails part of the way: the old file stays as
// it was, no working file is left, and the run says so and fails.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/CsvImport.h"
#include "platform/WriteFault.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"
#include "velconv/cli/ConsoleConverterDialogs.h"
#include "velconv/cli/Program.h"
#include "velconv/logic/UserDirectory.h"
#include "velconv/logic/main/SettingsFile.h"
#include "velconv/printer/PrintCommand.h"

namespace {

using vel::WriteFault;
using vel::WriteFaultPoint;

// Four faults: no space left at the first byte and after 10 bytes, an I/O error on flush, and a
// permission error when the finished file is renamed into place.
const WriteFault kFaults[] = {
    {WriteFaultPoint::AfterBytes, 0, ENOSPC},
    {WriteFaultPoint::AfterBytes, 10, ENOSPC},
    {WriteFaultPoint::Flush, 0, EIO},
    {WriteFaultPoint::Rename, 0, EACCES},
};

// Names a fault in failure messages; the point is printed as its enum's number.
std::string Described(const WriteFault& fault) {
    return "fault at point " + std::to_string(int(fault.point)) + " after " +
           std::to_string(fault.afterBytes);
}

class FailingDiskTest : public testing::Test {
protected:
    void SetUp() override {
        // Every test starts from a fresh people.pdb built from this CSV file, with its import
        // expected to return 1.
        WriteFile(dir.File("people.csv"), "Name,Age\r\nAnn,5\r\nBob,7\r\n");
        FakeEngineUi ui;
        vel::Engine engine(ui, ui);
        ASSERT_EQ(vel::ImportFromCsv(engine, dir.File("people.csv"), dir.File("people.pdb"), ""), 1);
    }

    // Runs velconv in-process and returns its exit status; the settings file lives in the
    // temporary folder and there are no HotSync users.
    int Run(const std::vector<std::string>& args) {
        // err is cleared before each run, so the checks that follow see only this run's messages.
        err.str("");
        vel::ConsoleConverterDialogs dialogs(err, false, false);
        vel::NoUsers users;
        vel::ProgramContext context{dialogs, users, dir.File("VX.INI"), out, err, vel::PrintDatabaseCommand};
        return vel::RunProgram(args, context);
    }

    // The output as it was, and nothing beside it in the folder.
    void ExpectUntouched(const std::string& file, const std::string& before, const WriteFault& fault) {
        EXPECT_EQ(ReadFile(file), before) << Described(fault);
        // Any entry whose name starts with a dot is taken to be a working file the failed write
        // left behind.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            EXPECT_NE(entry.path().filename().string().front(), '.')
                << entry.path() << " left by " << Described(fault);
        }
    }

    TempDir dir;
    std::ostringstream out, err;
};

TEST_F(FailingDiskTest, ExportAndImportFailAndKeepTheOldFile) {
    WriteFile(dir.File("old.csv"), "old csv");
    WriteFile(dir.File("old.pdb"), "old database");
    for (const WriteFault& fault : kFaults) {
        // The fault holds until the end of this loop pass, so the export and the import below both
        // run under it.
        vel::ScopedWriteFault failing(fault);
        EXPECT_EQ(Run({"export", dir.File("people.pdb"), dir.File("old.csv"), "--overwrite"}), 1)
            << Described(fault);
        // Whatever the fault, the system's text for its error number must appear in the run's
        // messages.
        EXPECT_NE(err.str().find(std::strerror(fault.error)), std::string::npos) << err.str();
        ExpectUntouched(dir.File("old.csv"), "old csv", fault);

        EXPECT_EQ(Run({"import", dir.File("people.csv"), dir.File("old.pdb"), "--overwrite"}), 1)
            << Described(fault);
        EXPECT_NE(err.str().find(std::strerror(fault.error)), std::string::npos) << err.str();
        ExpectUntouched(dir.File("old.pdb"), "old database", fault);
    }
}

// A typed export whose output could be opened but not written says so, with the
// system's reason, as the CSV export does: it was the write that failed, not the opening.
TEST_F(FailingDiskTest, TypedExportsTellAFailedWriteAsAWrite) {
    // Each typed export is chosen by the output's extension, and each one meets every fault in
    // turn.
    for (const char* name : {"old.xlsx", "old.sqlite", "old.jsonl"}) {
        WriteFile(dir.File(name), "old export");
        for (const WriteFault& fault : kFaults) {
            vel::ScopedWriteFault failing(fault);
            EXPECT_EQ(Run({"export", dir.File("people.pdb"), dir.File(name), "--overwrite"}), 1)
                << name << ' ' << Described(fault);
            EXPECT_NE(err.str().find("ERROR: Writing " + dir.File(name) + "!: " + std::strerror(fault.error)),
                      std::string::npos)
                << err.str();
            // The file could be opened, so the message must not call the opening the failure.
            EXPECT_EQ(err.str().find("Opening"), std::string::npos) << err.str();
            ExpectUntouched(dir.File(name), "old export", fault);
        }
    }
}

TEST_F(FailingDiskTest, APdfPrintoutFailsAndKeepsTheOldPdf) {
    WriteFile(dir.File("old.pdf"), "old printout");
    for (const WriteFault& fault : kFaults) {
        vel::ScopedWriteFault failing(fault);
        EXPECT_EQ(Run({"print", dir.File("people.pdb"), "--pdf", dir.File("old.pdf"), "--overwrite"}), 1)
            << Described(fault);
        // The printout tells a failed write as a failure to create the file, with the system's
        // reason.
        EXPECT_NE(err.str().find("Cannot create the file " + dir.File("old.pdf") + ": " +
                                 std::strerror(fault.error)),
                  std::string::npos)
            << err.str();
        ExpectUntouched(dir.File("old.pdf"), "old printout", fault);
    }
}

TEST_F(FailingDiskTest, TheSettingsFileKeepsItsOldContent) {
    WriteFile(dir.File("VX.INI"), "[VX]\r\n");
    for (const WriteFault& fault : kFaults) {
        vel::ScopedWriteFault failing(fault);
        // ReplaceFile must report the failure by returning false and leave the old settings
        // exactly as they were.
        EXPECT_FALSE(vel::ReplaceFile(dir.File("VX.INI"), "[VX]\r\nVIEW PDB=x\r\n")) << Described(fault);
        ExpectUntouched(dir.File("VX.INI"), "[VX]\r\n", fault);
    }
}

}  // namespace
