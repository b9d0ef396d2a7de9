/*
 * Writes a database's typed records as a SpreadsheetML workbook inside a zip package. WriteXlsx
 * first builds the popup drop-downs (in-cell lists, or ranges of a hidden list sheet) and the
 * autofilter range. It then streams each record through SheetRows, which escapes cells into an
 * XmlBuffer and deflates them in chunks into a working file, tracking column widths, the used
 * range and counts of cut, dropped and untyped texts. Only once every row is known are the sheet's
 * start (dimension, widths) and end (filter, validations) compressed separately and joined around
 * the deflated rows into one entry with a combined CRC. The other parts are small strings added
 * whole.
 */
#include "exports/XlsxExport.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/DateText.h"
#include "engine/Format.h"
#include "exports/Deflater.h"
#include "exports/ZipWriter.h"
#include "platform/TextCase.h"
#include "platform/Utf8Text.h"

namespace vel {

namespace {

using namespace std::string_view_literals;

constexpr std::size_t kMostCellText = 32767;  // the most characters a spreadsheet cell holds
// Column widths are in characters. Every column starts at the narrowest, and the widest is a cap
// applied only when a width is read.
constexpr double kWidestColumn = 60;
constexpr double kNarrowestColumn = 6;
constexpr std::size_t kMostListText = 255;  // an in-cell list's items with their commas
constexpr int kSerialOf1904 = 1462;         // 1 January 1904 as a spreadsheet date number
// The last zero-based row index; the filter and drop-down ranges end at most here, with the header
// at row 0.
constexpr std::size_t kLastSheetRow = 1048575;
constexpr std::size_t kSheetChunk = 1 << 18;  // sheet XML handed to the compressor at a time

// The cells' attributes: the style numbers are the places in styles.xml's cellXfs.
constexpr std::size_t kWrappedStyle = 4;
// Attribute texts written right after a cell's reference. s picks a cellXfs entry (1 bold header,
// 2 date, 3 time, 4 wrapped). t picks the value type: inline text, boolean, or shared-string
// index.
constexpr std::string_view kHeaderCell = " s=\"1\" t=\"inlineStr\"", kDateCell = " s=\"2\"",
                           kTimeCell = " s=\"3\"", kWrappedTextCell = " s=\"4\" t=\"inlineStr\"",
                           kTextCell = " t=\"inlineStr\"", kBooleanCell = " t=\"b\"",
                           kSharedTextCell = " t=\"s\"";

constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// An escaped literal inside a number format.
std::string Literal(char c) { return std::string("\\") + c; }

// Characters of a UTF-8 text.
std::size_t Characters(std::string_view utf8) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx); "é" is two bytes and
    // counts as 1.
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The sheet XML on its way to the compressor: appends of a few bytes each, without
// the bookkeeping of a string's.
class XmlBuffer {
public:
    // The vector is sized to its full capacity up front and size_ marks the used part, so storage
    // grows only when an append passes the end.
    explicit XmlBuffer(std::size_t capacity) : bytes_(capacity) {}

    // Inlined, so that the copy of a fixed text is a few moves rather than a call.
    [[gnu::always_inline]] void append(const char* data, std::size_t size) {
        if (size == 0) return;  // an empty text may have no memory at all
        // Written as a subtraction, so the check cannot overflow. Grow at least doubles, so
        // repeated appends stay cheap on average.
        if (size > bytes_.size() - size_) [[unlikely]]
            Grow(size);
        std::memcpy(bytes_.data() + size_, data, size);
        size_ += size;
    }
    [[gnu::always_inline]] XmlBuffer& operator+=(std::string_view text) {
        append(text.data(), text.size());
        return *this;
    }
    [[gnu::always_inline]] XmlBuffer& operator+=(char c) {
        append(&c, 1);
        return *this;
    }
    std::size_t size() const { return size_; }
    void resize(std::size_t size) { size_ = std::min(size, size_); }  // only ever shorter
    void clear() { size_ = 0; }
    std::string_view View() const { return {bytes_.data(), size_}; }

private:
    // Doubles the storage, or grows to exactly what is needed when one append is larger than that.
    // The used bytes are kept.
    void Grow(std::size_t size) { bytes_.resize(std::max(2 * bytes_.size(), size_ + size)); }

