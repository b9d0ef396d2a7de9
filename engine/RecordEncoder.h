#pragma once
// Data records built from CSV lines: an optional "FromCSV" prefix, then the 30 fields
// in field-number order, each stored as RecordCodec.h describes.
#include <array>
#include <string_view>
#include <vector>

#include "engine/Bytes.h"
#include "engine/Engine.h"
#include "engine/PopupLists.h"
#include "engine/PopupTable.h"
#include "engine/StoredOtherwise.h"

namespace vel {

struct CsvLine;

// The most characters a text value stores: its length word (16 bits) also counts the NUL.
inline constexpr std::size_t kMaxStoredText = 65534;

// Encodes data records from CSV lines on one definition record. The columns and the
// lists of popup fields are worked out once, not for every record.
class RecordEncoder {
public:
    // On finished lists, a database's own.
    RecordEncoder(const MasterRecord& master, const PopupLists& lists, const EngineOptions& options);
    // On popup lists that grow from the lines as they are encoded (PopupTable.h).
    RecordEncoder(const MasterRecord& master, std::array<PopupTable, kFieldCount> popups,
                  const EngineOptions& options);

    // Appends one record to `out`; returns the number of bytes written.
    std::size_t EncodeRecord(Bytes& out, const CsvLine& line);

    // The most bytes the line's record can take.
    std::size_t MostBytes(const CsvLine& line) const;
    // Writes the line's record at records + at, where MostBytes(line) bytes are free;
    // returns its length.
    std::size_t EncodeRecord(std::uint8_t* records, std::size_t at, const CsvLine& line);

    // A text value longer than its field can hold (kMaxStoredText characters) is cut:
    // the field of the first value the last record cut, or -1, and how many were cut
    // in all records so far.
    int LastCutField() const { return lastCut_; }
    int CutValues() const { return cuts_; }

    // The values stored otherwise than their text says (StoredOtherwise.h), each kind's
    // first at the place given before its record was encoded.
    void AtPlace(std::size_t place) { place_ = place; }
    const StoredOtherwiseValues& Otherwise() const { return otherwise_; }

    // Ends the growing lists and puts the index of each one's end item where the
    // records hold an empty value of its field.
    void FinishPopups(std::uint8_t* records);
    const PopupTable& Popup(int f) const { return popups_[static_cast<std::size_t>(f)]; }

private:
    int Type(int f) const;
    std::string_view Text(const CsvLine& line, int f) const;
    // Writes field f at `p`, within `out`; returns the position after it.
    std::uint8_t* EncodeField(std::uint8_t* p, const std::uint8_t* records, int f, const CsvLine& line);
    std::uint8_t PopupByte(int f, const CsvLine& line, std::size_t at);
    std::uint8_t* PutLongText(std::uint8_t* p, std::string_view text, int f);
    std::uint8_t* PutDate(std::uint8_t* p, std::string_view text, int f);
    std::uint8_t* PutTime(std::uint8_t* p, std::string_view text, int f);

    const MasterRecord& master_;
    EngineOptions options_;
    std::array<int, kFieldCount> columns_{};
    std::vector<int> textFields_;  // whose size follows their text
    std::size_t mostFixed_ = 0;    // the prefix and every other field at their largest
    std::array<PopupTable, kFieldCount> popups_;
    std::array<std::vector<std::size_t>, kFieldCount> pendingEnds_;  // where an end index goes
    int lastCut_ = -1;
    int cuts_ = 0;
    std::size_t place_ = 0;
    StoredOtherwiseValues otherwise_;
};

}  // namespace vel
