#pragma once
// The password loop run before a protected database is shown or exported.
#include "engine/Engine.h"

namespace vel {

// True when the definition record in the engine has no password or the right one was
// typed; a wrong text adds the notice "Password Incorrect!" ("ACCESS DENIED") and
// asks again (whoever answers the prompt shows the notices before it asks).
// False when the prompt was left without OK.
// The prompt names `database`, the file the definition record was read from.
bool CheckPassword(Engine& engine, const std::string& database = "");

}  // namespace vel