    std::vector<char> bytes_;
    std::size_t size_ = 0;
};

template <typename Out, typename Number>
void AppendNumber(Out& out, Number value) {
    // to_chars writes no terminator, and for a double it writes the shortest form that reads back
    // as the same value. Only the written length is appended.
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

std::string NumberText(double value) {
    std::string text;
    AppendNumber(text, value);
    return text;
}

// The cast keeps bytes at or above 0x80 from reaching isxdigit as negative values.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// "_x" and four hex digits and "_" stand for a character in some readers' texts and
// not in others'. Such a text of its own is written with a run's end before its
// closing "_": no reader decodes an escape across runs, so every one shows the text
// as typed.
bool LooksEscaped(std::string_view text, std::size_t at) {
    // Needs seven characters starting at at. "_x0041_" at 0 of a seven-byte text passes (6 < 7);
    // "_x0041" with no closing underscore does not.
    return at + 6 < text.size() && text[at + 1] == 'x' && IsHex(text[at + 2]) && IsHex(text[at + 3]) &&
           IsHex(text[at + 4]) && IsHex(text[at + 5]) && text[at + 6] == '_';
}

// A quick filter: only texts containing "_x" take the run-splitting path in AppendText.
bool MayLookEscaped(std::string_view text) { return text.find("_x") != std::string_view::npos; }

// What each byte of a text becomes in the XML: itself, an entity, nothing (a control
// character XML cannot carry, and no escape every reader decodes alike), or (for
// Windows-1252 text) its UTF-8 form.
class XmlBytes {
public:
    // Fills the 256-entry table. The only instances are the two function statics below, so this
    // runs at most twice.
    explicit XmlBytes(bool windows1252) {
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            std::string& s = forms_[static_cast<std::size_t>(b)];
            // The three markup characters become entities, and a carriage return becomes a
            // character reference. Other control bytes, except newline and tab, map to nothing.
            // High bytes of Windows-1252 text map to their UTF-8 bytes; in UTF-8 mode they pass
            // through unchanged.
            if (c == '&')
                s = "&amp;";
            else if (c == '<')
                s = "&lt;";
            else if (c == '>')
                s = "&gt;";
            else if (c == '\r')
                s = "&#13;";  // kept: a reader drops a bare one
            else if (b < 0x20 && c != '\n' && c != '\t')
                s.clear();  // no character of XML
            else if (b >= 0x80 && windows1252)
                s = Windows1252ToUtf8(std::string_view(&c, 1));
            else
                s = std::string(1, c);
            // A byte is plain when it stands for itself. The underscore is never plain, so Append
            // stops at it and checks for an escape-like sequence.
            plain_[static_cast<std::size_t>(b)] = s.size() == 1 && c != '_';
        }
    }

    // Appends the text; `runBreak` goes before the closing "_" of what looks like an
    // escape (nothing is put there when it is empty). True when characters XML cannot
    // carry were left out.
    template <typename Out>
    bool Append(Out& out, std::string_view text, std::string_view runBreak = {}) const {
        // Set once any byte of the text maps to nothing; the callers count one text however many
        // such bytes it held.
        bool dropped = false;
        std::size_t i = 0;
        while (i < text.size()) {
            std::size_t run = i;
            while (run < text.size() && plain_[static_cast<unsigned char>(text[run])]) ++run;
            // Plain bytes are copied as one run rather than one at a time.
            if (run > i) out.append(text.data() + i, run - i);
            if (run == text.size()) break;
            // With a run break, "_x0041_" is written as "_x0041", then the break, then "_" on the
            // next pass. Without a break, the underscore reaches the table and is written as
            // itself.
            if (text[run] == '_' && !runBreak.empty() && LooksEscaped(text, run)) {
                out.append(text.data() + run, 6);  // "_x" and the digits; the "_" may start another
                out += runBreak;
                i = run + 6;
                continue;
            }
            const std::string& form = forms_[static_cast<unsigned char>(text[run])];
            dropped = dropped || form.empty();
            if (!form.empty()) out += form;
            i = run + 1;
        }
        return dropped;
    }

private:
    std::array<std::string, 256> forms_;
    std::array<bool, 256> plain_{};
};

const XmlBytes& FromWindows1252() {
    // Function-local statics: each table is built on first use and shared after that.
    static const XmlBytes bytes(true);
    return bytes;
}

const XmlBytes& FromUtf8() {
    static const XmlBytes bytes(false);
    return bytes;
}

// Escapes UTF-8 element content with no run breaks. Used for the drop-down formulas and the
// filter's defined name.
std::string Xml(std::string_view utf8) {
    std::string out;
    FromUtf8().Append(out, utf8);
    return out;
}

// A text element's content (of <is> or <si>): <t>, or runs where the text holds what
// looks like an escape. True when characters XML cannot carry were left out.
template <typename Out>
bool AppendText(Out& out, const XmlBytes& bytes, std::string_view text, bool preserve) {
    // A text without "_x" goes into a single <t>, with xml:space="preserve" only when the caller
    // asks.
    if (!MayLookEscaped(text)) {
        out += preserve ? "<t xml:space=\"preserve\">"sv : "<t>"sv;
        const bool dropped = bytes.Append(out, text);
        out += "</t>"sv;
        return dropped;
    }
    // Here every run keeps its spaces, because the text is split at arbitrary places and a run may
    // start or end with a space.
    out += "<r><t xml:space=\"preserve\">"sv;
    // Each escape-like sequence ends a run: "a_x0041_b" becomes the runs "a_x0041" and "_b".
    const bool dropped = bytes.Append(out, text, "</t></r><r><t xml:space=\"preserve\">"sv);
    out += "</t></r>"sv;
    return dropped;
}

// One attribute, its value escaped as an attribute needs: ` name="value"`. Every
// attribute of the parts whose value is not a fixed text goes through here.
std::string Attribute(std::string_view name, std::string_view utf8) {
    // Unlike XmlBytes, this also escapes the quote and writes tab, newline and carriage return as
    // references. Inside an attribute value, XML normalises those characters to spaces.
    std::string out = " ";
    out.append(name).append("=\"");
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                // The c >= 0 test keeps bytes at or above 0x80 where char is signed, so multi-byte
                // UTF-8 passes through. Only bytes below 0x20 other than tab, newline and carriage
                // return are dropped.
                if (c >= 0 && c < ' ') break;  // no character of XML
                out += c;
        }
    }
    return out + "\"";
}

std::string Attribute(std::string_view name, std::size_t number) {
    return Attribute(name, std::to_string(number));
}

