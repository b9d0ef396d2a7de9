#pragma once
// The text of a CSV file for the reader, block by block into the reader's buffer, so
// that a file of any size never sits in memory as a whole. The checks and the
// conversion are those of CsvText.h, with the same messages, done on each block as it
// arrives:
// - a NUL byte anywhere refuses the file. A handheld database has one among its
//   first 32 bytes (the end of its name), so those are read first; when they hold a
//   NUL, enough of the file is read to tell what it is;
// - a UTF-8 file is converted block by block. A sequence or a CR that a block's end
//   cuts waits for the next block, so the line and column of a problem are counted
//   over the whole file as they would be over the file read whole. A NUL byte after
//   such a problem is still the reason given, as when the whole file is checked first.
// - with the encoding Automatic, the text is handed over as it is until its first
//   byte beyond ASCII; the rest of the input, from there to its end, then decides:
//   UTF-8 throughout makes the file UTF-8 from that byte on, anything else leaves it
//   Windows-1252. A regular file's rest is looked through without moving the place
//   the reading goes on from; any other input (a pipe) is read to its end and kept.
//   Either way the input is opened once.
#include <cstddef>
#include <string>

#include "engine/CsvReader.h"
#include "engine/Engine.h"
#include "platform/Utf8Text.h"

namespace vel {

class CsvFileText : public CsvBlockSource {
public:
    CsvFileText(Engine& engine, std::string name, std::size_t blockSize = kCsvBlockSize);
    ~CsvFileText() override;
    CsvFileText(const CsvFileText&) = delete;
    CsvFileText& operator=(const CsvFileText&) = delete;

    // 0 when the file is open for reading, else the errno (a folder gives EISDIR).
    int Open();
    // The size of a regular file, else 0.
    std::size_t SizeHint() const { return size_; }

    std::size_t Fill(std::uint8_t* to, std::size_t room) override;
    bool Failed() const override { return failed_; }

    // Reads on to the end of the file for its checks alone; false when they refused it
    // (reported).
    bool CheckToTheEnd();

private:
    // Where the converted text so far ends in the file, as Utf8Problem counts.
    struct Place {
        std::size_t line = 1;
        std::size_t column = 1;
    };

    bool Start();
    bool ReadHead(std::size_t size);
    std::size_t FillPlain(std::uint8_t* to, std::size_t room);
    std::size_t FillUndecided(std::uint8_t* to, std::size_t room);
    void Decide(std::string_view pending);
    bool RestIsUtf8(Utf8Check& check);
    void CountPlace(std::string_view ascii);
    std::size_t FillConverted(std::uint8_t* to, std::size_t room);
    void ConvertNextBlock();
    void RefuseUtf8At(Utf8Problem problem);
    std::size_t ReadRaw(std::uint8_t* to, std::size_t room);
    long ReadSome(void* to, std::size_t room);
    void FailReading(int error);

    Engine& engine_;
    std::string name_;
    std::size_t blockSize_;
    int fd_ = -1;
    std::size_t size_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool failed_ = false;
    bool utf8_ = false;
    bool undecided_ = false;  // Automatic, before the first byte beyond ASCII
    bool regular_ = false;    // a regular file, whose rest can be read ahead of the reading
    bool crPending_ = false;  // the text handed over so far ends with a CR
    std::string head_;        // the first bytes, read before the rest and handed over first
    std::size_t headPos_ = 0;
    std::string raw_;  // UTF-8: a block behind what the last one left uncut
    std::string converted_;
    std::size_t convertedPos_ = 0;
    Place place_;
};

}  // namespace vel
