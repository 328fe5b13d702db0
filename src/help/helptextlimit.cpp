/*
 * Holds the help text paste limit, starting at the default; tests lower it.
 */
#include "helptextlimit.h"

namespace {

qsizetype limit = HelpTextLimit::kDefault;

} // namespace

namespace HelpTextLimit {

qsizetype maximum()
{
    return limit;
}

void setMaximum(qsizetype length)
{
    limit = length;
}

} // namespace HelpTextLimit
