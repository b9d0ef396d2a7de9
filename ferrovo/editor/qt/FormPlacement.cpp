/*
 * Restores, saves and clamps editor window positions. RestoreFormPos reads a stored place, or by
 * default centres the window on its screen, then keeps it on screen. SaveFormPos stores the
 * frame's top-left with the client size, which matches how move and resize take them back. A
 * window whose minimum and maximum sizes are equal counts as fixed and keeps its own size.
 */
#include "ferrovo/editor/qt/FormPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vel {

namespace {

bool Resizable(const QWidget& window) { return window.minimumSize() != window.maximumSize(); }

QRect ScreenArea(const QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

void RestoreFormPos(QWidget& window, const std::string& name, const EditorSettings& settings, int width,
                    int height) {
    const bool resizable = Resizable(window);
    if (!resizable) {
        width = window.width();
        height = window.height();
    }
    const QRect screen = ScreenArea(window);
    // Centred in the available area: on a 1920×1080 screen at 0,0, an 800×600 window defaults to
    // 560, 240.
    FormPlace defaults{screen.left() + (screen.width() - width) / 2, screen.top() + (screen.height() - height) / 2,
                       width, height};
    FormPlace place = ReadFormPlace(settings, name, defaults);
    // At least 1×1, so a zero or negative stored size cannot produce an empty window.
    if (resizable) window.resize(std::max(place.width, 1), std::max(place.height, 1));
    window.move(place.left, place.top);
    KeepFormOnScreen(window);
}

void SaveFormPos(const QWidget& window, const std::string& name, EditorSettings& settings) {
    // A maximized window's geometry is not its normal place, so the earlier stored place is kept.
    if (window.isMaximized()) return;
    const QRect frame = window.frameGeometry();
    WriteFormPlace(settings, name, {frame.left(), frame.top(), window.width(), window.height()}, Resizable(window));
}

void KeepFormOnScreen(QWidget& window) {
    if (window.isMaximized()) return;
    const QRect screen = ScreenArea(window);
    QPoint place = window.pos();
    place.setX(std::max(place.x(), screen.left()));
    place.setY(std::max(place.y(), screen.top()));
    // right() is inclusive, so the edge is right()+1. With a 1920-wide screen and an 800-wide
    // window at x 1500, x becomes 1120. A window wider than the screen is aligned to its left
    // edge.
    if (place.x() + window.width() > screen.right() + 1) place.setX(std::max(screen.left(), screen.right() + 1 - window.width()));
    if (place.y() + window.height() > screen.bottom() + 1) place.setY(std::max(screen.top(), screen.bottom() + 1 - window.height()));
    window.move(place);
}

}  // namespace vel
