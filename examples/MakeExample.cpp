// Builds the example database from its CSV file: first an empty database that holds
// the field definitions (text, integer, popup, yes/no, date, time, unique number and
// long text), then the records through the builder on those definitions.
//
//   make_example contacts.csv contacts.pdb
#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/CsvImport.h"
#include "engine/DatabaseWriter.h"
#include "engine/FieldType.h"

namespace {

// Serves the engine as both its progress display and its password prompt: it shows nothing and
// answers every password request with nothing.
class QuietUi : public vel::Progress, public vel::PasswordPrompt {
public:
    void ShowProgress(const std::string&) override {}
    std::optional<std::string> AskPassword(const std::string&) override { return std::nullopt; }
};

// What the build had to tell, on standard error.
void TellNotices(vel::Engine& engine) {
    for (const auto& notice : engine.notices.Take()) {
        // Error notices are printed as their text stands; other notices are prefixed by their
        // caption and ended with a line break.
        if (notice.kind == vel::NoticeKind::Error)
            std::cerr << notice.text;
        else
            std::cerr << notice.caption << ": " << notice.text << "\n";
    }
}

struct FieldSpec {
    const char* name;
    int type;
    int maxLength;
    int columnWidth;
};

// The order here gives the field numbers, because f counts from 0, so Colour is field 2.
constexpr FieldSpec kFields[] = {
    {"Name", vel::kText, 40, 70},      {"Age", vel::kInteger, 4, 30},      {"Colour", vel::kPopup, 10, 40},
    {"Member", vel::kYesNo, 1, 40},    {"Joined", vel::kDate, 10, 50},     {"Meets", vel::kTime, 8, 45},
    {"Id", vel::kUniqueNumber, 6, 25}, {"Notes", vel::kLongText, 200, 90},
};

bool WriteDefinitions(const std::string& path) {
    vel::MasterRecord master;
    vel::SetDefaultMasterRecord(master);
    int f = 0;
    for (const auto& wanted : kFields) {
        auto& field = master.fields[static_cast<std::size_t>(f)];
        field.type = wanted.type;
        field.maxLength = wanted.maxLength;
        field.columnWidth = wanted.columnWidth;
        master.SetFieldName(f++, wanted.name);
    }
    vel::Bytes definition = vel::SerializeMasterRecord(master);
    vel::Bytes colours{'R', 'e', 'd', 0, 'G', 'r', 'e', 'e', 'n', 0, 0, 0, 0};
    vel::Bytes empty{0, 0, 0};
    std::vector<vel::ByteView> records{definition};
    // After the definition record comes one list record per field, kFieldCount in all; only field
    // 2, the Colour popup, gets the items Red and Green, and every other field gets the empty
    // list.
    for (int list = 0; list < vel::kFieldCount; ++list) records.emplace_back(list == 2 ? colours : empty);
    vel::DatabaseHeader header;
    vel::SetDefaultHeader(header, "Contacts");
    // trunc makes a file left from an earlier run be overwritten whole.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    vel::WriteDatabase(out, header, records);
    // The flush result tells whether every write to the stream succeeded.
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for wrong usage, 1 when writing the definitions or the import fails, 0 on
    // success.
    if (argc != 3) {
        std::cerr << "usage: make_example IN.csv OUT.pdb\n";
        return 2;
    }
    // The definitions database is a temporary file beside the output, removed after the import
    // whether or not the import succeeded.
    std::string definitions = std::string(argv[2]) + ".definitions";
    if (!WriteDefinitions(definitions)) {
        std::cerr << "cannot write " << definitions << "\n";
        return 1;
    }
    QuietUi ui;
    vel::Engine engine(ui, ui);
    engine.options.databaseName = "Contacts";
    int ok = vel::ImportFromCsv(engine, argv[1], argv[2], definitions);
    TellNotices(engine);
    std::remove(definitions.c_str());
    return ok ? 0 : 1;
}
