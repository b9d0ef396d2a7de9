// The exported files read by the programs people read them with: the sqlite3 shell,
// Python's json module, openpyxl, LibreOffice and Gnumeric. A client that is not
// installed skips its test (scripts/setup.sh installs them all).
#include <gtest/gtest.h>

#include "engine/CsvExport.h"
#include "engine/DateText.h"
#include "exports/SqliteImport.h"
#include "exports/TypedExport.h"
#include "tests/exports/ExportsSupport.h"
#include "velconv/support/ViewTestDatabase.h"

using namespace vel;

namespace {

// Each test gets a temporary folder, an engine that reports to a fake interface, and helpers that
// export the example database and read spreadsheets back through the installed converters.
class Clients : public testing::Test {
protected:
    // Exports the example database into the temporary folder and returns the file's path.
    // dateFormat is set on the engine's options first, so it applies to this export; the export
    // must report 1, and the engine's error texts are printed when it does not.
    std::string Export(ExportFormat format, const std::string& name, int dateFormat = 0) {
        engine.options.dateFormat = dateFormat;
        EXPECT_EQ(ExportTyped(engine, ExampleDatabase(), dir.File(name), {format, false}), 1)
            << testing::PrintToString(ErrorTexts(engine));
        return dir.File(name);
    }

    // The spreadsheet as CSV, converted by LibreOffice; empty when it is not installed.
    std::string LibreOfficeCsv(const std::string& xlsx) {
        const std::string office = FindClient({"soffice", "libreoffice"}, {"--version"});
        if (office.empty()) return {};
        // LibreOffice gets a user profile inside the temporary folder, so the run neither reads
        // nor changes the profile of the person running the tests.
        const std::string profile = "-env:UserInstallation=file://" + dir.File("profile");
        ClientRun run = RunClient(
            {office, profile, "--headless", "--convert-to", "csv", "--outdir", dir.File("lo"), xlsx});
        EXPECT_EQ(run.status, 0) << run.out;
        // A zero status is not enough on its own: any "Error" in the output also fails the check.
        EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
        // LibreOffice names its output after the input's stem, so c.xlsx becomes lo/c.csv.
        const std::string name = std::filesystem::path(xlsx).stem().string();
        return ReadFile(dir.File("lo/" + name + ".csv"));
    }

    // The same by Gnumeric's ssconvert, which must have nothing to say about the file.
    std::string GnumericCsv(const std::string& xlsx) {
        if (FindClient({"ssconvert"}, {"--version"}).empty()) return {};
        ClientRun run = RunClient({"ssconvert", xlsx, dir.File("gnumeric.csv")});
        EXPECT_EQ(run.status, 0) << run.out;
        // Any output at all, warnings included, fails this check.
        EXPECT_EQ(run.out, "") << "Gnumeric's warnings";
        return ReadFile(dir.File("gnumeric.csv"));
    }

