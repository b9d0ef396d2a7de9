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

// The View page's message for a database that did not load; `why`, when not empty,
// follows on a line of its own.
std::string LoadErrorText(LoadResult result, const std::string& why = "");

// Why a file is no database to show: the system's reason when it cannot be read,
// else what kind of file it is; empty text for a Velmora database.
std::string WhyNotLoaded(const std::string& fileName);

}  // namespace vel
