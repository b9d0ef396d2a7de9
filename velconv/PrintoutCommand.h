#pragma once
// "velconv print DB.pdb [--pdf OUT.pdf]": the database listing on the default printer
// or in a PDF file, without any dialog. Needs a QGuiApplication (or QApplication).
#include <optional>
#include <string>

#include "engine/Engine.h"

namespace vel {

// 0 printed, 1 failed (reported through the engine's message box), 2 password not
// entered (reported in the engine's status line).
int PrintDatabaseCommand(Engine& engine, const std::string& database, const std::optional<std::string>& pdf);

}  // namespace vel
