#include "displaylimit.h"
#include "helpdialog.h"
#include "helptextlimit.h"
#include "widget.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

enum class Area { Display, Help };
enum class Way { CtrlV, ShiftInsert, Drop, Menu };

const QList<std::pair<const char *, Area>> areas = {
    { "display", Area::Display },
    { "help", Area::Help },
};

// What a refusal calls the area.
QString areaName(Area area)
{
    return area == Area::Display ? QStringLiteral("display") : QStringLiteral("help text");
}

QString refusal(Area area, qsizetype maximum)
{
    return QStringLiteral("Too long to paste: the %1 takes %2 characters at most.")
            .arg(areaName(area), QLocale().toString(qlonglong(maximum)));
}

const QList<std::pair<const char *, Way>> ways = {
    { "Ctrl+V", Way::CtrlV },
    { "Shift+Insert", Way::ShiftInsert },
    { "drop", Way::Drop },
    { "menu", Way::Menu },
};

// Data as another program offers it; a null string leaves that format out.
QMimeData *offered(const QString &text, const QString &html = QString())
{
    auto *data = new QMimeData;
    if (!text.isNull())
        data->setText(text);
    if (!html.isNull())
        data->setHtml(html);
    return data;
}

// The calculator window and a help dialog, both shown.
struct TextAreas
{
    TextAreas()
    {
        window.show();
        dialog.show();
    }

    // The text area holding just `text`, the cursor at its end.
    QTextEdit *start(Area area, const QString &text)
    {
        QWidget *owner = area == Area::Display ? static_cast<QWidget *>(&window) : &dialog;
        auto *edit = owner->findChild<QTextEdit *>("textEdit");
        edit->setPlainText(text);
        edit->moveCursor(QTextCursor::End);
        return edit;
    }

    Widget window;
    HelpDialog dialog;
};

QMenu *openContextMenu(QTextEdit *edit)
{
    QWidget *viewport = edit->viewport();
    const QPoint at = viewport->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Pastes `data` the given way and takes it over. A drop lands behind the
// end of the text. The menu is opened while the clipboard holds something
// else, the way it changes when its owner quits with the menu open.
void pasteInto(QTextEdit *edit, Way way, QMimeData *data)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    switch (way) {
    case Way::CtrlV:
        clipboard->setMimeData(data);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        clipboard->setMimeData(data);
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::Drop: {
        std::unique_ptr<QMimeData> owned(data);
        QWidget *viewport = edit->viewport();
        const QPoint at = viewport->rect().bottomRight() - QPoint(2, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
        break;
    }
    case Way::Menu: {
        clipboard->setText(QStringLiteral("9"));
        QMenu *menu = openContextMenu(edit);
        QVERIFY(menu);
        auto *paste = menu->findChild<QAction *>("edit-paste");
        QVERIFY(paste);
        QVERIFY(paste->isEnabled());
        clipboard->setMimeData(data);
        paste->trigger();
        menu->close();
        break;
    }
    }
}

} // namespace

Q_DECLARE_METATYPE(Area)
Q_DECLARE_METATYPE(Way)

class TestPasteGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // First, while the limits are the program's own.
    void limitsAsShipped_data();
    void limitsAsShipped();

    void nothingToPaste_data();
    void nothingToPaste();
    void dataPasted_data();
    void dataPasted();
    void lengthLimit_data();
    void lengthLimit();
    void menuOffersOnlyAllowedPaste_data();
    void menuOffersOnlyAllowedPaste();

private:
    qsizetype shippedDisplayLimit = 0;
    qsizetype shippedHelpTextLimit = 0;
};

void TestPasteGuard::initTestCase()
{
    shippedDisplayLimit = DisplayLimit::maximum();
    shippedHelpTextLimit = HelpTextLimit::maximum();
}

