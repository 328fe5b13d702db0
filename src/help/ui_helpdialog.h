/*
 * Builds the help dialog's widgets by hand at fixed positions: a close button and a rich text box.
 * setupUi creates them, then fills in their texts through retranslateUi, which the dialog calls
 * again on each language change. Ui::HelpDialog is the name the dialog uses for this form.
 */
#ifndef UI_HELPDIALOG_H
#define UI_HELPDIALOG_H

#include <QCoreApplication>
#include <QDialog>
#include <QMetaObject>
#include <QPushButton>
#include <QTextEdit>

QT_BEGIN_NAMESPACE

// The help dialog's form, written by hand like the calculator window's.
class Ui_HelpDialog
{
public:
    QPushButton *clsButton;
    QTextEdit *textEdit;

    void setupUi(QDialog *HelpDialog)
    {
        // A name the caller has already given the dialog is kept.
        if (HelpDialog->objectName().isEmpty())
            HelpDialog->setObjectName("HelpDialog");
        HelpDialog->resize(397, 260);
        // Both widgets are children of the dialog, which deletes them along with itself.
        clsButton = new QPushButton(HelpDialog);
        clsButton->setObjectName("clsButton");
        clsButton->setGeometry(QRect(300, 230, 75, 23));
        textEdit = new QTextEdit(HelpDialog);
        textEdit->setObjectName("textEdit");
        textEdit->setGeometry(QRect(20, 30, 361, 191));

        // Texts are set only after both widgets exist, because retranslateUi writes to both.
        retranslateUi(HelpDialog);

        // Connects clsButton's clicked signal to on_clsButton_clicked by object name, so the
        // object names set above must not change.
        QMetaObject::connectSlotsByName(HelpDialog);
    }

    // Runs again on every language change; setHtml replaces the whole text, so anything typed or
    // pasted into the box is lost then.
    void retranslateUi(QDialog *HelpDialog)
    {
        HelpDialog->setWindowTitle(QCoreApplication::translate("HelpDialog", "Dialog", nullptr));
        clsButton->setText(QCoreApplication::translate("HelpDialog", "close", nullptr));
        // The whole HTML string is the translation key, so changing any character of it stops
        // existing translations from matching.
        textEdit->setHtml(QCoreApplication::translate("HelpDialog", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
"<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
"p, li { white-space: pre-wrap; }\n"
"</style></head><body style=\" font-family:'SimSun'; font-size:9pt; font-weight:400; font-style:normal;\">\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">Quorvanev1.0</p>\n"
"<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\"></p>\n"
"<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\"></p>\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">功能介绍：</p>\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">1.加法</p>\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">2.减法</p>\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">3.乘法</p>\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">4.除法</p>\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">5.模运算</p>\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">6.模逆运算</p></body></html>", nullptr));
    }
};

namespace Ui {
    // The name that the dialog declares, allocates in its constructor and deletes in its
    // destructor.
    class HelpDialog: public Ui_HelpDialog {};
} // namespace Ui

QT_END_NAMESPACE

#endif // UI_HELPDIALOG_H
