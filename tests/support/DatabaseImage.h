#pragma once
// Builds database files in memory for tests, through the engine's own writer.
#include <sstream>
#include <string>
#include <vector>

#include "engine/Bytes.h"
#include "engine/DatabaseHeader.h"
#include "engine/DatabaseWriter.h"
#include "engine/MasterRecord.h"

inline std::string AsString(const vel::Bytes& b) { return std::string(b.begin(), b.end()); }

// A Velmora database with the given definition, lists (empty unless given) and data records.
inline vel::Bytes MakeDatabase(const vel::MasterRecord& master, const std::vector<vel::Bytes>& data,
                               std::vector<vel::Bytes> lists = {}, const std::string& name = "Test") {
    vel::DatabaseHeader header;
    vel::SetDefaultHeader(header, name);
    lists.resize(vel::kFieldCount, vel::Bytes{0, 0, 0});
    vel::Bytes def = vel::SerializeMasterRecord(master);
    std::vector<vel::ByteView> records{def};
    for (const auto& l : lists) records.emplace_back(l);
    for (const auto& d : data) records.emplace_back(d);
    std::ostringstream out;
    vel::WriteDatabase(out, header, records);
    std::string s = out.str();
    return vel::Bytes(s.begin(), s.end());
}
