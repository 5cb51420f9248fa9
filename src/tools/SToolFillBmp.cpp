/*
 * Draws into the pixels of a bitmap element, from the presses, moves and releases of the left
 * button. A press collects a polygon vertex or arms a drag, moves show the drag as a rubber band
 * on the view only, and the release writes a point, line or rectangle into the picture. The
 * polygon waits for the double click, which fills it from the vertices gathered by the earlier
 * presses. Pixels change only after BeginChange, and the repaint comes once the picture is
 * finished.
 */
#include "tools/SToolFillBmp.h"

#include "colours/elements/PenBrushSettings.h"
#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "geometry/Rects.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <algorithm>
#include <cctype>

namespace {

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;

constexpr int IDS_GROUP_INVALID = 2515;
// The shape names, in the order of the shapes.
constexpr int ShapeNames[] = {2419, 2420, 2421, 2422}; // "Polygone", "Point", "Ligne", "Rectangle"

std::string UpperCase(std::string text)
{
    // The lambda takes an unsigned char because toupper is undefined for negative values, which
    // accented letters have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

IRect Normalised(const IRect& r)
{
    return ::NormalizedRect(r.left, r.top, r.right, r.bottom);
}

} // namespace

SToolFillBmp::SToolFillBmp(int32_t id) : SToolBitmap(id) {}

void SToolFillBmp::SetShape(const std::string& name)
{
    polygonPoints.clear();
    // The index found is stored as the shape, so ShapeNames must keep the order of the Shape enum:
    // "RECTANGLE" matches index 3, which is Rectangle. The given name is compared as it is, so one
    // in lower case matches nothing.
    for (int32_t index = 0; index < 4; ++index)
        if (name == UpperCase(plat::ui::LoadString(ShapeNames[index])))
            shape = index;
}

void SToolFillBmp::OnLButtonDown(SView* view, gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc) {
        // Every picture under the point takes the press, not only the topmost.
        for (auto& element : doc->elements) {
            if (element->m_deleted)
                continue;
            // The message ends the search; bitmaps listed before this element have already taken
            // the press.
            if (element->IsPicture() && element->HitTest(view, x, y, 0)) {
                plat::ui::ShowMessage(IDS_GROUP_INVALID, plat::ui::Buttons::Ok);
                break;
            }
            if (!element->IsBitmap() || !element->HitTest(view, x, y, 0))
                continue;
            drag = 0;
            if (shape == Polygon) {
                // Document units keep the vertex on its place in the page when the view scrolls or
                // zooms between clicks. Without a DC the vertex still counts and only its mark is
                // left out.
                polygonPoints.push_back(view->ClientToDoc({x, y}));
                if (!dc)
                    continue;
                if (polygonPoints.size() == 1) {
                    dc->SetPixel(x, y, CurrentSettings().currentPenColour);
                } else {
                    // The new vertex is already in the list, so the previous one is at size - 2:
                    // with three points, index 1.
                    const IPoint from = view->DocToClient(polygonPoints[polygonPoints.size() - 2]);
                    const gdi::PenRecord old =
                        dc->SelectPen({gdi::pen::Dash, 1, 0, CurrentSettings().currentPenColour});
                    dc->MoveTo(from.x, from.y);
                    dc->LineTo(x, y);
                    dc->SelectPen(old);
                }
            } else if (shape == Line && dc) {
                dc->SetPixel(x, y, CurrentSettings().currentBrushColour);
            }
        }
    }
    // The drag starts even when no bitmap was hit, since the release decides whether there is a
    // picture to draw on.
    drag = shape == Line || shape == Rectangle ? 1 : 0;
    STool::OnLButtonDown(view, dc, flags, x, y);
}

void SToolFillBmp::OnMouseMove(SView* view, gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (drag && view && dc) {
        const gdi::PenRecord oldPen =
            dc->SelectPen({gdi::pen::Solid, 1, 0, CurrentSettings().currentPenColour});
        const gdi::BrushRecord oldBrush =
            dc->SelectBrush({gdi::brush::Solid, CurrentSettings().currentBrushColour, 0});
        // Both ends are converted at each move, before the base handler runs, so LastPoint still
        // gives the end of the band now on the screen.
        const IPoint anchor = view->DocToClient(AnchorPoint);
        const IPoint last = view->DocToClient(LastPoint);
        // The band to the last point is drawn again, which erases it, then the one to the mouse.
        if (shape == Line) {
            dc->MoveTo(anchor.x, anchor.y);
            dc->LineTo(last.x, last.y);
            dc->MoveTo(anchor.x, anchor.y);
            dc->LineTo(x, y);
        } else if (shape == Rectangle) {
            dc->Rectangle(Normalised({anchor.x, anchor.y, last.x, last.y}));
            dc->Rectangle(Normalised({anchor.x, anchor.y, x, y}));
        }
        dc->SelectBrush(oldBrush);
        dc->SelectPen(oldPen);
    }
    STool::OnMouseMove(view, dc, flags, x, y);
}

