#include "tools/SToolDistortion.h"

SToolDistortion::SToolDistortion(int32_t id) : STool(id) {}
SToolDistortion::~SToolDistortion() = default;

void SToolDistortion::Deactivate(SView* view, plat::gdi::DC* dc)
{
    STool::Deactivate(view, dc);
}
void SToolDistortion::OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDblClk(view, dc, flags, x, y);
}
void SToolDistortion::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonDown(view, dc, flags, x, y);
}
void SToolDistortion::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnLButtonUp(view, dc, flags, x, y);
}
void SToolDistortion::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    STool::OnMouseMove(view, dc, flags, x, y);
}
void SToolDistortion::BeginDistortion(SView*) {}
void SToolDistortion::RemapSelection(SView*) {}
void SToolDistortion::OnApply(SView*, plat::gdi::DC*) {}
void SToolDistortion::CancelDistortion(SView*) {}
void SToolDistortion::ResetBoxes(SView*) {}
void SToolDistortion::RestartWorkingCopies(SView*) {}
void SToolDistortion::BuildStartGrid(const IRect&) {}
void SToolDistortion::RebuildRegularBox() {}
void SToolDistortion::StraightenEdges() {}
void SToolDistortion::RebuildInteriorPoints() {}
IPoint SToolDistortion::GridPoint(int32_t, int32_t) const
{
    return {};
}
void SToolDistortion::SetGridPoint(int32_t, int32_t, IPoint) {}
std::pair<int32_t, int32_t> SToolDistortion::HitTestBoxes(SView*, IPoint)
{
    return {-1, -1};
}
IPoint SToolDistortion::NearerPoint(IPoint, IPoint a, IPoint)
{
    return a;
}
void SToolDistortion::DrawBoxes(SView*, plat::gdi::DC*, bool) {}
void SToolDistortion::DrawHandles(SView*, plat::gdi::DC*) {}
void SToolDistortion::ClearEditing() {}
IPoint SToolDistortion::DraggedPosition(SView*, uint32_t, int32_t, int32_t) const
{
    return {};
}
void SToolDistortion::MovePickedPoint(IPoint) {}
void SToolDistortion::EnableFrame(bool) {}
