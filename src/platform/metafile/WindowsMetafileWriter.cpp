#include "platform/metafile/WindowsMetafileWriter.h"

#include "platform/gdi/Region.h"
#include "platform/metafile/Metafile.h"
#include "platform/metafile/MetafileRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace plat::metafile {

namespace {

// Record functions.
namespace wmf {
constexpr uint16_t Eof = 0x0000;
constexpr uint16_t SetMapMode = 0x0103;
constexpr uint16_t SetPolyFillMode = 0x0106;
constexpr uint16_t SelectObject = 0x012D;
constexpr uint16_t DeleteObject = 0x01F0;
constexpr uint16_t SetWindowOrg = 0x020B;
constexpr uint16_t SetWindowExt = 0x020C;
constexpr uint16_t CreatePenIndirect = 0x02FA;
constexpr uint16_t CreateBrushIndirect = 0x02FC;
constexpr uint16_t Polygon = 0x0324;
constexpr uint16_t Polyline = 0x0325;
constexpr uint16_t PolyPolygon = 0x0538;
constexpr uint16_t StretchDib = 0x0F43;
} // namespace wmf

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint16_t kHeaderWords = 9;
constexpr uint16_t kVersion = 0x0300;
constexpr std::size_t kMaxPoints = 32767;
constexpr uint32_t kSetPolyFillModeEnhanced = 19;

void Put16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    Put16(out, static_cast<uint16_t>(value));
    Put16(out, static_cast<uint16_t>(value >> 16));
}

uint16_t Low(uint32_t value)
{
    return static_cast<uint16_t>(value);
}

uint16_t High(uint32_t value)
{
    return static_cast<uint16_t>(value >> 16);
}

uint16_t Word(int32_t value)
{
    return static_cast<uint16_t>(static_cast<int16_t>(value));
}

void PutPoints(std::vector<uint16_t>& out, std::span<const Point> points)
{
    for (const Point& p : points) {
        out.push_back(Word(p.x));
        out.push_back(Word(p.y));
    }
}

} // namespace

WindowsMetafileWriter::WindowsMetafileWriter() = default;

void WindowsMetafileWriter::Record(uint16_t function, std::span<const uint16_t> parameters)
{
    const uint32_t words = static_cast<uint32_t>(3 + parameters.size());
    Put32(records_, words);
    Put16(records_, function);
    for (uint16_t word : parameters)
        Put16(records_, word);
    largestRecord_ = std::max(largestRecord_, words);
}

uint16_t WindowsMetafileWriter::TakeSlot()
{
    // A player puts each new object in the lowest free slot of its table.
    const auto free = std::find(slots_.begin(), slots_.end(), false);
    const auto slot = static_cast<uint16_t>(free - slots_.begin());
    if (free == slots_.end())
        slots_.push_back(true);
    else
        *free = true;
    return slot;
}

void WindowsMetafileWriter::Replace(Object& object, uint16_t function, std::span<const uint16_t> parameters)
{
    Record(function, parameters);
    const uint16_t slot = TakeSlot();
    const uint16_t select[] = {slot};
    Record(wmf::SelectObject, select);
    // The old object is deleted once it is no longer selected.
    if (object.made) {
        const uint16_t old[] = {object.slot};
        Record(wmf::DeleteObject, old);
        slots_[object.slot] = false;
    }
    object = {true, slot};
}

void WindowsMetafileWriter::SelectPen(uint16_t style, int16_t width, gdi::Color color)
{
    color &= 0xFFFFFF;
    if ((style & gdi::pen::StyleMask) == gdi::pen::Null) {
        style = gdi::pen::Null;
        width = 0;
        color = 0;
    }
    if (pen_.made && style == penStyle_ && width == penWidth_ && color == penColor_)
        return;
    const uint16_t parameters[] = {style, static_cast<uint16_t>(width), 0, Low(color), High(color)};
    Replace(pen_, wmf::CreatePenIndirect, parameters);
    penStyle_ = style;
    penWidth_ = width;
    penColor_ = color;
}

