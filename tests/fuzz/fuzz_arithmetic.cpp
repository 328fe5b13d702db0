// Two numbers made from arbitrary bytes must divide, reduce and invert as
// the library's own mp_div, mp_mod and mp_invmod do, and no estimate of the
// division may be so far off that it needs the exact fallback.
#include <cstdint>
#include <cstdlib>

#include "arithmetic.h"
#include "bigint.h"
#include "division.h"

namespace {

void check(bool condition)
{
    if (!condition)
        abort();
}

void fromBytes(mp_int *out, const uint8_t *data, size_t size)
{
    check(mp_from_ubin(out, data, size) == MP_OKAY);
}

} // namespace

// The first byte chooses signs and shapes, the second where the rest splits
// between the dividend and the divisor.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t flags = data[0];
    const size_t rest = size - 2;
    const size_t divisorSize = rest * data[1] / 255;
    const uint8_t *divisorBytes = data + 2;
    const uint8_t *dividendBytes = divisorBytes + divisorSize;
    const size_t dividendSize = rest - divisorSize;

    BigInt a, b, power, expected, expectedRemainder, result;
    check(firstError(a, b, power, expected, expectedRemainder) == MP_OKAY);
    check(result.status() == MP_OKAY);
    fromBytes(b.get(), divisorBytes, divisorSize);
    fromBytes(a.get(), dividendBytes, dividendSize);
    // Divisors just below a power of two: full digits of the library.
    if (flags & 4) {
        check(mp_2expt(power.get(), int(divisorSize) * 8) == MP_OKAY);
        check(mp_sub(power.get(), b.get(), b.get()) == MP_OKAY);
    }
    // Dividends next to a multiple of the divisor.
    if (flags & 8) {
        check(mp_mul(a.get(), b.get(), power.get()) == MP_OKAY);
        check(mp_add_d(power.get(), flags >> 4, a.get()) == MP_OKAY);
        if (flags & 16)
            check(mp_sub_d(a.get(), 1, a.get()) == MP_OKAY);
    }
    if ((flags & 1) && !mp_iszero(a.get()))
        check(mp_neg(a.get(), a.get()) == MP_OKAY);
    if ((flags & 2) && !mp_iszero(b.get()))
        check(mp_neg(b.get(), b.get()) == MP_OKAY);

    const unsigned long long fallbacks = Division::exactFallbacks();
    using Arithmetic::Outcome;
    if (mp_iszero(b.get())) {
        check(Arithmetic::apply(Arithmetic::Divide, a.get(), b.get(), result.get())
              == Outcome::DivisionByZero);
        check(Arithmetic::apply(Arithmetic::Modulo, a.get(), b.get(), result.get())
              == Outcome::ModuloByZero);
    } else {
        check(mp_div(a.get(), b.get(), expected.get(), expectedRemainder.get()) == MP_OKAY);
        check(Arithmetic::apply(Arithmetic::Divide, a.get(), b.get(), result.get())
              == Outcome::Done);
        check(mp_cmp(result.get(), expected.get()) == MP_EQ);
        check(Division::divide(a.get(), b.get(), nullptr, result.get()) == MP_OKAY);
        check(mp_cmp(result.get(), expectedRemainder.get()) == MP_EQ);
        check(mp_mod(a.get(), b.get(), expected.get()) == MP_OKAY);
        check(Arithmetic::apply(Arithmetic::Modulo, a.get(), b.get(), result.get())
              == Outcome::Done);
        check(mp_cmp(result.get(), expected.get()) == MP_EQ);
    }
    check(Division::exactFallbacks() == fallbacks);

    mp_set(result.get(), 42);
    const Outcome outcome = Arithmetic::apply(Arithmetic::Inverse, a.get(), b.get(), result.get());
    if (mp_cmp_d(b.get(), 2) == MP_LT) {
        check(outcome == Outcome::ModulusTooSmall);
        check(mp_cmp_d(result.get(), 42) == MP_EQ);
        return 0;
    }
    check(mp_mod(a.get(), b.get(), power.get()) == MP_OKAY);
    const mp_err library = mp_invmod(power.get(), b.get(), expected.get());
    if (library == MP_VAL) {
        check(outcome == Outcome::NoInverse);
        check(mp_cmp_d(result.get(), 42) == MP_EQ);
    } else {
        check(library == MP_OKAY && outcome == Outcome::Done);
        check(mp_cmp(result.get(), expected.get()) == MP_EQ);
    }
    return 0;
}
