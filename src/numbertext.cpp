#include "numbertext.h"
#include "numbertext_p.h"
#include "bigint.h"
#include "division.h"

#include <climits>
#include <cstring>
#include <new>
#include <vector>

// The library's own conversion is quadratic in the length of the number, which
// makes numbers of a million digits take minutes. Here radixes 2, 8 and 16 go
// straight to and from the bits, and radix 10 splits the number by powers of
// 10^18 so that the cost is that of a few large multiplications.

namespace {

constexpr int kDigitBits = MP_DIGIT_BIT;
// Then no digit of radix 2, 8 or 16 straddles two digits of the library.
static_assert(kDigitBits % 3 == 0 && kDigitBits % 4 == 0, "digits of 60 bits expected");
constexpr mp_digit kDigitMask = MP_MASK;

// Radix 10 is handled in limbs of 18 decimal digits, which fit a machine word.
constexpr int kLimbDigits = 18;
constexpr quint64 kLimbBase = 1000000000000000000ULL;

// Below these sizes (in digits of the library) the simple quadratic methods
// are faster than the recursive ones.
constexpr int kReadBaseLimbs = 32;
constexpr int kWriteBaseDigits = 24;
constexpr int kBarrettDigits = 120;

// Keeps every count of library digits far below INT_MAX.
constexpr qsizetype kMaxTextDigits = qsizetype(INT_MAX / 2) * kDigitBits / 4;

constexpr char kDigitChars[] = "0123456789ABCDEF";

struct DigitTable
{
    signed char value[256];
    constexpr DigitTable() : value()
    {
        for (int i = 0; i < 256; ++i)
            value[i] = 99;
        for (int i = 0; i < 10; ++i)
            value['0' + i] = static_cast<signed char>(i);
        for (int i = 0; i < 6; ++i) {
            value['A' + i] = static_cast<signed char>(10 + i);
            value['a' + i] = static_cast<signed char>(10 + i);
        }
    }
};
constexpr DigitTable kDigits;

inline int digitValue(char c)
{
    return kDigits.value[static_cast<unsigned char>(c)];
}

int bitsPerDigit(int radix)
{
    switch (radix) {
    case 2: return 1;
    case 8: return 3;
    case 16: return 4;
    default: return 0;
    }
}

// The powers 10^(18 * 2^k) = 5^(18 * 2^k) * 2^(18 * 2^k) and their
// reciprocals, computed once and kept for later conversions; they are freed
// at exit.
class PowerCache
{
public:
    ~PowerCache()
    {
        for (Level &level : m_levels) {
            if (level.hasPower) {
                mp_clear(&level.power);
                mp_clear(&level.odd);
            }
            if (level.hasReciprocal)
                mp_clear(&level.reciprocal);
        }
    }

    static PowerCache &instance()
    {
        static PowerCache cache;
        return cache;
    }

    mp_err power(int k, bool withReciprocal, Division::Divisor *out)
    {
        if (k < 0 || k >= kLevels)
            return MP_VAL;
        TRY(ensurePower(k));
        Level &level = m_levels[k];
        if (withReciprocal && !level.hasReciprocal && level.power.used >= kBarrettDigits) {
            TRY(mp_init(&level.reciprocal));
            const mp_err err
                = Division::reciprocal(&level.odd, level.shift, level.bits, &level.reciprocal);
            if (err != MP_OKAY) {
                mp_clear(&level.reciprocal);
                return err;
            }
            level.hasReciprocal = true;
        }
        out->value = &level.power;
        out->odd = &level.odd;
        out->shift = level.shift;
        out->bits = level.bits;
        out->reciprocal = level.hasReciprocal ? &level.reciprocal : nullptr;
        return MP_OKAY;
    }

private:
    static constexpr int kLevels = 40;

    struct Level
    {
        mp_int power;
        mp_int odd;
        mp_int reciprocal;
        int shift = 0;
        int bits = 0;
        bool hasPower = false;
        bool hasReciprocal = false;
    };

    mp_err ensurePower(int k)
    {
        Level &level = m_levels[k];
        if (level.hasPower)
            return MP_OKAY;
        if (k > 0)
            TRY(ensurePower(k - 1));
        TRY(mp_init_multi(&level.power, &level.odd, nullptr));
        level.shift = kLimbDigits << k;
        mp_err err = MP_OKAY;
        if (k == 0)
            mp_set_u64(&level.odd, 3814697265625ULL); // 5^18
        else
            err = mp_sqr(&m_levels[k - 1].odd, &level.odd);
        if (err == MP_OKAY)
            err = mp_mul_2d(&level.odd, level.shift, &level.power);
        if (err != MP_OKAY) {
            mp_clear_multi(&level.power, &level.odd, nullptr);
            return err;
        }
        level.bits = mp_count_bits(&level.power);
        level.hasPower = true;
        return MP_OKAY;
    }

