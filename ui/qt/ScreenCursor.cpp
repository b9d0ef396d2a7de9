/*
 * Drives one application-wide override cursor: HourGlass sets or replaces it, and NormalCursor
 * pops every level Qt has stacked.
 */
#include "ui/qt/ScreenCursor.h"

#include <QApplication>

namespace vel::screen {

void HourGlass() {
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void NormalCursor() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace vel::screen
