/*
 * Converts JFile databases to CSV text and back. DatabaseToCsv writes the field names as the first
 * line and then one line per row. DatabaseFromCsv re-encodes the input when ReadsAsUtf8 says so; a
 * failed re-encoding becomes the build's error. CsvBuilder then reads the first non-empty line as
 * field names, taking each field's other settings from the layout by position, and adds every
 * later non-empty line as a row. It stops at the first line that breaks a limit of the target
 * version, and collects softer problems as warnings.
 */
#include "tools/jconv/CsvConversion.h"

#include <algorithm>

#include "engine/CsvExport.h"
#include "engine/CsvReader.h"
#include "engine/RecordCodec.h"
#include "tools/jconv/JFileReader.h"
#include "tools/jconv/TextEncoding.h"

namespace jconv {
namespace {

// Blank as the front-end's clean-up sees it: nothing but spaces and control characters.
bool IsBlank(std::string_view text) {
    // Bytes at or below 0x20 count as blank, and so does an empty string, since all_of holds on an
    // empty range.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

void AddLine(std::string& out, const std::vector<std::string>& values, vel::CsvLineBuilder& plain,
             vel::CsvLineBuilder& quoted) {
    // Only a line made of a single blank value, such as a row whose one field is empty, goes
    // through the all-quoted builder; a line with two or more values always uses the plain one.
    vel::CsvLineBuilder& line = values.size() == 1 && IsBlank(values[0]) ? quoted : plain;
    for (const auto& v : values) line.Add(v);
    out += line.Finish();
}

// Turns byte offsets of the CSV into line numbers, reading forward only.
class LineCounter {
public:
    explicit LineCounter(std::string_view text) : text_(text) {}
    std::size_t LineAt(std::size_t offset) {
        for (; pos_ < offset && pos_ < text_.size(); ++pos_) {
            char c = text_[pos_];
            if (c == '\n' || (c == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n'))) ++line_;
        }
        return line_;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

std::string Place(std::size_t line, std::size_t column, const std::string& name) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (\"" + Printable(name) +
           "\")";
}

class CsvBuilder {
public:
    CsvBuilder(std::string_view text, char separator, const JFileDatabase* layout, JFileVersion target)
        : reader_(vel::ViewOf(text), separator), lines_(text), layout_(layout), target_(target) {}

    // Names are read before any row, so every row is sized to the number of fields. The first
    // refusal returns result_ with its error set, and db_ is never moved into it.
    CsvBuild Build() {
        if (!ReadNames()) return Fail();
        while (NextLine())
            if (!AddRow()) return Fail();
        result_.database = std::move(db_);
        return std::move(result_);
    }

private:
    // The next line that is not empty, and the line number it starts on.
    bool NextLine() {
        for (;;) {
            // The position is taken before the read, so a value spanning several lines is reported
            // on the line where its CSV line begins.
            std::size_t start = reader_.Position();
            if (!reader_.ReadCsvLine(line_)) return false;
            lineNumber_ = lines_.LineAt(start);
            // A line with no fields is skipped, but the counter still moves past it.
            if (line_.fieldCount > 0) return true;
        }
    }

    bool ReadNames() {
        if (!NextLine()) return Refuse("the CSV file holds no line of field names");
        const int max = MaxFields(target_);
        if (line_.fieldCount > max)
            return Refuse(
                "line " + std::to_string(lineNumber_) + " names " + std::to_string(line_.fieldCount) +
                " fields; a JFile " + std::string(VersionName(target_)) + " database holds at most " +
                std::to_string(max) + (target_ == JFileVersion::V2 ? " (--format 4 takes 50)" : ""));
        StartFromLayout();
        for (int k = 0; k < line_.fieldCount; ++k)
            db_.fields.push_back(FieldFor(k, std::string(vel::FieldOfLine(line_, k))));
        // Extra fields in the layout only cause a warning and are dropped. Too many CSV names, by
        // contrast, refuse the whole build.
        if (layout_ && layout_->fields.size() > db_.fields.size())
            result_.warnings.push_back("the information file describes " +
                                       std::to_string(layout_->fields.size()) +
                                       " fields and the CSV file has " + std::to_string(db_.fields.size()) +
                                       "; the others are left out");
        return true;
    }

    // The layout's database-wide settings are kept. Its fields and rows are cleared, so the fields
    // that exist are exactly those named in the CSV, in CSV order.
    void StartFromLayout() {
        if (layout_) {
            db_ = *layout_;
            db_.fields.clear();
            db_.rows.clear();
        } else {
            db_ = JFileDatabase{};
        }
    }

    // Only the name comes from the CSV. It is cut to kMaxFieldName first, and an empty name
    // becomes "Field k+1", so an unnamed third column is called "Field 3". The mismatch warning
    // compares the layout's name with this final name.
    JFileField FieldFor(int k, const std::string& csvName) {
        auto i = static_cast<std::size_t>(k);
        JFileField field = layout_ && i < layout_->fields.size() ? layout_->fields[i] : JFileField{};
        std::string name = csvName.substr(0, std::min(csvName.size(), kMaxFieldName));
        if (name.size() < csvName.size())
            result_.warnings.push_back("field " + std::to_string(k + 1) + " (\"" + Printable(csvName) +
                                       "\"): the name is cut to " + std::to_string(kMaxFieldName) +
                                       " characters");
        if (name.empty()) {
            name = "Field " + std::to_string(k + 1);
            result_.warnings.push_back("field " + std::to_string(k + 1) + " has no name; it is called \"" +
                                       name + "\"");
        }
        if (layout_ && i < layout_->fields.size() && layout_->fields[i].name != name)
            result_.warnings.push_back(
                "field " + std::to_string(k + 1) + " is \"" + Printable(name) + "\" in the CSV file and \"" +
                Printable(layout_->fields[i].name) +
                "\" in the information file; it takes the information file's settings");
        field.name = std::move(name);
        return field;
    }

    bool AddRow() {
        const std::size_t fields = db_.fields.size();
        const auto count = static_cast<std::size_t>(line_.fieldCount);
        // Values past the named fields pass only when empty, so a trailing separator on a data
        // line is accepted. A short line leaves its missing fields as empty strings.
        for (std::size_t k = fields; k < count; ++k)
            if (!line_.fields[k].empty())
                return Refuse("line " + std::to_string(lineNumber_) + " has " + std::to_string(count) +
                              " values; the first line names " + std::to_string(fields) + " fields");
        // This is checked against rows already accepted, so the line that would become record
        // kMaxRecords+1 is refused.
        if (db_.rows.size() == kMaxRecords)
            return Refuse("line " + std::to_string(lineNumber_) + ": a database holds at most " +
                          std::to_string(kMaxRecords) + " records");
        Row row(fields);
        std::size_t total = 0;
        for (std::size_t k = 0; k < fields && k < count; ++k) {
            // Lengths are measured after line breaks are normalized.
            row[k] = vel::NormalizeLineBreaks(line_.fields[k]);
            total += row[k].size();
            // JFile 2 limits each value on its own.
            if (target_ == JFileVersion::V2 && row[k].size() > kMaxValueV2)
                return Refuse(Place(lineNumber_, k + 1, db_.fields[k].name) + ": the value has " +
                              std::to_string(row[k].size()) + " characters; a JFile 2 value holds at most " +
                              std::to_string(kMaxValueV2));
        }
        // Other targets limit the sum of the row's value lengths. A JFile 5 target arrives here as
        // JFile 4.
        if (target_ != JFileVersion::V2 && total > kMaxRecordV4)
            return Refuse("line " + std::to_string(lineNumber_) + ": the values have " +
                          std::to_string(total) + " characters together; a JFile 4 record holds at most " +
                          std::to_string(kMaxRecordV4));
        db_.rows.push_back(std::move(row));
        return true;
    }

    bool Refuse(std::string message) {
        result_.error = std::move(message);
        return false;
    }
    CsvBuild Fail() { return std::move(result_); }

    vel::CsvReader reader_;
    vel::CsvLine line_;
    LineCounter lines_;
    std::size_t lineNumber_ = 0;
    const JFileDatabase* layout_;
    JFileVersion target_;
    JFileDatabase db_;
    CsvBuild result_;
};

}  // namespace

std::string DatabaseToCsv(const JFileDatabase& database, const CsvDialect& dialect) {
    vel::EngineOptions options;
    options.separator = dialect.separator;
    options.csvEncoding = dialect.utf8 ? vel::CsvEncoding::Utf8 : vel::CsvEncoding::Windows1252;
    // Both builders share the separator and encoding, and the second quotes every field for
    // AddLine's lone-blank case.
    vel::EngineOptions allQuoted = options;
    allQuoted.quoteFields = true;
    vel::CsvLineBuilder plain(options), quoted(allQuoted);

    std::string out;
    std::vector<std::string> names;
    for (const auto& f : database.fields) names.push_back(f.name);
    AddLine(out, names, plain, quoted);
    for (const Row& row : database.rows) AddLine(out, row, plain, quoted);
    return out;
}

CsvBuild DatabaseFromCsv(vel::ByteView csv, const CsvDialect& dialect, const JFileDatabase* layout,
                         JFileVersion target) {
    // When the input is re-encoded, converted owns the new bytes and text is pointed into it, so
    // it has to outlive the Build call below.
    std::string_view text(reinterpret_cast<const char*>(csv.data()), csv.size());
    std::string converted;
    if (ReadsAsUtf8(text, dialect.utf8)) {
        std::string error;
        auto windows1252 = FromUtf8File(text, error);
        if (!windows1252) return CsvBuild{std::nullopt, error, {}};
        converted = std::move(*windows1252);
        text = converted;
    }
    // A JFile 5 target is built with JFile 4's limits and messages.
    return CsvBuilder(text, dialect.separator, layout, target == JFileVersion::V5 ? JFileVersion::V4 : target)
        .Build();
}

}  // namespace jconv
