// The spreadsheet writer's own pieces: deflated parts joined into one stream (the
// sheet's start is compressed after its rows but goes before them), and the sheet's
// texts as XML.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "exports/Deflater.h"
#include "exports/TypedExport.h"
#include "tests/exports/ExportsSupport.h"
#include "velconv/support/ViewTestDatabase.h"

using namespace vel;

namespace {

// Deflates each part with its own Deflater into one joined string and returns it, setting crc and
// size to those of all the parts' input together. Only the last part's Finish gets true, so the
// output of each earlier part runs straight on into the next part's. Inflated then reports any
// bytes left after the stream's end.
std::string Deflated(const std::vector<std::string>& parts, std::uint32_t& crc, std::uint64_t& size) {
    std::string joined;
    crc = 0;
    size = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The sink appends every chunk the deflater hands out and returns true to accept it, so
        // one string collects the output of all parts in order.
        Deflater deflater([&](const std::uint8_t* data, std::size_t n) {
            joined.append(reinterpret_cast<const char*>(data), n);
            return true;
        });
        EXPECT_TRUE(deflater.Write(parts[i]));
        EXPECT_TRUE(deflater.Finish(i + 1 == parts.size()));
        // InSize counts the bytes given to Write, so it must equal the part's length, which is
        // zero for an empty part.
        EXPECT_EQ(deflater.InSize(), parts[i].size());
        // CombinedCrc folds this part's CRC into the running one, using the part's length.
        // Starting from 0 and combining in order must give crc32 of the whole concatenation, which
        // the test checks.
        crc = CombinedCrc(crc, deflater.Crc(), deflater.InSize());
        size += deflater.InSize();
    }
    return joined;
}

