#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QScrollBar>
#include <QTextEdit>
#include <QMessageBox>
#include <QtTest>

#include "displaylimit.h"
#include "widget.h"

namespace {

// A calculator window, shown, with the display's limit lowered so that the
// texts past it stay short.
class Calculator
{
public:
    explicit Calculator(qsizetype limit = DisplayLimit::kDefault)
    {
        DisplayLimit::setMaximum(limit);
        edit = window.findChild<QTextEdit *>("textEdit");
        radixes = window.findChild<QComboBox *>("radixComBox");
        window.show();
    }
    ~Calculator() { DisplayLimit::setMaximum(DisplayLimit::kDefault); }

    bool ready() { return edit && radixes && QTest::qWaitForWindowExposed(&window); }

    void type(const QString &text) { edit->setPlainText(text); }
    void press(const char *button) { window.findChild<QPushButton *>(button)->click(); }
    void pick(int radix) { radixes->setCurrentIndex(radixes->findText(QString::number(radix))); }
    QString display() const { return edit->toPlainText(); }

    // Type, press, type, "=": what the display then shows.
    QString calculate(const QString &first, const char *button, const QString &second)
    {
        type(first);
        press(button);
        type(second);
        press("resBtn");
        return display();
    }

    Widget window;
    QTextEdit *edit = nullptr;
    QComboBox *radixes = nullptr;
};

} // namespace

class TestDisplay : public QObject
{
    Q_OBJECT

private slots:
    void radixChangePastTheLimitIsRefused();
    void resultPastTheLimitFails_data();
    void resultPastTheLimitFails();
    void lastResultPastTheLimitInANewRadix();
    void longTextLaidOutOnce();
    void shortResultAfterALongOne();
    void shapesKept_data();
    void shapesKept();
};

void TestDisplay::radixChangePastTheLimitIsRefused()
{
    // 255 is 11111111 in radix 2: eight characters, past a limit of seven.
    Calculator calc(7);
    QVERIFY(calc.ready());
    calc.pick(16);
    calc.type("FF and more");
    calc.pick(2);

    QCOMPARE(calc.display(), QString("FF and more"));
    QCOMPARE(calc.radixes->currentText(), QString("16"));
    // A message says why, and goes when read.
    auto *box = calc.window.findChild<QMessageBox *>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY2(box->text().contains("radix 2: 8 characters"), qPrintable(box->text()));
    box->accept();
    QTRY_VERIFY(!calc.window.findChild<QMessageBox *>());

    // Still radix 16: FF is read as 255, and the result written in 16.
    QCOMPARE(calc.calculate("FF", "addBtn", "1"), QString("100"));

    // A radix where the number fits is taken.
    calc.type("FF");
    calc.pick(8);
    QCOMPARE(calc.display(), QString("377"));
    QCOMPARE(calc.radixes->currentText(), QString("8"));
    calc.pick(2);
    QCOMPARE(calc.display(), QString("377"));
    QCOMPARE(calc.radixes->currentText(), QString("8"));
    calc.type("177");
    calc.pick(2);
    QCOMPARE(calc.display(), QString("1111111")); // at the limit
}

void TestDisplay::resultPastTheLimitFails_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("shown"); // after "=" with a limit of six

    QTest::newRow("at the limit") << "999999" << "0" << "999999";
    QTest::newRow("negative at the limit") << "-99999" << "0" << "-99999";
    QTest::newRow("one past") << "999999" << "1" << QString();
    QTest::newRow("negative one past") << "-999999" << "0" << QString();
}

void TestDisplay::resultPastTheLimitFails()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, shown);

    Calculator calc(6);
    QVERIFY(calc.ready());
    calc.pick(10);
    QCOMPARE(calc.calculate("4", "addBtn", "4"), QString("8"));

    const QString display = calc.calculate(first, "addBtn", second);
    if (!shown.isEmpty()) {
        QCOMPARE(display, shown);
        return;
    }
    QVERIFY2(display.startsWith("Not possible: the result is too long"), qPrintable(display));
    // Nothing is pending after the failure, and the last result is the one
    // before it.
    calc.press("resBtn");
    QCOMPARE(calc.display(), QString("8"));
}

// A last result that fits in one radix but not in another: "=" with
// nothing pending shows a message, and the result is kept for a radix where
// it fits.
void TestDisplay::lastResultPastTheLimitInANewRadix()
{
    Calculator calc(4);
    QVERIFY(calc.ready());
    calc.pick(16);
    QCOMPARE(calc.calculate("FF", "addBtn", "1"), QString("100"));
    calc.type("1");
    calc.pick(2);
    QCOMPARE(calc.radixes->currentText(), QString("2"));
    calc.press("resBtn");
    QVERIFY2(calc.display().startsWith("Not possible: the result is too long"),
             qPrintable(calc.display()));
    calc.pick(16);
    calc.press("resBtn");
    QCOMPARE(calc.display(), QString("100"));
}

