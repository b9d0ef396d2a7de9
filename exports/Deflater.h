#pragma once
// Raw deflate data with its CRC-32, made by ISA-L's fast compressor (level 1, several
// times the speed of zlib's fastest level at much the same size). A part that is not
// the last ends on a byte boundary after an empty stored block, so another
// compressor's data may follow it in the same stream: a zip entry can be put together
// from parts compressed at different times.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace vel {

class Deflater {
public:
    // Where the compressed bytes go; false stops the compressor (a write failed).
    using Sink = std::function<bool(const std::uint8_t* data, std::size_t size)>;

    explicit Deflater(Sink sink);
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    bool Write(std::string_view data);
    // Ends the part: the stream's last block (`last`), or a byte-aligned end.
    bool Finish(bool last);

    std::uint32_t Crc() const { return crc_; }
    std::uint64_t InSize() const { return in_; }
    std::uint64_t OutSize() const { return out_; }

private:
    bool Run(std::string_view data, int flush, bool end);

    struct State;
    std::unique_ptr<State> state_;
    Sink sink_;
    std::uint32_t crc_ = 0;
    std::uint64_t in_ = 0, out_ = 0;
    bool ok_ = true;
};

// The CRC-32 of two pieces one after the other, from theirs and the second's length.
std::uint32_t CombinedCrc(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize);

}  // namespace vel
