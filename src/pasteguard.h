#ifndef PASTEGUARD_H
#define PASTEGUARD_H

#include <QObject>

QT_BEGIN_NAMESPACE
class QContextMenuEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QTextEdit;
QT_END_NAMESPACE

// Watches a text edit and refuses pastes and drops before they reach Qt:
// data without any format, which crashes Qt 6.4's insertion, and, if asked
// to, data that would make the text longer than the display's limit.
// It filters events instead of subclassing, so the forms keep their plain
// QTextEdits.
class PasteGuard : public QObject
{
    Q_OBJECT

public:
    // Becomes a child of the edit and watches it and its viewport.
    PasteGuard(QTextEdit *edit, bool limitLength);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool refusesKey(QKeyEvent *event) const;
    bool refusesMiddleClick(QMouseEvent *event) const;
    void showContextMenu(QContextMenuEvent *event);
    void pasteClipboard();

    // Whether inserting `data` in place of `replaced` characters must not happen.
    bool refuses(const QMimeData *data, qsizetype replaced) const;
    bool refusesPaste(const QMimeData *data, qsizetype replaced) const;
    void tellRefusal(const QMimeData *data) const;
    qsizetype selectedLength() const;

    QTextEdit *edit;
    bool limitLength;
};

#endif // PASTEGUARD_H
