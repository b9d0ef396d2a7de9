#pragma once
// A PDF document written through the one writer of users' files: into a working file
// beside the target, moved into place only when Commit finds it complete, removed
// when the document is abandoned or the run is ended by a signal.
#include <QPageLayout>
#include <QPdfWriter>
#include <memory>
#include <string>

#include "platform/ReplacingFile.h"

namespace vel {

class PdfFile {
public:
    PdfFile();
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // False when the target's folder takes no new file; ErrorText tells why.
    bool Open(const std::string& target, const QPageLayout& layout, int resolution);
    // What a painter paints on; paint and end before Commit.
    QPdfWriter& Writer() { return *writer_; }
    // Moves the document into place; false when any write or the move failed.
    bool Commit();
    std::string ErrorText() const { return file_.ErrorText(); }

private:
    class Device;

    ReplacingFile file_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace vel
