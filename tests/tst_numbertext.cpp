/*
 * Tests NumberText::read and NumberText::write, which convert between mp_int values and digit
 * texts in radix 2, 8, 10 and 16. The library's own mp_read_radix and mp_to_radix act as the
 * reference. sampleTexts builds texts of many lengths, among them lengths just around the
 * conversion's split points, from a seeded mt19937_64, so each row sees the same samples on every
 * run. The tests check table-driven reading rules, refused radixes, zero and minus zero, agreement
 * with the library, long round trips, and long powers of ten with their neighbours.
 */
#include <QtTest>

#include <cctype>
#include <random>

#include "bigint.h"
#include "numbertext.h"
#include "readingcases.h"

namespace {

// Each digit's value is its index, so the first radix characters are the valid digits.
const char kDigitChars[] = "0123456789ABCDEF";

// The library's own conversions, the reference for the fast ones.
QByteArray libraryWrite(const mp_int *number, int radix)
{
    int size = 0;
    // The size mp_radix_size gives also counts the terminating NUL.
    if (mp_radix_size(number, radix, &size) != MP_OKAY)
        return QByteArray("(size failed)");
    QByteArray text(size, '\0');
    size_t written = 0;
    if (mp_to_radix(number, text.data(), size_t(size), &written, radix) != MP_OKAY)
        return QByteArray("(write failed)");
    // written counts the NUL as well, which is dropped from the text.
    text.truncate(qsizetype(written) - 1);
    return text;
}

bool libraryRead(mp_int *out, const QByteArray &text, int radix)
{
    return mp_read_radix(out, text.constData(), radix) == MP_OKAY;
}

bool isDigit(char c, int radix)
{
    // The first radix characters make the digit set, and upper-casing lets lower case through. In
    // radix 8, '7' is accepted and '9' refused.
    return QByteArray(kDigitChars, radix).contains(char(std::toupper(uchar(c))));
}

// Where two long texts first differ, for a readable failure message.
QByteArray firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    qsizetype i = 0;
    // The loop stops at the first mismatch or at the end of the shorter text, and up to 20
    // characters from there are shown.
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    return "lengths " + QByteArray::number(actual.size()) + " and "
        + QByteArray::number(expected.size()) + ", first difference at "
        + QByteArray::number(i) + ": \"" + actual.mid(i, 20) + "\" instead of \""
        + expected.mid(i, 20) + "\"";
}

enum class Shape { Random, ZeroRuns, TopDigitRuns, PowersOfRadix };

// Digit texts of many lengths in `radix`, some negative, each without
// leading zeros.
QList<QByteArray> sampleTexts(int radix, Shape shape, std::mt19937_64 &random)
{
    QList<QByteArray> texts;
    QList<int> lengths;
    for (int length = 1; length <= 40; ++length)
        lengths << length;
    // Around the points where the conversion splits the number: 18 decimal
    // digits per machine word, doubled at each level, and a library digit of
    // 60 bits for the other radixes.
    for (int limbs = 2; limbs <= 256; limbs *= 2) {
        // For 2 limbs, radix 10 gives 36 digits and so lengths 35, 36 and 37. Radix 16 gives 30,
        // radix 8 gives 40 and radix 2 gives 120.
        const int digits = radix == 10 ? 18 * limbs : 60 * limbs / (radix == 2 ? 1 : radix == 8 ? 3 : 4);
        lengths << digits - 1 << digits << digits + 1;
    }
    if (shape != Shape::PowersOfRadix) {
        for (int i = 0; i < 12; ++i)
            lengths << 41 + int(random() % 6000);
    }

    // The top digit is the highest digit, such as '9' in radix 10 or 'F' in radix 16.
    const char top = kDigitChars[radix - 1];
    for (const int length : std::as_const(lengths)) {
        QByteArray text;
        if (shape == Shape::PowersOfRadix) {
            // A 1 followed by length zeros is the radix to the power length. length top digits is
            // one less than that, and a last digit of 1 is one more. Each also goes in with a
            // minus sign.
            text = "1" + QByteArray(length, '0');
            const QByteArray below(length, top);
            QByteArray above = text;
            above[above.size() - 1] = '1';
            texts << text << below << above << "-" + text << "-" + below << "-" + above;
            continue;
        }
        text.reserve(length + 1);
        if (random() % 2)
            text += '-';
        // The first digit is never zero, so no text has leading zeros.
        text += kDigitChars[1 + random() % (radix - 1)];
        for (int i = 1; i < length; ++i) {
            int digit = int(random() % radix);
            // Runs of a few hundred of the same digit, broken now and then.
            if (shape == Shape::ZeroRuns && random() % 300 != 0)
                digit = 0;
            else if (shape == Shape::TopDigitRuns && random() % 300 != 0)
                digit = radix - 1;
            text += kDigitChars[digit];
        }
        texts << text;
    }
    return texts;
}

} // namespace

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void readingRules_data();
    void readingRules();
    void unsupportedRadix_data();
    void unsupportedRadix();
    void zeroAndMinusZero_data();
    void zeroAndMinusZero();
    void matchesLibrary_data();
    void matchesLibrary();
    void largeRoundTrip_data();
    void largeRoundTrip();
    void largePowersOfTen_data();
    void largePowersOfTen();
};