// "A", "B", ... "Z", "AA", ...
std::string ColumnLetters(std::size_t column) {
    std::string letters;
    // Bijective base 26 from a zero-based column: 0 gives "A", 25 gives "Z". Column 26 gives n=27,
    // so (27-1)%26=0 is "A"; then n=26/26=1 gives "A" again, making "AA".
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

// A sheet's name in a formula: always quoted, its quotes doubled.
std::string QuotedSheet(const std::string& name) {
    std::string quoted = "'";
    // O'Neil becomes 'O''Neil'.
    for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

std::string AbsoluteRange(std::size_t firstCol, std::size_t firstRow, std::size_t lastCol,
                          std::size_t lastRow) {
    // Both column and row are fixed with $. Rows come in zero-based, so (0,0,2,9) gives
    // "$A$1:$C$10".
    return "$" + ColumnLetters(firstCol) + "$" + std::to_string(firstRow + 1) + ":$" +
           ColumnLetters(lastCol) + "$" + std::to_string(lastRow + 1);
}

// A column width as spreadsheet programs store it: whole pixels of the default font's
// digits (7 pixels, 5 of padding), in 256ths of a character.
double StoredWidth(double characters) {
    // For 10 characters: floor(70 + 0.5 + 5) = 75 pixels, and 75/7*256 = 2742.857… floors to 2742,
    // so 10.7109375 is stored.
    const double pixels = std::floor(characters * 7 + 0.5 + 5);
    return std::floor(pixels / 7 * 256) / 256;
}

// The popup lists that do not fit in a cell's own list go to a hidden sheet, one
// column a list.
class ListSheet {
public:
    // Sheet names compare without case, so a data sheet named "popup lists" in any case moves the
    // hidden sheet to "Popup lists 2".
    explicit ListSheet(const std::string& dataSheet)
        : name_(EqualsNoCase(dataSheet, "Popup lists") ? "Popup lists 2" : "Popup lists") {}

    const std::string& Name() const { return name_; }
    bool Used() const { return !columns_.empty(); }

    // The formula of a range holding the items.
    std::string Range(const std::vector<std::string>& items) {
        // Every call adds a new column. The range covers at least one row, so one item in the
        // first column gives $A$1:$A$1.
        columns_.push_back(items);
        const std::size_t col = columns_.size() - 1;
        return QuotedSheet(name_) + "!" +
               AbsoluteRange(col, 0, col, std::max<std::size_t>(items.size(), 1) - 1);
    }

    // The sheet's XML; `dropped` counts the items that lost characters XML cannot carry.
    std::string Xml(std::size_t& dropped) const {
        // The sheet is as tall as its longest list; shorter columns leave their remaining cells
        // out.
        std::size_t rows = 0;
        for (const auto& c : columns_) rows = std::max(rows, c.size());
        std::string xml =
            std::string(kXmlDeclaration) + "<worksheet" + Attribute("xmlns", kMainNamespace) + "><sheetData>";
        for (std::size_t r = 0; r < rows; ++r) {
            xml += "<row" + Attribute("r", r + 1) + ">";
            for (std::size_t c = 0; c < columns_.size(); ++c) {
                if (r >= columns_[c].size()) continue;
                xml +=
                    "<c" + Attribute("r", ColumnLetters(c) + std::to_string(r + 1)) + " t=\"inlineStr\"><is>";
                dropped += AppendText(xml, FromUtf8(), columns_[c][r], false) ? 1 : 0;
                xml += "</is></c>";
            }
            xml += "</row>";
        }
        return xml + "</sheetData></worksheet>";
    }

private:
    std::string name_;
    std::vector<std::vector<std::string>> columns_;
};

// A popup column's drop-down list: the items in the cell's own list when they fit
// there, else a range of the hidden list sheet.
std::string DropDown(std::size_t col, std::size_t lastRow, const TypedColumn& column, ListSheet& lists) {
    // Items are converted from Windows-1252 to UTF-8 first, because both the length limit and the
    // formula work on UTF-8.
    std::vector<std::string> items;
    std::size_t length = 0;
    bool inCell = true;
    for (const auto& item : column.items) {
        items.push_back(Windows1252ToUtf8(item));
        // Each item counts its characters plus one comma, and the last comma is taken back below:
        // items "ab" and "c" give 3 + 2 - 1 = 4.
        length += Characters(items.back()) + 1;
        // A comma or quote in any item would break the quoted, comma-separated list, so such an
        // item sends the whole list to the hidden sheet.
        inCell = inCell && items.back().find_first_of(",\"") == std::string::npos;
    }
    // A popup with no items gets no validation, and the caller counts only non-empty results.
    if (items.empty()) return {};
    // items is not empty here, so length is at least 1 and length - 1 does not wrap.
    inCell = inCell && length - 1 <= kMostListText;
    std::string formula;
    if (inCell) {
        formula = "\"";
        for (std::size_t i = 0; i < items.size(); ++i) formula += (i ? "," : "") + items[i];
        formula += "\"";
    } else {
        formula = lists.Range(items);
    }
    const std::string letters = ColumnLetters(col);
    // Covers rows 2 to lastRow + 1 (at least row 2), leaving out the header. lastRow 100 in column
    // C gives sqref "C2:C101".
    return "<dataValidation type=\"list\" allowBlank=\"1\" showInputMessage=\"1\" showErrorMessage=\"1\"" +
           Attribute("sqref",
                     letters + "2:" + letters + std::to_string(std::max<std::size_t>(lastRow, 1) + 1)) +
           "><formula1>" + Xml(formula) + "</formula1></dataValidation>";
}

// The popup items as shared strings, so that a popup's cell names its item by number.
class SharedItems {
public:
    // first_ holds where each column's items start in texts_, plus one end entry. Column c's items
    // run from first_[c] to first_[c+1], and a non-popup column gets an empty span.
    explicit SharedItems(const std::vector<TypedColumn>& columns) : first_(columns.size(), 0) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            first_[c] = texts_.size();
            if (columns[c].kind != ColumnKind::Popup) continue;
            // Items are cut to kListItemLength bytes, and Of compares a value's text with that cut
            // form.
            for (const auto& item : columns[c].items) texts_.push_back(item.substr(0, kListItemLength));
        }
        first_.push_back(texts_.size());
    }

    // The shared string of a popup's value, or -1 when the value is none of its items.
    std::int64_t Of(std::size_t c, const TypedValue& value) const {
        // A value matches only when its number indexes the column's items and its text equals the
        // stored item. Number 2 of a column starting at 7 is string 9 if the texts agree.
        const std::size_t count = first_[c + 1] - first_[c];
        if (value.number < 0 || static_cast<std::size_t>(value.number) >= count) return -1;
        const std::size_t at = first_[c] + static_cast<std::size_t>(value.number);
        return texts_[at] == value.text ? static_cast<std::int64_t>(at) : -1;
    }

    bool Empty() const { return texts_.empty(); }

    // The part's XML; `dropped` counts the items that lost characters XML cannot carry.
    std::string Xml(std::size_t& dropped) const {
        std::string xml = std::string(kXmlDeclaration) + "<sst" + Attribute("xmlns", kMainNamespace) +
                          Attribute("uniqueCount", texts_.size()) + ">";
        for (const auto& text : texts_) {
            xml += "<si>";
            // Items are Windows-1252 and keep their spacing through xml:space="preserve".
            dropped += AppendText(xml, FromWindows1252(), text, true) ? 1 : 0;
            xml += "</si>";
        }
        return xml + "</sst>";
    }

private:
    std::vector<std::string> texts_;  // Windows-1252
    std::vector<std::size_t> first_;  // each column's first item among them
};

