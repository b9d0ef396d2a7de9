#include "ferrovo/editor/qt/EditorFonts.h"

#include <QFontDatabase>

namespace vel {

namespace {

QString Installed(const QString& family, QFontDatabase::SystemFont fallback) {
    return QFontDatabase::hasFamily(family) ? family : QFontDatabase::systemFont(fallback).family();
}

}  // namespace

QString FixedFamily() { return Installed(QStringLiteral("Courier New"), QFontDatabase::FixedFont); }

QString ProportionalFamily() { return Installed(QStringLiteral("Arial"), QFontDatabase::GeneralFont); }

}  // namespace vel
