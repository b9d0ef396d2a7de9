/*
 * Turns the counts gathered in StoredOtherwiseValues into at most one warning per kind. Each
 * warning names the input, the place and field of that kind's first value, and the value stored
 * instead. The midnight time and the first date are written in the engine's own time and date
 * formats, so the messages read as the user's settings do.
 */
#include "engine/StoredOtherwise.h"

#include "engine/DateText.h"
#include "engine/Format.h"

namespace vel {

namespace {

// "...; it was stored as 12:00 am (2 values of the file were stored so)."
std::string Count(int values) {
    // Picks singular or plural: 1 gives "1 value of the file was stored so", and 3 gives "3 values
    // of the file were stored so".
    return Format("%d value%s of the file %s stored so", values, values == 1 ? "" : "s",
                  values == 1 ? "was" : "were");
}

}  // namespace

void WarnStoredOtherwise(Engine& engine, const std::string& input, const std::string& placeWord,
                         const StoredOtherwiseValues& values) {
    const std::string midnight = TimeToText(0, 0, engine.options.timeFormat);
    const std::string firstDay = DateToText({1, 2, 1904}, engine.options.dateFormat);
    // A kind that was never taken has 0 values and is skipped; the kinds are told in the enum's
    // order.
    if (const auto& k = values.Of(StoredOtherwise::EmptyTime); k.values > 0)
        engine.notices.Message(
            Format("%s: %s %zu leaves field \"%s\" empty, but a time field cannot be empty: it holds a time "
                   "of day; %s was stored (%s).",
                   input.c_str(), placeWord.c_str(), k.firstPlace,
                   engine.master.FieldName(k.firstField).c_str(), midnight.c_str(), Count(k.values).c_str()),
            "Warning");
    if (const auto& k = values.Of(StoredOtherwise::NoTimeOfDay); k.values > 0)
        engine.notices.Message(
            Format("%s: %s %zu holds a value of field \"%s\" that names no time of day; %s was stored (%s).",
                   input.c_str(), placeWord.c_str(), k.firstPlace,
                   engine.master.FieldName(k.firstField).c_str(), midnight.c_str(), Count(k.values).c_str()),
            "Warning");
    if (const auto& k = values.Of(StoredOtherwise::EarlyDate); k.values > 0)
        engine.notices.Message(
            Format("%s: %s %zu holds a date of field \"%s\" before %s, the first date a database can hold; "
                   "NO DATE was stored (%s).",
                   input.c_str(), placeWord.c_str(), k.firstPlace,
                   engine.master.FieldName(k.firstField).c_str(), firstDay.c_str(), Count(k.values).c_str()),
            "Warning");
}

}  // namespace vel