// The rows of the sheet as XML, deflated as they come into a working file; the
// column widths follow the values. Every row and cell names its place: the format
// lets a cell that follows the one before leave it out, but not every reader does.
class SheetRows {
public:
    // The deflater writes straight into the working file, and any short fwrite counts as a failed
    // write.
    SheetRows(std::FILE* file, const std::vector<TypedColumn>& columns, const SharedItems& shared,
              const EngineOptions& options)
        : deflater_([file](const std::uint8_t* data, std::size_t size) {
              return std::fwrite(data, 1, size, file) == size;
          }),
          columns_(columns),
          shared_(shared),
          widths_(columns.size(), kNarrowestColumn) {
        for (std::size_t c = 0; c < columns.size(); ++c) letters_.push_back(ColumnLetters(c));
        // Sample date and time texts in the chosen formats give the width of every date or time
        // cell; only their lengths are used.
        dateWidth_ = static_cast<double>(DateToText({12, 25, 1997}, options.dateFormat).size());
        timeWidth_ = static_cast<double>(TimeToText(12, 30, options.timeFormat).size());
    }

    void Header() {
        // The header is row index 0, written as row 1.
        StartRow(0);
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            StartCell(c, kHeaderCell);
            xml_ += "<is>"sv;
            dropped_ += AppendText(xml_, FromUtf8(), columns_[c].name, false) ? 1 : 0;
            xml_ += "</is></c>"sv;
            Widen(c, static_cast<double>(Characters(columns_[c].name)) + 3);  // room for the filter's button
        }
        EndRow();
    }

    void Row(std::size_t row, const std::vector<TypedValue>& values) {
        StartRow(row);
        // Cells go in column order, and Cell writes nothing for an empty value, so columns may be
        // skipped.
        for (std::size_t c = 0; c < values.size(); ++c) Cell(c, values[c]);
        EndRow();
    }

    // Ends the rows; false when the working file could not be written.
    bool Finish() { return Flush() && deflater_.Finish(false); }

    const Deflater& Compressed() const { return deflater_; }
    std::size_t CutTexts() const { return cut_; }
    std::size_t DroppedTexts() const { return dropped_; }
    std::size_t NoTypedValues() const { return noTyped_; }
    std::size_t LastRow() const { return lastRow_; }
    std::size_t LastColumn() const { return lastColumn_; }
    // The cap applies only when a width is read; a very long text still records its full width.
    double Width(std::size_t c) const { return std::min(widths_[c], kWidestColumn); }

