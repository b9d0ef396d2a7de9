#include "exports/XlsxExport.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/DateText.h"
#include "engine/Format.h"
#include "platform/TextCase.h"
#include "platform/Utf8Text.h"

namespace vel {

namespace {

constexpr std::size_t kMostCellText = 32767;  // the most characters a spreadsheet cell holds
constexpr double kWidestColumn = 60;
constexpr double kNarrowestColumn = 6;
constexpr std::size_t kMostListText = 255;  // an in-cell list's items with their commas
constexpr int kSerialOf1904 = 1462;          // 1 January 1904 as a spreadsheet date number
constexpr lxw_row_t kLastSheetRow = 1048575;

// Characters of a UTF-8 text.
std::size_t Characters(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

struct Formats {
    lxw_format* header = nullptr;
    lxw_format* date = nullptr;
    lxw_format* time = nullptr;
    lxw_format* wrapped = nullptr;
};

// The popup lists that do not fit in a cell's own list go to a hidden sheet, one
// column a list.
class ListSheet {
public:
    ListSheet(lxw_workbook* book, const std::string& dataSheet) : book_(book), dataSheet_(dataSheet) {}

    // The formula of a range holding the items.
    std::string Range(const std::vector<std::string>& items) {
        if (!sheet_) {
            name_ = EqualsNoCase(dataSheet_, "Popup lists") ? "Popup lists 2" : "Popup lists";
            sheet_ = workbook_add_worksheet(book_, name_.c_str());
            worksheet_hide(sheet_);
        }
        columns_.push_back(items);
        const lxw_col_t col = static_cast<lxw_col_t>(columns_.size() - 1);
        char range[64];
        lxw_rowcol_to_range_abs(range, 0, col, static_cast<lxw_row_t>(std::max<std::size_t>(items.size(), 1) - 1), col);
        return "='" + name_ + "'!" + range;
    }

    // Constant-memory sheets are written row by row, so the columns go in together.
    void Write() {
        std::size_t rows = 0;
        for (const auto& c : columns_) rows = std::max(rows, c.size());
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t c = 0; c < columns_.size(); ++c)
                if (r < columns_[c].size())
                    worksheet_write_string(sheet_, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                           columns_[c][r].c_str(), nullptr);
    }

private:
    lxw_workbook* book_;
    std::string dataSheet_, name_;
    lxw_worksheet* sheet_ = nullptr;
    std::vector<std::vector<std::string>> columns_;
};

void AddDropDown(lxw_worksheet* sheet, lxw_col_t col, lxw_row_t lastRow, const TypedColumn& column, ListSheet& lists) {
    std::vector<std::string> items;
    std::size_t length = 0;
    bool inCell = true;
    for (const auto& item : column.items) {
        items.push_back(Windows1252ToUtf8(item));
        length += Characters(items.back()) + 1;
        inCell = inCell && items.back().find_first_of(",\"") == std::string::npos;
    }
    if (items.empty()) return;
    inCell = inCell && length - 1 <= kMostListText;
    lxw_data_validation validation{};
    validation.validate = LXW_VALIDATION_TYPE_LIST;
    validation.ignore_blank = LXW_VALIDATION_ON;
    validation.dropdown = LXW_VALIDATION_ON;
    std::vector<char*> list;
    std::string formula;
    if (inCell) {
        for (auto& item : items) list.push_back(item.data());
        list.push_back(nullptr);
        validation.value_list = list.data();
    } else {
        formula = lists.Range(items);
        validation.value_formula = formula.data();
    }
    worksheet_data_validation_range(sheet, 1, col, std::max<lxw_row_t>(lastRow, 1), col, &validation);
}

class SheetWriter {
public:
    SheetWriter(lxw_worksheet* sheet, const Formats& formats, const std::vector<TypedColumn>& columns,
                const EngineOptions& options)
        : sheet_(sheet), formats_(formats), columns_(columns), widths_(columns.size(), kNarrowestColumn) {
        dateWidth_ = static_cast<double>(DateToText({12, 25, 1997}, options.dateFormat).size());
        timeWidth_ = static_cast<double>(TimeToText(12, 30, options.timeFormat).size());
    }