void SToolFillBmp::OnLButtonDblClk(SView* view, gdi::DC*, uint32_t, int32_t x, int32_t y)
{
    // The double click adds no vertex itself: the outline is what OnLButtonDown collected.
    EBitmap* bitmap = view ? PickBitmap(*view, x, y) : nullptr;
    if (bitmap && shape == Polygon && bitmap->HasPixels()) {
        BeginChange(*view, *bitmap);
        {
            RowOrderKeeper rowOrder(*bitmap);
            bitmap->FillPolygonOnImage(view, polygonPoints);
        }
        RepaintElement(*view, *bitmap);
    }
    polygonPoints.clear();
}

void SToolFillBmp::OnLButtonUp(SView* view, gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // The picture under the release counts, not the one under the press; the anchor is later
    // converted to the pixels of this picture, even if the drag began elsewhere.
    EBitmap* bitmap = view ? PickBitmap(*view, x, y) : nullptr;
    if (!bitmap) {
        if (shape == Line || shape == Rectangle)
            drag = 0;
        STool::OnLButtonUp(view, dc, flags, x, y);
        return;
    }

    IRect repaint;
    bool drawn = false;
    {
        RowOrderKeeper rowOrder(*bitmap);
        // A release in the polygon shape changes no pixel, so it takes no undo level and opens no
        // picture DC.
        if (shape != Polygon)
            BeginChange(*view, *bitmap);
        if (shape == Line || shape == Rectangle)
            drag = 0;
        imaging::Bitmap& image = bitmap->m_imageData->bitmap;
        std::unique_ptr<imaging::BitmapDC> picture =
            shape != Polygon ? imaging::BitmapDC::Open(image) : nullptr;
        if (picture && shape == Point) {
            plat::ui::WaitCursor wait;
            const IPoint pixel = PixelAt(*view, *bitmap, x, y);
            picture->SetPixel(pixel.x, pixel.y, CurrentSettings().currentBrushColour);
            // The repaint reaches two pixels to each side: pixel (10, 20) gives (8, 18) to (12,
            // 22). The corners are put in order after both conversions, as either may turn an axis
            // round.
            const IPoint first = bitmap->PixelToDoc({pixel.x - 2, pixel.y - 2});
            const IPoint second = bitmap->PixelToDoc({pixel.x + 2, pixel.y + 2});
            repaint = Normalised(view->DocRectToClient(Normalised({first.x, first.y, second.x, second.y})));
            drawn = true;
        } else if (picture) {
            plat::ui::WaitCursor wait;
            const IPoint from = bitmap->DocToPixel(AnchorPoint);
            const IPoint to = PixelAt(*view, *bitmap, x, y);
            // The pen width is converted with the picture's resolution, because the line is drawn
            // in picture pixels and not in document units.
            const int32_t width = PenWidthOnPicture(CurrentSettings().currentPenStyle,
                                                    CurrentSettings().currentPenWidth, image.xResolution);
            picture->SetMiterLimit(CurrentMiterLimit);
            // The mask keeps only the dash style of the current pen, so that its other bits cannot
            // mix with the cap and join added here. A geometric pen is needed for a wide line with
            // these caps and joins.
            const gdi::PenRecord pen{(CurrentSettings().currentPenStyle & gdi::pen::StyleMask) |
                                         gdi::pen::Geometric | static_cast<uint32_t>(CurrentLineCap) |
                                         static_cast<uint32_t>(CurrentLineJoin),
                                     width, 0, CurrentSettings().currentPenColour};
            picture->SelectPen(pen);
            if (shape == Line) {
                picture->MoveTo(from.x, from.y);
                picture->LineTo(to.x, to.y);
            } else {
                picture->SelectBrush({CurrentSettings().CurrentBrushStyle,
                                      CurrentSettings().currentBrushColour,
                                      CurrentSettings().CurrentBrushHatch});
                picture->Rectangle(Normalised({from.x, from.y, to.x, to.y}));
            }
            const IPoint mouse = view->ClientToDoc({x, y});
            IRect area = Normalised({AnchorPoint.x, AnchorPoint.y, mouse.x, mouse.y});
            // The line reaches beyond its end points, so the area grows by the pen width on all
            // sides: x from 1000 to 3000 with a width of 50 repaints 950 to 3050. This works only
            // on ordered edges, hence Normalised first.
            area = {area.left - CurrentSettings().currentPenWidth,
                    area.top - CurrentSettings().currentPenWidth,
                    area.right + CurrentSettings().currentPenWidth,
                    area.bottom + CurrentSettings().currentPenWidth};
            repaint = Normalised(view->DocRectToClient(area));
            drawn = true;
        }
        // The DC is closed while the RowOrderKeeper is still alive, and before the view is asked
        // to repaint from the picture.
        if (picture)
            picture->Close();
    }
    if (drawn)
        view->InvalidateArea(repaint, true);
    STool::OnLButtonUp(view, dc, flags, x, y);
}
