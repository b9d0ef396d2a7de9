#pragma once
// A zip archive written front to back into a file: each entry's header carries its
// sizes and CRC (no data descriptors), so every reader takes it. Entries are deflated;
// an entry and the archive stay below 4 GiB (no zip64), which a larger entry is refused.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vel {

class ZipWriter {
public:
    explicit ZipWriter(std::FILE* out) : out_(out) {}

    // An entry given whole, deflated here.
    bool Add(const std::string& name, std::string_view data);

    // An entry deflated beforehand: `write` puts its `compressed` bytes into the file.
    struct Prepared {
        std::uint32_t crc = 0;
        std::uint64_t size = 0;
        std::uint64_t compressed = 0;
    };
    bool AddPrepared(const std::string& name, const Prepared& entry,
                     const std::function<bool(std::FILE*)>& write);

    // The central directory; the file is then complete (not yet closed).
    bool Finish();

    std::FILE* File() const { return out_; }

private:
    struct Entry {
        std::string name;
        Prepared data;
        std::uint64_t offset = 0;
    };
    bool Put(const std::string& bytes);

    std::FILE* out_;
    std::uint64_t offset_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace vel