    void Header() {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(c), columns_[c].name.c_str(), formats_.header);
            Widen(c, static_cast<double>(Characters(columns_[c].name)) + 3);  // room for the filter's button
        }
    }

    void Row(lxw_row_t row, const std::vector<TypedValue>& values) {
        for (std::size_t c = 0; c < values.size(); ++c) Cell(row, c, values[c]);
    }

    std::size_t CutTexts() const { return cut_; }

    void SetWidths() {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const bool note = columns_[c].kind == ColumnKind::Note;
            worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 std::min(widths_[c], kWidestColumn), note ? formats_.wrapped : nullptr);
        }
    }

private:
    void Widen(std::size_t c, double width) { widths_[c] = std::max(widths_[c], width + 1); }

    void Cell(lxw_row_t row, std::size_t c, const TypedValue& value) {
        const lxw_col_t col = static_cast<lxw_col_t>(c);
        switch (value.kind) {
            case TypedValue::Kind::Empty: return;
            case TypedValue::Kind::Number: {
                worksheet_write_number(sheet_, row, col, static_cast<double>(value.number), nullptr);
                return Widen(c, static_cast<double>(std::to_string(value.number).size()));
            }
            case TypedValue::Kind::Boolean:
                worksheet_write_boolean(sheet_, row, col, value.number != 0, nullptr);
                return Widen(c, 5);
            case TypedValue::Kind::Date:
                worksheet_write_number(sheet_, row, col, static_cast<double>(value.number + kSerialOf1904), formats_.date);
                return Widen(c, dateWidth_);
            case TypedValue::Kind::Time:
                worksheet_write_number(sheet_, row, col,
                                       (value.hours * 3600 + value.minutes * 60 + value.seconds) / 86400.0, formats_.time);
                return Widen(c, timeWidth_);
            case TypedValue::Kind::Text: return Text(row, c, value.text);
        }
    }

    void Text(lxw_row_t row, std::size_t c, const std::string& windows1252) {
        std::string_view text = windows1252;
        if (text.size() > kMostCellText) {
            text = text.substr(0, kMostCellText);
            ++cut_;
        }
        const std::string utf8 = Windows1252ToUtf8(text);
        const bool wrap = columns_[c].kind == ColumnKind::Note || utf8.find('\n') != std::string::npos;
        worksheet_write_string(sheet_, row, static_cast<lxw_col_t>(c), utf8.c_str(), wrap ? formats_.wrapped : nullptr);
        // The longest line counts; a wrapped note is as wide as the cap lets it be.
        std::size_t longest = 0, start = 0;
        for (std::size_t end; start <= utf8.size(); start = end + 1) {
            end = std::min(utf8.find('\n', start), utf8.size());
            longest = std::max(longest, Characters(std::string_view(utf8).substr(start, end - start)));
        }
        Widen(c, static_cast<double>(longest));
    }

    lxw_worksheet* sheet_;
    const Formats& formats_;
    const std::vector<TypedColumn>& columns_;
    std::vector<double> widths_;
    double dateWidth_ = 10, timeWidth_ = 8;
    std::size_t cut_ = 0;
};

// An escaped literal inside a number format.
std::string Literal(char c) { return std::string("\\") + c; }

}  // namespace

std::string XlsxDateFormat(int dateFormat) {
    switch (dateFormat) {
        case 1: return "dd" + Literal('/') + "mm" + Literal('/') + "yyyy";
        case 2: return "dd" + Literal('.') + "mm" + Literal('.') + "yyyy";
        case 3: return "dd" + Literal('-') + "mm" + Literal('-') + "yyyy";
        case 4: return "yyyy" + Literal('/') + "mm" + Literal('/') + "dd";
        case 5: return "yyyy" + Literal('.') + "mm" + Literal('.') + "dd";
        case 6: return "yyyy" + Literal('-') + "mm" + Literal('-') + "dd";
        default: return "mm" + Literal('/') + "dd" + Literal('/') + "yyyy";
    }
}

