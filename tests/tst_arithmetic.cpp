#include <QtTest>

#include <random>
#include <set>

#include "arithmetic.h"
#include "bigint.h"
#include "division.h"
#include "numbertext.h"
#include "numbertext_p.h"

namespace {

constexpr int kDigitBits = MP_DIGIT_BIT;

QByteArray decimal(const mp_int *number)
{
    QByteArray text;
    if (NumberText::write(number, 10, &text) != MP_OKAY)
        return "(not written)";
    return text.size() > 60 ? text.left(25) + "..." + text.right(25) : text;
}

// Whether low <= x <= high, for a small range.
bool between(const mp_int *x, int low, int high)
{
    if (x->used > 1)
        return false;
    const qint64 value = mp_get_i64(x);
    return value >= low && value <= high;
}

// Random digits, the top one not zero.
void randomNumber(mp_int *out, int digits, std::mt19937_64 &random)
{
    QVERIFY(mp_grow(out, digits) == MP_OKAY);
    mp_zero(out);
    for (int i = 0; i < digits; ++i)
        out->dp[i] = mp_digit(random()) & MP_MASK;
    if (digits > 0 && out->dp[digits - 1] == 0)
        out->dp[digits - 1] = 1;
    out->used = digits;
    mp_clamp(out);
}

// The shapes of divisor that bring out the edge cases of an estimate.
enum class Shape {
    Random,
    AllOnes,        // 2^(60 k) - 1: a full top digit
    PowerOfTwoPlus, // 2^(60 k - 60) + small: the smallest top digit
    PowerOfTwoLess, // 2^j - small, not on a digit boundary
    EvenTimesOdd,   // an odd number times a power of two
};

void shapedNumber(mp_int *out, int digits, Shape shape, std::mt19937_64 &random)
{
    const mp_digit small = mp_digit(random() % 1000 + 1);
    switch (shape) {
    case Shape::Random:
        randomNumber(out, digits, random);
        break;
    case Shape::AllOnes:
        QVERIFY(mp_2expt(out, digits * kDigitBits) == MP_OKAY);
        QVERIFY(mp_sub_d(out, 1, out) == MP_OKAY);
        break;
    case Shape::PowerOfTwoPlus:
        QVERIFY(mp_2expt(out, (digits - 1) * kDigitBits) == MP_OKAY);
        QVERIFY(mp_add_d(out, small, out) == MP_OKAY);
        break;
    case Shape::PowerOfTwoLess:
        QVERIFY(mp_2expt(out, digits * kDigitBits - 1 - int(random() % 50)) == MP_OKAY);
        QVERIFY(mp_sub_d(out, small, out) == MP_OKAY);
        break;
    case Shape::EvenTimesOdd: {
        const int zeros = 1 + int(random() % (digits * kDigitBits / 2));
        randomNumber(out, digits - zeros / kDigitBits, random);
        QVERIFY(mp_mul_2d(out, zeros % kDigitBits, out) == MP_OKAY);
        QVERIFY(mp_lshd(out, zeros / kDigitBits) == MP_OKAY);
        break;
    }
    }
}

// Dividends by a given divisor whose quotients are 0, 1, exact and random,
// and two whose leading digits are at least the divisor, so that the long
// division's top block must be short of it: all ones, as in
// (2^3840 - 1) / (2^1920 - 1), and the divisor followed by random digits.
enum class Dividend { Random, Exact, QuotientOne, QuotientZero, BelowExact, AllOnes, DivisorOnTop };

void makeDividend(mp_int *a, const mp_int *b, int digits, Dividend kind, std::mt19937_64 &random)
{
    BigInt q;
    QVERIFY(q.status() == MP_OKAY);
    switch (kind) {
    case Dividend::Random:
        randomNumber(a, digits, random);
        return;
    case Dividend::Exact:
    case Dividend::BelowExact:
        randomNumber(q.get(), std::max(digits - b->used, 1), random);
        QVERIFY(mp_mul(q.get(), b, a) == MP_OKAY);
        if (kind == Dividend::BelowExact)
            QVERIFY(mp_sub_d(a, 1, a) == MP_OKAY);
        return;
    case Dividend::QuotientOne:
        QVERIFY(mp_add_d(b, mp_digit(random() % 5), a) == MP_OKAY);
        return;
    case Dividend::QuotientZero:
        QVERIFY(mp_sub_d(b, 1, a) == MP_OKAY);
        return;
    case Dividend::AllOnes:
        QVERIFY(mp_2expt(a, digits * kDigitBits) == MP_OKAY);
        QVERIFY(mp_sub_d(a, 1, a) == MP_OKAY);
        return;
    case Dividend::DivisorOnTop:
        randomNumber(q.get(), std::max(digits - b->used, 0), random);
        QVERIFY(mp_mul_2d(b, std::max(digits - b->used, 0) * kDigitBits, a) == MP_OKAY);
        QVERIFY(mp_add(a, q.get(), a) == MP_OKAY);
        return;
    }
}

void setSigns(mp_int *a, mp_int *b, int signs)
{
    if ((signs & 1) && !mp_iszero(a))
        a->sign = MP_NEG;
    if ((signs & 2) && !mp_iszero(b))
        b->sign = MP_NEG;
}

} // namespace

