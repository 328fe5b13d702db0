/*
 * A Qt form that keeps two libtommath operands and a result, along with a radix and an operation
 * code, and acts on them through button and combo-box slots.
 */
#ifndef WIDGET_H
#define WIDGET_H

#include <QWidget>
#include <tommath.h>

QT_BEGIN_NAMESPACE
namespace Ui { class Widget; }
QT_END_NAMESPACE

class Widget : public QWidget
{
    Q_OBJECT

public:
    explicit Widget(QWidget *parent = nullptr);
    ~Widget();

private slots:
    void on_hepBtn_clicked();
    void on_resBtn_clicked();
    void on_invModBtn_clicked();
    void on_modBtn_clicked();
    void on_divBtn_clicked();
    void on_mulBtn_clicked();
    void on_subBtn_clicked();
    void on_radixComBox_currentIndexChanged(int index);
    void on_addBtn_clicked();

private:
    void readOperand(int which);
    void showText(const QString &text);
    qsizetype charactersThatFit() const;

    Ui::Widget *ui;
    qint32 curRadix;
    // mp_int members own allocated digits, so each must be set up with mp_init before use and
    // released with mp_clear.
    mp_int numA;
    mp_int numB;
    mp_int numRes;
    qint32 opCode;
};

#endif // WIDGET_H