private:
    // One character of margin is added to each measured width, so a 12-character text makes the
    // column at least 13.
    void Widen(std::size_t c, double width) { widths_[c] = std::max(widths_[c], width + 1); }

    bool Flush() {
        // Hands the buffered XML to the deflater and reuses the buffer. Called at row ends once a
        // chunk fills, and from Finish.
        const bool ok = deflater_.Write(xml_.View());
        xml_.clear();
        return ok;
    }

    void StartRow(std::size_t row) {
        row_ = row;
        next_ = 0;
        // Marks where this row began, so EndRow can cut an empty row away.
        rowStart_ = xml_.size();
        xml_ += "<row r=\""sv;
        AppendNumber(xml_, row + 1);
        xml_ += "\">"sv;
    }

    void EndRow() {
        // next_ is set only by StartCell, so zero means the row got no cell.
        if (next_ == 0) {
            xml_.resize(rowStart_);  // a row without values is left out
        } else {
            xml_ += "</row>"sv;
            lastRow_ = row_;
        }
        // Chunks are flushed only at row ends, so the buffer may pass kSheetChunk by up to one
        // row.
        if (xml_.size() >= kSheetChunk) Flush();
    }

    void StartCell(std::size_t c, std::string_view attributes) {
        xml_ += "<c r=\""sv;
        xml_ += letters_[c];
        AppendNumber(xml_, row_ + 1);
        xml_ += '"';
        xml_ += attributes;
        xml_ += '>';
        // next_ is the column after the last cell written. lastColumn_ keeps the rightmost used
        // column for the dimension.
        next_ = c + 1;
        lastColumn_ = std::max(lastColumn_, c);
    }

    template <typename Number>
    void Value(Number number) {
        xml_ += "<v>"sv;
        AppendNumber(xml_, number);
        xml_ += "</v></c>"sv;
    }

    void Cell(std::size_t c, const TypedValue& value) {
        switch (value.kind) {
            case TypedValue::Kind::Empty:
                return;
            case TypedValue::Kind::Number: {
                StartCell(c, {});
                const std::size_t start = xml_.size();
                Value(value.number);
                // The width is the digits' length: the bytes added minus the 11 of "<v></v></c>".
                // The value 12345 gives 5.
                return Widen(
                    c, static_cast<double>(xml_.size() - start - 11));  // the digits without <v></v></c>
            }
            case TypedValue::Kind::Boolean:
                StartCell(c, kBooleanCell);
                // Stored as 0 or 1; width 5 fits the longer of the shown words TRUE and FALSE.
                Value(value.number != 0 ? 1 : 0);
                return Widen(c, 5);
            case TypedValue::Kind::Date:
                StartCell(c, kDateCell);
                // GregorianDays' count, shifted by kSerialOf1904, becomes the date number that
                // style 2 displays in the date format.
                Value(GregorianDays(value.number) + kSerialOf1904);
                return Widen(c, dateWidth_);
            case TypedValue::Kind::Time:
                StartCell(c, kTimeCell);
                // A time is a fraction of a day: 12:30:00 gives 45000/86400 = 0.520833….
                Value((value.hours * 3600 + value.minutes * 60 + value.seconds) / 86400.0);
                return Widen(c, timeWidth_);
            case TypedValue::Kind::Text:
                // Counted for the warning at the end whenever IsNoTypedValue holds, whichever way
                // the text is then written.
                if (IsNoTypedValue(value, columns_[c])) ++noTyped_;
                if (columns_[c].kind == ColumnKind::Popup) {
                    // A popup value that matches its stored item is written as a shared-string
                    // index; any other value falls through to inline text.
                    if (const std::int64_t item = shared_.Of(c, value); item >= 0) {
                        StartCell(c, kSharedTextCell);
                        Value(item);
                        return Widen(c, static_cast<double>(value.text.size()));
                    }
                }
                return Text(c, value.text);
        }
    }

    // Windows-1252 has one byte a character.
    void Text(std::size_t c, std::string_view text) {
        // Longer texts are cut and counted for the warning at the end.
        if (text.size() > kMostCellText) {
            text = text.substr(0, kMostCellText);
            ++cut_;
        }
        // Notes, and any text with a line break, get the wrapped style so every line shows.
        const bool wrap = columns_[c].kind == ColumnKind::Note || text.find('\n') != std::string_view::npos;
        StartCell(c, wrap ? kWrappedTextCell : kTextCell);
        // Whitespace at either end asks for xml:space="preserve", so the edge spaces are kept.
        const bool edges = !text.empty() && (std::isspace(static_cast<unsigned char>(text.front())) ||
                                             std::isspace(static_cast<unsigned char>(text.back())));
        xml_ += "<is>"sv;
        dropped_ += AppendText(xml_, FromWindows1252(), text, edges) ? 1 : 0;
        xml_ += "</is></c>"sv;
        // The longest line counts; a wrapped note is as wide as the cap lets it be.
        std::size_t longest = 0;
        // Measures each line between newlines, the last one included: "ab\ncdef" gives 4 and an
        // empty text gives 0. start <= size lets a text that ends in a newline count an empty last
        // line.
        for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
            end = std::min(text.find('\n', start), text.size());
            longest = std::max(longest, end - start);
        }
        Widen(c, static_cast<double>(longest));
    }

    Deflater deflater_;
    const std::vector<TypedColumn>& columns_;
    const SharedItems& shared_;
    std::vector<double> widths_;
    std::vector<std::string> letters_;
    // These defaults stand until the constructor measures the formats.
    double dateWidth_ = 10, timeWidth_ = 8;
    // Allocated up front, so a chunk and the row that passes it fit without growing.
    XmlBuffer xml_{kSheetChunk + 8 * kMostCellText};
    // The current zero-based row, the column after its last cell, where the row's XML starts, and
    // the largest row and column that got cells.
    std::size_t row_ = 0, next_ = 0, rowStart_ = 0, lastRow_ = 0, lastColumn_ = 0;
    std::size_t cut_ = 0, dropped_ = 0, noTyped_ = 0;
};

// The list sheet and shared strings get an override only when they are written, the same
// conditions WorkbookRelationships uses.
std::string ContentTypes(bool listSheet, bool sharedStrings) {
    const std::string sheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
    std::string xml =
        std::string(kXmlDeclaration) +
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/styles.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\"" +
        Attribute("ContentType", sheet) + "/>";
    if (listSheet)
        xml += "<Override PartName=\"/xl/worksheets/sheet2.xml\"" + Attribute("ContentType", sheet) + "/>";
    if (sharedStrings)
        xml +=
            "<Override PartName=\"/xl/sharedStrings.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
    return xml + "</Types>";
}

