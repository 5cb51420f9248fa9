// Small steps shared by the producer emulations of the interpreter.

#include "io/eps/CPile.h"
#include "io/eps/PileSteps.h"
#include "io/eps/PsNumbers.h"

#include <cstdio>
#include <cstdlib>

bool PopIsTrue(CPile& p)
{
    // Only the exact text "true" counts, and the operand is popped either way.
    const bool isTrue = p.Top(0) == "true";
    p.Pop();
    return isTrue;
}

void DefineTop(CPile& p, const char* name)
{
    // The value is on the stack already, so Exch must bring the name beneath it for Def.
    p.Push(name);
    p.Exch();
    p.Def();
}

void StoreTops(CPile& p, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        p.StoreTopAs(name);
}

double VarNumber(CPile& p, const std::string& name)
{
    const auto found = p.m_dict.find(name);
    // An undefined name reads as 0, just like a stored 0.
    return found == p.m_dict.end() ? 0.0 : ps::ToDouble(found->second);
}

void SetVarNumber(CPile& p, const std::string& name, double value)
{
    char text[64];
    // "%f" makes 2 into "2.000000", which later classifies as a real. snprintf cuts longer texts
    // to fit the buffer.
    std::snprintf(text, sizeof text, "%f", value);
    p.m_dict[name] = text;
}

void Unrecognised(CPile& p, bool counted)
{
    p.m_unrecognised = true;
    if (counted)
        ++p.m_unrecognisedCount;
}
