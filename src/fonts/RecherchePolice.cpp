/*
 * Gives the abstract window interface its destructor and the global pointer, null at start.
 */
#include "fonts/RecherchePolice.h"

RecherchePolice::~RecherchePolice() = default;

RecherchePolice* FontFinderWindow = nullptr;
