#include "division.h"
#include "bigint.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kDigitBits = MP_DIGIT_BIT;

using namespace Division;

unsigned long long fallbacks = 0;

// The magnitude of `number` without a copy; read only.
mp_int magnitude(const mp_int *number)
{
    mp_int view = *number;
    view.sign = MP_ZPOS;
    return view;
}

mp_err divideMagnitudes(const mp_int *a, const mp_int *b, mp_int *quotient, mp_int *remainder);

// Sets `out` to digits [first, first + count) of x, zeros beyond its end.
// `out` must have room for `count` digits.
void takeDigits(const mp_int *x, int first, int count, mp_int *out)
{
    const int available = std::clamp(x->used - first, 0, count);
    if (available > 0)
        std::memcpy(out->dp, x->dp + first, size_t(available) * sizeof(mp_digit));
    // The library keeps the digits above `used` zero.
    if (out->used > available)
        std::fill(out->dp + available, out->dp + out->used, mp_digit(0));
    out->used = available;
    out->sign = MP_ZPOS;
    mp_clamp(out);
}

// a / b with the quotient much shorter than b: the estimate from the
// leading digits, then the exact remainder and a correction.
mp_err divideShort(const mp_int *a, const mp_int *b, mp_int *quotient, mp_int *remainder)
{
    TRY(Division::estimateShortQuotient(a, b, quotient));
    BigInt product;
    TRY(product.status());
    TRY(mp_mul(quotient, b, product.get()));
    TRY(mp_sub(a, product.get(), remainder));
    for (int i = 0; i < 4 && remainder->sign == MP_NEG; ++i) {
        TRY(mp_add(remainder, b, remainder));
        TRY(mp_sub_d(quotient, 1, quotient));
    }
    // The estimate is never too small: no correction upward.
    if (remainder->sign == MP_NEG || mp_cmp_mag(remainder, b) != MP_LT) {
        ++fallbacks;
        return mp_div(a, b, quotient, remainder);
    }
    return MP_OKAY;
}

// a / b for an odd b of two digits or more, like long division with blocks
// of digits in place of digits: each step divides a number below b * block
// by b, through b's reciprocal where b is long.
mp_err divideInBlocks(const mp_int *a, const mp_int *b, mp_int *quotient, mp_int *remainder)
{
    const int k = b->used;
    // b shifted to fill its top digit, so that its reciprocal has whole digits.
    const int shift = (kDigitBits - mp_count_bits(b) % kDigitBits) % kDigitBits;
    BigInt normal, shifted, inverse, part, partQuotient, rest;
    TRY(firstError(normal, shifted, inverse, part, partQuotient, rest));
    TRY(mp_mul_2d(b, shift, normal.get()));
    TRY(mp_mul_2d(a, shift, shifted.get()));
    const bool barrett = k >= kBarrettDigits;
    if (barrett)
        TRY(Division::reciprocal(b, shift, k * kDigitBits, inverse.get()));
    const Division::Divisor divisor = { normal.get(), b, shift, k * kDigitBits,
                                        barrett ? inverse.get() : nullptr };
    // Barrett's estimate needs parts below 2^(2 * bits): blocks of k digits.
    const int width = barrett ? k : std::max(k, kSchoolBlockDigits);
    const int n = shifted.get()->used;
    // Enough blocks to leave at most k - 1 digits above them, which are below
    // b: one block fewer leaves k on a block boundary, and a quotient too
    // long for its block.
    const int blocks = (n - k + 1 + width - 1) / width;
    TRY(mp_grow(part.get(), width + k));
    TRY(mp_grow(rest.get(), k));
    TRY(mp_grow(quotient, blocks * width));
    takeDigits(shifted.get(), blocks * width, k, rest.get());
    mp_zero(quotient);
    std::fill(quotient->dp, quotient->dp + blocks * width, mp_digit(0));
    for (int j = blocks - 1; j >= 0; --j) {
        // part = rest * 2^(width digits) + block j; rest < b.
        mp_int *x = part.get();
        takeDigits(shifted.get(), j * width, width, x);
        if (!mp_iszero(rest.get())) {
            std::fill(x->dp + x->used, x->dp + width, mp_digit(0));
            std::memcpy(x->dp + width, rest.get()->dp, size_t(rest.get()->used) * sizeof(mp_digit));
            x->used = width + rest.get()->used;
        }
        TRY(Division::divideBy(x, divisor, partQuotient.get(), rest.get()));
        std::memcpy(quotient->dp + j * width, partQuotient.get()->dp,
                    size_t(partQuotient.get()->used) * sizeof(mp_digit));
    }
    quotient->used = blocks * width;
    mp_clamp(quotient);
    return mp_div_2d(rest.get(), shift, remainder, nullptr);
}

