/*
 * Tests the help dialog made from its form, and the calculator window's help button that runs it.
 * Helpers find the visible help dialogs among the top-level windows, close a dialog by one of five
 * routes, and drive the calculator through its window handle as the window system would.
 * whenHelpDialogOpens polls with a timer, because the help button's run blocks the test until the
 * dialog ends, so each check has to act from inside that run. The tests cover the form's contents
 * and fixed geometry, translation lookups and retranslation on language change, closing and
 * destruction, non-modality, nested dialogs, and the text area's fonts and layout caching. cleanup
 * runs after each test function and fails if any help dialog is still visible.
 */
#include "helpdialog.h"
#include "ui_helpdialog.h"
#include "widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <QtTest>

#include "recordingtranslator.h"

#include <functional>

namespace {

// Written out independently of the form, so a slip in either shows up.
const char expectedHelpText[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
    "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'SimSun'; font-size:9pt; font-weight:400; font-style:normal;\">\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">Quorvanev1.0</p>\n"
    "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\"></p>\n"
    "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\"></p>\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">\xE5\x8A\x9F\xE8\x83\xBD\xE4\xBB\x8B\xE7\xBB\x8D\xEF\xBC\x9A</p>\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">1.\xE5\x8A\xA0\xE6\xB3\x95</p>\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">2.\xE5\x87\x8F\xE6\xB3\x95</p>\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">3.\xE4\xB9\x98\xE6\xB3\x95</p>\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">4.\xE9\x99\xA4\xE6\xB3\x95</p>\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">5.\xE6\xA8\xA1\xE8\xBF\x90\xE7\xAE\x97</p>\n"
    "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">6.\xE6\xA8\xA1\xE9\x80\x86\xE8\xBF\x90\xE7\xAE\x97</p></body></html>";

// The ten paragraphs as the text area gives them back as plain text.
QString expectedPlainText()
{
    // Each row holds 13 slots and the longest text has 12 characters, so every row ends in at
    // least one zero; fromUcs4 with no length reads up to that zero, and the empty rows give empty
    // strings.
    const char32_t lines[][13] = {
        U"Quorvanev1.0",
        U"",
        U"",
        { 0x529F, 0x80FD, 0x4ECB, 0x7ECD, 0xFF1A },
        { U'1', U'.', 0x52A0, 0x6CD5 },
        { U'2', U'.', 0x51CF, 0x6CD5 },
        { U'3', U'.', 0x4E58, 0x6CD5 },
        { U'4', U'.', 0x9664, 0x6CD5 },
        { U'5', U'.', 0x6A21, 0x8FD0, 0x7B97 },
        { U'6', U'.', 0x6A21, 0x9006, 0x8FD0, 0x7B97 },
    };
    QStringList paragraphs;
    for (const auto &line : lines)
        paragraphs << QString::fromUcs4(line);
    // Joining with newlines gives one line per paragraph, so the two empty paragraphs show up as
    // three newlines in a row.
    return paragraphs.join(QLatin1Char('\n'));
}

// Marked answers, so that a text set from a translation can be told from
// the source text.
QString markedTranslation(const QByteArray &source)
{
    // The help text's source is the only one that starts with a doctype. It gets a small rich-text
    // answer, whose plain text is "translated help".
    if (source.startsWith("<!DOCTYPE"))
        return QStringLiteral("<p>translated <b>help</b></p>");
    // Every other source gets a prefix, so "close" comes back as "translated close".
    return QStringLiteral("translated ") + QString::fromUtf8(source);
}

QList<HelpDialog *> visibleHelpDialogs()
{
    QList<HelpDialog *> result;
    // topLevelWidgets also returns hidden windows, and only the visible ones count.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        auto *dialog = qobject_cast<HelpDialog *>(w);
        if (dialog && dialog->isVisible())
            result.append(dialog);
    }
    return result;
}

// Polls the top-level windows from inside whatever event loop runs, and
// calls back once a visible help dialog appears that is not in `known`.
void whenHelpDialogOpens(QObject *owner, QList<HelpDialog *> known,
                         std::function<void(HelpDialog *)> callback)
{
    // The timer is a child of owner, so it dies with owner if no new dialog ever shows, and the
    // polling stops with the test.
    auto *poll = new QTimer(owner);
    poll->setInterval(5);
    // The timer is the connection's context object, so the slot can no longer run once the timer
    // is deleted. known is captured by value.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, known, callback] {
        for (HelpDialog *dialog : visibleHelpDialogs()) {
            if (!known.contains(dialog)) {
                // The timer is stopped and its deletion deferred before the callback runs. The
                // callback may start a nested event loop, and the timer must not fire again inside
                // it or be deleted while its own slot is running.
                poll->stop();
                poll->deleteLater();
                callback(dialog);
                return;
            }
        }
    });
    poll->start();
}

