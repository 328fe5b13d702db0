/*
 * Keeps the display limit in a file-local variable starting at kDefault.
 */
#include "displaylimit.h"

namespace {

qsizetype limit = DisplayLimit::kDefault;

} // namespace

namespace DisplayLimit {

qsizetype maximum()
{
    return limit;
}

void setMaximum(qsizetype length)
{
    limit = length;
}

} // namespace DisplayLimit
