#include "numbertext.h"
#include "bigint.h"

#include <climits>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

// The library's own conversion is quadratic in the length of the number, which
// makes numbers of a million digits take minutes. Here radixes 2, 8 and 16 go
// straight to and from the bits, and radix 10 splits the number by powers of
// 10^18 so that the cost is that of a few large multiplications.

namespace {

constexpr int kDigitBits = MP_DIGIT_BIT;
constexpr mp_digit kDigitMask = MP_MASK;

// Radix 10 is handled in limbs of 18 decimal digits, which fit a machine word.
constexpr int kLimbDigits = 18;
constexpr quint64 kLimbBase = 1000000000000000000ULL;

// Below these sizes (in digits of the library) the simple quadratic methods
// are faster than the recursive ones.
constexpr int kReadBaseLimbs = 32;
constexpr int kWriteBaseDigits = 24;
constexpr int kBarrettDigits = 120;
constexpr int kReciprocalBaseDigits = 128;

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

#define TRY(expression) \
    do { \
        const mp_err tryErr = (expression); \
        if (tryErr != MP_OKAY) \
            return tryErr; \
    } while (false)

// Approximates floor(2^(2 * bits) / d) for d = odd * 2^shift of exactly
// `bits` bits, to within a few units: halves the precision, then one Newton
// step. The factor 2^shift keeps the multiplications smaller.
mp_err reciprocal(const mp_int *odd, int shift, int bits, mp_int *out)
{
    const int half = bits / 2 + 32; // with 32 bits to spare, only rounding errors remain
    if (odd->used <= kReciprocalBaseDigits || bits - half < shift) {
        BigInt numerator;
        TRY(numerator.status());
        TRY(mp_2expt(numerator.get(), 2 * bits - shift));
        return mp_div(numerator.get(), odd, out, nullptr);
    }
    BigInt top, topReciprocal, error, correction;
    TRY(top.status());
    TRY(topReciprocal.status());
    TRY(error.status());
    TRY(correction.status());
    TRY(mp_div_2d(odd, bits - half - shift, top.get(), nullptr));
    TRY(reciprocal(top.get(), 0, half, topReciprocal.get()));
    // error = 2^(bits + half) - d * topReciprocal, small and of either sign
    TRY(mp_mul(odd, topReciprocal.get(), error.get()));
    TRY(mp_mul_2d(error.get(), shift, error.get()));
    TRY(mp_2expt(correction.get(), bits + half));
    TRY(mp_sub(correction.get(), error.get(), error.get()));
    // out = topReciprocal * 2^(bits - half) + topReciprocal * error / 2^(2 half),
    // where the lowest half - 8 bits of the error change the sum by under 1/64
    const int dropped = half - 8;
    TRY(mp_div_2d(error.get(), dropped, error.get(), nullptr));
    TRY(mp_mul(topReciprocal.get(), error.get(), correction.get()));
    TRY(mp_div_2d(correction.get(), 2 * half - dropped, correction.get(), nullptr));
    TRY(mp_mul_2d(topReciprocal.get(), bits - half, out));
    return mp_add(out, correction.get(), out);
}

// The powers 10^(18 * 2^k) = 5^(18 * 2^k) * 2^(18 * 2^k) and their
// reciprocals, computed once and kept for later conversions; they are freed
// at exit.
class PowerCache
{
public:
    struct Power
    {
        const mp_int *value;
        const mp_int *odd; // value = odd * 2^shift
        int shift;
        int bits;
        const mp_int *reciprocal; // null where plain division is faster
    };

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

