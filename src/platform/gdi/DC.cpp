// The device context's state: mapping, selected objects, saved levels, clipping, and the
// writing down of calls for the recording backend.

#include "platform/gdi/DC.h"

#include "platform/gdi/DCClip.h"
#include "platform/gdi/DCNote.h"
#include "platform/gdi/DCQt.h"
#include "platform/text/Text.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace plat::gdi {

namespace {

// Adds nothing to DC; CreateRaster, MakeImageDC and CreateBand build their contexts through it.
class ImageDC : public DC {
public:
    explicit ImageDC(std::unique_ptr<Impl> impl) : DC(std::move(impl)) {}
};

// Zero counts as positive. ApplyIsotropic uses this to put an axis's direction back after working
// with magnitudes.
int Sign(int v)
{
    return v < 0 ? -1 : 1;
}

// Stores the value when the device takes it; returns the value in force before.
template <typename T> T StoreIf(bool accepted, T& field, T value)
{
    const T previous = field;
    if (accepted)
        field = value;
    return previous;
}

// The extents the mapping mode puts in force: fixed by the text and HiEnglish modes, the ones
// set in the window and viewport modes.
Size WindowExtentInForce(const DC::Impl& impl)
{
    switch (impl.state.mapMode) {
    case mapmode::HiEnglish:
        return Size{1000, 1000};
    case mapmode::Text:
        return Size{1, 1};
    default:
        return impl.state.windowExt;
    }
}

// In HiEnglish 1000 logical units span one inch of device pixels, and the negative height makes y
// grow upwards: at 96 pixels per inch, (500, 500) lies 48 pixels right of the origin and 48 above
// it.
Size ViewportExtentInForce(const DC::Impl& impl)
{
    switch (impl.state.mapMode) {
    case mapmode::HiEnglish:
        return Size{impl.dpiX, -impl.dpiY};
    case mapmode::Text:
        return Size{1, 1};
    default:
        return impl.state.viewportExt;
    }
}

// Only the window and viewport modes take extents; a zero extent is refused.
Size SetExtent(DC::Impl& impl, Size& extent, int32_t cx, int32_t cy)
{
    // Copied before anything is stored, because `extent` refers into the state and ApplyIsotropic
    // may change the viewport extent again. This is the stored extent, which in the text and
    // HiEnglish modes differs from the one in force.
    const Size previous = extent;
    const int mode = impl.state.mapMode;
    if ((mode == mapmode::Isotropic || mode == mapmode::Anisotropic) && cx != 0 && cy != 0) {
        extent = Size{cx, cy};
        impl.ApplyIsotropic();
    }
    return previous;
}

} // namespace

// ---- colours ------------------------------------------------------------------------------

