#pragma once
// "velconv export A.pdb B.pdb ... --output-dir DIR" and "velconv import A.csv ...
// --output-dir DIR": a loop over requests, one per input, each converted as the
// single-file command converts it, into DIR under the name the single-file form
// proposes. The files are converted side by side on all cores, each with its own
// engine and dialogs; one summary line per file tells how it went, as it finishes.
// Every question a conversion asks is asked on the thread that started the batch, one
// at a time (a window's dialog may be shown on that thread only).
#include <string>
#include <vector>

#include "velconv/cli/CommandOptions.h"
#include "velconv/cli/ProgramContext.h"
#include "velconv/logic/main/ConversionRequest.h"

namespace vel {

struct BatchItem {
    ConversionRequest request;
    // Why the file is not converted at all; empty text when it is.
    std::string refusal;
};

// Refuses what cannot be done for many files at once, and makes the output folder;
// empty text when all is well.
std::string BatchRefusal(const CommandOptions& options);

// The folder part of the single-file form's proposal gives way to the output folder.
std::string BatchOutputName(const std::string& input, const std::string& folder,
                            const std::string& extension);

// 0 when every file was converted, 1 when any failed (the others are still
// converted), else 2 (an output kept or a password not given).
int RunBatchConversion(std::vector<BatchItem> items, ProgramContext& context);

}  // namespace vel
