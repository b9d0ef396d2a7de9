/*
 * Writes records as JSON objects, either inside one array or one per line, and describes the
 * database and its columns as a JSON schema. WriteJsonRecords fills a text buffer while
 * ForEachRecord visits the records, turning each TypedValue into JSON by its kind after a member
 * name quoted in advance. The buffer goes to put once it reaches 1 MiB, and again at the end.
 * ordered_json keeps the schema's keys in the order they are set.
 */
#include "exports/JsonExport.h"

#include <nlohmann/json.hpp>

#include "engine/FieldType.h"
#include "platform/Utf8Text.h"

namespace vel {

namespace {

using Json = nlohmann::ordered_json;

// Text is converted from Windows-1252 to UTF-8 before it becomes a JSON string; Empty breaks out
// of the switch and becomes null.
Json ValueOf(const TypedValue& value) {
    switch (value.kind) {
        case TypedValue::Kind::Text:
            return Windows1252ToUtf8(value.text);
        case TypedValue::Kind::Number:
            return value.number;
        case TypedValue::Kind::Boolean:
            return value.number != 0;
        case TypedValue::Kind::Date:
            return IsoDateText(value.number);
        case TypedValue::Kind::Time:
            return IsoTimeText(value.hours, value.minutes, value.seconds);
        case TypedValue::Kind::Empty:
            break;
    }
    return nullptr;
}

// The JSON text of one member name, worked out once rather than for every record.
std::vector<std::string> MemberNames(const std::vector<TypedColumn>& columns) {
    std::vector<std::string> names;
    names.reserve(columns.size());
    // dump() gives the quoted, escaped member name, so Name becomes "Name" with its quotes.
    for (const auto& c : columns) names.push_back(Json(c.name).dump());
    return names;
}

}  // namespace

int WriteJsonRecords(Engine& engine, const TypedSource& source, bool array,
                     const std::function<void(std::string_view)>& put) {
    const std::vector<std::string> names = MemberNames(source.columns);
    std::string out = array ? "[" : "";
    bool first = true;
    std::size_t noTyped = 0;
    bool ok = ForEachRecord(engine, source, [&](ByteView record, int) {
        const std::vector<TypedValue> values = source.Values(engine, record);
        // In an array each object starts on its own line, with a comma before every object but the
        // first.
        if (array) out += first ? "\n" : ",\n";
        first = false;
        out += '{';
        for (std::size_t c = 0; c < values.size(); ++c) {
            if (IsNoTypedValue(values[c], source.columns[c])) ++noTyped;
            if (c) out += ',';
            out += names[c];
            out += ':';
            out += ValueOf(values[c]).dump();
        }
        out += array ? "}" : "}\n";
        if (out.size() >= (1 << 20)) {
            put(out);
            out.clear();
        }
    });
    // If first is still true, no record was written, so an array closes as "[]" on one line;
    // otherwise the output is "[", the objects, then "]" on its own line.
    if (array) out += first ? "]\n" : "\n]\n";
    put(out);
    TellNoTypedValues(engine, noTyped, false);
    return ok ? 1 : 0;
}

std::string JsonSchema(const Engine& engine, const TypedSource& source) {
    const MasterRecord& master = engine.master;
    Json fields = Json::array();
    for (const auto& column : source.columns) {
        const FieldEntry& entry = master.fields[static_cast<std::size_t>(column.field)];
        Json field;
        field["name"] = column.name;
        field["field"] = column.field;
        field["type"] = FieldTypeName(column.type);
        field["type_code"] = column.type;
        field["value"] = ColumnKindName(column.kind);
        field["max_length"] = entry.maxLength;
        field["column_width"] = entry.columnWidth;
        field["visible"] = entry.visible != 0;
        if (column.kind == ColumnKind::Popup) {
            Json items = Json::array();
            for (const auto& item : column.items) items.push_back(Windows1252ToUtf8(item));
            field["items"] = items;
        }
        fields.push_back(field);
    }
    Json schema;
    schema["database"] = DatabaseNameOf(engine);
    // Record numbers below kFirstDataRecord are not data records, so the count subtracts them and
    // never goes below 0.
    schema["records"] =
        engine.header.recordCount > kFirstDataRecord ? engine.header.recordCount - kFirstDataRecord : 0;
    schema["protected"] = master.IsProtected();
    schema["fields"] = fields;
    return schema.dump(2) + "\n";
}

}  // namespace vel