void WindowsMetafileWriter::SelectBrush(uint16_t style, gdi::Color color, int16_t hatch)
{
    color &= 0xFFFFFF;
    if (style == gdi::brush::Null)
        color = 0;
    if (style != gdi::brush::Hatched)
        hatch = 0;
    if (brush_.made && style == brushStyle_ && color == brushColor_ && hatch == brushHatch_)
        return;
    const uint16_t parameters[] = {style, Low(color), High(color), static_cast<uint16_t>(hatch)};
    Replace(brush_, wmf::CreateBrushIndirect, parameters);
    brushStyle_ = style;
    brushColor_ = color;
    brushHatch_ = hatch;
}

void WindowsMetafileWriter::SetPolyFillMode(int mode)
{
    if (mode == fillMode_)
        return;
    const uint16_t parameters[] = {static_cast<uint16_t>(mode)};
    Record(wmf::SetPolyFillMode, parameters);
    fillMode_ = mode;
}

void WindowsMetafileWriter::Polygon(std::span<const Point> points)
{
    points = points.first(std::min(points.size(), kMaxPoints));
    std::vector<uint16_t> parameters{static_cast<uint16_t>(points.size())};
    PutPoints(parameters, points);
    Record(wmf::Polygon, parameters);
}

void WindowsMetafileWriter::Polyline(std::span<const Point> points)
{
    points = points.first(std::min(points.size(), kMaxPoints));
    std::vector<uint16_t> parameters{static_cast<uint16_t>(points.size())};
    PutPoints(parameters, points);
    Record(wmf::Polyline, parameters);
}

void WindowsMetafileWriter::PolyPolygon(std::span<const Point> points, std::span<const uint16_t> parts)
{
    std::vector<uint16_t> parameters{static_cast<uint16_t>(parts.size())};
    std::size_t total = 0;
    for (uint16_t count : parts) {
        parameters.push_back(count);
        total += count;
    }
    PutPoints(parameters, points.first(std::min(total, points.size())));
    Record(wmf::PolyPolygon, parameters);
}

void WindowsMetafileWriter::StretchPicture(const Rect& destination, Point source, Size sourceSize,
                                           std::span<const uint8_t> info, std::span<const uint8_t> bits)
{
    constexpr uint32_t kSourceCopy = 0x00CC0020;
    std::vector<uint16_t> parameters{Low(kSourceCopy),
                                     High(kSourceCopy),
                                     0, // colours are RGB values
                                     Word(sourceSize.cy),
                                     Word(sourceSize.cx),
                                     Word(source.y),
                                     Word(source.x),
                                     Word(destination.bottom - destination.top),
                                     Word(destination.right - destination.left),
                                     Word(destination.top),
                                     Word(destination.left)};
    std::vector<uint8_t> dib(info.begin(), info.end());
    dib.insert(dib.end(), bits.begin(), bits.end());
    if (dib.size() % 2)
        dib.push_back(0);
    parameters.reserve(parameters.size() + dib.size() / 2);
    for (std::size_t at = 0; at < dib.size(); at += 2)
        parameters.push_back(static_cast<uint16_t>(dib[at] | dib[at + 1] << 8));
    Record(wmf::StretchDib, parameters);
}