// A result that needs the scroll bar is laid out once, at the width that
// the bar leaves: the display is not narrowed after the text is in.
void TestDisplay::longTextLaidOutOnce()
{
    Calculator calc;
    QVERIFY(calc.ready());
    calc.pick(10);

    class ResizeWatch : public QObject
    {
    public:
        QList<int> lengths; // the document's length at each resize
        QTextEdit *edit = nullptr;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Resize)
                lengths << edit->document()->characterCount();
            return false;
        }
    } watch;
    watch.edit = calc.edit;
    calc.edit->viewport()->installEventFilter(&watch);

    const QString digits(3000, QChar('7'));
    calc.type(digits);
    calc.press("addBtn");
    calc.type("0");
    QTRY_VERIFY(!calc.edit->verticalScrollBar()->isVisible());
    watch.lengths.clear();
    calc.press("resBtn");
    QCOMPARE(calc.display(), digits);
    QTRY_VERIFY(calc.edit->verticalScrollBar()->isVisible());
    QCOMPARE(calc.edit->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    for (const int length : std::as_const(watch.lengths))
        QVERIFY2(length < 3000, "the display was resized with the long text in it");

    // The same through a radix change.
    calc.type(digits.left(110)); // fits; in radix 2 it does not
    QTRY_VERIFY(!calc.edit->verticalScrollBar()->isVisible());
    watch.lengths.clear();
    calc.pick(2);
    QVERIFY(calc.display().size() > 300);
    QTRY_VERIFY(calc.edit->verticalScrollBar()->isVisible());
    for (const int length : std::as_const(watch.lengths))
        QVERIFY2(length < 300, "the display was resized with the long text in it");
}

void TestDisplay::shortResultAfterALongOne()
{
    Calculator calc;
    QVERIFY(calc.ready());
    calc.pick(10);
    const QString digits(3000, QChar('9'));
    QCOMPARE(calc.calculate(digits, "addBtn", "0"), digits);
    QTRY_VERIFY(calc.edit->verticalScrollBar()->isVisible());

    QCOMPARE(calc.calculate("5", "addBtn", "5"), QString("10"));
    QTest::qWait(50);
    QVERIFY(!calc.edit->verticalScrollBar()->isVisible());
    QCOMPARE(calc.edit->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// The ways a text reaches the display.
enum class Way { Result, RadixChange, Typing, Paste, Drop, Undo, Redo };
Q_DECLARE_METATYPE(Way)

void TestDisplay::shapesKept_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("result") << Way::Result;
    QTest::newRow("radix change") << Way::RadixChange;
    QTest::newRow("typing") << Way::Typing;
    QTest::newRow("paste") << Way::Paste;
    QTest::newRow("drop") << Way::Drop;
    QTest::newRow("undo") << Way::Undo;
    QTest::newRow("redo") << Way::Redo;
}

// Every paragraph keeps its shaped text, however it came: without that a
// repaint or a cursor blink shapes a long number whole once more.
void TestDisplay::shapesKept()
{
    QFETCH(Way, way);
    Calculator calc;
    QVERIFY(calc.ready());
    calc.pick(10);
    QTextEdit *edit = calc.edit;
    edit->setFocus();
    // Several lines, so that paragraphs made in the middle count too.
    const QString lines = QStringLiteral("12\n34\n56");
    const QString digits(400, QChar('8'));

    auto paste = [&](const QString &text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    };
    QString expected;
    switch (way) {
    case Way::Result:
        expected = calc.calculate(digits, "addBtn", "0");
        QCOMPARE(expected, digits);
        break;
    case Way::RadixChange:
        calc.type(digits);
        calc.pick(16);
        expected = calc.display();
        QVERIFY(expected != digits);
        break;
    case Way::Typing:
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("34"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("56"));
        expected = lines;
        break;
    case Way::Paste:
        edit->clear();
        paste(lines);
        expected = lines;
        break;
    case Way::Drop: {
        edit->clear();
        QMimeData data;
        data.setText(lines);
        QWidget *viewport = edit->viewport();
        const QPoint at = viewport->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
        expected = lines;
        break;
    }
    case Way::Undo:
        edit->clear();
        paste(lines);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(calc.display(), QString());
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        expected = lines;
        break;
    case Way::Redo:
        edit->clear();
        paste(lines);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(calc.display(), QString());
        edit->redo();
        expected = lines;
        break;
    }
    QCOMPARE(calc.display(), expected);
    edit->viewport()->repaint();
    const QTextDocument *document = edit->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        QVERIFY2(block.layout()->cacheEnabled(), qPrintable(QString::number(block.blockNumber())));
}

QTEST_MAIN(TestDisplay)
#include "tst_display.moc"