    Level m_levels[kLevels];
};

// Sets `out` to the digits' value from the bits of each digit, lowest first.
mp_err readPowerOfTwo(mp_int *out, const char *digits, qsizetype count, int radix)
{
    const int shift = bitsPerDigit(radix);
    const qsizetype bits = count * shift;
    const int size = int((bits + kDigitBits - 1) / kDigitBits);
    TRY(mp_grow(out, size));
    mp_digit *dp = out->dp;
    quint64 accumulator = 0;
    int accumulated = 0;
    int used = 0;
    for (qsizetype i = count - 1; i >= 0; --i) {
        accumulator |= quint64(digitValue(digits[i])) << accumulated;
        accumulated += shift;
        if (accumulated >= kDigitBits) {
            dp[used++] = mp_digit(accumulator & kDigitMask);
            accumulator >>= kDigitBits;
            accumulated -= kDigitBits;
        }
    }
    if (accumulated > 0)
        dp[used++] = mp_digit(accumulator);
    out->used = used;
    mp_clamp(out);
    return MP_OKAY;
}

// Reads limbs[0, count) (lowest first) by Horner's rule, straight into the
// digits of `out`.
mp_err readLimbsSimple(mp_int *out, const quint64 *limbs, int count)
{
    const int size = int((qint64(count) * 60 + kDigitBits - 1) / kDigitBits) + 1;
    TRY(mp_grow(out, size));
    mp_digit *dp = out->dp;
    int used = 0;
    for (int i = count - 1; i >= 0; --i) {
        unsigned __int128 carry = limbs[i];
        for (int j = 0; j < used; ++j) {
            carry += static_cast<unsigned __int128>(dp[j]) * kLimbBase;
            dp[j] = mp_digit(carry) & kDigitMask;
            carry >>= kDigitBits;
        }
        while (carry != 0) {
            dp[used++] = mp_digit(carry) & kDigitMask;
            carry >>= kDigitBits;
        }
    }
    out->used = used;
    out->sign = MP_ZPOS;
    mp_clamp(out);
    return MP_OKAY;
}

// Reads limbs[0, count) (lowest first): the upper part times 10^(18 * 2^k)
// plus the lower 2^k limbs.
mp_err readLimbs(mp_int *out, const quint64 *limbs, int count)
{
    if (count <= kReadBaseLimbs)
        return readLimbsSimple(out, limbs, count);
    int k = 0;
    while ((2 << k) < count)
        ++k;
    const int lowCount = 1 << k;
    Division::Divisor power;
    TRY(PowerCache::instance().power(k, false, &power));
    BigInt high;
    TRY(high.status());
    TRY(readLimbs(high.get(), limbs + lowCount, count - lowCount));
    TRY(readLimbs(out, limbs, lowCount));
    TRY(mp_mul(high.get(), power.odd, high.get()));
    TRY(mp_mul_2d(high.get(), power.shift, high.get()));
    return mp_add(out, high.get(), out);
}

mp_err readDecimal(mp_int *out, const char *digits, qsizetype count)
{
    const qsizetype limbCount = (count + kLimbDigits - 1) / kLimbDigits;
    std::vector<quint64> limbs(size_t(limbCount), 0);
    qsizetype end = count;
    for (qsizetype i = 0; i < limbCount; ++i) {
        const qsizetype begin = end > kLimbDigits ? end - kLimbDigits : 0;
        quint64 limb = 0;
        for (qsizetype j = begin; j < end; ++j)
            limb = limb * 10 + quint64(digits[j] - '0');
        limbs[size_t(i)] = limb;
        end = begin;
    }
    return readLimbs(out, limbs.data(), int(limbCount));
}

// Writes `limb` as exactly `width` digits ending at `end`, or with no leading
// zeros when `width` is 0. Returns where the digits begin.
char *writeLimb(quint64 limb, char *end, int width)
{
    char *p = end;
    if (width == 0) {
        do {
            *--p = char('0' + limb % 10);
            limb /= 10;
        } while (limb != 0);
        return p;
    }
    quint32 low = quint32(limb % 1000000000U);
    quint32 high = quint32(limb / 1000000000U);
    for (int i = 0; i < 9; ++i) {
        *--p = char('0' + low % 10);
        low /= 10;
    }
    for (int i = 0; i < 9; ++i) {
        *--p = char('0' + high % 10);
        high /= 10;
    }
    return p;
}

// Writes a small x by repeated division by 10^18, as `width` digits ending
// at `end` or with no leading zeros when `width` is 0.
char *writeSimple(const mp_int *x, char *end, qsizetype width)
{
    mp_digit digits[kWriteBaseDigits];
    int used = x->used;
    std::memcpy(digits, x->dp, size_t(used) * sizeof(mp_digit));
    char *p = end;
    while (used > 0) {
        quint64 remainder = 0;
        for (int i = used - 1; i >= 0; --i) {
            const unsigned __int128 current
                = (static_cast<unsigned __int128>(remainder) << kDigitBits) | digits[i];
            digits[i] = mp_digit(current / kLimbBase);
            remainder = quint64(current % kLimbBase);
        }
        while (used > 0 && digits[used - 1] == 0)
            --used;
        p = writeLimb(remainder, p, used == 0 ? 0 : kLimbDigits);
    }
    if (width > 0) {
        const qsizetype written = end - p;
        std::memset(p - (width - written), '0', size_t(width - written));
        p -= width - written;
    }
    return p;
}

// Writes 0 <= x < 10^(18 * 2^k) ending at `end`: as 18 * 2^k digits, or with
// no leading zeros when `top`. Sets `start` to where the digits begin.
mp_err writeDecimalPart(const mp_int *x, int k, char *end, bool top, char **start)
{
    if (x->used <= kWriteBaseDigits || k == 0) {
        *start = writeSimple(x, end, top ? 0 : qsizetype(kLimbDigits) << k);
        return MP_OKAY;
    }
    Division::Divisor power;
    TRY(PowerCache::instance().power(k - 1, true, &power));
    BigInt quotient, remainder;
    TRY(firstError(quotient, remainder));
    TRY(Division::divideBy(x, power, quotient.get(), remainder.get()));
    if (top && mp_iszero(quotient.get()))
        return writeDecimalPart(remainder.get(), k - 1, end, true, start);
    char *middle = nullptr;
    TRY(writeDecimalPart(remainder.get(), k - 1, end, false, &middle));
    return writeDecimalPart(quotient.get(), k - 1, middle, top, start);
}

mp_err writeDecimal(const mp_int *number, QByteArray *out)
{
    BigInt magnitude;
    TRY(magnitude.status());
    TRY(mp_abs(number, magnitude.get()));
    // floor(bits * 0.30103) + 1 is never below the count of decimal digits.
    const qint64 bits = mp_count_bits(number);
    const qsizetype digits = qsizetype(bits * 30103 / 100000 + 1);
    const qsizetype limbs = (digits + kLimbDigits - 1) / kLimbDigits;
    int k = 0;
    while ((qsizetype(1) << k) < limbs)
        ++k;
    const qsizetype sign = number->sign == MP_NEG ? 1 : 0;
    QByteArray text(sign + digits, Qt::Uninitialized);
    char *end = text.data() + text.size();
    char *start = nullptr;
    TRY(writeDecimalPart(magnitude.get(), k, end, true, &start));
    if (sign)
        *--start = '-';
    const qsizetype length = end - start;
    std::memmove(text.data(), start, size_t(length));
    text.truncate(length);
    *out = text;
    return MP_OKAY;
}

mp_err writePowerOfTwo(const mp_int *number, int radix, QByteArray *out)
{
    const int shift = bitsPerDigit(radix);
    const qint64 bits = mp_count_bits(number);
    const qsizetype count = qsizetype((bits + shift - 1) / shift);
    const qsizetype sign = number->sign == MP_NEG ? 1 : 0;
    QByteArray text(sign + count, Qt::Uninitialized);
    char *p = text.data();
    if (sign)
        *p++ = '-';
    const mp_digit mask = (mp_digit(1) << shift) - 1;
    const mp_digit *dp = number->dp;
    for (qsizetype i = count - 1; i >= 0; --i) {
        const qint64 position = qint64(i) * shift;
        const int index = int(position / kDigitBits);
        const int offset = int(position % kDigitBits);
        *p++ = kDigitChars[(dp[index] >> offset) & mask];
    }
    *out = text;
    return MP_OKAY;
}

mp_err readDigits(mp_int *out, const char *text, qsizetype length, int radix)
{
    if (radix != 10 && bitsPerDigit(radix) == 0)
        return MP_VAL;
    qsizetype end = 0;
    if (length > 0 && text[0] == '-')
        end = 1;
    const bool negative = end == 1;
    qsizetype first = end;
    while (end < length && digitValue(text[end]) < radix)
        ++end;
    while (first < end && text[first] == '0')
        ++first;
    const qsizetype count = end - first;
    if (count == 0)
        return MP_OKAY;
    if (count > kMaxTextDigits)
        return MP_MEM;
    if (radix == 10)
        TRY(readDecimal(out, text + first, count));
    else
        TRY(readPowerOfTwo(out, text + first, count, radix));
    out->sign = negative ? MP_NEG : MP_ZPOS;
    return MP_OKAY;
}

} // namespace

namespace NumberText {

mp_err powerOfTen(int k, Division::Divisor *out)
{
    return PowerCache::instance().power(k, true, out);
}

mp_err read(mp_int *out, const char *text, qsizetype length, int radix)
{
    mp_zero(out);
    mp_err err;
    try {
        err = readDigits(out, text, length, radix);
    } catch (const std::bad_alloc &) {
        err = MP_MEM;
    }
    if (err != MP_OKAY)
        mp_zero(out);
    return err;
}

mp_err write(const mp_int *number, int radix, QByteArray *out)
{
    out->clear();
    try {
        if (radix != 10 && bitsPerDigit(radix) == 0)
            return MP_VAL;
        if (mp_iszero(number)) {
            *out = QByteArrayLiteral("0");
            return MP_OKAY;
        }
        if (radix == 10)
            return writeDecimal(number, out);
        return writePowerOfTwo(number, radix, out);
    } catch (const std::bad_alloc &) {
        out->clear();
        return MP_MEM;
    }
}

} // namespace NumberText
