#include "benchsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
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
    static QString text;
    if (text.isEmpty()) {
        Widget window;
        window.findChild<QComboBox *>(QStringLiteral("radixComBox"))->setCurrentIndex(2);
        auto *display = window.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        display->setPlainText(randomDecimal(kDigits, 1));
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
        state.PauseTiming();
        display->setPlainText(a);
        mul->click();
        display->setPlainText(b);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        result->click();
        display->viewport()->repaint();
        QCoreApplication::processEvents();
    }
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
        display.setText(QStringLiteral("0"));
        QCoreApplication::processEvents();
        state.ResumeTiming();

        display.setText(text);
        display.viewport()->repaint();
        QCoreApplication::processEvents();
    }
    state.SetLabel(std::to_string(text.size()) + " digits");
}

} // namespace

BENCHMARK(equalsMultiply)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(plainSetText)->Iterations(3)->Unit(benchmark::kMillisecond);
