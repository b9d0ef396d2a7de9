#pragma once
// The editor's two font families: "Courier New" for the fixed font and "Arial" for the
// proportional one, or the platform's fixed-pitch and general families where those
// are not installed.
#include <QString>

namespace vel {

QString FixedFamily();
QString ProportionalFamily();

}  // namespace vel
