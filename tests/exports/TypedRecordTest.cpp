// The typed view of a record: every field type's value, the way back to the same bytes,
// the ISO dates and times, and the column names.
#include <gtest/gtest.h>

#include <tuple>

#include "engine/DateText.h"
#include "engine/FieldType.h"
#include "exports/TypedRecord.h"
#include "exports/TypedSource.h"
#include "support/DatabaseImage.h"
#include "tests/exports/ExportsSupport.h"

using namespace vel;
using Kind = TypedValue::Kind;

namespace {

// Builds an expected value from a kind, a number and a text. Other members keep their defaults, so
// comparing it with a decoded value also checks that those stayed default.
TypedValue Value(Kind kind, std::int64_t number = 0, std::string text = "") {
    TypedValue v;
    v.kind = kind;
    v.number = number;
    v.text = std::move(text);
    return v;
}

// Builds an expected time value from hours, minutes and seconds.
TypedValue Time(int h, int m, int s) {
    TypedValue v;
    v.kind = Kind::Time;
    v.hours = h, v.minutes = m, v.seconds = s;
    return v;
}

TEST(TypedRecord, TheExampleRecordsHaveTheirTypes) {
    FakeEngineUi ui;
    Engine engine(ui, ui);
    TypedSource source;
    ASSERT_EQ(OpenTypedSource(engine, ExampleDatabase(), source), 1);
    std::vector<std::string> kinds;
    // Column kinds are listed as "name:kind", so a wrong type shows which column has it.
    for (const auto& c : source.columns) kinds.push_back(c.name + ":" + ColumnKindName(c.kind));
    EXPECT_EQ(kinds, (std::vector<std::string>{"Name:text", "Age:integer", "Colour:popup", "Member:boolean",
                                               "Joined:date", "Meets:time", "Id:integer", "Notes:note"}));
    EXPECT_EQ(source.columns[2].items, (std::vector<std::string>{"Red", "Green", "Blue"}));
    std::vector<std::vector<TypedValue>> rows;
    // Each record is decoded into typed values and encoded again from them; the example's records
    // must come back byte for byte.
    ASSERT_TRUE(ForEachRecord(engine, source, [&](ByteView record, int) {
        rows.push_back(source.Values(engine, record));
        // Records the builder made come back byte for byte from their values.
        Bytes again = EncodeTyped(rows.back(), source.columns, engine.master);
        EXPECT_TRUE(std::equal(again.begin(), again.end(), record.begin(), record.end())) << rows.size();
    }));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0],
              (std::vector<TypedValue>{Value(Kind::Text, 0, "Ann Lind"), Value(Kind::Number, 34),
                                       Value(Kind::Text, 0, "Red"), Value(Kind::Boolean, 1),
                                       Value(Kind::Date, 34406), Time(9, 30, 0), Value(Kind::Number, 1),
                                       Value(Kind::Text, 0, "Prefers email, not phone")}));
    EXPECT_EQ(IsoDateText(rows[0][4].number), "1998-03-14");
    EXPECT_EQ(rows[1][3], Value(Kind::Boolean, 0));
    // A popup value's number is its item's position in the list: Red 0, Green 1, Blue 2.
    EXPECT_EQ(rows[1][2], Value(Kind::Text, 1, "Green")) << "a popup value knows where its item stands";
    EXPECT_EQ(rows[1][7], TypedValue{}) << "an empty note is empty";
    EXPECT_EQ(rows[2][2], Value(Kind::Text, 2, "Blue"));
    EXPECT_EQ(rows[2][7].text, "Two lines:\nsecond line");
    // NO DATE and the popup's end item decode to the default TypedValue, the same as an empty
    // note.
    EXPECT_EQ(rows[3][4], TypedValue{}) << "NO DATE is an empty value";
    EXPECT_EQ(rows[4][2], TypedValue{}) << "the popup's end item is an empty value";
    EXPECT_EQ(rows[4][5], Time(0, 5, 0));
}

// One field of each kind with stored bytes no typed value tells: they decode to what
// the CSV export shows, and only the builder's form comes back from the values.
// The export's check whether a record's values make its bytes again answers as
// building the record and comparing would: on every record of the test databases, and
// on each with one byte changed, cut short or lengthened.
TEST(TypedRecord, TheRebuildCheckAgreesWithTheRebuiltRecord) {
    long checked = 0, rebuilt = 0;
    for (const auto& database : TestDatabases()) {
        SCOPED_TRACE(database);
        FakeEngineUi ui;
        Engine engine(ui, ui);
        TypedSource source;
        // Databases that cannot be opened as a typed source are skipped.
        if (OpenTypedSource(engine, database, source) != 1) continue;
        ForEachRecord(engine, source, [&](ByteView record, int number) {
            // Each record is tried in several variants: itself, up to 64 copies each with the low
            // bit of one byte flipped, a copy one byte short, and a copy lengthened by a zero
            // byte.
            std::vector<Bytes> variants{Bytes(record.begin(), record.end())};
            for (std::size_t i = 0; i < record.size() && i < 64; ++i) {
                variants.push_back(variants[0]);
                variants.back()[i] ^= 0x01;
            }
            if (!record.empty()) variants.emplace_back(record.begin(), record.end() - 1);
            variants.push_back(variants[0]);
            variants.back().push_back(0);
            for (const Bytes& bytes : variants) {
                const auto values = source.Values(engine, bytes);
                // Rebuilding is the reference: EncodesTo must answer yes exactly when encoding the
                // decoded values gives the same bytes.
                const bool same = EncodeTyped(values, source.columns, engine.master) == bytes;
                EXPECT_EQ(EncodesTo(values, source.columns, engine.master, bytes), same)
                    << "record " << number;
                ++checked;
                rebuilt += same ? 1 : 0;
            }
        });
    }
    // Both answers must occur, so the agreement was tested on records that rebuild and on records
    // that do not.
    EXPECT_GT(rebuilt, 0);
    EXPECT_GT(checked - rebuilt, 0);
}

