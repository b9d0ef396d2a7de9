#include "engine/CsvText.h"

#include "engine/Bytes.h"
#include "engine/FileKind.h"
#include "platform/Utf8Text.h"

namespace vel {

namespace {

bool RefuseBinary(Engine& engine, const std::string& name, const std::string& bytes) {
    if (bytes.find('\0') == std::string::npos) return false;
    FileKind kind = KindOfFile(ViewOf(bytes));
    if (kind == FileKind::Velmora) {
        engine.ShowEngineError("ERROR:%s is a Velmora database, not a CSV file!", name.c_str());
    } else if (kind != FileKind::NoDatabase) {
        engine.ShowEngineError("ERROR:%s is a handheld database, not a CSV file!\n%s", name.c_str(),
                               FileKindText(ViewOf(bytes), name).c_str());
    } else {
        engine.ShowEngineError("ERROR:%s holds NUL bytes, so it is no CSV text file!", name.c_str());
    }
    return true;
}

}  // namespace

bool PrepareCsvText(Engine& engine, const std::string& name, std::string& bytes) {
    if (RefuseBinary(engine, name, bytes)) return false;
    bool marked = StartsWithUtf8Mark(bytes);
    if (!marked && engine.options.csvEncoding != CsvEncoding::Utf8) return true;
    std::string_view text = bytes;
    if (marked) text.remove_prefix(kUtf8Mark.size());
    std::string converted;
    Utf8Problem problem;
    if (!Utf8ToWindows1252(text, converted, problem)) {
        std::string what = problem.malformed ? "the bytes there are not UTF-8"
                                             : "the character " + CodePointName(problem.character) +
                                                   " has no Windows-1252 form";
        engine.ShowEngineError("ERROR:%s line %zu, column %zu: %s; nothing was built.", name.c_str(), problem.line,
                               problem.column, what.c_str());
        return false;
    }
    bytes = std::move(converted);
    return true;
}

}  // namespace vel