// Raw inflate; what follows the final block is reported as an error.
std::string Inflated(const std::string& deflated) {
    z_stream z{};
    // A windowBits of -15 asks zlib for raw deflate data with no zlib or gzip header and a 32 KiB
    // window.
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    // The output buffer is fixed at 1 << 22 = 4,194,304 bytes, and inflate with Z_FINISH has to
    // reach the stream's end within it. Rows(50000) is about 2 MB, so it fits.
    std::string out(1 << 22, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    z.avail_in = static_cast<uInt>(deflated.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(z.avail_in, 0u) << "bytes after the final block";
    // total_out is the inflated length, and the buffer is cut to it.
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// Builds count rows whose values vary with r * 7919 % 100003, so neighbouring rows differ (r = 13
// gives 102947 % 100003 = 2944).
std::string Rows(std::size_t count) {
    std::string rows;
    for (std::size_t r = 0; r < count; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c><v>" + std::to_string(r * 7919 % 100003) +
                "</v></c></row>";
    return rows;
}

TEST(DeflatedParts, JoinIntoOneStreamWithTheWholesCrc) {
    // Each case is a list of parts. Every case must inflate back to its parts concatenated,
    // including the cases that start with an empty part or have nothing but empty parts.
    const std::vector<std::vector<std::string>> cases = {
        {"only part, the last"},
        {"<worksheet><sheetData>", Rows(50000), "</sheetData></worksheet>"},  // rows beyond one output block
        {"start", "", "end"},                                                 // an empty part between
        {"", "x"},
        {"", ""},
    };
    for (const auto& parts : cases) {
        std::string whole;
        for (const auto& p : parts) whole += p;
        std::uint32_t crc = 0;
        std::uint64_t size = 0;
        const std::string deflated = Deflated(parts, crc, size);
        // Inflating the joined output must give the concatenation with nothing left over, so only
        // the last part ended the stream.
        EXPECT_EQ(Inflated(deflated), whole) << parts.size() << " parts";
        EXPECT_EQ(crc,
                  crc32(0, reinterpret_cast<const Bytef*>(whole.data()), static_cast<uInt>(whole.size())));
        EXPECT_EQ(size, whole.size());
    }
}

// The entry's bytes inflated, found by its local header (sizes are in every header).
std::string ZipEntry(const std::string& zip, const std::string& name) {
    // Takes the first place the name occurs as the file name in the entry's local header, which
    // starts 30 bytes after the header begins. A match closer than 30 bytes to the start can't
    // have a header before it, so it yields an empty string.
    const std::size_t at = zip.find(name);
    if (at == std::string::npos || at < 30) return {};
    // Reads a little-endian unsigned value of 2 or 4 bytes starting at i, taking the highest byte
    // first: bytes 0x34 0x12 give 0x1234.
    auto le = [&](std::size_t i, int bytes) {
        std::uint32_t v = 0;
        for (int b = bytes - 1; b >= 0; --b)
            v = v << 8 | static_cast<unsigned char>(zip[i + static_cast<std::size_t>(b)]);
        return static_cast<std::size_t>(v);
    };
    const std::size_t header = at - 30;
    // The data begins after the name and the extra field, whose lengths are the 2-byte fields at
    // offsets 26 and 28. The 4 bytes at offset 18 give the compressed size to inflate.
    const std::size_t data = at + le(header + 26, 2) + le(header + 28, 2);
    return Inflated(zip.substr(data, le(header + 18, 4)));
}

TEST(XlsxSheet, TextsAreXmlEveryReaderShowsAsTypedAndEveryCellNamesItsPlace) {
    TempDir dir;
    FakeEngineUi ui;
    Engine engine{ui, ui};
    // Columns: Note, Name, Colour (a popup of Red and Green); a text is wrapped where it has lines.
    WriteFile(dir.File("t.pdb"),
              AsString(ViewDatabase({
                  DataRecord({{0, StoredText("a&b<c>\"")}, {1, {1}}, {2, StoredText("ctl\x01x\x1F")}}),
                  DataRecord({{1, {0}}}),
                  DataRecord({{0, StoredText(" lead")}, {2, StoredText("_x0041_x0042_ caf\xE9\r\nline")}}),
              })));
    ASSERT_EQ(ExportTyped(engine, dir.File("t.pdb"), dir.File("t.xlsx"), {ExportFormat::Xlsx, false}), 1);
    const std::string sheet = ZipEntry(ReadFile(dir.File("t.xlsx")), "xl/worksheets/sheet1.xml");
    // The header row's cells carry style 1 and inline strings; the check stops at B1's opening
    // tag.
    EXPECT_NE(sheet.find("<row r=\"1\"><c r=\"A1\" s=\"1\" t=\"inlineStr\"><is><t>Note</t></is></c>"
                         "<c r=\"B1\" s=\"1\" t=\"inlineStr\">"),
              std::string::npos);
    // Everything from the first data row on, since the header row is checked above.
    const std::string rows = sheet.substr(sheet.find("<row r=\"2\">"));
    // Control characters, which XML cannot carry and readers do not agree to escape, are
    // left out and told once; what looks like an escape is split where no reader decodes it.
    const std::string preserved = "<t xml:space=\"preserve\">";
    // The cells follow the view's order, not the field numbers: field 2's text fills column A,
    // field 0's column B, and field 1's popup index column C as a shared-string index. Row 3 has
    // only C3, so empty cells are not written. A4 with its line break gets style 4, a leading
    // space needs xml:space="preserve", and a carriage return is written as &#13;.
    EXPECT_EQ(
        rows.substr(0, rows.find("</sheetData>")),
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>ctlx</t></is></c>"
        "<c r=\"B2\" t=\"inlineStr\"><is><t>a&amp;b&lt;c&gt;\"</t></is></c><c r=\"C2\" t=\"s\"><v>1</v></c>"
        "</row>"
        "<row r=\"3\"><c r=\"C3\" t=\"s\"><v>0</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" s=\"4\" t=\"inlineStr\"><is><r>" +
            preserved + "_x0041</t></r><r>" + preserved + "_x0042</t></r><r>" + preserved +
            "_ caf\xC3\xA9&#13;\nline</t></r></is></c>"
            "<c r=\"B4\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> lead</t></is></c></row>");
    // The popup's choices are the shared strings in order, Red at index 0 and Green at 1, matching
    // the <v> values in C2 and C3.
    EXPECT_NE(
        ZipEntry(ReadFile(dir.File("t.xlsx")), "xl/sharedStrings.xml")
            .find("<si><t xml:space=\"preserve\">Red</t></si><si><t xml:space=\"preserve\">Green</t></si>"),
        std::string::npos);
    // One warning counts the one text with control characters; the carriage return kept in row 4
    // is not counted.
    EXPECT_EQ(MessageTexts(engine),
              std::vector<std::string>{"Warning: 1 text held control characters, which a spreadsheet file "
                                       "cannot carry; they were left out."});
}

TEST(XlsxSheet, ANameWithQuotesAndMarkupStaysAnAttributesValue) {
    TempDir dir;
    FakeEngineUi ui;
    Engine engine{ui, ui};
    WriteFile(dir.File("t.pdb"), AsString(MakeDatabase(ViewMaster(), {DataRecord({{0, StoredText("x")}})}, {},
                                                       "Bob \"B\" <&> x=\"1")));
    ASSERT_EQ(ExportTyped(engine, dir.File("t.pdb"), dir.File("t.xlsx"), {ExportFormat::Xlsx, false}), 1);
    const std::string workbook = ZipEntry(ReadFile(dir.File("t.xlsx")), "xl/workbook.xml");
    // As an attribute value the name has its double quotes and markup characters escaped, so its
    // quotes and x="1 cannot end the attribute or add one.
    EXPECT_NE(workbook.find("<sheet name=\"Bob &quot;B&quot; &lt;&amp;&gt; x=&quot;1\" sheetId=\"1\""),
              std::string::npos)
        << workbook;
    // In the defined name's element text the double quotes stay bare while <, & and > are escaped,
    // and the sheet name is wrapped in single quotes. $A$1:$C$2 covers three columns for the
    // header row plus the one record.
    EXPECT_NE(workbook.find(">'Bob \"B\" &lt;&amp;&gt; x=\"1'!$A$1:$C$2</definedName>"), std::string::npos)
        << workbook;
}

}  // namespace