enum class CloseBy { Button, CloseCall, WindowClose, CloseEvent, Escape };

// Returns whether the dialog is hidden right after the action. One that did
// not close is ended with an odd result, so the test fails instead of hanging.
bool closeDialog(HelpDialog *dialog, CloseBy how)
{
    // Each route should end the dialog's run with result 0. The Button route clicks the child
    // named clsButton.
    switch (how) {
    case CloseBy::Button:
        QTest::mouseClick(dialog->findChild<QPushButton *>("clsButton"), Qt::LeftButton);
        break;
    case CloseBy::CloseCall:
        dialog->close();
        break;
    case CloseBy::WindowClose:
        // The path the window system's close request takes.
        dialog->windowHandle()->close();
        break;
    case CloseBy::CloseEvent: {
        QCloseEvent event;
        // The close event is sent straight to the dialog and bypasses close(), so only the
        // dialog's own close handling acts on it.
        QCoreApplication::sendEvent(dialog, &event);
        break;
    }
    case CloseBy::Escape:
        // Typed where the user types; the text area leaves it to the dialog.
        QTest::keyClick(dialog->findChild<QTextEdit *>("textEdit"), Qt::Key_Escape);
        break;
    }
    // A dialog that is still shown is ended with done(42). The run then returns 42 and the test's
    // check of a 0 result fails instead of blocking.
    if (dialog->isHidden())
        return true;
    dialog->done(42);
    return false;
}

// Input reaches the calculator the way the window system delivers it, so a
// window blocked by a modal dialog would not get it.
struct Calculator
{
    // Being the first member, the window is built before the constructor body looks up its
    // children by object name.
    Widget window;
    QTextEdit *display = nullptr;
    QComboBox *radixList = nullptr;

    Calculator()
    {
        display = window.findChild<QTextEdit *>("textEdit");
        radixList = window.findChild<QComboBox *>("radixComBox");
        window.show();
    }

    void click(const char *button)
    {
        // The button's geometry is relative to its parent, and its centre is used as a point in
        // the window's own coordinates.
        const QPoint at = window.findChild<QPushButton *>(button)->geometry().center();
        // The click goes to the QWindow rather than to the widget, so it takes the path
        // window-system input takes.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    }
    void chooseRadix(int index)
    {
        // The combo box gets focus, and each arrow key on the window moves its index by one. From
        // index 0 to index 2 this sends two Down keys, and from 3 to 0 three Up keys.
        radixList->setFocus();
        const int steps = index - radixList->currentIndex();
        for (int i = 0; i < qAbs(steps); ++i)
            QTest::keyClick(window.windowHandle(), steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
    QString text() const { return display->toPlainText(); }
};

} // namespace

// Registering CloseBy as a metatype lets it be used as a data column type in QTest::addColumn and
// QFETCH.
Q_DECLARE_METATYPE(CloseBy)

class TestHelpDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void formAfterConstruction();
    void formKeepsGivenObjectName();
    void textsGoThroughTranslation();
    void languageChangeAppliesTextsAgain();
    void otherChangeEventsLeaveTexts_data();
    void otherChangeEventsLeaveTexts();
    void closingEndsRunAndHandlerDestroys_data();
    void closingEndsRunAndHandlerDestroys();
    void calculatorUsableWhileHelpOpen();
    void nestedHelpDialogs();
    void chineseFontAvailable();
    void helpTextKeepsShapes();
};

// Qt Test calls this after every test function.
void TestHelpDialog::cleanup()
{
    // A failed check must not leave a dialog behind for the next test.
    QCOMPARE(visibleHelpDialogs().size(), 0);
}

void TestHelpDialog::formAfterConstruction()
{
    HelpDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("HelpDialog"));
    QCOMPARE(dialog.size(), QSize(397, 260));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.isModal());
    QVERIFY(!dialog.testAttribute(Qt::WA_DeleteOnClose));

    const QObjectList children = dialog.children();
    // Exactly two children are expected, in creation order: the button first, then the text area.
    QCOMPARE(children.size(), 2);
    auto *button = qobject_cast<QPushButton *>(children.at(0));
    auto *text = qobject_cast<QTextEdit *>(children.at(1));
    QVERIFY(button);
    QVERIFY(text);
    QCOMPARE(button->objectName(), QStringLiteral("clsButton"));
    QCOMPARE(text->objectName(), QStringLiteral("textEdit"));
    QCOMPARE(button->text(), QStringLiteral("close"));
    QCOMPARE(text->toPlainText(), expectedPlainText());
    // The text area stays editable, which later tests rely on when they type into it.
    QVERIFY(!text->isReadOnly());

    // No layout: the children keep their place whatever the dialog's size.
    for (const QSize size : { QSize(397, 260), QSize(700, 500), QSize(150, 100) }) {
        dialog.resize(size);
        QCOMPARE(button->geometry(), QRect(300, 230, 75, 23));
        QCOMPARE(text->geometry(), QRect(20, 30, 361, 191));
    }
}

