#include "ferrovo/editor/qt/EditorFonts.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace vel {

namespace {

// The platform's font of the kind may be named by an alias ("monospace"); the family it
// stands for is the one that is installed.
QString Installed(const QString& family, QFontDatabase::SystemFont fallback) {
    return QFontDatabase::hasFamily(family) ? family
                                            : QFontInfo(QFontDatabase::systemFont(fallback)).family();
}

}  // namespace

QString FixedFamily() { return Installed(QStringLiteral("Courier New"), QFontDatabase::FixedFont); }

QString ProportionalFamily() { return Installed(QStringLiteral("Arial"), QFontDatabase::GeneralFont); }

}  // namespace vel