std::string Relationship(const std::string& id, const std::string& type, const std::string& target) {
    // A relationship's type is the relationships namespace followed by the type name, such as
    // ".../relationships/worksheet".
    return "<Relationship" + Attribute("Id", id) +
           Attribute("Type", std::string(kRelationships) + "/" + type) + Attribute("Target", target) + "/>";
}

std::string Relationships(const std::string& relationships) {
    return std::string(kXmlDeclaration) +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           relationships + "</Relationships>";
}

std::string WorkbookRelationships(bool listSheet, bool sharedStrings) {
    // Each part has a fixed id: rId1 data sheet, rId2 list sheet, rId3 styles, rId4 shared
    // strings. Workbook refers to the sheets by rId1 and rId2.
    std::string r = Relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                    Relationship("rId3", "styles", "styles.xml");
    if (listSheet) r += Relationship("rId2", "worksheet", "worksheets/sheet2.xml");
    if (sharedStrings) r += Relationship("rId4", "sharedStrings", "sharedStrings.xml");
    return Relationships(r);
}

// The sheets; the filter's range is named as spreadsheet programs name it.
std::string Workbook(const std::string& sheetName, const ListSheet& lists, const std::string& filterRange) {
    std::string xml = std::string(kXmlDeclaration) + "<workbook" + Attribute("xmlns", kMainNamespace) +
                      Attribute("xmlns:r", kRelationships) +
                      "><bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>" + "<sheet" +
                      Attribute("name", sheetName) + " sheetId=\"1\" r:id=\"rId1\"/>";
    if (lists.Used())
        xml += "<sheet" + Attribute("name", lists.Name()) + " sheetId=\"2\" state=\"hidden\" r:id=\"rId2\"/>";
    xml += "</sheets>";
    // The hidden name marks the filtered range on sheet 0. It is written under the same condition
    // as SheetEnd's autoFilter: there are columns.
    if (!filterRange.empty())
        xml += "<definedNames><definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" hidden=\"1\">" +
               Xml(QuotedSheet(sheetName) + "!" + filterRange) + "</definedName></definedNames>";
    return xml + "</workbook>";
}

std::string Styles(const EngineOptions& options) {
    const std::string font = "<sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/>";
    const std::string xf = "fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"";
    // The cell attributes rely on this cellXfs order: 0 plain, 1 bold header, 2 date (numFmt 164),
    // 3 time (numFmt 165), 4 top-aligned wrapped text. 164 and 165 are the two custom formats
    // defined first.
    return std::string(kXmlDeclaration) + "<styleSheet" + Attribute("xmlns", kMainNamespace) + ">" +
           "<numFmts count=\"2\"><numFmt numFmtId=\"164\"" +
           Attribute("formatCode", XlsxDateFormat(options.dateFormat)) + "/><numFmt numFmtId=\"165\"" +
           Attribute("formatCode", XlsxTimeFormat(options.timeFormat)) + "/></numFmts>" +
           "<fonts count=\"2\"><font>" + font + "</font><font><b/>" + font + "</font></fonts>" +
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"5\">"
           "<xf numFmtId=\"0\" " +
           xf +
           "/>"
           "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
           "<xf numFmtId=\"164\" " +
           xf +
           " applyNumberFormat=\"1\"/>"
           "<xf numFmtId=\"165\" " +
           xf +
           " applyNumberFormat=\"1\"/>"
           "<xf numFmtId=\"0\" " +
           xf +
           " applyAlignment=\"1\"><alignment vertical=\"top\" wrapText=\"1\"/></xf>"
           "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
           "builtinId=\"0\"/></cellStyles>"
           "<dxfs count=\"0\"/><tableStyles count=\"0\"/></styleSheet>";
}

// What comes before the rows: the used range, the frozen header, the column widths.
std::string SheetStart(const SheetRows& rows, const std::vector<TypedColumn>& columns) {
    // With no cell beyond A1 the range is just "A1". Last row 9 and last column 2 give "A1:C10".
    std::string used = "A1";
    if (rows.LastRow() > 0 || rows.LastColumn() > 0)
        used += ":" + ColumnLetters(rows.LastColumn()) + std::to_string(rows.LastRow() + 1);
    std::string xml = std::string(kXmlDeclaration) + "<worksheet" + Attribute("xmlns", kMainNamespace) +
                      Attribute("xmlns:r", kRelationships) + "><dimension" + Attribute("ref", used) + "/>";
    // The frozen pane keeps the header row in place while the rows scroll under it.
    xml +=
        "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"><pane ySplit=\"1\" "
        "topLeftCell=\"A2\" "
        "activePane=\"bottomLeft\" state=\"frozen\"/><selection "
        "pane=\"bottomLeft\"/></sheetView></sheetViews>"
        "<sheetFormatPr defaultRowHeight=\"15\"/>";
    if (!columns.empty()) {
        xml += "<cols>";
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Widths go through StoredWidth. Note columns also get the wrapped style as the
            // column's default.
            xml += "<col" + Attribute("min", c + 1) + Attribute("max", c + 1) +
                   Attribute("width", NumberText(StoredWidth(rows.Width(c)))) + " customWidth=\"1\"";
            if (columns[c].kind == ColumnKind::Note) xml += Attribute("style", kWrappedStyle);
            xml += "/>";
        }
        xml += "</cols>";
    }
    return xml + "<sheetData>";
}

