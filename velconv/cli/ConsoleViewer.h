#pragma once
// The View page's grid on a console: one header line of field names in display order
// and one line per data row, fields separated by tabs. Hidden fields are included;
// slots not in use are left out. The text is in the terminal's encoding.
#include <iosfwd>

#include "engine/MasterRecord.h"
#include "velconv/logic/view/ViewGrid.h"

namespace vel {

// `master` is the definition record of the database the grid shows.
void WriteGridAsText(const ViewGrid& grid, const MasterRecord& master, std::ostream& out);

}  // namespace vel
