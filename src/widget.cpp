#include "widget.h"
#include "ui_widget.h"
#include "helpdialog.h"
#include "numbertext.h"
#include "arithmetic.h"
#include "bigint.h"
#include "displaylimit.h"
#include "pasteguard.h"
#include "layoutcache.h"

#include <QFontMetricsF>
#include <QSignalBlocker>
#include <QLocale>
#include <QMessageBox>

#include <algorithm>
#include <iterator>
#include <new>

namespace {

const char outOfMemory[] = "Not possible: out of memory";

// What "=" shows for a failed operation. Every message starts with a letter
// that is no digit in any radix, so it reads back as zero.
QString failureText(Arithmetic::Outcome outcome)
{
    switch (outcome) {
    case Arithmetic::Outcome::Done:
        return QString();
    case Arithmetic::Outcome::DivisionByZero:
        return QStringLiteral("Not possible: division by zero");
    case Arithmetic::Outcome::ModuloByZero:
        return QStringLiteral("Not possible: modulo by zero");
    case Arithmetic::Outcome::ModulusTooSmall:
        return QStringLiteral("No modular inverse: the modulus must be at least 2");
    case Arithmetic::Outcome::NoInverse:
        return QStringLiteral("No modular inverse: the numbers share a factor");
    case Arithmetic::Outcome::OutOfMemory:
        return QString::fromLatin1(outOfMemory);
    case Arithmetic::Outcome::Failed:
        break;
    }
    return QStringLiteral("Not possible: the operation failed");
}

// The radixes of the list's items, in their order.
const int radixes[] = { 2, 8, 10, 16 };

// Writes `number` in `radix` into `text`; returns the message to show
// instead when it cannot be written or is too long for the display.
QString writeNumber(const mp_int *number, int radix, QByteArray *text)
{
    if (NumberText::write(number, radix, text) != MP_OKAY)
        return QString::fromLatin1(outOfMemory);
    if (text->size() > DisplayLimit::maximum()) {
        return QStringLiteral("Not possible: the result is too long to show (%1 characters,"
                              " the display takes %2 at most)")
            .arg(QLocale().toString(qlonglong(text->size())),
                 QLocale().toString(qlonglong(DisplayLimit::maximum())));
    }
    return QString();
}

} // namespace

Widget::Widget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Widget)
    , numA()
    , numB()
    , numRes()
{
    ui->setupUi(this);
    new PasteGuard(ui->textEdit, DisplayLimit::maximum, QStringLiteral("display"));
    new LayoutCache(ui->textEdit);
    curRadix = 2;
    opCode = 0;

    // Out of memory for three empty numbers: fail the way Qt's own
    // allocations do, before the window can be used with a broken number.
    const mp_err errA = mp_init(&numA);
    const mp_err errB = errA == MP_OKAY ? mp_init(&numB) : MP_MEM;
    const mp_err errRes = errB == MP_OKAY ? mp_init(&numRes) : MP_MEM;
    if (errRes != MP_OKAY) {
        mp_clear(&numA);
        mp_clear(&numB);
        delete ui;
        throw std::bad_alloc();
    }
}

Widget::~Widget()
{
    delete ui;
    mp_clear(&numA);
    mp_clear(&numB);
    mp_clear(&numRes);
}

void Widget::on_hepBtn_clicked()
{
    // Shown before exec(), so the dialog stays modeless and the calculator
    // keeps taking input while this handler waits.
    HelpDialog dialog(nullptr);
    dialog.show();
    dialog.exec();
}

void Widget::on_resBtn_clicked()
{
    readOperand(2);

    // A result that fails, or cannot be shown, leaves numRes as it was.
    BigInt result;
    const mp_int *shown = &numRes;
    QString failure;
    if (opCode != 0) {
        failure = result.status() == MP_OKAY
            ? failureText(Arithmetic::apply(opCode, &numA, &numB, result.get()))
            : QString::fromLatin1(outOfMemory);
        shown = result.get();
    }
    QByteArray text;
    if (failure.isEmpty())
        failure = writeNumber(shown, curRadix, &text);
    if (failure.isEmpty()) {
        if (shown != &numRes)
            mp_exch(result.get(), &numRes);
        showText(QString::fromLatin1(text));
    } else {
        ui->textEdit->setPlainText(failure);
    }
    opCode = 0;
}

