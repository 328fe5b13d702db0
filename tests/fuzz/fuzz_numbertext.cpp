// Arbitrary bytes read as a number in each radix must give what the library
// gives for the same leading sign and digits, and the number must be written
// back as the library writes it and read back equal.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bigint.h"
#include "numbertext.h"

namespace {

// The library's conversions are quadratic; beyond this many bytes only the
// round trip is checked.
constexpr size_t kLibraryWriteLimit = 3000;

bool isDigit(unsigned char c, int radix)
{
    int value = 99;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    return value < radix;
}

void check(bool condition)
{
    if (!condition)
        abort();
}

void checkRadix(const uint8_t *data, size_t size, int radix)
{
    const char *text = reinterpret_cast<const char *>(data);
    size_t end = size > 0 && text[0] == '-' ? 1 : 0;
    const size_t firstDigit = end;
    while (end < size && isDigit(data[end], radix))
        ++end;

    BigInt expected, actual, again;
    check(firstError(expected, actual, again) == MP_OKAY);
    if (end > firstDigit) {
        const QByteArray prefix(text, qsizetype(end));
        check(mp_read_radix(expected.get(), prefix.constData(), radix) == MP_OKAY);
    }
    check(NumberText::read(actual.get(), text, qsizetype(size), radix) == MP_OKAY);
    check(mp_cmp(actual.get(), expected.get()) == MP_EQ);
    check(actual.get()->sign == MP_ZPOS || !mp_iszero(actual.get()));

    QByteArray written;
    check(NumberText::write(actual.get(), radix, &written) == MP_OKAY);
    if (size <= kLibraryWriteLimit) {
        int length = 0;
        check(mp_radix_size(expected.get(), radix, &length) == MP_OKAY);
        QByteArray library(length, '\0');
        size_t count = 0;
        check(mp_to_radix(expected.get(), library.data(), size_t(length), &count, radix) == MP_OKAY);
        library.truncate(qsizetype(count) - 1);
        check(written == library);
    }
    check(NumberText::read(again.get(), written, radix) == MP_OKAY);
    check(mp_cmp(again.get(), actual.get()) == MP_EQ);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const int radix : { 2, 8, 10, 16 })
        checkRadix(data, size, radix);
    return 0;
}
