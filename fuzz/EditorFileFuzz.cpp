// A text file from outside, as the front-end's editor loads it, and saved back.
#include <cstdint>
#include <string_view>

#include "ferrovo/editor/text/EditorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString text = vel::DecodeEditorText(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)vel::EncodeEditorText(text);
    return 0;
}
