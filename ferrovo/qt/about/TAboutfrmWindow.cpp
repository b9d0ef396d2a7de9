/*
 * Lays out the about box at fixed positions. On its first show it centres the box and copies the
 * TAboutfrm texts onto the labels. The product name is drawn twice, a grey copy under the black
 * one, set off by TAboutfrm::kShadowOffset. OK accepts the dialog; activating the address link
 * calls the logic's ProductAddressClick.
 */
#include "ferrovo/qt/about/TAboutfrmWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "ui/qt/WindowTexts.h"

namespace vel {

namespace {

constexpr int kWidth = 287;
constexpr int kHeight = 274;
constexpr int kNameLeft = 56;
constexpr int kNameTop = 16;

QString Text(const std::string& text) { return FromWindows1252(text); }

// A 24-pixel bold Arial label in the given colour, with a translucent background so that a label
// underneath shows through.
QLabel* NameLabel(QWidget* parent, const QColor& colour) {
    auto* label = new QLabel(parent);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(24);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// Rich text whose links respond to mouse and keyboard, with a pointing-hand cursor.
QLabel* LinkLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// The application's window icon comes first, then the theme's "velmora" icon, then the style's
// computer icon.
QIcon ProgramIconPicture(const QStyle* style) {
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull()) icon = QIcon::fromTheme(QStringLiteral("velmora"));
    if (icon.isNull()) icon = style->standardIcon(QStyle::SP_ComputerIcon);
    return icon;
}

}  // namespace

TAboutfrmWindow::TAboutfrmWindow(TAboutfrm& about, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), about_(about) {
    setObjectName(QStringLiteral("Aboutfrm"));
    setFixedSize(kWidth, kHeight);
    GroupBox = new QGroupBox(this);
    GroupBox->setGeometry(11, 8, 265, 221);
    ProgramIcon = new QLabel(GroupBox);
    ProgramIcon->setGeometry(12, 16, 32, 32);
    // The grey copy is made first, so the black name is drawn over it.
    ProductName2 = NameLabel(GroupBox, QColor(128, 128, 128));
    ProductName = NameLabel(GroupBox, Qt::black);
    // The grey copy's position is set in FormShow, once both labels have their size.
    ProductName->move(kNameLeft, kNameTop);
    ProductVersion = new QLabel(GroupBox);
    ProductVersion->setGeometry(kNameLeft, 52, 200, 16);
    Maker = new QLabel(GroupBox);
    Maker->setGeometry(12, 76, 241, 32);
    Maker->setWordWrap(true);
    ProductAddress = LinkLabel(GroupBox);
    ProductAddress->setGeometry(12, 112, 241, 16);
    ProductEmail = LinkLabel(GroupBox);
    ProductEmail->setGeometry(12, 130, 241, 16);
    Label1 = new QLabel(GroupBox);
    Label1->setGeometry(12, 136, 241, 80);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette navy = Label1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label1->setPalette(navy);
    Okbtn = new QPushButton(this);
    Okbtn->setGeometry(106, 240, 75, 25);
    Okbtn->setDefault(true);
    connect(Okbtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ProductAddress, &QLabel::linkActivated, this, [this] { about_.ProductAddressClick(); });
}

void TAboutfrmWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // shown_ keeps later shows from recentring the box or refilling its texts.
    if (shown_) return;
    shown_ = true;
    // Centres on the available area of the dialog's own screen, overriding placement over the
    // parent.
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TAboutfrmWindow::FormShow() {
    // about_.FormShow runs first because it fills the texts read below.
    about_.FormShow();
    setWindowTitle(Text(about_.Caption));
    ProgramIcon->setPixmap(ProgramIconPicture(style()).pixmap(32, 32));
    ProductName->setText(Text(about_.ProductName.text));
    ProductName2->setText(Text(about_.ProductName2.text));
    // Sizing both labels to their text lets the grey copy sit exactly kShadowOffset right of and
    // below the black name, which is at (56, 16).
    ProductName->adjustSize();
    ProductName2->adjustSize();
    ProductName2->move(ProductName->pos() + QPoint(TAboutfrm::kShadowOffset, TAboutfrm::kShadowOffset));
    ProductVersion->setText(Text(about_.ProductVersion.text));
    Maker->setText(Text(about_.Maker.text));
    auto link = [](QLabel* label, const Control& control) {
        label->setText(
            QStringLiteral("<a href=\"#\" style=\"color: blue; text-decoration: underline\">%1</a>")
                .arg(Text(control.text).toHtmlEscaped()));
        // The tooltip is the control's hint, converted as a file name.
        label->setToolTip(FileNameText(control.hint));
        label->setVisible(control.visible);
    };
    link(ProductAddress, about_.ProductAddress);
    link(ProductEmail, about_.ProductEmail);
    Label1->setText(Text(about_.Label1.text));
    Okbtn->setText(Text(about_.Okbtn.text));
}

}  // namespace vel
