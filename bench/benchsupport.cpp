/*
 * Implements the helpers that the benchmark programs share and their main(). randomDigits makes
 * seeded digit texts, and throughWindow drives a new calculator window through one operation per
 * iteration. Only the steps from setting the first operand to the repaint are timed.
 */
#include "benchsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTextEdit>

#include <random>

#include "widget.h"

QByteArray randomDigits(int radix, qsizetype length, quint64 seed)
{
    // The table holds 16 digits, so `radix` must be between 2 and 16.
    static const char digits[] = "0123456789ABCDEF";
    std::mt19937_64 random(seed);
    QByteArray text(length, Qt::Uninitialized);
    // Drawn from 1 to radix - 1, so the first digit is never zero. `length` must be at least 1.
    text[0] = digits[1 + random() % (radix - 1)];
    for (qsizetype i = 1; i < length; ++i)
        text[i] = digits[random() % radix];
    return text;
}

QString throughWindow(benchmark::State &state, int radixIndex, const QString &a,
                      const char *button, const QString &b)
{
    QString shown;
    for (auto _ : state) {
        state.PauseTiming();
        // A new window each iteration, built untimed, so no earlier operand or result remains.
        Widget window;
        auto *display = window.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        auto *radix = window.findChild<QComboBox *>(QStringLiteral("radixComBox"));
        auto *operation = window.findChild<QAbstractButton *>(QLatin1String(button));
        auto *result = window.findChild<QAbstractButton *>(QStringLiteral("resBtn"));
        if (!display || !radix || !operation || !result) {
            state.SkipWithError("the window has not got its children");
            break;
        }
        radix->setCurrentIndex(radixIndex);
        window.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        display->setPlainText(a);
        operation->click();
        display->setPlainText(b);
        result->click();
        // Draws synchronously, so the layout and painting of the result are timed.
        display->viewport()->repaint();

        state.PauseTiming();
        shown = display->toPlainText();
        // A display starting with "Not" holds a message instead of a result.
        if (shown.startsWith(QLatin1String("Not")))
            state.SkipWithError("no result shown");
        state.ResumeTiming();
    }
    return shown;
}

int main(int argc, char **argv)
{
    // Defaults to the offscreen platform so the benchmarks run without a screen. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication is created first and removes its own arguments, so Initialize and
    // ReportUnrecognizedArguments see only the benchmark's flags.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
