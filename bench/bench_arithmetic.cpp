/*
 * Times the program's division, reciprocal and modular inverse against libtommath's mp_div and
 * mp_invmod, on raw mp_int operands and through the calculator window's "=". Operands come from
 * fixed seeds, so the program's and the library's version of a benchmark see the same numbers:
 * seeds 7 and 8, for example, feed windowDivideHalf, libraryDivideHalf and divideHalf alike. Each
 * benchmark builds its operands before its timed loop and calls one function per iteration. A
 * failed call marks the run with SkipWithError instead of stopping it. The registrations at the
 * end choose the sizes, and the largest runs are limited to one or three iterations.
 */
#include "benchsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTextEdit>

#include <random>

#include "bigint.h"
#include "division.h"
#include "modularinverse.h"
#include "numbertext.h"
#include "widget.h"

// Div, Mod and invMod: the program's against the library's, alone and as
// "=" through the window, display included.

namespace {

// A number of `digits` random digits of the library.
void randomNumber(mp_int *out, int digits, quint64 seed)
{
    // mp_grow reserves `digits` digits so the writes into dp stay in bounds. Without its operands
    // no benchmark can run, so a failure aborts.
    std::mt19937_64 random(seed);
    if (mp_grow(out, digits) != MP_OKAY)
        abort();
    // MP_MASK keeps each random word within MP_DIGIT_BIT bits, the width of one digit.
    for (int i = 0; i < digits; ++i)
        out->dp[i] = mp_digit(random()) & MP_MASK;
    // Setting the top bit of the highest digit makes it nonzero, so the number has exactly
    // `digits` digits, and two numbers of the same length differ only below that bit. `digits`
    // must be at least 1.
    out->dp[digits - 1] |= mp_digit(1) << (MP_DIGIT_BIT - 1);
    // `used` can be set directly without clamping because the top digit is nonzero.
    out->used = digits;
}

// Aborts on any error of NumberText::read, since the benchmark has no operand without it.
void read(mp_int *out, const QByteArray &text, int radix)
{
    if (NumberText::read(out, text, radix) != MP_OKAY)
        abort();
}

void setDigitsLabel(benchmark::State &state, int dividend, int divisor)
{
    state.SetLabel(std::to_string(dividend) + " / " + std::to_string(divisor)
                   + " digits of 60 bits");
}

// Division of random numbers of n by k digits of the library, through
// Division::divide or mp_div: where the methods change.
using DivideFunction = mp_err (*)(const mp_int *, const mp_int *, mp_int *, mp_int *);

void divide(benchmark::State &state, DivideFunction divideBy)
{
    // range(0) is the dividend's length and range(1) the divisor's, both in library digits.
    const int n = int(state.range(0));
    const int k = int(state.range(1));
    BigInt a, b, q, r;
    randomNumber(a.get(), n, 1);
    randomNumber(b.get(), k, 2);
    // Forces the divisor odd. Because the seeds are fixed, divideOurs and divideLibrary divide
    // exactly the same pair.
    b.get()->dp[0] |= 1;
    // The quotient and remainder are reused across iterations, so their storage is already grown
    // after the first call.
    for (auto _ : state) {
        if (divideBy(a.get(), b.get(), q.get(), r.get()) != MP_OKAY)
            state.SkipWithError("division failed");
    }
    setDigitsLabel(state, n, k);
}

void divideOurs(benchmark::State &state)
{
    divide(state, Division::divide);
}

void divideLibrary(benchmark::State &state)
{
    divide(state, mp_div);
}

// The shapes both divisions are measured on.
void divisionShapes(benchmark::internal::Benchmark *b)
{
    // Three families: equal halvings from 16/8 to 512/256; a 1000-digit divisor under dividends of
    // 1001 to 2000 digits, where 1001/1000 leaves a one- or two-digit quotient; and a 20000-digit
    // dividend over divisors from 2 to 19000 digits.
    b->Args({ 16, 8 })->Args({ 32, 16 })->Args({ 64, 32 })->Args({ 128, 64 })->Args({ 256, 128 })
        ->Args({ 512, 256 })
        ->Args({ 1001, 1000 })->Args({ 1002, 1000 })->Args({ 1003, 1000 })->Args({ 1004, 1000 })
        ->Args({ 1008, 1000 })->Args({ 1032, 1000 })->Args({ 1500, 1000 })->Args({ 2000, 1000 })
        ->Args({ 20000, 2 })->Args({ 20000, 10 })->Args({ 20000, 60 })->Args({ 20000, 100 })
        ->Args({ 20000, 1000 })->Args({ 20000, 10000 })->Args({ 20000, 19000 });
}

// One block of the long division by k digits: 2k by k digits through the
// reciprocal or through mp_div.
void blockBarrett(benchmark::State &state)
{
    const int k = int(state.range(0));
    BigInt x, odd, reciprocal, q, r;
    // The same seeds as blockSchool give x 2k digits and the divisor k digits.
    randomNumber(x.get(), 2 * k, 3);
    randomNumber(odd.get(), k, 4);
    odd.get()->dp[0] |= 1;
    // With k = 4 and 60-bit digits this is 240 bits, the divisor's full width.
    const int bits = k * MP_DIGIT_BIT;
    // The reciprocal is computed once, outside the loop, so only the block division is timed.
    if (Division::reciprocal(odd.get(), 0, bits, reciprocal.get()) != MP_OKAY)
        abort();
    // Built from the odd divisor, given in both of its first two fields, the same zero and bit
    // count passed to reciprocal, and the reciprocal just computed.
    const Division::Divisor d = { odd.get(), odd.get(), 0, bits, reciprocal.get() };
    for (auto _ : state) {
        if (Division::divideBy(x.get(), d, q.get(), r.get()) != MP_OKAY)
            state.SkipWithError("division failed");
    }
    setDigitsLabel(state, 2 * k, k);
}

void blockSchool(benchmark::State &state)
{
    const int k = int(state.range(0));
    BigInt x, b, q, r;
    randomNumber(x.get(), 2 * k, 3);
    // Same seeds as blockBarrett but without setting the low bit, so this divisor can differ from
    // that one in its lowest bit.
    randomNumber(b.get(), k, 4);
    for (auto _ : state) {
        if (mp_div(x.get(), b.get(), q.get(), r.get()) != MP_OKAY)
            state.SkipWithError("mp_div failed");
    }
    setDigitsLabel(state, 2 * k, k);
}

void reciprocalOurs(benchmark::State &state)
{
    const int k = int(state.range(0));
    BigInt odd, reciprocal;
    randomNumber(odd.get(), k, 5);
    odd.get()->dp[0] |= 1;
    // Only the reciprocal of the k-digit odd number is timed. The label still names the 2k by k
    // block that the reciprocal serves.
    for (auto _ : state) {
        if (Division::reciprocal(odd.get(), 0, k * MP_DIGIT_BIT, reciprocal.get()) != MP_OKAY)
            state.SkipWithError("reciprocal failed");
    }
    setDigitsLabel(state, 2 * k, k);
}

void reciprocalLibrary(benchmark::State &state)
{
    const int k = int(state.range(0));
    BigInt odd, power, reciprocal;
    randomNumber(odd.get(), k, 5);
    odd.get()->dp[0] |= 1;
    // 2 raised to 2k digits' worth of bits, divided by the odd number, is the library's route to
    // the same quotient. The remainder is dropped through the null pointer.
    if (mp_2expt(power.get(), 2 * k * MP_DIGIT_BIT) != MP_OKAY)
        abort();
    for (auto _ : state) {
        if (mp_div(power.get(), odd.get(), reciprocal.get(), nullptr) != MP_OKAY)
            state.SkipWithError("mp_div failed");
    }
    setDigitsLabel(state, 2 * k, k);
}

// Inverses of random numbers of `digits` decimal digits modulo an odd
// modulus of as many.
struct InverseOperands
{
    BigInt a;
    BigInt m;
    explicit InverseOperands(qsizetype digits)
    {
        // The modulus comes from seed 5 with `digits` digits, and the number from seed 6 with one
        // digit fewer, so the number is below the modulus.
        read(m.get(), randomDigits(10, digits, 5), 10);
        read(a.get(), randomDigits(10, digits - 1, 6), 10);
        // Adds 1 when the modulus is even and 0 otherwise, making it odd. Since the last decimal
        // digit of an even number is at most 8, no carry follows.
        if (mp_add_d(m.get(), mp_iseven(m.get()) ? 1 : 0, m.get()) != MP_OKAY)
            abort();
    }
};

using InverseFunction = mp_err (*)(const mp_int *, const mp_int *, mp_int *);

void inverse(benchmark::State &state, InverseFunction invert)
{
    InverseOperands operands(state.range(0));
    BigInt result;
    for (auto _ : state) {
        const mp_err err = invert(operands.a.get(), operands.m.get(), result.get());
        // MP_VAL is not counted as a failure: a random number may share a factor with the modulus,
        // and then there is no inverse.
        if (err != MP_OKAY && err != MP_VAL)
            state.SkipWithError("inverse failed");
    }
    state.SetLabel(std::to_string(state.range(0)) + " decimal digits");
}

void inverseOurs(benchmark::State &state)
{
    inverse(state, ModularInverse::compute);
}

void inverseLibrary(benchmark::State &state)
{
    inverse(state, mp_invmod);
}

constexpr qsizetype kLong = 1200000;

// 1.2M hexadecimal digits by 600k: "=" against mp_div alone.
void windowDivideHalf(benchmark::State &state)
{
    // Radix item 3, hexadecimal. Seeds 7 and 8 match libraryDivideHalf and divideHalf, so all
    // three divide the same pair.
    throughWindow(state, 3, QString::fromLatin1(randomDigits(16, kLong, 7)), "divBtn",
                  QString::fromLatin1(randomDigits(16, kLong / 2, 8)));
    state.SetLabel("radix 16, 1200000 / 600000 digits");
}

void libraryDivideHalf(benchmark::State &state)
{
    BigInt a, b, q;
    read(a.get(), randomDigits(16, kLong, 7), 16);
    read(b.get(), randomDigits(16, kLong / 2, 8), 16);
    for (auto _ : state) {
        if (mp_div(a.get(), b.get(), q.get(), nullptr) != MP_OKAY)
            state.SkipWithError("mp_div failed");
    }
    state.SetLabel("radix 16, 1200000 / 600000 digits");
}

// The division alone on the same numbers, and 1.2M decimal digits by 1000:
// a quotient far longer than the divisor.
void divideHalf(benchmark::State &state)
{
    BigInt a, b, q;
    read(a.get(), randomDigits(16, kLong, 7), 16);
    read(b.get(), randomDigits(16, kLong / 2, 8), 16);
    for (auto _ : state) {
        // A null remainder asks only for the quotient, as the window's Divide does.
        if (Division::divide(a.get(), b.get(), q.get(), nullptr) != MP_OKAY)
            state.SkipWithError("division failed");
    }
    state.SetLabel("radix 16, 1200000 / 600000 digits");
}

void divideByThousandDigits(benchmark::State &state)
{
    BigInt a, b, q;
    read(a.get(), randomDigits(10, kLong, 10), 10);
    read(b.get(), randomDigits(10, 1000, 11), 10);
    for (auto _ : state) {
        // range(0) chooses the function: 1 for Division::divide, 0 for mp_div. Each is registered
        // once with its own iteration count.
        const mp_err err = state.range(0) ? Division::divide(a.get(), b.get(), q.get(), nullptr)
                                          : mp_div(a.get(), b.get(), q.get(), nullptr);
        if (err != MP_OKAY)
            state.SkipWithError("division failed");
    }
    state.SetLabel(std::string(state.range(0) ? "ours" : "mp_div")
                   + ", radix 10, 1200000 / 1000 digits");
}

// 1.2M decimal digits divided by 7, and the same number plus 7.
void windowDivideBySeven(benchmark::State &state)
{
    // Radix item 2, decimal. windowAddSeven uses the same seed, so comparing the two runs
    // separates the division from the cost of reading and drawing.
    throughWindow(state, 2, QString::fromLatin1(randomDigits(10, kLong, 9)), "divBtn",
                  QStringLiteral("7"));
    state.SetLabel("radix 10, 1200000 digits / 7");
}

void windowAddSeven(benchmark::State &state)
{
    throughWindow(state, 2, QString::fromLatin1(randomDigits(10, kLong, 9)), "addBtn",
                  QStringLiteral("7"));
    state.SetLabel("radix 10, 1200000 digits + 7");
}

void windowInverse(benchmark::State &state)
{
    const qsizetype digits = state.range(0);
    // Same seeds and lengths as InverseOperands, but the modulus is passed as generated, without
    // being made odd.
    throughWindow(state, 2, QString::fromLatin1(randomDigits(10, digits - 1, 6)), "invModBtn",
                  QString::fromLatin1(randomDigits(10, digits, 5)));
    state.SetLabel("radix 10, " + std::to_string(digits) + " digits");
}

} // namespace

