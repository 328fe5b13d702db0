/*
 * Builds the calculator window from its form and checks what the form alone decides: the window's
 * name, size and eleven hand-placed children, Widget's own meta-object, the starting radix list
 * and display, and every text going through the translator in a fixed order. It also checks that
 * building triggers no handler and that binding slots by name logs no warning. The translation
 * tests install a RecordingTranslator through Installed, then read back its recorded lookups and
 * the texts its answer callback produced. captureMessage fills the shared capturedMessages only
 * while bindingWarnsNothing has it installed.
 */
#include "widget.h"
#include "ui_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include "recordingtranslator.h"

#include <functional>
#include <memory>

namespace {

// The display's first text, written out here on its own so that a slip in
// the form's copy shows up.
const char displayHtml[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
    "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" />"
    "<style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'SimSun'; font-size:9pt;"
    " font-weight:400; font-style:normal;\">\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px;"
    " margin-right:0px; -qt-block-indent:0; text-indent:0px;\">0</p>"
    "</body></html>";

// Every source text of the window, in the order the form asks for it.
const QList<QByteArray> sourceTexts = {
    "Quorvane", "radix", "Add", "Sub", "Mul", "Div", "Mod", "invMod", "=",
    "2", "8", "10", "16", displayHtml, "Help"
};

// Keeps a translator installed for as long as it lives.
class Installed
{
public:
    // QVERIFY's return only leaves the constructor, so a failed install is recorded but the test
    // function goes on.
    explicit Installed(QTranslator *translator) : t(translator)
    {
        QVERIFY(QCoreApplication::installTranslator(t));
    }
    // Each test declares the translator before its Installed, so the translator is destroyed after
    // it has been removed.
    ~Installed() { QCoreApplication::removeTranslator(t); }

private:
    QTranslator *t;
};

// Only direct children, in the order children() keeps, which is creation order; grandchildren such
// as a text edit's own internals are not counted, which is why the window has eleven.
QList<QWidget *> childWidgets(const QWidget &window)
{
    QList<QWidget *> widgets;
    for (QObject *child : window.children()) {
        if (child->isWidgetType())
            widgets.append(static_cast<QWidget *>(child));
    }
    return widgets;
}

// A cursor's charFormat is that of the character before it, so position 1 gives the first
// character; position 4 in "T: 0" gives the "0".
QTextCharFormat formatOfFirstCharacter(QTextEdit *display, int position = 1)
{
    QTextCursor cursor(display->document());
    cursor.setPosition(position);
    return cursor.charFormat();
}

QStringList shownItems(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// Global because a QtMessageHandler is a plain function pointer and cannot capture anything.
QStringList capturedMessages;

// Keeps every message whatever its type; bindingWarnsNothing filters by text.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages.append(message);
}

} // namespace

class TestWidgetForm : public QObject
{
    Q_OBJECT

private slots:
    void window_data();
    void window();
    void child_data();
    void child();
    void metaObject();
    void startingListAndDisplay();
    void sourceTextsAndTranslations();
    void buildingRunsNoHandler();
    void bindingWarnsNothing();
};

void TestWidgetForm::window_data()
{
    QTest::addColumn<bool>("calculator");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Widget has no name of its own before setupUi, so it gets the form's; only an already named
    // window keeps its name.
    QTest::newRow("the calculator") << true << QString() << "Widget";
    QTest::newRow("form on an unnamed window") << false << QString() << "Widget";
    QTest::newRow("form on a named window") << false << "Mine" << "Mine";
}

// The form names its window only when it has no name yet, and places the
// eleven children by hand, without a layout.
void TestWidgetForm::window()
{
    QFETCH(bool, calculator);
    QFETCH(QString, before);
    QFETCH(QString, after);

    std::unique_ptr<QWidget> window;
    Ui::Widget ui;
    if (calculator) {
        window = std::make_unique<Widget>();
    } else {
        window = std::make_unique<QWidget>();
        window->setObjectName(before);
        // The form on a plain QWidget must give the same name, size and children as the calculator
        // does.
        ui.setupUi(window.get());
    }
    QCOMPARE(window->objectName(), after);
    QCOMPARE(window->size(), QSize(484, 211));
    QVERIFY(window->isWindow());
    QCOMPARE(window->layout(), nullptr);
    QCOMPARE(childWidgets(*window).size(), 11);
}

void TestWidgetForm::child_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    // The index is a position in childWidgets, so these rows also pin the creation order.
    QTest::newRow("radix") << 0 << QByteArray("QLabel") << "radix" << QRect(20, 90, 41, 16);
    QTest::newRow("addBtn") << 1 << QByteArray("QPushButton") << "addBtn" << QRect(21, 129, 75, 23);
    QTest::newRow("subBtn") << 2 << QByteArray("QPushButton") << "subBtn" << QRect(132, 129, 75, 23);
    QTest::newRow("mulBtn") << 3 << QByteArray("QPushButton") << "mulBtn" << QRect(244, 129, 75, 23);
    QTest::newRow("divBtn") << 4 << QByteArray("QPushButton") << "divBtn" << QRect(355, 129, 75, 23);
    QTest::newRow("modBtn") << 5 << QByteArray("QPushButton") << "modBtn" << QRect(132, 167, 75, 23);
    QTest::newRow("invModBtn") << 6 << QByteArray("QPushButton") << "invModBtn" << QRect(244, 167, 75, 23);
    QTest::newRow("resBtn") << 7 << QByteArray("QPushButton") << "resBtn" << QRect(355, 167, 75, 23);
    QTest::newRow("radixComBox") << 8 << QByteArray("QComboBox") << "radixComBox" << QRect(70, 90, 41, 22);
    QTest::newRow("textEdit") << 9 << QByteArray("QTextEdit") << "textEdit" << QRect(21, 17, 441, 51);
    QTest::newRow("hepBtn") << 10 << QByteArray("QPushButton") << "hepBtn" << QRect(21, 167, 75, 23);
}

