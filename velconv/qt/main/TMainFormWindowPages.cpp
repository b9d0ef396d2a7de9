// The controls of the main window's pages, with their captions and hints.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "velconv/qt/main/TMainFormWindow.h"

#ifndef VELCONV_VERSION
// A build can define its own version string; otherwise the About page shows this default.
#define VELCONV_VERSION "1.0.0"
#endif

namespace vel {

namespace {

// Both conversion pages use these four file hints, since each has an input field, an output field
// and their browse buttons in the same places.
constexpr const char* kInputFileHint =
    "Type the Input File name here (the file you wish to convert), or press the Browse button to the right "
    "to search "
    "your computer for the file name.";
constexpr const char* kBrowseInputHint =
    "Press this button to search your computer for the file name of the input file.";
constexpr const char* kOutputFileHint =
    "Type the Output File name here (the file you wish to create), or press the Browse button to the right "
    "to search "
    "your computer for the file name.";
constexpr const char* kBrowseOutputHint =
    "Press this button to search your computer for the file name of the output file.";

// The position in this list is the value stored as the date format preference, because the
// activated signal stores the index itself.
constexpr const char* kDateFormats[] = {
    "MM/DD/YY   (eg, 12/25/97)",  "DD/MM/YY   (eg, 25/12/97)", "DD.MM.YY    (eg, 25.12.97)",
    "DD-MM-YY    (eg, 25-12-97)", "YY/MM/DD   (eg, 97/12/25)", "YY.MM.DD   (eg, 97.12.25)",
    "YY-MM-DD   (eg, 97-12-25)",
};
// As with the dates, the index in this list is the value stored as the time format preference.
constexpr const char* kTimeFormats[] = {
    "HH:MMam/pm  (eg, 2:51 PM)",     "HH:MM             (eg, 14:51)", "HH.MMam/pm  (eg, 2.51 PM)",
    "HH.MM             (eg, 14.51)", "HH,MM             (eg, 14,51)",
};

// Hints show as tool tips and, while the pointer rests on the control, in the status bar.
template <typename Control>
Control* Named(Control* control, const char* name, const char* hint = nullptr) {
    // The status tip is what the main window's event override passes to the hint label. Without a
    // hint, neither tip is set.
    control->setObjectName(name);
    if (hint) {
        control->setToolTip(hint);
        control->setStatusTip(hint);
    }
    return control;
}

// Lets the instruction lines wrap to the page width instead of widening the window.
QLabel* WrappedLabel(const char* text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// Pixel size fixes the caption's height whatever the screen's dots per inch. The minimum height
// leaves room for that caption.
QPushButton* LargeButton(const char* caption, const char* name, const char* hint) {
    auto* button = Named(new QPushButton(caption), name, hint);
    QFont font = button->font();
    font.setPixelSize(20);
    font.setBold(true);
    button->setFont(font);
    button->setMinimumHeight(36);
    return button;
}

QGroupBox* Group(const char* title, QLayout* content) {
    auto* group = new QGroupBox(title);
    group->setLayout(content);
    return group;
}

// Not editable, so only the listed items can be picked, and activated reports an index into them.
QComboBox* PickList(const char* name, const char* hint) {
    auto* list = Named(new QComboBox, name, hint);
    list->setEditable(false);
    return list;
}

// A handheld with its screen showing a table, for the About page.
QPixmap ProductPicture() {
    // Drawn at run time into a transparent 72 by 104 pixmap: a rounded body, a screen ruled into
    // rows with one column line, and three round keys.
    QPixmap picture(72, 104);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    painter.setBrush(QColor(96, 104, 112));
    painter.drawRoundedRect(QRectF(2, 2, 68, 100), 10, 10);
    painter.setBrush(QColor(178, 196, 150));
    painter.drawRect(QRectF(12, 12, 48, 52));
    painter.setPen(QPen(QColor(60, 70, 50), 1));
    // y runs through 22, 30, 38, 46 and 54, which gives five rules inside the screen area.
    for (int y = 22; y < 62; y += 8) painter.drawLine(14, y, 58, y);
    painter.drawLine(30, 14, 30, 62);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 200, 200));
    for (int x : {14, 30, 46}) painter.drawEllipse(QRectF(x, 76, 12, 12));
    return picture;
}

}  // namespace

