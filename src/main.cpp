/*
 * Shows the main Widget window and runs the event loop.
 */
#include "widget.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication a(argc, argv);
    Widget w;
    w.show();
    return a.exec();
}
