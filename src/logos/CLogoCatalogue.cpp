#include "logos/CLogo.h"

// Screen painting of catalogue pages and the printed catalogue.

void CLogo::DrawPage(plat::gdi::DC*, SView*, const IRect&, int32_t, bool, bool, bool,
                     std::vector<std::string>*)
{
    // Pending
}

void CLogo::DrawPageFrames(plat::gdi::DC*, const IRect&, int32_t)
{
    // Pending
}

void CLogo::DrawPrintPagePreview(plat::gdi::DC*, SView*, const IRect&, int32_t, const IRect&, bool)
{
    // Pending
}

int32_t CLogo::PrintCatalogue(plat::gdi::PrinterDC*, const std::string&, const IRect&, int32_t, int32_t)
{
    // Pending
    return 1;
}