// Rows 0 and 1 hold the input and the output. The To-PDB page adds a row 2 to this same grid,
// through the layout of the returned group.
QWidget* TMainFormWindow::MakeFileGroup(QLineEdit* input, const char* inputLabel, QPushButton* browseInput,
                                        QLineEdit* output, const char* outputLabel,
                                        QPushButton* browseOutput) {
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(inputLabel), 0, 0);
    grid->addWidget(input, 0, 1);
    grid->addWidget(browseInput, 0, 2);
    grid->addWidget(new QLabel(outputLabel), 1, 0);
    grid->addWidget(output, 1, 1);
    grid->addWidget(browseOutput, 1, 2);
    grid->setColumnStretch(1, 1);
    return Group("File Information", grid);
}

// Assigns the page's member pointers, which BindControls and RefreshToCsvPage use afterwards.
QWidget* TMainFormWindow::MakeToCsvPage() {
    pdbFileName_ = Named(new QLineEdit, "PDBFileName", kInputFileHint);
    browsePDB_ = Named(new QPushButton("Browse"), "BrowsePDB", kBrowseInputHint);
    csvFileName_ = Named(new QLineEdit, "CSVFileName", kOutputFileHint);
    browseCSV_ = Named(new QPushButton("Browse"), "BrowseCSV", kBrowseOutputHint);
    useQuotes_ =
        Named(new QCheckBox("Place Quotes around each Field"), "UseQuotes",
              "Check this option if you would like each entry in the output .CSV file to have a set of "
              "quotes around it (\"\")");
    firstRecordFieldNames_ =
        Named(new QCheckBox("Create First Line with Field Names"), "FirstRecordFieldNames",
              "Check this option if you would like the first line of the output .CSV file to "
              "have a line preceeding the actual data containing the Names of each field.");
    toCSVButton_ =
        LargeButton("Convert To .CSV", "ToCSVButton",
                    "Press this button to create a Comma Space Value File (.CSV) from the input file "
                    "specified above.");

    auto* options = new QVBoxLayout;
    options->addWidget(useQuotes_);
    options->addWidget(firstRecordFieldNames_);

    // The layouts reparent every widget added to them to the page, and addTab reparents the page
    // to the tab widget. Qt's parent ownership then deletes them with the window.
    toCsvPage_ = new QWidget;
    auto* layout = new QVBoxLayout(toCsvPage_);
    layout->addWidget(
        WrappedLabel("First, choose your input Velmora database file (.PDB), and your output Comma "
                     "Space Value file (.CSV)."));
    layout->addWidget(MakeFileGroup(pdbFileName_, "Input File (.PDB)", browsePDB_, csvFileName_,
                                    "Output File (.CSV)", browseCSV_));
    layout->addWidget(WrappedLabel("Next, choose your options and press the 'Convert To .CSV' button."));
    layout->addWidget(Group("Options", options));
    // The stretch takes the spare height, which keeps the convert button at the bottom of the
    // page.
    layout->addStretch(1);
    layout->addWidget(toCSVButton_);
    return toCsvPage_;
}