void TestHelpDialog::formKeepsGivenObjectName()
{
    // A plain QDialog is named before setupUi runs, to check that the form keeps a name that is
    // already set.
    QDialog dialog;
    dialog.setObjectName("named");
    Ui::HelpDialog form;
    form.setupUi(&dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("named"));
    QCOMPARE(form.clsButton->parent(), &dialog);
    QCOMPARE(form.textEdit->parent(), &dialog);
}

void TestHelpDialog::textsGoThroughTranslation()
{
    RecordingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Lookups are cleared after the install so that only those the dialog's construction makes are
    // counted.
    translator.lookups.clear();
    {
        HelpDialog dialog;
        // The three lookups come in order: title, button text, then the whole help HTML. An n of
        // -1 means no plural form was asked for.
        const QList<Lookup> lookups = translator.lookupsIn("HelpDialog");
        QCOMPARE(lookups.size(), 3);
        QCOMPARE(lookups.at(0).source, QByteArray("Dialog"));
        QCOMPARE(lookups.at(1).source, QByteArray("close"));
        QCOMPARE(lookups.at(2).source, QByteArray(expectedHelpText));
        for (const Lookup &l : lookups) {
            QVERIFY(!l.hasDisambiguation);
            QCOMPARE(l.n, -1);
        }
        // With no translation the source texts are shown.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(dialog.findChild<QTextEdit *>("textEdit")->toPlainText(), expectedPlainText());
    }
    // The translator is removed before it goes out of scope at the end of the function.
    QCoreApplication::removeTranslator(&translator);
}

void TestHelpDialog::languageChangeAppliesTextsAgain()
{
    RecordingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    HelpDialog dialog;
    auto *text = dialog.findChild<QTextEdit *>("textEdit");
    auto *button = dialog.findChild<QPushButton *>("clsButton");
    // Text typed by the user is replaced when the help text is set again, so only the translated
    // help remains.
    QTest::keyClicks(text, "typed by the user");
    QVERIFY(text->toPlainText().contains("typed by the user"));

    translator.answer = markedTranslation;
    translator.lookups.clear();
    // The event is sent only to this dialog, so no other widget retranslates.
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &event);

    QCOMPARE(translator.lookupsIn("HelpDialog").size(), 3);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("translated Dialog"));
    QCOMPARE(button->text(), QStringLiteral("translated close"));
    // Set as rich text: the tags do not show.
    QCOMPARE(text->toPlainText(), QStringLiteral("translated help"));
    QCoreApplication::removeTranslator(&translator);
}

void TestHelpDialog::otherChangeEventsLeaveTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("font") << int(QEvent::FontChange);
    QTest::newRow("palette") << int(QEvent::PaletteChange);
    QTest::newRow("style") << int(QEvent::StyleChange);
    QTest::newRow("enabled") << int(QEvent::EnabledChange);
    QTest::newRow("window title") << int(QEvent::WindowTitleChange);
    QTest::newRow("locale") << int(QEvent::LocaleChange);
}

