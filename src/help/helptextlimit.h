#ifndef HELPTEXTLIMIT_H
#define HELPTEXTLIMIT_H

#include <QtGlobal>

// The longest text a paste or a drop may make in the help dialog.
namespace HelpTextLimit {

// The help text wraps at word boundaries, and Qt lays out a run without
// one, such as a long number, in time growing with its square: here about
// 0.2 s for 30,000 digits, 0.7 s for 60,000, 1.0 s for 70,000, 2 s for
// 100,000, and a million does not finish in minutes. Seventy thousand
// keeps any paste to about a second.
constexpr qsizetype kDefault = 70'000;

qsizetype maximum();
// Tests lower the limit instead of laying out slow texts.
void setMaximum(qsizetype length);

} // namespace HelpTextLimit

#endif // HELPTEXTLIMIT_H