    TempDir dir;
    FakeEngineUi ui;
    // Declared after ui, so ui is already constructed when it is passed twice to the engine's
    // constructor.
    Engine engine{ui, ui};
};

TEST_F(Clients, TheSqlite3ShellFindsASoundFileWithTypedColumns) {
    // Each test first probes for its client and skips, rather than fails, when the client is
    // absent.
    if (FindClient({"sqlite3"}, {"-version"}).empty()) GTEST_SKIP() << "sqlite3 is not installed";
    const std::string file = Export(ExportFormat::Sqlite, "c.sqlite");
    auto query = [&](const std::string& sql) { return RunClient({"sqlite3", file, sql}).out; };
    // integrity_check prints "ok" for a sound file; the shell adds the newline.
    EXPECT_EQ(query("PRAGMA integrity_check"), "ok\n");
    // Dates are stored as ISO texts, so comparing them as strings orders them by day. Of the five
    // contacts, three joined after 1998-01-01; Dev Patel has no date and does not count.
    EXPECT_EQ(query("SELECT count(*) FROM Contacts WHERE Joined > '1998-01-01'"), "3\n");
    // Member is an integer column, so it can serve directly as the condition. Ann (34) and Dev
    // (45) pass, Carla (28) is too young, and Bob and Eva are not members.
    EXPECT_EQ(query("SELECT Name FROM Contacts WHERE Member AND Age > 30 ORDER BY Age"),
              "Ann Lind\nDev Patel\n");
    // Booleans are stored as integers, and dates and times as text.
    EXPECT_EQ(
        query("SELECT typeof(Name), typeof(Age), typeof(Member), typeof(Joined), typeof(Meets) FROM Contacts "
              "WHERE rowid = 1"),
        "text|integer|integer|text|text\n");
    // Row 4 has a time but no date, and its missing date is NULL, not an empty text.
    EXPECT_EQ(query("SELECT Meets, Joined IS NULL FROM Contacts WHERE rowid = 4"), "18:45:00|1\n");
    // Besides the data table, the file carries tables that describe the fields and the database.
    // Here field 2, the popup, lists its items as a JSON array.
    EXPECT_EQ(query("SELECT name, type_name, value_kind, popup_items FROM velmora_fields WHERE field = 2"),
              "Colour|popup|popup|[\"Red\",\"Green\",\"Blue\"]\n");
    EXPECT_EQ(query("SELECT value FROM velmora_database WHERE key = 'name'"), "Contacts\n");
    // The checks keep edits to values the build takes back.
    EXPECT_NE(RunClient({"sqlite3", file, "UPDATE Contacts SET Colour = 'Mauve'"}).status, 0);
    EXPECT_NE(RunClient({"sqlite3", file, "UPDATE Contacts SET Member = 5"}).status, 0);
    // February 30 does not exist, so a date that only looks like ISO is refused as well.
    EXPECT_NE(RunClient({"sqlite3", file, "UPDATE Contacts SET Joined = '1998-02-30'"}).status, 0);
    // Values the checks allow, a listed popup item and a NULL date, still go through.
    EXPECT_EQ(RunClient({"sqlite3", file, "UPDATE Contacts SET Colour = 'Blue', Joined = NULL"}).status, 0);
}

// Each line must parse on its own as one JSON object. Python prints the type names of Age and
// Member to show that numbers and booleans are not quoted.
TEST_F(Clients, PythonParsesEveryJsonLine) {
    const std::string python = FindClient({"/usr/bin/python3", "python3"}, {"-c", "import json"});
    if (python.empty()) GTEST_SKIP() << "python3 is not installed";
    const std::string file = Export(ExportFormat::JsonLines, "c.jsonl");
    ClientRun run = RunClient(
        {python, "-c",
         "import json, sys\n"
         "for line in open(sys.argv[1], encoding='utf-8'):\n"
         "    r = json.loads(line)\n"
         "    print(type(r['Age']).__name__, type(r['Member']).__name__, r['Joined'], r['Colour'])\n",
         file});
    EXPECT_EQ(run.status, 0) << run.out;
    // Dev Patel's missing date and Eva Novak's missing colour come out as JSON null, which Python
    // prints as None.
    EXPECT_EQ(run.out,
              "int bool 1998-03-14 Red\nint bool 1996-11-02 Green\nint bool 2001-01-01 Blue\n"
              "int bool None Red\nint bool 1999-07-04 None\n");
}

TEST_F(Clients, PythonLoadsTheJsonFileWhole) {
    const std::string python = FindClient({"/usr/bin/python3", "python3"}, {"-c", "import json"});
    if (python.empty()) GTEST_SKIP() << "python3 is not installed";
    const std::string file = Export(ExportFormat::Json, "c.json");
    ClientRun run = RunClient({python, "-c",
                               "import json, sys\n"
                               "records = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                               "print(len(records), [r['Colour'] for r in records])\n",
                               file});
    EXPECT_EQ(run.status, 0) << run.out;
    // The whole file is one array of all five records, in the database's order.
    EXPECT_EQ(run.out, "5 ['Red', 'Green', 'Blue', 'Red', None]\n");
}

// Checks what a spreadsheet user sees: one sheet named after the database and a bold header row
// frozen at A2. It also checks a filter over A1:H6 (the header plus five records), typed cells
// with their number formats, the popup's list validation, a wrapped two-line note and the column
// widths.
TEST_F(Clients, OpenpyxlFindsTypedCellsAFrozenHeaderAFilterAndTheDropDown) {
    const std::string python = PythonWithOpenpyxl();
    if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
    const std::string file = Export(ExportFormat::Xlsx, "c.xlsx");
    ClientRun run = RunClient(
        {python, "-c",
         "import sys, openpyxl\n"
         "wb = openpyxl.load_workbook(sys.argv[1])\n"
         "ws = wb.worksheets[0]\n"
         "print(wb.sheetnames, ws.freeze_panes, ws.auto_filter.ref, ws.max_row)\n"
         "print([c.font.b for c in ws[1]])\n"
         "print([c.value for c in ws[1]])\n"
         "for c in ws[2]: print(c.coordinate, c.data_type, c.is_date, repr(c.value), c.number_format)\n"
         "print([repr(c.value) for c in ws[5]])\n"
         "for dv in ws.data_validations.dataValidation: print(dv.type, dv.formula1, dv.sqref)\n"
         "print(ws['H4'].alignment.wrap_text, ws['H4'].value.split(chr(10)))\n"
         "print([round(ws.column_dimensions[c].width) for c in 'ABCDEFGH'])\n",
         file});
    ASSERT_EQ(run.status, 0) << run.out;
    // Dates and times are real date cells with their own number formats. Dev Patel's empty date in
    // row 5 reads as None, and the list validation covers only the data rows, C2:C6.
    EXPECT_EQ(
        run.out,
        "['Contacts'] A2 A1:H6 6\n"
        "[True, True, True, True, True, True, True, True]\n"
        "['Name', 'Age', 'Colour', 'Member', 'Joined', 'Meets', 'Id', 'Notes']\n"
        "A2 s False 'Ann Lind' General\n"
        "B2 n False 34 General\n"
        "C2 s False 'Red' General\n"
        "D2 b False True General\n"
        "E2 d True datetime.datetime(1998, 3, 14, 0, 0) mm\\/dd\\/yyyy\n"
        "F2 d True datetime.time(9, 30) hh:mm AM/PM\n"
        "G2 n False 1 General\n"
        "H2 s False 'Prefers email, not phone' General\n"
        "[\"'Dev Patel'\", '45', \"'Red'\", 'True', 'None', 'datetime.time(18, 45)', '4', \"'Vegetarian'\"]\n"
        "list \"Red,Green,Blue\" C2:C6\n"
        "True ['Two lines:', 'second line']\n"
        "[18, 8, 11, 11, 12, 10, 7, 26]\n");
}

// Exports with date format 6 instead of the default and compares the whole CSV LibreOffice makes
// of it. The comparison includes the quoting of commas, doubled quotes and a line break inside a
// note.
TEST_F(Clients, LibreOfficeConvertsTheSpreadsheetWithTheDatabasesValues) {
    const std::string office = FindClient({"soffice", "libreoffice"}, {"--version"});
    if (office.empty()) GTEST_SKIP() << "LibreOffice is not installed";
    const std::string file = Export(ExportFormat::Xlsx, "c.xlsx", 6);
    const std::string profile = "-env:UserInstallation=file://" + dir.File("profile");
    ClientRun csv =
        RunClient({office, profile, "--headless", "--convert-to", "csv", "--outdir", dir.File("out"), file});
    ASSERT_EQ(csv.status, 0) << csv.out;
    EXPECT_EQ(csv.out.find("Error"), std::string::npos) << csv.out;
    EXPECT_EQ(ReadFile(dir.File("out/c.csv")),
              "Name,Age,Colour,Member,Joined,Meets,Id,Notes\n"
              "Ann Lind,34,Red,TRUE,1998-03-14,09:30:00 AM,1,\"Prefers email, not phone\"\n"
              "Bob Marsh,51,Green,FALSE,1996-11-02,02:15:00 PM,2,\n"
              "\"Carla \"\"CJ\"\" Jones\",28,Blue,TRUE,2001-01-01,12:00:00 PM,3,\"Two lines:\nsecond line\"\n"
              "Dev Patel,45,Red,TRUE,,06:45:00 PM,4,Vegetarian\n"
              "Eva Novak,39,,FALSE,1999-07-04,12:05:00 AM,5,\n");
    // A second conversion checks that the workbook also saves as ODS, a zip archive whose bytes
    // begin with PK.
    ClientRun ods =
        RunClient({office, profile, "--headless", "--convert-to", "ods", "--outdir", dir.File("out"), file});
    EXPECT_EQ(ods.status, 0) << ods.out;
    EXPECT_EQ(ReadFile(dir.File("out/c.ods")).substr(0, 2), "PK");
}

TEST_F(Clients, GnumericReadsEveryCellWithTheDatabasesValues) {
    if (FindClient({"ssconvert"}, {"--version"}).empty()) GTEST_SKIP() << "Gnumeric is not installed";
    const std::string file = Export(ExportFormat::Xlsx, "c.xlsx");
    // Gnumeric quotes texts that contain spaces, writes dates with slashes and writes times on a
    // 24-hour clock. The days and times are still the ones LibreOffice shows.
    EXPECT_EQ(GnumericCsv(file),
              "Name,Age,Colour,Member,Joined,Meets,Id,Notes\n"
              "\"Ann Lind\",34,Red,TRUE,1998/03/14,09:30:00,1,\"Prefers email, not phone\"\n"
              "\"Bob Marsh\",51,Green,FALSE,1996/11/02,14:15:00,2,\n"
              "\"Carla \"\"CJ\"\" Jones\",28,Blue,TRUE,2001/01/01,12:00:00,3,\"Two lines:\nsecond line\"\n"
              "\"Dev Patel\",45,Red,TRUE,,18:45:00,4,Vegetarian\n"
              "\"Eva Novak\",39,,FALSE,1999/07/04,00:05:00,5,\n");
}

// Texts that some readers would take for escapes or markup, and characters XML cannot
// carry: LibreOffice, Gnumeric and openpyxl show the same cells, as typed.
TEST_F(Clients, EveryReaderShowsTheSameTextsAsTyped) {
    // The lookup comes first, but the skip only comes after the converter checks, so those still
    // run when openpyxl is missing.
    const std::string python = PythonWithOpenpyxl();
    // Three records hold texts in the _x…_ form, control characters and markup in Name and Note,
    // and a popup value whose item is itself such a text. The database's name, with quotes and
    // markup in it, becomes the sheet name.
    WriteFile(
        dir.File("t.pdb"),
        AsString(MakeDatabase(ViewMaster(),
                              {DataRecord({{0, StoredText("_x0041_")}, {2, StoredText("a_x005F_b")}}),
                               DataRecord({{0, StoredText("ctl\x01x\x1Fy")}, {2, StoredText("<b>&amp;")}}),
                               DataRecord({{0, StoredText("_x0041_x0042__x00")}, {1, {0}}})},
                              {Bytes{0, 0, 0}, Bytes{'_', 'x', '0', '0', '4', '1', '_', 0, 'R', 0, 0}},
                              "Bob \"B\" <&>")));
    ASSERT_EQ(ExportTyped(engine, dir.File("t.pdb"), dir.File("t.xlsx"), {ExportFormat::Xlsx, false}), 1);
    // Columns follow the view's order, Note before Name, not the field numbers. Escape-like texts
    // and markup come back as typed, and the control characters are dropped, leaving ctlxy.
    const std::string expected =
        "Note,Name,Colour\n"
        "a_x005F_b,_x0041_,\n"
        "<b>&amp;,ctlxy,\n"
        ",_x0041_x0042__x00,_x0041_\n";
    // A converter's CSV is compared only when it ran; an empty result means that client is not
    // installed.
    if (const std::string csv = LibreOfficeCsv(dir.File("t.xlsx")); !csv.empty()) EXPECT_EQ(csv, expected);
    if (const std::string csv = GnumericCsv(dir.File("t.xlsx")); !csv.empty()) EXPECT_EQ(csv, expected);
    if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
    ClientRun run = RunClient({python, "-c",
                               "import sys, openpyxl\n"
                               "wb = openpyxl.load_workbook(sys.argv[1])\n"
                               "print(wb.sheetnames[0])\n"
                               "for row in wb.worksheets[0].iter_rows():\n"
                               "    print(','.join('' if c.value is None else c.value for c in row))\n",
                               dir.File("t.xlsx")});
    ASSERT_EQ(run.status, 0) << run.out;
    // openpyxl also reads the sheet name, which the CSV conversions leave out, and it must come
    // back with its quotes and markup intact.
    EXPECT_EQ(run.out, "Bob \"B\" <&>\n" + expected);
}

// LibreOffice runs a CSV value that starts with "=" as a formula; the spreadsheet-safe
// CSV keeps every such value a text cell.
TEST_F(Clients, LibreOfficeRunsNoFormulaOfASpreadsheetSafeCsv) {
    const std::string office = FindClient({"soffice", "libreoffice"}, {"--version"});
    const std::string python = PythonWithOpenpyxl();
    if (office.empty() || python.empty()) GTEST_SKIP() << "LibreOffice or python3-openpyxl is not installed";
    WriteFile(
        dir.File("t.pdb"),
        AsString(ViewDatabase({DataRecord({{0, StoredText("=1+1")}, {2, StoredText("=HYPERLINK(\"x\")")}}),
                               DataRecord({{0, StoredText("@SUM(1)")}, {2, StoredText("+2*3")}})})));
    const std::string profile = "-env:UserInstallation=file://" + dir.File("profile");
    std::string cells[2];
    // The same database is exported twice, plain and spreadsheet-safe. Each CSV is converted to
    // XLSX by LibreOffice and read back by openpyxl as type:value pairs of the data rows.
    for (bool safe : {false, true}) {
        engine.options.spreadsheetSafe = safe;
        const std::string csv = dir.File(safe ? "safe.csv" : "plain.csv");
        ASSERT_EQ(ExportToCsv(engine, dir.File("t.pdb"), csv), 1);
        ClientRun run = RunClient(
            {office, profile, "--headless", "--convert-to", "xlsx", "--outdir", dir.File("lo"), csv});
        ASSERT_EQ(run.status, 0) << run.out;
        ClientRun read = RunClient({python, "-c",
                                    "import sys, openpyxl\n"
                                    "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                    "print(' '.join(c.data_type + ':' + str(c.value) for row in "
                                    "ws.iter_rows(min_row=2) for c in row))\n",
                                    dir.File(std::string("lo/") + (safe ? "safe" : "plain") + ".xlsx")});
        ASSERT_EQ(read.status, 0) << read.out;
        // cells[0] holds the plain run and cells[1] the safe one.
        cells[safe ? 1 : 0] = read.out;
    }
    // In openpyxl's data types f marks a formula, so the plain CSV's =1+1 became one.
    EXPECT_NE(cells[0].find("f:=1+1"), std::string::npos)
        << "without the option LibreOffice runs it: " << cells[0];
    // With the option, each value that starts with =, + or @ gets a leading apostrophe and stays a
    // string, s. The empty fields read as n:None.
    EXPECT_EQ(cells[1], "s:'=HYPERLINK(\"x\") s:'=1+1 n:None s:'+2*3 s:'@SUM(1) n:None\n");
}

// Name, a popup of 36 items (the last longer than an item holds), Note, a date and a
// time: dates past 1 March 2100, where the database's calendar parts from the Gregorian
// one, a day the Gregorian calendar lacks, a year past 9999 and a time past 59 minutes.
std::string CalendarDatabase(const TempDir& dir) {
    MasterRecord master = ViewMaster();
    master.fields[3].type = kDate;
    master.SetFieldName(3, "Day");
    master.fields[4].type = kTime;
    master.SetFieldName(4, "At");
    // The popup's item list holds 35 items, "Item 1" to "Item 35", each ended by a zero byte, then
    // a 90-character item ended by three zero bytes. Index 32 therefore picks "Item 33", index 0
    // picks "Item 1", and index 35 picks the long item, which the CSV cuts to 79 characters.
    Bytes list;
    for (int i = 1; i <= 35; ++i)
        for (char c : "Item " + std::to_string(i) + std::string(1, '\0'))
            list.push_back(static_cast<std::uint8_t>(c));
    for (char c : std::string(90, 'L') + std::string(3, '\0')) list.push_back(static_cast<std::uint8_t>(c));
    // Encodes a day number as four bytes, lowest byte first.
    auto day = [](int m, int d, int y) {
        const std::uint32_t n = DayNumber(m, d, y);
        return Bytes{static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                     static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
    };
    // Record a has 9:30 (minute 30, hour 9). Record b has minute 61 at hour 13 on a day the
    // Gregorian calendar lacks. Record c has the last day of 9999 and no time, and record d has a
    // year past 9999 and no colour.
    WriteFile(dir.File("cal.pdb"),
              AsString(MakeDatabase(
                  master,
                  {DataRecord({{0, StoredText("a")}, {1, {32}}, {3, day(3, 1, 2100)}, {4, {0, 30, 9, 0}}}),
                   DataRecord({{0, StoredText("b")}, {1, {35}}, {3, day(2, 29, 2100)}, {4, {0, 61, 13, 0}}}),
                   DataRecord({{0, StoredText("c")}, {1, {0}}, {3, day(12, 31, 9999)}}),
                   DataRecord({{0, StoredText("d")}, {3, day(7, 21, 10117)}})},
                  {Bytes{0, 0, 0}, list})));
    return dir.File("cal.pdb");
}

// Every format gives the database's own dates, as the CSV texts do; what has no date or
// time of other programs is the CSV's text (or NULL under SQLite's checks) and told once.
TEST_F(Clients, EveryFormatSaysTheDatesOfTheDatabasesOwnCalendar) {
    const std::string db = CalendarDatabase(dir);
    std::ostringstream csv;
    ASSERT_EQ(ExportToCsv(engine, db, csv), 1);
    // The CSV writes the database's own dates unchanged, even 02/29/2100 and year 10117, and hour
    // 13 with minute 61 as 01:61 pm.
    EXPECT_EQ(csv.str(),
              "Note,Name,Colour,Day,At\r\n"
              ",a,Item 33,03/01/2100,09:30 am\r\n"
              ",b," +
                  std::string(79, 'L') +
                  ",02/29/2100,01:61 pm\r\n"
                  ",c,Item 1,12/31/9999,\r\n"
                  ",d,,07/21/10117,\r\n");

    // In SQLite, b's date and time and d's date have no real date or time, so they are left NULL.
    // One warning counts all three values.
    ASSERT_EQ(ExportTyped(engine, db, dir.File("cal.sqlite"), {ExportFormat::Sqlite, false}), 1);
    EXPECT_EQ(MessageTexts(engine),
              std::vector<std::string>{
                  "Warning: 3 values of date or time fields have no date or time of the calendar and clock "
                  "other programs count by (such as 29 February 2100, which the database's calendar has and "
                  "the Gregorian one has not): they were left empty, and their records' own bytes were kept "
                  "to build them again."});
    // Taking the notices clears them, so the XLSX check below sees only its own warning.
    engine.notices.Take();
    if (!FindClient({"sqlite3"}, {"-version"}).empty()) {
        auto query = [&](const std::string& sql) {
            return RunClient({"sqlite3", dir.File("cal.sqlite"), sql}).out;
        };
        EXPECT_EQ(query("PRAGMA integrity_check"), "ok\n");
        // Colour IS NOT NULL is 0 only for d, the one record with no popup value.
        EXPECT_EQ(query("SELECT Name, Colour IS NOT NULL, Day, At FROM Test ORDER BY rowid"),
                  "a|1|2100-03-01|09:30:00\nb|1||\nc|1|9999-12-31|\nd|0||\n");
        // The file's own dump loads into a new one with every row.
        ClientRun dump = RunClient({"sqlite3", dir.File("cal.sqlite"), ".dump"});
        WriteFile(dir.File("dump.sql"), dump.out);
        // Empty output means every statement of the dump loaded without an error.
        EXPECT_EQ(RunClient({"sqlite3", dir.File("again.sqlite"), ".read " + dir.File("dump.sql")}).out, "");
        EXPECT_EQ(RunClient({"sqlite3", dir.File("again.sqlite"), "SELECT count(*) FROM Test"}).out, "4\n");
    }
    // Importing the SQLite file back must give exactly the first CSV, the three NULL values
    // included, since the records' own bytes were kept in the file.
    ASSERT_EQ(ImportFromSqlite(engine, dir.File("cal.sqlite"), dir.File("back.pdb"), true), 1)
        << testing::PrintToString(ErrorTexts(engine));
    std::ostringstream again;
    ASSERT_EQ(ExportToCsv(engine, dir.File("back.pdb"), again), 1);
    EXPECT_EQ(again.str(), csv.str());
    engine.notices.Take();

    // In XLSX the same three values become the CSV's texts instead of empty cells.
    ASSERT_EQ(ExportTyped(engine, db, dir.File("cal.xlsx"), {ExportFormat::Xlsx, false}), 1);
    EXPECT_EQ(MessageTexts(engine),
              std::vector<std::string>{
                  "Warning: 3 values of date or time fields have no date or time of the calendar and clock "
                  "other programs count by (such as 29 February 2100, which the database's calendar has and "
                  "the Gregorian one has not): they were written as the texts the CSV export writes."});
    // Each reader in its own date and time forms: the same days.
    const std::string longItem(79, 'L');
    // LibreOffice shows a's time in its own form, 09:30:00 AM, while b's date and time and d's
    // date stay the CSV's texts.
    if (std::string lo = LibreOfficeCsv(dir.File("cal.xlsx")); !lo.empty())
        EXPECT_EQ(lo, "Note,Name,Colour,Day,At\n,a,Item 33,03/01/2100,09:30:00 AM\n,b," + longItem +
                          ",02/29/2100,01:61 pm\n,c,Item 1,12/31/9999,\n,d,,07/21/10117,\n");
    // Gnumeric writes real dates as 2100/03/01 and quotes the popup texts, while 02/29/2100 and
    // 07/21/10117 stay exactly as the CSV wrote them.
    if (std::string gnumeric = GnumericCsv(dir.File("cal.xlsx")); !gnumeric.empty())
        EXPECT_EQ(gnumeric, "Note,Name,Colour,Day,At\n,a,\"Item 33\",2100/03/01,09:30:00\n,b," + longItem +
                                ",02/29/2100,\"01:61 pm\"\n,c,\"Item 1\",9999/12/31,\n,d,,07/21/10117,\n");
}

}  // namespace