void TestNumberText::readingRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("radix");
    QTest::addColumn<QByteArray>("expected"); // in radix 10

    // Each expected value is given in radix 10.
    for (const ReadingCase &c : readingCases)
        QTest::newRow(c.name) << c.text << c.radix << c.value;
}

void TestNumberText::readingRules()
{
    QFETCH(QByteArray, text);
    QFETCH(int, radix);
    QFETCH(QByteArray, expected);

    BigInt actual, wanted;
    QVERIFY(firstError(actual, wanted) == MP_OKAY);
    QVERIFY(libraryRead(wanted.get(), expected, 10));
    // The number starts non-zero so that the read is seen to replace it.
    mp_set(actual.get(), 12345); // whatever was there before is replaced
    QCOMPARE(NumberText::read(actual.get(), text, radix), MP_OKAY);
    QCOMPARE(libraryWrite(actual.get(), 10), expected);
    QCOMPARE(mp_cmp(actual.get(), wanted.get()), MP_EQ);
}

void TestNumberText::unsupportedRadix_data()
{
    QTest::addColumn<int>("radix");
    for (const int radix : { 0, 1, 3, 9, 36, -10 })
        QTest::addRow("%d", radix) << radix;
}

// Any radix but 2, 8, 10 and 16 is refused both ways: reading leaves zero,
// writing leaves no text, even where the digits would fit the radix.
void TestNumberText::unsupportedRadix()
{
    QFETCH(int, radix);
    BigInt number;
    QVERIFY(firstError(number) == MP_OKAY);
    mp_set(number.get(), 12345);
    // The digits of "-10" are valid in radix 3 and in 36, and the text is still refused with
    // MP_VAL. The number is left as zero with a positive sign.
    QCOMPARE(NumberText::read(number.get(), QByteArray("-10"), radix), MP_VAL);
    QVERIFY(mp_iszero(number.get()));
    QCOMPARE(number.get()->sign, MP_ZPOS);

    mp_set(number.get(), 12345);
    // Starting with text in place shows that a refused write empties the output.
    QByteArray text = "stale";
    QCOMPARE(NumberText::write(number.get(), radix, &text), MP_VAL);
    QVERIFY(text.isEmpty());
}

void TestNumberText::zeroAndMinusZero_data()
{
    QTest::addColumn<int>("radix");
    QTest::newRow("2") << 2;
    QTest::newRow("8") << 8;
    QTest::newRow("10") << 10;
    QTest::newRow("16") << 16;
}

// Zero is written "0" and minus zero reads as plain zero, so it is written
// without a sign; the length given is respected even inside a longer text.
void TestNumberText::zeroAndMinusZero()
{
    QFETCH(int, radix);
    BigInt number;
    QVERIFY(firstError(number) == MP_OKAY);
    QByteArray text;
    QCOMPARE(NumberText::write(number.get(), radix, &text), MP_OKAY);
    QCOMPARE(text, QByteArray("0"));

    // The length 2 covers the whole "-0".
    QCOMPARE(NumberText::read(number.get(), "-0", 2, radix), MP_OKAY);
    QVERIFY(mp_iszero(number.get()));
    QCOMPARE(number.get()->sign, MP_ZPOS);
    QCOMPARE(NumberText::write(number.get(), radix, &text), MP_OKAY);
    QCOMPARE(text, QByteArray("0"));

    // A length of 3 reads only "-10" of "-1011", and "10" is valid in every tested radix.
    QCOMPARE(NumberText::read(number.get(), "-1011", 3, radix), MP_OKAY);
    QCOMPARE(NumberText::write(number.get(), radix, &text), MP_OKAY);
    QCOMPARE(text, QByteArray("-10"));
}

