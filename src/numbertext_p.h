#ifndef NUMBERTEXT_P_H
#define NUMBERTEXT_P_H

#include "division.h"

// Internal to the text conversion, declared for its tests.
namespace NumberText {

// The power 10^(18 * 2^k) that radix 10 is written by, with its reciprocal
// from the size where the conversion divides through it.
mp_err powerOfTen(int k, Division::Divisor *out);

} // namespace NumberText

#endif // NUMBERTEXT_P_H