    mp_err power(int k, bool withReciprocal, Power *out)
    {
        if (k < 0 || k >= kLevels)
            return MP_VAL;
        const std::lock_guard<std::mutex> lock(m_mutex);
        TRY(ensurePower(k));
        Level &level = m_levels[k];
        if (withReciprocal && !level.hasReciprocal && level.power.used >= kBarrettDigits) {
            TRY(mp_init(&level.reciprocal));
            const mp_err err = reciprocal(&level.odd, level.shift, level.bits, &level.reciprocal);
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

    std::mutex m_mutex;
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
    PowerCache::Power power;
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
        p = writeLimb(remainder, p, used == 0 && width == 0 ? 0 : kLimbDigits);
    }
    if (width > 0) {
        const qsizetype written = end - p;
        std::memset(p - (width - written), '0', size_t(width - written));
        p -= width - written;
    }
    return p;
}

// Quotient and remainder of x < power^2 by the power, through its reciprocal
// where it has one (Barrett's method).
mp_err divideByPower(const mp_int *x, const PowerCache::Power &power, mp_int *quotient,
                     mp_int *remainder)
{
    if (!power.reciprocal)
        return mp_div(x, power.value, quotient, remainder);
    const int p = power.bits;
    const int xBits = mp_count_bits(x);
    if (xBits < p) {
        mp_zero(quotient);
        return mp_copy(x, remainder);
    }
    BigInt product, truncated;
    TRY(product.status());
    TRY(truncated.status());
    // The quotient has at most m bits; with a short quotient both factors are
    // cut to m + 16 bits, which costs an error of a unit or two at most.
    const int m = xBits - p + 1;
    const int guard = 16;
    if (m + guard <= p + 1) {
        TRY(mp_div_2d(x, xBits - m - guard, product.get(), nullptr));
        TRY(mp_div_2d(power.reciprocal, p + 1 - m - guard, truncated.get(), nullptr));
        TRY(mp_mul(product.get(), truncated.get(), product.get()));
        TRY(mp_div_2d(product.get(), m + 2 * guard, quotient, nullptr));
    } else {
        TRY(mp_div_2d(x, p - 1, product.get(), nullptr));
        TRY(mp_mul(product.get(), power.reciprocal, product.get()));
        TRY(mp_div_2d(product.get(), p + 1, quotient, nullptr));
    }
    // The true remainder lies within a few times the power of zero, so only
    // the lowest p + 8 bits of x - quotient * power are needed: those of the
    // quotient's low bits times the odd factor, shifted.
    const int low = p + 8;
    TRY(mp_mod_2d(quotient, low - power.shift, truncated.get()));
    TRY(mp_mul(truncated.get(), power.odd, product.get()));
    TRY(mp_mul_2d(product.get(), power.shift, product.get()));
    TRY(mp_mod_2d(product.get(), low, product.get()));
    TRY(mp_mod_2d(x, low, remainder));
    TRY(mp_sub(remainder, product.get(), remainder));
    if (mp_count_bits(remainder) >= low - 1) {
        TRY(mp_2expt(truncated.get(), low));
        if (remainder->sign == MP_NEG)
            TRY(mp_add(remainder, truncated.get(), remainder));
        else
            TRY(mp_sub(remainder, truncated.get(), remainder));
    }
    for (int i = 0; i < 16 && remainder->sign == MP_NEG; ++i) {
        TRY(mp_add(remainder, power.value, remainder));
        TRY(mp_sub_d(quotient, 1, quotient));
    }
    for (int i = 0; i < 16 && mp_cmp_mag(remainder, power.value) != MP_LT; ++i) {
        TRY(mp_sub(remainder, power.value, remainder));
        TRY(mp_add_d(quotient, 1, quotient));
    }
    // Never taken unless the estimate is far off; then exact division.
    if (remainder->sign == MP_NEG || mp_cmp_mag(remainder, power.value) != MP_LT)
        return mp_div(x, power.value, quotient, remainder);
    return MP_OKAY;
}

// Writes 0 <= x < 10^(18 * 2^k) ending at `end`: as 18 * 2^k digits, or with
// no leading zeros when `top`. Sets `start` to where the digits begin.
mp_err writeDecimalPart(const mp_int *x, int k, char *end, bool top, char **start)
{
    if (x->used <= kWriteBaseDigits || k == 0) {
        *start = writeSimple(x, end, top ? 0 : qsizetype(kLimbDigits) << k);
        return MP_OKAY;
    }
    PowerCache::Power power;
    TRY(PowerCache::instance().power(k - 1, true, &power));
    BigInt quotient, remainder;
    TRY(quotient.status());
    TRY(remainder.status());
    TRY(divideByPower(x, power, quotient.get(), remainder.get()));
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
    const int used = number->used;
    for (qsizetype i = count - 1; i >= 0; --i) {
        const qint64 position = qint64(i) * shift;
        const int index = int(position / kDigitBits);
        const int offset = int(position % kDigitBits);
        mp_digit value = dp[index] >> offset;
        if (offset + shift > kDigitBits && index + 1 < used)
            value |= dp[index + 1] << (kDigitBits - offset);
        *p++ = kDigitChars[value & mask];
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
    out->sign = negative && !mp_iszero(out) ? MP_NEG : MP_ZPOS;
    return MP_OKAY;
}

} // namespace

namespace NumberText {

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
