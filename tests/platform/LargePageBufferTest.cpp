#include <gtest/gtest.h>

#include <cstring>

#include "platform/LargePages.h"

using namespace vel;

// The buffer keeps what was written through every growth beyond its capacity, and
// cutting it back keeps the bytes before the cut.
TEST(LargePageBuffer, KeepsItsBytesAsItGrowsAndIsCutBack) {
    LargePageBuffer buffer;
    EXPECT_EQ(buffer.Size(), 0u);
    std::size_t written = 0;
    for (int round = 0; round < 5; ++round) {
        const std::size_t piece = 1500000 + static_cast<std::size_t>(round) * 700001;  // outgrows 2 MiB steps
        std::uint8_t* at = buffer.Extend(piece);
        for (std::size_t i = 0; i < piece; ++i) at[i] = static_cast<std::uint8_t>((written + i) * 7 / 3);
        written += piece;
        buffer.Shrink(written - 3);
        written -= 3;
    }
    ASSERT_EQ(buffer.Size(), written);
    auto bytes = buffer.Bytes();
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) wrong += bytes[i] != static_cast<std::uint8_t>(i * 7 / 3);
    EXPECT_EQ(wrong, 0u);
    buffer.Shrink(written + 10);
    EXPECT_EQ(buffer.Size(), written) << "cutting back never grows it";
}
