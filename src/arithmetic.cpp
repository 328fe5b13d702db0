#include "arithmetic.h"
#include "bigint.h"
#include "division.h"
#include "modularinverse.h"

namespace {

using Arithmetic::Outcome;

Outcome fromError(mp_err err)
{
    switch (err) {
    case MP_OKAY:
        return Outcome::Done;
    case MP_MEM:
        return Outcome::OutOfMemory;
    default:
        return Outcome::Failed;
    }
}

// The remainder of the truncating division moved to the sign of b.
mp_err modulo(const mp_int *a, const mp_int *b, mp_int *out)
{
    const mp_err err = Division::divide(a, b, nullptr, out);
    if (err != MP_OKAY || mp_iszero(out) || out->sign == b->sign)
        return err;
    return mp_add(out, b, out);
}

// A negative `a` is taken by its remainder, so the answer always lies
// between 1 and b - 1.
Outcome inverse(const mp_int *a, const mp_int *b, mp_int *out)
{
    if (mp_cmp_d(b, 2) == MP_LT)
        return Outcome::ModulusTooSmall;
    BigInt remainder;
    mp_err err = remainder.status();
    if (err == MP_OKAY)
        err = modulo(a, b, remainder.get());
    if (err == MP_OKAY)
        err = ModularInverse::compute(remainder.get(), b, out);
    if (err == MP_VAL)
        return Outcome::NoInverse;
    return fromError(err);
}

} // namespace

namespace Arithmetic {

Outcome apply(int operation, const mp_int *a, const mp_int *b, mp_int *result)
{
    // Computed into a temporary so that a failure leaves `result` as it was.
    BigInt value;
    if (value.status() != MP_OKAY)
        return fromError(value.status());
    Outcome outcome = Outcome::Done;
    switch (operation) {
    case Add:
        outcome = fromError(mp_add(a, b, value.get()));
        break;
    case Subtract:
        outcome = fromError(mp_sub(a, b, value.get()));
        break;
    case Multiply:
        outcome = fromError(mp_mul(a, b, value.get()));
        break;
    case Divide:
        outcome = mp_iszero(b) ? Outcome::DivisionByZero
                               : fromError(Division::divide(a, b, value.get(), nullptr));
        break;
    case Modulo:
        outcome = mp_iszero(b) ? Outcome::ModuloByZero : fromError(modulo(a, b, value.get()));
        break;
    case Inverse:
        outcome = inverse(a, b, value.get());
        break;
    default:
        outcome = Outcome::Failed;
        break;
    }
    if (outcome == Outcome::Done)
        mp_exch(value.get(), result);
    return outcome;
}

} // namespace Arithmetic