class TestArithmetic : public QObject
{
    Q_OBJECT

private slots:
    void divisionMatchesLibrary_data();
    void divisionMatchesLibrary();
    void oneWordDivisor();
    void moduloSigns_data();
    void moduloSigns();
    void inverseMatchesLibrary_data();
    void inverseMatchesLibrary();
    void failuresLeaveResult_data();
    void failuresLeaveResult();
    void reciprocalBounds_data();
    void reciprocalBounds();
    void powerOfTenEstimates();
    void divisionEstimates_data();
    void divisionEstimates();
};

// Sizes in digits of the library on both sides of each point where the
// division changes method, and of each point where its long division takes
// one block more: a dividend of k - 1 + B * width digits still fits in B
// blocks by a divisor of k digits.
void TestArithmetic::divisionMatchesLibrary_data()
{
    QTest::addColumn<int>("dividendDigits");
    QTest::addColumn<int>("divisorDigits");

    using namespace Division;
    // One word (mp_div_d), blocks through mp_div, one block by mp_div alone,
    // the reciprocal by mp_div and by Newton's method, long divisors.
    const int divisors[] = { 1, 2, 3, kBarrettDigits - 1, kBarrettDigits, kReciprocalBaseDigits + 1,
                             kOneBlockBarrettDigits - 1, kOneBlockBarrettDigits, 150 };
    for (const int k : divisors) {
        std::set<int> dividends = {
            k, k + 1, k + k / 2,                                      // short quotients
            2 * k - kShortGuardDigits - 2,                            // the last short one
            2 * k - kShortGuardDigits - 1, 2 * k - kShortGuardDigits,
            2 * k, 2 * k + 1,                                         // one block or two
            3 * k + 1, 7 * k + kSchoolBlockDigits + 3,                // several blocks
        };
        const int width = k >= kBarrettDigits ? k : std::max(k, kSchoolBlockDigits);
        for (int blocks = 1; blocks <= 3; ++blocks) {
            for (const int step : { -1, 0, 1 })
                dividends.insert(k - 1 + blocks * width + step);
        }
        for (const int n : dividends) {
            if (n < 1)
                continue;
            const QByteArray name = QByteArray::number(n) + " / " + QByteArray::number(k);
            QTest::newRow(name.constData()) << n << k;
        }
    }
}

