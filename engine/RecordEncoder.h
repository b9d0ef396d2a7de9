#pragma once
// Data records built from CSV lines: an optional "FromCSV" prefix, then the 30 fields
// in field-number order, each stored as RecordCodec.h describes.
#include <array>
#include <string>

#include "engine/Bytes.h"
#include "engine/Engine.h"
#include "engine/ListItemIndex.h"
#include "engine/PopupLists.h"

namespace vel {

struct CsvLine;

// Encodes data records from CSV lines on one definition record. The columns and the
// lists of popup fields are worked out once, not for every record.
class RecordEncoder {
public:
    RecordEncoder(const MasterRecord& master, const PopupLists& lists, const EngineOptions& options);

    // Appends one record to `out`; returns the number of bytes written.
    std::size_t EncodeRecord(Bytes& out, const CsvLine& line) const;

private:
    void EncodeField(ByteWriter& out, int f, const std::string& text) const;
    int PopupIndex(int f, const std::string& text) const;

    const MasterRecord& master_;
    EngineOptions options_;
    std::array<int, kFieldCount> columns_{};
    std::array<ListItemIndex, kFieldCount> popupItems_;  // the lists of popup fields
};

}  // namespace vel