// a / b for a >= 0 and b > 0; `quotient` and `remainder` are neither.
mp_err divideMagnitudes(const mp_int *a, const mp_int *b, mp_int *quotient, mp_int *remainder)
{
    if (mp_cmp_mag(a, b) == MP_LT) {
        mp_zero(quotient);
        return mp_copy(a, remainder);
    }
    if (b->used == 1) {
        mp_digit low = 0;
        TRY(mp_div_d(a, b->dp[0], quotient, &low));
        mp_set(remainder, low);
        return MP_OKAY;
    }
    const int quotientDigits = a->used - b->used + 1;
    // A power of two in b would only lengthen the reciprocal's work: divide
    // by the odd part and put the low bits of a back into the remainder.
    const int zeros = mp_cnt_lsb(b);
    if (zeros > 0) {
        BigInt high, odd, low;
        TRY(firstError(high, odd, low));
        TRY(mp_div_2d(a, zeros, high.get(), low.get()));
        TRY(mp_div_2d(b, zeros, odd.get(), nullptr));
        TRY(divideMagnitudes(high.get(), odd.get(), quotient, remainder));
        TRY(mp_mul_2d(remainder, zeros, remainder));
        return mp_add(remainder, low.get(), remainder);
    }
    if (quotientDigits + kShortGuardDigits < b->used)
        return divideShort(a, b, quotient, remainder);
    // A single block by a short divisor: its reciprocal would cost as much.
    if (quotientDigits <= b->used + 1 && b->used < kOneBlockBarrettDigits)
        return mp_div(a, b, quotient, remainder);
    return divideInBlocks(a, b, quotient, remainder);
}

} // namespace