// Division::divide against mp_div, and "=" for Div and Mod against mp_div
// and mp_mod, for every shape of divisor and dividend, each with both signs
// of the dividend.
void TestArithmetic::divisionMatchesLibrary()
{
    QFETCH(int, dividendDigits);
    QFETCH(int, divisorDigits);

    std::mt19937_64 random{ quint64(dividendDigits) * 1000 + quint64(divisorDigits) };
    const unsigned long long fallbacks = Division::exactFallbacks();
    BigInt a, b, q, r, expectedQ, expectedR, result;
    for (const Shape shape : { Shape::Random, Shape::AllOnes, Shape::PowerOfTwoPlus,
                               Shape::PowerOfTwoLess, Shape::EvenTimesOdd }) {
        for (const Dividend kind : { Dividend::Random, Dividend::Exact, Dividend::BelowExact,
                                     Dividend::QuotientOne, Dividend::QuotientZero,
                                     Dividend::AllOnes, Dividend::DivisorOnTop }) {
            shapedNumber(b.get(), divisorDigits, shape, random);
            makeDividend(a.get(), b.get(), dividendDigits, kind, random);
            // Any signs, then the dividend's sign turned.
            const int someSigns = int(random() % 4);
            for (const int signs : { someSigns, someSigns ^ 1 }) {
                QCOMPARE(mp_abs(a.get(), a.get()), MP_OKAY);
                QCOMPARE(mp_abs(b.get(), b.get()), MP_OKAY);
                setSigns(a.get(), b.get(), signs);
                QCOMPARE(mp_div(a.get(), b.get(), expectedQ.get(), expectedR.get()), MP_OKAY);
                QCOMPARE(Division::divide(a.get(), b.get(), q.get(), r.get()), MP_OKAY);
                const QByteArray where = "shape " + QByteArray::number(int(shape)) + ", dividend "
                    + QByteArray::number(int(kind)) + ", signs " + QByteArray::number(signs)
                    + ": " + decimal(a.get()) + " / " + decimal(b.get());
                QVERIFY2(mp_cmp(q.get(), expectedQ.get()) == MP_EQ, where.constData());
                QVERIFY2(mp_cmp(r.get(), expectedR.get()) == MP_EQ, where.constData());

                QCOMPARE(Arithmetic::apply(Arithmetic::Divide, a.get(), b.get(), result.get()),
                         Arithmetic::Outcome::Done);
                QVERIFY2(mp_cmp(result.get(), expectedQ.get()) == MP_EQ, where.constData());
                QCOMPARE(mp_mod(a.get(), b.get(), expectedR.get()), MP_OKAY);
                QCOMPARE(Arithmetic::apply(Arithmetic::Modulo, a.get(), b.get(), result.get()),
                         Arithmetic::Outcome::Done);
                QVERIFY2(mp_cmp(result.get(), expectedR.get()) == MP_EQ, where.constData());
            }
        }
    }
    QCOMPARE(Division::exactFallbacks(), fallbacks);
}

// Divisors of one word against mp_div_d, near the powers of two and 2^60,
// with dividends long enough that a quadratic division would show.
void TestArithmetic::oneWordDivisor()
{
    std::mt19937_64 random{ 7 };
    const mp_digit top = MP_MASK;
    const mp_digit divisors[] = { 1, 2, 3, 7, 10, 1u << 30, (1u << 31) - 1, (mp_digit(1) << 32) + 1,
                                  top / 2, top / 2 + 1, top - 1, top, mp_digit(random()) & top };
    BigInt a, b, result;
    for (const mp_digit d : divisors) {
        for (const int digits : { 0, 1, 2, 3, 5000 }) {
            randomNumber(a.get(), digits, random);
            // Any signs, then the dividend's sign turned.
            const int someSigns = int(random() % 4);
            for (const int signs : { someSigns, someSigns ^ 1 }) {
                mp_set(b.get(), d);
                if (signs & 1)
                    QCOMPARE(mp_neg(a.get(), a.get()), MP_OKAY);
                setSigns(a.get(), b.get(), signs & 2);
                BigInt expected;
                mp_digit remainder = 0;
                QCOMPARE(mp_div_d(a.get(), d, expected.get(), &remainder), MP_OKAY);
                if (b.get()->sign == MP_NEG)
                    QCOMPARE(mp_neg(expected.get(), expected.get()), MP_OKAY);
                QCOMPARE(Arithmetic::apply(Arithmetic::Divide, a.get(), b.get(), result.get()),
                         Arithmetic::Outcome::Done);
                const QByteArray where = decimal(a.get()) + " / " + decimal(b.get());
                QVERIFY2(mp_cmp(result.get(), expected.get()) == MP_EQ, where.constData());
                // The remainder from mp_div_d, moved to the sign of b.
                BigInt modulus;
                mp_set(modulus.get(), remainder);
                if (remainder != 0 && a.get()->sign != b.get()->sign)
                    QCOMPARE(mp_sub_d(modulus.get(), d, modulus.get()), MP_OKAY);
                if (!mp_iszero(modulus.get()))
                    modulus.get()->sign = b.get()->sign;
                QCOMPARE(Arithmetic::apply(Arithmetic::Modulo, a.get(), b.get(), result.get()),
                         Arithmetic::Outcome::Done);
                QVERIFY2(mp_cmp(result.get(), modulus.get()) == MP_EQ, where.constData());
            }
        }
    }
}

