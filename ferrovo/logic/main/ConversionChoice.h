#pragma once
// What the user asks of one conversion, as the conversion dialog edits it and the
// conversion run (ConversionRun) carries it out: which way, from which file to which,
// under what title, into which kind of database, and what follows.
#include <string>

namespace vel::ferrovo {

struct ConversionChoice {
    // A handheld file to its text, or a text into a handheld file; a doc file's text
    // is plain text, a database's is CSV.
    enum class Direction { DocToText, DatabaseToCsv, TextToDoc, CsvToDatabase };
    // The kind of database a CSV file becomes; none while neither is chosen.
    enum class TargetKind { None, JFile, Velmora };

    Direction direction = Direction::TextToDoc;
    std::string source;  // file names, as the file system's bytes
    std::string target;
    std::string title;  // database text; empty: the file's name proposes one
    TargetKind targetKind = TargetKind::None;
    bool editAfter = false;     // the made text is opened in the editor
    bool installAfter = false;  // the made handheld file is queued for the next HotSync
    // An information file: made beside a JFile database's CSV text, or read when a
    // CSV text becomes a database again (a JFile .ifo, or the existing database's own
    // layout for Velmora).
    bool informationFile = false;

    bool FromHandheld() const {
        return direction == Direction::DocToText || direction == Direction::DatabaseToCsv;
    }
    bool Doc() const { return direction == Direction::DocToText || direction == Direction::TextToDoc; }
    // What follows the conversion: editing the text, or installing the handheld file.
    bool FollowUp() const { return FromHandheld() ? editAfter : installAfter; }
    void SetFollowUp(bool on) { (FromHandheld() ? editAfter : installAfter) = on; }

    static Direction DirectionOf(bool doc, bool fromHandheld) {
        if (fromHandheld) return doc ? Direction::DocToText : Direction::DatabaseToCsv;
        return doc ? Direction::TextToDoc : Direction::CsvToDatabase;
    }
};

}  // namespace vel::ferrovo
