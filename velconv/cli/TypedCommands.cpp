#include "velconv/cli/TypedCommands.h"

#include <filesystem>
#include <ostream>

#include "exports/SpreadsheetOpening.h"
#include "platform/ControlEscape.h"
#include "velconv/cli/CommandConversion.h"
#include "velconv/cli/ExitStatus.h"
#include "velconv/logic/main/ProposedNames.h"
#include "velconv/logic/view/KeptSpreadsheet.h"

namespace vel {

namespace fs = std::filesystem;

std::optional<ExportFormat> ChooseExportFormat(const CommandOptions& o, ProgramContext& c) {
    std::optional<ExportFormat> format;
    const bool named = !o.outputDir && o.operands.size() >= 2;
    if (o.format) {
        format = FormatNamed(*o.format);
        if (!format) {
            c.err << "velconv export: --format takes csv, xlsx, sqlite, json or jsonl\n";
            return std::nullopt;
        }
        // Written as asked, but a name that says another format is told: the file would
        // be opened as what its name says.
        if (named && NamesAFormat(o.operands[1]) && FormatOfFileName(o.operands[1]) != *format)
            c.err << "velconv export: " << EscapeControls(o.operands[1], LineBreaks::Escape)
                  << " is named as a " << FormatName(FormatOfFileName(o.operands[1]))
                  << " file; it is written as " << FormatName(*format) << ", as --format says\n";
    } else {
        format = named ? FormatOfFileName(o.operands[1]) : ExportFormat::Csv;
        // The schema is JSON whatever the name, unless the name says another typed format.
        if (o.schema && *format == ExportFormat::Csv) format = ExportFormat::Json;
    }
    if (o.schema && *format != ExportFormat::Json && *format != ExportFormat::JsonLines) {
        c.err << "velconv export: --schema writes JSON; it does not apply to " << FormatName(*format) << '\n';
        return std::nullopt;
    }
    return format;
}

int RunOpen(ConversionRequest r, ProgramContext& c) {
    int status = kExitSuccess;
    const auto write = [&](const std::string& spreadsheet) {
        ConversionRequest single = r;
        single.target = FileName(spreadsheet);
        status = RunConversion(single, c);
        return status == kExitSuccess;
    };
    const std::string name = fs::path(DerivedName(r.source.bytes(), ".xlsx")).filename().string();
    const SpreadsheetOpening opened = OpenInSpreadsheet(name, write, OpenerWait::UntilEnded);
    if (opened.result == SpreadsheetOpening::Result::ExportFailed) return status;
    if (opened.result == SpreadsheetOpening::Result::NoProgram) {
        // Where it is, and how to have it where one chooses; in a window, the offer to save it.
        c.err << "velconv: " << EscapeControls(opened.error, LineBreaks::Keep) << '\n';
        if (c.windowed) {
            return OfferToSaveSpreadsheet(c.dialogs, opened.error, opened.file,
                                          DerivedName(r.source.bytes(), ".xlsx")) ==
                           KeptSpreadsheetSaved::Saved
                       ? kExitSuccess
                       : kExitFailure;
        }
        c.err << "velconv: velconv export " << EscapeControls(r.source.bytes())
              << " FILE.xlsx writes it where you choose\n";
        return kExitFailure;
    }
    if (opened.result == SpreadsheetOpening::Result::Failed) {
        c.err << "velconv: " << EscapeControls(opened.error, LineBreaks::Keep) << '\n';
        // Started from a file manager, the error stream goes nowhere anyone looks; the
        // export's own errors are boxes there already.
        if (c.windowed) c.dialogs.Message(opened.error, "ERROR!", MessageIcon::Warning, MessageButtons::Ok);
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace vel
