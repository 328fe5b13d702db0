#ifndef LAYOUTCACHE_H
#define LAYOUTCACHE_H

#include <QObject>

QT_BEGIN_NAMESPACE
class QTextDocument;
class QTextEdit;
QT_END_NAMESPACE

// Keeps the shaped text of every paragraph of a text edit once it is laid
// out. Qt frees it after each layout, so every repaint, cursor blink and
// scroll step shaped a whole paragraph again: seconds for a number of a
// few million digits. The cache costs a few dozen bytes a character.
class LayoutCache : public QObject
{
    Q_OBJECT

public:
    // Becomes a child of the edit and follows every change to its text.
    explicit LayoutCache(QTextEdit *edit);

private slots:
    void keepShapes(int position, int removed, int added);

private:
    QTextDocument *document;
};

#endif // LAYOUTCACHE_H
