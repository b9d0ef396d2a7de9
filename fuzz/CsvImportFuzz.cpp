// A CSV file from outside, built into a database: with every column a text field, and
// on the fields of an existing database (every field type, popup lists). The first
// byte picks the options.
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "engine/CsvExport.h"
#include "engine/CsvImport.h"
#include "engine/Engine.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The example database, whose fields cover text, numbers, dates, times, popups and
// check boxes.
const std::string& ExistingDatabase() {
    static const std::string copy = [] {
        std::string path = (fuzz::WorkFolder() / "existing.pdb").string();
        std::filesystem::copy_file(VELMORA_SOURCE_DIR "/examples/contacts.pdb", path,
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }();
    return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::string csv = fuzz::InputFile("input.csv", data + 1, size - 1);
    const std::string built = (fuzz::WorkFolder() / "built.pdb").string();
    fuzz::QuietEngineUi ui;
    vel::Engine engine(ui);
    engine.options.separator = (options & 1) ? ';' : ',';
    engine.options.fieldNames = (options & 2) != 0;
    engine.options.dateFormat = (options >> 2) % 7;
    engine.options.timeFormat = (options >> 5) % 5;
    engine.options.overwrite = true;
    if (vel::ImportFromCsv(engine, csv, built, (options & 0x80) ? ExistingDatabase() : "")) {
        std::ostringstream back;
        vel::ExportToCsv(engine, built, back);  // what was built reads back
    }
    return 0;
}
