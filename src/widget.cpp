#include "widget.h"
#include "ui_widget.h"
#include "helpdialog.h"
#include "numbertext.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {

const char outOfMemory[] = "Not possible: out of memory";

} // namespace

Widget::Widget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::Widget)
    , numA()
    , numB()
    , numRes()
{
    ui->setupUi(this);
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

    // Computed into a temporary so that a failed operation leaves numRes as
    // it was.
    mp_int result;
    QString failure;
    mp_err err = mp_init(&result);
    if (err == MP_OKAY) {
        switch (opCode) {
        case 1:
            err = mp_add(&numA, &numB, &result);
            break;
        case 2:
            err = mp_sub(&numA, &numB, &result);
            break;
        case 3:
            err = mp_mul(&numA, &numB, &result);
            break;
        case 4:
            if (mp_iszero(&numB))
                failure = QStringLiteral("Not possible: division by zero");
            else
                err = mp_div(&numA, &numB, &result, nullptr);
            break;
        case 5:
            if (mp_iszero(&numB))
                failure = QStringLiteral("Not possible: modulo by zero");
            else
                err = mp_mod(&numA, &numB, &result);
            break;
        case 6:
            failure = inverse(&result);
            break;
        default:
            break; // nothing pending: the last result is shown again
        }
    }
    if (err == MP_MEM)
        failure = QString::fromLatin1(outOfMemory);
    else if (err != MP_OKAY && failure.isEmpty())
        failure = QStringLiteral("Not possible: the operation failed");

    if (failure.isEmpty()) {
        if (opCode >= 1 && opCode <= 6)
            mp_exch(&result, &numRes);
        showNumber(&numRes);
    } else {
        ui->textEdit->setPlainText(failure);
    }
    mp_clear(&result);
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

// Modular inverse of numA modulo numB into result. A negative numA is taken
// by its remainder, so the answer always lies between 1 and numB - 1.
// Returns the message to show when there is no inverse.
QString Widget::inverse(mp_int *result)
{
    if (mp_cmp_d(&numB, 2) == MP_LT)
        return QStringLiteral("No modular inverse: the modulus must be at least 2");
    mp_int remainder;
    mp_err err = mp_init(&remainder);
    if (err == MP_OKAY)
        err = mp_mod(&numA, &numB, &remainder);
    if (err == MP_OKAY)
        err = mp_invmod(&remainder, &numB, result);
    mp_clear(&remainder);
    if (err == MP_MEM)
        return QString::fromLatin1(outOfMemory);
    if (err != MP_OKAY)
        return QStringLiteral("No modular inverse: the numbers share a factor");
    return QString();
}

void Widget::showNumber(const mp_int *number)
{
    QByteArray text;
    if (NumberText::write(number, curRadix, &text) == MP_OKAY)
        ui->textEdit->setText(QString::fromLatin1(text));
    else
        ui->textEdit->setPlainText(QString::fromLatin1(outOfMemory));
}
