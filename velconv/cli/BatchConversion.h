#pragma once
// "velconv export A.pdb B.pdb ... --output-dir DIR" and "velconv import A.csv ...
// --output-dir DIR": every operand an input, converted as the single-file command
// converts it, into DIR under the name the single-file form proposes. The files are
// converted side by side on all cores, each on its own main window, engine and
// dialogs; one summary line per file tells how it went, as it finishes.
#include <string>

#include "velconv/cli/CommandOptions.h"
#include "velconv/cli/Program.h"

namespace vel {

// The single-file command: options with the operands {input, output}.
using SingleConversion = int (*)(const CommandOptions& options, ProgramContext& context);

// 0 when every file was converted, 1 when any failed (the others are still
// converted), else 2 (an output kept or a password not given).
int RunBatchConversion(const CommandOptions& options, ProgramContext& context, SingleConversion convert,
                       const std::string& outputExtension);

}  // namespace vel
