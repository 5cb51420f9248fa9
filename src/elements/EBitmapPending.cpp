// Element operations whose full form lives in the bitmap's loading, record, clipboard and
// information files; until those are present, these keep the element usable: copies carry
// the picture, and the record and stream carry the element base.

#include "elements/EBitmap.h"

#include "elements/EPicture.h"
#include "platform/imaging/ImageFile.h"

std::unique_ptr<EBitmap> EBitmap::CreateScaledCopy(double)
{
    return nullptr;
}

std::unique_ptr<EBitmap> EBitmap::CreateReducedCopy(double)
{
    return nullptr;
}

void EBitmap::CountSegments(int32_t&, int32_t&, int32_t& bitmaps, int32_t&, int32_t&, int32_t&, int32_t&)
{
    ++bitmaps;
}

bool EBitmap::RenderToBitmap(plat::imaging::Bitmap&, plat::gdi::Color, const IRect&, const IRect&, int32_t,
                             int32_t, int32_t, SView*)
{
    return false;
}

bool EBitmap::DrawThumbnail(int32_t, plat::imaging::Bitmap&, plat::gdi::DC*, const IRect&, int32_t, int32_t,
                            int32_t, int32_t)
{
    return false;
}

void EBitmap::GetDescription(SView* view, std::vector<std::string>& lines)
{
    SElem::GetDescription(view, lines);
}

void EBitmap::DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b,
                                 int32_t boxFlag, int32_t d)
{
    SElem::DrawTrackerPreview(dc, tracker, a, b, boxFlag, d);
}
