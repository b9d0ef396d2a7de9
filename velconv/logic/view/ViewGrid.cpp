/*
 * Builds a grid from a loaded database plus the engine's master record and options, and decodes
 * single cells through FieldToText on request. The grid copies the master record and options,
 * loads its own popup lists and shares the file. Later engine changes therefore leave what it
 * shows alone. CopiedText reuses Cell to build clipboard text.
 */
#include "velconv/logic/view/ViewGrid.h"

#include "engine/RecordCodec.h"

namespace vel {

namespace {

void AppendCopiedCell(const std::string& text, std::string& out) {
    // Example: a"b<tab>c becomes "a""b<tab>c", while text without these characters goes in
    // unchanged.
    if (text.find_first_of("\t\r\n\"") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

}  // namespace

ViewGrid::ViewGrid() {
    // Each column shows the field of its own number until Of sets the display order.
    for (int c = 0; c < kColumnCount; ++c) columns_[static_cast<std::size_t>(c)].field = c;
}

ViewGrid ViewGrid::Of(std::shared_ptr<const DatabaseFile> file, const Engine& engine,
                      std::vector<int> records, int dataRows) {
    ViewGrid grid;
    const MasterRecord& master = engine.master;
    for (int c = 0; c < kColumnCount; ++c) {
        int f = int{master.fieldOrder[static_cast<std::size_t>(c)]};  // a field number, no character
        auto& column = grid.columns_[static_cast<std::size_t>(c)];
        column.field = f;
        column.name = master.FieldName(f);
        // Example: a visible field whose columnWidth is 40 gets a width of 80.
        column.width =
            FieldIsVisible(master, f) ? 2 * master.fields[static_cast<std::size_t>(f)].columnWidth : 0;
    }
    grid.dataRows_ = dataRows;
    grid.recordCount_ = engine.header.recordCount;
    // The lists are read from *file here, before file is moved into the grid.
    grid.lists_.LoadFrom(*file, grid.recordCount_);
    grid.file_ = std::move(file);
    grid.master_ = master;
    grid.options_ = engine.options;
    grid.records_ = std::move(records);
    return grid;
}

std::string ViewGrid::Cell(int c, int r) const {
    if (c < 0 || c >= kColumnCount || r < 0 || r >= RowCount()) return {};
    const ViewColumn& column = Column(c);
    if (r == 0) return column.name;
    std::size_t row = static_cast<std::size_t>(r - 1);
    // Rows past the readable records, and unused fields, come out empty.
    if (!file_ || row >= records_.size() || !master_.FieldInUse(column.field)) return {};
    std::string text;
    FieldToText(file_->Record(records_[row], recordCount_), column.field, master_, lists_, options_, text);
    return text;
}

std::vector<int> ViewGrid::ShownColumns() const {
    std::vector<int> shown;
    // Before a database is shown there are no fields to show: blank columns would only
    // look like a database without names.
    if (!file_) return shown;
    for (int c = 0; c < kColumnCount; ++c)
        if (Column(c).width > 0) shown.push_back(c);
    return shown;
}

std::string ViewGrid::CopiedText(const std::vector<int>& rows, const std::vector<int>& columns) const {
    std::string out;
    for (int r : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) out += '\t';
            AppendCopiedCell(Cell(columns[i], r), out);
        }
        // Every row ends with a line feed, the last included; row 0 copies the field names.
        out += '\n';
    }
    return out;
}

}  // namespace vel
