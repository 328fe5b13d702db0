#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "displaylimit.h"
#include "recordingtranslator.h"
#include "widget.h"

namespace {

// The calculator window driven the way a user drives it: text on the
// display, clicks on buttons, items picked in the radix list.
class Calculator
{
public:
    Calculator()
    {
        edit = window.findChild<QTextEdit *>("textEdit");
        radixes = window.findChild<QComboBox *>("radixComBox");
    }

    bool ready() const { return edit && radixes; }

    void type(const QString &text) { edit->setPlainText(text); }

    // Clicks the button with the given object name; false if there is none.
    bool press(const QString &button)
    {
        auto *b = window.findChild<QPushButton *>(button);
        if (!b)
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }

    void pick(int radix) { radixes->setCurrentIndex(radixes->findText(QString::number(radix))); }

    // Picks the item at `index` the way a user does, by Return on the item
    // in the list's popup (left closed: the offscreen platform warns about
    // every popup it shows).
    void choose(int index)
    {
        QAbstractItemView *view = radixes->view();
        view->setCurrentIndex(view->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }

    QString display() const { return edit->toPlainText(); }
    int cursor() const { return edit->textCursor().position(); }
    bool undoable() const { return edit->document()->isUndoAvailable(); }

    Widget window;
    QTextEdit *edit = nullptr;
    QComboBox *radixes = nullptr;
};

} // namespace

// After an operation button or "=": exactly this plain text, the cursor in
// front of it, and nothing of what was typed left to undo.
#define PRESS(calc, button, expected) \
    do { \
        QVERIFY2((calc).press(button), qPrintable(QString("no button %1").arg(button))); \
        QCOMPARE((calc).display(), QString(expected)); \
        QCOMPARE((calc).cursor(), 0); \
        QVERIFY(!(calc).undoable()); \
    } while (false)

class TestCalculation : public QObject
{
    Q_OBJECT

private slots:
    void readOperand_data();
    void readOperand();
    void operation_data();
    void operation();
    void failedOperation_data();
    void failedOperation();
    void freshWindow();
    void chaining();
    void radixChange_data();
    void radixChange();
    void pendingOperationSurvivesRadixChange();
    void choosingFromTheOpenList();
    void translatedRadixList();
    void longHexToBinary();
};

void TestCalculation::readOperand_data()
{
    QTest::addColumn<int>("radix");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("operand"); // written in the same radix

    // How a text reads is tested on the reader itself; these are what the
    // display adds: its paragraphs come out as line breaks, and a character
    // above U+00FF as "?".
    QTest::newRow("empty first line") << 10 << "\n5" << "0";
    QTest::newRow("next line") << 10 << "12\n34" << "12";
    QTest::newRow("euro sign") << 10 << QString::fromUtf8("12\u20AC3") << "12";
    QTest::newRow("full-width digits") << 10 << QString::fromUtf8("\uFF11\uFF12") << "0";
    QTest::newRow("typographic minus") << 10 << QString::fromUtf8("\u22125") << "0";
}

// The operand comes back as the result of adding zero to it.
void TestCalculation::readOperand()
{
    QFETCH(int, radix);
    QFETCH(QString, text);
    QFETCH(QString, operand);

    Calculator calc;
    QVERIFY(calc.ready());
    calc.pick(radix);
    calc.type(text);
    PRESS(calc, "addBtn", "0");
    calc.type("0");
    PRESS(calc, "resBtn", operand);
}

void TestCalculation::operation_data()
{
    QTest::addColumn<int>("radix");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("result");

    QTest::newRow("5 Sub 5") << 10 << "5" << "subBtn" << "5" << "0";
    QTest::newRow("3 Sub 5") << 10 << "3" << "subBtn" << "5" << "-2";
    QTest::newRow("-7 Div 2") << 10 << "-7" << "divBtn" << "2" << "-3";
    QTest::newRow("7 Div -2") << 10 << "7" << "divBtn" << "-2" << "-3";
    QTest::newRow("-7 Div -2") << 10 << "-7" << "divBtn" << "-2" << "3";
    QTest::newRow("3 Div 5") << 10 << "3" << "divBtn" << "5" << "0";
    QTest::newRow("-3 Div 5") << 10 << "-3" << "divBtn" << "5" << "0";
    QTest::newRow("-7 Mod 3") << 10 << "-7" << "modBtn" << "3" << "2";
    QTest::newRow("7 Mod -3") << 10 << "7" << "modBtn" << "-3" << "-2";
    QTest::newRow("-7 Mod -3") << 10 << "-7" << "modBtn" << "-3" << "-1";
    QTest::newRow("6 Mod 3") << 10 << "6" << "modBtn" << "3" << "0";
    QTest::newRow("-6 Mod 3") << 10 << "-6" << "modBtn" << "3" << "0";
    QTest::newRow("6 Mod -3") << 10 << "6" << "modBtn" << "-3" << "0";
    QTest::newRow("-6 Mod -3") << 10 << "-6" << "modBtn" << "-3" << "0";
    QTest::newRow("3 invMod 7") << 10 << "3" << "invModBtn" << "7" << "5";
    QTest::newRow("10 invMod 7") << 10 << "10" << "invModBtn" << "7" << "5";
    QTest::newRow("3 invMod 8") << 10 << "3" << "invModBtn" << "8" << "3";
    QTest::newRow("100 invMod 101") << 10 << "100" << "invModBtn" << "101" << "100";
    QTest::newRow("1 invMod 2") << 10 << "1" << "invModBtn" << "2" << "1";
    QTest::newRow("-3 invMod 7") << 10 << "-3" << "invModBtn" << "7" << "2";
    QTest::newRow("-3 invMod 8") << 10 << "-3" << "invModBtn" << "8" << "5";
    QTest::newRow("FF Mul FF") << 16 << "FF" << "mulBtn" << "FF" << "FE01";
    QTest::newRow("a Add 5") << 16 << "a" << "addBtn" << "5" << "F";
    QTest::newRow("3 invMod 10 hex") << 16 << "3" << "invModBtn" << "10" << "B";
    QTest::newRow("1010 Sub 1100") << 2 << "1010" << "subBtn" << "1100" << "-10";
    QTest::newRow("no minus zero") << 10 << "-5" << "addBtn" << "5" << "0";
    QTest::newRow("zero times negative") << 10 << "0" << "mulBtn" << "-5" << "0";
    QTest::newRow("text after second") << 10 << "5" << "addBtn" << "3 apples\npears" << "8";

    // Long results, written out by hand: texts of 1,023 and 1,024
    // characters, sign included, and one of 20,000 digits.
    const QString ones1022(1022, '1');
    const QString ones1023(1023, '1');
    const QString twoTo1023 = '1' + QString(1023, '0');
    QTest::newRow("1023 ones") << 2 << twoTo1023 << "subBtn" << "1" << ones1023;
    QTest::newRow("-1022 ones") << 2 << "0" << "subBtn" << ones1022 << '-' + ones1022;
    QTest::newRow("1024 digits") << 2 << ones1023 << "addBtn" << "1" << twoTo1023;
    QTest::newRow("-1023 ones") << 2 << "0" << "subBtn" << ones1023 << '-' + ones1023;
    QTest::newRow("1024 F") << 16 << '1' + QString(1024, '0') << "subBtn" << "1"
                            << QString(1024, 'F');
    // (10^10000 - 1)^2 = 10^20000 - 2 * 10^10000 + 1
    const QString nines(10000, '9');
    QTest::newRow("20000 digits") << 10 << nines << "mulBtn" << nines
                                  << QString(9999, '9') + '8' + QString(9999, '0') + '1';
}

void TestCalculation::operation()
{
    QFETCH(int, radix);
    QFETCH(QString, first);
    QFETCH(QString, button);
    QFETCH(QString, second);
    QFETCH(QString, result);

    Calculator calc;
    QVERIFY(calc.ready());
    calc.pick(radix);
    calc.type(first);
    PRESS(calc, button, "0");
    calc.type(second);
    PRESS(calc, "resBtn", result);

    // The result on display reads back as the same number.
    PRESS(calc, "addBtn", "0");
    calc.type("0");
    PRESS(calc, "resBtn", result);
}

void TestCalculation::failedOperation_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");

