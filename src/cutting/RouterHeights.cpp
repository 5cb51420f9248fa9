/*
 * Gives the shared router values their storage, with passes starting at 1.
 */
#include "cutting/RouterHeights.h"

double RouterToolUpHeight = 0.0;
double RouterToolDownHeight = 0.0;
int RouterPassNumber = 1;
