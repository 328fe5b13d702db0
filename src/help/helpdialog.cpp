/*
 * Builds the help dialog from its form, adds a layout cache and a paste guard to the text box,
 * retranslates on language change and closes on the button.
 */
#include "helpdialog.h"
#include "ui_helpdialog.h"
#include "pasteguard.h"
#include "helptextlimit.h"
#include "layoutcache.h"

#include <QEvent>

HelpDialog::HelpDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::HelpDialog)
{
    ui->setupUi(this);
    new LayoutCache(ui->textEdit);
    // The limit function itself is passed, not its current value.
    new PasteGuard(ui->textEdit, HelpTextLimit::maximum, QStringLiteral("help text"));
}

HelpDialog::~HelpDialog()
{
    delete ui;
}

void HelpDialog::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void HelpDialog::on_clsButton_clicked()
{
    close();
}
