/*
 * Edits the element's own bitmap in place and splits it into single-colour copies. Polygon filling
 * draws through a device context opened on the bitmap, while flood fill, inversion and depth
 * changes go straight to the imaging library. Their results differ in kind: flood fill and
 * inversion turn the library status into 1 or 0, whereas depth change and separation hand back the
 * library's own code. Separation leaves this element's pixels to the library call and puts each
 * plane into a fresh clone, which it gives to the view's document.
 */
#include "elements/EBitmap.h"

#include "colours/elements/PenBrushSettings.h"
#include "elements/ElementOwner.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "elements/ViewMapping.h"
#include "settings/ModelSettings.h"

namespace {

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;

constexpr int LabelBlue = 2377, LabelGreen = 2376, LabelRed = 2381, LabelCyan = 2374, LabelMagenta = 2375,
              LabelYellow = 2368, LabelBlack = 2378;

// The colour a separated plane's grey level `v` stands for when the plane keeps its colour.
gdi::Color PlaneColour(int32_t type, int plane, uint8_t v)
{
    // Type 0 planes come in the order blue, green, red, and the level is used directly as that
    // channel.
    if (type == 0) {
        if (plane == 0)
            return gdi::MakeColor(0, 0, v);
        if (plane == 1)
            return gdi::MakeColor(0, v, 0);
        return gdi::MakeColor(v, 0, 0);
    }
    // Ink planes run the other way: a high level means much ink, which lowers the one channel that
    // ink absorbs. In plane 0, level 200 gives (55, 255, 255), a strong cyan, and level 0 gives
    // white.
    const auto ink = static_cast<uint8_t>(255 - v);
    if (plane == 0)
        return gdi::MakeColor(ink, 255, 255);
    if (plane == 1)
        return gdi::MakeColor(255, ink, 255);
    return gdi::MakeColor(255, 255, ink);
}

std::string NameAfterLastSeparator(const std::string& text)
{
    const std::size_t slash = text.find_last_of("\\/");
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

} // namespace

// Width is in 1/10000 inch, so at 300 dpi a width of 125 is 3.75 pixels and returns 3, while 50 is
// 1.5 pixels and returns 2. Styles other than solid and inside-frame get 1 whatever their width.
// The result is never below 1.
int32_t PenWidthOnPicture(uint32_t style, int32_t width, int32_t dpi)
{
    const double pixels = width / 10000.0 * dpi;
    const uint32_t line = style & gdi::pen::StyleMask;
    if ((line != gdi::pen::Solid && line != gdi::pen::InsideFrame) || pixels <= 1.0)
        return 1;
    if (pixels < 2.0)
        return 2;
    return static_cast<int32_t>(pixels);
}

void EBitmap::FillPolygonOnImage(ViewMapping*, PointList& points)
{
    plat::ui::WaitCursor wait;
    imaging::Bitmap& bitmap = m_imageData->bitmap;
    std::unique_ptr<imaging::BitmapDC> dc = imaging::BitmapDC::Open(bitmap);
    if (!dc)
        return;
    // Converts the caller's list in place, so after the call the points are pixels, not document
    // units. When the bitmap cannot be opened they stay untouched.
    for (IPoint& p : points)
        p = DocToPixel(p);
    const gdi::BrushRecord brush{CurrentSettings().CurrentBrushStyle, CurrentSettings().currentBrushColour,
                                 CurrentSettings().CurrentBrushHatch};
    const int32_t width = PenWidthOnPicture(CurrentSettings().currentPenStyle,
                                            CurrentSettings().currentPenWidth, bitmap.xResolution);
    dc->SetMiterLimit(CurrentMiterLimit);
    const gdi::PenRecord pen{CurrentSettings().currentPenStyle | gdi::pen::Geometric |
                                 static_cast<uint32_t>(CurrentLineCap) |
                                 static_cast<uint32_t>(CurrentLineJoin),
                             width, 0, CurrentSettings().currentPenColour};
    const gdi::PenRecord oldPen = dc->SelectPen(pen);
    const gdi::BrushRecord oldBrush = dc->SelectBrush(brush);
    // The outline is recorded as a path so that one call can fill and stroke it. CloseFigure joins
    // the last point to the first with a proper line join instead of two end caps.
    dc->BeginPath();
    dc->Polyline(points);
    dc->CloseFigure();
    dc->EndPath();
    if (brush.style == gdi::brush::Null)
        dc->StrokePath();
    else
        dc->StrokeAndFillPath();
    // The previous brush and pen go back before the context closes, so ours are no longer selected
    // at that point.
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
    dc->Close();
}

int EBitmap::FloodFillImage(ViewMapping*, int32_t column, int32_t row, gdi::Color surface, gdi::Color fill)
{
    plat::ui::WaitCursor wait;
    if (!m_imageData->bitmap.allocated)
        return 0;
    return imaging::FloodFill(m_imageData->bitmap, column, row, surface, fill) == imaging::status::Success
               ? 1
               : 0;
}

int EBitmap::ChangeBitsPerPixel(int32_t bitsPerPixel, int32_t flags)
{
    // Palette size for the new depth: 1 bit gives 2, 4 bits 16, other depths up to 8 give 256, and
    // deeper images pass 0.
    const int32_t colours = bitsPerPixel == 1 ? 2 : bitsPerPixel == 4 ? 16 : bitsPerPixel <= 8 ? 256 : 0;
    return imaging::ChangeDepth(m_imageData->bitmap, bitsPerPixel, flags, colours);
}

int EBitmap::InvertImage()
{
    return imaging::Invert(m_imageData->bitmap) == imaging::status::Success ? 1 : 0;
}

int EBitmap::SeparateColors(int32_t type, ViewMapping* view, int32_t keepColour)
{
    imaging::Bitmap planes[4];
    const int result = imaging::SeparatePlanes(m_imageData->bitmap, planes, type);
    if (result != imaging::status::Success)
        return result;
    // Only type 1 has a fourth, black plane. Any other non-zero type yields three planes with the
    // ink labels.
    const int count = type == 1 ? 4 : 3;
    static const int rgbLabels[] = {LabelBlue, LabelGreen, LabelRed};
    static const int inkLabels[] = {LabelCyan, LabelMagenta, LabelYellow, LabelBlack};
    const IRect bounds = GetBoundRect(false);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<SElem> made = Clone();
        auto* copy = dynamic_cast<EBitmap*>(made.get());
        if (!copy)
            continue;
        copy->Move(0, 0, bounds.right - bounds.left, 0);
        imaging::Bitmap& plane = copy->m_imageData->bitmap;
        // The clone's own pixels are released before the plane is moved in; from here the copy's
        // element owns that plane.
        imaging::FreeBitmap(plane);
        plane = std::move(planes[i]);
        // Recolouring writes true colours, so shallower planes are deepened before the pixel loop.
        // The reference stays valid because the change is made on the same bitmap object.
        if (keepColour == 1 && plane.bitsPerPixel < 24)
            copy->ChangeBitsPerPixel(24, 4);
        if (plane.viewPerspective == imaging::perspective::BottomLeft)
            imaging::FlipRowOrder(plane);
        // The black plane is never recoloured; like the other ink planes in grey mode it is
        // inverted, so heavy ink shows dark.
        const bool recolour = keepColour == 1 && (type == 0 || i < 3);
        if (recolour) {
            for (int32_t y = 0; y < plane.height; ++y)
                for (int32_t x = 0; x < plane.width; ++x)
                    plane.SetPixelColor(x, y, PlaneColour(type, i, gdi::RedOf(plane.GetPixelColor(x, y))));
        } else if (type != 0) {
            imaging::Invert(plane);
        }
        std::string& source = copy->m_imageData->sourceText;
        source = NameAfterLastSeparator(source) + " -- " +
                 plat::ui::LoadString(type == 0 ? rgbLabels[i] : inkLabels[i]);
        // Read before ownership passes to the document. Without a view or document the copy is
        // simply destroyed at the end of this pass, and the result still reports success.
        const IRect area = copy->GetBoundRect(false);
        if (SDoc* doc = view ? view->GetDocument() : nullptr) {
            ElementOwner(doc).AddElement(std::move(made), false);
            ElementOwner(doc).InvalidateArea(view, area);
        }
    }
    return result;
}
