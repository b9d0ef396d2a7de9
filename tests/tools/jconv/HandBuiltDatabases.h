#pragma once
// A JFile 2.x and a JFile 4.x database written byte by byte from the published
// layouts, with the CSV text each must give. The reader's tests and the program's
// share them.
#include <string>
#include <vector>

#include "tools/jconv/JFileImage.h"

// Lays out header, record list, gap, block and records, with the records' offsets
// and attributes filled in.
inline vel::Bytes Assemble(std::string_view title, std::string_view type, std::string_view creator,
                           std::uint16_t version, const Image& block,
                           const std::vector<std::pair<std::uint8_t, Image>>& records) {
    const auto n = static_cast<std::uint16_t>(records.size());
    const std::uint32_t appInfo = 78 + 8u * n + 2;
    Image file = Header(title, type, creator, version, appInfo, n);
    std::uint32_t offset = appInfo + static_cast<std::uint32_t>(block.Size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        file.BE32(offset)          // record offset
            .U8(records[i].first)  // attributes (0x80 deleted)
            .U8(0)
            .BE16(i + 1);  // unique ID
        offset += static_cast<std::uint32_t>(records[i].second.Size());
    }
    file.Zeros(2);  // gap
    file.Raw(block.String());
    for (const auto& r : records) file.Raw(r.second.String());
    return file.Bytes();
}

// JFile 2.x: Name (string), Colour (popup: Red, a blank item, Blue), Born (date); a
// deleted record, a short record and a value with a quote and a line break.
inline vel::Bytes HandBuilt2x(std::uint16_t marker = 452) {
    Image block;
    block.Text("Name", 21)
        .Text("Colour", 21)
        .Text("Born", 21)             //   0 field names
        .Zeros(std::size_t{17} * 21)  //     17 unused name slots
        .BE16(0x01)
        .BE16(0x40)
        .BE16(0x04)          // 420 types: string, popup, date
        .Repeat16(0x01, 17)  //     unused slots: string
        .BE16(3)             // 460 field count
        .BE16(marker)        // 462 marker
        .BE16(100)
        .BE16(50)
        .BE16(60)          // 464 column widths
        .Repeat16(80, 17)  //     unused widths
        .BE16(90)          // 504 data width
        .BE16(0xFFFE)
        .BE16(3)
        .BE16(0)             // 506 sort: field 2 reversed, then field 3
        .BE16(1)             // 512 find field
        .BE16(2)             // 514 filter field
        .Text("Smi", 16)     // 516 find text
        .Text("Red", 16)     // 532 filter text
        .BE16(1)             // 548 lock password on exit
        .BE16(0)             // 550 first column shown
        .Text("secret", 12)  // 552 password
        .Text("popupb")      // 564 chunk: field 2's popup list
        .Text("Red")
        .Text("\x07")
        .Text("Blue")  //     its items, the blank one as 0x07
        .Text("")      //     the chunk's end
        .Raw("EndJFileData")
        .U8(0);  //     an old writer's trailer, ignored
    return Assemble("Fruit", "JbDb", "JBas", 0, block,
                    {
                        {0x40, Image().Text("Smith, Anna").Text("Red").Text("1999-05-01")},
                        {0x80, Image().Text("Gone").Text("Blue").Text("")},  // deleted
                        {0x00, Image().Text("Solo")},                        // short: two fields missing
                        {0x00, Image().Text("Say \"hi\"\nthere").Text("Blue").Text("")},
                    });
}

inline const std::string kHandBuilt2xCsv =
    "Name,Colour,Born\r\n"
    "\"Smith, Anna\",Red,1999-05-01\r\n"
    "Solo,,\r\n"
    "\"Say \"\"hi\"\"\r\nthere\",Blue,\r\n";

// JFile 4.x (or 5.x with the other signature): Title (string, hidden), Count
// (auto-increment, next 9, step 1), Done (boolean, default 0).
inline vel::Bytes HandBuilt4x(std::string_view type = "JfDb", std::string_view creator = "JFil",
                              std::uint16_t version = 0) {
    Image block;
    block.Text("Title", 21)
        .Text("Count", 21)
        .Text("Done", 21)             //    0 field names
        .Zeros(std::size_t{47} * 21)  //      47 unused name slots
        .BE16(0x4001)
        .BE16(0x43)
        .BE16(0x02)          // 1050 types: hidden string, auto-increment, boolean
        .Repeat16(0x01, 47)  //      unused slots
        .BE16(3)             // 1150 field count
        .BE16(576)           // 1152 marker
        .BE16(0xFFD8)
        .BE16(0)
        .BE16(30)          // 1154 widths: locked 40, hidden, 30
        .Repeat16(80, 47)  //      unused widths
        .BE16(110)         // 1254 data width
        .BE16(1)
        .BE16(0)
        .BE16(0)  // 1256 sort: field 1
        .BE16(0)
        .BE16(0)  // 1262 find field, 1264 filter field
        .Text("", 16)
        .Text("", 16)  // 1266 find text, 1282 filter text
        .BE16(0x0021)  // 1298 flags: lock password, filtering
        .BE16(1)       // 1300 first column shown
        .BE32(0)
        .BE32(9)
        .BE32(0)
        .Zeros(std::size_t{47} * 4)  // 1302 extra: field 2's next value 9
        .BE32(0)
        .BE32(1)
        .BE32(0)
        .Zeros(std::size_t{47} * 4)  // 1502 extra 2: field 2's step 1
        .Text("defltc")
        .Text("0")  // 1702 chunk: field 3's default is 0
        .Text("");  //      the chunk's end
    return Assemble("Books", type, creator, version, block,
                    {
                        // u16 lengths (each counting its NUL), then the texts
                        {0x00, Image().BE16(5).BE16(2).BE16(2).Text("Dune").Text("7").Text("1")},
                        {0x00, Image().BE16(1).BE16(2).BE16(2).Text("").Text("8").Text("0")},
                        {0x80, Image().BE16(5).BE16(2).BE16(2).Text("Gone").Text("9").Text("0")},  // deleted
                    });
}

inline const std::string kHandBuilt4xCsv =
    "Title,Count,Done\r\n"
    "Dune,7,1\r\n"
    ",8,0\r\n";
