#pragma once
// The paper a printout is laid out on, the same for a printer, a PDF chosen in the
// print dialog and `print --pdf`: the default printer's own paper, else the paper of
// the user's locale (LC_PAPER: A4 in most of the world, Letter in North America).
// Its margins are ones every printer can print: half an inch at least.
#include <QPageLayout>
#include <QPageSize>

#include "velconv/printer/PdfPrinterPage.h"

namespace vel {

inline constexpr double kLeastMarginPoints = 36;  // half an inch

// The locale's paper (LC_PAPER, which the application's locale set-up has read);
// A4 when the locale names none.
QPageSize LocalePaper();

// The default printer's paper, else the locale's.
QPageSize PrintoutPaper();

// A page layout's paper and margins as a PDF of our own takes them, every margin at
// least kLeastMarginPoints.
PdfPageSetup PdfSetupOf(const QPageLayout& layout, int dotsPerInch);

}  // namespace vel
