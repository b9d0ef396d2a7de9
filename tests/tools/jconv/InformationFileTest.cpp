// The information file: everything of a database but its rows, written as key=value
// lines and read back, and the malformed files refused with their line.
#include <gtest/gtest.h>

#include "tools/jconv/InformationFile.h"

using namespace jconv;

namespace {

// Builds a layout that reaches every member the information file carries, with values that are
// awkward as text: a title with spaces at both ends, an '=' and a byte above 0x7F; a negative
// width; popup items with a control byte, a backslash and a tab; type codes with no name; an extra
// of 4000000000, above the signed 32-bit range; a newline in the filter string; and a group with
// no items. It has no rows, since the file never holds them.
JFileDatabase Everything() {
    JFileDatabase db;
    db.version = JFileVersion::V5;
    db.title = " Caf\xE9 = bar ";
    db.databaseFlags = 0x0881;
    db.marker = 576;
    JFileField name;
    name.name = "Name";
    // The flags are OR-ed onto the base type. IsReadableText expects them written as
    // string+protected+hidden, so the written order does not follow the order of this expression.
    name.type = type::kString | type::kHidden | type::kProtected;
    name.width = -40;
    JFileField colour;
    colour.name = "Colour";
    colour.type = type::kPopup;
    colour.width = 0;
    colour.popup = {"Red", "\x07", "Blue\\Green", "tab\there"};
    colour.defaultValue = "Red";
    JFileField born;
    born.name = "Born";
    born.type = type::kDate;
    JFileField next;
    next.name = "Next";
    next.type = 0x43;
    next.extra = 4000000000u;
    next.extra2 = 5;
    JFileField odd;
    odd.name = "Odd";
    odd.type = 0x1245;
    db.fields = {name, colour, born, next, odd};
    db.dataWidth = 111;
    db.sortFields = {-2, 3, 0};
    db.findField = 1;
    db.filterField = -1;
    db.findString = "a=b";
    db.filterString = "line\nbreak";
    db.lockPassword = 1;
    db.flags = 0x00A1;
    db.firstColumn = 2;
    db.password = "p\\w ";
    // Each other group is a name, one letter and its items. The file writes the name and letter as
    // one value, as in group=soorta, then one group.item line per item; the last group has no
    // items and must still come back.
    db.otherGroups = {{"calv1", 'd', {"5"}}, {"soort", 'a', {"By name", "1", "-2", "0"}}, {"flllt", 'b', {}}};
    return db;
}

// Checks each layout member on its own, so a failure names the member. Rows must come back empty
// because the information file holds none.
void ExpectSameLayout(const JFileDatabase& back, const JFileDatabase& db) {
    EXPECT_EQ(back.version, db.version);
    EXPECT_EQ(back.title, db.title);
    EXPECT_EQ(back.databaseFlags, db.databaseFlags);
    EXPECT_EQ(back.marker, db.marker);
    EXPECT_EQ(back.fields, db.fields);
    EXPECT_EQ(back.dataWidth, db.dataWidth);
    EXPECT_EQ(back.sortFields, db.sortFields);
    EXPECT_EQ(back.findField, db.findField);
    EXPECT_EQ(back.filterField, db.filterField);
    EXPECT_EQ(back.findString, db.findString);
    EXPECT_EQ(back.filterString, db.filterString);
    EXPECT_EQ(back.lockPassword, db.lockPassword);
    EXPECT_EQ(back.flags, db.flags);
    EXPECT_EQ(back.firstColumn, db.firstColumn);
    EXPECT_EQ(back.password, db.password);
    EXPECT_EQ(back.otherGroups, db.otherGroups);
    EXPECT_TRUE(back.rows.empty());
}

}  // namespace

// With utf8 false the text bytes are written as they are; with true they are converted and the
// file says encoding=utf-8. Both must read back to the same layout without warnings.
TEST(InformationFile, EverythingComesBackInEitherEncoding) {
    const JFileDatabase db = Everything();
    for (bool utf8 : {false, true}) {
        InformationRead read = ReadInformationFile(WriteInformationFile(db, utf8));
        ASSERT_TRUE(read.layout) << read.error;
        EXPECT_TRUE(read.warnings.empty());
        ExpectSameLayout(*read.layout, db);
    }
}

