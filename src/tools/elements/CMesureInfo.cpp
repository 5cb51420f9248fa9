#include "tools/CMesureInfo.h"

CMesureInfo::~CMesureInfo() = default;
