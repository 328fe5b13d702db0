#ifndef DISPLAYLIMIT_H
#define DISPLAYLIMIT_H

#include <QtGlobal>

// The longest text the calculator puts on its display or lets a paste make.
namespace DisplayLimit {

// Qt lays a number out as one paragraph: here about half a second a
// million characters, three times that when the scroll bar appears midway,
// and past some 32 million characters it does not finish in minutes. Ten
// million keeps every text to a few seconds, a decimal number of ten
// million digits included.
constexpr qsizetype kDefault = 10'000'000;

qsizetype maximum();
// Tests lower the limit instead of building texts of millions of characters.
void setMaximum(qsizetype length);

} // namespace DisplayLimit

#endif // DISPLAYLIMIT_H
