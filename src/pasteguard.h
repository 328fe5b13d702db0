#ifndef PASTEGUARD_H
#define PASTEGUARD_H

#include <QObject>
#include <QString>

QT_BEGIN_NAMESPACE
class QContextMenuEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QTextEdit;
QT_END_NAMESPACE

// Watches a text edit and refuses pastes and drops before they reach Qt:
// data without any format, which crashes Qt 6.4's insertion, and data that
// would make the text longer than the edit's limit.
// It filters events instead of subclassing, so the forms keep their plain
// QTextEdits.
class PasteGuard : public QObject
{
    Q_OBJECT

public:
    // Asked at each paste, so that tests can lower the limit.
    using Maximum = qsizetype (*)();

    // Becomes a child of the edit and watches it and its viewport. `name`
    // says what the edit is in the refusal's message.
    PasteGuard(QTextEdit *edit, Maximum maximum, const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool refusesKey(QKeyEvent *event) const;
    bool refusesMiddleClick(QMouseEvent *event) const;
    void showContextMenu(QContextMenuEvent *event);
    void pasteClipboard();

    // Whether inserting `data` in place of `replaced` characters must not
    // happen; `own` data is dragged from the edit itself.
    bool refuses(const QMimeData *data, qsizetype replaced, bool own = false) const;
    bool refusesPaste(const QMimeData *data, qsizetype replaced) const;
    void tellRefusal(const QMimeData *data) const;
    qsizetype selectedLength() const;

    QTextEdit *edit;
    Maximum maximum;
    QString name;
};

#endif // PASTEGUARD_H