void TestArithmetic::moduloSigns_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("quotient");
    QTest::addColumn<int>("modulus");

    QTest::newRow("7, 3") << 7 << 3 << 2 << 1;
    QTest::newRow("-7, 3") << -7 << 3 << -2 << 2;
    QTest::newRow("7, -3") << 7 << -3 << -2 << -2;
    QTest::newRow("-7, -3") << -7 << -3 << 2 << -1;
    QTest::newRow("6, -3") << 6 << -3 << -2 << 0;
    QTest::newRow("-6, -3") << -6 << -3 << 2 << 0;
    QTest::newRow("-6, 3") << -6 << 3 << -2 << 0;
    QTest::newRow("2, -3") << 2 << -3 << 0 << -1;
    QTest::newRow("0, -3") << 0 << -3 << 0 << 0;
}

// Truncation toward zero and the modulus with the sign of b, on the small
// cases that name the rules.
void TestArithmetic::moduloSigns()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, quotient);
    QFETCH(int, modulus);

    BigInt x, y, result;
    mp_set_i32(x.get(), a);
    mp_set_i32(y.get(), b);
    QCOMPARE(Arithmetic::apply(Arithmetic::Divide, x.get(), y.get(), result.get()),
             Arithmetic::Outcome::Done);
    QCOMPARE(mp_get_i32(result.get()), quotient);
    QCOMPARE(Arithmetic::apply(Arithmetic::Modulo, x.get(), y.get(), result.get()),
             Arithmetic::Outcome::Done);
    QCOMPARE(mp_get_i32(result.get()), modulus);
    QVERIFY(result.get()->sign == MP_ZPOS || modulus < 0);
}

void TestArithmetic::inverseMatchesLibrary_data()
{
    QTest::addColumn<int>("digits");
    // One word, a word and a bit (62 leading bits at a time), then longer.
    for (const int digits : { 1, 2, 3, 4, 10, 60, 300 })
        QTest::newRow(QByteArray::number(digits).constData()) << digits;
}

// The inverse against mp_invmod on random numbers, negative ones too, for
// odd and even moduli, with shared factors and large Euclidean quotients.
void TestArithmetic::inverseMatchesLibrary()
{
    QFETCH(int, digits);

    std::mt19937_64 random{ quint64(digits) };
    BigInt a, m, expected, result, reduced, factor;
    int inverses = 0;
    for (int i = 0; i < 40; ++i) {
        randomNumber(m.get(), digits, random);
        if (i % 2)
            m.get()->dp[0] &= ~mp_digit(1); // even
        else
            m.get()->dp[0] |= 1;
        QCOMPARE(mp_cmp_d(m.get(), 2) != MP_LT, true);
        switch (i % 5) {
        case 0: // a larger than m, of either sign
            randomNumber(a.get(), digits + 1, random);
            break;
        case 1: // a factor shared with m
            mp_set(factor.get(), mp_digit(3 + 2 * (random() % 50)));
            randomNumber(a.get(), digits, random);
            QCOMPARE(mp_mul(a.get(), factor.get(), a.get()), MP_OKAY);
            QCOMPARE(mp_mul(m.get(), factor.get(), m.get()), MP_OKAY);
            break;
        case 2: // a huge first Euclidean quotient: m = a * 2^k + 1
            randomNumber(a.get(), std::max(digits / 3, 1), random);
            QCOMPARE(mp_mul_2d(a.get(), digits * kDigitBits / 2 + 7, m.get()), MP_OKAY);
            QCOMPARE(mp_add_d(m.get(), 1, m.get()), MP_OKAY);
            break;
        default:
            randomNumber(a.get(), digits, random);
            break;
        }
        if (random() % 2)
            a.get()->sign = mp_iszero(a.get()) ? MP_ZPOS : MP_NEG;
        QCOMPARE(mp_mod(a.get(), m.get(), reduced.get()), MP_OKAY);
        const mp_err library = mp_invmod(reduced.get(), m.get(), expected.get());
        mp_set(result.get(), 12345);
        const Arithmetic::Outcome outcome
            = Arithmetic::apply(Arithmetic::Inverse, a.get(), m.get(), result.get());
        const QByteArray where = decimal(a.get()) + " mod " + decimal(m.get());
        if (library == MP_VAL) {
            QVERIFY2(outcome == Arithmetic::Outcome::NoInverse, where.constData());
            QCOMPARE(mp_cmp_d(result.get(), 12345), MP_EQ);
            continue;
        }
        QCOMPARE(library, MP_OKAY);
        QVERIFY2(outcome == Arithmetic::Outcome::Done, where.constData());
        QVERIFY2(mp_cmp(result.get(), expected.get()) == MP_EQ, where.constData());
        ++inverses;
    }
    QVERIFY(inverses > 10);
}

