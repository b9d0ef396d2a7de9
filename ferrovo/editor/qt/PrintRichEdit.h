#pragma once
// Prints the whole text of the editor's control on a printer, page after page: the
// text in the control's font, wrapped at the width of the printable area, each page
// filled to its printable height before the next one starts.
class QPrinter;

namespace vel {

class TSRichEdit;

// The number of pages printed; 0 when the printer could not begin the job.
int PrintRichEdit(const TSRichEdit& control, QPrinter& printer);

}  // namespace vel
