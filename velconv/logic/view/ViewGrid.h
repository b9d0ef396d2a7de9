#pragma once
// What the View page's grid shows: 30 columns in the database's display order, a
// header row of field names and one row per data record. Cells are decoded when they
// are asked for, so a database of tens of thousands of records costs one index per
// row rather than thirty texts.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/DatabaseFile.h"
#include "engine/Engine.h"
#include "engine/MasterRecord.h"
#include "engine/PopupLists.h"

namespace vel {

struct ViewColumn {
    int field = 0;
    std::string name;  // Windows-1252 bytes
    int width = 64;    // 0: hidden
};

class ViewGrid {
public:
    static constexpr int kColumnCount = kFieldCount;
    static constexpr int kDefaultColumnWidth = 64;

    // The empty grid the page starts with: a header row and one empty row.
    ViewGrid();

    // Column c shows field FieldOrder[c]; visible fields are twice their column width
    // wide, hidden and unused ones 0. dataRows is the number of rows below the header;
    // rows past the readable records stay empty.
    static ViewGrid Of(std::shared_ptr<const DatabaseFile> file, const Engine& engine,
                       std::vector<int> records, int dataRows);

    int RowCount() const { return 1 + dataRows_; }  // the header row included
    int DataRowCount() const { return dataRows_; }
    const ViewColumn& Column(int c) const { return columns_.at(static_cast<std::size_t>(c)); }

    // Row 0 holds the field names; row r the text of data record r-1.
    std::string Cell(int c, int r) const;

    // The columns a table shows, in display order: those with a width. Hidden and
    // unused fields are left out rather than shown 0 pixels wide, so that a table's
    // scrolling counts only what can be seen. None before a database is shown.
    std::vector<int> ShownColumns() const;

    // The cells of the given rows and columns as a spreadsheet takes them from the
    // clipboard: cells separated by tabs, each row ended by a line feed; a cell holding
    // a tab, a line break or a double quote is put in double quotes, its own doubled.
    std::string CopiedText(const std::vector<int>& rows, const std::vector<int>& columns) const;

private:
    std::array<ViewColumn, kColumnCount> columns_{};
    int dataRows_ = 1;
    std::shared_ptr<const DatabaseFile> file_;
    MasterRecord master_;
    PopupLists lists_;
    EngineOptions options_;
    int recordCount_ = 0;
    std::vector<int> records_;  // record index of each filled row
};

}  // namespace vel
