#pragma once
// The hourglass while a command works; the normal cursor again when it ends, also
// when it ends by an exception.
#include "ferrovo/editor/text/EditorView.h"

namespace vel {

class BusyCursor {
public:
    explicit BusyCursor(EditorView& view) : view_(view) { view_.SetBusy(true); }
    ~BusyCursor() { view_.SetBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    EditorView& view_;
};

}  // namespace vel
