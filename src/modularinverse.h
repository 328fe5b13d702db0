#ifndef MODULARINVERSE_H
#define MODULARINVERSE_H

#include <tommath.h>

// The inverse of a number modulo another by Lehmer's extended Euclidean
// algorithm, which takes the quotients of a machine word of leading bits at
// a time where the library's binary method takes one bit.
namespace ModularInverse {

// Sets `out` to the x in [1, m - 1] with a * x = 1 (mod m), for 0 <= a < m
// and m >= 2. MP_VAL when a and m share a factor, `out` then unchanged.
// `out` must not be `a` or `m`.
mp_err compute(const mp_int *a, const mp_int *m, mp_int *out);

} // namespace ModularInverse

#endif // MODULARINVERSE_H
