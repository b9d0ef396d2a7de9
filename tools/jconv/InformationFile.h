#pragma once
// The information file: what a JFile database holds besides its names and values, so
// that "jconv95 2" followed by "jconv95 1" gives the database back. It is readable
// text of our own, one `key=value` a line (lines ended by CR LF; LF alone is read
// too; blank lines and lines starting with # are skipped):
//
//   encoding=windows-1252      or utf-8: the encoding of the lines that follow
//   version=2                  the JFile version read: 2 (also 2.x and 3.x), 4 or 5
//   title=Addresses            the database's title
//   databaseflags=0x0801       the header's version word (5.x keeps its flags there)
//   marker=452                 the application-information marker
//   datawidth=80               pixel width of the record view's data column
//   sort1=2 sort2=0 sort3=0    the last sort (negative: reverse), one key a line
//   findfield=0 findstring=    the last Find
//   filterfield=0 filterstring=  the last Filter
//   lockpassword=1             2.x/3.x: lock the password again on exit
//   flags=0x0021               4.x/5.x flag word
//   firstcolumn=0              first column of the list view
//   password=secret            2.x/3.x password, as stored
//   fields=3                   the field count
//   field.2.name=Colour        field 2 (from 1) ...
//   field.2.type=popup         a type name (tools/jconv/JFileFieldType.h) or a number
//   field.2.width=60           list-view column width in pixels (4.x: 0 hidden, negative locked)
//   field.2.extra=0            4.x/5.x per-type values (written when not 0)
//   field.2.extra2=0
//   field.2.popup=Red          one line per popup item, in order
//   field.2.default=Red        the default value (4.x/5.x)
//   group=calv1c               any other group of the extra-data chunk: its tag and letter,
//   group.item=5               then one line per item
//
// Values are the database's bytes, with backslash escapes for what a line cannot
// hold: \\ \n \r \t and \xHH for other control bytes and for a space at either end.
// Numbers are decimal, or hexadecimal after 0x. Reading reports a malformed line or
// value (a raw NUL byte among them) with its line number and warns about keys it does
// not know.
#include <optional>
#include <string>
#include <vector>

#include "tools/jconv/JFileDatabase.h"

namespace jconv {

// The information file of a database (its rows are not part of it).
std::string WriteInformationFile(const JFileDatabase& database, bool utf8);

struct InformationRead {
    std::optional<JFileDatabase> layout;  // the database's settings and fields, no rows
    std::string error;                    // when there is no layout: what is wrong, and where
    std::vector<std::string> warnings;
};

InformationRead ReadInformationFile(std::string_view text);

// The escapes of a value, both ways. Unescape gives nothing for a malformed escape or
// one that makes a NUL.
std::string EscapeValue(std::string_view value);
std::optional<std::string> UnescapeValue(std::string_view text);

}  // namespace jconv
