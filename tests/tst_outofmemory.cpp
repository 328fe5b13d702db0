#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arithmetic.h"
#include "bigint.h"
#include "widget.h"

// Runs operations out of memory by capping the process's address space
// just above what it holds. The cap is process-wide, hence a program of
// its own. Set while running, after AddressSanitizer has reserved its
// shadow memory, it works under the sanitizer too.

// Under AddressSanitizer a failed allocation ends the program unless it may
// return null, as malloc does; options from the environment still apply.
extern "C" const char *__asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {

using Arithmetic::Outcome;

// Operands of 16 and 8 MB: every operation on them needs a block of 8 MB or
// more, four times the room the cap leaves.
constexpr int kLongDigits = 2'000'000;
constexpr qint64 kHeadroom = 2 << 20;

// A first operand of 4 MB in the window, typed in radix 16, under a cap of
// 1 MB above what the window holds with the second operand on display:
// room for reading it and for the message, none for the product.
constexpr int kLongText = 8'000'000;
constexpr qint64 kWindowHeadroom = 1 << 20;

const char outOfMemory[] = "Not possible: out of memory";

// The bytes of address space the process has mapped, or -1.
qint64 mappedBytes()
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    qint64 kilobytes = -1;
    while (kilobytes < 0 && std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmSize:", 7) == 0)
            kilobytes = std::atoll(line + 7);
    }
    std::fclose(status);
    return kilobytes < 0 ? -1 : kilobytes * 1024;
}

// While it lives, the process may map `headroom` bytes more than it has
// mapped now. Only the soft limit changes, so the old one comes back.
class AddressSpaceCap
{
public:
    explicit AddressSpaceCap(qint64 headroom)
    {
        const qint64 mapped = mappedBytes();
        if (mapped < 0 || getrlimit(RLIMIT_AS, &m_previous) != 0)
            return;
        rlimit capped = m_previous;
        capped.rlim_cur = rlim_t(mapped + headroom);
        m_active = capped.rlim_cur <= capped.rlim_max && setrlimit(RLIMIT_AS, &capped) == 0;
    }
    ~AddressSpaceCap()
    {
        if (m_active)
            setrlimit(RLIMIT_AS, &m_previous);
    }
    AddressSpaceCap(const AddressSpaceCap &) = delete;
    AddressSpaceCap &operator=(const AddressSpaceCap &) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_previous = {};
    bool m_active = false;
};

// `digits` digits of a fixed scramble, the lowest odd and the top not zero.
mp_err scrambled(mp_int *out, int digits)
{
    TRY(mp_grow(out, digits));
    for (int i = 0; i < digits; ++i)
        out->dp[i] = mp_digit((quint64(i) + 1) * 0x9E3779B97F4A7C15ULL >> 3) & MP_MASK;
    out->dp[0] |= 1;
    out->dp[digits - 1] |= mp_digit(1) << (MP_DIGIT_BIT - 1);
    out->used = digits;
    out->sign = MP_ZPOS;
    return MP_OKAY;
}

bool press(Widget &window, const char *button)
{
    auto *b = window.findChild<QPushButton *>(button);
    if (!b)
        return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

} // namespace

class TestOutOfMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void operationBeyondMemory_data();
    void operationBeyondMemory();
    void productBeyondMemory_data();
    void productBeyondMemory();
};

