#include <gtest/gtest.h>

#include "engine/CsvExport.h"
#include "support/FakeEngineUi.h"
#include "support/TestEnvironment.h"

using namespace vel;

// The example database exports back to exactly the CSV it was built from.
TEST(Example, ExportsToItsCsv) {
    const std::string folder = std::string(VELMORA_SOURCE_DIR) + "/examples/";
    TempDir dir;
    FakeEngineUi ui;
    Engine engine(ui, ui);
    ASSERT_EQ(ExportToCsv(engine, folder + "contacts.pdb", dir.File("contacts.csv")), 1);
    EXPECT_EQ(ReadFile(dir.File("contacts.csv")), ReadFile(folder + "contacts.csv"));
}
