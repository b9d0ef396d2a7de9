#pragma once
// Reading a database's header and definition record into the engine from a file read
// once into memory, as the View page and the printout do before they show anything.
#include <string>

#include "engine/DatabaseFile.h"
#include "engine/Engine.h"

namespace vel {

enum class LoadResult { Loaded, HeaderUnreadable, DefinitionUnreadable };

// Fills `file`, the engine's header and its definition record. A file that cannot be
// opened, or whose creator is not Velmora's, is HeaderUnreadable.
LoadResult LoadDatabase(Engine& engine, const std::string& fileName, DatabaseFile& file);

// The View page's message for a database that did not load.
std::string LoadErrorText(LoadResult result);

}  // namespace vel