TEST(TypedRecord, StoredFormsOutsideTheTypesDecodeSafely) {
    MasterRecord master;
    SetDefaultMasterRecord(master);
    const int types[] = {kTime, kDate, kIntegerWithTail, kText, kYesNo, kComputed, kComputed};
    for (int f = 0; f < 7; ++f) master.fields[static_cast<std::size_t>(f)].type = types[f];
    master.fields[5].typeSettings[19] = 3;  // shown as a date
    master.fields[6].typeSettings[19] = 2;  // shown as a time
    PopupLists lists;
    const auto columns = TypedColumnsOf(master, lists);
    Bytes record{0};
    ByteWriter w(record);
    w.LE16(4), w.Raw(Bytes{0, 61, 25, 0});                // 25:61, no time of day
    w.LE16(4), w.LE32(3000000);                           // past 9999-12-31
    w.LE16(24), w.LE32(7), w.Raw(Bytes(20, 0xAA));        // a tail that is not zeros
    w.LE16(5), w.Raw(Bytes{'a', 'b', 0, 'x', 'y'});       // bytes after the NUL
    w.LE16(1), w.U8(7);                                   // a check box byte of 7
    w.LE16(6), w.Raw(Bytes{'3', '4', '3', '2', '7', 0});  // day 34327 as text
    w.LE16(6), w.Raw(Bytes{'5', '2', '2', '6', '0', 0});  // 14:31:00 as seconds
    for (int f = 7; f < kFieldCount; ++f) w.LE16(0);
    // Each odd form decodes to what the CSV export shows rather than failing. An impossible time
    // or an out-of-range date becomes text, the integer loses its tail, the text ends at its NUL,
    // and a check box byte of 7 reads as yes.
    const auto values = DecodeTyped(record, columns, master, 0, 0);
    EXPECT_EQ(values[0], Value(Kind::Text, 0, TimeToText(25, 61, 0)));
    EXPECT_EQ(values[1].kind, Kind::Text);
    EXPECT_EQ(values[2], Value(Kind::Number, 7));
    EXPECT_EQ(values[3], Value(Kind::Text, 0, "ab"));
    EXPECT_EQ(values[4], Value(Kind::Boolean, 1));
    EXPECT_EQ(values[5], Value(Kind::Date, 34327));
    // The computed fields' texts give day 34327 and 52260 seconds, which is 14*3600 + 31*60, so
    // 14:31:00.
    EXPECT_EQ(values[6], Time(14, 31, 0));
    // Encoding from the values yields the builder's form, which differs from the odd record. The
    // computed date and time still decode the same from it.
    Bytes again = EncodeTyped(values, columns, master);
    EXPECT_NE(again, record) << "what the values do not tell is not made up";
    EXPECT_EQ(DecodeTyped(again, columns, master, 0, 0)[6], Time(14, 31, 0));
    EXPECT_EQ(DecodeTyped(again, columns, master, 0, 0)[5], Value(Kind::Date, 34327));
}

