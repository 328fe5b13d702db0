#include "modularinverse.h"
#include "bigint.h"
#include "division.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kDigitBits = MP_DIGIT_BIT;
constexpr mp_digit kDigitMask = MP_MASK;

using Wide = __int128;
using UnsignedWide = unsigned __int128;

// The leading bits taken at a time, two digits' worth, and the bound on
// the cofactors, which keeps a cofactor times a digit plus another such
// product within a Wide.
constexpr int kLeadingBits = 124;
constexpr Wide kCofactorLimit = Wide(1) << 62;

// floor(x / 2^shift) for x < 2^(shift + 124).
Wide leadingBits(const mp_int *x, int shift)
{
    const int index = shift / kDigitBits;
    const int offset = shift % kDigitBits;
    if (index >= x->used)
        return 0;
    UnsignedWide value = x->dp[index] >> offset;
    if (index + 1 < x->used)
        value |= UnsignedWide(x->dp[index + 1]) << (kDigitBits - offset);
    if (index + 2 < x->used)
        value |= UnsignedWide(x->dp[index + 2]) << (2 * kDigitBits - offset);
    if (index + 3 < x->used && 3 * kDigitBits - offset < 128)
        value |= UnsignedWide(x->dp[index + 3]) << (3 * kDigitBits - offset);
    return Wide(value);
}

// n / d for 0 <= n and 0 < d, in a machine word where both fit.
inline Wide quotientOf(Wide n, Wide d)
{
    if ((n >> 64) == 0 && (d >> 64) == 0)
        return Wide(uint64_t(n) / uint64_t(d));
    return n / d;
}

// The Euclidean steps that the leading bits of both numbers decide alone,
// as the matrix taking (r0, r1) to (r_j, r_(j+1)) after them (Knuth's
// Algorithm L), stopped before a cofactor reaches its bound. No step at all
// when b is 0.
struct Steps
{
    int64_t a = 1;
    int64_t b = 0;
    int64_t c = 0;
    int64_t d = 1;
    bool odd = false; // an odd number of steps
};

Steps leadingSteps(Wide x, Wide y)
{
    Steps s;
    for (;;) {
        const Wide low = y + s.c;
        const Wide high = y + s.d;
        if (low <= 0 || high <= 0)
            break;
        const Wide q = quotientOf(x + s.a, low);
        if (q >= kCofactorLimit || q != quotientOf(x + s.b, high))
            break;
        const Wide c = s.a - q * s.c;
        const Wide d = s.b - q * s.d;
        if (c >= kCofactorLimit || c <= -kCofactorLimit || d >= kCofactorLimit
            || d <= -kCofactorLimit)
            break;
        const Wide rest = x - q * y;
        s.a = s.c;
        s.b = s.d;
        s.c = int64_t(c);
        s.d = int64_t(d);
        x = y;
        y = rest;
        s.odd = !s.odd;
    }
    return s;
}

inline mp_digit digitAt(const mp_int *x, int i)
{
    return i < x->used ? x->dp[i] : 0;
}

