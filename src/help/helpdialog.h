/*
 * Declares the help dialog, which owns its form, retranslates it on language change and closes
 * through a slot connected by name.
 */
#ifndef HELPDIALOG_H
#define HELPDIALOG_H

#include <QDialog>

QT_BEGIN_NAMESPACE
namespace Ui { class HelpDialog; }
QT_END_NAMESPACE

class HelpDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HelpDialog(QWidget *parent = nullptr);
    ~HelpDialog();

protected:
    void changeEvent(QEvent *e) override;

private slots:
    void on_clsButton_clicked();

private:
    Ui::HelpDialog *ui;
};

#endif // HELPDIALOG_H