TEST(InformationFile, IsReadableText) {
    const std::string text = WriteInformationFile(Everything(), false);
    // Each expected piece is framed by CR LF on both sides, so it matches whole lines only. Spaces
    // at either end of a value become \x20 while inner spaces and '=' stay as they are. A
    // backslash is doubled, and tab, newline and the byte 0x07 are escaped. A type with no name is
    // written in hex as 0x1245, and flags are written as four hex digits.
    for (const char* line :
         {"\r\nversion=5\r\n", "\r\ntitle=\\x20Caf\xE9 = bar\\x20\r\n", "\r\nfields=5\r\n",
          "\r\nfield.1.type=string+protected+hidden\r\n", "\r\nfield.1.width=-40\r\n",
          "\r\nfield.2.type=popup\r\n", "\r\nfield.2.popup=Red\r\nfield.2.popup=\\x07\r\n",
          "\r\nfield.2.popup=Blue\\\\Green\r\nfield.2.popup=tab\\there\r\n", "\r\nfield.2.default=Red\r\n",
          "\r\nfield.3.type=date\r\n", "\r\nfield.4.extra=4000000000\r\n", "\r\nfield.5.type=0x1245\r\n",
          "\r\nfilterstring=line\\nbreak\r\n", "\r\nflags=0x00A1\r\n",
          "\r\ngroup=soorta\r\ngroup.item=By name\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("field.3.extra"), std::string::npos);  // nothing written for values of 0
    const std::string utf8 = WriteInformationFile(Everything(), true);
    // rfind from position 0 can only match at the start, so this checks that the UTF-8 output
    // opens with a "# " comment line.
    EXPECT_EQ(utf8.rfind("# ", 0), 0u);
    EXPECT_NE(utf8.find("\r\nencoding=utf-8\r\n"), std::string::npos);
    // The same title in UTF-8: the single stored byte 0xE9 becomes the two bytes C3 A9.
    EXPECT_NE(utf8.find("\r\ntitle=\\x20Caf\xC3\xA9 = bar\\x20\r\n"), std::string::npos);
}

// The text uses LF line ends, a comment, a blank line, field 2 before field 1 and no fields= line;
// the two fields read show that the count follows from the highest field number. The eighth and
// ninth lines hold keys the reader does not know, so each gives a warning and is skipped.
TEST(InformationFile, TakesHandWrittenFiles) {
    InformationRead read = ReadInformationFile(
        "# written by hand\n"
        "version=3\n"
        "field.2.name=Colour\n"
        "field.2.type=popup\n"
        "field.2.popup=Red\n"
        "\n"
        "field.1.type=0x08\n"
        "colour=blue\n"
        "field.1.colour=blue\n"
        "sort1=-0x2\n");
    ASSERT_TRUE(read.layout) << read.error;
    const JFileDatabase& db = *read.layout;
    // version=3 reads as the 2.x layout.
    EXPECT_EQ(db.version, JFileVersion::V2);
    ASSERT_EQ(db.fields.size(), 2u);
    EXPECT_EQ(db.fields[0].type, type::kInteger);
    // A field with no width line gets kDefaultWidth.
    EXPECT_EQ(db.fields[0].width, kDefaultWidth);
    EXPECT_EQ(db.fields[1].popup, std::vector<std::string>{"Red"});
    // Numbers may be hex with a sign: -0x2 gives -2.
    EXPECT_EQ(db.sortFields[0], -2);
    ASSERT_EQ(read.warnings.size(), 2u);
    EXPECT_EQ(read.warnings[0], "line 8: the key colour is not known; the line is ignored");
}

// Each case is a whole file that must give no layout and an error holding the fragment, mostly
// with the line of the fault. In the UTF-8 case, "title=" takes six columns, so the byte 0xE9
// right after it is column 7. Field numbers outside 1 to 50, escapes with a NUL or a single hex
// digit, and a field past the fields= count are all refused.
TEST(InformationFile, RefusesMalformedLinesWithTheirNumber) {
    struct Case {
        std::string text;
        const char* error;
    } cases[] = {
        {"version=2\nfield.1.width=wide\n", "line 2: \"wide\" is not a valid value of field.1.width"},
        {"datawidth=40000\n", "line 1: \"40000\" is not a valid value of datawidth"},
        {"field.1.type=text\n", "\"text\" is not a valid value of field.1.type"},
        {"field.1.type=string+bold\n", "is not a valid value of field.1.type"},
        {"field.0.name=A\n", "line 1: the key field.0.name names no field from 1 to 50"},
        {"field.51.name=A\n", "names no field"},
        {"field.x\n", "line 1: there is no key=value"},
        {"title=a\\qb\n", "line 1: the value of title has a malformed escape"},
        {"title=a\\x00b\n", "malformed escape"},
        {"title=a\\x4\n", "malformed escape"},
        {"version=6\n", "\"6\" is not a valid value of version"},
        {"fields=1\nfield.2.name=B\n", "the file describes field 2 but gives fields=1"},
        {"group.item=5\n", "not a valid value of group.item"},
        {"group=popup1\n", "not a valid value of group"},
        {"encoding=utf-8\ntitle=\xE9\n", "line 2, column 7: the text is not UTF-8"},
        {std::string("field.2.popup=Red\nfield.2.popup=Bl\0popupa\n", 42),
         "line 2: the line holds a NUL byte"},
    };
    // The last text is built with its length, 42, so that the NUL inside it stays part of the
    // string instead of ending the literal.
    for (const auto& c : cases) {
        InformationRead read = ReadInformationFile(c.text);
        EXPECT_FALSE(read.layout) << c.text;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.text << " gives: " << read.error;
    }
}