QWidget* TMainFormWindow::MakeToPdbPage() {
    csvFileName2_ = Named(new QLineEdit, "CSVFileName2", kInputFileHint);
    browseCSV2_ = Named(new QPushButton("Browse"), "BrowseCSV2", kBrowseInputHint);
    pdbFileName2_ = Named(new QLineEdit, "PDBFileName2", kOutputFileHint);
    browsePDB2_ = Named(new QPushButton("Browse"), "BrowsePDB2", kBrowseOutputHint);
    databaseName_ =
        Named(new QLineEdit, "DatabaseName",
              "Enter the name you would like for the Database as viewed under Velmora on your PalmPilot.  "
              "Be careful not to accidentally choose a name that will overwrite a database or program on "
              "your PalmPilot!");
    autoInstallCheck_ =
        Named(new QCheckBox("Automatically Install To User:"), "AutoInstallCheck",
              "Check this box if you would like the output file to also be installed on the next "
              "hotsync to a specific user.");
    pdbUsers_ = PickList("PDBUsers", "Select a User from the install users on your Palm Desktop");
    hasFieldNames_ =
        Named(new QCheckBox("Input (.CSV) File has Field Names as first Line of File"), "HasFieldNames",
              "Check this box if the input (.CSV) file has the database field names as it's first "
              "line.  UnCheck the box if it does not.");
    createTextFields_ =
        Named(new QRadioButton("Create all fields as Text Fields"), "CreateTextFields",
              "Select this to create a new Velmora database that has each field defined as a text "
              "field.  You can then change the field types on the Palm device once it is loaded "
              "using Velmora.");
    usePDBFile_ =
        Named(new QRadioButton("Use existing .PDB File's Field Information"), "UsePDBFile",
              "Select this option if you already have a (Velmora) .PDB file for this data, and you would "
              "like for the field types, Popups, etc, to be used from that existing file.");
    // A label only, given a name so the page's controls are all named; with no hint it sets no
    // tips.
    enterPDBFileName_ = Named(new QLabel(".PDB File To Use:"), "EnterPDBFileName");
    pdbFileForInfo_ =
        Named(new QLineEdit, "PDBFileForInfo",
              "Select the name of the existing Velmora file (.PDB) to use for getting the field "
              "information.  You can select the browse button to the right to choose from the list of "
              "available files.");
    browsePDBFileToUse_ =
        Named(new QPushButton("Br&owse"), "BrowsePDBFileToUse",
              "Press this button to choose from the list of available existing Velmora files.");
    toPDBButton_ =
        LargeButton("Convert To .PDB", "ToPDBButton",
                    "Press this button to create a Velmora Database (.PDB) file from the input data "
                    "(.CSV).");

    // The casts hold because MakeFileGroup returns the QGroupBox made by Group, whose layout is
    // the QGridLayout built there.
    auto* files = static_cast<QGroupBox*>(MakeFileGroup(csvFileName2_, "Input File (.CSV)", browseCSV2_,
                                                        pdbFileName2_, "Output file (.PDB)", browsePDB2_));
    auto* grid = static_cast<QGridLayout*>(files->layout());
    auto* install = new QHBoxLayout;
    install->addWidget(databaseName_, 1);
    install->addSpacing(8);
    install->addWidget(autoInstallCheck_);
    install->addWidget(pdbUsers_, 1);
    grid->addWidget(new QLabel("Database Name"), 2, 0);
    // This row spans the field and browse columns, so the name and install controls line up under
    // the file fields.
    grid->addLayout(install, 2, 1, 1, 2);

    auto* options = new QVBoxLayout;
    options->addWidget(hasFieldNames_);
    // The file field and its browse button share the second row with UsePDBFile; RefreshToPdbPage
    // shows or hides them with their label.
    auto* creating = new QGridLayout;
    creating->addWidget(createTextFields_, 0, 0);
    creating->addWidget(usePDBFile_, 1, 0);
    creating->addWidget(enterPDBFileName_, 1, 1);
    creating->addWidget(pdbFileForInfo_, 1, 2);
    creating->addWidget(browsePDBFileToUse_, 1, 3);
    // The file field takes the row's spare width; the radio buttons, label and button keep their
    // natural sizes.
    creating->setColumnStretch(2, 1);
    auto* groups = new QVBoxLayout;
    groups->addWidget(Group("Options", options));
    groups->addWidget(Group("When Creating Database:", creating));

    toPdbPage_ = new QWidget;
    auto* layout = new QVBoxLayout(toPdbPage_);
    layout->addWidget(
        WrappedLabel("First specify your Input file (.CSV) , your Output Database File (.PDB), and the "
                     "Database name to be shown on the PalmPilot."));
    layout->addWidget(files);
    layout->addWidget(WrappedLabel("Next, Choose your options, and press the 'Convert To .PDB' Button."));
    layout->addLayout(groups);
    layout->addStretch(1);
    layout->addWidget(toPDBButton_);
    return toPdbPage_;
}

