#include "layoutcache.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

LayoutCache::LayoutCache(QTextEdit *edit)
    : QObject(edit)
    , document(edit->document())
{
    // The document tells of a change before its layout takes it in, so the
    // new paragraphs are cached from their first layout on.
    connect(document, &QTextDocument::contentsChange, this, &LayoutCache::keepShapes);
    keepShapes(0, 0, document->characterCount());
}

// Paragraphs are made anew by a new text, a paste, a drop or an undo; only
// those in the changed range can be new.
void LayoutCache::keepShapes(int position, int removed, int added)
{
    Q_UNUSED(removed);
    const QTextBlock last = document->findBlock(position + added);
    for (QTextBlock block = document->findBlock(position); block.isValid(); block = block.next()) {
        block.layout()->setCacheEnabled(true);
        if (block == last)
            break;
    }
}
