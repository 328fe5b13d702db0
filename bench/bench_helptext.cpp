#include "benchsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextEdit>

#include "helpdialog.h"
#include "helptextlimit.h"

namespace {

// Ctrl+V of as many decimal digits as the help text takes, replacing all
// of it, into a shown help dialog: the guard's check, the insertion and the
// layout, which for a run without word boundaries grows with the square of
// its length.
void pasteAtLimit(benchmark::State &state)
{
    const qsizetype length = HelpTextLimit::maximum();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(randomDigits(10, length, 1)));
    HelpDialog dialog;
    auto *edit = dialog.findChild<QTextEdit *>(QStringLiteral("textEdit"));
    const QString help = edit->toHtml();
    dialog.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        edit->setHtml(help);
        edit->selectAll();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::sendEvent(edit, &paste);
        edit->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    if (edit->toPlainText().size() != length)
        state.SkipWithError("the paste did not fill the help text");
    state.SetLabel(QStringLiteral("%1 digits").arg(length).toStdString());
}

} // namespace

BENCHMARK(pasteAtLimit)->Unit(benchmark::kMillisecond)->UseRealTime();
