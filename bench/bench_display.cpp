/*
 * Times the calculator's display: "=" with two million-digit operands, a plain QTextEdit setText
 * baseline, and repeated repaints of the display holding text the program wrote, text then typed
 * into, or text pasted. Each benchmark finds the window's widgets by object name and keeps
 * entering operands outside the timed region. The product both display benchmarks show is computed
 * once, through the window itself, and cached in product(). Resident memory is read from /proc
 * before and after the repaint runs.
 */
#include "benchsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QTextEdit>

#include <random>

#include "widget.h"

namespace {

constexpr qsizetype kDigits = 1000000;

QString randomDecimal(qsizetype length, quint64 seed)
{
    return QString::fromLatin1(randomDigits(10, length, seed));
}

// The product of the two operands below, as the display shows it.
QString product()
{
    // Cached after the first call. An empty text means "not computed yet", so the window is built
    // only once.
    static QString text;
    if (text.isEmpty()) {
        Widget window;
        // Radix item 2, which the arithmetic benchmarks label radix 10.
        window.findChild<QComboBox *>(QStringLiteral("radixComBox"))->setCurrentIndex(2);
        auto *display = window.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        display->setPlainText(randomDecimal(kDigits, 1));
        // The same seeds 1 and 2 as equalsMultiply, entered in the same order, so its final
        // display can be compared with this text.
        window.findChild<QAbstractButton *>(QStringLiteral("mulBtn"))->click();
        display->setPlainText(randomDecimal(kDigits, 2));
        window.findChild<QAbstractButton *>(QStringLiteral("resBtn"))->click();
        text = display->toPlainText();
    }
    return text;
}

// "=" with two operands of a million decimal digits entered: reading the
// second, the multiplication, writing the product and laying it out.
void equalsMultiply(benchmark::State &state)
{
    const QString a = randomDecimal(kDigits, 1);
    const QString b = randomDecimal(kDigits, 2);
    Widget window;
    auto *display = window.findChild<QTextEdit *>(QStringLiteral("textEdit"));
    window.findChild<QComboBox *>(QStringLiteral("radixComBox"))->setCurrentIndex(2);
    auto *mul = window.findChild<QAbstractButton *>(QStringLiteral("mulBtn"));
    auto *result = window.findChild<QAbstractButton *>(QStringLiteral("resBtn"));
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // The operands and the multiplication button are entered untimed, so each timed step
        // starts from a pending multiplication.
        state.PauseTiming();
        display->setPlainText(a);
        mul->click();
        display->setPlainText(b);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        result->click();
        // repaint() draws at once, keeping the drawing inside the timed region.
        display->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    // Checked once after the loop, against the cached product.
    if (display->toPlainText() != product())
        state.SkipWithError("the product is not shown");
    state.SetLabel("two operands of 1000000 decimal digits");
}

// The baseline: the same product set with one plain setText into a display
// built like the calculator's, its scroll bar as needed.
void plainSetText(benchmark::State &state)
{
    const QString text = product();
    QWidget window;
    window.resize(484, 211);
    QTextEdit display(&window);
    display.setGeometry(21, 17, 441, 51);
    display.setWordWrapMode(QTextOption::WrapAnywhere);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        // Resets to "0" untimed, so each timed setText replaces a one-character text.
        display.setText(QStringLiteral("0"));
        QCoreApplication::processEvents();
        state.ResumeTiming();

        display.setText(text);
        display.viewport()->repaint();
        QCoreApplication::processEvents();
    }
    state.SetLabel(std::to_string(text.size()) + " digits");
}

// Resident memory of this process, in megabytes.
double residentMegabytes()
{
    // Read from the Linux /proc file. Returns 0 when it cannot be opened or has no VmRSS line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

// ByProgram shows a result of "=", AfterTyping adds one typed key to it, AfterPaste pastes the
// digits, and WhileTyping keeps typing during the timed loop.
enum class Shown { ByProgram, AfterTyping, AfterPaste, WhileTyping };

// Ten repaints of the focused display holding `state.range(0)` hexadecimal
// digits: what the cursor's blinking costs every five seconds. The text is
// a result of the program, then one character is typed behind it, or it
// is pasted. While typing, one character typed and drawn: Qt lays out the
// changed paragraph whole.
void repaints(benchmark::State &state, Shown shown)
{
    const QString digits = QString::fromLatin1(randomDigits(16, state.range(0), 3));
    Widget window;
    auto *display = window.findChild<QTextEdit *>(QStringLiteral("textEdit"));
    // Radix item 3, hexadecimal, matching the digits of radix 16.
    window.findChild<QComboBox *>(QStringLiteral("radixComBox"))->setCurrentIndex(3);
    window.show();
    window.activateWindow();
    display->setFocus();
    QCoreApplication::processEvents();
    // Taken after the window is shown, so added_MB counts the text and its layout, not the window.
    const double before = residentMegabytes();

    if (shown == Shown::AfterPaste) {
        QGuiApplication::clipboard()->setText(digits);
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(display, &paste);
    } else {
        // Adding 0 through addBtn and resBtn leaves the same digits, but on display as the
        // program's result.
        display->setPlainText(digits);
        window.findChild<QAbstractButton *>(QStringLiteral("addBtn"))->click();
        display->setPlainText(QStringLiteral("0"));
        window.findChild<QAbstractButton *>(QStringLiteral("resBtn"))->click();
    }
    if (shown == Shown::AfterTyping || shown == Shown::WhileTyping) {
        // Moves the cursor to the end so the typed 5 follows the digits.
        display->moveCursor(QTextCursor::End);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QCoreApplication::sendEvent(display, &key);
    }
    QCoreApplication::processEvents();
    display->viewport()->repaint();
    // The digits can be longer after typing, so only a shorter text counts as an error.
    if (display->toPlainText().size() < digits.size())
        state.SkipWithError("the digits are not on display");

    for (auto _ : state) {
        if (shown == Shown::WhileTyping) {
            // Each iteration types one more 5, so the text grows by one character an iteration and
            // the timing covers the layout of the whole paragraph.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
            QCoreApplication::sendEvent(display, &key);
            display->viewport()->repaint();
            continue;
        }
        for (int i = 0; i < 10; ++i)
            display->viewport()->repaint();
    }
    // Both counters are read after the loop, each with its own read of /proc.
    state.counters["resident_MB"] = residentMegabytes();
    state.counters["added_MB"] = residentMegabytes() - before;
    state.SetLabel(std::to_string(digits.size()) + " digits");
}

} // namespace

// Ten million is DisplayLimit::kDefault, the longest text the display accepts.
BENCHMARK_CAPTURE(repaints, shown, Shown::ByProgram)
    ->Arg(5)->Arg(4000000)->Arg(10000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaints, typed, Shown::AfterTyping)
    ->Arg(4000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaints, pasted, Shown::AfterPaste)
    ->Arg(4000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(repaints, typing, Shown::WhileTyping)
    ->Arg(5)->Arg(4000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(equalsMultiply)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(plainSetText)->Iterations(3)->Unit(benchmark::kMillisecond);