// Where the division changes method (sizes in digits of 60 bits).
BENCHMARK(blockSchool)->RangeMultiplier(2)->Range(2, 256);
// Divisors of 2, 4, 8 and so on up to 256 digits, each with twice as many dividend digits.
BENCHMARK(blockBarrett)->RangeMultiplier(2)->Range(2, 256);
BENCHMARK(reciprocalOurs)->Arg(16)->Arg(32)->Arg(48)->Arg(64)->Arg(96)->Arg(128)->Arg(192)->Arg(256)->Arg(1024)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(reciprocalLibrary)->Arg(64)->Arg(128)->Arg(256)->Arg(1024)
    ->Unit(benchmark::kMillisecond);
// Besides the shared shapes: a 20000-digit dividend over divisors of 2 to 100 digits, and
// dividends of two and three times 20 or 64 digits over 20- and 64-digit divisors.
BENCHMARK(divideOurs)
    ->ArgsProduct({ { 20000 }, { 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 100 } })
    ->ArgsProduct({ { 2 * 20, 3 * 20, 2 * 64, 3 * 64 }, { 20, 64 } })
    ->Apply(divisionShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(divideLibrary)->Apply(divisionShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(inverseOurs)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(inverseLibrary)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The figures: "=" through the window against the library alone.
BENCHMARK(windowDivideHalf)->Iterations(3)->Unit(benchmark::kMillisecond);
// Timed once, beside the three windowed runs on the same numbers.
BENCHMARK(libraryDivideHalf)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(divideHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(divideByThousandDigits)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(divideByThousandDigits)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(windowDivideBySeven)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(windowAddSeven)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(windowInverse)->Arg(60000)->Iterations(3)->Unit(benchmark::kMillisecond);
// One iteration at 60000 digits, matching windowInverse's size.
BENCHMARK(inverseLibrary)->Arg(60000)->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Minutes for the library; the program's once.
BENCHMARK(inverseOurs)->Arg(1000000)->Iterations(1)
    ->Unit(benchmark::kMillisecond);