std::string SheetEnd(const std::string& filterRange, const std::string& validations, std::size_t count) {
    std::string xml = "</sheetData>";
    if (!filterRange.empty()) {
        std::string plain = filterRange;
        // The autoFilter ref takes the range without $ signs: "$A$1:$C$10" becomes "A1:C10".
        plain.erase(std::remove(plain.begin(), plain.end(), '$'), plain.end());
        xml += "<autoFilter" + Attribute("ref", plain) + "/>";
    }
    // The validations element is left out when no column got a drop-down.
    if (count)
        xml += "<dataValidations" + Attribute("count", count) + ">" + validations + "</dataValidations>";
    return xml +
           "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
}

// A part compressed whole, to go before or after the rows in the same entry.
struct CompressedPart {
    std::string bytes;
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
};

// Deflates a whole part in memory. The head is finished with last false, the rows likewise, and
// only the tail with true; the three are written back to back as one entry.
CompressedPart Compress(std::string_view xml, bool last) {
    CompressedPart part;
    Deflater deflater([&](const std::uint8_t* data, std::size_t size) {
        part.bytes.append(reinterpret_cast<const char*>(data), size);
        return true;
    });
    deflater.Write(xml);
    deflater.Finish(last);
    part.crc = deflater.Crc();
    part.size = deflater.InSize();
    return part;
}

bool CopyFile(std::FILE* from, std::FILE* to) {
    // The working file is flushed and rewound before reading, since it was last written through
    // the same FILE.
    if (std::fflush(from) != 0 || std::fseek(from, 0, SEEK_SET) != 0) return false;
    std::vector<char> buffer(1 << 17);
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), from);
        if (got && std::fwrite(buffer.data(), 1, got, to) != got) return false;
        // A short read ends the copy; it succeeds unless a read error caused it.
        if (got < buffer.size()) return !std::ferror(from);
    }
}

// The sheet's entry: its start, the rows deflated beforehand, its end.
bool AddSheet(ZipWriter& zip, const std::string& start, std::FILE* rowsFile, const Deflater& rows,
              const std::string& end) {
    // The head is compressed only now, because the dimension and the widths depend on every row.
    const CompressedPart head = Compress(start, false), tail = Compress(end, true);
    ZipWriter::Prepared entry;
    // The sizes add up across the three pieces. The whole entry's CRC is combined from each
    // piece's CRC and uncompressed length, so no bytes are read again.
    entry.size = head.size + rows.InSize() + tail.size;
    entry.compressed = head.bytes.size() + rows.OutSize() + tail.bytes.size();
    entry.crc = CombinedCrc(CombinedCrc(head.crc, rows.Crc(), rows.InSize()), tail.crc, tail.size);
    // The writer gets the sizes and CRC up front, plus a callback that writes head, rows and tail
    // in that order.
    return zip.AddPrepared("xl/worksheets/sheet1.xml", entry, [&](std::FILE* out) {
        return std::fwrite(head.bytes.data(), 1, head.bytes.size(), out) == head.bytes.size() &&
               CopyFile(rowsFile, out) &&
               std::fwrite(tail.bytes.data(), 1, tail.bytes.size(), out) == tail.bytes.size();
    });
}

// Closes the working and output files on every return path. On success the output is closed
// explicitly below, so that its close error can be checked.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// Maps each date option to the sheet's format, with separators escaped as literals. Option 4 gives
// yyyy\/mm\/dd, and any unlisted value gives the month-first default.
std::string XlsxDateFormat(int dateFormat) {
    switch (dateFormat) {
        case 1:
            return "dd" + Literal('/') + "mm" + Literal('/') + "yyyy";
        case 2:
            return "dd" + Literal('.') + "mm" + Literal('.') + "yyyy";
        case 3:
            return "dd" + Literal('-') + "mm" + Literal('-') + "yyyy";
        case 4:
            return "yyyy" + Literal('/') + "mm" + Literal('/') + "dd";
        case 5:
            return "yyyy" + Literal('.') + "mm" + Literal('.') + "dd";
        case 6:
            return "yyyy" + Literal('-') + "mm" + Literal('-') + "dd";
        default:
            return "mm" + Literal('/') + "dd" + Literal('/') + "yyyy";
    }
}

// Maps each time option the same way. Option 2 gives hh\.mm AM/PM, and any unlisted value gives
// the 12-hour colon form.
std::string XlsxTimeFormat(int timeFormat) {
    switch (timeFormat) {
        case 1:
            return "hh:mm";
        case 2:
            return "hh" + Literal('.') + "mm AM/PM";
        case 3:
            return "hh" + Literal('.') + "mm";
        case 4:
            return "hh" + Literal(',') + "mm";
        default:
            return "hh:mm AM/PM";
    }
}

std::string SheetNameOf(const std::string& databaseName) {
    std::string name;
    // Characters not allowed in a sheet name, and control bytes, become "_"; bytes from 0x80 are
    // kept, so "Q1/Q2" gives "Q1_Q2". The c test keeps strchr's match on its terminator from
    // counting; NUL still becomes "_" through the control-byte test.
    for (char c : databaseName) name += (std::strchr("[]:*?/\\", c) && c) || (c >= 0 && c < ' ') ? '_' : c;
    while (!name.empty() && name.front() == '\'') name.erase(0, 1);
    while (!name.empty() && name.back() == '\'') name.pop_back();
    // At most 31 characters: a character's continuation bytes go with it.
    std::size_t characters = 0, end = 0;
    // Stops at the first byte of the 32nd character, so the continuation bytes of the 31st stay.
    for (; end < name.size(); ++end) {
        if ((static_cast<unsigned char>(name[end]) & 0xC0) != 0x80 && ++characters > 31) break;
    }
    name.resize(end);
    // An empty or all-quote name falls back to "Records", and "History" in any case becomes
    // "History records".
    if (name.empty()) return "Records";
    if (EqualsNoCase(name, "History")) return "History records";
    return name;
}

