/*
 * The bytes of a CSV file become the engine's Windows-1252 text before they are read, or the file
 * is refused with an error notice. PrepareCsvText refuses any NUL byte, naming the kind of file
 * when its head shows one. It then converts text that is marked as UTF-8, or that the options or a
 * check of the text read as UTF-8, and refuses it at the first problem's line and column.
 */
#include "engine/CsvText.h"

#include "engine/FileKind.h"

namespace vel {

void RefuseBinary(Engine& engine, const std::string& name, ByteView head) {
    FileKind kind = KindOfFile(head);
    if (kind == FileKind::Velmora) {
        engine.notices.Error("ERROR:%s is a Velmora database, not a CSV file!", name.c_str());
    } else if (kind != FileKind::NoDatabase) {
        engine.notices.Error("ERROR:%s is a handheld database, not a CSV file!\n%s", name.c_str(),
                             FileKindText(head, name).c_str());
    } else {
        engine.notices.Error("ERROR:%s holds NUL bytes, so it is no CSV text file!", name.c_str());
    }
}

void RefuseUtf8(Engine& engine, const std::string& name, const Utf8Problem& problem) {
    std::string what =
        problem.malformed ? "the bytes there are not UTF-8"
                          : "the character " + CodePointName(problem.character) + " has no Windows-1252 form";
    engine.notices.Error("ERROR:%s line %zu, column %zu: %s; nothing was built.", name.c_str(), problem.line,
                         problem.column, what.c_str());
}

namespace {

// A text without the mark, by the encoding chosen; Automatic decides by the text and
// notes a text it takes as UTF-8.
bool ReadsAsUtf8(Engine& engine, std::string_view text) {
    switch (engine.options.csvEncoding) {
        case CsvEncoding::Utf8:
            return true;
        case CsvEncoding::Windows1252:
            return false;
        case CsvEncoding::Automatic:
            break;
    }
    // Pure ASCII reads the same either way, so it stays as it is and csvReadAsUtf8 is left
    // unchanged.
    if (!HoldsNonAscii(text)) return false;
    Utf8Check check;
    check.Take(text);
    // Utf8Check's verdict on the whole text decides the reading and is noted in the engine.
    engine.csvReadAsUtf8 = check.Whole();
    return engine.csvReadAsUtf8;
}

}  // namespace

bool PrepareCsvText(Engine& engine, const std::string& name, std::string& bytes) {
    if (bytes.find('\0') != std::string::npos) {
        RefuseBinary(engine, name, ViewOf(bytes).first(std::min(bytes.size(), kHeadOfKind)));
        return false;
    }
    bool marked = StartsWithUtf8Mark(bytes);
    // Text that stays Windows-1252 is used as it is.
    if (!marked && !ReadsAsUtf8(engine, bytes)) return true;
    std::string_view text = bytes;
    if (marked) text.remove_prefix(kUtf8Mark.size());
    std::string converted;
    Utf8Problem problem;
    // bytes is replaced only on success, so a refused file's bytes stay as they were.
    if (!Utf8ToWindows1252(text, converted, problem)) {
        RefuseUtf8(engine, name, problem);
        return false;
    }
    bytes = std::move(converted);
    return true;
}

}  // namespace vel