// out0 = a * x + b * y and out1 = c * x + d * y in one pass, both known to
// be at least zero.
mp_err combine(const mp_int *x, const mp_int *y, int64_t a, int64_t b, int64_t c, int64_t d,
               mp_int *out0, mp_int *out1)
{
    const int n = std::max(x->used, y->used);
    const int oldUsed0 = out0->used;
    const int oldUsed1 = out1->used;
    TRY(mp_grow(out0, n + 2));
    TRY(mp_grow(out1, n + 2));
    mp_digit *dp0 = out0->dp;
    mp_digit *dp1 = out1->dp;
    Wide carry0 = 0;
    Wide carry1 = 0;
    const auto step = [&](int i, mp_digit xDigit, mp_digit yDigit) {
        carry0 += a * Wide(xDigit) + b * Wide(yDigit);
        carry1 += c * Wide(xDigit) + d * Wide(yDigit);
        dp0[i] = mp_digit(carry0) & kDigitMask;
        dp1[i] = mp_digit(carry1) & kDigitMask;
        carry0 >>= kDigitBits;
        carry1 >>= kDigitBits;
    };
    // Where both have digits no bounds are checked: this loop is the
    // inverse's inner loop.
    const int common = std::min(x->used, y->used);
    for (int i = 0; i < common; ++i)
        step(i, x->dp[i], y->dp[i]);
    for (int i = common; i < n; ++i)
        step(i, digitAt(x, i), digitAt(y, i));
    if (carry0 < 0 || carry1 < 0)
        return MP_ERR;
    int used0 = n;
    int used1 = n;
    for (; carry0 != 0; carry0 >>= kDigitBits)
        dp0[used0++] = mp_digit(carry0) & kDigitMask;
    for (; carry1 != 0; carry1 >>= kDigitBits)
        dp1[used1++] = mp_digit(carry1) & kDigitMask;
    // The library keeps the digits above `used` zero.
    std::fill(dp0 + used0, dp0 + std::max(used0, oldUsed0), mp_digit(0));
    std::fill(dp1 + used1, dp1 + std::max(used1, oldUsed1), mp_digit(0));
    out0->used = used0;
    out1->used = used1;
    out0->sign = MP_ZPOS;
    out1->sign = MP_ZPOS;
    mp_clamp(out0);
    mp_clamp(out1);
    return MP_OKAY;
}

} // namespace

namespace ModularInverse {

mp_err compute(const mp_int *a, const mp_int *m, mp_int *out)
{
    // The remainders r0 > r1 of Euclid's algorithm on m and a, and the
    // magnitudes of t0, t1 with r = t * a (mod m); the t alternate in sign.
    BigInt r0, r1, t0, t1, spare0, spare1, quotient;
    TRY(firstError(r0, r1, t0, t1, spare0, spare1, quotient));
    TRY(mp_copy(m, r0.get()));
    TRY(mp_copy(a, r1.get()));
    mp_set(t1.get(), 1);
    bool t1Negative = false;
    while (!mp_iszero(r1.get())) {
        const int shift = std::max(mp_count_bits(r0.get()) - kLeadingBits, 0);
        const Steps s = leadingSteps(leadingBits(r0.get(), shift), leadingBits(r1.get(), shift));
        if (s.b == 0) {
            // The leading bits decide nothing: one step at full length.
            TRY(Division::divide(r0.get(), r1.get(), quotient.get(), spare0.get()));
            mp_exch(r0.get(), r1.get());
            mp_exch(r1.get(), spare0.get());
            TRY(mp_mul(quotient.get(), t1.get(), spare1.get()));
            TRY(mp_add(spare1.get(), t0.get(), spare1.get()));
            mp_exch(t0.get(), t1.get());
            mp_exch(t1.get(), spare1.get());
            t1Negative = !t1Negative;
            continue;
        }
        TRY(combine(r0.get(), r1.get(), s.a, s.b, s.c, s.d, spare0.get(), spare1.get()));
        mp_exch(r0.get(), spare0.get());
        mp_exch(r1.get(), spare1.get());
        // The cofactors alternate in sign as the t do, so magnitudes add.
        TRY(combine(t0.get(), t1.get(), s.a < 0 ? -s.a : s.a, s.b < 0 ? -s.b : s.b,
                    s.c < 0 ? -s.c : s.c, s.d < 0 ? -s.d : s.d, spare0.get(), spare1.get()));
        mp_exch(t0.get(), spare0.get());
        mp_exch(t1.get(), spare1.get());
        if (s.odd)
            t1Negative = !t1Negative;
    }
    if (mp_cmp_d(r0.get(), 1) != MP_EQ)
        return MP_VAL;
    // t0 has the sign opposite to t1's.
    if (!t1Negative)
        return mp_sub(m, t0.get(), out);
    mp_exch(t0.get(), out);
    return MP_OKAY;
}

} // namespace ModularInverse