    const QString divZero = "Not possible: division by zero";
    const QString modZero = "Not possible: modulo by zero";
    const QString smallModulus = "No modular inverse: the modulus must be at least 2";
    const QString sharedFactor = "No modular inverse: the numbers share a factor";

    QTest::newRow("5 Div 0") << "5" << "divBtn" << "0" << divZero;
    QTest::newRow("5 Mod 0") << "5" << "modBtn" << "0" << modZero;
    QTest::newRow("4 invMod 6") << "4" << "invModBtn" << "6" << sharedFactor;
    QTest::newRow("3 invMod 0") << "3" << "invModBtn" << "0" << smallModulus;
    QTest::newRow("3 invMod -7") << "3" << "invModBtn" << "-7" << smallModulus;
    QTest::newRow("0 invMod 7") << "0" << "invModBtn" << "7" << sharedFactor;
    QTest::newRow("14 invMod 7") << "14" << "invModBtn" << "7" << sharedFactor;
    QTest::newRow("-14 invMod 7") << "-14" << "invModBtn" << "7" << sharedFactor;
    QTest::newRow("0 invMod 8") << "0" << "invModBtn" << "8" << sharedFactor;
    QTest::newRow("16 invMod 8") << "16" << "invModBtn" << "8" << sharedFactor;
    QTest::newRow("-6 invMod 8") << "-6" << "invModBtn" << "8" << sharedFactor;
    QTest::newRow("5 invMod 1") << "5" << "invModBtn" << "1" << smallModulus;
}

