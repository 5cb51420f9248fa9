// Metafile records turned into elements in document units (1/10000 inch, y upward).

#include "document/MetafileImportState.h"

#include "elements/CoordinateLimit.h"
#include "elements/EBitmap.h"
#include "elements/EEllipse.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "elements/NonZeroFill.h"
#include "elements/ViewMapping.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/gdi/Region.h"
#include "platform/imaging/ImageFile.h"
#include "platform/metafile/Metafile.h"
#include "platform/metafile/MetafileRecord.h"
#include "platform/system/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace emr = plat::metafile::emr;
namespace stock = plat::metafile::stock;

namespace {

// A rectangle without width or without height counts as empty. For clipRect this state has a
// meaning of its own: no clip is in force and paths go in whole.
bool IsEmptyRect(const IRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// A mapped value in whole document units, truncated; a value a rounding error short of a whole
// unit is that unit.
// Kept inside the drawable range, so that the sizes and centres made of mapped points cannot
// overflow.
int32_t Whole(double value)
{
    // The nudge goes away from zero, so both signs behave alike: 299.9999995 becomes 300 and
    // -299.9999995 becomes -300, where plain truncation would give 299 and -299.
    return ClampCoordinate(value + (value >= 0.0 ? 1e-6 : -1e-6));
}

// Paths start open here. Each caller sets m_closed to 1 itself once the last point is joined to
// the first.
std::unique_ptr<EPath> NewOpenPath()
{
    auto path = std::make_unique<EPath>();
    path->m_closed = 0;
    return path;
}

} // namespace

// The fill rule is read when the group is made, so a later SetPolyFillMode leaves groups already
// in the list as they are.
int32_t MetafileImportState::FillGroupKind() const
{
    return nonZeroFill ? EPicture::NonZero : EPicture::EvenOdd;
}

// Assigning a fresh object puts each member back to its starting value, including those EndOfFile
// leaves alone, such as the map mode, the extents and the text colour.
void MetafileImportState::Reset()
{
    *this = MetafileImportState();
}

// Must run before the first record of a metafile is converted, because every mapped point and
// length is divided by the resolution found here. Nothing else of the drawing state is touched.
void MetafileImportState::BeginMetafile(const plat::metafile::Header& header)
{
    namespace mf = plat::metafile;
    // Cleared first, so that a header giving no resolution falls back to the screen's in
    // DevicePerInch instead of using that of the metafile before.
    devicePerInch = 0.0;
    placeable = false;
    placeableBox = {};
    // Pixels over physical size give pixels per inch: 1920 pixels on 508000 micrometres are 1920 *
    // 25400 / 508000 = 96. A size of zero is passed over, which also keeps it out of the division.
    if (header.kind == mf::Kind::Enhanced) {
        // The reference device's size in micrometres, when the header holds it, is finer
        // than its size in whole millimetres.
        if (header.devicePixels.cx > 0 && header.deviceMicrometers.cx > 0)
            devicePerInch = header.devicePixels.cx * 25400.0 / header.deviceMicrometers.cx;
        else if (header.devicePixels.cx > 0 && header.deviceMillimeters.cx > 0)
            devicePerInch = header.devicePixels.cx * 25.4 / header.deviceMillimeters.cx;
    } else if (header.kind == mf::Kind::PlaceableWindows && header.unitsPerInch != 0) {
        // A placeable file states its own units per inch and needs no device: at 1440 units to the
        // inch, one unit is 10000 / 1440, about 6.94 document units.
        devicePerInch = header.unitsPerInch;
        placeable = true;
        placeableBox = header.bounds;
    }
}

// ---- Mapping -----------------------------------------------------------------------------------

double MetafileImportState::DevicePerInch() const
{
    // The header's resolution comes first, then the screen's, then 96. The result is above zero in
    // each case, which Map and MapLength rely on when they divide by it.
    if (devicePerInch > 0.0)
        return devicePerInch;
    return screenPixelsPerInch > 0 ? screenPixelsPerInch : 96.0;
}

// Gives the factors from logical units to device units for the map mode in force. The signs
// matter: a negative factor turns its axis round. It is worked out anew for each call, so a change
// of mode or extent counts from the next mapped point on.
void MetafileImportState::PageScale(double& sx, double& sy) const
{
    namespace mapmode = plat::metafile::mapmode;
    struct FixedUnits {
        int32_t mode;
        double perInch;
    };
    // Logical units to the inch for the modes of fixed size. A LoMetric unit is a tenth of a
    // millimetre, so 254 of them make an inch.
    static constexpr FixedUnits fixedUnits[] = {
        {mapmode::LoMetric, 254.0},   {mapmode::HiMetric, 2540.0}, {mapmode::LoEnglish, 100.0},
        {mapmode::HiEnglish, 1000.0}, {mapmode::Twips, 1440.0},
    };
    sx = sy = 1.0;
    for (const FixedUnits& units : fixedUnits) {
        if (units.mode == mapMode) {
            // Metric and English units run upward.
            sx = DevicePerInch() / units.perInch;
            // Device y runs downward, hence the minus. In LoEnglish at 96 pixels per inch the
            // factors are 0.96 and -0.96, and a point 100 units up lies 96 pixels above the
            // origin.
            sy = -sx;
            return;
        }
    }
    switch (mapMode) {
    case mapmode::Isotropic:
    case mapmode::Anisotropic: {
        // Without a full window extent there is nothing to divide by, and the factors stay 1.
        if (windowExtentX == 0.0 || windowExtentY == 0.0)
            break;
        if (placeable) {
            // The window of a placeable metafile is drawn onto its bounding box.
            const double boxWidth = static_cast<double>(placeableBox.right) - placeableBox.left;
            // Subtracted as doubles, since the distance between two 32-bit edges may not fit 32
            // bits.
            const double boxHeight = static_cast<double>(placeableBox.bottom) - placeableBox.top;
            if (boxWidth != 0.0 && boxHeight != 0.0) {
                // A box 2880 wide over a window extent of 1440 gives a factor of 2. A negative
                // extent gives a negative factor and so mirrors the axis.
                sx = boxWidth / windowExtentX;
                sy = boxHeight / windowExtentY;
            }
        } else if (viewportExtentX != 0.0 && viewportExtentY != 0.0) {
            sx = viewportExtentX / windowExtentX;
            sy = viewportExtentY / windowExtentY;
        }
        // Isotropic mode needs one size on both axes. The smaller one is taken so that the picture
        // fits, and each axis keeps its direction: factors 2 and -0.5 become 0.5 and -0.5.
        if (mapMode == mapmode::Isotropic) {
            const double both = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(both, sx);
            sy = std::copysign(both, sy);
        }
        break;
    }
    default:
        break; // text mode: logical units are device units
    }
}

// Takes a logical point through the world transform, then window to device, then device to
// document units. In text mode at 96 pixels per inch, with no transform and origins at zero, (48,
// 96) becomes (5000, -10000).
IPoint MetafileImportState::Map(double x, double y) const
{
    // The point is a row vector times the matrix, so m21 carries y into x and m12 carries x into
    // y. The combining of transforms in ConvertRecord follows the same convention.
    const double pageX = world.m11 * x + world.m21 * y + world.dx;
    const double pageY = world.m12 * x + world.m22 * y + world.dy;
    double sx = 1.0;
    double sy = 1.0;
    PageScale(sx, sy);
    double originX = viewportOriginX;
    double originY = viewportOriginY;
    // The window of a placeable metafile is laid on its box, so the box's corner takes the place
    // of the viewport origin. This must go with the same two map modes for which PageScale uses
    // the box.
    if (placeable &&
        (mapMode == plat::metafile::mapmode::Isotropic || mapMode == plat::metafile::mapmode::Anisotropic)) {
        originX = placeableBox.left;
        originY = placeableBox.top;
    }
    const double deviceX = (pageX - windowOriginX) * sx + originX;
    const double deviceY = (pageY - windowOriginY) * sy + originY;
    // Device y runs down the page, document y up it. Only the last step leaves the doubles.
    const double units = 10000.0 / DevicePerInch();
    return {Whole(deviceX * units), Whole(-deviceY * units)};
}

// A length has no direction here, so it takes the geometric mean of the scaling on both axes: the
// root of the area factor. With factors 2 and 0.5 and no transform, a length keeps its device
// size. The result is never negative; callers that need the sign put it back.
double MetafileImportState::MapLength(double length) const
{
    double sx = 1.0;
    double sy = 1.0;
    PageScale(sx, sy);
    // The determinant of the world transform is the factor by which it changes areas. A pure
    // rotation gives 1, so turning a drawing does not thicken its pens.
    const double turn = std::fabs(double(world.m11) * world.m22 - double(world.m12) * world.m21);
    return std::fabs(length) * std::sqrt(std::fabs(sx * sy) * turn) * 10000.0 / DevicePerInch();
}

// Maps two opposite corners only, so the result is the true box just while the world transform
// keeps boxes upright. The edges are put in order again because the mapping normally turns y over.
IRect MetafileImportState::MapBox(int32_t left, int32_t top, int32_t right, int32_t bottom) const
{
    const IPoint a = Map(left, top);
    const IPoint b = Map(right, bottom);
    return NormalizedRect(a.x, a.y, b.x, b.y);
}

// Scaling, mirroring and moving leave both cross terms at zero. A quarter turn does not, so an
// ellipse under it is drawn as curves too, though its box would still be upright.
bool MetafileImportState::KeepsBoxesUpright() const
{
    return world.m12 == 0.0f && world.m21 == 0.0f;
}

// The turn that the mapping adds to a line of text, counter-clockwise as seen. It follows where
// the x axis goes: with m11 = 0, m12 = -1 and factors of 1, dy is -1 and the result is 90 degrees.
double MetafileImportState::TurnDegrees() const
{
    double sx = 1.0;
    double sy = 1.0;
    PageScale(sx, sy);
    // The image of the x axis on the device, whose y runs downward.
    const double dx = world.m11 * sx;
    const double dy = world.m12 * sy;
    return std::atan2(-dy, dx) * 180.0 / 3.141592653589793;
}

// ---- Styles --------------------------------------------------------------------------------------

void MetafileImportState::ApplyStyle(SElem& element) const
{
    // The element takes the pen and brush selected at this moment, so the call must come before a
    // later record selects others.
    element.SetPenColor(penColour, 0);
    element.SetPenWidth(penWidth, 0);
    element.SetPenStyle(penStyle, 0);
    element.SetBrushColor(brushColour, 0);
    element.SetBrushStyle(brushStyle, 0);
}

// For arcs, which have no inside to fill. The brush stays as the element was made with, and a
// caller that needs it off must turn it off itself.
void MetafileImportState::ApplyPenOnly(SElem& element) const
{
    element.SetPenColor(penColour, 0);
    element.SetPenWidth(penWidth, 0);
    element.SetPenStyle(penStyle, 0);
}

// Makes the pen or brush with this handle the current one. A handle found neither among the
// created objects nor among the stock brushes changes nothing. Values are copied out of the entry,
// so the object may be deleted afterwards while still in use.
void MetafileImportState::SelectObject(uint32_t handle)
{
    // The search goes on after a match, so if two created objects share a handle, the one made
    // last decides.
    for (const MetafileObjectEntry& entry : objects) {
        if (entry.handle != handle)
            continue;
        if (entry.kind == MetafileObjectEntry::Brush) {
            brushColour = entry.colour;
            brushStyle = entry.style;
        } else {
            penColour = entry.colour;
            // The style word also holds the end cap, the join and the pen type: only its line
            // style is the element's. Dashes of the metafile's own (user and alternate styles)
            // are drawn solid rather than lost.
            penStyle = entry.style & plat::gdi::pen::StyleMask;
            if (penStyle > plat::gdi::pen::InsideFrame)
                penStyle = plat::gdi::pen::Solid;
            // The width follows the mapping of the moment; a pen of width 0 draws one pixel
            // wide: it must not vanish.
            penWidth = std::max(Whole(MapLength(entry.width)), 1);
        }
    }
    struct StockBrush {
        uint32_t handle;
        plat::gdi::Color colour;
    };
    // Stock brushes exist without a create record and so are not in the objects list. Their greys
    // have equal red, green and blue parts, so the byte order of the colour makes no difference.
    static constexpr StockBrush stockBrushes[] = {
        {stock::WhiteBrush, 0xFFFFFF},
        {stock::LtGrayBrush, 0xC0C0C0},
        {stock::GrayBrush, 0x808080},
        {stock::BlackBrush, 0x000000},
    };
    for (const StockBrush& brush : stockBrushes) {
        if (brush.handle == handle) {
            brushColour = brush.colour;
            brushStyle = plat::gdi::brush::Solid;
        }
    }
}

// Puts pen, brush, clip, origins, transform and path back, so that the next metafile does not
// inherit them. The saved clips and mappings go as well, since a RestoreDC in the next file must
// not bring back values from this one.
void MetafileImportState::EndOfFile()
{
    clipRect = {};
    savedClipRects.clear();
    savedMappings.clear();
    objects.clear();
    penColour = 0;
    // 150 document units are 0.015 inch. The width is held in document units already and does not
    // pass through MapLength.
    penWidth = 150;
    penStyle = plat::gdi::pen::Solid;
    brushColour = 0;
    brushStyle = plat::gdi::brush::Solid;
    windowOriginX = windowOriginY = viewportOriginX = viewportOriginY = 0.0;
    world = {};
    inPath = false;
    figures.clear();
}

// ---- Elements ------------------------------------------------------------------------------------

void MetafileImportState::AppendClipped(std::unique_ptr<EPath> path, SElem::ElemList& elements) const
{
    // An empty clip rectangle means no clip, so the path goes in as its caller styled it.
    if (IsEmptyRect(clipRect)) {
        elements.push_back(std::move(path));
        return;
    }
    // Clipping gives new elements, one for each stretch left inside the rectangle, so each needs
    // its bounds and style set again. When no piece comes back, nothing is added, and the uncut
    // path is dropped.
    SElem::ElemList pieces;
    path->ClipPolylineToRect(clipRect.left, clipRect.top, clipRect.right, clipRect.bottom, pieces);
    for (auto& piece : pieces) {
        piece->Recalc(0);
        ApplyStyle(*piece);
        elements.push_back(std::move(piece));
    }
}

void MetafileImportState::AppendArc(const plat::metafile::Record& record, SElem::ElemList& elements)
{
    const IRect box = MapBox(record.box.left, record.box.top, record.box.right, record.box.bottom);
    const IPoint start = Map(record.arcStart.x, record.arcStart.y);
    const IPoint end = Map(record.arcEnd.x, record.arcEnd.y);
    // Compared after mapping, so ends less than a document unit apart may also fall together and
    // draw the whole ellipse.
    if (start != end) {
        auto path = NewOpenPath();
        path->m_kinds = {PathMoveTo, PathArc};
        // The arc segment takes three points: the centre of the box, a point of zeros and the end.
        // The sums fit 32 bits because mapped points are held in the drawable range.
        path->m_points = {start, {(box.left + box.right) / 2, (box.top + box.bottom) / 2}, {0, 0}, end};
        // Must come before the range check, which reads the bounds worked out here.
        path->Recalc(0);
        if (!InDrawableRange(path->m_bounds)) {
            // Its ends and box were brought into the drawable range, yet the circle through the
            // ends around the box's centre still reaches past it: the straight line between the
            // ends is what of it can be drawn.
            path->m_kinds = {PathMoveTo, PathLineTo};
            // Kinds and points have to be replaced together, as an arc uses three points and a
            // line one. The bounds are then worked out again for the line.
            path->m_points = {start, end};
            path->Recalc(0);
        }
        ApplyPenOnly(*path);
        elements.push_back(std::move(path));
        return;
    }
    // Equal ends draw the whole outline.
    auto ellipse = std::make_unique<EEllipse>(box.left, box.top, box.right, box.bottom);
    ApplyPenOnly(*ellipse);
    // ApplyPenOnly leaves the brush alone, so it is switched off here: a full arc is an outline
    // and must not cover what lies beneath.
    ellipse->SetBrushStyle(plat::gdi::brush::Null, 0);
    elements.push_back(std::move(ellipse));
}

void MetafileImportState::AppendPicture(const plat::metafile::Record& record, ViewMapping* view,
                                        SElem::ElemList& elements) const
{
    // A fill without a picture, or a picture the reader found incomplete, gives nothing.
    if (!record.blit.dib)
        return;
    // The picture is wrapped as a whole BMP file in memory so that the ordinary image loader can
    // read it. The buffer has to live until the load is done.
    const std::vector<uint8_t> file = record.blit.dib->ToBmpFile();
    auto picture = std::make_unique<EBitmap>();
    // A reference into the element's own image data, so loading fills the element directly and
    // SetupFromImage can work from it. On any failure below, the element is dropped and the list
    // stays as it was.
    plat::imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
    if (plat::imaging::LoadMemory(file.data(), file.size(), bitmap, 0, plat::imaging::order::Bgr) !=
        plat::imaging::status::Success)
        return;
    plat::imaging::SetResolution(bitmap, 96, 96);
    if (picture->SetupFromImage(view) != 1)
        return;
    // The destination is in logical units, mapped as every other shape of the metafile is.
    const plat::metafile::Blit& blit = record.blit;
    const IRect target =
        MapBox(blit.destination.x, blit.destination.y, blit.destination.x + blit.destinationSize.cx,
               blit.destination.y + blit.destinationSize.cy);
    // Set after SetupFromImage, so that the size asked for by the record stands in place of any
    // the image brought. The corners and canvas size are brought up to date once both rectangles
    // are in place.
    picture->m_bounds = target;
    picture->m_placementRect = target;
    picture->UpdateCorners();
    picture->ResetCanvasSize();
    elements.push_back(std::move(picture));
}

void MetafileImportState::AppendText(const plat::metafile::Record& record, ViewMapping* view,
                                     SElem::ElemList& elements)
{
    const bool wide = record.type == emr::ExtTextOutW;
    // The 8-bit record of a metafile without a window extent is left out, as it always was.
    if (!wide && windowExtentX == 0.0)
        return;
    const std::string text = record.text.ToUtf8();
    if (text.empty())
        return;
    // The font's height and width follow the mapping of the moment, as the coordinates do.
    font = logicalFont;
    // Worked out from logicalFont each time, never from the last result, so no size is scaled
    // twice. MapLength drops the sign and copysign restores it, since GDI tells character height
    // from cell height by it: -16 in text mode at 96 pixels per inch becomes -1666.
    font.height = Whole(std::copysign(MapLength(logicalFont.height), logicalFont.height));
    font.width = Whole(MapLength(logicalFont.width));
    // The line takes its height as a positive number of inches: a font height of -1666 gives
    // 0.1666.
    const double heightInches = std::fabs(font.height / 10000.0);
    const IPoint origin = Map(record.text.reference.x, record.text.reference.y);

    // The current text font is shared by the whole program. It is set before the line is made and
    // keeps this value afterwards.
    EditTextSettings().CurrentTextFont.kind = 1;
    // An 8-bit text record that comes before any font record leaves the program's current font
    // record as it is.
    if (wide || fontSeen)
        EditTextSettings().CurrentTextFont.record = font;
    auto line = std::make_unique<ETextLine>();
    // A face name may fill its whole array with no closing zero, so the search for its end stops
    // at the array's size.
    const std::string faceName(font.faceName, ::strnlen(font.faceName, sizeof font.faceName));
    line->SetText(text, heightInches, origin.x, origin.y, nullptr, view, faceName, 1, font, 1);
    // The escapement turns the line about its reference point, counter-clockwise in tenths of
    // a degree as seen, with whatever turn the mapping adds.
    const double angle = logicalFont.escapement / 10.0 + TurnDegrees();
    // An escapement of 900 under an unturned mapping gives 90 degrees. Tiny angles left by
    // rounding are skipped, so level text stays exactly as SetText placed it.
    if (std::fabs(angle) > 1e-6)
        line->RotateCharacters(angle, origin.x, origin.y);
    // Letters are filled shapes without an outline, so the text colour goes into the brush. The
    // pen and brush selected in the metafile play no part.
    line->SetPenStyle(plat::gdi::pen::Null, 0);
    line->SetBrushColor(textColour, 0);
    elements.push_back(std::move(line));
}

// Builds the outline in logical units and maps it point by point, which is why a turned or slanted
// transform gives the right shape where MapBox would not. Rectangles, rounded rectangles and
// turned ellipses all come from here.
MetafileImportState::Figure MetafileImportState::RectangleFigure(const plat::Rect& box, double cornerWidth,
                                                                 double cornerHeight) const
{
    // The edges may come in either order, and the radii below need sides that are not negative.
    const double left = std::min(box.left, box.right);
    const double right = std::max(box.left, box.right);
    const double top = std::min(box.top, box.bottom);
    const double bottom = std::max(box.top, box.bottom);
    // A radius is half the corner's size but at most half the side. On a box 60 wide, a corner 40
    // wide gives 20 and one 100 wide gives 30, where the two corners meet.
    const double rx = std::min(std::fabs(cornerWidth) / 2.0, (right - left) / 2.0);
    const double ry = std::min(std::fabs(cornerHeight) / 2.0, (bottom - top) / 2.0);
    Figure figure;
    figure.closed = true;
    // The first call must be a PathMoveTo, because a line is compared with the last point already
    // there.
    auto add = [&](int32_t kind, double x, double y) {
        const IPoint at = Map(x, y);
        // The sides between the corners of an ellipse have no length.
        if (kind == PathLineTo && at == figure.points.back())
            return;
        figure.kinds.push_back(kind);
        figure.points.push_back(at);
    };
    // A corner without width or without height is a square one. A box with no width or height also
    // ends up here, and if all its points map to one, only the move remains and MakeShape drops
    // it.
    if (rx <= 0.0 || ry <= 0.0) {
        add(PathMoveTo, left, top);
        add(PathLineTo, right, top);
        add(PathLineTo, right, bottom);
        add(PathLineTo, left, bottom);
        add(PathLineTo, left, top);
        return figure;
    }
    // Each corner a quarter of the corner ellipse, as a Bezier curve.
    constexpr double k = 0.5522847498;
    // Each curve starts at the figure's last point, so it must follow the side that leads to it.
    // The first two points steer and the third is the end. With right = 100 and rx = 20, the top
    // right curve starts at x = 80 and its first steering point lies at 80 + 0.5523 * 20, about
    // 91.05.
    auto corner3 = [&](double ax, double ay, double bx, double by, double cx, double cy) {
        figure.kinds.push_back(PathBezier);
        figure.points.push_back(Map(ax, ay));
        figure.points.push_back(Map(bx, by));
        figure.points.push_back(Map(cx, cy));
    };
    // For an ellipse left + rx equals right - rx, so all four sides vanish and only the curves
    // remain.
    add(PathMoveTo, left + rx, top);
    add(PathLineTo, right - rx, top);
    corner3(right - rx + k * rx, top, right, top + ry - k * ry, right, top + ry);
    add(PathLineTo, right, bottom - ry);
    corner3(right, bottom - ry + k * ry, right - rx + k * rx, bottom, right - rx, bottom);
    add(PathLineTo, left + rx, bottom);
    corner3(left + rx - k * rx, bottom, left, bottom - ry + k * ry, left, bottom - ry);
    add(PathLineTo, left, top + ry);
    // Ends on the very point the outline started from, so MakeShape adds no closing line.
    corner3(left, top + ry - k * ry, left + rx - k * rx, top, left + rx, top);
    return figure;
}

// The cap on the radii turns the endless corner into half of each side: a box 60 by 20 gives radii
// 30 and 10, whose four quarter curves make the ellipse.
MetafileImportState::Figure MetafileImportState::EllipseFigure(const plat::Rect& box) const
{
    // Corners as large as any box round the whole of it, however wide: the box's own size
    // may not fit 32 bits.
    constexpr double whole = std::numeric_limits<double>::infinity();
    return RectangleFigure(box, whole, whole);
}

// Turns figures into one element, or null when nothing can be drawn, which callers must check.
// closeAll is for filled shapes; without it open figures stay open. The pen and brush are left for
// the caller to set on the result.
std::unique_ptr<SElem> MetafileImportState::MakeShape(std::vector<Figure> parts, bool closeAll,
                                                      ViewMapping* view) const
{
    // A figure without a segment draws nothing.
    std::erase_if(parts, [](const Figure& f) { return f.kinds.size() < 2; });
    if (parts.empty())
        return nullptr;
    std::vector<std::unique_ptr<EPath>> paths;
    for (Figure& part : parts) {
        auto path = NewOpenPath();
        if (part.closed || closeAll) {
            // The closing line is added only where the ends differ. A rectangle's five points
            // already end at the start and stay as they are.
            if (part.points.back() != part.points.front()) {
                part.kinds.push_back(PathLineTo);
                part.points.push_back(part.points.front());
            }
            path->m_closed = 1;
        }
        path->m_kinds = std::move(part.kinds);
        path->m_points = std::move(part.points);
        path->Recalc(0);
        paths.push_back(std::move(path));
    }
    // One figure crossing itself, filled by the non-zero rule, fills its middle (a star).
    if (paths.size() == 1)
        return closeAll && nonZeroFill ? FilledByNonZeroRule(std::move(paths.front()), view)
                                       : std::unique_ptr<SElem>(std::move(paths.front()));
    // Several figures: their holes are kept as a polygon's are.
    auto group = std::make_unique<EPicture>(FillGroupKind());
    // The group receives copies, so the paths made here can go when the method returns.
    for (auto& path : paths)
        group->AddChildCopy(*path, view);
    group->Recalc(0);
    return group;
}

// Collects a drawing record into the path being built and returns true, or returns false for a
// record ConvertRecord must handle itself. Points are mapped as they arrive, so a transform set
// halfway through a path affects only what follows it.
bool MetafileImportState::AddToPath(const plat::metafile::Record& record)
{
    const auto& points = record.points;
    auto startFigure = [this](IPoint at) {
        Figure figure;
        figure.kinds.push_back(PathMoveTo);
        figure.points.push_back(at);
        figures.push_back(std::move(figure));
    };
    // The figure the next segment continues: a new one after a closed figure.
    auto openFigure = [&]() -> Figure& {
        // A path may begin with a line and no move before it; its figure then starts at the
        // current position. The reference returned is good only until another figure is added.
        if (figures.empty() || figures.back().closed)
            startFigure(currentPosition);
        return figures.back();
    };
    auto lineTo = [&](IPoint to) {
        Figure& figure = openFigure();
        // A segment of no length is no segment.
        if (figure.points.back() != to) {
            figure.kinds.push_back(PathLineTo);
            figure.points.push_back(to);
        }
        // The position moves even when the segment was left out.
        currentPosition = to;
    };
    // Takes the points in threes from index first. With 7 points, starting at 1 gives curves from
    // 1 and 4; starting at 0 gives curves from 0 and 3, and the last point is not used.
    auto beziersTo = [&](std::size_t first) {
        for (std::size_t next = first; next + 3 <= points.size(); next += 3) {
            Figure& figure = openFigure();
            const IPoint a = Map(points[next].x, points[next].y);
            const IPoint b = Map(points[next + 1].x, points[next + 1].y);
            const IPoint c = Map(points[next + 2].x, points[next + 2].y);
            // Dropped only if all three points sit on the last one. A loop that comes back to its
            // start is kept, because its steering points differ.
            if (a != figure.points.back() || b != a || c != a) {
                figure.kinds.push_back(PathBezier);
                figure.points.insert(figure.points.end(), {a, b, c});
            }
            currentPosition = c;
        }
    };
    // A move followed by another move leaves a figure without a segment, so the earlier one is
    // taken off first. A new figure is started in every case, and callers may then count on
    // figures.back() being their own.
    auto moveTo = [&](IPoint at) {
        if (!figures.empty() && figures.back().kinds.size() < 2)
            figures.pop_back();
        startFigure(at);
        currentPosition = at;
    };
    // Each count takes that many points from the shared list: counts 3 and 4 use points 0 to 2 and
    // 3 to 6. The counts must not add up to more points than the record holds.
    auto closedParts = [&](bool closed) {
        std::size_t first = 0;
        for (uint32_t count : record.polyCounts) {
            if (count == 0)
                continue;
            moveTo(Map(points[first].x, points[first].y));
            for (std::size_t k = first + 1; k < first + count; ++k)
                lineTo(Map(points[k].x, points[k].y));
            figures.back().closed = closed;
            first += count;
        }
    };

    switch (record.type) {
    case emr::MoveToEx:
        moveTo(Map(record.point.x, record.point.y));
        return true;
    case emr::LineTo:
        lineTo(Map(record.point.x, record.point.y));
        return true;
    case emr::PolylineTo:
    case emr::PolylineTo16:
        for (const plat::Point& p : points)
            lineTo(Map(p.x, p.y));
        return true;
    case emr::PolyBezierTo:
    case emr::PolyBezierTo16:
        beziersTo(0);
        return true;
    case emr::Polyline:
    case emr::Polyline16:
    case emr::Polygon:
    case emr::Polygon16:
        if (points.empty())
            return true;
        moveTo(Map(points[0].x, points[0].y));
        for (std::size_t k = 1; k < points.size(); ++k)
            lineTo(Map(points[k].x, points[k].y));
        figures.back().closed = record.type == emr::Polygon || record.type == emr::Polygon16;
        return true;
    case emr::PolyBezier:
    case emr::PolyBezier16:
        if (points.empty())
            return true;
        moveTo(Map(points[0].x, points[0].y));
        beziersTo(1);
        return true;
    case emr::PolyPolyline:
    case emr::PolyPolyline16:
        closedParts(false);
        return true;
    case emr::PolyPolygon:
    case emr::PolyPolygon16:
        closedParts(true);
        return true;
    case emr::Rectangle:
        // Whole shapes are added as closed figures and leave the current position alone, so a line
        // after them starts a figure of its own there.
        figures.push_back(RectangleFigure(record.box, 0.0, 0.0));
        return true;
    case emr::RoundRect:
        figures.push_back(RectangleFigure(record.box, record.corner.cx, record.corner.cy));
        return true;
    case emr::Ellipse:
        figures.push_back(EllipseFigure(record.box));
        return true;
    case emr::CloseFigure:
        // A figure holding just its move has no segment to close and stays open for the lines to
        // come.
        if (!figures.empty() && !figures.back().closed && figures.back().kinds.size() >= 2) {
            figures.back().closed = true;
            // The next segment starts a new figure where this one began.
            currentPosition = figures.back().points.front();
        }
        return true;
    default:
        // State changes, text and the records that end or use the path go back to ConvertRecord,
        // so a transform or pen can still change while a path is open.
        return false;
    }
}

// Narrows the clip, or sets it when there was none. Ranges 0 to 100 and 50 to 150 leave 50 to 100.
void MetafileImportState::IntersectClip(const IRect& rect)
{
    if (IsEmptyRect(clipRect)) {
        clipRect = rect;
        return;
    }
    const IRect both{std::max(clipRect.left, rect.left), std::max(clipRect.top, rect.top),
                     std::min(clipRect.right, rect.right), std::min(clipRect.bottom, rect.bottom)};
    // An empty overlap is not stored, because an empty clip rectangle would be read as no clip at
    // all.
    if (!IsEmptyRect(both))
        clipRect = both;
}

// Takes the finished path as the clip if it is one upright rectangle, whichever corner it starts
// from. In every other case it returns with the clip unchanged.
void MetafileImportState::ClipToPath(uint32_t regionMode)
{
    namespace rgn = plat::gdi::rgn;
    if (figures.size() != 1 || (regionMode != rgn::And && regionMode != rgn::Copy))
        return;
    const Figure& figure = figures.front();
    if (std::any_of(figure.kinds.begin(), figure.kinds.end(), [](int32_t k) { return k == PathBezier; }))
        return;
    PointList corners = figure.points;
    // A rectangle figure repeats its first corner at the end, while a path of three lines may not.
    // Both are brought to four corners here.
    if (corners.size() == 5 && corners.back() == corners.front())
        corners.pop_back();
    if (corners.size() != 4)
        return;
    // Four corners joined by upright sides.
    for (std::size_t k = 0; k < 4; ++k) {
        const IPoint& a = corners[k];
        const IPoint& b = corners[(k + 1) % 4];
        // An upright side shares its x or its y with the next corner; if both differ, it slants.
        // The remainder in the index joins the last corner to the first.
        if (a.x != b.x && a.y != b.y)
            return;
    }
    const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [low, high] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    // The smaller y goes into top, although document y runs upward, because IsEmptyRect expects
    // top below bottom in number.
    const IRect rect{left, low, right, high};
    if (IsEmptyRect(rect))
        return;
    // Copy replaces the clip in force, and so can widen it; And can only narrow it.
    if (regionMode == rgn::Copy)
        clipRect = rect;
    else
        IntersectClip(rect);
}

// Drawing uses the path up: a second fill or stroke without a new path finds no figures and adds
// nothing. Filling closes open figures, while a stroke alone leaves them open.
void MetafileImportState::DrawPath(bool fill, bool stroke, ViewMapping* view, SElem::ElemList& elements)
{
    std::unique_ptr<SElem> shape = MakeShape(std::move(figures), fill, view);
    figures.clear();
    if (!shape)
        return;
    // The full style goes on first, then the half not asked for is switched off. In the other
    // order ApplyStyle would bring it back.
    ApplyStyle(*shape);
    if (!fill)
        shape->SetBrushStyle(plat::gdi::brush::Null, 0);
    if (!stroke)
        shape->SetPenStyle(plat::gdi::pen::Null, 0);
    elements.push_back(std::move(shape));
}

// Handles one record: it changes the drawing state, adds to the path, or appends elements to the
// list. Records must come in file order, since each is drawn with the mapping, pen, brush and clip
// left by those before it.
void MetafileImportState::ConvertRecord(const plat::metafile::Record& record, ViewMapping* view,
                                        SElem::ElemList& elements)
{
    // Asked for on the first record and then kept; zero means not known yet.
    if (screenPixelsPerInch == 0)
        screenPixelsPerInch = plat::system::ScreenPixelsPerInchX();

    // While a path is open, its drawing records make figures and no elements. Those AddToPath
    // refuses go on to the switch.
    if (inPath && AddToPath(record))
        return;

    const auto& points = record.points;
    auto mapped = [this](const plat::Point& p) { return Map(p.x, p.y); };

    switch (record.type) {
    case emr::BeginPath:
        inPath = true;
        figures.clear();
        break;
    case emr::EndPath:
        // The figures stay, since the fill, stroke or clip record that uses them comes after the
        // path has ended.
        inPath = false;
        break;
    case emr::AbortPath:
        inPath = false;
        figures.clear();
        break;
    case emr::FillPath:
    case emr::StrokePath:
    case emr::StrokeAndFillPath:
        inPath = false;
        // A stroke alone does not fill and a fill alone does not stroke; StrokeAndFillPath passes
        // both tests.
        DrawPath(record.type != emr::StrokePath, record.type != emr::FillPath, view, elements);
        break;
    case emr::SelectClipPath:
        // The clip path is not drawn. An upright rectangle clips as the clip rectangle does;
        // any other outline clips nothing.
        inPath = false;
        ClipToPath(record.regionMode);
        figures.clear();
        break;
    case emr::PolyBezier:
    case emr::PolyBezier16:
    case emr::PolyBezierTo:
    case emr::PolyBezierTo16: {
        const bool fromCurrent = record.type == emr::PolyBezierTo || record.type == emr::PolyBezierTo16;
        if (points.empty())
            break;
        auto path = NewOpenPath();
        std::size_t next = 0;
        path->m_kinds.push_back(PathMoveTo);
        // A PolyBezier spends its first point on the start, so 7 points make two curves. A
        // PolyBezierTo starts at the current position, so 6 points make two.
        path->m_points.push_back(fromCurrent ? currentPosition : mapped(points[next++]));
        for (; next + 3 <= points.size(); next += 3) {
            path->m_kinds.push_back(PathBezier);
            for (std::size_t k = 0; k < 3; ++k)
                path->m_points.push_back(mapped(points[next + k]));
        }
        // Changed only after the old position has served as the start of the path.
        if (fromCurrent)
            currentPosition = mapped(points.back());
        if (path->m_kinds.size() < 2)
            break; // no curve: nothing to draw
        path->Recalc(0);
        ApplyStyle(*path);
        elements.push_back(std::move(path));
        break;
    }
    case emr::Polygon:
    case emr::Polygon16: {
        if (points.empty())
            break;
        auto path = NewOpenPath();
        for (const plat::Point& p : points) {
            path->m_kinds.push_back(path->m_kinds.empty() ? PathMoveTo : PathLineTo);
            path->m_points.push_back(mapped(p));
        }
        path->m_kinds.push_back(PathLineTo);
        path->m_points.push_back(path->m_points.front());
        path->m_closed = 1;
        path->Recalc(0);
        // The non-zero rule may give back a different element from the path put in, so the style
        // goes on the result.
        std::unique_ptr<SElem> shape =
            nonZeroFill ? FilledByNonZeroRule(std::move(path), view) : std::unique_ptr<SElem>(std::move(path));
        ApplyStyle(*shape);
        elements.push_back(std::move(shape));
        break;
    }
    case emr::Polyline:
    case emr::Polyline16:
    case emr::PolylineTo:
    case emr::PolylineTo16: {
        const bool fromCurrent = record.type == emr::PolylineTo || record.type == emr::PolylineTo16;
        if (points.size() < 2)
            break;
        auto path = NewOpenPath();
        if (fromCurrent) {
            path->m_kinds.push_back(PathMoveTo);
            path->m_points.push_back(currentPosition);
        }
        for (const plat::Point& p : points) {
            // When the path starts at the current position it already has its move, so all points
            // of the record become lines.
            path->m_kinds.push_back(path->m_kinds.empty() ? PathMoveTo : PathLineTo);
            path->m_points.push_back(mapped(p));
        }
        if (fromCurrent)
            currentPosition = path->m_points.back();
        // A polyline whose points all coincide has no segment to draw.
        const PointList& at = path->m_points;
        if (std::all_of(at.begin(), at.end(), [&](const IPoint& p) { return p == at.front(); }))
            break;
        // A polyline that returns to its first point counts as closed, with no extra segment
        // needed.
        if (path->m_points.back() == path->m_points.front())
            path->m_closed = 1;
        path->Recalc(0);
        ApplyStyle(*path);
        AppendClipped(std::move(path), elements);
        break;
    }
    case emr::PolyPolyline:
    case emr::PolyPolyline16:
    case emr::PolyPolygon:
    case emr::PolyPolygon16: {
        // Only polygons follow the fill rule in force; groups of polylines are always even-odd.
        auto group = std::make_unique<EPicture>(
            record.type == emr::PolyPolygon || record.type == emr::PolyPolygon16 ? FillGroupKind() : EPicture::EvenOdd);
        std::size_t first = 0;
        for (uint32_t count : record.polyCounts) {
            // An empty part has no first point to start from or return to.
            if (count == 0)
                continue;
            auto part = NewOpenPath();
            for (std::size_t k = first; k < first + count; ++k) {
                part->m_kinds.push_back(k == first ? PathMoveTo : PathLineTo);
                part->m_points.push_back(mapped(points[k]));
            }
            part->m_kinds.push_back(PathLineTo);
            part->m_points.push_back(part->m_points.front());
            part->m_closed = 1;
            part->Recalc(0);
            group->AddChildCopy(*part, view);
            first += count;
        }
        // With no part added there is nothing to show, and the empty group is dropped.
        if (group->GetChildCount() == 0)
            break;
        ApplyStyle(*group);
        group->Recalc(0);
        elements.push_back(std::move(group));
        break;
    }
    case emr::SetWindowExtEx:
        // Extents and origins are only stored here. They act when the next point is mapped, and
        // elements already made do not move.
        windowExtentX = record.extent.cx;
        windowExtentY = record.extent.cy;
        break;
    case emr::SetViewportExtEx:
        viewportExtentX = record.extent.cx;
        viewportExtentY = record.extent.cy;
        break;
    case emr::SetWindowOrgEx:
        windowOriginX = record.point.x;
        windowOriginY = record.point.y;
        break;
    case emr::SetViewportOrgEx:
        viewportOriginX = record.point.x;
        viewportOriginY = record.point.y;
        break;
    case emr::SetWorldTransform:
    case emr::ModifyWorldTransform: {
        namespace mode = plat::metafile::transformmode;
        const plat::metafile::Transform& t = record.transform;
        // first then second: x' = second(first(x)).
        auto combine = [](const plat::metafile::Transform& a, const plat::metafile::Transform& b) {
            // Applies a and then b to a row vector, as Map does. The order matters, because b also
            // scales and turns the offset of a.
            return plat::metafile::Transform{
                a.m11 * b.m11 + a.m12 * b.m21,      a.m11 * b.m12 + a.m12 * b.m22,
                a.m21 * b.m11 + a.m22 * b.m21,      a.m21 * b.m12 + a.m22 * b.m22,
                a.dx * b.m11 + a.dy * b.m21 + b.dx, a.dx * b.m12 + a.dy * b.m22 + b.dy};
        };
        // LeftMultiply puts the new transform before the one in force, RightMultiply after it. If
        // the world moves by 10 and the record doubles, left gives 2x + 10 and right gives 2x +
        // 20. A mode not listed leaves the world as it is.
        if (record.transformMode == mode::Identity)
            world = {};
        else if (record.transformMode == mode::Set)
            world = t;
        else if (record.transformMode == mode::LeftMultiply)
            world = combine(t, world);
        else if (record.transformMode == mode::RightMultiply)
            world = combine(world, t);
        break;
    }
    case emr::Eof:
        EndOfFile();
        break;
    case emr::SetMapMode:
        mapMode = static_cast<int32_t>(record.mapMode);
        break;
    case emr::SetPolyFillMode:
        // 2 is the winding mode of GDI; any other value means even-odd.
        nonZeroFill = record.polyFillMode == 2;
        break;
    case emr::SetTextColor:
        textColour = record.color;
        break;
    case emr::MoveToEx:
        // Kept in document units, so a later change of mapping does not shift where the next line
        // starts.
        currentPosition = Map(record.point.x, record.point.y);
        break;
    case emr::IntersectClipRect:
        // Mapped at once, as clips are compared with paths in document units.
        IntersectClip(MapBox(record.box.left, record.box.top, record.box.right, record.box.bottom));
        break;
    case emr::SaveDC:
        savedFillRules.push_back(nonZeroFill);
        savedClipRects.push_back(clipRect);
        savedExtents = {windowExtentX, windowExtentY, viewportExtentX, viewportExtentY};
        savedMappings.push_back({{windowOriginX, windowOriginY, viewportOriginX, viewportOriginY}, world});
        break;
    case emr::RestoreDC:
        if (!savedFillRules.empty()) {
            nonZeroFill = savedFillRules.back();
            savedFillRules.pop_back();
        }
        // A RestoreDC with no SaveDC before it keeps the present clip and mapping.
        if (savedClipRects.empty())
            break;
        clipRect = savedClipRects.back();
        savedClipRects.pop_back();
        windowExtentX = savedExtents[0];
        windowExtentY = savedExtents[1];
        viewportExtentX = savedExtents[2];
        viewportExtentY = savedExtents[3];
        if (!savedMappings.empty()) {
            // A reference into the stack, so its values must be read before pop_back removes the
            // entry.
            const SavedMapping& saved = savedMappings.back();
            windowOriginX = saved.origins[0];
            windowOriginY = saved.origins[1];
            viewportOriginX = saved.origins[2];
            viewportOriginY = saved.origins[3];
            world = saved.world;
            savedMappings.pop_back();
        }
        break;
    case emr::SelectObject:
        SelectObject(record.handle);
        break;
    case emr::CreatePen:
    case emr::ExtCreatePen: {
        // Creating an object only notes it down; it takes effect when selected. The width
        // therefore stays in logical units and is mapped at selection.
        MetafileObjectEntry entry;
        entry.handle = record.handle;
        entry.kind = MetafileObjectEntry::Pen;
        entry.style = record.pen.style;
        entry.width = record.pen.width;
        entry.colour = record.pen.color;
        objects.push_back(entry);
        break;
    }
    case emr::CreateBrushIndirect: {
        MetafileObjectEntry entry;
        entry.handle = record.handle;
        entry.kind = MetafileObjectEntry::Brush;
        entry.style = record.brush.style;
        entry.colour = record.brush.color;
        objects.push_back(entry);
        break;
    }
    case emr::DeleteObject:
        // Frees the handle so that a later create record can use it again. A pen or brush in use
        // goes on drawing, as SelectObject copied its values.
        std::erase_if(objects, [&](const MetafileObjectEntry& e) { return e.handle == record.handle; });
        break;
    case emr::Ellipse:
    case emr::Pie: {
        if (record.type == emr::Ellipse && !KeepsBoxesUpright()) {
            // A turned ellipse is no longer one of the program's upright ellipses.
            std::unique_ptr<SElem> shape = MakeShape({EllipseFigure(record.box)}, true, view);
            if (shape) {
                ApplyStyle(*shape);
                elements.push_back(std::move(shape));
            }
            break;
        }
        // With an upright mapping the mapped box describes the ellipse fully, and it can stay an
        // ellipse element instead of four curves.
        const IRect box = MapBox(record.box.left, record.box.top, record.box.right, record.box.bottom);
        auto ellipse = std::make_unique<EEllipse>(box.left, box.top, box.right, box.bottom);
        if (record.type == emr::Pie) {
            const IPoint start = Map(record.arcStart.x, record.arcStart.y);
            const IPoint end = Map(record.arcEnd.x, record.arcEnd.y);
            // The slice is given by two mapped points on the same ellipse element, so a pie needs
            // no path of its own.
            ellipse->SetPiePoints(start.x, start.y, end.x, end.y);
        }
        ApplyStyle(*ellipse);
        elements.push_back(std::move(ellipse));
        break;
    }
    case emr::Rectangle:
    case emr::RoundRect: {
        // Only a RoundRect has a corner size to read. A zero size makes RectangleFigure draw
        // square corners.
        const plat::Size corner = record.type == emr::RoundRect ? record.corner : plat::Size{};
        std::unique_ptr<SElem> shape =
            MakeShape({RectangleFigure(record.box, corner.cx, corner.cy)}, true, view);
        // Null when the box is so small that all its corners map to one point.
        if (!shape)
            break;
        ApplyStyle(*shape);
        elements.push_back(std::move(shape));
        break;
    }
    case emr::Arc:
        AppendArc(record, elements);
        break;
    case emr::ArcTo:
        currentPosition = Map(record.arcEnd.x, record.arcEnd.y);
        AppendArc(record, elements);
        break;
    case emr::LineTo: {
        const IPoint to = Map(record.point.x, record.point.y);
        // The old position is kept before it is overwritten. The position moves even when the line
        // has no length and is not drawn.
        const IPoint from = currentPosition;
        currentPosition = to;
        if (from == to)
            break; // no length: nothing to draw
        auto path = NewOpenPath();
        path->m_kinds = {PathMoveTo, PathLineTo};
        path->m_points = {from, to};
        path->Recalc(0);
        ApplyStyle(*path);
        AppendClipped(std::move(path), elements);
        break;
    }
    case emr::ExtCreateFontIndirectW:
        // The record is kept unscaled next to the scaled copy, so AppendText can scale it afresh
        // if the mapping changes before the text is drawn.
        logicalFont = record.font.record;
        font = logicalFont;
        font.height = Whole(std::copysign(MapLength(logicalFont.height), logicalFont.height));
        font.width = Whole(MapLength(logicalFont.width));
        // From here on 8-bit text also hands its font to the program's text settings.
        fontSeen = true;
        break;
    case emr::ExtTextOutA:
    case emr::ExtTextOutW:
        AppendText(record, view, elements);
        break;
    case emr::StretchBlt:
    case emr::StretchDIBits:
        AppendPicture(record, view, elements);
        break;
    default:
        // Every other record produces nothing.
        break;
    }
}
