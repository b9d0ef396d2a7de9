/*
 * Loads a database's header and definition record into an engine, and turns a failed load into the
 * View page's message. LoadDatabase checks in order: the file read, the creator code, then the
 * definition record. WhyNotLoaded reads the file again on its own to give the system's error or
 * the file's kind.
 */
#include "velconv/print/DatabaseViewLoad.h"

#include <cstring>

#include "engine/DatabaseHeader.h"
#include "engine/FileKind.h"
#include "engine/MasterRecord.h"

namespace vel {

LoadResult LoadDatabase(Engine& engine, const std::string& fileName, DatabaseFile& file) {
    if (!file.Load(fileName)) return LoadResult::HeaderUnreadable;
    // The header is parsed into the engine before the creator is checked, so a rejected file still
    // leaves its header there.
    engine.header = ParseHeader(file.Contents());
    if (engine.header.creator != kVelmoraCreator) return LoadResult::HeaderUnreadable;
    if (!ReadMasterRecord(engine.master, engine.header, file.Contents()))
        return LoadResult::DefinitionUnreadable;
    return LoadResult::Loaded;
}

std::string LoadErrorText(LoadResult result, const std::string& why) {
    std::string advice = " of Database(.PDB) file.\nMake sure you are reading a Velmora database file!";
    if (!why.empty()) advice += "\n" + why;
    switch (result) {
        case LoadResult::Loaded:
            return {};
        case LoadResult::HeaderUnreadable:
            return "Error reading Header information" + advice;
        case LoadResult::DefinitionUnreadable:
            return "Error reading Record information" + advice;
    }
    return {};
}

std::string WhyNotLoaded(const std::string& fileName) {
    DatabaseFile file;
    if (!file.Load(fileName)) return fileName + ": " + std::strerror(file.Error());
    return FileKindText(file.Contents(), fileName);
}

}  // namespace vel
