/*
 * Presents the logic's ViewGrid to Qt: grid row 0 is the header and data start at grid row 1, and
 * table columns map to the grid's shown columns, cached in shown_. GridChanged refreshes that
 * cache and calls endResetModel, so a matching begin of the reset must come before it. Text stored
 * as Windows-1252 is converted for every cell, header and copied selection.
 */
#include "velconv/qt/view/ViewTableModel.h"

#include <set>

#include "ui/qt/Windows1252Text.h"

namespace vel {

ViewTableModel::ViewTableModel(const ViewGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), shown_(grid.ShownColumns()) {}

void ViewTableModel::GridChanged() {
    shown_ = grid_.ShownColumns();
    endResetModel();
}

QString ViewTableModel::CopiedText(const QModelIndexList& cells) const {
    // Sets drop duplicates and sort, so cells from table rows 2 and 0 give grid rows 1 and 3, once
    // each.
    std::set<int> rows, columns;
    for (const QModelIndex& cell : cells) {
        if (!cell.isValid()) continue;
        rows.insert(cell.row() + 1);
        columns.insert(GridColumn(cell.column()));
    }
    return FromWindows1252(grid_.CopiedText({rows.begin(), rows.end()}, {columns.begin(), columns.end()}));
}

int ViewTableModel::rowCount(const QModelIndex& parent) const {
    // Only the top level has rows; the header row is not counted.
    return parent.isValid() ? 0 : grid_.DataRowCount();
}

int ViewTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant ViewTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // Table row 0 reads grid row 1, past the header.
    return FromWindows1252(grid_.Cell(GridColumn(index.column()), index.row() + 1));
}

QVariant ViewTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(shown_.size()))
        return {};
    return FromWindows1252(grid_.Cell(GridColumn(section), 0));
}

}  // namespace vel