void TestCalculation::failedOperation()
{
    QFETCH(QString, first);
    QFETCH(QString, button);
    QFETCH(QString, second);
    QFETCH(QString, message);

    Calculator calc;
    QVERIFY(calc.ready());
    calc.pick(10);
    calc.type("5");
    PRESS(calc, "addBtn", "0");
    calc.type("3");
    PRESS(calc, "resBtn", "8");

    calc.type(first);
    PRESS(calc, button, "0");
    calc.type(second);
    PRESS(calc, "resBtn", message);

    // Nothing is pending any more and the last result stands.
    PRESS(calc, "resBtn", "8");

    // The message reads as zero in every radix, by the operation buttons
    // and by a radix change (which reads in the radix it leaves).
    for (int radix : { 16, 8, 2, 10 }) {
        calc.type(message);
        calc.pick(radix);
        QCOMPARE(calc.display(), QString("0"));
        calc.type(message);
        PRESS(calc, "addBtn", "0");
        calc.type("1");
        PRESS(calc, "resBtn", "1");
    }
}

void TestCalculation::freshWindow()
{
    {
        Calculator calc;
        QVERIFY(calc.ready());
        calc.type("123");
        PRESS(calc, "resBtn", "0");
    }
    {
        // A failure before any success: afterwards "=" shows zero.
        Calculator calc;
        QVERIFY(calc.ready());
        calc.pick(10);
        calc.type("5");
        PRESS(calc, "divBtn", "0");
        calc.type("0");
        PRESS(calc, "resBtn", "Not possible: division by zero");
        PRESS(calc, "resBtn", "0");
    }
}

void TestCalculation::chaining()
{
    Calculator calc;
    QVERIFY(calc.ready());
    calc.pick(10);
    calc.type("5");
    PRESS(calc, "addBtn", "0");
    calc.type("3");
    PRESS(calc, "resBtn", "8");
    PRESS(calc, "resBtn", "8");
    calc.type("99");
    PRESS(calc, "resBtn", "8"); // not repeated, the edit is dropped

    // The next operation reads the result from the display.
    PRESS(calc, "mulBtn", "0");
    calc.type("2");
    PRESS(calc, "resBtn", "16");

    // A second operation button replaces the first and rereads the display.
    calc.type("5");
    PRESS(calc, "addBtn", "0");
    PRESS(calc, "mulBtn", "0");
    calc.type("3");
    PRESS(calc, "resBtn", "0");

    // The worked example in radix 16.
    calc.pick(16);
    calc.type("FF");
    PRESS(calc, "mulBtn", "0");
    calc.type("FF");
    PRESS(calc, "resBtn", "FE01");
    PRESS(calc, "resBtn", "FE01");
    PRESS(calc, "addBtn", "0");
    calc.type("1");
    PRESS(calc, "resBtn", "FE02");
}

void TestCalculation::radixChange_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("after");

    QTest::newRow("255 to 16") << "255" << 10 << 16 << "FF";
    QTest::newRow("FF to 2") << "FF" << 16 << 2 << "11111111";
    QTest::newRow("11111111 to 8") << "11111111" << 2 << 8 << "377";
    QTest::newRow("377 to 10") << "377" << 8 << 10 << "255";
    QTest::newRow("-255 to 16") << "-255" << 10 << 16 << "-FF";
    QTest::newRow("ff to 10") << "ff" << 16 << 10 << "255";
    QTest::newRow("007") << "007" << 10 << 16 << "7";
    QTest::newRow("-0") << "-0" << 10 << 2 << "0";
    QTest::newRow("+5") << "+5" << 10 << 16 << "0";
    QTest::newRow("12 apples") << "12 apples" << 10 << 16 << "C";
    QTest::newRow("12 line break 34") << "12\n34" << 10 << 16 << "C";
    QTest::newRow("1A") << "1A" << 10 << 2 << "1";
    QTest::newRow("ab") << "ab" << 16 << 10 << "171";
    QTest::newRow("255 in the starting radix") << "255" << 2 << 10 << "0";
    QTest::newRow("empty") << "" << 10 << 16 << "0";
    QTest::newRow("0 from 8 to 16") << "0" << 8 << 16 << "0";
    QTest::newRow("0 from 16 to 2") << "0" << 16 << 2 << "0";
    QTest::newRow("euro sign") << QString::fromUtf8("7\u20AC") << 10 << 8 << "7";
}