void TestArithmetic::failuresLeaveResult_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<Arithmetic::Outcome>("outcome");

    const QByteArray longNumber(400, '7');
    QTest::newRow("Div by 0") << int(Arithmetic::Divide) << longNumber << QByteArray("0")
                              << Arithmetic::Outcome::DivisionByZero;
    QTest::newRow("Mod by 0") << int(Arithmetic::Modulo) << longNumber << QByteArray("0")
                              << Arithmetic::Outcome::ModuloByZero;
    QTest::newRow("modulus 1") << int(Arithmetic::Inverse) << QByteArray("5") << QByteArray("1")
                               << Arithmetic::Outcome::ModulusTooSmall;
    QTest::newRow("modulus 0") << int(Arithmetic::Inverse) << QByteArray("5") << QByteArray("0")
                               << Arithmetic::Outcome::ModulusTooSmall;
    QTest::newRow("modulus -7") << int(Arithmetic::Inverse) << QByteArray("5")
                                << QByteArray("-7") << Arithmetic::Outcome::ModulusTooSmall;
    QTest::newRow("0 mod 7") << int(Arithmetic::Inverse) << QByteArray("0") << QByteArray("7")
                             << Arithmetic::Outcome::NoInverse;
    QTest::newRow("-14 mod 7") << int(Arithmetic::Inverse) << QByteArray("-14")
                               << QByteArray("7") << Arithmetic::Outcome::NoInverse;
    QTest::newRow("shared factor") << int(Arithmetic::Inverse) << longNumber + "0"
                                   << longNumber + "2" << Arithmetic::Outcome::NoInverse;
    // Codes outside the six operations.
    for (const int code : { 0, 7, -1 }) {
        QTest::addRow("operation %d", code) << code << longNumber << QByteArray("12")
                                            << Arithmetic::Outcome::Failed;
    }
}

void TestArithmetic::failuresLeaveResult()
{
    QFETCH(int, operation);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(Arithmetic::Outcome, outcome);

    BigInt x, y, result;
    QCOMPARE(NumberText::read(x.get(), a, 10), MP_OKAY);
    QCOMPARE(NumberText::read(y.get(), b, 10), MP_OKAY);
    mp_set(result.get(), 42);
    QCOMPARE(Arithmetic::apply(operation, x.get(), y.get(), result.get()), outcome);
    QCOMPARE(mp_cmp_d(result.get(), 42), MP_EQ);
}

namespace {

// How the divisors of a reciprocal are made: the powers of ten themselves,
// random odd parts shifted as the block division shifts them (to fill the
// top digit) or as the powers of ten are (by about three sevenths of the
// odd part's bits, so that bits is no multiple of a digit), or one given.
enum class ReciprocalSetup { PowersOfTen, Block, LikePowerOfTen, Given };

} // namespace

