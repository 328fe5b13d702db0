/*
 * Builds the calculator window's fixed layout. setupUi creates the label, the buttons, the radix
 * list and the display as children of the given widget, places each one and sets how the display
 * wraps. It then fills in every text through retranslateUi, and binds the window's
 * on_<name>_<signal> slots only after that. The window's radix handling depends on the list order
 * 2, 8, 10, 16 that is set here.
 */
#ifndef UI_WIDGET_H
#define UI_WIDGET_H

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

QT_BEGIN_NAMESPACE

// The calculator window's form, written by hand so that the radix list is
// filled in the texts step, before any handler is bound.
class Ui_Widget
{
public:
    // These are pointers only: each widget has the form's widget as its parent, which deletes it,
    // so deleting the form frees none of them.
    QLabel *radix;
    QPushButton *addBtn;
    QPushButton *subBtn;
    QPushButton *mulBtn;
    QPushButton *divBtn;
    QPushButton *modBtn;
    QPushButton *invModBtn;
    QPushButton *resBtn;
    QComboBox *radixComBox;
    QTextEdit *textEdit;
    QPushButton *hepBtn;

    void setupUi(QWidget *Widget)
    {
        // A name the caller has already given the window is kept.
        if (Widget->objectName().isEmpty())
            Widget->setObjectName("Widget");
        Widget->resize(484, 211);
        radix = new QLabel(Widget);
        radix->setObjectName("radix");
        radix->setGeometry(QRect(20, 90, 41, 16));
        addBtn = new QPushButton(Widget);
        addBtn->setObjectName("addBtn");
        addBtn->setGeometry(QRect(21, 129, 75, 23));
        subBtn = new QPushButton(Widget);
        subBtn->setObjectName("subBtn");
        subBtn->setGeometry(QRect(132, 129, 75, 23));
        mulBtn = new QPushButton(Widget);
        mulBtn->setObjectName("mulBtn");
        mulBtn->setGeometry(QRect(244, 129, 75, 23));
        divBtn = new QPushButton(Widget);
        divBtn->setObjectName("divBtn");
        divBtn->setGeometry(QRect(355, 129, 75, 23));
        modBtn = new QPushButton(Widget);
        modBtn->setObjectName("modBtn");
        modBtn->setGeometry(QRect(132, 167, 75, 23));
        invModBtn = new QPushButton(Widget);
        invModBtn->setObjectName("invModBtn");
        invModBtn->setGeometry(QRect(244, 167, 75, 23));
        resBtn = new QPushButton(Widget);
        resBtn->setObjectName("resBtn");
        resBtn->setGeometry(QRect(355, 167, 75, 23));
        radixComBox = new QComboBox(Widget);
        radixComBox->setObjectName("radixComBox");
        radixComBox->setGeometry(QRect(70, 90, 41, 22));
        textEdit = new QTextEdit(Widget);
        textEdit->setObjectName("textEdit");
        textEdit->setGeometry(QRect(21, 17, 441, 51));
        // A number is one long word: wrapping at word boundaries first makes
        // laying out millions of digits quadratic, and looks no different.
        textEdit->setWordWrapMode(QTextOption::WrapAnywhere);
        hepBtn = new QPushButton(Widget);
        hepBtn->setObjectName("hepBtn");
        hepBtn->setGeometry(QRect(21, 167, 75, 23));

        retranslateUi(Widget);

        // Matches each on_<object name>_<signal> slot of the window by the object names set above,
        // so renaming an object unbinds its handler without any compile error.
        QMetaObject::connectSlotsByName(Widget);
    }

    void retranslateUi(QWidget *Widget)
    {
        Widget->setWindowTitle(QCoreApplication::translate("Widget", "Quorvane", nullptr));
        radix->setText(QCoreApplication::translate("Widget", "radix", nullptr));
        addBtn->setText(QCoreApplication::translate("Widget", "Add", nullptr));
        subBtn->setText(QCoreApplication::translate("Widget", "Sub", nullptr));
        mulBtn->setText(QCoreApplication::translate("Widget", "Mul", nullptr));
        divBtn->setText(QCoreApplication::translate("Widget", "Div", nullptr));
        modBtn->setText(QCoreApplication::translate("Widget", "Mod", nullptr));
        invModBtn->setText(QCoreApplication::translate("Widget", "invMod", nullptr));
        resBtn->setText(QCoreApplication::translate("Widget", "=", nullptr));
        // Clearing first keeps a second call from doubling the items.
        radixComBox->clear();
        // This order matches the window's radix table, which falls back to an item's place when
        // its text is no radix. Inserting into the empty list makes item 0, radix 2, current, as
        // the window's starting radix expects.
        radixComBox->insertItems(0, QStringList()
            << QCoreApplication::translate("Widget", "2", nullptr)
            << QCoreApplication::translate("Widget", "8", nullptr)
            << QCoreApplication::translate("Widget", "10", nullptr)
            << QCoreApplication::translate("Widget", "16", nullptr)
        );
        // The display starts at 0, which reads back as zero in every radix.
        textEdit->setHtml(QCoreApplication::translate("Widget", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
"<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
"p, li { white-space: pre-wrap; }\n"
"</style></head><body style=\" font-family:'SimSun'; font-size:9pt; font-weight:400; font-style:normal;\">\n"
"<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">0</p></body></html>", nullptr));
        hepBtn->setText(QCoreApplication::translate("Widget", "Help", nullptr));
    }
};

namespace Ui {
    // The name the window's code creates the form by.
    class Widget: public Ui_Widget {};
} // namespace Ui

QT_END_NAMESPACE

#endif // UI_WIDGET_H
