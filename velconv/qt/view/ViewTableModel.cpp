#include "velconv/qt/view/ViewTableModel.h"

#include "ui/qt/Windows1252Text.h"

namespace vel {

ViewTableModel::ViewTableModel(const ViewGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

int ViewTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.DataRowCount(); }

int ViewTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ViewGrid::kColumnCount;
}

QVariant ViewTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return FromWindows1252(grid_.Cell(index.column(), index.row() + 1));
}

QVariant ViewTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return FromWindows1252(grid_.Cell(section, 0));
}

}  // namespace vel