QWidget* TMainFormWindow::MakePreferencesPage() {
    dateFormat_ = PickList("DateFormat",
                           "Choose the format that the dates are in when converting to and from .CSV "
                           "files.");
    // Items are added in array order, so the index the signal reports is the position in
    // kDateFormats.
    for (const char* item : kDateFormats) dateFormat_->addItem(item);
    timeFormat_ = PickList("TimeFormat",
                           "Choose the format that the times are in when converting to and from .CSV "
                           "files.");
    for (const char* item : kTimeFormats) timeFormat_->addItem(item);
    csvSeparator_ =
        Named(new QLineEdit, "CSVSeparator",
              "Choose the character that separates entries in the .CSV files.  This is usually set to be "
              "a comma (,), or in some cases a semi-colon (;).");
    // One character only, so the separator preference always holds at most a single character.
    csvSeparator_->setMaxLength(1);
    csvSeparator_->setMaximumWidth(40);
    csvEncoding_ = PickList("CSVEncoding",
                            "Choose the character encoding of the .CSV files.  Automatic reads a file "
                            "that is UTF-8 as UTF-8 and any other as Windows-1252, and writes "
                            "Windows-1252.  Windows-1252 keeps files as the converter's Windows "
                            "versions wrote them; UTF-8 is what most programs on Linux write.  A file "
                            "that starts with the UTF-8 byte-order mark is always read as UTF-8.");
    // Each item carries its CsvEncoding value as data. BindControls reads that data back, and
    // RefreshPreferencesPage finds the item by it.
    csvEncoding_->addItem("Automatic", static_cast<int>(CsvEncoding::Automatic));
    csvEncoding_->addItem("Windows-1252", static_cast<int>(CsvEncoding::Windows1252));
    csvEncoding_->addItem("UTF-8", static_cast<int>(CsvEncoding::Utf8));

    preferencesPage_ = new QWidget;
    auto* grid = new QGridLayout(preferencesPage_);
    grid->addWidget(new QLabel("Date Format"), 0, 0);
    grid->addWidget(dateFormat_, 0, 1);
    grid->addWidget(new QLabel("Time Format"), 1, 0);
    grid->addWidget(timeFormat_, 1, 1);
    grid->addWidget(new QLabel(".CSV Separator Symbol"), 2, 0);
    grid->addWidget(csvSeparator_, 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(".CSV Encoding"), 3, 0);
    grid->addWidget(csvEncoding_, 3, 1);
    grid->setColumnStretch(2, 1);
    // Column 2 and row 4 are empty cells that take the spare space, keeping the controls at the
    // top left.
    grid->setRowStretch(4, 1);
    return preferencesPage_;
}

QWidget* TMainFormWindow::MakeAboutPage() {
    auto* picture = new QLabel;
    picture->setPixmap(ProductPicture());
    // Adjacent string literals join at compile time, so the version must be a string literal.
    auto* title = new QLabel("Velmora Desktop " VELCONV_VERSION);
    QFont font = title->font();
    font.setPixelSize(16);
    font.setBold(true);
    title->setFont(font);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(
        WrappedLabel("Converts Velmora handheld databases (.PDB) to CSV files and back, shows them in a "
                     "table and prints them, and queues new databases for a handheld user's next "
                     "HotSync."));
    text->addWidget(WrappedLabel("velconv for Linux. Questions and reports: the project's issue tracker."));
    text->addStretch(1);
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    // The picture stays at the top, and the text column takes the spare width through its stretch
    // factor.
    layout->addWidget(picture, 0, Qt::AlignTop);
    layout->addSpacing(16);
    layout->addLayout(text, 1);
    return page;
}

}  // namespace vel
