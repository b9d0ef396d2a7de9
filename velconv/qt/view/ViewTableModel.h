#pragma once
// The View page's grid as a Qt table: the header row is the horizontal header, every
// other row a data record, decoded only when the view asks for a cell.
#include <QAbstractTableModel>

#include "velconv/logic/view/ViewGrid.h"

namespace vel {

class ViewTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The grid object is watched, not copied: announce its replacements with the
    // two calls below.
    explicit ViewTableModel(const ViewGrid& grid, QObject* parent = nullptr);

    void GridAboutToChange() { beginResetModel(); }
    void GridChanged() { endResetModel(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ViewGrid& grid_;
};

}  // namespace vel
