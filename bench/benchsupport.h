#ifndef BENCHSUPPORT_H
#define BENCHSUPPORT_H

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

// What the benchmark programs share; each links benchsupport.cpp, which
// also holds their main().

// A text of `length` random digits of `radix`, the first one not zero.
QByteArray randomDigits(int radix, qsizetype length, quint64 seed);

// "=" through a fresh calculator window in the radix list's item
// `radixIndex`: the first operand on the display, the operation's button,
// the second operand, "=" and the result drawn. Returns what the display
// shows at the end.
QString throughWindow(benchmark::State &state, int radixIndex, const QString &a,
                      const char *button, const QString &b);

#endif // BENCHSUPPORT_H