std::vector<uint8_t> WindowsMetafileWriter::Finish(const Rect& box, uint16_t unitsPerInch)
{
    // The window the records draw in is the bounding box.
    std::vector<uint8_t> window;
    std::swap(window, records_);
    const uint16_t anisotropic[] = {static_cast<uint16_t>(mapmode::Anisotropic)};
    Record(wmf::SetMapMode, anisotropic);
    const uint16_t origin[] = {Word(box.top), Word(box.left)};
    Record(wmf::SetWindowOrg, origin);
    const uint16_t extent[] = {Word(box.bottom - box.top), Word(box.right - box.left)};
    Record(wmf::SetWindowExt, extent);
    records_.insert(records_.end(), window.begin(), window.end());
    Record(wmf::Eof, {});

    std::vector<uint8_t> out;
    Put32(out, kPlaceableKey);
    Put16(out, 0); // no handle
    Put16(out, Word(box.left));
    Put16(out, Word(box.top));
    Put16(out, Word(box.right));
    Put16(out, Word(box.bottom));
    Put16(out, unitsPerInch);
    Put32(out, 0);
    uint16_t checksum = 0;
    for (std::size_t at = 0; at < out.size(); at += 2)
        checksum ^= static_cast<uint16_t>(out[at] | out[at + 1] << 8);
    Put16(out, checksum);

    Put16(out, 1); // an in-memory metafile, as .WMF files are stored
    Put16(out, kHeaderWords);
    Put16(out, kVersion);
    Put32(out, static_cast<uint32_t>(kHeaderWords + records_.size() / 2));
    Put16(out, static_cast<uint16_t>(slots_.size()));
    Put32(out, largestRecord_);
    Put16(out, 0); // no parameters
    out.insert(out.end(), records_.begin(), records_.end());
    records_.clear();
    return out;
}

// ---- From an enhanced metafile -------------------------------------------------------------------

namespace {

struct PointF {
    double x = 0.0;
    double y = 0.0;
};

struct Figure {
    std::vector<PointF> points;
    bool closed = false;
};

class Converter {
public:
    Converter(const Header& header, WindowsMetafileWriter& writer) : writer_(writer)
    {
        const double dpi = header.devicePixels.cx > 0 && header.deviceMicrometers.cx > 0
                               ? header.devicePixels.cx * 25400.0 / header.deviceMicrometers.cx
                           : header.devicePixels.cx > 0 && header.deviceMillimeters.cx > 0
                               ? header.devicePixels.cx * 25.4 / header.deviceMillimeters.cx
                               : 96.0;
        // The frame (0.01 mm) on the reference device.
        const auto device = [dpi](int32_t v) { return v * dpi / 2540.0; };
        const double left = device(std::min(header.frame.left, header.frame.right));
        const double top = device(std::min(header.frame.top, header.frame.bottom));
        const double right = device(std::max(header.frame.left, header.frame.right));
        const double bottom = device(std::max(header.frame.top, header.frame.bottom));
        originX_ = left;
        originY_ = top;
        // The whole drawing must fit in 16-bit coordinates, strokes past the frame included.
        double reach = std::max(right - left, bottom - top);
        const Rect& drawn = header.bounds;
        if (drawn.right > drawn.left || drawn.bottom > drawn.top)
            reach = std::max({reach, std::fabs(drawn.left - left), std::fabs(drawn.right - left),
                              std::fabs(drawn.top - top), std::fabs(drawn.bottom - top)});
        constexpr double limit = std::numeric_limits<int16_t>::max() - 1;
        double inch = std::clamp(std::round(dpi), 1.0, 32767.0);
        if (reach * inch / dpi > limit)
            inch = std::max(1.0, std::floor(limit * dpi / reach));
        unitsPerInch_ = static_cast<uint16_t>(inch);
        scale_ = inch / dpi;
        const Point low = Logical({left, top});
        const Point high = Logical({right, bottom});
        // A box without width or height would give a window no player can map.
        box_ = {low.x, low.y, std::max(high.x, low.x + 1), std::max(high.y, low.y + 1)};
    }

    const Rect& Box() const { return box_; }
    uint16_t UnitsPerInch() const { return unitsPerInch_; }

