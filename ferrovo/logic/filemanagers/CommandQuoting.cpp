/*
 * Escapes text for the file managers' menu files. Double quotes serve desktop-entry Exec lines and
 * shell words, single quotes serve scripts, and key-file escapes serve stored values. The Exec
 * forms double % so that a path cannot be read as a field code. ExecArgument and ShellWordArgument
 * add quotes only when NeedsQuotes finds a special character, and KeyFileValue is applied last,
 * over a finished command line.
 */
#include "ferrovo/logic/filemanagers/CommandQuoting.h"

namespace vel {

std::string DoubleQuoted(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        // For example, a"b$c becomes "a\"b\$c".
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string DoubleQuotedExecArgument(const std::string& argument) {
    std::string doubled;
    for (char c : argument) {
        doubled += c;
        if (c == '%') doubled += '%';
    }
    return DoubleQuoted(doubled);
}

bool NeedsQuotes(const std::string& argument) {
    // Empty text needs quotes too, since unquoted it would vanish as an argument.
    return argument.empty() || argument.find_first_of(" \t\n\r\"'\\><~|&;$*?#()`") != std::string::npos;
}

std::string ExecArgument(const std::string& argument) {
    if (NeedsQuotes(argument)) return DoubleQuotedExecArgument(argument);
    // /home/u/100%/ferrovo becomes /home/u/100%%/ferrovo, since a single % would start a field
    // code such as %f.
    std::string doubled;
    for (char c : argument) {
        doubled += c;
        if (c == '%') doubled += '%';
    }
    return doubled;
}

std::string ShellWordArgument(const std::string& argument) {
    return NeedsQuotes(argument) ? DoubleQuoted(argument) : argument;
}

std::string ShellQuoted(const std::string& argument) {
    std::string quoted = "'";
    for (char c : argument) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + '\'';
}

std::string KeyFileValue(const std::string& value) {
    std::string escaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case ' ':
                // Only a space in the first position becomes \s, so " a b" gives "\sa b".
                escaped += i == 0 ? "\\s" : " ";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace vel