void TestHelpDialog::otherChangeEventsLeaveTexts()
{
    // The event type is stored as an int and cast back here.
    QFETCH(int, type);
    RecordingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    HelpDialog dialog;
    auto *text = dialog.findChild<QTextEdit *>("textEdit");
    auto *button = dialog.findChild<QPushButton *>("clsButton");
    text->setPlainText("typed by the user");

    translator.answer = markedTranslation;
    translator.lookups.clear();
    QEvent event(static_cast<QEvent::Type>(type));
    QCoreApplication::sendEvent(&dialog, &event);

    // None of these events may lead to a lookup, and the text set by the user stays as it is.
    QCOMPARE(translator.lookupsIn("HelpDialog").size(), 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(button->text(), QStringLiteral("close"));
    QCOMPARE(text->toPlainText(), QStringLiteral("typed by the user"));
    QCoreApplication::removeTranslator(&translator);
}

void TestHelpDialog::closingEndsRunAndHandlerDestroys_data()
{
    QTest::addColumn<CloseBy>("how");
    QTest::newRow("close button") << CloseBy::Button;
    QTest::newRow("QWidget::close") << CloseBy::CloseCall;
    QTest::newRow("window close request") << CloseBy::WindowClose;
    QTest::newRow("close event") << CloseBy::CloseEvent;
    QTest::newRow("Escape") << CloseBy::Escape;
}

void TestHelpDialog::closingEndsRunAndHandlerDestroys()
{
    // The test's QObject owns the polling timer, so a dialog that never opens cannot leave polling
    // running after the test.
    QObject scope; // ends the polling with the test
    QFETCH(CloseBy, how);

    // The run itself: shown first, then exec, as the help button does.
    {
        HelpDialog dialog;
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        // A singleShot with 0 delay fires inside exec's own loop, so the close happens while the
        // run is active, and exec must return 0 through every route.
        dialog.show();
        bool hidden = false;
        QTimer::singleShot(0, &dialog, [&] { hidden = closeDialog(&dialog, how); });
        QCOMPARE(dialog.exec(), 0);
        QVERIFY(hidden);
        QCOMPARE(rejected.size(), 1);
        QCOMPARE(accepted.size(), 0);
    }

    // Through the help button: the dialog outlives its close and is destroyed
    // once the handler's run has returned.
    Calculator calc;
    QPointer<HelpDialog> dialog;
    bool aliveAfterClose = false;
    bool hiddenAfterClose = false;
    int resultAfterClose = -1;
    // The callback runs inside the run that the help button starts, and the click below returns
    // only after that run ends.
    whenHelpDialogOpens(&scope, {}, [&](HelpDialog *d) {
        dialog = d;
        hiddenAfterClose = closeDialog(d, how);
        // The QPointer is still set right after closing, which shows that closing alone does not
        // destroy the dialog.
        aliveAfterClose = !dialog.isNull();
        resultAfterClose = d->result();
    });
    calc.click("hepBtn");
    QVERIFY(aliveAfterClose);
    QVERIFY(hiddenAfterClose);
    QCOMPARE(resultAfterClose, 0);
    // By the time the click has returned, the dialog has been destroyed.
    QVERIFY(dialog.isNull());
}

void TestHelpDialog::calculatorUsableWhileHelpOpen()
{
    QObject scope; // ends the polling with the test
    Calculator calc;
    QStringList seen;
    bool stillOpen = false;
    bool notModal = false;
    bool closed = false;
    QPointer<HelpDialog> dialog;
    whenHelpDialogOpens(&scope, {}, [&](HelpDialog *d) {
        dialog = d;
        // While the help dialog is shown there is no modal window, so the calculator still takes
        // input.
        notModal = !QGuiApplication::modalWindow();
        // With radix index 2, 5 plus 3 gives 8. The display shows 0 after the operator button.
        // Switching to index 0 shows the result as 1000, and with index 3, ff times 10 gives FF0
        // (0xFF times 0x10).
        calc.chooseRadix(2);
        calc.display->setPlainText("5");
        calc.click("addBtn");
        seen << calc.text();
        calc.display->setPlainText("3");
        calc.click("resBtn");
        seen << calc.text();
        calc.chooseRadix(0);
        seen << calc.text();
        calc.chooseRadix(3);
        calc.display->setPlainText("ff");
        calc.click("mulBtn");
        calc.display->setPlainText("10");
        calc.click("resBtn");
        seen << calc.text();
        stillOpen = d->isVisible();
        // Closing from inside the callback ends the run, and the help-button click below then
        // returns.
        closed = closeDialog(d, CloseBy::Button);
    });
    calc.click("hepBtn");
    QCOMPARE(seen, QStringList({ "0", "8", "1000", "FF0" }));
    QVERIFY(notModal);
    QVERIFY(stillOpen);
    QVERIFY(closed);
    QVERIFY(dialog.isNull());
}

void TestHelpDialog::nestedHelpDialogs()
{
    QObject scope; // ends the polling with the test
    Calculator calc;
    // The calculator's state before help opens: radix index 2, an addition of 5 pending, and 3
    // typed as the operand.
    calc.chooseRadix(2);
    calc.display->setPlainText("5");
    calc.click("addBtn");
    calc.display->setPlainText("3");

    QPointer<HelpDialog> first;
    QPointer<HelpDialog> second;
    bool firstHiddenAtOnce = false;
    bool firstAliveWhileSecondOpen = false;
    bool secondVisible = false;
    QString secondText;
    bool secondGoneFirstStays = false;

    whenHelpDialogOpens(&scope, {}, [&](HelpDialog *d) {
        first = d;
        // Text typed into the first dialog must not reach the second, which shows the form's own
        // text.
        QTest::keyClicks(d->findChild<QTextEdit *>("textEdit"), "edited");
        // Passing the first dialog as known makes the poll wait for a different, second dialog.
        whenHelpDialogOpens(&scope, { d }, [&](HelpDialog *d2) {
            second = d2;
            secondVisible = d2->isVisible() && first && first->isVisible();
            secondText = d2->findChild<QTextEdit *>("textEdit")->toPlainText();
            // The first dialog hides at once, even though its run lies beneath the second's.
            firstHiddenAtOnce = closeDialog(first, CloseBy::Button);
            // Its run cannot end before the one nested in it.
            QCoreApplication::processEvents();
            firstAliveWhileSecondOpen = !first.isNull();
            closeDialog(d2, CloseBy::Button);
        });
        // A click from inside the first run starts the second run nested within it. The click
        // returns once the second dialog has ended.
        calc.click("hepBtn");
        // On return the second dialog is gone and the first still exists.
        secondGoneFirstStays = secondVisible && second.isNull() && !first.isNull();
        if (first && first->isVisible())
            closeDialog(first, CloseBy::Button); // the second never came
    });
    calc.click("hepBtn");

    QVERIFY(secondVisible);
    QCOMPARE(secondText, expectedPlainText());
    QVERIFY(firstHiddenAtOnce);
    QVERIFY(firstAliveWhileSecondOpen);
    QVERIFY(secondGoneFirstStays);
    QVERIFY(first.isNull());

    // Display, radix, operand and pending addition are as they were.
    QCOMPARE(calc.text(), QStringLiteral("3"));
    QCOMPARE(calc.radixList->currentIndex(), 2);
    calc.click("resBtn");
    QCOMPARE(calc.text(), QStringLiteral("8"));
}

void TestHelpDialog::chineseFontAvailable()
{
    // These are the families the font database lists for the Simplified Chinese writing system.
    const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    QVERIFY2(!families.isEmpty(), "no font for Simplified Chinese; install fonts-wqy-microhei");

    // Some offered family really draws every character of the help text.
    const QString chars = expectedPlainText();
    bool found = false;
    for (const QString &family : families) {
        const QFontMetrics metrics{ QFont(family) };
        bool all = true;
        for (const QChar c : chars) {
            // ASCII characters are skipped, and any other character must be in the family's font.
            if (c.unicode() > 0x7F && !metrics.inFont(c))
                all = false;
        }
        if (all) {
            found = true;
            break;
        }
    }
    // On failure the message lists the families that were tried.
    QVERIFY2(found, qPrintable(families.join(", ")));
}

// The help text is editable and may take a long paste: its paragraphs keep
// their shapes as the display's do, those of the form's text included.
void TestHelpDialog::helpTextKeepsShapes()
{
    HelpDialog dialog;
    auto *text = dialog.findChild<QTextEdit *>("textEdit");
    QVERIFY(text);
    auto allKept = [text] {
        // Each block of the document must have its layout cache turned on.
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
            if (!block.layout()->cacheEnabled())
                return false;
        }
        return true;
    };
    QVERIFY(allKept());

    // Language change sets the help text again and builds new blocks, which must keep their caches
    // too.
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &event);
    QVERIFY(allKept());

    text->moveCursor(QTextCursor::End);
    // Inserting "1\n2\n3" at the end extends the last block and adds two new ones.
    text->insertPlainText(QStringLiteral("1\n2\n3"));
    QVERIFY(allKept());
}

QTEST_MAIN(TestHelpDialog)
#include "tst_helpdialog.moc"
