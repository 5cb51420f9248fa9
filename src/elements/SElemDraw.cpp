// What every element draws, describes and renders through the element base: the marker of
// non-printable elements, the property lines, the base bitmap rendering, the tracker preview
// and the PostScript colour line.

#include "elements/SElem.h"

#include "elements/ElementStrings.h"
#include "elements/PostScriptOutput.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "geometry/Matrice.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Bitmap.h"
#include "platform/text/Text.h"
#include "platform/ui/StringTable.h"
#include "settings/ModelSettings.h"

#include <algorithm>

namespace {

constexpr int32_t MarkerSide = 6400; // document units: 0.64 inch
// The limit is tested against the marker's width on screen. At 64 pixels the 32-pixel picture is
// stretched to twice its size, and closer zoom no longer enlarges it.
constexpr int32_t MarkerMaxPixels = 64;

// The 32 by 32 picture stretched over non-printable elements: a red "no printing" sign on
// white, a ring crossed by a diagonal bar.
const plat::imaging::Bitmap& NonPrintableMarkerPicture()
{
    // Built on the first call and shared by every later one, hence const: drawing many
    // non-printable elements rasterises the sign once.
    static const plat::imaging::Bitmap picture = [] {
        plat::imaging::Bitmap bitmap;
        plat::imaging::CreateBitmap(bitmap, 32, 32, 24);
        plat::imaging::FillBitmap(bitmap, plat::gdi::MakeColor(255, 255, 255));
        const plat::gdi::Color red = plat::gdi::MakeColor(220, 0, 0);
        for (int32_t y = 0; y < 32; ++y) {
            for (int32_t x = 0; x < 32; ++x) {
                // Pixel indices run from 0 to 31, so the centre lies between pixels 15 and 16 and
                // the sign comes out symmetric. Pixel (1, 15) gives 14.5² + 0.5² = 210.5, between
                // 132.25 and 240.25, and so belongs to the ring.
                const double dx = x - 15.5, dy = y - 15.5;
                const double r2 = dx * dx + dy * dy;
                const bool ring = r2 <= 15.5 * 15.5 && r2 >= 11.5 * 11.5;
                // The bar is five pixels wide in a full row, x from y - 2 to y + 2, and stops
                // where the ring begins.
                const bool bar = r2 < 11.5 * 11.5 && std::abs(x - y) <= 2;
                if (ring || bar)
                    bitmap.SetPixelColor(x, y, red);
            }
        }
        return bitmap;
    }();
    return picture;
}

std::string FormatDisplayLength(ViewMapping* view, double documentLength)
{
    // Without a view the length is converted to the measure unit of the current geometry settings,
    // so a description can be built when nothing is displayed.
    double value =
        view ? view->ToDisplayUnits(documentLength)
             : InternalToUnit(documentLength, DocUnitsPerInch, CurrentGeometrySettings().MeasureUnit);
    RoundToDecimals(value, CurrentSettings().displayPrecision);
    return FormatNumber(value, CurrentSettings().displayPrecision);
}

} // namespace

std::string SElem::DescribeLength(ViewMapping* view, double documentLength)
{
    return FormatDisplayLength(view, documentLength);
}

// Draws only the marker of a non-printable element. A printable element, or a null view or device,
// leaves the device untouched; clip and raster operation are ignored.
void SElem::Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect&, int32_t)
{
    if (m_printable != 0 || !view || !dc)
        return;
    const IRect bounds = NormalizedRect(m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.bottom);
    int32_t side = MarkerSide;
    if (bounds.Height() < MarkerSide)
        side = bounds.Height();
    else if (bounds.Width() < MarkerSide)
        side = bounds.Width();
    // With y growing upward, bottom holds the larger y, so the square sits in the upper left
    // corner. Bounds from (0, 0) to (20000, 10000) give a side of 6400 and a square from (0, 3600)
    // to (6400, 10000).
    const IRect square{bounds.left, bounds.bottom - side, bounds.left + side, bounds.bottom};
    const IRect client = view->DocRectToClient(square);
    // The conversion to client pixels may swap the edges, and the width tests below need them in
    // order.
    IRect target = NormalizedRect(client.left, client.top, client.right, client.bottom);
    if (target.Width() > MarkerMaxPixels) {
        // The capped marker is anchored again at the upper left corner, so it stays on that corner
        // at any zoom instead of drifting with the square.
        const IPoint corner = view->DocToClient({bounds.left, bounds.bottom});
        target = {corner.x, corner.y, corner.x + MarkerMaxPixels, corner.y + MarkerMaxPixels};
    }
    // Zoomed far out, the square can shrink to no pixels at all, and then there is nothing to
    // paint.
    if (target.Width() <= 0 || target.Height() <= 0)
        return;
    plat::imaging::Paint(*dc, NonPrintableMarkerPicture(), nullptr, target);
}

