#include "tools/elements/CMesureInfo.h"

CMesureInfo::~CMesureInfo() = default;
