// The shadow tool's link to the effect sheet's shadow page.
#include "tools/SToolShadow.h"

CMyPropertyOmbrage* OpenShadowPage()
{
    return nullptr; // Pending
}

void ShowShadowPageValues(CMyPropertyOmbrage*, const ShadowPageValues&)
{
    // Pending
}
