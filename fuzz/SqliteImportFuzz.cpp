// A SQLite file from outside, built into a database: whatever its pages, schema and
// values, the build ends with a database or a message, within bounded work.
#include <cstdint>

#include "engine/Engine.h"
#include "exports/SqliteImport.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::InputFile("input.sqlite", data, size);
    fuzz::QuietEngineUi ui;
    vel::Engine engine(ui, ui);
    vel::ImportFromSqlite(engine, input, (fuzz::WorkFolder() / "built.pdb").string(), true);
    return 0;
}
