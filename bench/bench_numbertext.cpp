#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTextEdit>

#include <random>

#include "bigint.h"
#include "numbertext.h"
#include "widget.h"

namespace {

// A text of `length` random digits of `radix`, the first one not zero.
QByteArray randomDigits(int radix, qsizetype length, quint64 seed)
{
    static const char digits[] = "0123456789ABCDEF";
    std::mt19937_64 random(seed);
    QByteArray text(length, Qt::Uninitialized);
    text[0] = digits[1 + random() % (radix - 1)];
    for (qsizetype i = 1; i < length; ++i)
        text[i] = digits[random() % radix];
    return text;
}

// The number of `length` random digits of `radix`, made through radix 16 so
// that nothing of radix 10 is computed before it is timed.
void makeNumber(BigInt *number, int radix, qsizetype length)
{
    const QByteArray text = randomDigits(radix, length, quint64(length));
    if (number->status() != MP_OKAY || NumberText::read(number->get(), text, radix) != MP_OKAY)
        abort();
}

void setLabel(benchmark::State &state, int radix, qsizetype length)
{
    state.SetLabel("radix " + std::to_string(radix) + ", " + std::to_string(length) + " digits");
    state.counters["digits"] = double(length);
}

// The first radix 10 writing of a large number, which also computes the
// powers of ten it divides by; the later runs find them computed.
void writeFirst(benchmark::State &state)
{
    const qsizetype length = state.range(0);
    BigInt number;
    makeNumber(&number, 10, length);
    for (auto _ : state) {
        QByteArray text;
        if (NumberText::write(number.get(), 10, &text) != MP_OKAY || text.size() != length)
            state.SkipWithError("wrong text");
    }
    setLabel(state, 10, length);
}

void writeOurs(benchmark::State &state)
{
    const int radix = int(state.range(0));
    const qsizetype length = state.range(1);
    BigInt number;
    makeNumber(&number, radix, length);
    for (auto _ : state) {
        QByteArray text;
        if (NumberText::write(number.get(), radix, &text) != MP_OKAY || text.size() != length)
            state.SkipWithError("wrong text");
    }
    setLabel(state, radix, length);
}

void writeLibrary(benchmark::State &state)
{
    const int radix = int(state.range(0));
    const qsizetype length = state.range(1);
    BigInt number;
    makeNumber(&number, radix, length);
    for (auto _ : state) {
        int size = 0;
        size_t written = 0;
        QByteArray text;
        if (mp_radix_size(number.get(), radix, &size) == MP_OKAY) {
            text.resize(size);
            if (mp_to_radix(number.get(), text.data(), size_t(size), &written, radix) != MP_OKAY)
                state.SkipWithError("mp_to_radix failed");
        }
        if (qsizetype(written) != length + 1)
            state.SkipWithError("wrong text");
    }
    setLabel(state, radix, length);
}

void readOurs(benchmark::State &state)
{
    const int radix = int(state.range(0));
    const qsizetype length = state.range(1);
    const QByteArray text = randomDigits(radix, length, quint64(length));
    BigInt number;
    for (auto _ : state) {
        if (NumberText::read(number.get(), text, radix) != MP_OKAY)
            state.SkipWithError("reading failed");
    }
    setLabel(state, radix, length);
}

void readLibrary(benchmark::State &state)
{
    const int radix = int(state.range(0));
    const qsizetype length = state.range(1);
    const QByteArray text = randomDigits(radix, length, quint64(length));
    BigInt number;
    for (auto _ : state) {
        if (mp_read_radix(number.get(), text.constData(), radix) != MP_OKAY)
            state.SkipWithError("mp_read_radix failed");
    }
    setLabel(state, radix, length);
}

// The whole multiplication through the window in radix 10: the first operand
// on the display, the multiplication button, the second operand, "=" and the
// result drawn.
void windowMultiply(benchmark::State &state)
{
    const qsizetype length = state.range(0);
    const QString a = QString::fromLatin1(randomDigits(10, length, 1));
    const QString b = QString::fromLatin1(randomDigits(10, length, 2));
    for (auto _ : state) {
        state.PauseTiming();
        Widget window;
        auto *display = window.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        auto *radix = window.findChild<QComboBox *>(QStringLiteral("radixComBox"));
        auto *mul = window.findChild<QAbstractButton *>(QStringLiteral("mulBtn"));
        auto *result = window.findChild<QAbstractButton *>(QStringLiteral("resBtn"));
        if (!display || !radix || !mul || !result) {
            state.SkipWithError("the window has not got its children");
            break;
        }
        radix->setCurrentIndex(2);
        window.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        display->setPlainText(a);
        mul->click();
        display->setPlainText(b);
        result->click();
        display->viewport()->repaint();

        state.PauseTiming();
        const qsizetype shown = display->toPlainText().size();
        if (shown != 2 * length && shown != 2 * length - 1)
            state.SkipWithError("the product is not shown");
        state.ResumeTiming();
    }
    state.SetLabel("two operands of " + std::to_string(length) + " digits");
}

} // namespace

// Registered in this order so that the first-call figure is really the first.
BENCHMARK(writeFirst)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(writeOurs)
    ->ArgsProduct({ { 10, 16 }, { 1000, 10000, 100000, 1000000 } })
    ->Args({ 2, 1000000 })
    ->Args({ 8, 1000000 })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readOurs)
    ->ArgsProduct({ { 10, 16 }, { 1000, 10000, 100000, 1000000 } })
    ->Args({ 2, 1000000 })
    ->Args({ 8, 1000000 })
    ->Unit(benchmark::kMillisecond);

// The library's own conversion is quadratic: only the sizes it finishes in a
// few seconds, the largest timed once.
BENCHMARK(writeLibrary)
    ->ArgsProduct({ { 10, 16 }, { 1000, 10000 } })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(writeLibrary)->Args({ 10, 100000 })->Args({ 16, 100000 })->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readLibrary)
    ->ArgsProduct({ { 10, 16 }, { 1000, 10000 } })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readLibrary)->Args({ 10, 100000 })->Args({ 16, 100000 })->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(windowMultiply)->Arg(100000)->Arg(500000)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