namespace Division {

mp_err reciprocal(const mp_int *odd, int shift, int bits, mp_int *out)
{
    // Halves the precision, then one Newton step. The factor 2^shift keeps
    // the multiplications smaller.
    const int half = bits / 2 + 32; // with 32 bits to spare, only rounding errors remain
    if (odd->used <= kReciprocalBaseDigits || bits - half < shift) {
        BigInt numerator;
        TRY(numerator.status());
        TRY(mp_2expt(numerator.get(), 2 * bits - shift));
        return mp_div(numerator.get(), odd, out, nullptr);
    }
    BigInt top, topReciprocal, error, correction;
    TRY(firstError(top, topReciprocal, error, correction));
    TRY(mp_div_2d(odd, bits - half - shift, top.get(), nullptr));
    TRY(reciprocal(top.get(), 0, half, topReciprocal.get()));
    // out = topReciprocal * 2^(bits - half) + topReciprocal * error / 2^(2 half)
    // for error = 2^(bits + half) - d * topReciprocal, small and of either
    // sign, falls short of 2^(2 bits) / d by under 2^-58. The error is cut to
    // units of 2^(half - 8), each worth between 1/256 and 1/128 in the sum;
    // two units, put into the power of two, make up for the cut and the
    // shortfall, so the sum lies above the exact quotient by under 3/128 and
    // its floor is the quotient's floor or a unit above.
    const int dropped = half - 8;
    TRY(mp_mul(odd, topReciprocal.get(), error.get()));
    TRY(mp_mul_2d(error.get(), shift, error.get()));
    TRY(mp_2expt(correction.get(), bits + half));
    const int twoUnits = dropped + 1;
    correction.get()->dp[twoUnits / kDigitBits] |= mp_digit(1) << (twoUnits % kDigitBits);
    TRY(mp_sub(correction.get(), error.get(), error.get()));
    TRY(mp_div_2d(error.get(), dropped, error.get(), nullptr));
    TRY(mp_mul(topReciprocal.get(), error.get(), correction.get()));
    // The shift cuts a negative correction toward zero, up: one down gives its
    // floor, or one less where nothing was cut, which still leaves out above.
    const bool cutUp = correction.get()->sign == MP_NEG;
    TRY(mp_div_2d(correction.get(), 2 * half - dropped, correction.get(), nullptr));
    if (cutUp)
        TRY(mp_sub_d(correction.get(), 1, correction.get()));
    TRY(mp_mul_2d(topReciprocal.get(), bits - half, out));
    return mp_add(out, correction.get(), out);
}

mp_err estimateQuotient(const mp_int *x, const Divisor &d, mp_int *quotient)
{
    if (!d.reciprocal)
        return MP_VAL;
    const int p = d.bits;
    const int xBits = mp_count_bits(x);
    if (xBits < p) {
        mp_zero(quotient);
        return MP_OKAY;
    }
    BigInt product, truncated;
    TRY(firstError(product, truncated));
    // The quotient has at most m bits; with a short quotient both factors are
    // cut to m + 16 bits, which costs an error of a unit in rare cases.
    const int m = xBits - p + 1;
    const int guard = 16;
    if (m + guard <= p + 1) {
        TRY(mp_div_2d(x, xBits - m - guard, product.get(), nullptr));
        TRY(mp_div_2d(d.reciprocal, p + 1 - m - guard, truncated.get(), nullptr));
        TRY(mp_mul(product.get(), truncated.get(), product.get()));
        return mp_div_2d(product.get(), m + 2 * guard, quotient, nullptr);
    }
    TRY(mp_div_2d(x, p - 1, product.get(), nullptr));
    TRY(mp_mul(product.get(), d.reciprocal, product.get()));
    return mp_div_2d(product.get(), p + 1, quotient, nullptr);
}

mp_err divideBy(const mp_int *x, const Divisor &d, mp_int *quotient, mp_int *remainder)
{
    if (!d.reciprocal)
        return mp_div(x, d.value, quotient, remainder);
    if (mp_count_bits(x) < d.bits) {
        mp_zero(quotient);
        return mp_copy(x, remainder);
    }
    TRY(estimateQuotient(x, d, quotient));
    BigInt product, truncated;
    TRY(firstError(product, truncated));
    // The true remainder lies within a few times d of zero, so only the
    // lowest p + 8 bits of x - quotient * d are needed: those of the
    // quotient's low bits times the odd factor, shifted. Where that cuts
    // less than a digit off the quotient, as for any divisor with a short
    // power of two, the remainder is taken whole at the same cost: then the
    // fallback below catches any estimate.
    const int low = d.bits + 8;
    const int quotientBits = mp_count_bits(quotient);
    if (quotientBits > mp_count_bits(x) - d.bits + 1) {
        ++fallbacks;
        return mp_div(x, d.value, quotient, remainder);
    }
    const bool whole = quotientBits <= low - d.shift + kDigitBits;
    if (whole) {
        TRY(mp_mul(quotient, d.odd, product.get()));
        TRY(mp_mul_2d(product.get(), d.shift, product.get()));
        TRY(mp_sub(x, product.get(), remainder));
    } else {
        TRY(mp_mod_2d(quotient, low - d.shift, truncated.get()));
        TRY(mp_mul(truncated.get(), d.odd, product.get()));
        TRY(mp_mul_2d(product.get(), d.shift, product.get()));
        TRY(mp_mod_2d(product.get(), low, product.get()));
        TRY(mp_mod_2d(x, low, remainder));
        TRY(mp_sub(remainder, product.get(), remainder));
    }
    if (!whole && mp_count_bits(remainder) >= low - 1) {
        TRY(mp_2expt(truncated.get(), low));
        if (remainder->sign == MP_NEG)
            TRY(mp_add(remainder, truncated.get(), remainder));
        else
            TRY(mp_sub(remainder, truncated.get(), remainder));
    }
    for (int i = 0; i < 16 && remainder->sign == MP_NEG; ++i) {
        TRY(mp_add(remainder, d.value, remainder));
        TRY(mp_sub_d(quotient, 1, quotient));
    }
    for (int i = 0; i < 16 && mp_cmp_mag(remainder, d.value) != MP_LT; ++i) {
        TRY(mp_sub(remainder, d.value, remainder));
        TRY(mp_add_d(quotient, 1, quotient));
    }
    // Never taken unless the estimate is far off; then exact division.
    if (remainder->sign == MP_NEG || mp_cmp_mag(remainder, d.value) != MP_LT) {
        ++fallbacks;
        return mp_div(x, d.value, quotient, remainder);
    }
    return MP_OKAY;
}

mp_err estimateShortQuotient(const mp_int *a, const mp_int *b, mp_int *quotient)
{
    BigInt aTop, bTop, rest;
    TRY(firstError(aTop, bTop, rest));
    const mp_int aView = magnitude(a);
    const mp_int bView = magnitude(b);
    // With the same low digits of both dropped, aTop / bTop is at least
    // a / b, and above it by under a / b^2 of the divisor's top: less than
    // a unit while b keeps two digits more than the quotient.
    const int quotientDigits = std::max(a->used - b->used + 1, 1);
    const int dropped = std::max(b->used - quotientDigits - kShortGuardDigits, 0);
    TRY(mp_copy(&aView, aTop.get()));
    TRY(mp_copy(&bView, bTop.get()));
    mp_rshd(aTop.get(), dropped);
    mp_rshd(bTop.get(), dropped);
    if (mp_iszero(bTop.get()))
        return MP_VAL;
    return divideMagnitudes(aTop.get(), bTop.get(), quotient, rest.get());
}

mp_err divide(const mp_int *a, const mp_int *b, mp_int *quotient, mp_int *remainder)
{
    if (mp_iszero(b))
        return MP_VAL;
    BigInt q, r;
    TRY(firstError(q, r));
    const mp_int aView = magnitude(a);
    const mp_int bView = magnitude(b);
    TRY(divideMagnitudes(&aView, &bView, q.get(), r.get()));
    if (!mp_iszero(q.get()) && a->sign != b->sign)
        q.get()->sign = MP_NEG;
    if (!mp_iszero(r.get()))
        r.get()->sign = a->sign;
    if (quotient)
        mp_exch(q.get(), quotient);
    if (remainder)
        mp_exch(r.get(), remainder);
    return MP_OKAY;
}

unsigned long long exactFallbacks()
{
    return fallbacks;
}

} // namespace Division