void TestNumberText::matchesLibrary_data()
{
    QTest::addColumn<int>("radix");
    QTest::addColumn<int>("shape");

    const struct { const char *name; Shape shape; } shapes[] = {
        { "random", Shape::Random },
        { "runs of zeros", Shape::ZeroRuns },
        { "runs of the top digit", Shape::TopDigitRuns },
        { "powers of the radix and one either side", Shape::PowersOfRadix },
    };
    for (const int radix : { 2, 8, 10, 16 }) {
        for (const auto &shape : shapes) {
            QTest::addRow("radix %d, %s", radix, shape.name) << radix << int(shape.shape);
        }
    }
}

// Both ways the same as the library's own conversion: reading the text (also
// in lower case and followed by more text) and writing the number back.
void TestNumberText::matchesLibrary()
{
    QFETCH(int, radix);
    QFETCH(int, shape);

    // The seed comes from radix and shape, so radix 16 with shape 2 always uses seed 162.
    std::mt19937_64 random(quint64(radix * 10 + shape));
    const QList<QByteArray> texts = sampleTexts(radix, Shape(shape), random);
    for (const QByteArray &text : texts) {
        BigInt expected, actual;
        QVERIFY(firstError(expected, actual) == MP_OKAY);
        QVERIFY(libraryRead(expected.get(), text, radix));
        const QByteArray libraryText = libraryWrite(expected.get(), radix);
        // With no leading zeros the texts match the library's in length, sign included.
        QCOMPARE(libraryText.size(), text.size()); // the samples have no leading zeros

        QByteArray written;
        QCOMPARE(NumberText::write(expected.get(), radix, &written), MP_OKAY);
        QVERIFY2(written == libraryText, firstDifference(written, libraryText).constData());

        // The inputs are the text itself; its lower case followed by letters that are not digits;
        // and the text after a minus sign, followed by "-1". That last input starts with "--" when
        // the text is negative.
        for (const QByteArray &input : { text, text.toLower() + "xyz", "-" + text + "-1" }) {
            BigInt reference;
            QVERIFY(firstError(reference) == MP_OKAY);
            // For a "--" text the reference is not read, so read must give the same value as the
            // freshly made reference.
            const bool minusMinus = input.startsWith("--");
            if (!minusMinus) {
                // The reference reads the longest prefix made of an optional minus and then radix
                // digits. "1afxyz" in radix 16 gives "1af".
                qsizetype end = input.startsWith('-') ? 1 : 0;
                while (end < input.size() && isDigit(input[end], radix))
                    ++end;
                QVERIFY(libraryRead(reference.get(), input.left(end), radix));
            }
            QCOMPARE(NumberText::read(actual.get(), input, radix), MP_OKAY);
            QVERIFY2(mp_cmp(actual.get(), reference.get()) == MP_EQ,
                     ("reading " + input.left(60) + "... of length "
                      + QByteArray::number(input.size())).constData());
        }
    }
}

void TestNumberText::largeRoundTrip_data()
{
    QTest::addColumn<int>("radix");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shape");

    QTest::newRow("radix 10, 300,000 digits") << 10 << 300000 << int(Shape::Random);
    QTest::newRow("radix 10, 262,144 digits") << 10 << 262144 << int(Shape::Random);
    QTest::newRow("radix 10, zero runs") << 10 << 150000 << int(Shape::ZeroRuns);
    QTest::newRow("radix 10, nine runs") << 10 << 150000 << int(Shape::TopDigitRuns);
    QTest::newRow("radix 16, 400,000 digits") << 16 << 400000 << int(Shape::Random);
    QTest::newRow("radix 8, 400,000 digits") << 8 << 400000 << int(Shape::Random);
    QTest::newRow("radix 2, 400,000 digits") << 2 << 400000 << int(Shape::Random);
}

