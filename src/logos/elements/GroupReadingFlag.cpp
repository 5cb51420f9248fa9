#include "logos/elements/GroupReadingFlag.h"

int32_t GroupReadingFlag = 0;

GroupReadingScope::GroupReadingScope(bool raise) : raised_(raise)
{
    if (raised_)
        ++GroupReadingFlag;
}

GroupReadingScope::~GroupReadingScope()
{
    if (raised_)
        --GroupReadingFlag;
}
