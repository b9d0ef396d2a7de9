#include "ferrovo/logic/filemanagers/ThunarActions.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iterator>

#include "platform/ReplacingFile.h"

namespace vel {
namespace {

constexpr const char* kEmptyFile = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n</actions>\n";

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The file, or nothing when it cannot be read; a missing file is empty.
std::optional<QByteArray> ReadBytes(const std::string& path, int& errorNumber) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return QByteArray();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errorNumber = errno ? errno : EIO;
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return QByteArray::fromStdString(bytes);
}

// The unique-id of each <action> directly below <actions>, in order; nothing when
// the document is not such a list.
std::optional<std::vector<std::string>> ReadActionIds(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    std::vector<std::string> ids;
    int depth = 0;
    bool inAction = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                if (depth == 1 && reader.name() != QLatin1String("actions")) return std::nullopt;
                if (depth == 2 && reader.name() == QLatin1String("action")) {
                    inAction = true;
                    ids.emplace_back();
                }
                if (depth == 3 && inAction && reader.name() == QLatin1String("unique-id")) {
                    ids.back() = reader.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
                    --depth;  // readElementText consumed the end element
                }
                break;
            case QXmlStreamReader::EndElement:
                if (depth == 2) inAction = false;
                --depth;
                break;
            default: break;
        }
    }
    if (reader.hasError()) return std::nullopt;
    return ids;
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
    field("icon", "");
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

// Copies the document token by token, leaving out the actions to drop (and the
// white space before them) and adding the new ones before </actions>.
QByteArray Rewrite(const QByteArray& xml, const std::vector<bool>& drop, const std::vector<ThunarAction>& actions) {
    QByteArray out;
    QXmlStreamWriter writer(&out);
    QXmlStreamReader reader(xml);
    int depth = 0;
    std::size_t actionIndex = 0;
    int skipping = 0;  // depth of the dropped action being left out, 0 when none
    QString pendingSpace;
    bool rootSeen = false;
    while (!reader.atEnd()) {
        QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) ++depth;
        if (skipping) {
            if (token == QXmlStreamReader::EndElement && depth == skipping) skipping = 0;
            if (token == QXmlStreamReader::EndElement) --depth;
            continue;
        }
        if (depth == 1 && token == QXmlStreamReader::Characters && reader.isWhitespace()) {
            pendingSpace += reader.text();
            continue;
        }
        if (token == QXmlStreamReader::StartElement && depth == 2 && reader.name() == QLatin1String("action")) {
            if (drop[actionIndex++]) {
                skipping = depth;
                pendingSpace.clear();
                continue;
            }
        }
        if (token == QXmlStreamReader::EndElement && depth == 1) {
            if (!pendingSpace.endsWith('\n')) pendingSpace += '\n';
            writer.writeCharacters(pendingSpace);
            pendingSpace.clear();
            for (const auto& action : actions) WriteAction(writer, action);
        }
        if (!pendingSpace.isEmpty()) {
            writer.writeCharacters(pendingSpace);
            pendingSpace.clear();
        }
        if (token == QXmlStreamReader::EndElement) --depth;
        if (token == QXmlStreamReader::StartDocument && reader.documentVersion().isEmpty()) continue;
        // Before the root the reader leaves out the line breaks; each part gets one.
        if (!rootSeen && token == QXmlStreamReader::Characters) continue;
        if (token == QXmlStreamReader::StartElement) rootSeen = true;
        writer.writeCurrentToken(reader);
        if (!rootSeen && token != QXmlStreamReader::EndDocument) writer.writeCharacters("\n");
    }
    if (!out.endsWith('\n')) out += '\n';
    return out;
}

}  // namespace

bool UpdateThunarActions(const std::string& path, const std::vector<ThunarAction>& actions,
                         const std::set<std::string>& removeIds, int& errorNumber) {
    errorNumber = 0;
    auto bytes = ReadBytes(path, errorNumber);
    if (!bytes) return false;
    if (bytes->trimmed().isEmpty()) *bytes = kEmptyFile;
    auto ids = ReadActionIds(*bytes);
    if (!ids) {
        errorNumber = EINVAL;
        return false;
    }
    std::vector<bool> drop;
    for (const auto& id : *ids) drop.push_back(removeIds.count(id) > 0);
    QByteArray rewritten = Rewrite(*bytes, drop, actions);
    if (!ReplaceFileContents(path, rewritten.toStdString())) {
        errorNumber = errno;
        return false;
    }
    return true;
}

bool ThunarActionsAreEmpty(const std::string& path) {
    int errorNumber = 0;
    auto bytes = ReadBytes(path, errorNumber);
    if (!bytes) return false;
    if (bytes->trimmed().isEmpty()) return true;
    auto ids = ReadActionIds(*bytes);
    return ids && ids->empty();
}

std::vector<std::string> ThunarActionIds(const std::string& path) {
    int errorNumber = 0;
    auto bytes = ReadBytes(path, errorNumber);
    if (!bytes || bytes->trimmed().isEmpty()) return {};
    return ReadActionIds(*bytes).value_or(std::vector<std::string>());
}

}  // namespace vel