void Widget::on_invModBtn_clicked()
{
    readOperand(1);
    opCode = 6;
}

void Widget::on_modBtn_clicked()
{
    readOperand(1);
    opCode = 5;
}

void Widget::on_divBtn_clicked()
{
    readOperand(1);
    opCode = 4;
}

void Widget::on_mulBtn_clicked()
{
    readOperand(1);
    opCode = 3;
}

void Widget::on_subBtn_clicked()
{
    readOperand(1);
    opCode = 2;
}

void Widget::on_radixComBox_currentIndexChanged(int index)
{
    BigInt number;
    mp_err err = number.status();
    if (err == MP_OKAY) {
        const QByteArray text = ui->textEdit->toPlainText().toLatin1();
        err = NumberText::read(number.get(), text, curRadix);
    }

    // The item texts are the radixes; a translated item that is no radix
    // falls back to its place in the list.
    int radix = ui->radixComBox->currentText().toInt();
    if (std::find(std::begin(radixes), std::end(radixes), radix) == std::end(radixes))
        radix = index >= 0 && index < int(std::size(radixes)) ? radixes[index] : curRadix;

    QByteArray text;
    if (err == MP_OKAY)
        err = NumberText::write(number.get(), radix, &text);
    if (err != MP_OKAY) {
        // Taken all the same, so the list never shows another radix than
        // the one in use.
        curRadix = radix;
        ui->textEdit->setPlainText(QString::fromLatin1(outOfMemory));
        return;
    }

    if (text.size() > DisplayLimit::maximum()) {
        // Nothing is lost: the number stays on display in the radix in use,
        // and the list goes back to that radix.
        int current = ui->radixComBox->findText(QString::number(curRadix));
        if (current < 0)
            current = int(std::find(std::begin(radixes), std::end(radixes), curRadix) - std::begin(radixes));
        {
            const QSignalBlocker blocker(ui->radixComBox);
            ui->radixComBox->setCurrentIndex(current);
        }
        // A tooltip would vanish as the list's popup closes; the box stays
        // until read, without holding up this handler.
        auto *box = new QMessageBox(QMessageBox::Information, windowTitle(),
                                    QStringLiteral("Too long to show in radix %1: %2 characters,"
                                                   " the display takes %3 at most.")
                                        .arg(radix)
                                        .arg(QLocale().toString(qlonglong(text.size())),
                                             QLocale().toString(qlonglong(DisplayLimit::maximum()))),
                                    QMessageBox::Ok, this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    curRadix = radix;
    showText(QString::fromLatin1(text));
}

void Widget::on_addBtn_clicked()
{
    readOperand(1);
    opCode = 1;
}

void Widget::readOperand(int which)
{
    const QByteArray text = ui->textEdit->toPlainText().toLatin1();
    (void)NumberText::read(which == 1 ? &numA : &numB, text, curRadix);
    ui->textEdit->setText(QStringLiteral("0"));
}

// Qt lays a text out, then once more when the scroll bar it needs appears
// and narrows the display. For a text that cannot fit the bar is shown
// first, so the text is laid out once; a text that fits shows as ever.
void Widget::showText(const QString &text)
{
    QTextEdit *edit = ui->textEdit;
    const bool overflows = text.size() > charactersThatFit();
    if (overflows)
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setText(text);
    if (overflows)
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// The most characters of a number that the display can show without a
// scroll bar: as many lines of its narrowest digit as its height holds.
qsizetype Widget::charactersThatFit() const
{
    const QTextEdit *edit = ui->textEdit;
    const QFontMetricsF metrics(edit->currentFont());
    qreal narrowest = metrics.horizontalAdvance(QLatin1Char('-'));
    for (const QChar c : QLatin1StringView("0123456789ABCDEF"))
        narrowest = std::min(narrowest, metrics.horizontalAdvance(c));
    const qreal margins = 2 * edit->document()->documentMargin();
    const QSize area = edit->viewport()->size();
    // One character and one line more than the metrics say, so that Qt's
    // rounding can never make a text fit that is taken not to.
    const qreal perLine = (area.width() - margins) / std::max(narrowest, qreal(1)) + 1;
    const qreal lines = (area.height() - margins) / std::max(metrics.height(), qreal(1)) + 1;
    return qsizetype(std::max(perLine, qreal(1))) * qsizetype(std::max(lines, qreal(1)));
}
