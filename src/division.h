#ifndef DIVISION_H
#define DIVISION_H

#include <tommath.h>

// Division of big integers at the cost of a few multiplications, where the
// library's schoolbook division is quadratic in the length of the quotient:
// Newton's reciprocal and Barrett's quotient estimate, corrected to the exact
// result. Shared by the text conversion (powers of ten) and by Div and Mod.
// The estimates are declared here so that tests can hold them to their bounds.
namespace Division {

// Where the methods change, in digits of the library; measured with the
// benchmark (the library's division costs a pass over the dividend for each
// digit of the quotient).
constexpr int kReciprocalBaseDigits = 16; // shorter reciprocals by mp_div
constexpr int kBarrettDigits = 8;         // shorter divisors by blocks through mp_div
constexpr int kSchoolBlockDigits = 16;    // the least block given to mp_div
// With a quotient no longer than the divisor, shorter divisors by mp_div
// alone: there the reciprocal would cost as much as the division.
constexpr int kOneBlockBarrettDigits = 32;
// A short quotient is estimated from this many digits of the divisor beyond
// its own length, which keeps the estimate within a unit.
constexpr int kShortGuardDigits = 2;

// A divisor d = odd * 2^shift of exactly `bits` bits, with an approximation
// of floor(2^(2 * bits) / d), or null where plain division is faster.
struct Divisor
{
    const mp_int *value;
    const mp_int *odd;
    int shift;
    int bits;
    const mp_int *reciprocal;
};

// Approximates floor(2^(2 * bits) / d) for d = odd * 2^shift of exactly
// `bits` bits: never below it, at most a unit above.
mp_err reciprocal(const mp_int *odd, int shift, int bits, mp_int *out);

// Barrett's estimate of floor(x / d) for 0 <= x < 2^(2 * d.bits), within
// a unit or two of it and nearly always exact. Needs the divisor's
// reciprocal.
mp_err estimateQuotient(const mp_int *x, const Divisor &d, mp_int *quotient);

// Quotient and remainder of 0 <= x < 2^(2 * d.bits) by d: the estimate,
// corrected by a few additions.
mp_err divideBy(const mp_int *x, const Divisor &d, mp_int *quotient, mp_int *remainder);

// Estimates floor(a / b) for 0 < b <= a with a quotient much shorter than b
// from the leading digits of both: never below it, at most a unit above.
mp_err estimateShortQuotient(const mp_int *a, const mp_int *b, mp_int *quotient);

// As mp_div: the quotient truncated toward zero and the remainder with the
// sign of `a`. Either output may be null; neither may be `a` or `b`.
mp_err divide(const mp_int *a, const mp_int *b, mp_int *quotient, mp_int *remainder);

// How often an estimate was so far off that exact division had to take
// over; meant to stay zero.
unsigned long long exactFallbacks();

} // namespace Division

#endif // DIVISION_H
