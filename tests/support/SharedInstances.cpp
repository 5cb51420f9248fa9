// The one copy of the template code the tests' precompiled header declares as compiled elsewhere
// (SharedInstances.h).
#define CALQUERIX_TEST_INSTANCE
#include "support/SharedInstances.h"
