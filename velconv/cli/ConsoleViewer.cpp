#include "velconv/cli/ConsoleViewer.h"

#include <ostream>
#include <utility>
#include <vector>

#include "platform/ControlEscape.h"
#include "velconv/cli/TerminalText.h"

namespace vel {

namespace {

// A tab or line break inside a value would break the table's lines and columns; the
// database's Windows-1252 text is shown in the terminal's encoding, with the other
// control bytes escaped, so that a database from outside cannot drive the terminal.
std::string OnOneLine(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
    return EscapeControls(ForTerminal(text));
}

}  // namespace

void WriteGridAsText(const ViewGrid& grid, const MasterRecord& master, std::ostream& out) {
    std::vector<int> columns;
    for (int c = 0; c < ViewGrid::kColumnCount; ++c) {
        if (master.FieldInUse(grid.Column(c).field)) columns.push_back(c);
    }
    for (int r = 0; r < grid.RowCount(); ++r) {
        const char* tab = "";
        for (int c : columns) out << std::exchange(tab, "\t") << OnOneLine(grid.Cell(c, r));
        out << '\n';
    }
    out.flush();
}

}  // namespace vel