void SElem::GetDescription(ViewMapping* view, std::vector<std::string>& lines)
{
    // This call also normalises the stored bounds, which the lines below rely on: bottom is shown
    // as the upper edge and top as the lower one.
    const IRect bounds = GetBoundRect(false);
    lines.push_back(plat::ui::LoadString(IDS_ELEM_SELECTED));
    lines.push_back(plat::ui::LoadString(m_printable ? IDS_ELEM_PRINT_ALLOWED : IDS_ELEM_PRINT_REFUSED));
    lines.push_back(plat::ui::LoadString(IDS_ELEM_BOUNDS));
    lines.push_back(plat::ui::LoadString(IDS_ELEM_LEFT) + DescribeLength(view, bounds.left));
    lines.push_back(plat::ui::LoadString(IDS_ELEM_UPPER) + DescribeLength(view, bounds.bottom));
    lines.push_back(plat::ui::LoadString(IDS_ELEM_RIGHT) + DescribeLength(view, bounds.right));
    lines.push_back(plat::ui::LoadString(IDS_ELEM_LOWER) + DescribeLength(view, bounds.top));
}

// The base has no picture of its own: it hands back an allocated 24-bit bitmap filled with black,
// in the size of bitmapRect, whose edges may be reversed. After a failed fill the bitmap is
// released here before false is returned.
bool SElem::RenderToBitmap(plat::imaging::Bitmap& bitmap, plat::gdi::Color, const IRect&,
                           const IRect& bitmapRect, int32_t, int32_t, int32_t, ViewMapping*)
{
    const int32_t width = std::abs(bitmapRect.Width());
    const int32_t height = std::abs(bitmapRect.Height());
    if (plat::imaging::CreateBitmap(bitmap, width, height, 24) != plat::imaging::status::Success)
        return false;
    if (plat::imaging::FillBitmap(bitmap, 0) != plat::imaging::status::Success) {
        if (plat::imaging::IsAllocated(bitmap))
            plat::imaging::FreeBitmap(bitmap);
        return false;
    }
    return true;
}

// Only two opposite corners go through the tracker matrix, and the rectangle between them is drawn
// with its sides parallel to the axes. The view is the active one, since the caller passes none.
void SElem::DrawTrackerPreview(plat::gdi::DC* dc, const Matrice& tracker, int32_t, int32_t, int32_t, int32_t)
{
    ViewMapping* view = ActiveViewMapping();
    if (!view || !dc)
        return;
    auto transform = [&tracker](int32_t x, int32_t y) {
        return IPoint{TruncateToInt(tracker.m00 * x + tracker.m01 * y + tracker.m02),
                      TruncateToInt(tracker.m10 * x + tracker.m11 * y + tracker.m12)};
    };
    const IPoint corner1 = view->DocToClient(transform(m_bounds.left, m_bounds.top));
    const IPoint corner2 = view->DocToClient(transform(m_bounds.right, m_bounds.bottom));
    dc->Rectangle(corner1.x, corner1.y, corner2.x, corner2.y);
}

void SElem::WritePostScriptColor(PostScriptOutput* prn, plat::gdi::Color colour, int32_t fillFlag)
{
    if (!prn)
        return;
    // Only the low byte of the flag counts, so 0x100 selects the XA line just as 0 does. Channels
    // are scaled to 0 to 1: 255 is written as 1.000 and 128 as 0.502.
    const char* format = (fillFlag & 0xFF) != 0 ? "%.3f %.3f %.3f Xa\n" : "%.3f %.3f %.3f XA\n";
    prn->WriteString(plat::text::Format(format, plat::gdi::RedOf(colour) / 255.0,
                                        plat::gdi::GreenOf(colour) / 255.0,
                                        plat::gdi::BlueOf(colour) / 255.0));
}
