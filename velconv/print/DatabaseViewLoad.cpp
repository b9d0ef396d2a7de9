#include "velconv/print/DatabaseViewLoad.h"

#include "engine/DatabaseHeader.h"
#include "engine/MasterRecord.h"

namespace vel {

LoadResult LoadDatabase(Engine& engine, const std::string& fileName, DatabaseFile& file) {
    if (!file.Load(fileName)) return LoadResult::HeaderUnreadable;
    engine.header = ParseHeader(file.Contents());
    if (engine.header.creator != kVelmoraCreator) return LoadResult::HeaderUnreadable;
    if (!ReadMasterRecord(engine.master, engine.header, file.Contents())) return LoadResult::DefinitionUnreadable;
    return LoadResult::Loaded;
}

std::string LoadErrorText(LoadResult result) {
    const char* advice = " of Database(.PDB) file.\nMake sure you are reading a Velmora database file!";
    switch (result) {
        case LoadResult::Loaded: return {};
        case LoadResult::HeaderUnreadable: return std::string("Error reading Header information") + advice;
        case LoadResult::DefinitionUnreadable: return std::string("Error reading Record information") + advice;
    }
    return {};
}

}  // namespace vel
