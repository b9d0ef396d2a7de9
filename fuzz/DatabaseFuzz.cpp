// A database from outside, through everything that reads one: the export, the
// description of `info`, the View page's grid and the printout.
#include <cstdint>
#include <sstream>

#include "engine/CsvExport.h"
#include "engine/DatabaseInfo.h"
#include "engine/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "velconv/logic/main/TMainForm.h"
#include "velconv/logic/view/ViewPage.h"
#include "velconv/print/Printout.h"

namespace {

class CountingPage : public vel::PrinterPage {
public:
    int TextWidth(const std::string& text) override { return static_cast<int>(text.size()) * 6; }
    int TextHeight(const std::string&) override { return 12; }
    void DrawText(int, int, const std::string& text) override { drawn += text.size(); }
    void NewPage() override {}
    int PageHeight() const override { return 1000; }
    int PixelsPerInch() const override { return 100; }
    std::size_t drawn = 0;
};

// Accepts any printer and gives each job a fresh CountingPage.
class CountingTarget : public vel::PrintoutTarget {
public:
    bool ChoosePrinter(const std::string&) override { return true; }
    std::unique_ptr<vel::PrinterPage> StartJob(const std::string&) override {
        return std::make_unique<CountingPage>();
    }
};

// Loads the database into the View page of a main form whose dialogs all answer Cancel and whose
// settings file lies in the working folder.
void ViewEveryCell(const std::string& database) {
    fuzz::CancellingDialogs dialogs;
    vel::NoUsers users;
    std::ostream noEcho(nullptr);
    vel::TMainForm window(dialogs, users, fuzz::WorkFolder() / "VX.INI", noEcho);
    vel::ViewPage page(window, dialogs);
    page.PDBNameField() = vel::FileName(database);
    page.ViewPDBButtonClick();
    std::size_t characters = 0;
    // Reads columns 0 to 29 of every row, so each cell is built; the total is thrown away.
    for (int r = 0; r < page.Grid().RowCount(); ++r) {
        for (int c = 0; c < 30; ++c) characters += page.Grid().Cell(c, r).size();
    }
    (void)characters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string database = fuzz::InputFile("input.pdb", data, size);
    fuzz::QuietEngineUi ui;
    ui.password = "";  // a protected database is read too, once with the empty password
    vel::Engine engine(ui, ui);
    std::ostringstream csv;
    vel::ExportToCsv(engine, database, csv);
    vel::DescribeDatabase(engine, database);
    // AskPassword hands out its answer once and leaves nullopt, so it is set again for the
    // printout to try the empty password too.
    ui.password = "";
    CountingTarget printer;
    vel::PrintDatabaseFile(engine, database, printer, std::tm{});
    ViewEveryCell(database);
    return 0;
}
