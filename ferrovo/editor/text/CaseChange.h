#pragma once
// The editor's case commands: upper, lower and word case of a text.
#include <QString>

namespace vel {

enum class CaseKind { Upper = 1, Lower = 2, Word = 3 };  // the menu items' tags

// The characters after which a word starts: line feed, space, double quote, $ ( * + - . / : < = @ [ and
// backslash. Tab, carriage return, the apostrophe, ) , ; ! ? ] > _ do not start a word.
extern const QString WordStartDelimiters;

// A capital (in the user's locale) at the first character and after each of
// WordStartDelimiters; every other character keeps its case, so "hello wORLD(x)y it's a,b"
// becomes "Hello WORLD(X)y It's A,b".
QString ToWordCase(const QString& text);

QString ChangeCase(const QString& text, CaseKind kind);

}  // namespace vel
