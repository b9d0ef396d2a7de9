// The converter's face towards JavaScript: bytes and plain objects in, plain objects
// out. Bytes cross as views into the module's memory, which the caller fills or copies
// at once, before the next call can move them: input(which, size) gives room for a
// file's bytes (0 the file to convert, 1 the database whose fields a build uses),
// output() the bytes a conversion made. Copied so, megabytes cross in a moment.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <algorithm>

#include "platform/Utf8Text.h"
#include "web/WebConverter.h"

using emscripten::val;

namespace vel {

namespace {

WebOptions OptionsOf(const val& o) {
    WebOptions options;
    auto has = [&o](const char* key) { return o[key].typeOf().as<std::string>() != "undefined"; };
    if (has("separator")) {
        std::string separator = CodePageText(o["separator"].as<std::string>());
        if (!separator.empty()) options.separator = separator[0];
    }
    if (has("quotes")) options.quotes = o["quotes"].as<bool>();
    if (has("fieldNames")) options.fieldNames = o["fieldNames"].as<bool>();
    if (has("dateFormat")) options.dateFormat = o["dateFormat"].as<int>();
    if (has("timeFormat")) options.timeFormat = o["timeFormat"].as<int>();
    if (has("utf8")) options.utf8 = o["utf8"].as<bool>();
    if (has("useExisting")) options.useExisting = o["useExisting"].as<bool>();
    if (has("name")) options.databaseName = o["name"].as<std::string>();
    return options;
}

val MessagesOf(const std::vector<WebMessage>& messages) {
    val list = val::array();
    for (const auto& m : messages) {
        val item = val::object();
        item.set("text", m.text);
        item.set("caption", m.caption);
        list.call<void>("push", item);
    }
    return list;
}

val OutcomeOf(const WebOutcome& outcome) {
    val o = val::object();
    o.set("ok", outcome.ok);
    o.set("messages", MessagesOf(outcome.messages));
    o.set("status", outcome.status);
    o.set("result", outcome.result);
    return o;
}

WebEngineUi::ProgressSink ProgressOf(val callback) {
    if (callback.typeOf().as<std::string>() != "function") return nullptr;
    return [callback](const std::string& text) { callback(Windows1252ToUtf8(text)); };
}

// The JavaScript class: one converter per worker.
class Converter {
public:
    Converter() : converter_([] { return emscripten_get_now(); }) {}

    val input(int which, int size) {
        std::string& bytes = inputs_[which == 1 ? 1 : 0];
        bytes.resize(static_cast<std::size_t>(std::max(0, size)));
        return val(
            emscripten::typed_memory_view(bytes.size(), reinterpret_cast<unsigned char*>(bytes.data())));
    }

    val openDatabase(std::string fileName) {
        WebDatabase db = converter_.OpenDatabase(Take(0), fileName);
        val o = OutcomeOf(db.outcome);
        o.set("name", db.name);
        o.set("records", db.records);
        o.set("isProtected", db.isProtected);
        o.set("passwordNotEntered", std::string(WebConverter::PasswordNotEntered()));
        val fields = val::array();
        for (const auto& f : db.fields) {
            val field = val::object();
            field.set("number", f.number);
            field.set("name", f.name);
            field.set("type", f.type);
            fields.call<void>("push", field);
        }
        o.set("fields", fields);
        return o;
    }

    val unlock(std::string password) { return OutcomeOf(converter_.Unlock(password)); }

    val rows(int first, int count, val options) {
        val rows = val::array();
        for (const auto& row : converter_.Rows(first, count, OptionsOf(options))) {
            if (!row) {
                rows.call<void>("push", val::null());
                continue;
            }
            val cells = val::array();
            for (const auto& text : *row) cells.call<void>("push", text);
            rows.call<void>("push", cells);
        }
        return rows;
    }

    val exportCsv(val options, val progress) {
        return OutcomeOf(converter_.ExportCsv(OptionsOf(options), ProgressOf(progress)));
    }

    val importCsv(std::string fileName, val options, val progress) {
        const std::string existing = Take(1);
        return OutcomeOf(
            converter_.ImportCsv(Take(0), fileName, existing, OptionsOf(options), ProgressOf(progress)));
    }

    // Looks at the CSV bytes in input 0 and leaves them there.
    val csvDefaults(std::string fileName) {
        val o = val::object();
        o.set("separator", std::string(1, converter_.GuessedSeparator(inputs_[0])));
        o.set("name", WebConverter::ProposedName(fileName));
        return o;
    }

    // A view of the last output, valid until the next call: copy it at once.
    val output() {
        const std::string& out = converter_.Output();
        return val(
            emscripten::typed_memory_view(out.size(), reinterpret_cast<const unsigned char*>(out.data())));
    }
    void releaseOutput() { converter_.ReleaseOutput(); }

private:
    std::string Take(int which) {
        std::string bytes;
        bytes.swap(inputs_[which]);
        return bytes;
    }

    WebConverter converter_;
    std::string inputs_[2];
};

}  // namespace

}  // namespace vel

EMSCRIPTEN_BINDINGS(velmora) {
    emscripten::class_<vel::Converter>("Converter")
        .constructor<>()
        .function("input", &vel::Converter::input)
        .function("openDatabase", &vel::Converter::openDatabase)
        .function("unlock", &vel::Converter::unlock)
        .function("rows", &vel::Converter::rows)
        .function("exportCsv", &vel::Converter::exportCsv)
        .function("importCsv", &vel::Converter::importCsv)
        .function("csvDefaults", &vel::Converter::csvDefaults)
        .function("output", &vel::Converter::output)
        .function("releaseOutput", &vel::Converter::releaseOutput);
}
