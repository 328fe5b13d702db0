#include "widget.h"
#include "ui_widget.h"
#include "helpdialog.h"
#include "numbertext.h"
#include "arithmetic.h"
#include "pasteguard.h"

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

} // namespace

Widget::Widget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Widget)
    , numA()
    , numB()
    , numRes()
{
    ui->setupUi(this);
    new PasteGuard(ui->textEdit, true);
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

    if (opCode != 0) {
        const QString failure = failureText(Arithmetic::apply(opCode, &numA, &numB, &numRes));
        if (!failure.isEmpty()) {
            ui->textEdit->setPlainText(failure);
            opCode = 0;
            return;
        }
    }
    showNumber(&numRes);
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
    mp_int number;
    mp_err err = mp_init(&number);
    if (err == MP_OKAY) {
        const QByteArray text = ui->textEdit->toPlainText().toLatin1();
        err = NumberText::read(&number, text, curRadix);
    }

    // Taken even when the number could not be read, so the list never shows
    // another radix than the one in use. The item texts are the radixes; a
    // translated item that is no radix falls back to its place in the list.
    static const int radixes[] = { 2, 8, 10, 16 };
    const int radix = ui->radixComBox->currentText().toInt();
    if (std::find(std::begin(radixes), std::end(radixes), radix) != std::end(radixes))
        curRadix = radix;
    else if (index >= 0 && index < int(std::size(radixes)))
        curRadix = radixes[index];

    if (err == MP_OKAY)
        showNumber(&number);
    else
        ui->textEdit->setPlainText(QString::fromLatin1(outOfMemory));
    mp_clear(&number);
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

void Widget::showNumber(const mp_int *number)
{
    QByteArray text;
    if (NumberText::write(number, curRadix, &text) == MP_OKAY)
        ui->textEdit->setText(QString::fromLatin1(text));
    else
        ui->textEdit->setPlainText(QString::fromLatin1(outOfMemory));
}
