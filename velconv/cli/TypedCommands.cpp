#include "velconv/cli/TypedCommands.h"

#include <filesystem>
#include <ostream>

#include "exports/SqliteImport.h"
#include "exports/TypedExport.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/logic/main/PathNames.h"
#include "velconv/logic/main/TMainForm.h"

namespace vel {

namespace fs = std::filesystem;

std::optional<ExportFormat> ChooseExportFormat(const CommandOptions& o, ProgramContext& c) {
    std::optional<ExportFormat> format;
    if (o.format) {
        format = FormatNamed(*o.format);
        if (!format) {
            c.err << "velconv export: --format takes csv, xlsx, sqlite or json\n";
            return std::nullopt;
        }
    } else {
        format = o.outputDir || o.operands.size() < 2 ? ExportFormat::Csv : FormatOfFileName(o.operands[1]);
        // The schema is JSON whatever the name, unless the name says another typed format.
        if (o.schema && *format == ExportFormat::Csv) format = ExportFormat::Json;
    }
    if (o.schema && *format != ExportFormat::Json) {
        c.err << "velconv export: --schema writes JSON; it does not apply to " << FormatName(*format) << '\n';
        return std::nullopt;
    }
    return format;
}

void UseExportFormat(TMainForm& window, ExportFormat format, bool schema, std::ostream& out) {
    if (format == ExportFormat::Csv) return;
    const TypedExportOptions options{format, schema};
    window.SetExportWriter(
        [options, &out](Engine& engine, const std::string& database, const std::string& output) {
            return output.empty() ? ExportTyped(engine, database, out, options)
                                  : ExportTyped(engine, database, output, options);
        });
}

bool UseSqliteInput(TMainForm& window, const std::string& input, bool keepName) {
    if (!IsSqliteFile(input)) return false;
    window.SetImportReader(
        [keepName](Engine& engine, const std::string& sqlite, const std::string& database) {
            return ImportFromSqlite(engine, sqlite, database, keepName);
        });
    return true;
}

int RunOpen(const CommandOptions& o, ProgramContext& c, SingleConversion exportOne) {
    int status = kExitSuccess;
    const auto write = [&](const std::string& spreadsheet) {
        CommandOptions single = o;
        single.command = "export";
        single.operands = {o.operands[0], spreadsheet};
        single.format = "xlsx";
        single.overwrite = true;
        status = exportOne(single, c);
        return status == kExitSuccess;
    };
    const std::string name = fs::path(DerivedName(o.operands[0], ".xlsx")).filename().string();
    const SpreadsheetOpening opened = OpenInSpreadsheet(name, write, OpenerWait::UntilEnded);
    if (opened.result == SpreadsheetOpening::Result::ExportFailed) return status;
    if (opened.result == SpreadsheetOpening::Result::Failed) {
        c.err << "velconv: " << opened.error << '\n';
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace vel
