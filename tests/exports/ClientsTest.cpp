// The exported files read by the programs people read them with: the sqlite3 shell,
// Python's json module, openpyxl, LibreOffice and Gnumeric. A client that is not
// installed skips its test (scripts/setup.sh installs them all).
#include <gtest/gtest.h>

#include "exports/TypedExport.h"
#include "tests/exports/ExportsSupport.h"
#include "velconv/support/ViewTestDatabase.h"

using namespace vel;

namespace {

class Clients : public testing::Test {
protected:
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
        const std::string profile = "-env:UserInstallation=file://" + dir.File("profile");
        ClientRun run = RunClient(
            {office, profile, "--headless", "--convert-to", "csv", "--outdir", dir.File("lo"), xlsx});
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.out.find("Error"), std::string::npos) << run.out;
        const std::string name = std::filesystem::path(xlsx).stem().string();
        return ReadFile(dir.File("lo/" + name + ".csv"));
    }

    // The same by Gnumeric's ssconvert, which must have nothing to say about the file.
    std::string GnumericCsv(const std::string& xlsx) {
        if (FindClient({"ssconvert"}, {"--version"}).empty()) return {};
        ClientRun run = RunClient({"ssconvert", xlsx, dir.File("gnumeric.csv")});
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.out, "") << "Gnumeric's warnings";
        return ReadFile(dir.File("gnumeric.csv"));
    }

    TempDir dir;
    FakeEngineUi ui;
    Engine engine{ui, ui};
};

TEST_F(Clients, TheSqlite3ShellFindsASoundFileWithTypedColumns) {
    if (FindClient({"sqlite3"}, {"-version"}).empty()) GTEST_SKIP() << "sqlite3 is not installed";
    const std::string file = Export(ExportFormat::Sqlite, "c.sqlite");
    auto query = [&](const std::string& sql) { return RunClient({"sqlite3", file, sql}).out; };
    EXPECT_EQ(query("PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(query("SELECT count(*) FROM Contacts WHERE Joined > '1998-01-01'"), "3\n");
    EXPECT_EQ(query("SELECT Name FROM Contacts WHERE Member AND Age > 30 ORDER BY Age"),
              "Ann Lind\nDev Patel\n");
    EXPECT_EQ(
        query("SELECT typeof(Name), typeof(Age), typeof(Member), typeof(Joined), typeof(Meets) FROM Contacts "
              "WHERE rowid = 1"),
        "text|integer|integer|text|text\n");
    EXPECT_EQ(query("SELECT Meets, Joined IS NULL FROM Contacts WHERE rowid = 4"), "18:45:00|1\n");
    EXPECT_EQ(query("SELECT name, type_name, value_kind, popup_items FROM velmora_fields WHERE field = 2"),
              "Colour|popup|popup|[\"Red\",\"Green\",\"Blue\"]\n");
    EXPECT_EQ(query("SELECT value FROM velmora_database WHERE key = 'name'"), "Contacts\n");
    // The checks keep edits to values the build takes back.
    EXPECT_NE(RunClient({"sqlite3", file, "UPDATE Contacts SET Colour = 'Mauve'"}).status, 0);
    EXPECT_NE(RunClient({"sqlite3", file, "UPDATE Contacts SET Member = 5"}).status, 0);
    EXPECT_NE(RunClient({"sqlite3", file, "UPDATE Contacts SET Joined = '1998-02-30'"}).status, 0);
    EXPECT_EQ(RunClient({"sqlite3", file, "UPDATE Contacts SET Colour = 'Blue', Joined = NULL"}).status, 0);
}

TEST_F(Clients, PythonParsesEveryJsonLine) {
    const std::string python = FindClient({"/usr/bin/python3", "python3"}, {"-c", "import json"});
    if (python.empty()) GTEST_SKIP() << "python3 is not installed";
    const std::string file = Export(ExportFormat::Json, "c.jsonl");
    ClientRun run = RunClient(
        {python, "-c",
         "import json, sys\n"
         "for line in open(sys.argv[1], encoding='utf-8'):\n"
         "    r = json.loads(line)\n"
         "    print(type(r['Age']).__name__, type(r['Member']).__name__, r['Joined'], r['Colour'])\n",
         file});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out,
              "int bool 1998-03-14 Red\nint bool 1996-11-02 Green\nint bool 2001-01-01 Blue\n"
              "int bool None Red\nint bool 1999-07-04 None\n");
}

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
    ClientRun ods =
        RunClient({office, profile, "--headless", "--convert-to", "ods", "--outdir", dir.File("out"), file});
    EXPECT_EQ(ods.status, 0) << ods.out;
    EXPECT_EQ(ReadFile(dir.File("out/c.ods")).substr(0, 2), "PK");
}

TEST_F(Clients, GnumericReadsEveryCellWithTheDatabasesValues) {
    if (FindClient({"ssconvert"}, {"--version"}).empty()) GTEST_SKIP() << "Gnumeric is not installed";
    const std::string file = Export(ExportFormat::Xlsx, "c.xlsx");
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
    const std::string python = PythonWithOpenpyxl();
    WriteFile(
        dir.File("t.pdb"),
        AsString(MakeDatabase(ViewMaster(),
                              {DataRecord({{0, StoredText("_x0041_")}, {2, StoredText("a_x005F_b")}}),
                               DataRecord({{0, StoredText("ctl\x01x\x1Fy")}, {2, StoredText("<b>&amp;")}}),
                               DataRecord({{0, StoredText("_x0041_x0042__x00")}, {1, {0}}})},
                              {Bytes{0, 0, 0}, Bytes{'_', 'x', '0', '0', '4', '1', '_', 0, 'R', 0, 0}},
                              "Bob \"B\" <&>")));
    ASSERT_EQ(ExportTyped(engine, dir.File("t.pdb"), dir.File("t.xlsx"), {ExportFormat::Xlsx, false}), 1);
    const std::string expected =
        "Note,Name,Colour\n"
        "a_x005F_b,_x0041_,\n"
        "<b>&amp;,ctlxy,\n"
        ",_x0041_x0042__x00,_x0041_\n";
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
    EXPECT_EQ(run.out, "Bob \"B\" <&>\n" + expected);
}

}  // namespace
