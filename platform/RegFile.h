#pragma once
// The .reg export format that the registry store is kept in.
//
//   REGEDIT4                                  or "Windows Registry Editor Version 5.00"
//
//   [HKEY_CURRENT_USER\Software\Vendor]       a key
//   "Name"="text with \\ and \" escaped"      a string value
//   "Count"=dword:0000002a                    a 32-bit number, eight hex digits
//   @="default"                               the key's default value
//   "Blob"=hex:01,02,\                        any other type; a trailing backslash
//     03                                      continues it on the next line
//
// Windows writes the version 5.00 form as UTF-16LE with a byte-order mark; its text
// is brought to Windows-1252 here. Lines may end in CR LF or LF. Reading prefers a
// parse over no parse: a line it does not understand (a value before any key, a
// broken quote, an unknown hive, a number that is not hex) is skipped and the rest
// is read. "[-Key]" and "Name"=- remove what was read before them.
//
// Writing gives the REGEDIT4 form with CR LF line ends, keys in tree order.
#include <string>
#include <string_view>

#include "platform/RegistryContent.h"

namespace vel {

RegistryContent ParseRegFile(std::string_view bytes);
std::string FormatRegFile(const RegistryContent& content);

}  // namespace vel
