#ifndef DISPLAYLIMIT_H
#define DISPLAYLIMIT_H

#include <QtGlobal>

// The longest text the calculator puts on its display or lets a paste make.
namespace DisplayLimit {

// Qt lays out one long paragraph in a time that grows steeply with its
// length; past this many characters the display would freeze the program.
constexpr qsizetype kDefault = 16'000'000;

qsizetype maximum();
// Tests lower the limit instead of building texts of millions of characters.
void setMaximum(qsizetype length);

} // namespace DisplayLimit

#endif // DISPLAYLIMIT_H
