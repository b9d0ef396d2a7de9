#pragma once
// The options window's browse dialog: the file system as a tree from its root,
// folders alone or folders and files, the selection shown as the status text under
// the tree. On every change of the selection the caller decides whether OK may be
// pressed (a program must be an existing file; any folder will do).
#include <QDialog>
#include <functional>
#include <string>

#include "ferrovo/logic/FrontEndDialogs.h"

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace vel {

class BrowseDirectoryDlg : public QDialog {
    Q_OBJECT

public:
    BrowseDirectoryDlg(const BrowseSetup& setup, std::function<bool(const std::string&)> okEnabled,
                       QWidget* parent = nullptr);

    // The selected path, as file-name bytes.
    std::string Selection() const;
    // Selects the path, or the nearest folder above it that is shown.
    void Select(const QString& path);

    QTreeView* tree;
    QLabel* status;
    QPushButton* OKbtn;
    QPushButton* Cancelbtn;

private:
    void SelChanged();
    void Activated();

    QFileSystemModel* model_;
    std::function<bool(const std::string&)> okEnabled_;
};

}  // namespace vel
