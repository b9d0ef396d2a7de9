#pragma once
// Small Velmora databases for the View page and printout suites.
#include <string>
#include <vector>

#include "engine/Bytes.h"
#include "engine/DatabaseHeader.h"
#include "engine/FieldType.h"
#include "engine/MasterRecord.h"
#include "support/DatabaseImage.h"

// A data record with the given stored fields (field number, data bytes); the rest
// have length 0.
inline vel::Bytes DataRecord(std::initializer_list<std::pair<int, vel::Bytes>> fields) {
    std::vector<vel::Bytes> data(vel::kFieldCount);
    for (const auto& [f, bytes] : fields) data[static_cast<std::size_t>(f)] = bytes;
    vel::Bytes out{0};
    vel::ByteWriter w(out);
    for (const auto& d : data) {
        w.LE16(static_cast<std::uint32_t>(d.size()));
        w.Raw(d);
    }
    return out;
}

inline vel::Bytes StoredText(const std::string& s) {
    vel::Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// Fields in display order: Name (text, width 40), Colour (popup of Red and Green,
// width 30), Note (text, not visible); the other 27 slots are not in use. The
// display order starts with field 2, then 0, then 1.
inline vel::MasterRecord ViewMaster() {
    vel::MasterRecord master;
    vel::SetDefaultMasterRecord(master);
    auto define = [&](int f, int type, const char* name, int width, int visible) {
        master.fields[static_cast<std::size_t>(f)].type = type;
        master.fields[static_cast<std::size_t>(f)].columnWidth = width;
        master.fields[static_cast<std::size_t>(f)].visible = visible;
        master.SetFieldName(f, name);
    };
    define(0, vel::kText, "Name", 40, 1);
    define(1, vel::kPopup, "Colour", 30, 1);
    define(2, vel::kText, "Note", 50, 0);
    master.fieldOrder[0] = 2;
    master.fieldOrder[1] = 0;
    master.fieldOrder[2] = 1;
    for (int c = 3; c < vel::kFieldCount; ++c)
        master.fieldOrder[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c);
    return master;
}

inline vel::Bytes ViewDatabase(const std::vector<vel::Bytes>& records,
                               const vel::MasterRecord& master = ViewMaster()) {
    std::vector<vel::Bytes> lists(vel::kFieldCount, vel::Bytes{0, 0, 0});
    lists[1] = vel::Bytes{'R', 'e', 'd', 0, 'G', 'r', 'e', 'e', 'n', 0, 0};
    return MakeDatabase(master, records, lists);
}

// Gives record k no bytes: its entry points where the next record starts.
inline void BreakRecord(vel::Bytes& file, int k) {
    std::size_t entry = vel::kHeaderSize + vel::kRecordEntrySize * static_cast<std::size_t>(k);
    for (std::size_t i = 0; i < 4; ++i) file[entry + i] = file[entry + vel::kRecordEntrySize + i];
}
