#include "pasteguard.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// An upper bound on the characters inserting `data` adds, taking the
// formats in the order QTextEdit does. Markup only ever shrinks to its text.
qsizetype insertedLength(const QMimeData *data, const QStringList &formats, bool richText)
{
    const QString markdown = QStringLiteral("text/markdown");
    const QString qtRichText = QStringLiteral("application/x-qrichtext");
    if (formats.first() == markdown)
        return data->data(markdown).size();
    if (richText && data->hasFormat(qtRichText))
        return data->data(qtRichText).size();
    if (richText && data->hasHtml())
        return data->html().size();
    return data->text().size();
}

bool mayPaste(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

PasteGuard::PasteGuard(QTextEdit *edit, Maximum maximum, const QString &name)
    : QObject(edit)
    , edit(edit)
    , maximum(maximum)
    , name(name)
{
    edit->installEventFilter(this);
    edit->viewport()->installEventFilter(this);
}

bool PasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Only events that may paste look at the edit: others still come in
    // while it is being destroyed. Qt pastes nothing into a read-only edit.
    if (!mayPaste(event->type()) || !(edit->textInteractionFlags() & Qt::TextEditable))
        return false;

    switch (event->type()) {
    case QEvent::KeyPress:
        if (refusesKey(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (refusesMiddleClick(static_cast<QMouseEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The edit drags from its viewport. Only a move within the edit
        // takes the selection away first.
        const bool own = drop->source() == edit->viewport();
        const bool ownMove = own && drop->dropAction() == Qt::MoveAction;
        if (!drop->mimeData()
            || !refuses(drop->mimeData(), ownMove ? selectedLength() : 0, own)) {
            break;
        }
        drop->ignore();
        if (event->type() == QEvent::Drop) {
            // Ends the drag's feedback and scrolling as a leave does.
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(watched, &leave);
            tellRefusal(drop->mimeData());
        }
        return true;
    }
    case QEvent::ContextMenu: {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        // The edit itself only opens a menu asked for from the keyboard;
        // clicks reach it through its viewport.
        if (watched == edit && menuEvent->reason() != QContextMenuEvent::Keyboard)
            break;
        showContextMenu(menuEvent);
        return true;
    }
    default:
        break;
    }
    return false;
}

bool PasteGuard::refusesKey(QKeyEvent *event) const
{
    if (!event->matches(QKeySequence::Paste))
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Where there is a selection, Qt pastes it for Ctrl+Shift+Insert.
    QClipboard::Mode mode = QClipboard::Clipboard;
    if (clipboard->supportsSelection() && event->key() == Qt::Key_Insert
        && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        mode = QClipboard::Selection;
    }
    const QMimeData *data = clipboard->mimeData(mode);
    return data && refusesPaste(data, selectedLength());
}

bool PasteGuard::refusesMiddleClick(QMouseEvent *event) const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() != Qt::MiddleButton || !clipboard->supportsSelection())
        return false;
    const QMimeData *data = clipboard->mimeData(QClipboard::Selection);
    // The click moves the cursor before pasting, so nothing is replaced.
    return data && refusesPaste(data, 0);
}

// Qt's own menu, with a Paste that checks the clipboard when it is chosen:
// the clipboard may lose its owner while the menu is open.
void PasteGuard::showContextMenu(QContextMenuEvent *event)
{
    const QScrollBar *hbar = edit->horizontalScrollBar();
    const int dx = edit->isRightToLeft() ? hbar->maximum() - hbar->value() : hbar->value();
    const QPoint inDocument = event->pos() + QPoint(dx, edit->verticalScrollBar()->value());
    QMenu *menu = edit->createStandardContextMenu(inDocument);
    if (!menu)
        return;
    if (QAction *qtPaste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
        auto *paste = new QAction(qtPaste->icon(), qtPaste->text(), menu);
        paste->setObjectName(qtPaste->objectName());
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        paste->setEnabled(qtPaste->isEnabled() && data && !refuses(data, selectedLength()));
        connect(paste, &QAction::triggered, this, &PasteGuard::pasteClipboard);
        menu->insertAction(qtPaste, paste);
        delete qtPaste;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void PasteGuard::pasteClipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (data && !refusesPaste(data, selectedLength()))
        edit->paste();
}

bool PasteGuard::refuses(const QMimeData *data, qsizetype replaced, bool own) const
{
    const QStringList formats = data->formats();
    if (formats.isEmpty())
        return true;
    // The edit's own text comes back as just that text; the markup beside
    // it, far longer, only carries its formats.
    const qsizetype inserted = own ? data->text().size()
                                   : insertedLength(data, formats, edit->acceptRichText());
    // The document counts one more character than its text has.
    const qsizetype length = edit->document()->characterCount() - 1;
    return length - replaced + inserted > maximum();
}

// As refuses(), and says why when there was something to paste.
bool PasteGuard::refusesPaste(const QMimeData *data, qsizetype replaced) const
{
    if (!refuses(data, replaced))
        return false;
    tellRefusal(data);
    return true;
}

// Data with a format is refused only for its length.
void PasteGuard::tellRefusal(const QMimeData *data) const
{
    if (data->formats().isEmpty())
        return;
    // A tooltip would vanish with the next key release or click; the box
    // stays until read.
    QWidget *window = edit->window();
    auto *box = new QMessageBox(QMessageBox::Information, window->windowTitle(),
                                QStringLiteral("Too long to paste: the %1 takes %2 characters"
                                               " at most.")
                                    .arg(name, QLocale().toString(qlonglong(maximum()))),
                                QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

qsizetype PasteGuard::selectedLength() const
{
    const QTextCursor cursor = edit->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}