void TestArithmetic::reciprocalBounds_data()
{
    QTest::addColumn<int>("setup");
    // Odd parts of these lengths in digits, or the powers of ten of these
    // levels.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("perLength"); // random odd parts of each length
    QTest::addColumn<QByteArray>("odd"); // a given one, in radix 16
    QTest::addColumn<int>("shift");

    using namespace Division;
    const int block = int(ReciprocalSetup::Block);
    const int likePower = int(ReciprocalSetup::LikePowerOfTen);
    QTest::newRow("10^(18 * 2^7) to 10^(18 * 2^11)")
        << int(ReciprocalSetup::PowersOfTen) << 7 << 11 << 1 << 1 << QByteArray() << 0;
    // Every length up to two recursions of Newton's step, most often where
    // a single one falls near the floor, then a few hundred digits.
    const int single = 2 * kReciprocalBaseDigits;
    for (const int setup : { block, likePower }) {
        const QByteArray name = setup == block ? "block division, " : "like powers of ten, ";
        QTest::newRow(name + QByteArray::number(kBarrettDigits) + " to "
                      + QByteArray::number(single) + " digits")
            << setup << kBarrettDigits << single << 1 << 400 << QByteArray() << 0;
        QTest::newRow(name + "to " + QByteArray::number(2 * single) + " digits")
            << setup << single + 1 << 2 * single << 1 << 40 << QByteArray() << 0;
        QTest::newRow(name + "to 400 digits")
            << setup << 2 * single + 1 << 400 << 7 << 6 << QByteArray() << 0;
    }
    QTest::newRow("block division, 1000 digits") << block << 1000 << 1000 << 1 << 4
                                                  << QByteArray() << 0;
    // Once a unit below the floor: the error of the half-length reciprocal
    // was positive, and cutting its low bits lost more than the quotient's
    // fraction.
    QTest::newRow("17 digits, shift 57, once a unit low")
        << int(ReciprocalSetup::Given) << 0 << 0 << 1 << 1
        << QByteArray("6573bf86cf7c80ce2e24b5953143184d47b75725e00d5d35e3e5d494bb95f28c08adfc858"
                      "38decf961b7737d23c50a44215889c3b8fbc77b08b73065533950bcce33f178d4287fe0"
                      "56f61898e67cb88c9793e95576e8aca7e91dcf76401b2f4f1ee9a35a3f569a0a5e940fe9"
                      "cbd455ff4baddb93c54fe3525")
        << 57;
}

// The reciprocal against the exact one: never below it and at most a unit
// above, as the estimates assume, for divisors made as its callers make them.
void TestArithmetic::reciprocalBounds()
{
    QFETCH(int, setup);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, step);
    QFETCH(int, perLength);
    QFETCH(QByteArray, odd);
    QFETCH(int, shift);

    std::mt19937_64 random{ quint64(setup * 1000 + from) };
    BigInt oddPart, divisor, approximate, exact, numerator, difference;
    auto check = [&](const mp_int *oddValue, int shiftBy, int bits, const mp_int *reciprocal) {
        QCOMPARE(mp_mul_2d(oddValue, shiftBy, divisor.get()), MP_OKAY);
        QCOMPARE(mp_count_bits(divisor.get()), bits);
        QCOMPARE(mp_2expt(numerator.get(), 2 * bits), MP_OKAY);
        QCOMPARE(mp_div(numerator.get(), divisor.get(), exact.get(), nullptr), MP_OKAY);
        QCOMPARE(mp_sub(reciprocal, exact.get(), difference.get()), MP_OKAY);
        const QByteArray where = "off by " + decimal(difference.get()) + " for "
            + QByteArray::number(bits) + " bits, shift " + QByteArray::number(shiftBy);
        QVERIFY2(between(difference.get(), 0, 1), where.constData());
    };
    auto checkOdd = [&](int shiftBy) {
        const int bits = mp_count_bits(oddPart.get()) + shiftBy;
        QCOMPARE(Division::reciprocal(oddPart.get(), shiftBy, bits, approximate.get()), MP_OKAY);
        check(oddPart.get(), shiftBy, bits, approximate.get());
    };

    switch (ReciprocalSetup(setup)) {
    case ReciprocalSetup::PowersOfTen:
        for (int k = from; k <= to; ++k) {
            Division::Divisor power;
            QCOMPARE(NumberText::powerOfTen(k, &power), MP_OKAY);
            QVERIFY(power.reciprocal);
            check(power.odd, power.shift, power.bits, power.reciprocal);
        }
        return;
    case ReciprocalSetup::Given:
        QCOMPARE(mp_read_radix(oddPart.get(), odd.constData(), 16), MP_OKAY);
        checkOdd(shift);
        return;
    case ReciprocalSetup::Block:
    case ReciprocalSetup::LikePowerOfTen:
        break;
    }
    const Shape shapes[] = { Shape::AllOnes, Shape::PowerOfTwoPlus, Shape::PowerOfTwoLess };
    for (int digits = from; digits <= to; digits += step) {
        for (int i = 0; i < perLength; ++i) {
            const Shape shape = i < int(std::size(shapes)) ? shapes[i] : Shape::Random;
            shapedNumber(oddPart.get(), digits, shape, random);
            oddPart.get()->dp[0] |= 1;
            const int oddBits = mp_count_bits(oddPart.get());
            if (ReciprocalSetup(setup) == ReciprocalSetup::Block)
                checkOdd((kDigitBits - oddBits % kDigitBits) % kDigitBits);
            else
                checkOdd(oddBits * 3 / 7 + int(random() % kDigitBits));
            if (QTest::currentTestFailed())
                return;
        }
    }
}