// Each child in creation order, and it stays put however the window is sized.
void TestWidgetForm::child()
{
    QFETCH(int, index);
    QFETCH(QByteArray, className);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    Widget w;
    const QList<QWidget *> children = childWidgets(w);
    QCOMPARE(children.size(), 11);
    QWidget *c = children.at(index);
    QCOMPARE(QByteArray(c->metaObject()->className()), className);
    QCOMPARE(c->objectName(), name);
    QCOMPARE(c->geometry(), geometry);

    w.show();
    // Resizing is checked on an exposed window, with processEvents letting each resize event
    // arrive before the geometry is read.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // 120×60 is smaller than the children's extent; with no layout they still keep their
    // rectangles.
    for (const QSize &size : { QSize(900, 600), QSize(120, 60), QSize(484, 211) }) {
        w.resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(w.size(), size);
        QCOMPARE(c->geometry(), geometry);
    }
}

void TestWidgetForm::metaObject()
{
    const QMetaObject &mo = Widget::staticMetaObject;
    QCOMPARE(QByteArray(mo.className()), QByteArray("Widget"));
    QCOMPARE(mo.superClass(), &QWidget::staticMetaObject);

    const QList<QByteArray> expected = {
        "on_hepBtn_clicked()",
        "on_resBtn_clicked()",
        "on_invModBtn_clicked()",
        "on_modBtn_clicked()",
        "on_divBtn_clicked()",
        "on_mulBtn_clicked()",
        "on_subBtn_clicked()",
        "on_radixComBox_currentIndexChanged(int)",
        "on_addBtn_clicked()",
    };
    QList<QByteArray> found;
    // Starting at methodOffset skips everything QWidget declares, so only Widget's own methods are
    // seen; any signal would fail the Slot check.
    for (int i = mo.methodOffset(); i < mo.methodCount(); ++i) {
        const QMetaMethod m = mo.method(i);
        found.append(m.methodSignature());
        QCOMPARE(m.methodType(), QMetaMethod::Slot);
        QCOMPARE(m.access(), QMetaMethod::Private);
        QCOMPARE(m.returnType(), int(QMetaType::Void));
    }
    // The list comparison checks the count of slots and their order as well as their signatures.
    QCOMPARE(found, expected);

    // A count equal to its offset means Widget adds no properties, enumerators or class info of
    // its own.
    QCOMPARE(mo.propertyCount(), mo.propertyOffset());
    QCOMPARE(mo.enumeratorCount(), mo.enumeratorOffset());
    QCOMPARE(mo.classInfoCount(), mo.classInfoOffset());
    QCOMPARE(mo.constructorCount(), 0);
}

void TestWidgetForm::startingListAndDisplay()
{
    Widget w;
    auto *list = w.findChild<QComboBox *>("radixComBox");
    auto *display = w.findChild<QTextEdit *>("textEdit");
    QVERIFY(list && display);

    QCOMPARE(shownItems(list), QStringList({ "2", "8", "10", "16" }));
    // Index 0 is the item "2", the radix the window starts in.
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(list->currentText(), QStringLiteral("2"));
    QVERIFY(!list->isEditable());

    QCOMPARE(display->toPlainText(), QStringLiteral("0"));
    QVERIFY(!display->isReadOnly());
    const QTextCharFormat format = formatOfFirstCharacter(display);
    QCOMPARE(format.fontFamilies().toStringList(), QStringList({ "SimSun" }));
    QCOMPARE(format.fontPointSize(), 9.0);
    QCOMPARE(format.fontWeight(), int(QFont::Normal));
    QVERIFY(!format.fontItalic());

    // Untouched since the form set it: nothing rewrote the display.
    QTextEdit reference;
    reference.setHtml(QString::fromUtf8(displayHtml));
    QCOMPARE(display->toHtml(), reference.toHtml());
}

