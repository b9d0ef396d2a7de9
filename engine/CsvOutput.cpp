/*
 * Values are written in place into batch_ between BeginValue and EndValue, and a value's tail is
 * rewritten only when it must be quoted or guarded. EndLine hands the batch to put_ once it
 * reaches kPieceBytes, and Flush hands on the rest, converted to UTF-8 when the options ask for
 * it.
 */
#include "engine/CsvOutput.h"

#include <utility>

#include "platform/Utf8Text.h"

namespace vel {

CsvOutput::CsvOutput(const EngineOptions& options, Put put)
    : options_(options), quoting_(options), put_(std::move(put)) {
    // Room for a piece and the line that completes it, so the buffer seldom grows.
    batch_.reserve(kPieceBytes + kPieceBytes / 4);
}

void CsvOutput::EndValue() {
    std::string_view value = std::string_view(batch_).substr(valueStart_);
    const bool guarded = options_.spreadsheetSafe && RunsAsFormula(value);
    // A value that needs neither the guard nor quotes stays as written, with no copy.
    if (!guarded && !quoting_.Needed(value)) return;
    value_.assign(guarded ? "'" : "");
    value_.append(value);
    // The tail is cut and rewritten from value_, so the guard's apostrophe ends up inside any
    // quotes: with separator ",", =a,b becomes "'=a,b".
    batch_.resize(valueStart_);
    if (quoting_.Needed(value_))
        CsvQuoting::AppendQuoted(batch_, value_);
    else
        batch_ += value_;
}

void CsvOutput::AddValue(std::string_view value) {
    BeginValue().append(value);
    EndValue();
}

void CsvOutput::EndLine() {
    batch_ += "\r\n";
    lineStarted_ = false;
    if (batch_.size() >= kPieceBytes) Flush();
}

void CsvOutput::Flush() {
    if (batch_.empty()) return;
    if (options_.csvEncoding == CsvEncoding::Utf8) {
        utf8_ = Windows1252ToUtf8(batch_);
        put_(utf8_);
    } else {
        put_(batch_);
    }
    batch_.clear();
}

}  // namespace vel
