#ifndef ARITHMETIC_H
#define ARITHMETIC_H

#include <tommath.h>

// The calculator's six operations on big integers, kept apart from the
// window so they can be tested and measured alone. Failures come back as
// values; the window turns them into messages.
namespace Arithmetic {

// Numbered as the calculator's pending-operation codes.
enum Operation {
    Add = 1,
    Subtract = 2,
    Multiply = 3,
    Divide = 4,
    Modulo = 5,
    Inverse = 6,
};

enum class Outcome {
    Done,
    DivisionByZero,
    ModuloByZero,
    ModulusTooSmall, // modular inverse with a modulus below 2
    NoInverse,       // the number and the modulus share a factor
    OutOfMemory,
    Failed,          // no such operation, or another error of the library
};

// Sets `result` to `a` (operation) `b`. Division truncates toward zero,
// Modulo takes the sign of `b` (zero when `b` divides `a`), and Inverse
// gives the inverse of `a` modulo `b` between 1 and b - 1, a negative `a`
// taken by its remainder. On any outcome but Done, `result` is unchanged.
// `result` must not be `a` or `b`.
Outcome apply(int operation, const mp_int *a, const mp_int *b, mp_int *result);

} // namespace Arithmetic

#endif // ARITHMETIC_H
