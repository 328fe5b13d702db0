/*
 * A table of texts, each with a radix and the radix-10 value that reading it must give, covering
 * signs, leading bytes that end reading at once, bytes that stop it midway, digit case and bytes
 * outside ASCII.
 */
#ifndef READINGCASES_H
#define READINGCASES_H

#include <QByteArray>

// How a text is read as a number: one optional leading '-', the digits of the
// radix in either case, and nothing after the first byte that is no digit.
struct ReadingCase
{
    const char *name;
    // A QByteArray keeps an explicit size, so a case can hold a NUL and bytes after it, as "stops
    // at NUL" does with five bytes.
    QByteArray text;
    int radix;
    QByteArray value; // in radix 10
};

// An empty text, a lone minus, or any text whose first byte after the optional minus is no digit
// reads as 0, and "-000" gives plain 0. For example, "-778" in radix 8 stops at the 8 and reads
// -(7*8+7) = -63.
inline const ReadingCase readingCases[] = {
    { "empty", QByteArray(), 10, "0" },
    { "zero", "0", 10, "0" },
    { "minus zero", "-000", 16, "0" },
    { "minus alone", "-", 10, "0" },
    { "two minuses", "--5", 10, "0" },
    { "minus then space", "- 5", 10, "0" },
    { "plus", "+5", 10, "0" },
    { "leading space", " 5", 10, "0" },
    { "leading line feed", "\n5", 10, "0" },
    { "negative", "-12", 10, "-12" },
    { "leading zeros", "-0009", 10, "-9" },
    { "long zeros then digit", QByteArray(5000, '0') + "7", 8, "7" },
    { "stops at letter", "12abc", 10, "12" },
    { "stops at space", "1 2", 10, "1" },
    { "stops at line feed", "12\n34", 10, "12" },
    { "stops at NUL", QByteArray("12\0" "34", 5), 10, "12" },
    { "stops at minus", "7-3", 10, "7" },
    { "stops at question mark", "12?3", 10, "12" },
    { "9 in radix 8", "19", 8, "1" },
    { "8 in radix 8", "-778", 8, "-63" },
    { "2 in radix 2 after digits", "1012", 2, "5" },
    { "2 in radix 2", "2", 2, "0" },
    { "letter in radix 10", "A1", 10, "0" },
    { "exponent is no exponent", "1e3", 10, "1" },
    { "e is a digit in radix 16", "1e3", 16, "483" },
    { "lower case", "ff", 16, "255" },
    { "upper case", "FF", 16, "255" },
    { "mixed case", "-fF", 16, "-255" },
    { "G is no digit", "FG1", 16, "15" },
    { "0x prefix", "0x1F", 16, "0" },
    { "Latin-1 byte", "9\xe9" "9", 10, "9" },
    { "Latin-1 byte in radix 16", "c\xe9", 16, "12" },
    { "high byte first", "\xff" "1", 16, "0" },
};

#endif // READINGCASES_H
