#include "ferrovo/logic/filemanagers/ThunarActions.h"

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "ferrovo/logic/filemanagers/SharedConfigFile.h"

namespace vel {
namespace {

constexpr const char* kEmptyFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n</actions>\n";

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Where each <action> directly below <actions> lies in the text, with its unique-id,
// and where </actions> begins.
struct ActionSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
    std::string id;
};
struct ActionsList {
    std::vector<ActionSpan> actions;
    qsizetype close = 0;
};

// The reader's offset after a token may already count the '<' of the next one, and a
// tag holds no '<' of its own: a tag begins at the last '<' before its end.
qsizetype TagBegin(const QString& text, qsizetype end) { return text.lastIndexOf(QLatin1Char('<'), end - 1); }

// The list, or nothing when the text is not an actions list Thunar could read.
std::optional<ActionsList> ReadActionsList(const QString& text) {
    QXmlStreamReader reader(text);
    ActionsList list;
    int depth = 0;
    bool inAction = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                if (depth == 1 && reader.name() != QLatin1String("actions")) return std::nullopt;
                if (depth == 2 && reader.name() == QLatin1String("action")) {
                    inAction = true;
                    list.actions.push_back({TagBegin(text, reader.characterOffset()), 0, {}});
                }
                if (depth == 3 && inAction && reader.name() == QLatin1String("unique-id")) {
                    list.actions.back().id =
                        reader.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
                    --depth;  // readElementText consumed the end element
                }
                break;
            case QXmlStreamReader::EndElement:
                if (depth == 2 && inAction) {
                    inAction = false;
                    list.actions.back().end = reader.characterOffset();
                }
                if (depth == 1) list.close = TagBegin(text, reader.characterOffset());
                --depth;
                break;
            default:
                break;
        }
    }
    if (reader.hasError() || list.close <= 0) return std::nullopt;
    return list;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text as Unicode, without a byte-order mark; nothing when it is not UTF-8
// (Thunar reads nothing else), so that writing it back gives the same bytes.
std::optional<QString> Decoded(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (text.toUtf8().toStdString() != bytes) return std::nullopt;
    return text;
}

std::string Encoded(const QString& text, const std::string& like) {
    std::string mark = like.starts_with(kByteOrderMark) ? std::string(kByteOrderMark) : std::string();
    return mark + text.toUtf8().toStdString();
}

bool IsSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// The start of the white space that ends just before `at`.
qsizetype SpaceBefore(const QString& text, qsizetype at) {
    while (at > 0 && IsSpace(text[at - 1])) --at;
    return at;
}

void WriteAction(QXmlStreamWriter& writer, const ThunarAction& action) {
    writer.writeCharacters("\t");
    writer.writeStartElement("action");
    auto field = [&](const char* name, const std::string& text) {
        writer.writeCharacters("\n\t\t");
        writer.writeTextElement(name, Q(text));
    };
    auto flag = [&](const char* name) {
        writer.writeCharacters("\n\t\t");
        writer.writeEmptyElement(name);
    };
    field("icon", "velmora");  // the programs' icon in the theme
    field("name", action.name);
    field("submenu", "");
    field("unique-id", action.uniqueId);
    field("command", action.command);
    field("description", "");
    field("range", "1");
    field("patterns", action.patterns);
    for (const auto& fileClass : action.fileClasses) flag(fileClass.c_str());
    writer.writeCharacters("\n\t");
    writer.writeEndElement();
    writer.writeCharacters("\n");
}

// Our action as it is always written: on a line of its own after the element before.
QString ActionText(const ThunarAction& action) {
    QString out;
    QXmlStreamWriter writer(&out);
    WriteAction(writer, action);
    return QLatin1Char('\n') + out.trimmed();
}

}  // namespace

std::optional<std::string> ChangeThunarActions(const std::string& xml,
                                               const std::vector<ThunarAction>& actions,
                                               const std::set<std::string>& removeIds) {
    std::string start = xml;
    if (QByteArray::fromStdString(xml).trimmed().isEmpty()) start = kEmptyFile;
    auto text = Decoded(start);
    if (!text) return std::nullopt;
    auto list = ReadActionsList(*text);
    if (!list) return std::nullopt;
    // Ours are added where the last element ends, before the white space that leads
    // to </actions>; a removal takes the white space before the element with it, so
    // that adding and removing again gives the text back as it was.
    QString added;
    for (const auto& action : actions) added += ActionText(action);
    text->insert(SpaceBefore(*text, list->close), added);
    for (auto span = list->actions.rbegin(); span != list->actions.rend(); ++span) {
        if (!removeIds.count(span->id)) continue;
        qsizetype from = SpaceBefore(*text, span->begin);
        text->remove(from, span->end - from);
    }
    return Encoded(*text, start);
}

std::optional<std::vector<std::string>> ThunarActionIdsIn(const std::string& xml) {
    if (QByteArray::fromStdString(xml).trimmed().isEmpty()) return std::vector<std::string>();
    auto text = Decoded(xml);
    auto list = text ? ReadActionsList(*text) : std::nullopt;
    if (!list) return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& span : list->actions) ids.push_back(span.id);
    return ids;
}

std::string ThunarStartingFile() {
    const char* dirs = std::getenv("XDG_CONFIG_DIRS");
    std::string rest = dirs && *dirs ? dirs : "/etc/xdg";
    while (true) {
        auto colon = rest.find(':');
        std::string folder = rest.substr(0, colon);
        if (!folder.empty() && folder.front() == '/') {
            std::string bytes;
            bool exists = false;
            std::string file = folder + "/Thunar/uca.xml";
            if (ReadConfigFile(file, bytes, exists) == 0 && exists && ThunarActionIdsIn(bytes)) return bytes;
        }
        if (colon == std::string::npos) return kEmptyFile;
        rest = rest.substr(colon + 1);
    }
}

bool UpdateThunarActions(const std::string& path, const std::vector<ThunarAction>& actions,
                         const std::set<std::string>& removeIds, int& errorNumber) {
    errorNumber = EditConfigFile(path, [&](std::string& bytes, bool exists) {
        if (!exists && actions.empty()) return kLeaveFile;  // nothing to take out
        if (!exists) bytes = ThunarStartingFile();
        auto changed = ChangeThunarActions(bytes, actions, removeIds);
        if (!changed) return EINVAL;
        if (*changed == bytes && exists) return kLeaveFile;
        bytes = std::move(*changed);
        return 0;
    });
    return errorNumber == 0;
}

std::string ThunarActionsProblem(const std::string& path) {
    std::string bytes;
    bool exists = false;
    if (ReadConfigFile(path, bytes, exists) != 0 || !exists || ThunarActionIdsIn(bytes)) return "";
    if (!Decoded(bytes)) return "is not UTF-8 text, the only text Thunar reads";
    return "holds no list of actions (<actions>...</actions>) that Thunar reads";
}

bool ThunarActionsAreEmpty(const std::string& path) {
    std::string bytes;
    bool exists = false;
    if (ReadConfigFile(path, bytes, exists) != 0) return false;
    auto ids = ThunarActionIdsIn(bytes);
    return ids && ids->empty();
}

std::vector<std::string> ThunarActionIds(const std::string& path) {
    std::string bytes;
    bool exists = false;
    if (ReadConfigFile(path, bytes, exists) != 0) return {};
    return ThunarActionIdsIn(bytes).value_or(std::vector<std::string>());
}

}  // namespace vel
