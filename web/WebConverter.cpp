/*
 * Runs the engine on bytes held in memory for the page's calls. OpenDatabase parses the header and
 * master record into the view engine and loads the popup lists; Unlock checks a password through
 * the prompt's stored answer; Rows decodes records on demand; ExportCsv and ImportCsv append the
 * engine's output to output_. Each operation first calls ui_.Begin so that the prompt answer and
 * progress sink belong to that call, and Finish turns the engine's notices and status into UTF-8.
 * Rows needs an open, unlocked database; ExportCsv needs an open one.
 */
#include "web/WebConverter.h"

#include <algorithm>

#include "engine/CsvExport.h"
#include "engine/CsvImport.h"
#include "engine/CsvSeparatorGuess.h"
#include "engine/DatabaseHeader.h"
#include "engine/FieldType.h"
#include "engine/MasterRecord.h"
#include "engine/PasswordCheck.h"
#include "engine/RecordCodec.h"
#include "platform/PathNames.h"
#include "platform/Utf8Text.h"
#include "platform/Windows1252.h"
#include "velconv/logic/main/ProposedNames.h"

namespace vel {

namespace {

// The main window's summary of a conversion.
constexpr const char* kSucceeded = "Conversion Successful!";
constexpr const char* kFailed = "ERROR:In Conversion!";
// The Import page refuses to build without a database name.
constexpr const char* kNoName =
    "You need to specify a Name (in Database Name) for the database when loaded into your PalmPilot/Workpad!";
constexpr const char* kNoExisting =
    "You need to specify a Database (.PDB) file to use for the field information!";

// The next code point of UTF-8 text at `at`; a byte that starts no valid sequence
// stands for itself (as a Windows-1252 byte would).
char32_t NextCodePoint(const std::string& text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    // The lead byte picks the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, 11110xxx
    // four; any other lead gives 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    // A lone lead, or a sequence cut off by the end of the text, consumes one byte; ASCII stays
    // itself and any other byte is read as Windows-1252.
    if (length <= 1 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return length == 1 ? lead : FromWindows1252(static_cast<char>(lead));
    }
    // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        // A byte that is not 10xxxxxx breaks the sequence, and only the lead is consumed, so that
        // byte is read afresh on the next call.
        if ((byte(at + static_cast<std::size_t>(k)) & 0xC0) != 0x80) {
            ++at;
            return FromWindows1252(static_cast<char>(lead));
        }
        // Example: C3 A9 gives 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 = 0xE9.
        code = code << 6 | (byte(at + static_cast<std::size_t>(k)) & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return code;
}

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// What the operation had to tell, in order, as the page's messages.
std::vector<WebMessage> InUtf8(const std::vector<EngineNotice>& notices) {
    std::vector<WebMessage> out;
    out.reserve(notices.size());
    for (const auto& n : notices) out.push_back({Windows1252ToUtf8(n.text), Windows1252ToUtf8(n.caption)});
    return out;
}

}  // namespace

std::string CodePageText(const std::string& utf8) {
    std::string out;
    // Bytes that are not valid UTF-8 still arrive, read as Windows-1252 characters.
    for (std::size_t at = 0; at < utf8.size();) out += ToWindows1252(NextCodePoint(utf8, at));
    return out;
}

// view_ takes ui_ as both its progress and its prompt, so ui_ must be constructed first, which its
// earlier declaration ensures.
WebConverter::WebConverter(WebEngineUi::Clock clock) : ui_(std::move(clock)), view_(ui_, ui_) {}

void WebConverter::SetOptions(Engine& engine, const WebOptions& options) const {
    engine.options.separator = options.separator;
    engine.options.quoteFields = options.quotes;
    engine.options.fieldNames = options.fieldNames;
    // Out-of-range choices are pulled to the nearest end: a date format of 9 becomes 6.
    engine.options.dateFormat = Clamp(options.dateFormat, 0, 6);
    engine.options.timeFormat = Clamp(options.timeFormat, 0, 4);
    engine.options.csvEncoding = options.utf8 ? CsvEncoding::Utf8 : CsvEncoding::Windows1252;
}

WebOutcome WebConverter::Finish(Engine& engine, int result) const {
    WebOutcome outcome;
    // Any nonzero result counts as success.
    outcome.ok = result != 0;
    outcome.messages = InUtf8(engine.notices.Take());
    outcome.status = Windows1252ToUtf8(engine.Status());
    outcome.result = result ? kSucceeded : kFailed;
    return outcome;
}

WebDatabase WebConverter::OpenDatabase(std::string bytes, const std::string& fileName) {
    // This state is reset before anything can fail, so a refused file leaves no earlier database
    // reachable through Rows or ExportCsv.
    open_ = unlocked_ = false;
    password_.reset();
    database_ = DatabaseFile::FromBytes(Bytes(bytes.begin(), bytes.end()));
    // DatabaseFile holds its own copy, so the caller's bytes are freed at once.
    std::string().swap(bytes);
    databaseFileName_ = CodePageText(fileName);
    // No password and no sink: an answer or asked flag from an earlier call cannot leak into this
    // one.
    ui_.Begin(std::nullopt, nullptr);
    view_.notices.Clear();
    WebDatabase db;
    view_.header = ParseHeader(database_.Contents());
    // The master record is read only for the expected creator.
    bool readable = view_.header.creator == kVelmoraCreator &&
                    ReadMasterRecord(view_.master, view_.header, database_.Contents());
    if (!readable) {
        // The export's own checks word why the file is refused; they stop before
        // anything would be written.
        int result = ExportToCsv(view_, database_, databaseFileName_, [](std::string_view) {});
        db.outcome = Finish(view_, result);
        // Even if the export's checks pass, the file counts as not opened.
        db.outcome.ok = false;
        return db;
    }
    open_ = true;
    // An unprotected database is usable at once; a protected one waits for Unlock.
    unlocked_ = !view_.master.IsProtected();
    // A fresh PopupLists drops the previous database's lists before loading.
    lists_ = PopupLists();
    lists_.LoadFrom(database_, view_.header.recordCount);
    db.outcome.ok = true;
    db.name = Windows1252ToUtf8(TextOf(view_.header.name));
    // Records before kFirstDataRecord are not data; a header counting fewer gives 0, not a
    // negative count.
    db.records = std::max(0, view_.header.recordCount - kFirstDataRecord);
    db.isProtected = view_.master.IsProtected();
    for (int f : FieldsInDisplayOrder(view_.master)) {
        db.fields.push_back({f, Windows1252ToUtf8(view_.master.FieldName(f)),
                             FieldTypeName(view_.master.fields[static_cast<std::size_t>(f)].type)});
    }
    return db;
}

WebOutcome WebConverter::Unlock(const std::string& password) {
    WebOutcome outcome;
    if (!open_) return outcome;
    // The cut counts Windows-1252 bytes, after conversion.
    std::string typed = CodePageText(password).substr(0, kPasswordLength);
    // CheckPassword receives the typed text through AskPassword.
    ui_.Begin(typed, nullptr);
    outcome.ok = CheckPassword(view_);
    outcome.messages = InUtf8(view_.notices.Take());
    if (outcome.ok) {
        unlocked_ = true;
        // Kept so that ExportCsv can give it to the prompt again.
        password_ = typed;
    }
    return outcome;
}

std::vector<std::optional<std::vector<std::string>>> WebConverter::Rows(int first, int count,
                                                                        const WebOptions& options) {
    std::vector<std::optional<std::vector<std::string>>> rows;
    if (!open_ || !unlocked_) return rows;
    SetOptions(view_, options);
    const std::vector<int> shown = FieldsInDisplayOrder(view_.master);
    const int records = std::max(0, view_.header.recordCount - kFirstDataRecord);
    std::string text;
    // Example: with 10 records, first 8 and count 5 yield rows 8 and 9 only.
    for (int k = std::max(0, first); k < std::min(records, first + count); ++k) {
        auto record = database_.Record(kFirstDataRecord + k, view_.header.recordCount);
        if (!record) {
            // An empty entry keeps each later row at its own position.
            rows.emplace_back();
            continue;
        }
        const RecordFields fields = SplitRecord(*record);
        std::vector<std::string> row;
        for (int f : shown) {
            // view_.options were just set from the page, so date and time formats apply to the
            // cells; text is reused for every field.
            DecodeField(fields[static_cast<std::size_t>(f)], f, view_.master, lists_, view_.options, text);
            row.push_back(Windows1252ToUtf8(text));
        }
        rows.emplace_back(std::move(row));
    }
    return rows;
}

WebOutcome WebConverter::ExportCsv(const WebOptions& options, const WebEngineUi::ProgressSink& progress) {
    // Dropped first, so Output() is empty after an early return or a failure.
    ReleaseOutput();
    if (!open_) return {};
    SetOptions(view_, options);
    ui_.Begin(password_, progress);
    view_.SetStatus("Converting to .CSV...");
    // About 1.5 times the database size; a larger CSV grows the string as usual.
    output_.reserve(database_.Contents().size() * 3 / 2);  // a usual CSV needs no second copy
    int result = ExportToCsv(view_, database_, databaseFileName_,
                             [this](std::string_view text) { output_.append(text); });
    // A failed run leaves no partial output.
    if (!result) ReleaseOutput();
    return Finish(view_, result);
}

WebOutcome WebConverter::ImportCsv(std::string bytes, const std::string& fileName,
                                   const std::string& existing, const WebOptions& options,
                                   const WebEngineUi::ProgressSink& progress) {
    ReleaseOutput();
    ui_.Begin(std::nullopt, progress);
    // A separate engine leaves the open database and its view state untouched by a build.
    Engine engine(ui_, ui_);
    const std::string name = CutDatabaseName(CodePageText(options.databaseName));
    // The refusal carries an empty status and result, and ok stays false.
    if (name.empty() || (options.useExisting && existing.empty())) {
        WebOutcome refused;
        refused.messages.push_back({name.empty() ? kNoName : kNoExisting, "ERROR"});
        return refused;
    }
    SetOptions(engine, options);
    engine.options.databaseName = name;
    const std::string csvName = CodePageText(fileName);
    const std::string outputName = ChangeExt(csvName, ".pdb");
    engine.SetStatus("Converting to .PDB...");
    output_.reserve(bytes.size() + bytes.size() / 4);  // a database is about its CSV's size
    std::optional<DatabaseFile> source;
    // Without useExisting, source stays empty and the import gets a null pointer.
    if (options.useExisting) source = DatabaseFile::FromBytes(Bytes(existing.begin(), existing.end()));
    int result = ImportFromCsvText(
        engine, std::move(bytes), csvName, outputName, source ? &*source : nullptr, [this](ByteView piece) {
            output_.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        });
    if (!result) ReleaseOutput();
    return Finish(engine, result);
}

char WebConverter::GuessedSeparator(const std::string& bytes) const {
    // The comma is used when no guess comes back.
    return GuessSeparator(bytes).value_or(',');
}

std::string WebConverter::ProposedName(const std::string& fileName) {
    // Example: "list.csv" becomes "list", cut to a database name's length.
    return Windows1252ToUtf8(CutDatabaseName(NameWithoutExt(CodePageText(fileName))));
}

}  // namespace vel
