#ifndef RECORDINGTRANSLATOR_H
#define RECORDINGTRANSLATOR_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTranslator>

#include <functional>

struct Lookup
{
    QByteArray context;
    QByteArray source;
    bool hasDisambiguation;
    int n;
};

// Records every lookup and answers through `answer`; no answer, or an empty
// one, means "no translation", so the source text is used.
class RecordingTranslator : public QTranslator
{
public:
    std::function<QString(const QByteArray &source)> answer;
    mutable QList<Lookup> lookups;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation, int n) const override
    {
        lookups.append({ context, sourceText, disambiguation != nullptr, n });
        return answer ? answer(sourceText) : QString();
    }

    QList<Lookup> lookupsIn(const char *context) const
    {
        QList<Lookup> result;
        for (const Lookup &l : lookups) {
            if (l.context == context)
                result.append(l);
        }
        return result;
    }
};

#endif // RECORDINGTRANSLATOR_H
