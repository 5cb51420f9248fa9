#include "elements/EBitmap.h"

IRect EBitmap::CommentIconBox(SView*) const
{
    return {};
}
IRect EBitmap::ScaleIconBox(SView*) const
{
    return {};
}
void EBitmap::DrawCommentIcon(SView*, plat::gdi::DC*) {}
void EBitmap::DrawScaleIcon(SView*, plat::gdi::DC*) {}
void EBitmap::PrintImage(plat::gdi::DC*, const IRect&) {}
void EBitmap::Draw(SView* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    SElem::Draw(view, dc, clip, rasterOp);
}
void EBitmap::DrawForExport(SView* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    SElem::Draw(view, dc, clip, rasterOp);
}
void EBitmap::Print(plat::gdi::DC*, double, const IRect&) {}