namespace {

// Barrett's estimate for `d` against the exact quotient on `x`: a unit or
// two off at most; counts the estimates and those not exact where `count`
// is given. Also divides through the estimate.
struct EstimateCount
{
    int total = 0;
    int inexact = 0;
};

void checkEstimate(const mp_int *x, const Division::Divisor &d, EstimateCount *count)
{
    BigInt estimate, exact, remainder, q, r, difference;
    QCOMPARE(Division::estimateQuotient(x, d, estimate.get()), MP_OKAY);
    QCOMPARE(mp_div(x, d.value, exact.get(), remainder.get()), MP_OKAY);
    QCOMPARE(mp_sub(exact.get(), estimate.get(), difference.get()), MP_OKAY);
    const QByteArray where = "off by " + decimal(difference.get()) + " on a number of "
        + QByteArray::number(mp_count_bits(x)) + " bits by one of "
        + QByteArray::number(d.bits);
    QVERIFY2(between(difference.get(), -1, 2), where.constData());
    if (count) {
        ++count->total;
        if (!mp_iszero(difference.get()))
            ++count->inexact;
    }
    QCOMPARE(Division::divideBy(x, d, q.get(), r.get()), MP_OKAY);
    QCOMPARE(mp_cmp(q.get(), exact.get()), MP_EQ);
    QCOMPARE(mp_cmp(r.get(), remainder.get()), MP_EQ);
}

// Numbers below d^2 that lie next to the multiples of powers of ten and of
// d, and random ones of every length from d's to twice d's, which alone are
// counted: next to a multiple, any cut bit costs a unit.
void checkEstimates(const Division::Divisor &d, std::mt19937_64 &random, EstimateCount *count)
{
    BigInt x, power;
    const int bits = d.bits;
    for (const int digits : { 1, 2, 17, 18, 19, 50 }) {
        // 10^n * k +- 1 with n from below d's length to near twice it.
        for (int step = 0; step <= 8; ++step) {
            const int exponent = int(qint64(bits) * (8 + step) * 30103 / 800000) - digits;
            mp_set(power.get(), 10);
            QCOMPARE(mp_expt_u32(power.get(), uint32_t(exponent), power.get()), MP_OKAY);
            randomNumber(x.get(), 1, random);
            QCOMPARE(mp_mod_2d(x.get(), digits * 3, x.get()), MP_OKAY);
            QCOMPARE(mp_add_d(x.get(), 1, x.get()), MP_OKAY);
            QCOMPARE(mp_mul(power.get(), x.get(), x.get()), MP_OKAY);
            for (const int add : { -1, 1 }) {
                QCOMPARE(add < 0 ? mp_sub_d(x.get(), 1, x.get()) : mp_add_d(x.get(), 2, x.get()),
                         MP_OKAY);
                if (mp_count_bits(x.get()) <= 2 * bits)
                    checkEstimate(x.get(), d, nullptr);
            }
        }
    }
    for (const int add : { -1, 1 }) {
        for (int multiple = 1; multiple < 2000; multiple += 333) {
            QCOMPARE(mp_mul_d(d.value, mp_digit(multiple), x.get()), MP_OKAY);
            QCOMPARE(add < 0 ? mp_sub_d(x.get(), 1, x.get()) : mp_add_d(x.get(), 1, x.get()),
                     MP_OKAY);
            checkEstimate(x.get(), d, nullptr);
        }
    }
    for (int i = 0; i < 40; ++i) {
        const int length = bits + int(random() % quint64(bits));
        randomNumber(x.get(), (length + kDigitBits - 1) / kDigitBits, random);
        QCOMPARE(mp_mod_2d(x.get(), length, x.get()), MP_OKAY);
        checkEstimate(x.get(), d, count);
    }
}

} // namespace

