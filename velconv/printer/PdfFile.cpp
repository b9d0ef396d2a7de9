/*
 * Connects a QPdfWriter to a ReplacingFile through a write-only QIODevice adapter, so the PDF
 * bytes land in the working file that Commit moves into place.
 */
#include "velconv/printer/PdfFile.h"

#include <QIODevice>

namespace vel {

// The writer's output as a device Qt's PDF engine can write to.
class PdfFile::Device : public QIODevice {
public:
    explicit Device(ReplacingFile& file) : file_(file) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Reports every byte as written; the header's Commit is where a failed write is reported.
    qint64 writeData(const char* data, qint64 size) override {
        file_.Write(data, static_cast<std::size_t>(size));
        return size;
    }

private:
    ReplacingFile& file_;
};

PdfFile::PdfFile() = default;

// The writer holds a pointer to the device, so the writer is released first.
PdfFile::~PdfFile() {
    writer_.reset();
    device_.reset();
}

bool PdfFile::Open(const std::string& target, const QPageLayout& layout, int resolution) {
    if (!file_.Open(target)) return false;
    device_ = std::make_unique<Device>(file_);
    writer_ = std::make_unique<QPdfWriter>(device_.get());
    writer_->setResolution(resolution);
    writer_->setPageLayout(layout);
    writer_->setCreator("Velmora Desktop");
    return true;
}

bool PdfFile::Commit() {
    // Writer and device are released in the destructor's order before the file is moved into
    // place.
    writer_.reset();
    device_.reset();
    return file_.Commit();
}

}  // namespace vel
