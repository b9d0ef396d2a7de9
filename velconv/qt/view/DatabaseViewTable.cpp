/*
 * Keeps a table's first column in place by laying a second, borderless view over the same model
 * and selection model at the left edge, showing only column 0. The two views' vertical scroll bars
 * drive each other, the overlay takes the width of the main view's first section, and its geometry
 * is redone on resize, on model reset and whenever the fixed setting or column widths change.
 * While the overlay is visible, cursor moves and scrollTo are adjusted so the current cell is not
 * left hidden under it.
 */
#include "velconv/qt/view/DatabaseViewTable.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace vel {

DatabaseViewTable::DatabaseViewTable(QWidget* parent) : QTableView(parent), frozen_(new QTableView(this)) {
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setShowGrid(true);
    setEditTriggers(NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(64);
    // Scrolled by pixels: scrolling by columns of very different widths leaves the
    // scroll bar's thumb out of step with what shows.
    setHorizontalScrollMode(ScrollPerPixel);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    // Same scroll mode in both views so the linked scroll bars move their rows by the same
    // amounts.
    frozen_->setVerticalScrollMode(verticalScrollMode());
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setSelectionBehavior(SelectRows);
    frozen_->setSelectionMode(ExtendedSelection);
    frozen_->setEditTriggers(NoEditTriggers);
    frozen_->setStyleSheet("QTableView { border: none; }");
    // The overlay must sit above the viewport to cover the scrolling copy of column 0.
    viewport()->stackUnder(frozen_);

    // Linked both ways: the wheel over the overlay scrolls the table and the table's bar scrolls
    // the overlay; setValue with an unchanged value emits nothing, so the pair does not loop.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section != 0) return;
        frozen_->setColumnWidth(0, size);
        UpdateFrozenGeometry();
    });
    UpdateRowHeight();
}

void DatabaseViewTable::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    frozen_->setModel(model);
    // Sharing the selection model makes a row selected in either view selected in both.
    frozen_->setSelectionModel(selectionModel());
    // A reset can change the column count, so the overlay's hidden columns and width are redone.
    connect(model, &QAbstractItemModel::modelReset, this, &DatabaseViewTable::UpdateFrozenColumn);
    UpdateFrozenColumn();
}

void DatabaseViewTable::SetFirstColumnFixed(bool fixed) {
    fixed_ = fixed;
    UpdateFrozenColumn();
}

void DatabaseViewTable::SetColumnWidths(const std::vector<int>& widths) {
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    UpdateFrozenColumn();
}

void DatabaseViewTable::ShowFromStart() {
    clearSelection();
    if (model() && model()->rowCount() > 0 && model()->columnCount() > 0)
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

// A row is as high as a line of the table's font with a little room above and below.
void DatabaseViewTable::UpdateRowHeight() {
    // With a 15-pixel font height rows are 19 pixels in both views, which keeps the overlay's rows
    // level with the table's.
    int height = fontMetrics().height() + 4;
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
    frozen_->verticalHeader()->setMinimumSectionSize(height);
    frozen_->verticalHeader()->setDefaultSectionSize(height);
}

void DatabaseViewTable::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) UpdateRowHeight();
}

void DatabaseViewTable::UpdateFrozenColumn() {
    if (!model()) return;
    // A grid with no database shown has no columns, and a section that does not exist
    // takes no resize mode: the first column's is set whenever there is one.
    if (horizontalHeader()->count() > 0)
        horizontalHeader()->setSectionResizeMode(0, fixed_ ? QHeaderView::Fixed : QHeaderView::Interactive);
    // Every column but 0 is hidden in the overlay, so it shows exactly one column.
    for (int c = 0; c < model()->columnCount(); ++c) frozen_->setColumnHidden(c, c != 0);
    frozen_->setColumnWidth(0, columnWidth(0));
    // Shown only when fixed and the model has at least one column.
    frozen_->setVisible(fixed_ && model()->columnCount() > 0);
    UpdateFrozenGeometry();
}

void DatabaseViewTable::UpdateFrozenGeometry() {
    // Tall enough to cover the header and the viewport, so the overlay's header lies over the
    // table's.
    frozen_->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
}

void DatabaseViewTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    UpdateFrozenGeometry();
}

// Keeps the cursor's cell out from under the fixed column when moving left.
QModelIndex DatabaseViewTable::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    if (frozen_->isVisible() && cursorAction == MoveLeft && current.column() > 0 &&
        visualRect(current).topLeft().x() < columnWidth(0)) {
        // A cell starting at x 30 with column 0 80 wide moves the bar 50 pixels back toward the
        // start, so the cell begins right after the fixed column.
        int scrolled = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - columnWidth(0);
        horizontalScrollBar()->setValue(scrolled);
    }
    return current;
}

void DatabaseViewTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // While the overlay shows, column 0 is always in view, so scrolling to it is skipped rather
    // than moving the table sideways.
    if (!frozen_->isVisible() || index.column() > 0) QTableView::scrollTo(index, hint);
}

}  // namespace vel