void TestOutOfMemory::initTestCase()
{
    // glibc takes a freed large block as a sign to serve blocks of its size
    // from the heap, where a later one could reuse freed room under the cap.
    // A fixed threshold maps every large block afresh and unmaps it on free.
    // AddressSanitizer's allocator ignores the call: it maps large blocks
    // afresh anyway.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

void TestOutOfMemory::operationBeyondMemory_data()
{
    QTest::addColumn<int>("operation");

    QTest::newRow("Add") << int(Arithmetic::Add);
    QTest::newRow("Sub") << int(Arithmetic::Subtract);
    QTest::newRow("Mul") << int(Arithmetic::Multiply);
    QTest::newRow("Div") << int(Arithmetic::Divide);
    QTest::newRow("Mod") << int(Arithmetic::Modulo);
    // Fails at once: the first step is the remainder of a by b.
    QTest::newRow("invMod") << int(Arithmetic::Inverse);
}

// Out of memory on long operands, and the result left as it was; the same
// operation on short operands under the same cap comes out as without it.
void TestOutOfMemory::operationBeyondMemory()
{
    QFETCH(int, operation);

    BigInt longA, longB, shortA, shortB, result, shortResult, expected;
    QCOMPARE(firstError(longA, longB, shortA, shortB, result, shortResult, expected), MP_OKAY);
    QCOMPARE(scrambled(longA.get(), kLongDigits), MP_OKAY);
    QCOMPARE(scrambled(longB.get(), kLongDigits / 2), MP_OKAY);
    QCOMPARE(scrambled(shortA.get(), 3), MP_OKAY);
    QCOMPARE(scrambled(shortB.get(), 2), MP_OKAY);
    mp_set(result.get(), 42);
    const Outcome shortExpected = Arithmetic::apply(operation, shortA.get(), shortB.get(), expected.get());

    bool capped = false;
    Outcome outcome = Outcome::Done;
    Outcome shortOutcome = Outcome::Done;
    {
        const AddressSpaceCap cap(kHeadroom);
        capped = cap.active();
        if (capped) {
            outcome = Arithmetic::apply(operation, longA.get(), longB.get(), result.get());
            shortOutcome = Arithmetic::apply(operation, shortA.get(), shortB.get(), shortResult.get());
        }
    }
    if (!capped)
        QSKIP("the address space cannot be capped here");
    QCOMPARE(outcome, Outcome::OutOfMemory);
    QCOMPARE(mp_cmp_d(result.get(), 42), MP_EQ);
    QCOMPARE(shortOutcome, shortExpected);
    QCOMPARE(mp_cmp(shortResult.get(), expected.get()), MP_EQ);
}

void TestOutOfMemory::productBeyondMemory_data()
{
    QTest::addColumn<int>("length"); // of the first operand, all F
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("next"); // after "=" once more

    QTest::newRow("beyond") << kLongText << QString(outOfMemory) << QString("5");
    QTest::newRow("within") << 2 << QString("2FD") << QString("2FD");
}

// Mul with a long first operand fails under the cap with the message, and
// keeps the previous result; with a short one the same steps succeed.
void TestOutOfMemory::productBeyondMemory()
{
    QFETCH(int, length);
    QFETCH(QString, shown);
    QFETCH(QString, next);

    Widget window;
    auto *edit = window.findChild<QTextEdit *>("textEdit");
    auto *radixes = window.findChild<QComboBox *>("radixComBox");
    QVERIFY(edit && radixes);
    radixes->setCurrentIndex(radixes->findText("16"));
    edit->setPlainText("2");
    QVERIFY(press(window, "addBtn"));
    edit->setPlainText("3");
    QVERIFY(press(window, "resBtn"));
    QCOMPARE(edit->toPlainText(), QString("5"));

    // Read on Mul, the long text leaves the display, which shows "0".
    edit->setPlainText(QString(length, QLatin1Char('F')));
    QVERIFY(press(window, "mulBtn"));
    QCOMPARE(edit->toPlainText(), QString("0"));
    edit->setPlainText("3");
    bool capped = false;
    {
        const AddressSpaceCap cap(kWindowHeadroom);
        capped = cap.active();
        if (capped)
            press(window, "resBtn");
    }
    if (!capped)
        QSKIP("the address space cannot be capped here");
    QCOMPARE(edit->toPlainText(), shown);
    QVERIFY(press(window, "resBtn"));
    QCOMPARE(edit->toPlainText(), next);
}

QTEST_MAIN(TestOutOfMemory)
#include "tst_outofmemory.moc"
