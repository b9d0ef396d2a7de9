/*
 * Shows the file system as a tree and lets the user pick a path. OK is enabled only while a
 * predicate from the caller accepts the current selection. The constructor builds a one-column
 * view over a file system model rooted at the file system root, selects the start path through
 * Select, and runs SelChanged once. Afterwards every change of the current index reruns
 * SelChanged. Selection turns the current index back into file-name bytes, which both the status
 * label and the predicate receive.
 */
#include "ferrovo/qt/options/BrowseDirectoryDlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/qt/WindowTexts.h"

namespace vel {

BrowseDirectoryDlg::BrowseDirectoryDlg(const BrowseSetup& setup,
                                       std::function<bool(const std::string&)> okEnabled, QWidget* parent)
    : QDialog(parent), okEnabled_(std::move(okEnabled)) {
    setWindowTitle(QStringLiteral("Path"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(FileNameText(setup.title), this);
    title->setWordWrap(true);
    layout->addWidget(title);

    model_ = new QFileSystemModel(this);
    // NoDotAndDotDot keeps the "." and ".." entries out of each folder, and Drives lists the drive
    // roots where the platform has them; files join the folders only when the setup asks for them.
    QDir::Filters filters = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives;
    if (setup.showFiles) filters |= QDir::Files;
    model_->setFilter(filters);
    model_->setRootPath(QDir::rootPath());
    tree = new QTreeView(this);
    tree->setModel(model_);
    tree->setHeaderHidden(true);
    // Only column 0, the name, stays in view; the model's other columns are hidden.
    for (int column = 1; column < model_->columnCount(); ++column) tree->hideColumn(column);
    tree->setRootIndex(model_->index(QDir::rootPath()));
    layout->addWidget(tree, 1);

    status = new QLabel(this);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status);
    auto* buttons = new QDialogButtonBox(this);
    OKbtn = buttons->addButton(QDialogButtonBox::Ok);
    Cancelbtn = buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    resize(360, 420);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &BrowseDirectoryDlg::SelChanged);
    connect(tree, &QTreeView::activated, this, &BrowseDirectoryDlg::Activated);

    QString start = FileNameText(setup.selection);
    // An empty start selection opens on the home folder.
    Select(start.isEmpty() ? QDir::homePath() : start);
    // Called directly so that the status text and OK match the start, even when selecting it
    // emitted no change of the current index.
    SelChanged();
}

void BrowseDirectoryDlg::Select(const QString& path) {
    QString place = QFileInfo(path).absoluteFilePath();
    QModelIndex index = model_->index(place);
    // A path that is gone, or hidden by the filter, opens on the folder above it.
    while (!index.isValid() || !QFileInfo::exists(place)) {
        QString above = QFileInfo(place).absolutePath();
        if (above == place) break;
        place = above;
        index = model_->index(place);
    }
    tree->setCurrentIndex(index);
    tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

std::string BrowseDirectoryDlg::Selection() const {
    QModelIndex index = tree->currentIndex();
    // No current index gives an empty string, and SelChanged keeps OK disabled for it.
    return index.isValid() ? FileNameBytes(model_->filePath(index)) : std::string();
}

void BrowseDirectoryDlg::SelChanged() {
    std::string selection = Selection();
    status->setText(FileNameText(selection));
    // The predicate is never asked about an empty selection.
    OKbtn->setEnabled(!selection.empty() && okEnabled_(selection));
}

// Enter or a double click on a file confirms it when OK may be pressed; on a folder
// the tree opens it.
void BrowseDirectoryDlg::Activated() {
    if (!model_->isDir(tree->currentIndex()) && OKbtn->isEnabled()) accept();
}

}  // namespace vel