// Every text goes through the translator: exact source texts, context and
// order, and whatever the translator answers is what is shown.
void TestWidgetForm::sourceTextsAndTranslations()
{
    // qstrlen excludes the terminator; pinning the length catches an edit to the literal that
    // still reads plausibly.
    QCOMPARE(qstrlen(displayHtml), size_t(443));

    RecordingTranslator translator;
    // The display's translation has no tag on its first line, so only a
    // reader that always takes rich text makes the 0 bold.
    translator.answer = [](const QByteArray &source) {
        // Read as rich text, the newline collapses to a space, so the display shows "T: 0" with
        // the 0 bold.
        return source == displayHtml ? QStringLiteral("T:\n<b>0</b>")
                                     : QStringLiteral("T:") + QString::fromUtf8(source);
    };
    Installed installed(&translator);
    // Installing it makes the application itself ask for its layout
    // direction; only what the window asks for counts.
    QCoreApplication::processEvents();
    // Cleared after the events are processed, so the application's own lookup is dropped and only
    // the window's remain.
    translator.lookups.clear();

    Widget w;

    QList<QByteArray> sources;
    for (const Lookup &lookup : std::as_const(translator.lookups)) {
        QCOMPARE(lookup.context, QByteArray("Widget"));
        QVERIFY(!lookup.hasDisambiguation);
        // n of -1 means a lookup without a plural count.
        QCOMPARE(lookup.n, -1);
        sources.append(lookup.source);
    }
    // Comparing whole lists checks the number of lookups and their order, not just that each text
    // was asked for.
    QCOMPARE(sources, sourceTexts);

    QCOMPARE(w.windowTitle(), QStringLiteral("T:Quorvane"));
    QCOMPARE(w.findChild<QLabel *>("radix")->text(), QStringLiteral("T:radix"));
    const QList<QPair<QString, QString>> captions = {
        { "addBtn", "T:Add" }, { "subBtn", "T:Sub" }, { "mulBtn", "T:Mul" },
        { "divBtn", "T:Div" }, { "modBtn", "T:Mod" }, { "invModBtn", "T:invMod" },
        { "resBtn", "T:=" }, { "hepBtn", "T:Help" },
    };
    for (const auto &caption : captions)
        QCOMPARE(w.findChild<QPushButton *>(caption.first)->text(), caption.second);

    auto *list = w.findChild<QComboBox *>("radixComBox");
    QCOMPARE(shownItems(list), QStringList({ "T:2", "T:8", "T:10", "T:16" }));
    QCOMPARE(list->currentIndex(), 0);

    auto *display = w.findChild<QTextEdit *>("textEdit");
    QCOMPARE(display->toPlainText(), QStringLiteral("T: 0"));
    QCOMPARE(formatOfFirstCharacter(display, 4).fontWeight(), int(QFont::Bold));

    // The window sets its texts once; a language change does not redo them.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&w, &change);
    // Same count as before the event: the language change caused no new lookup.
    QCOMPARE(translator.lookups.size(), sourceTexts.size());
    QCOMPARE(w.windowTitle(), QStringLiteral("T:Quorvane"));
}

void TestWidgetForm::buildingRunsNoHandler()
{
    // Asked for the display's text, the translator looks at the display:
    // the radix list has just been filled, and had that reached the radix
    // handler, the display would no longer be empty.
    RecordingTranslator translator;
    // Three outcomes: this value means the display's text was never asked for, "(no display)"
    // means no display existed yet, and an empty string is the pass case.
    QString displayWhenFilled = QStringLiteral("(never asked)");
    translator.answer = [&displayWhenFilled](const QByteArray &source) {
        if (source != displayHtml)
            return QString();
        displayWhenFilled = QStringLiteral("(no display)");
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *edit = qobject_cast<QTextEdit *>(widget)) {
                if (edit->objectName() == QLatin1String("textEdit"))
                    displayWhenFilled = edit->toPlainText();
            }
        }
        // The display's answer is the form's HTML with 101 in place of 0, so the starting text is
        // seen to come from the translator.
        return QString::fromUtf8(displayHtml).replace(">0</p>", ">101</p>");
    };
    Installed installed(&translator);
    QCoreApplication::processEvents();

    Widget w;
    QCOMPARE(displayWhenFilled, QString());

    auto *display = w.findChild<QTextEdit *>("textEdit");
    auto *list = w.findChild<QComboBox *>("radixComBox");
    QCOMPARE(display->toPlainText(), QStringLiteral("101"));
    QCOMPARE(list->currentText(), QStringLiteral("2"));

    // The window starts in radix 2, the radix of the list's current item.
    list->setCurrentIndex(3);
    QCOMPARE(display->toPlainText(), QStringLiteral("5"));
}

void TestWidgetForm::bindingWarnsNothing()
{
    capturedMessages.clear();
    // The window is built and destroyed in the inner scope before the previous handler returns, so
    // warnings from both steps are captured.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    {
        Widget w;
    }
    qInstallMessageHandler(previous);

    for (const QString &message : std::as_const(capturedMessages)) {
        // QVERIFY2 prints the offending message when the check fails.
        QVERIFY2(!message.contains(QLatin1String("connectSlotsByName"))
                     && !message.contains(QLatin1String("No matching signal")),
                 qPrintable(message));
    }
}

QTEST_MAIN(TestWidgetForm)
#include "tst_widgetform.moc"
