#pragma once
// A table whose first column can stay in place while the others scroll sideways: a
// second view over the same model shows only that column on top of the first.
#include <QTableView>

namespace vel {

class DatabaseViewTable : public QTableView {
    Q_OBJECT
public:
    explicit DatabaseViewTable(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // Fixed: the first column does not scroll and cannot be resized.
    void SetFirstColumnFixed(bool fixed);
    bool FirstColumnFixed() const { return fixed_; }
    void SetColumnWidths(const std::vector<int>& widths);
    // Back to the first row and column, nothing selected: a new database is shown
    // from its start, whatever was scrolled to in the one before.
    void ShowFromStart();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void UpdateFrozenColumn();
    void UpdateFrozenGeometry();
    void UpdateRowHeight();

    QTableView* frozen_;
    bool fixed_ = true;
};

}  // namespace vel
