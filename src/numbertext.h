#ifndef NUMBERTEXT_H
#define NUMBERTEXT_H

#include <QByteArray>
#include <tommath.h>

// Reading and writing big integers as text in radix 2, 8, 10 or 16 (any
// other radix gives MP_VAL), kept apart from the window so it can be tested
// and measured alone.
namespace NumberText {

// Reads the number that `text` begins with: one optional leading '-', then
// the digits of `radix` (letters in either case) up to the first byte that
// is not one. Whatever follows is ignored; no digits at all give zero, and
// minus zero is zero. On error `out` is zero.
mp_err read(mp_int *out, const char *text, qsizetype length, int radix);
inline mp_err read(mp_int *out, const QByteArray &text, int radix)
{
    return read(out, text.constData(), text.size(), radix);
}

// Writes `number` in `radix`: "0" for zero, a leading '-' when negative,
// upper-case letters for digits above 9. On error `out` is left empty.
mp_err write(const mp_int *number, int radix, QByteArray *out);

} // namespace NumberText

#endif // NUMBERTEXT_H
