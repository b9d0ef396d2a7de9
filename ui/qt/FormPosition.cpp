#include "ui/qt/FormPosition.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/TextTrim.h"

namespace vel {

namespace {

constexpr const char* kSection = "Settings";

struct Place {
    int left, top, width, height;
};

// A dialog (fixed in size) is the only kind of window whose size is not kept.
bool IsResizable(const QWidget& window) {
    if (window.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint)) return false;
    if (window.layout() && window.layout()->sizeConstraint() == QLayout::SetFixedSize) return false;
    return window.minimumSize() != window.maximumSize();
}

bool IsMaximized(const QWidget& window) { return window.windowState().testFlag(Qt::WindowMaximized); }

std::string ValueName(const QWidget& window, const std::string& name) {
    return (name.empty() ? window.objectName().toStdString() : name) + " Position";
}

// The available area of the screen that holds the window's middle, else of the
// screen the window belongs to.
QRect ScreenArea(const QWidget& window) {
    QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
    if (!screen) screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

std::string PlaceText(const Place& place) {
    return std::to_string(place.left) + "," + std::to_string(place.top) + "," + std::to_string(place.width) +
           "," + std::to_string(place.height);
}

bool WholeNumber(std::string text, int& number) {
    text = std::string(Trim(text, kSpaces));
    if (text.empty()) return false;
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    int value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) return false;
    number = value;
    return true;
}

// Up to four numbers in the order left, top, width, height; a part that is missing
// or no whole number keeps what the place had.
Place ParsePlace(const std::string& text, Place place) {
    int* parts[] = {&place.left, &place.top, &place.width, &place.height};
    std::istringstream in(text);
    std::string part;
    for (int* value : parts) {
        if (!std::getline(in, part, ',')) break;
        WholeNumber(part, *value);
    }
    return place;
}

}  // namespace

void RestoreFormPos(QWidget& window, const std::string& name, const SectionStore& store, int left, int top,
                    int width, int height) {
    const bool resizable = IsResizable(window);
    if (!resizable) {
        width = window.width();
        height = window.height();
    }
    const QRect area = ScreenArea(window);
    if (left == 0) left = area.left() + (area.width() - width) / 2;
    if (top == 0) top = area.top() + (area.height() - height) / 2;
    const Place fallback{left, top, width, height};
    const Place place =
        ParsePlace(store.ReadString(kSection, ValueName(window, name), PlaceText(fallback)), fallback);
    window.move(place.left, place.top);
    if (resizable) window.resize(place.width, place.height);
    KeepFormOnScreen(window);
}

void SaveFormPos(const QWidget& window, const std::string& name, SectionStore& store) {
    if (IsMaximized(window)) return;
    const bool resizable = IsResizable(window);
    const Place place{window.x(), window.y(), resizable ? window.width() : 0,
                      resizable ? window.height() : 0};
    store.WriteString(kSection, ValueName(window, name), PlaceText(place));
}

void KeepFormOnScreen(QWidget& window) {
    if (IsMaximized(window)) return;
    const QRect area = ScreenArea(window);
    if (area.isEmpty()) return;
    QRect frame = window.frameGeometry();
    // Before the window is first shown it has no frame yet: the title bar the window
    // manager adds is allowed for, so that the bottom (a status bar) stays on the area.
    if (!window.isVisible() && frame == window.geometry())
        frame.setTop(frame.top() - window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
    // A window that can be resized and is larger than the area is made to fit it.
    const int borderWidth = frame.width() - window.width(), borderHeight = frame.height() - window.height();
    if (IsResizable(window) && (frame.width() > area.width() || frame.height() > area.height())) {
        window.resize(std::min(window.width(), area.width() - borderWidth),
                      std::min(window.height(), area.height() - borderHeight));
        frame.setSize(window.size() + QSize(borderWidth, borderHeight));
    }
    int left = window.x(), top = window.y();
    // Past the right or bottom edge first, so that a window larger than the area
    // ends with its left and top edges on it rather than off it.
    if (left + frame.width() > area.left() + area.width()) left = area.left() + area.width() - frame.width();
    if (top + frame.height() > area.top() + area.height()) top = area.top() + area.height() - frame.height();
    if (left < area.left()) left = area.left();
    if (top < area.top()) top = area.top();
    if (left != window.x() || top != window.y()) window.move(left, top);
}

}  // namespace vel