QColor ToQColor(Color c)
{
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}
// The pixel layout of QImage::Format_RGB32 with the top byte set: red 255, green 128, blue 0 gives
// 0xFFFF8000. Raster operations work on this form, and FromRgb32 drops the top byte on the way
// back.
uint32_t ToRgb32(Color c)
{
    return 0xFF000000u | (static_cast<uint32_t>(RedOf(c)) << 16) | (static_cast<uint32_t>(GreenOf(c)) << 8) |
           BlueOf(c);
}
Color FromRgb32(uint32_t pixel)
{
    return MakeColor((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

uint32_t ApplyRop2(int rasterOp, uint32_t pen, uint32_t destination)
{
    // The sixteen raster operations are the truth tables 0..15 over (pen bit, destination bit).
    const unsigned table = static_cast<unsigned>(rasterOp - 1) & 0xF;
    // Each set bit of the table adds the pixels' bits for one combination of pen and destination.
    // Operation 13 gives table 12, binary 1100: pen & ~destination joined with pen & destination,
    // which is the pen alone. Operation 7 gives table 6, the exclusive or of the two.
    uint32_t result = 0;
    if (table & 1)
        result |= ~pen & ~destination;
    if (table & 2)
        result |= ~pen & destination;
    if (table & 4)
        result |= pen & ~destination;
    if (table & 8)
        result |= pen & destination;
    return result & 0xFFFFFF;
}

bool ApplyRop3(uint32_t op, uint32_t source, uint32_t destination, uint32_t& result)
{
    // The high word's low byte is the truth table over (pattern, source, destination); the
    // pattern is the source here, since only one of them takes part in the operations used.
    const unsigned table = (op >> 16) & 0xFF;
    const uint32_t pattern = source;
    uint32_t value = 0;
    // Since pattern equals source, rows where their bits differ yield nothing, and only rows 0, 1,
    // 6 and 7 can contribute. For 0x00CC0020 the table is 0xCC, whose rows 6 and 7 join to the
    // source itself: a plain copy.
    for (unsigned i = 0; i < 8; ++i) {
        if (!((table >> i) & 1))
            continue;
        const uint32_t p = (i & 4) ? pattern : ~pattern;
        const uint32_t s = (i & 2) ? source : ~source;
        const uint32_t d = (i & 1) ? destination : ~destination;
        value |= p & s & d;
    }
    result = value & 0xFFFFFF;
    return true;
}

// ---- construction -----------------------------------------------------------------------

DC::DC(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DC::~DC() = default;

// Makes a context that owns its pixels. Sizes below 1 become 1, so there is a surface to draw on,
// and a resolution of zero or less falls back to 96.
std::unique_ptr<DC> DC::CreateRaster(int width, int height, Color fill, int pixelsPerInch)
{
    auto impl = std::make_unique<Impl>();
    impl->ownImage = std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    impl->ownImage->fill(ToRgb32(fill));
    impl->image = impl->ownImage.get();
    impl->width = impl->image->width();
    impl->height = impl->image->height();
    impl->dpiX = impl->dpiY = pixelsPerInch > 0 ? pixelsPerInch : 96;
    return std::make_unique<ImageDC>(std::move(impl));
}

// The context keeps a pointer to the caller's image and does not own it, so the image has to
// outlive the context. An image of another format is converted in place, which changes the
// caller's object, and must be converted before its address and size are taken.
std::unique_ptr<DC> MakeImageDC(QImage& image, int pixelsPerInch)
{
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    auto impl = std::make_unique<DC::Impl>();
    impl->image = &image;
    impl->width = image.width();
    impl->height = image.height();
    impl->dpiX = impl->dpiY = pixelsPerInch > 0 ? pixelsPerInch : 96;
    return std::make_unique<ImageDC>(std::move(impl));
}

// Makes a context for the rows from `top` up to but not including `bottom`. Returns null when the
// rows miss the surface, or when this context has no image to share, paints a page, feeds a sink,
// prints or records.
std::unique_ptr<DC> DC::CreateBand(int top, int bottom) const
{
    if (!impl_->image || impl_->pagePainter || impl_->sink || impl_->printing || recording_)
        return nullptr;
    QImage& whole = *impl_->image;
    const QRect band = QRect(0, top, whole.width(), bottom - top) & impl_->SurfaceRect();
    if (band.isEmpty())
        return nullptr;
    // The band's image wraps the memory of the whole image without owning it, so the whole image
    // must stay alive and keep its buffer while the band exists. Writes go through a raw pointer
    // past Qt's copy-on-write: a QImage copied from the whole in the meantime shares the pixels
    // being changed.
    auto impl = std::make_unique<Impl>();
    // The band draws on the same pixels through an image of its own: painters on separate
    // images may work in separate threads, and the shared coordinates keep every mapping.
    impl->ownImage = std::make_unique<QImage>(whole.bits(), whole.width(), whole.height(),
                                              whole.bytesPerLine(), whole.format());
    impl->image = impl->ownImage.get();
    impl->width = impl_->width;
    impl->height = impl_->height;
    impl->dpiX = impl_->dpiX;
    impl->dpiY = impl_->dpiY;
    // A band over the whole of an unbanded image draws exactly as this context does, with
    // its clip or without one.
    impl->band = impl_->band.isNull() && band == whole.rect() ? QRect() : band;
    impl->holdAntialiasPainter = true;
    // The saved levels are taken along too, so RestoreDC works in the band with the same level
    // numbers. Their clips go through ConfineClip like the current one, since they were made for
    // the context the band came from.
    impl->state = impl_->state;
    impl->saved = impl_->saved;
    impl->ConfineClip(impl->state);
    for (DCState& saved : impl->saved)
        impl->ConfineClip(saved);
    return std::make_unique<ImageDC>(std::move(impl));
}

void DC::Impl::PainterEnd::operator()(QPainter* painter) const
{
    delete painter;
}

// Runs in the destructor body because members are destroyed only after it: the painter has to be
// alive still for its restore().
DCImpl::~DCImpl()
{
    CloseHeldSetup();
}

// Ends the setup left open on the held painter. The restore() belongs to a save() made when the
// setup was opened, so it may run only while `open` is set; the record then goes back to its
// defaults.
void DC::Impl::CloseHeldSetup()
{
    if (heldSetup.open && antialiasPainter)
        antialiasPainter->restore();
    heldSetup = HeldSetup{};
}

// Returns the painter kept alive between calls, made on first use, or null when this context holds
// none. Callers must be ready for null.
QPainter* DC::Impl::HeldAntialiasPainter()
{
    if (!holdAntialiasPainter || !image)
        return nullptr;
    if (!antialiasPainter) {
        // Qt lets a paint device have one active painter at a time, so the held painter gets an
        // image object of its own over the same pixels and leaves `image` free for others. The
        // image is made first because the painter refers to it.
        antialiasImage = std::make_unique<QImage>(image->bits(), image->width(), image->height(),
                                                  image->bytesPerLine(), image->format());
        antialiasPainter.reset(new QPainter(antialiasImage.get()));
        if (!antialiasPainter->isActive()) {
            antialiasPainter.reset();
            // A painter that could not start is not tried again; later calls return null at once.
            holdAntialiasPainter = false;
            return nullptr;
        }
    }
    return antialiasPainter.get();
}

QImage* ImageOf(DC& dc)
{
    return dc.impl().image;
}
const QImage* ImageOf(const DC& dc)
{
    return dc.impl().image;
}

void DC::Record(std::string_view, std::string) {}

// The setters note a call before they check its values, so while recording a refused SetROP2(99)
// is written down too.
void DC::NoteCall(std::string_view name, std::string arguments)
{
    if (recording_)
        Record(name, std::move(arguments));
}

// ---- state --------------------------------------------------------------------------------

int DC::SaveDC()
{
    Note("SaveDC");
    impl_->saved.push_back(impl_->state);
    // Levels count from 1: the first save returns 1, and RestoreDC takes this number back.
    return static_cast<int>(impl_->saved.size());
}

bool DC::RestoreDC(int level)
{
    Note("RestoreDC", level);
    const int count = static_cast<int>(impl_->saved.size());
    // Negative levels count back from the latest: with three saved, -1 becomes 3 and -3 becomes 1.
    // Zero, and anything beyond the stack, is refused with the state unchanged.
    if (level < 0)
        level = count + 1 + level;
    if (level < 1 || level > count)
        return false;
    // The state is copied out before the stack is cut, as resize destroys that entry. The restored
    // level and those above it are gone afterwards: restoring level 2 of 3 leaves one.
    impl_->state = impl_->saved[level - 1];
    impl_->saved.resize(level - 1);
    impl_->ConfineClip(impl_->state);
    return true;
}

// Device pixels per logical unit, negative when the axis is flipped; HiEnglish at 96 pixels per
// inch gives 0.096. The window extent is the divisor, and SetExtent does not let a zero into it.
double DC::Impl::ScaleX() const
{
    return static_cast<double>(ViewportExtentInForce(*this).cx) / WindowExtentInForce(*this).cx;
}

double DC::Impl::ScaleY() const
{
    return static_cast<double>(ViewportExtentInForce(*this).cy) / WindowExtentInForce(*this).cy;
}

// The window origin is a logical point and the viewport origin a device point, so one is
// subtracted before scaling and the other added after. With window origin 10, scale 2 and viewport
// origin 5, x = 30 lands on (30 - 10) * 2 + 5 = 45.
QPointF DC::Impl::ToDevice(double x, double y) const
{
    return QPointF((x - state.windowOrg.x) * ScaleX() + state.viewportOrg.x,
                   (y - state.windowOrg.y) * ScaleY() + state.viewportOrg.y);
}

QPoint DC::Impl::ToDeviceRounded(Point p) const
{
    // Held within a billion pixels of the origin, far beyond any surface, so that the width
    // between two device points is a number too.
    static constexpr double Far = (1 << 30) - 1;
    const QPointF d = ToDevice(p.x, p.y);
    const auto held = [](double v) {
        // v == v is false only for NaN, which clamp would pass through and lround cannot turn into
        // a number. Clamping comes before rounding so the result fits an int, and two held values
        // differ by at most 2147483646, which fits as well.
        return v == v ? static_cast<int>(std::lround(std::clamp(v, -Far, Far))) : 0;
    };
    return QPoint(held(d.x()), held(d.y()));
}

QPointF DC::Impl::ToLogical(double x, double y) const
{
    return QPointF((x - state.viewportOrg.x) / ScaleX() + state.windowOrg.x,
                   (y - state.viewportOrg.y) / ScaleY() + state.windowOrg.y);
}

// Orders the corners, since a flipped axis swaps them. Under HiEnglish at 96 pixels per inch, (0,
// 0, 1000, 1000) maps to corners (0, 0) and (96, -96) and becomes a 96 by 96 rectangle with its
// top at -96. The right and bottom edges are not part of it.
QRect DC::Impl::DeviceRect(const Rect& r) const
{
    const QPoint a = ToDeviceRounded(Point{r.left, r.top});
    const QPoint b = ToDeviceRounded(Point{r.right, r.bottom});
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

void DC::Impl::ApplyIsotropic()
{
    if (state.mapMode != mapmode::Isotropic)
        return;
    // Equal units on both axes: the viewport axis with the larger unit is shrunk.
    Size& v = state.viewportExt;
    const Size& w = state.windowExt;
    // With window 100 by 100 and viewport 200 by 100 the ratios are 2 and 1, so the viewport width
    // shrinks to 100 * 1 = 100. The larger size is not remembered: a window extent set afterwards
    // works from the shrunk viewport, so the order in which the two extents are set matters.
    const double rx = std::abs(static_cast<double>(v.cx) / w.cx);
    const double ry = std::abs(static_cast<double>(v.cy) / w.cy);
    if (rx < ry)
        v.cy = Sign(v.cy) * static_cast<int32_t>(std::lround(std::abs(w.cy) * rx));
    else if (ry < rx)
        v.cx = Sign(v.cx) * static_cast<int32_t>(std::lround(std::abs(w.cx) * ry));
}

QRegion DC::Impl::VisibleRegion() const
{
    QRegion visible(SurfaceRect());
    if (state.hasClip)
        visible &= state.clip;
    return visible;
}

// Returns the mode before, or 0 for an unknown mode, which changes nothing.
int DC::SetMapMode(int mode)
{
    Note("SetMapMode", mode);
    DCState& s = impl_->state;
    const int previous = s.mapMode;
    if (mode != mapmode::Text && mode != mapmode::HiEnglish && mode != mapmode::Isotropic &&
        mode != mapmode::Anisotropic)
        return 0;
    if (mode == mapmode::Isotropic || mode == mapmode::Anisotropic) {
        // The extents of the mode left behind stay in force until they are set.
        s.windowExt = GetWindowExt();
        // Both extents have to be read before the mode changes, because the getters answer by the
        // mode in force. Coming from HiEnglish at 96 pixels per inch, this stores a window of 1000
        // by 1000 and a viewport of 96 by -96.
        s.viewportExt = GetViewportExt();
    }
    s.mapMode = mode;
    impl_->ApplyIsotropic();
    return previous;
}

int DC::GetMapMode() const
{
    return impl_->state.mapMode;
}

Point DC::SetWindowOrg(int32_t x, int32_t y)
{
    Note("SetWindowOrg", x, y);
    return std::exchange(impl_->state.windowOrg, Point{x, y});
}
Point DC::GetWindowOrg() const
{
    return impl_->state.windowOrg;
}

Size DC::SetWindowExt(int32_t cx, int32_t cy)
{
    Note("SetWindowExt", cx, cy);
    return SetExtent(*impl_, impl_->state.windowExt, cx, cy);
}
Size DC::GetWindowExt() const
{
    return WindowExtentInForce(*impl_);
}

Point DC::SetViewportOrg(int32_t x, int32_t y)
{
    Note("SetViewportOrg", x, y);
    return std::exchange(impl_->state.viewportOrg, Point{x, y});
}
Point DC::GetViewportOrg() const
{
    return impl_->state.viewportOrg;
}

Size DC::SetViewportExt(int32_t cx, int32_t cy)
{
    Note("SetViewportExt", cx, cy);
    return SetExtent(*impl_, impl_->state.viewportExt, cx, cy);
}
Size DC::GetViewportExt() const
{
    return ViewportExtentInForce(*impl_);
}

Point DC::LPtoDP(Point p) const
{
    const QPoint d = impl_->ToDeviceRounded(p);
    return Point{d.x(), d.y()};
}

// Rounds to the nearest logical unit, so a trip to device units and back need not return the same
// point when several logical units share a pixel.
Point DC::DPtoLP(Point p) const
{
    const QPointF l = impl_->ToLogical(p.x, p.y);
    return Point{static_cast<int32_t>(std::lround(l.x())), static_cast<int32_t>(std::lround(l.y()))};
}

void DC::LPtoDP(std::span<Point> points) const
{
    for (Point& p : points)
        p = LPtoDP(p);
}

void DC::DPtoLP(std::span<Point> points) const
{
    for (Point& p : points)
        p = DPtoLP(p);
}

// Converts the two corners and keeps their order, unlike DeviceRect: under a mapping that flips y,
// the top of the result can be greater than its bottom.
Rect DC::LPtoDP(const Rect& r) const
{
    const Point a = LPtoDP(Point{r.left, r.top});
    const Point b = LPtoDP(Point{r.right, r.bottom});
    return Rect{a.x, a.y, b.x, b.y};
}

Rect DC::DPtoLP(const Rect& r) const
{
    const Point a = DPtoLP(Point{r.left, r.top});
    const Point b = DPtoLP(Point{r.right, r.bottom});
    return Rect{a.x, a.y, b.x, b.y};
}

DeviceCaps DC::GetDeviceCaps() const
{
    DeviceCaps caps;
    caps.pixelsPerInchX = impl_->dpiX;
    caps.pixelsPerInchY = impl_->dpiY;
    caps.width = impl_->SurfaceRect().width();
    caps.height = impl_->SurfaceRect().height();
    caps.bitsPerPixel = impl_->printing ? 24 : 32;
    caps.planes = 1;
    caps.printing = impl_->printing;
    return caps;
}

bool DC::IsPrinting() const
{
    return impl_->printing;
}

// The range is that of ApplyRop2's sixteen tables. A value outside it leaves the mode alone, and
// the return value is the mode in force before either way, so it does not tell whether the new one
// was taken.
int DC::SetROP2(int mode)
{
    Note("SetROP2", mode);
    return StoreIf(mode >= 1 && mode <= 16, impl_->state.rop, mode);
}
int DC::GetROP2() const
{
    return impl_->state.rop;
}

PenRecord DC::SelectPen(const PenRecord& pen)
{
    Note("SelectPen", pen);
    return std::exchange(impl_->state.pen, pen);
}
PenRecord DC::GetPen() const
{
    return impl_->state.pen;
}

BrushRecord DC::SelectBrush(const BrushRecord& brush)
{
    Note("SelectBrush", brush);
    return std::exchange(impl_->state.brush, brush);
}
BrushRecord DC::GetBrush() const
{
    return impl_->state.brush;
}

float DC::SetMiterLimit(float limit)
{
    Note("SetMiterLimit", limit);
    // A miter limit below 1 means nothing; such a value is refused as the system refuses it.
    return StoreIf(limit >= 1.0f, impl_->state.miterLimit, limit);
}
float DC::GetMiterLimit() const
{
    return impl_->state.miterLimit;
}

int DC::SetPolyFillMode(int mode)
{
    Note("SetPolyFillMode", mode);
    return StoreIf(mode == fill::Alternate || mode == fill::Winding, impl_->state.polyFillMode, mode);
}
int DC::GetPolyFillMode() const
{
    return impl_->state.polyFillMode;
}

FontRecord DC::SelectFont(const FontRecord& font)
{
    Note("SelectFont", font);
    return std::exchange(impl_->state.font, font);
}
FontRecord DC::GetFont() const
{
    return impl_->state.font;
}

Color DC::SetTextColor(Color color)
{
    Note("SetTextColor", color);
    // Only the low 24 bits are stored, so the colour returned by a later call can differ from the
    // one passed in if its high byte was set.
    return std::exchange(impl_->state.textColor, color & 0xFFFFFF);
}
Color DC::GetTextColor() const
{
    return impl_->state.textColor;
}

Color DC::SetBkColor(Color color)
{
    Note("SetBkColor", color);
    return std::exchange(impl_->state.bkColor, color & 0xFFFFFF);
}
Color DC::GetBkColor() const
{
    return impl_->state.bkColor;
}

int DC::SetBkMode(int mode)
{
    Note("SetBkMode", mode);
    return StoreIf(mode == bkmode::Transparent || mode == bkmode::Opaque, impl_->state.bkMode, mode);
}
int DC::GetBkMode() const
{
    return impl_->state.bkMode;
}

uint32_t DC::SetTextAlign(uint32_t align)
{
    Note("SetTextAlign", align);
    return std::exchange(impl_->state.textAlign, align);
}
uint32_t DC::GetTextAlign() const
{
    return impl_->state.textAlign;
}

Point DC::GetCurrentPosition() const
{
    return impl_->state.current;
}

// ---- clipping -----------------------------------------------------------------------------

namespace {
// Sorts a region into empty, one rectangle or several, the answer the clipping calls return.
int KindOf(const QRegion& region)
{
    if (region.isEmpty())
        return region::Null;
    return region.rectCount() == 1 ? region::Simple : region::Complex;
}
} // namespace

bool CombineClip(DCState& s, const QRegion& area, int mode, const QRect& surface)
{
    // With no clip set, the whole surface stands in for it, so Diff on an unclipped context leaves
    // the surface minus the area. Without this the other modes would combine with an empty region.
    const QRegion current = s.hasClip ? s.clip : QRegion(surface);
    switch (mode) {
    case rgn::Copy:
        s.clip = area;
        break;
    case rgn::And:
        s.clip = current & area;
        break;
    case rgn::Or:
        s.clip = current | area;
        break;
    case rgn::Xor:
        s.clip = current ^ area;
        break;
    case rgn::Diff:
        s.clip = current - area;
        break;
    default:
        // An unknown mode leaves both the clip and hasClip as they were.
        return false;
    }
    s.hasClip = true;
    return true;
}

int DC::SelectClipRgn(const Region* region, int mode)
{
    Note("SelectClipRgn", region, mode);
    DCState& s = impl_->state;
    if (!region) {
        // A null region means "no clip", which makes sense only for Copy; with another mode there
        // is nothing to combine and the clip stays.
        if (mode != rgn::Copy)
            return region::Error;
        s.hasClip = false;
        s.clip = QRegion();
        // Needed even after the clip is removed: a band must not gain the rows outside it by
        // dropping its clip.
        impl_->ConfineClip(s);
        return region::Simple;
    }
    if (!CombineClip(s, region->impl().region, mode, impl_->SurfaceRect()))
        return region::Error;
    impl_->ConfineClip(s);
    return KindOf(impl_->VisibleRegion());
}

int DC::IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Note("IntersectClipRect", left, top, right, bottom);
    // The rectangle arrives in logical units, while clips are kept in device pixels. Later changes
    // of the mapping therefore do not move a clip already set.
    CombineClip(impl_->state, QRegion(impl_->DeviceRect(Rect{left, top, right, bottom})), rgn::And,
                impl_->SurfaceRect());
    impl_->ConfineClip(impl_->state);
    return KindOf(impl_->VisibleRegion());
}

int DC::GetClipBox(Rect& box) const
{
    const QRegion visible = impl_->VisibleRegion();
    const QRect r = visible.boundingRect();
    if (visible.isEmpty()) {
        box = Rect{};
        return region::Null;
    }
    // The device box back in logical units, ordered as the mapping orders it.
    const QPointF a = impl_->ToLogical(r.left(), r.top());
    // Uses left + width because QRect::right() is the last pixel inside, one short of the edge: a
    // box from 0 with width 100 has right() 99 but its edge at 100.
    const QPointF b = impl_->ToLogical(r.left() + r.width(), r.top() + r.height());
    box = Rect{static_cast<int32_t>(std::lround(a.x())), static_cast<int32_t>(std::lround(a.y())),
               static_cast<int32_t>(std::lround(b.x())), static_cast<int32_t>(std::lround(b.y()))};
    return KindOf(visible);
}

// Copies the clip, in device pixels, into `region`. When no clip is set it returns false and
// leaves `region` untouched, so an empty clip and no clip can be told apart.
bool DC::GetClipRgn(Region& region) const
{
    if (!impl_->state.hasClip)
        return false;
    region.impl().region = impl_->state.clip;
    return true;
}

} // namespace plat::gdi
