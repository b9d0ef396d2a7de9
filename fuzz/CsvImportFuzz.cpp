// A CSV file from outside, built into a database: with every column a text field, and
// on the fields of an existing database (every field type, popup lists). The first
// byte picks the options. The file is read in small blocks, so that lines, quotes,
// line ends and UTF-8 sequences fall across their ends, and the result must be the one
// of the same text read whole: the same outcome, the same messages, the same database
// (its dates aside).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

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

void SetOptions(vel::Engine& engine, std::uint8_t options, vel::CsvEncoding encoding) {
    engine.options.separator = (options & 1) ? ';' : ',';
    engine.options.fieldNames = (options & 2) != 0;
    engine.options.dateFormat = (options >> 2) % 7;
    engine.options.timeFormat = (options >> 5) % 5;
    engine.options.csvEncoding = encoding;
    engine.options.overwrite = true;
}

// The database without its creation, modification and backup dates.
std::string Undated(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 48) bytes.replace(36, 12, 12, '\0');
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const vel::CsvEncoding encodings[] = {vel::CsvEncoding::Windows1252, vel::CsvEncoding::Utf8,
                                          vel::CsvEncoding::Automatic};
    const vel::CsvEncoding encoding = encodings[(size / 13) % 3];
    const std::size_t blockSize = 1 + size % 13;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string csv = fuzz::InputFile("input.csv", data + 1, size - 1);
    const std::string existing = (options & 0x80) ? ExistingDatabase() : "";
    const std::string inBlocks = (fuzz::WorkFolder() / "blocks.pdb").string();
    const std::string whole = (fuzz::WorkFolder() / "whole.pdb").string();

    fuzz::QuietEngineUi blocksUi, wholeUi;
    vel::Engine blocksEngine(blocksUi, blocksUi), wholeEngine(wholeUi, wholeUi);
    SetOptions(blocksEngine, options, encoding);
    SetOptions(wholeEngine, options, encoding);
    const int built = vel::ImportFromCsv(blocksEngine, csv, inBlocks, existing, blockSize);
    const int builtWhole = vel::ImportFromCsvText(wholeEngine, text, csv, whole, existing);
    if (built != builtWhole || blocksEngine.notices.List() != wholeEngine.notices.List()) __builtin_trap();
    if (built) {
        if (Undated(inBlocks) != Undated(whole)) __builtin_trap();
        if (blocksEngine.csvReadAsUtf8 != wholeEngine.csvReadAsUtf8) __builtin_trap();
        std::ostringstream back;
        vel::ExportToCsv(blocksEngine, inBlocks, back);  // what was built reads back
    }
    std::filesystem::remove(inBlocks);
    std::filesystem::remove(whole);
    return 0;
}
