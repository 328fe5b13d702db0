#include "numbertext.h"

namespace {

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 99;
}

} // namespace

namespace NumberText {

mp_err read(mp_int *out, const char *text, qsizetype length, int radix)
{
    // The library refuses a text that goes on after its digits, so it is
    // handed only the sign and the digits.
    qsizetype end = 0;
    if (length > 0 && text[0] == '-')
        end = 1;
    const qsizetype firstDigit = end;
    while (end < length && digitValue(text[end]) < radix)
        ++end;
    if (end == firstDigit) {
        mp_zero(out);
        return MP_OKAY;
    }
    const QByteArray number(text, end);
    const mp_err err = mp_read_radix(out, number.constData(), radix);
    if (err != MP_OKAY)
        mp_zero(out);
    return err;
}

mp_err write(const mp_int *number, int radix, QByteArray *out)
{
    out->clear();
    int size = 0;
    mp_err err = mp_radix_size(number, radix, &size);
    if (err != MP_OKAY)
        return err;
    QByteArray text(size, '\0');
    size_t written = 0;
    err = mp_to_radix(number, text.data(), size_t(size), &written, radix);
    if (err != MP_OKAY)
        return err;
    text.truncate(qsizetype(written) - 1); // drop the terminating zero
    *out = text;
    return MP_OKAY;
}

} // namespace NumberText