std::string XlsxTimeFormat(int timeFormat) {
    switch (timeFormat) {
        case 1: return "hh:mm";
        case 2: return "hh" + Literal('.') + "mm AM/PM";
        case 3: return "hh" + Literal('.') + "mm";
        case 4: return "hh" + Literal(',') + "mm";
        default: return "hh:mm AM/PM";
    }
}

std::string SheetNameOf(const std::string& databaseName) {
    std::string name;
    for (char c : databaseName) name += (std::strchr("[]:*?/\\", c) && c) || (c >= 0 && c < ' ') ? '_' : c;
    while (!name.empty() && name.front() == '\'') name.erase(0, 1);
    while (!name.empty() && name.back() == '\'') name.pop_back();
    // At most 31 characters: a character's continuation bytes go with it.
    std::size_t characters = 0, end = 0;
    for (; end < name.size(); ++end) {
        if ((static_cast<unsigned char>(name[end]) & 0xC0) != 0x80 && ++characters > 31) break;
    }
    name.resize(end);
    if (name.empty()) return "Records";
    if (EqualsNoCase(name, "History")) return "History records";
    return name;
}

int WriteXlsx(Engine& engine, const TypedSource& source, const std::string& file, const std::string& workFolder) {
    std::string tmpdir = workFolder;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(file.c_str(), &options);
    if (!book) {
        engine.ShowEngineError("ERROR: Opening %s for writing!\n", file.c_str());
        return -1;
    }
    std::string sheetName = SheetNameOf(DatabaseNameOf(engine));
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.c_str());
    if (!sheet) sheet = workbook_add_worksheet(book, (sheetName = "Records").c_str());
    Formats formats;
    formats.header = workbook_add_format(book);
    format_set_bold(formats.header);
    formats.date = workbook_add_format(book);
    format_set_num_format(formats.date, XlsxDateFormat(engine.options.dateFormat).c_str());
    formats.time = workbook_add_format(book);
    format_set_num_format(formats.time, XlsxTimeFormat(engine.options.timeFormat).c_str());
    formats.wrapped = workbook_add_format(book);
    format_set_text_wrap(formats.wrapped);
    format_set_align(formats.wrapped, LXW_ALIGN_VERTICAL_TOP);

    const lxw_row_t records = static_cast<lxw_row_t>(
        std::max(0, engine.header.recordCount - kFirstDataRecord));
    const lxw_row_t lastRow = std::min(records, kLastSheetRow);
    ListSheet lists(book, sheetName);
    for (std::size_t c = 0; c < source.columns.size(); ++c)
        if (source.columns[c].kind == ColumnKind::Popup)
            AddDropDown(sheet, static_cast<lxw_col_t>(c), lastRow, source.columns[c], lists);
    worksheet_freeze_panes(sheet, 1, 0);
    if (!source.columns.empty())
        worksheet_autofilter(sheet, 0, 0, lastRow, static_cast<lxw_col_t>(source.columns.size() - 1));

    SheetWriter writer(sheet, formats, source.columns, engine.options);
    writer.Header();
    lxw_row_t row = 0;
    bool ok = ForEachRecord(engine, source, [&](ByteView record, int) {
        writer.Row(++row, source.Values(engine, record));
    });
    writer.SetWidths();
    lists.Write();
    lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        engine.ShowEngineError("ERROR: Writing %s: %s", file.c_str(), lxw_strerror(closed));
        return -1;
    }
    if (writer.CutTexts())
        engine.Ui().ShowMessage(Format("%zu text%s longer than the %zu characters a spreadsheet cell holds %s cut "
                                       "to that length.",
                                       writer.CutTexts(), writer.CutTexts() == 1 ? "" : "s", kMostCellText,
                                       writer.CutTexts() == 1 ? "was" : "were"),
                                "Warning");
    return ok ? 1 : 0;
}

}  // namespace vel
