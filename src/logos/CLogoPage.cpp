#include "logos/CLogo.h"

void CLogo::DrawPage(plat::gdi::DC*, SView*, const IRect&, int32_t, bool, bool, bool,
                     std::vector<std::string>*)
{
}
void CLogo::DrawPageFrames(plat::gdi::DC*, const IRect&, int32_t) {}
void CLogo::DrawPrintPagePreview(plat::gdi::DC*, SView*, const IRect&, int32_t, const IRect&, bool) {}