void TestCalculation::radixChange()
{
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, after);

    Calculator calc;
    QVERIFY(calc.ready());
    calc.pick(from); // radix 2 is where the window starts: no change then
    calc.type(before);
    calc.pick(to);
    QCOMPARE(calc.display(), after);
}

void TestCalculation::pendingOperationSurvivesRadixChange()
{
    Calculator calc;
    QVERIFY(calc.ready());
    calc.pick(10);
    calc.type("12");
    PRESS(calc, "addBtn", "0");
    calc.pick(16);
    QCOMPARE(calc.display(), QString("0"));
    calc.type("A");
    PRESS(calc, "resBtn", "16");
}

// Picked from the open list: another item converts the display, while the
// item already current, though the list reports it as chosen, changes nothing.
void TestCalculation::choosingFromTheOpenList()
{
    Calculator calc;
    QVERIFY(calc.ready());
    calc.type("1100");
    calc.choose(2);
    QCOMPARE(calc.radixes->currentText(), QString("10"));
    QCOMPARE(calc.display(), QString("12"));

    calc.type("12 apples");
    calc.choose(2);
    QCOMPARE(calc.display(), QString("12 apples"));

    calc.choose(3);
    QCOMPARE(calc.display(), QString("C"));
}

// Items translated into words, which are no radixes: each still stands for
// the radix at its place in the list.
void TestCalculation::translatedRadixList()
{
    RecordingTranslator translator;
    translator.answer = [](const QByteArray &source) {
        const QHash<QByteArray, QString> words = {
            { "2", "two" }, { "8", "eight" }, { "10", "ten" }, { "16", "sixteen" },
        };
        return words.value(source);
    };
    QVERIFY(QCoreApplication::installTranslator(&translator));

    Calculator calc;
    QVERIFY(calc.ready());
    QStringList items;
    for (int i = 0; i < calc.radixes->count(); ++i)
        items.append(calc.radixes->itemText(i));
    QCOMPARE(items, QStringList({ "two", "eight", "ten", "sixteen" }));

    const struct { int index; QString before; QString after; } steps[] = {
        { 3, "101", "5" },
        { 1, "FF", "377" },
        { 2, "377", "255" },
        { 0, "255", "11111111" },
        { 3, "1111", "F" },
    };
    for (const auto &step : steps) {
        calc.type(step.before);
        calc.radixes->setCurrentIndex(step.index);
        QCOMPARE(calc.display(), step.after);
    }

    // A change refused as too long for the display puts the list back on
    // the item of the radix in use.
    DisplayLimit::setMaximum(7);
    calc.type("FF");
    calc.radixes->setCurrentIndex(0);
    DisplayLimit::setMaximum(DisplayLimit::kDefault);
    QCOMPARE(calc.radixes->currentIndex(), 3);

    // Operands are read in the radix picked last.
    calc.type("A");
    PRESS(calc, "mulBtn", "0");
    calc.type("b");
    PRESS(calc, "resBtn", "6E");
}

void TestCalculation::longHexToBinary()
{
    // 3,000 hexadecimal digits in mixed case; the binary text is built
    // nibble by nibble, without the first nibble's leading zeros.
    static const char *const nibbles[16] = {
        "0000", "0001", "0010", "0011", "0100", "0101", "0110", "0111",
        "1000", "1001", "1010", "1011", "1100", "1101", "1110", "1111",
    };
    const QString digits = "0123456789abcdefABCDEF";
    QString hex = "3";
    QString binary = "11";
    for (int i = 1; i < 3000; ++i) {
        const QChar digit = digits.at((i * 7 + i / 5) % digits.size());
        hex += digit;
        binary += nibbles[QString(digit).toInt(nullptr, 16)];
    }

    Calculator calc;
    QVERIFY(calc.ready());
    calc.pick(16);
    calc.type(hex);
    calc.pick(2);
    QCOMPARE(calc.display().size(), binary.size());
    QCOMPARE(calc.display(), binary);

    calc.pick(16);
    QCOMPARE(calc.display(), hex.toUpper());
}

QTEST_MAIN(TestCalculation)
#include "tst_calculation.moc"
