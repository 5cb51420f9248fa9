#pragma once
// Small steps shared by the producer emulations of the interpreter: the conditional test of
// the procedure sets and the dictionary shorthands they use.

#include <initializer_list>
#include <string>

class CPile;

// Whether the top entry is "true"; the entry is popped either way.
bool PopIsTrue(CPile& pile);
// The dictionary entry of the name becomes the top entry, popped (push name, exch, def).
void DefineTop(CPile& pile, const char* name);
// Each name in turn takes the top entry (StoreTopAs).
void StoreTops(CPile& pile, std::initializer_list<const char*> names);
// A dictionary entry read as a number; 0 when it is missing.
double VarNumber(CPile& pile, const std::string& name);
// Sets a dictionary entry to the number formatted "%f".
void SetVarNumber(CPile& pile, const std::string& name, double value);
// A token no dispatcher knows: flagged, and counted where the dispatcher counts.
void Unrecognised(CPile& pile, bool counted);