void TestPasteGuard::cleanup()
{
    DisplayLimit::setMaximum(shippedDisplayLimit);
    HelpTextLimit::setMaximum(shippedHelpTextLimit);
    QGuiApplication::clipboard()->clear();
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

void TestPasteGuard::limitsAsShipped_data()
{
    QTest::addColumn<Area>("area");
    QTest::addColumn<qsizetype>("maximum");
    QTest::newRow("display") << Area::Display << qsizetype(10'000'000);
    QTest::newRow("help") << Area::Help << qsizetype(70'000);
}

// The limits the program starts with, pinned without laying out a text of
// that length: the menu decides on its Paste without pasting, and a paste
// one past the limit is refused before Qt sees it.
void TestPasteGuard::limitsAsShipped()
{
    QFETCH(Area, area);
    QFETCH(qsizetype, maximum);
    TextAreas areas;
    QTextEdit *edit = areas.start(area, QString());
    QClipboard *clipboard = QGuiApplication::clipboard();

    clipboard->setText(QString(maximum, u'1'));
    QMenu *menu = openContextMenu(edit);
    QVERIFY(menu);
    auto *paste = menu->findChild<QAction *>("edit-paste");
    QVERIFY(paste);
    QVERIFY(paste->isEnabled());
    menu->close();

    clipboard->setText(QString(maximum + 1, u'1'));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(edit->toPlainText().isEmpty());
    auto *box = edit->window()->findChild<QMessageBox *>();
    QVERIFY(box);
    QCOMPARE(box->text(), refusal(area, maximum));
}

void TestPasteGuard::nothingToPaste_data()
{
    QTest::addColumn<Area>("area");
    QTest::addColumn<Way>("way");
    for (const auto &area : areas) {
        for (const auto &way : ways)
            QTest::addRow("%s, %s", area.first, way.first) << area.second << way.second;
    }
}

// Data without a single format is what the clipboard gives when nobody
// owns it; Qt 6.4 crashes inserting it.
void TestPasteGuard::nothingToPaste()
{
    QFETCH(Area, area);
    QFETCH(Way, way);
    TextAreas areas;
    QTextEdit *edit = areas.start(area, QStringLiteral("7"));
    pasteInto(edit, way, new QMimeData);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(edit->toPlainText(), QStringLiteral("7"));
}

void TestPasteGuard::dataPasted_data()
{
    QTest::addColumn<Area>("area");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    for (const auto &area : areas) {
        for (const auto &way : ways) {
            QTest::addRow("%s, %s, plain", area.first, way.first)
                    << area.second << way.second << QStringLiteral("123") << QString();
            QTest::addRow("%s, %s, html", area.first, way.first)
                    << area.second << way.second << QString() << QStringLiteral("<b>123</b>");
        }
    }
}

void TestPasteGuard::dataPasted()
{
    QFETCH(Area, area);
    QFETCH(Way, way);
    QFETCH(QString, text);
    QFETCH(QString, html);
    TextAreas areas;
    QTextEdit *edit = areas.start(area, QStringLiteral("7"));
    pasteInto(edit, way, offered(text, html));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(edit->toPlainText(), QStringLiteral("7123"));
}

void TestPasteGuard::lengthLimit_data()
{
    QTest::addColumn<Area>("area");
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("after");

    const QString none;
    for (const auto &area : areas) {
        const Area a = area.second;
        for (const auto &way : ways) {
            const Way w = way.second;
            QTest::addRow("%s, %s, up to the limit", area.first, way.first)
                    << a << w << "12" << false << "345" << none << "12345";
            QTest::addRow("%s, %s, one past", area.first, way.first)
                    << a << w << "12" << false << "3456" << none << "12";
            // What counts is the HTML that would be inserted, not the
            // plain text offered beside it.
            QTest::addRow("%s, %s, html past", area.first, way.first)
                    << a << w << "12" << false << "3" << "<b>34567</b>" << "12";
            // A drop from elsewhere inserts without replacing the selection.
            QTest::addRow("%s, %s, replacing the selection", area.first, way.first)
                    << a << w << "12345" << true << "67890" << none
                    << (w == Way::Drop ? "12345" : "67890");
        }
    }
}

void TestPasteGuard::lengthLimit()
{
    QFETCH(Area, area);
    QFETCH(Way, way);
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QString, after);
    TextAreas areas;
    QTextEdit *edit = areas.start(area, before);
    if (selectAll)
        edit->selectAll();
    // The other area keeps a limit its texts stay far below.
    (area == Area::Display ? DisplayLimit::setMaximum : HelpTextLimit::setMaximum)(5);
    pasteInto(edit, way, offered(text, html));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(edit->toPlainText(), after);
    // A refused paste says why; a drag shows the refusal with its cursor
    // before the drop.
    const bool told = after == before && way != Way::Drop;
    auto *box = edit->window()->findChild<QMessageBox *>();
    QCOMPARE(box != nullptr, told);
    if (told)
        QCOMPARE(box->text(), refusal(area, 5));
}

void TestPasteGuard::menuOffersOnlyAllowedPaste_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("fits") << QStringLiteral("345") << true;
    QTest::newRow("too long") << QStringLiteral("3456") << false;
    QTest::newRow("no formats") << QString() << false;
}

void TestPasteGuard::menuOffersOnlyAllowedPaste()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    TextAreas areas;
    QTextEdit *edit = areas.start(Area::Display, QStringLiteral("12"));
    DisplayLimit::setMaximum(5);
    QGuiApplication::clipboard()->setMimeData(offered(text));
    QMenu *menu = openContextMenu(edit);
    QVERIFY(menu);
    auto *paste = menu->findChild<QAction *>("edit-paste");
    QVERIFY(paste);
    QCOMPARE(paste->isEnabled(), enabled);
    menu->close();
}

QTEST_MAIN(TestPasteGuard)
#include "tst_pasteguard.moc"
