#include "benchsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTextEdit>

#include <random>

#include "bigint.h"
#include "numbertext.h"
#include "widget.h"

namespace {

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
    const QString product = throughWindow(state, 2, QString::fromLatin1(randomDigits(10, length, 1)),
                                          "mulBtn", QString::fromLatin1(randomDigits(10, length, 2)));
    if (product.size() != 2 * length && product.size() != 2 * length - 1)
        state.SkipWithError("the product is not shown");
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