TEST(TypedRecord, IsoDatesCountDaysFrom1904) {
    const struct {
        std::int64_t day;
        const char* text;
    } dates[] = {{0, "1904-01-01"},          {1, "1904-01-02"},     {34327, "1997-12-25"},
                 {35123, "2000-02-29"},      {35124, "2000-03-01"}, {46751, "2031-12-31"},
                 {kLastIsoDay, "9999-12-31"}};
    for (const auto& d : dates) {
        // Each day number gives its date, and parsing that date gives the number back.
        EXPECT_EQ(IsoDateText(d.day), d.text);
        std::int64_t back = -1;
        EXPECT_TRUE(ParseIsoDate(d.text, back)) << d.text;
        EXPECT_EQ(back, d.day) << d.text;
    }
    // The database's calendar has a leap day in 2100, the Gregorian one has not: the
    // day numbers' dates are the database's own, and 29 February 2100 has no ISO date.
    for (const auto& [m, d, y, text] : std::vector<std::tuple<int, int, int, std::string>>{
             {2, 28, 2100, "2100-02-28"}, {3, 1, 2100, "2100-03-01"}, {12, 31, 9999, "9999-12-31"}}) {
        // DayNumber takes month, day and year in the database's calendar, which has 29 February
        // 2100.
        const std::int64_t n = DayNumber(m, d, y);
        EXPECT_EQ(IsoDateText(n), text);
        EXPECT_TRUE(HasIsoDate(n)) << text;
        std::int64_t back = -1;
        EXPECT_TRUE(ParseIsoDate(text, back));
        EXPECT_EQ(back, n) << text;
    }
    EXPECT_FALSE(HasIsoDate(DayNumber(2, 29, 2100)));
    EXPECT_FALSE(HasIsoDate(kLastIsoDay + 1));
    EXPECT_EQ(kLastIsoDay, DayNumber(12, 31, 9999));
    // A spreadsheet counts Gregorian days: 2100-03-01 is 71648 days after 1904-01-01.
    EXPECT_EQ(GregorianDays(DayNumber(3, 1, 2100)), 71648);
    // From 28 February to 1 March 2100 is one Gregorian day, though the database's day numbers put
    // 29 February between them.
    EXPECT_EQ(GregorianDays(DayNumber(3, 1, 2100)) - GregorianDays(DayNumber(2, 28, 2100)), 1);
    std::int64_t day = 0;
    // Refused inputs: 29 February in 2001 and in 2100, a date before 1904, a two-digit year,
    // trailing text, a wrong separator, month 13, and the empty text.
    for (const char* bad : {"2001-02-29", "2100-02-29", "1903-12-31", "97-12-25", "1997-12-25x", "1997/12/25",
                            "1997-13-01", ""})
        EXPECT_FALSE(ParseIsoDate(bad, day)) << bad;
    int h = 0, m = 0, s = 0;
    // A time without seconds is taken with seconds 0, as the packed value 93000 (09:30:00) shows.
    EXPECT_TRUE(ParseIsoTime("09:30", h, m, s));
    EXPECT_EQ(h * 10000 + m * 100 + s, 93000);
    EXPECT_TRUE(ParseIsoTime("23:59:59", h, m, s));
    // Refused inputs: hour 24, minute or second 60, a one-digit hour, and a dot as separator.
    for (const char* bad : {"24:00:00", "12:60", "9:30", "12:30:60", "12.30"})
        EXPECT_FALSE(ParseIsoTime(bad, h, m, s)) << bad;
}

TEST(TypedRecord, ColumnNamesAreUniqueAndNeverEmpty) {
    MasterRecord master;
    SetDefaultMasterRecord(master);
    const char* names[] = {"Name", "name", "", "Name", "Caf\xE9"};
    for (int f = 0; f < 5; ++f) {
        master.fields[static_cast<std::size_t>(f)].type = kText;
        master.SetFieldName(f, names[f]);
    }
    std::vector<std::string> got;
    // Names clash regardless of case, and a later clash gets its count among the names so far:
    // "name" becomes "name (2)" and the second "Name" becomes "Name (3)". An empty name becomes
    // "Field" plus its 1-based position, and the Windows-1252 byte E9 becomes its UTF-8 form.
    for (const auto& c : TypedColumnsOf(master, PopupLists())) got.push_back(c.name);
    EXPECT_EQ(got, (std::vector<std::string>{"Name", "name (2)", "Field 3", "Name (3)", "Caf\xC3\xA9"}));
}

}  // namespace

#include "exports/XlsxExport.h"

namespace {

TEST(XlsxNames, SheetNamesAreOnesSpreadsheetsTake) {
    const struct {
        std::string database, sheet;
    } cases[] = {
        {"Contacts", "Contacts"},
        {"a/b:c[1]*?\\", "a_b_c_1____"},
        {"'quoted'", "quoted"},
        {"", "Records"},
        {"history", "History records"},
        {"tab\there", "tab_here"},
        {"\xC3\xA9t\xC3\xA9 1234567890123456789012345678", "\xC3\xA9t\xC3\xA9 123456789012345678901234567"},
    };
    // Characters a sheet name cannot hold become underscores, surrounding quotes are dropped, and
    // an empty name becomes "Records". The name "history", which spreadsheets reserve, becomes
    // "History records". A long name is cut to 31 characters, counted as characters, so "été" plus
    // 29 more makes 32 and loses its last digit.
    for (const auto& c : cases) EXPECT_EQ(SheetNameOf(c.database), c.sheet) << c.database;
    // Date and time formats are picked by index, with literal separators escaped; an index outside
    // the list writes like index 0.
    EXPECT_EQ(XlsxDateFormat(2), "dd\\.mm\\.yyyy");
    EXPECT_EQ(XlsxTimeFormat(4), "hh\\,mm");
    EXPECT_EQ(XlsxDateFormat(9), XlsxDateFormat(0)) << "a format outside the list writes like the first";
}

}  // namespace
