/*
 * Gives a version's field limit and maps field indices to the chunk's field letters: index 27 is
 * 'B', and FieldOfLetter('B') gives 27 back.
 */
#include "tools/jconv/JFileDatabase.h"

namespace jconv {

int MaxFields(JFileVersion version) { return version == JFileVersion::V2 ? kMaxFieldsV2 : kMaxFieldsV4; }

char FieldLetter(int index) {
    if (index >= 0 && index < 26) return static_cast<char>('a' + index);
    if (index >= 26 && index < 52) return static_cast<char>('A' + index - 26);
    return '\0';
}

int FieldOfLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 26;
    return -1;
}

}  // namespace jconv
