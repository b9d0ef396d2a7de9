#pragma once
// The 16 field types of a definition record's field entry, and what each stores
// in a data record (numbers little-endian):
//
//   0 not in use   L=0                 8 date       L=4, u32 days since 1 Jan 1904
//   1 text         text + NUL, or L=0  9 time       L=4: seconds, minutes, hours, 0
//   2 integer      L=4, s32           10 integer 10 L=4, s32
//   3 short text   at most 9 + NUL    11 integer with tail  L=24: s32, 20 bytes
//   4 popup        L=1, list index    12 long text  as text
//   5 yes/no       L=1, 0 or 1        13 zero-length L=0
//   6 unique no.   L=4, s32           14 text 14    as text
//   7 one-byte blank L=1, 0           15 computed   as short text, shown by its
//                                                   display kind (settings byte 19)
namespace vel {

enum FieldType : int {
    kNotInUse = 0,
    kText = 1,
    kInteger = 2,
    kShortText = 3,
    kPopup = 4,
    kYesNo = 5,
    kUniqueNumber = 6,
    kBlank = 7,
    kDate = 8,
    kTime = 9,
    kInteger10 = 10,
    kIntegerWithTail = 11,
    kLongText = 12,
    kZeroLength = 13,
    kText14 = 14,
    kComputed = 15,
};

inline bool IsUniqueNumberType(int type) {
    return type == kUniqueNumber || type == kInteger10 || type == kIntegerWithTail;
}

const char* FieldTypeName(int type);

}  // namespace vel