// The quotient estimates behind writing radix 10, and writing numbers near
// powers of ten, which must never need the exact fallback.
void TestArithmetic::powerOfTenEstimates()
{
    std::mt19937_64 random{ 13 };
    const unsigned long long fallbacks = Division::exactFallbacks();
    EstimateCount count;
    for (int k = 7; k <= 10; ++k) {
        Division::Divisor power;
        QCOMPARE(NumberText::powerOfTen(k, &power), MP_OKAY);
        QVERIFY(power.reciprocal);
        checkEstimates(power, random, &count);
    }
    // The guard bits make the estimate exact nearly always.
    QVERIFY2(count.inexact * 50 <= count.total,
             (QByteArray::number(count.inexact) + " of " + QByteArray::number(count.total)
              + " estimates not exact").constData());
    for (const int digits : { 2304, 99999, 100000 }) {
        for (const QByteArray &text : { "1" + QByteArray(digits, '0'), QByteArray(digits, '9'),
                                        "7" + QByteArray(digits - 1, '0') + "1" }) {
            BigInt number;
            QByteArray written;
            QCOMPARE(NumberText::read(number.get(), text, 10), MP_OKAY);
            QCOMPARE(NumberText::write(number.get(), 10, &written), MP_OKAY);
            QVERIFY(written == text);
        }
    }
    QCOMPARE(Division::exactFallbacks(), fallbacks);
}

void TestArithmetic::divisionEstimates_data()
{
    QTest::addColumn<int>("divisorDigits");
    QTest::addColumn<int>("quotientDigits");

    for (const int k : { Division::kBarrettDigits, 40, 150 }) {
        for (const int m : { 1, k / 3, k - Division::kShortGuardDigits - 1 }) {
            const QByteArray name = QByteArray::number(m) + " by " + QByteArray::number(k);
            QTest::newRow(name.constData()) << k << m;
        }
    }
}

// The division's own estimates: Barrett's with the reciprocal of a divisor
// filling its top digit, and the one for a short quotient from the leading
// digits, both within their bounds, and no exact fallback in divisions of
// every shape.
void TestArithmetic::divisionEstimates()
{
    QFETCH(int, divisorDigits);
    QFETCH(int, quotientDigits);

    std::mt19937_64 random{ quint64(divisorDigits * 1000 + quotientDigits) };
    const unsigned long long fallbacks = Division::exactFallbacks();
    BigInt odd, normal, reciprocal, a, b, estimate, exact, difference, q, r;
    for (const Shape shape : { Shape::Random, Shape::AllOnes, Shape::PowerOfTwoPlus,
                               Shape::PowerOfTwoLess }) {
        shapedNumber(b.get(), divisorDigits, shape, random);
        for (const Dividend kind : { Dividend::Random, Dividend::Exact, Dividend::BelowExact }) {
            makeDividend(a.get(), b.get(), divisorDigits + quotientDigits, kind, random);
            QCOMPARE(Division::estimateShortQuotient(a.get(), b.get(), estimate.get()), MP_OKAY);
            QCOMPARE(mp_div(a.get(), b.get(), exact.get(), nullptr), MP_OKAY);
            QCOMPARE(mp_sub(estimate.get(), exact.get(), difference.get()), MP_OKAY);
            const QByteArray where = "off by " + decimal(difference.get());
            QVERIFY2(between(difference.get(), 0, 1), where.constData());
            QCOMPARE(Division::divide(a.get(), b.get(), q.get(), r.get()), MP_OKAY);
            QCOMPARE(mp_cmp(q.get(), exact.get()), MP_EQ);
        }
        // Barrett's estimate for b made odd and shifted to fill its top digit.
        QCOMPARE(mp_div_2d(b.get(), mp_cnt_lsb(b.get()), odd.get(), nullptr), MP_OKAY);
        const int shift = (kDigitBits - mp_count_bits(odd.get()) % kDigitBits) % kDigitBits;
        QCOMPARE(mp_mul_2d(odd.get(), shift, normal.get()), MP_OKAY);
        const int bits = mp_count_bits(normal.get());
        QCOMPARE(Division::reciprocal(odd.get(), shift, bits, reciprocal.get()), MP_OKAY);
        const Division::Divisor d = { normal.get(), odd.get(), shift, bits, reciprocal.get() };
        EstimateCount count;
        checkEstimates(d, random, &count);
    }
    QCOMPARE(Division::exactFallbacks(), fallbacks);
}

QTEST_APPLESS_MAIN(TestArithmetic)

#include "tst_arithmetic.moc"