// Long texts read and written back unchanged, and the same number reached
// through radix 16, whose conversion works on the bits alone.
void TestNumberText::largeRoundTrip()
{
    QFETCH(int, radix);
    QFETCH(int, length);
    QFETCH(int, shape);

    // The seed comes from length and shape, so each row is reproducible.
    std::mt19937_64 random(quint64(length + shape));
    QByteArray text = "-";
    // Every text is negative and starts with a non-zero digit, so written back it must match
    // exactly.
    text += kDigitChars[1 + random() % (radix - 1)];
    for (int i = 1; i < length; ++i) {
        int digit = int(random() % radix);
        // Digits are forced in all but about one position in 5000.
        if (Shape(shape) == Shape::ZeroRuns && random() % 5000 != 0)
            digit = 0;
        else if (Shape(shape) == Shape::TopDigitRuns && random() % 5000 != 0)
            digit = radix - 1;
        text += kDigitChars[digit];
    }

    BigInt number, again;
    QVERIFY(firstError(number, again) == MP_OKAY);
    QCOMPARE(NumberText::read(number.get(), text, radix), MP_OKAY);
    QByteArray written;
    QCOMPARE(NumberText::write(number.get(), radix, &written), MP_OKAY);
    QVERIFY2(written == text, firstDifference(written, text).constData());

    QByteArray hex;
    // Radix 16 gives a second path to the same number: written out and read back, it must compare
    // equal.
    QCOMPARE(NumberText::write(number.get(), 16, &hex), MP_OKAY);
    QCOMPARE(NumberText::read(again.get(), hex, 16), MP_OKAY);
    QCOMPARE(mp_cmp(again.get(), number.get()), MP_EQ);
}

void TestNumberText::largePowersOfTen_data()
{
    QTest::addColumn<int>("exponent");
    // 18 times 8192 is 147456 digits. The neighbouring exponents and 200003 test either side of it
    // and off the doubling.
    QTest::newRow("10^(18 * 2^13)") << 18 * 8192;
    QTest::newRow("10^(18 * 2^13 + 1)") << 18 * 8192 + 1;
    QTest::newRow("10^(18 * 2^13 - 1)") << 18 * 8192 - 1;
    QTest::newRow("10^200,003") << 200003;
}

// 10^n, 10^n - 1 and 10^n + 1, made by the library's arithmetic and compared
// with their known texts.
void TestNumberText::largePowersOfTen()
{
    QFETCH(int, exponent);

    BigInt power, number, read;
    QVERIFY(firstError(power, number, read) == MP_OKAY);
    mp_set(power.get(), 10);
    // The power is computed in place: 10 raised to the exponent.
    QCOMPARE(mp_expt_u32(power.get(), uint32_t(exponent), power.get()), MP_OKAY);
    const QByteArray zeros(exponent, '0');
    // 10^n is written as a 1 and n zeros, 10^n - 1 as n nines, and 10^n + 1 as a 1, n - 1 zeros
    // and a 1.
    const struct { int add; QByteArray text; } cases[] = {
        { 0, "1" + zeros },
        { -1, QByteArray(exponent, '9') },
        { 1, "1" + zeros.left(exponent - 1) + "1" },
    };
    for (const auto &c : cases) {
        // Each case copies the power again, so the adjustments never build up.
        QCOMPARE(mp_copy(power.get(), number.get()), MP_OKAY);
        if (c.add > 0)
            QCOMPARE(mp_add_d(number.get(), 1, number.get()), MP_OKAY);
        else if (c.add < 0)
            QCOMPARE(mp_sub_d(number.get(), 1, number.get()), MP_OKAY);
        QByteArray written;
        QCOMPARE(NumberText::write(number.get(), 10, &written), MP_OKAY);
        QVERIFY2(written == c.text, firstDifference(written, c.text).constData());
        QCOMPARE(NumberText::read(read.get(), c.text, 10), MP_OKAY);
        QCOMPARE(mp_cmp(read.get(), number.get()), MP_EQ);
    }
}

// No QApplication is created, since nothing here uses widgets.
QTEST_APPLESS_MAIN(TestNumberText)

#include "tst_numbertext.moc"
