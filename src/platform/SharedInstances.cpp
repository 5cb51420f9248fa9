// The one copy of the template code the program's precompiled header declares as compiled
// elsewhere (SharedInstances.h).
#define CALQUERIX_SHARED_INSTANCE
#include "platform/SharedInstances.h"