    void OnRecord(const Record& record)
    {
        switch (record.type) {
        case emr::ExtCreatePen:
        case emr::CreatePen:
            pens_[record.handle] = record.pen;
            break;
        case emr::CreateBrushIndirect:
            brushes_[record.handle] = record.brush;
            break;
        case emr::SelectObject:
            Select(record.handle);
            break;
        case emr::DeleteObject:
            pens_.erase(record.handle);
            brushes_.erase(record.handle);
            break;
        case kSetPolyFillModeEnhanced:
            if (record.parameters.size() >= 4)
                fillMode_ = record.parameters[0] | record.parameters[1] << 8;
            break;
        case emr::BeginPath:
            figures_.clear();
            break;
        case emr::MoveToEx:
            current_ = {double(record.point.x), double(record.point.y)};
            figures_.push_back({{current_}, false});
            break;
        case emr::PolylineTo:
        case emr::PolylineTo16:
            for (const Point& p : record.points)
                Continue({double(p.x), double(p.y)});
            break;
        case emr::PolyBezierTo:
        case emr::PolyBezierTo16:
            for (std::size_t i = 0; i + 3 <= record.points.size(); i += 3)
                Curve(record.points[i], record.points[i + 1], record.points[i + 2]);
            break;
        case emr::CloseFigure:
            if (!figures_.empty() && !figures_.back().closed) {
                figures_.back().closed = true;
                current_ = figures_.back().points.front();
            }
            break;
        case emr::FillPath:
        case emr::StrokePath:
        case emr::StrokeAndFillPath:
            Paint(record.type != emr::StrokePath, record.type != emr::FillPath);
            figures_.clear();
            break;
        case emr::StretchDIBits:
            Picture(record.blit);
            break;
        default:
            break; // mapping records: the reference device's units are drawn as they stand
        }
    }

private:
    Point Logical(PointF p) const
    {
        const auto whole = [](double v) {
            return static_cast<int32_t>(std::clamp(std::round(v), -32767.0, 32767.0));
        };
        return {whole((p.x - originX_) * scale_), whole((p.y - originY_) * scale_)};
    }

    Figure& Open()
    {
        if (figures_.empty() || figures_.back().closed)
            figures_.push_back({{current_}, false});
        return figures_.back();
    }

    void Continue(PointF p)
    {
        Open().points.push_back(p);
        current_ = p;
    }

