/*
 * Turns the outlines of a hidden selection in space and either writes the projected result to the
 * document or restores the elements. Start collects the outlines and the centre, angle and depth
 * changes only alter stored values, and the preview and the commit both pass those same values to
 * each outline. Deactivating the tool runs the cancel path, even after a commit.
 */
#include "tools/SToolRotation3d.h"

#include "document/SDoc.h"
#include "geometry/Rects.h"
#include "geometry/pathengine/DoubleChemin.h"
#include "view/SView.h"

SToolRotation3d::SToolRotation3d(int32_t id) : STool(id) {}

SToolRotation3d::~SToolRotation3d() = default;

SView* SToolRotation3d::TargetView() const
{
    // The hidden elements belong to the document of the start: another document's view made
    // active meanwhile is not where they are shown again or turned.
    if (SView* start = View.get())
        return start;
    return GetActiveView();
}

void SToolRotation3d::Deactivate(SView*, plat::gdi::DC*)
{
    Cancel();
}

void SToolRotation3d::Start(SView* view)
{
    View = view;
    AngleX = AngleY = AngleZ = 0.0;
    Centre = {};
    Pictures.clear();
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    IRect area;
    doc->PrepareRotation3d(view, Pictures, area, FillColour);
    Bounds = NormalizedRect(area.left, area.top, area.right, area.bottom);
    Centre = {(Bounds.left + Bounds.right) / 2, (Bounds.top + Bounds.bottom) / 2};
    // Minus the width of the selection: bounds 20000 wide start at -20000. SetDepth replaces this
    // until the next Start.
    Depth = -static_cast<double>(Bounds.right - Bounds.left);
}

void SToolRotation3d::SetAngles(SView* view, double angleX, double angleY, double angleZ)
{
    if (view)
        View = view;
    AngleX = angleX;
    AngleY = angleY;
    AngleZ = angleZ;
}

void SToolRotation3d::SetDepth(int32_t depth)
{
    Depth = depth;
}

void SToolRotation3d::DrawPreview(SView* view, plat::gdi::DC* dc)
{
    if (!view || !dc)
        return;
    dc->SetROP2(plat::gdi::rop::NotXorPen);
    // Erasing works only with unchanged values, so the old outlines must be drawn again before
    // SetAngles or SetDepth is called.
    for (PictureDouble& picture : Pictures)
        picture.DrawRotated3d(view, dc, Centre.x, Centre.y, AngleX, AngleY, AngleZ, Depth);
}

void SToolRotation3d::Commit()
{
    SView* view = TargetView();
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    for (PictureDouble& picture : Pictures)
        picture.ApplyRotation3d(view, doc, Centre.x, Centre.y, AngleX, AngleY, AngleZ, Depth);
    Pictures.clear();
    // With the hiding tag gone, the Cancel that follows on deactivation finds no originals to
    // bring back beside the new groups.
    doc->SetAllElementsTag(-1);
    view->InvalidateAll(true);
}

void SToolRotation3d::Cancel()
{
    Pictures.clear();
    SView* view = TargetView();
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    doc->UndeleteTagged(HiddenTag);
    std::unique_ptr<plat::gdi::DC> dc = view->CreateClientDC();
    doc->Redo(view, dc.get());
    // The repaint covers both the place of the turned outlines and that of the elements shown
    // again.
    const IRect turned = RotatedRectBounds3d(Bounds.left, Bounds.top, Bounds.right, Bounds.bottom, Centre.x,
                                             Centre.y, AngleX, AngleY, AngleZ, Depth);
    doc->InvalidateArea(view, UnionRects(turned, Bounds));
}
