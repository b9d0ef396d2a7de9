#pragma once
// The View page's grid as a Qt table: the header row is the horizontal header, every
// other row a data record, decoded only when the view asks for a cell. The table's
// columns are the grid's shown columns, so a column of the table is one the user
// can see.
#include <QAbstractTableModel>
#include <vector>

#include "velconv/logic/view/ViewGrid.h"

namespace vel {

class ViewTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The grid object is watched, not copied: announce its replacements with the
    // two calls below.
    explicit ViewTableModel(const ViewGrid& grid, QObject* parent = nullptr);

    void GridAboutToChange() { beginResetModel(); }
    void GridChanged();

    // The grid's column behind a table column.
    int GridColumn(int column) const { return shown_.at(static_cast<std::size_t>(column)); }
    // The selected cells as text for the clipboard (see ViewGrid::CopiedText).
    QString CopiedText(const QModelIndexList& cells) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ViewGrid& grid_;
    std::vector<int> shown_;
};

}  // namespace vel