int WriteXlsx(Engine& engine, const TypedSource& source, const std::string& file,
              const std::string& workFolder) {
    // The output is opened first, and the working file is tried only when that succeeded, so the
    // message names whichever open failed.
    File out(std::fopen(file.c_str(), "wb"));
    const std::string rowsName = workFolder + "/" + kSheetRowsFile;
    File rowsFile(out ? std::fopen(rowsName.c_str(), "w+b") : nullptr);
    if (!out || !rowsFile) {
        engine.notices.SystemError(errno, "ERROR: Opening %s for writing!\n",
                                   (out ? rowsName : file).c_str());
        return -1;
    }
    std::string sheetName = SheetNameOf(DatabaseNameOf(engine));
    const std::vector<TypedColumn>& columns = source.columns;
    // Data records start at kFirstDataRecord, so the count is recordCount minus that, never below
    // zero.
    const std::size_t records =
        static_cast<std::size_t>(std::max(0, engine.header.recordCount - kFirstDataRecord));
    // The zero-based index of the last record row (header at 0), capped at the sheet's last row.
    // The ranges are built from this before any row exists.
    const std::size_t lastRow = std::min(records, kLastSheetRow);

    ListSheet lists(sheetName);
    std::string validations;
    std::size_t validationCount = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].kind != ColumnKind::Popup) continue;
        std::string one = DropDown(c, lastRow, columns[c], lists);
        validationCount += one.empty() ? 0 : 1;
        validations += one;
    }
    // The filter covers the header row through lastRow across all columns.
    const std::string filterRange = columns.empty() ? "" : AbsoluteRange(0, 0, columns.size() - 1, lastRow);

    const SharedItems shared(columns);
    SheetRows rows(rowsFile.get(), columns, shared, engine.options);
    rows.Header();
    std::vector<TypedValue> values;  // kept from record to record with their texts' memory
    std::size_t row = 0;
    // Cleared, so that a failure later leaves the errno of that failure rather than an earlier
    // one.
    errno = 0;
    // The record number is not used. row counts the records actually read, so a skipped record
    // leaves no gap in the sheet.
    const bool ok = ForEachRecord(engine, source, [&](ByteView record, int) {
        // This form fills values in place, reusing the vector's memory.
        DecodeTyped(record, columns, engine.master, engine.options.dateFormat, engine.options.timeFormat,
                    values);
        rows.Row(++row, values);
    });

    ZipWriter zip(out.get());
    std::size_t dropped = 0;  // texts of the other parts that lost characters
    // Parts are added in order, stopping at the first failure. rows.Finish comes first so the
    // deflated rows are complete, and both shared.Xml and lists.Xml add their counts into dropped.
    const bool written =
        rows.Finish() && zip.Add("[Content_Types].xml", ContentTypes(lists.Used(), !shared.Empty())) &&
        zip.Add("_rels/.rels", Relationships(Relationship("rId1", "officeDocument", "xl/workbook.xml"))) &&
        zip.Add("xl/workbook.xml", Workbook(sheetName, lists, filterRange)) &&
        zip.Add("xl/_rels/workbook.xml.rels", WorkbookRelationships(lists.Used(), !shared.Empty())) &&
        zip.Add("xl/styles.xml", Styles(engine.options)) &&
        (shared.Empty() || zip.Add("xl/sharedStrings.xml", shared.Xml(dropped))) &&
        AddSheet(zip, SheetStart(rows, columns), rowsFile.get(), rows.Compressed(),
                 SheetEnd(filterRange, validations, validationCount)) &&
        (!lists.Used() || zip.Add("xl/worksheets/sheet2.xml", lists.Xml(dropped))) && zip.Finish() &&
        std::fflush(out.get()) == 0 && !std::ferror(out.get());
    int error = written ? 0 : errno;  // before the clean-up below sets errno anew
    rowsFile.reset();
    // The working file is removed whether or not writing succeeded.
    std::remove(rowsName.c_str());
    // Closing can still fail, and its errno then counts as a write error.
    if (written && std::fclose(out.release()) != 0) error = errno;
    // A failure with no errno is reported as a size limit, not a system error.
    if (!written || error) {
        if (error)
            engine.notices.WriteError(error, "ERROR: Writing %s!\n", file.c_str());
        else
            engine.notices.Error("ERROR: Writing %s: the sheet is larger than a spreadsheet file holds",
                                 file.c_str());
        return -1;
    }
    // These warnings come only after a written file, each in singular or plural form to match its
    // count.
    if (rows.CutTexts())
        engine.notices.Message(
            Format("%zu text%s longer than the %zu characters a spreadsheet cell holds %s cut "
                   "to that length.",
                   rows.CutTexts(), rows.CutTexts() == 1 ? "" : "s", kMostCellText,
                   rows.CutTexts() == 1 ? "was" : "were"),
            "Warning");
    TellNoTypedValues(engine, rows.NoTypedValues(), false);
    if (const std::size_t lost = rows.DroppedTexts() + dropped)
        engine.notices.Message(Format("%zu text%s held control characters, which a spreadsheet file cannot "
                                      "carry; they were left out.",
                                      lost, lost == 1 ? "" : "s"),
                               "Warning");
    // Returns 1 when every record was read and 0 when the file was written but some record failed;
    // -1 above means no file was written.
    return ok ? 1 : 0;
}

}  // namespace vel