    void Curve(const Point& c1, const Point& c2, const Point& end)
    {
        const PointF p0 = current_;
        const PointF p1{double(c1.x), double(c1.y)};
        const PointF p2{double(c2.x), double(c2.y)};
        const PointF p3{double(end.x), double(end.y)};
        const auto length = [](PointF a, PointF b) { return std::hypot(b.x - a.x, b.y - a.y); };
        // More lines for a longer curve, as it shows on the metafile's own grid.
        const double net = (length(p0, p1) + length(p1, p2) + length(p2, p3)) * scale_;
        const int steps = static_cast<int>(std::clamp(std::ceil(std::sqrt(net)), 1.0, 100.0));
        Figure& figure = Open();
        for (int i = 1; i <= steps; ++i) {
            const double t = double(i) / steps;
            const double u = 1.0 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            figure.points.push_back(
                {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
        }
        current_ = p3;
    }

    // A figure on the metafile's grid, without repeated points; a closed one without the
    // point that repeats its start. At most as many points as a record holds.
    std::vector<Point> OnGrid(const Figure& figure) const
    {
        std::vector<Point> points;
        for (const PointF& p : figure.points) {
            const Point q = Logical(p);
            if (points.empty() || q != points.back())
                points.push_back(q);
        }
        if (figure.closed && points.size() > 1 && points.back() == points.front())
            points.pop_back();
        if (points.size() > kMaxPoints) {
            // Evenly thinned, the last point kept.
            std::vector<Point> thinned;
            const double step = double(points.size() - 1) / double(kMaxPoints - 1);
            for (std::size_t i = 0; i < kMaxPoints; ++i)
                thinned.push_back(points[std::min(points.size() - 1, std::size_t(std::llround(i * step)))]);
            points = std::move(thinned);
        }
        return points;
    }

    void Picture(const Blit& blit)
    {
        if (!blit.dib)
            return;
        const Point a = Logical({double(blit.destination.x), double(blit.destination.y)});
        const Point b = Logical({double(blit.destination.x) + blit.destinationSize.cx,
                                 double(blit.destination.y) + blit.destinationSize.cy});
        const Rect d{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        if (d.right <= d.left || d.bottom <= d.top)
            return;
        writer_.StretchPicture(d, blit.source, blit.sourceSize, blit.dib->info, blit.dib->bits);
    }

    void Select(uint32_t handle)
    {
        if (handle == stock::NullPen) {
            pen_ = gdi::PenRecord{gdi::pen::Null, 0, 0, 0};
        } else if (handle == stock::NullBrush) {
            brush_ = gdi::BrushRecord{gdi::brush::Null, 0, 0};
        } else if (auto p = pens_.find(handle); p != pens_.end()) {
            pen_ = p->second;
        } else if (auto b = brushes_.find(handle); b != brushes_.end()) {
            brush_ = b->second;
        }
    }

    void UsePen(bool stroke)
    {
        if (!stroke || (pen_.style & gdi::pen::StyleMask) == gdi::pen::Null) {
            writer_.SelectPen(gdi::pen::Null, 0, 0);
            return;
        }
        const double width = std::clamp(std::round(pen_.width * scale_), 1.0, 32767.0);
        writer_.SelectPen(static_cast<uint16_t>(pen_.style & 0xFFFF), static_cast<int16_t>(width),
                          pen_.color);
    }

    void Paint(bool fill, bool stroke)
    {
        std::vector<std::vector<Point>> parts;
        std::vector<bool> closed;
        for (const Figure& figure : figures_) {
            std::vector<Point> points = OnGrid(figure);
            if (points.size() < 2)
                continue; // no line to draw, no area to fill
            parts.push_back(std::move(points));
            // Filling closes every figure.
            closed.push_back(fill || figure.closed);
        }
        if (parts.empty())
            return;
        UsePen(stroke);
        if (fill) {
            writer_.SelectBrush(static_cast<uint16_t>(brush_.style), brush_.color,
                                static_cast<int16_t>(brush_.hatch));
            writer_.SetPolyFillMode(fillMode_);
        } else {
            writer_.SelectBrush(gdi::brush::Null, 0, 0);
        }
        const bool allClosed = std::all_of(closed.begin(), closed.end(), [](bool c) { return c; });
        if (allClosed && parts.size() > 1) {
            std::vector<Point> points;
            std::vector<uint16_t> counts;
            for (const auto& part : parts) {
                points.insert(points.end(), part.begin(), part.end());
                counts.push_back(static_cast<uint16_t>(part.size()));
            }
            writer_.PolyPolygon(points, counts);
            return;
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (closed[i])
                writer_.Polygon(parts[i]);
            else
                writer_.Polyline(parts[i]);
        }
    }

    WindowsMetafileWriter& writer_;
    double originX_ = 0.0;
    double originY_ = 0.0;
    double scale_ = 1.0;
    uint16_t unitsPerInch_ = 0;
    Rect box_;
    std::map<uint32_t, gdi::PenRecord> pens_;
    std::map<uint32_t, gdi::BrushRecord> brushes_;
    gdi::PenRecord pen_;
    gdi::BrushRecord brush_;
    int fillMode_ = gdi::fill::Alternate;
    std::vector<Figure> figures_;
    PointF current_;
};

} // namespace

std::vector<uint8_t> ToWindowsMetafile(const Metafile& enhanced)
{
    WindowsMetafileWriter writer;
    Converter converter(enhanced.GetHeader(), writer);
    enhanced.Play([&converter](const Record& record) {
        converter.OnRecord(record);
        return true;
    });
    return writer.Finish(converter.Box(), converter.UnitsPerInch());
}

} // namespace plat::metafile
