/*
 * Feeds data through an ISA-L level-1 deflate stream into one fixed output block, which goes to
 * the sink each time it holds bytes, while keeping a running CRC-32 and input and output byte
 * counts. Write compresses without flushing, and Finish either ends the stream or sync-flushes it.
 * A compressor or sink failure clears ok_, after which Write and Finish return false without doing
 * any work.
 */
#include "exports/Deflater.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

namespace vel {

namespace {

constexpr std::size_t kOutputBlock = 1 << 17;
constexpr std::size_t kLargestInput = 1u << 30;  // what one call takes: the stream counts in 32 bits

}  // namespace

struct Deflater::State {
    isal_zstream stream{};
    // Working memory the compressor sets up itself: not cleared beforehand.
    std::unique_ptr<std::uint8_t[]> levelBuffer =
        std::make_unique_for_overwrite<std::uint8_t[]>(ISAL_DEF_LVL1_DEFAULT);
    std::unique_ptr<std::uint8_t[]> output = std::make_unique_for_overwrite<std::uint8_t[]>(kOutputBlock);
};

Deflater::Deflater(Sink sink) : state_(std::make_unique<State>()), sink_(std::move(sink)) {
    isal_zstream& s = state_->stream;
    isal_deflate_init(&s);
    s.level = 1;
    s.level_buf = state_->levelBuffer.get();
    s.level_buf_size = ISAL_DEF_LVL1_DEFAULT;
    s.gzip_flag = IGZIP_DEFLATE;
}

Deflater::~Deflater() = default;

bool Deflater::Run(std::string_view data, int flush, bool end) {
    isal_zstream& s = state_->stream;
    s.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(data.data()));
    s.avail_in = static_cast<std::uint32_t>(data.size());
    s.flush = static_cast<std::uint16_t>(flush);
    s.end_of_stream = end ? 1 : 0;
    for (;;) {
        s.next_out = state_->output.get();
        s.avail_out = static_cast<std::uint32_t>(kOutputBlock);
        // A compressor error stops at once and leaves ok_ false for every later call.
        if (isal_deflate(&s) != COMP_OK) return ok_ = false;
        const std::size_t made = kOutputBlock - s.avail_out;
        out_ += made;
        if (made && !sink_(state_->output.get(), made)) return ok_ = false;
        // When ending, the loop runs until the compressor reports its end state; otherwise it runs
        // until all input is taken and a call left output space unused, so nothing more was
        // pending.
        const bool done = end ? s.internal_state.state == ZSTATE_END : s.avail_in == 0 && s.avail_out != 0;
        if (done) return true;
    }
}

bool Deflater::Write(std::string_view data) {
    while (ok_ && !data.empty()) {
        // For example, 2.5 GiB goes in as pieces of 1, 1 and 0.5 GiB, each added to the CRC and
        // the input count before it is compressed.
        const std::string_view piece = data.substr(0, kLargestInput);
        crc_ = crc32_gzip_refl(crc_, reinterpret_cast<const unsigned char*>(piece.data()), piece.size());
        in_ += piece.size();
        Run(piece, NO_FLUSH, false);
        data.remove_prefix(piece.size());
    }
    return ok_;
}

bool Deflater::Finish(bool last) { return ok_ && Run({}, last ? NO_FLUSH : SYNC_FLUSH, last); }

std::uint32_t CombinedCrc(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize) {
    return static_cast<std::uint32_t>(crc32_combine(first, second, static_cast<z_off_t>(secondSize)));
}

}  // namespace vel
