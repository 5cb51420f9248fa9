#include "platform/metafile/EnhancedMetafileWriter.h"

#include "platform/metafile/MetafileRecord.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>

namespace plat::metafile {

namespace {

constexpr uint32_t kSignature = 0x464D4520; // " EMF"
constexpr uint32_t kVersion = 0x10000;
// The header up to and with the reference device's size in micrometres; the description
// follows it.
constexpr uint32_t kFixedHeaderSize = 108;
constexpr uint32_t kSetPolyFillMode = 19;
constexpr uint32_t kEndRecordSize = 20;

// Object slots: the header announces three, slot 0 being the metafile itself.
constexpr uint32_t kPenHandle = 1;
constexpr uint32_t kBrushHandle = 2;
constexpr uint16_t kHandleCount = 3;

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Set32(std::vector<uint8_t>& out, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void SetRect(std::vector<uint8_t>& out, std::size_t at, const Rect& r)
{
    Set32(out, at, static_cast<uint32_t>(r.left));
    Set32(out, at + 4, static_cast<uint32_t>(r.top));
    Set32(out, at + 8, static_cast<uint32_t>(r.right));
    Set32(out, at + 12, static_cast<uint32_t>(r.bottom));
}

std::array<uint32_t, 4> RectWords(const Rect& r)
{
    return {static_cast<uint32_t>(r.left), static_cast<uint32_t>(r.top), static_cast<uint32_t>(r.right),
            static_cast<uint32_t>(r.bottom)};
}

void Widen(Rect& r, bool& any, const Rect& other)
{
    if (!any) {
        r = other;
        any = true;
        return;
    }
    r.left = std::min(r.left, other.left);
    r.top = std::min(r.top, other.top);
    r.right = std::max(r.right, other.right);
    r.bottom = std::max(r.bottom, other.bottom);
}

int32_t Grow(int32_t v, int64_t by)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v + by, INT32_MIN, INT32_MAX));
}

} // namespace

EnhancedMetafileWriter::EnhancedMetafileWriter(Size devicePixels, Size deviceMicrometers,
                                               const std::string& description)
{
    const std::u16string text =
        QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size())).toStdU16String();
    const uint32_t descriptionCount = static_cast<uint32_t>(text.size() + 1);
    const uint32_t descriptionBytes = (descriptionCount * 2 + 3) / 4 * 4;
    const uint32_t headerSize = kFixedHeaderSize + descriptionBytes;

    Put32(bytes_, emr::Header);
    Put32(bytes_, headerSize);
    for (int i = 0; i < 8; ++i)
        Put32(bytes_, 0); // bounds and frame, set when the metafile ends
    Put32(bytes_, kSignature);
    Put32(bytes_, kVersion);
    Put32(bytes_, 0);                // total size, set when the metafile ends
    Put32(bytes_, 0);                // record count, likewise
    Put32(bytes_, kHandleCount);     // handles, and the reserved half word
    Put32(bytes_, descriptionCount); //
    Put32(bytes_, kFixedHeaderSize); // where the description is
    Put32(bytes_, 0);                // palette entries
    Put32(bytes_, static_cast<uint32_t>(devicePixels.cx));
    Put32(bytes_, static_cast<uint32_t>(devicePixels.cy));
    Put32(bytes_, static_cast<uint32_t>((deviceMicrometers.cx + 500) / 1000));
    Put32(bytes_, static_cast<uint32_t>((deviceMicrometers.cy + 500) / 1000));
    Put32(bytes_, 0); // pixel format size
    Put32(bytes_, 0); // pixel format offset
    Put32(bytes_, 0); // no OpenGL records
    Put32(bytes_, static_cast<uint32_t>(deviceMicrometers.cx));
    Put32(bytes_, static_cast<uint32_t>(deviceMicrometers.cy));
    for (char16_t c : text) {
        bytes_.push_back(static_cast<uint8_t>(c));
        bytes_.push_back(static_cast<uint8_t>(c >> 8));
    }
    bytes_.resize(headerSize, 0);
    recordCount_ = 1;

    // The default mapping, said outright: a player that carries its mapping over from an
    // earlier metafile must not stretch or move this one.
    const uint32_t textMode[] = {mapmode::Text};
    Record(emr::SetMapMode, textMode);
    const uint32_t origin[] = {0, 0};
    Record(emr::SetWindowOrgEx, origin);
    Record(emr::SetViewportOrgEx, origin);
    const float identity[] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    uint32_t transform[7];
    std::memcpy(transform, identity, sizeof identity);
    transform[6] = transformmode::Identity;
    Record(emr::ModifyWorldTransform, transform);
}

void EnhancedMetafileWriter::Record(uint32_t type, std::span<const uint32_t> parameters)
{
    Put32(bytes_, type);
    Put32(bytes_, static_cast<uint32_t>(8 + parameters.size() * 4));
    for (uint32_t value : parameters)
        Put32(bytes_, value);
    ++recordCount_;
}

void EnhancedMetafileWriter::ReplaceObject(uint32_t handle, uint32_t stockObject, uint32_t createType,
                                           std::span<const uint32_t> parameters)
{
    const bool created = handle == kPenHandle ? hasPen_ : hasBrush_;
    if (created) {
        // An object is deleted only once nothing holds it.
        const uint32_t stock[] = {stockObject};
        Record(emr::SelectObject, stock);
        const uint32_t old[] = {handle};
        Record(emr::DeleteObject, old);
    }
    Record(createType, parameters);
    const uint32_t select[] = {handle};
    Record(emr::SelectObject, select);
}

void EnhancedMetafileWriter::SelectPen(uint32_t style, uint32_t width, gdi::Color color)
{
    const bool geometric = width > 1;
    const uint32_t lineStyle = style & gdi::pen::StyleMask;
    uint32_t stored = lineStyle;
    if (geometric)
        stored |= gdi::pen::Geometric | (style & (gdi::pen::CapMask | gdi::pen::JoinMask));
    else
        width = 1;
    color &= 0xFFFFFF;
    if (hasPen_ && stored == penStyle_ && width == penWidth_ && color == penColor_)
        return;
    const uint32_t parameters[] = {kPenHandle,
                                   0,
                                   0,
                                   0,
                                   0, // no pattern picture
                                   stored,
                                   width,
                                   lineStyle == gdi::pen::Null ? 1u : 0u, // hollow or solid brush
                                   color,
                                   0,
                                   0}; // hatch, no custom dashes
    ReplaceObject(kPenHandle, stock::NullPen, emr::ExtCreatePen, parameters);
    hasPen_ = true;
    penStyle_ = stored;
    penWidth_ = width;
    penColor_ = color;
}

void EnhancedMetafileWriter::SelectBrush(const gdi::BrushRecord& brush)
{
    gdi::BrushRecord stored = brush;
    stored.color &= 0xFFFFFF;
    if (stored.style != gdi::brush::Hatched)
        stored.hatch = 0;
    if (hasBrush_ && stored == brush_)
        return;
    const uint32_t parameters[] = {kBrushHandle, stored.style, stored.color,
                                   static_cast<uint32_t>(stored.hatch)};
    ReplaceObject(kBrushHandle, stock::NullBrush, emr::CreateBrushIndirect, parameters);
    hasBrush_ = true;
    brush_ = stored;
}

void EnhancedMetafileWriter::SetPolyFillMode(int mode)
{
    if (mode == fillMode_)
        return;
    const uint32_t parameters[] = {static_cast<uint32_t>(mode)};
    Record(kSetPolyFillMode, parameters);
    fillMode_ = mode;
}

void EnhancedMetafileWriter::Cover(Point p)
{
    Widen(pathBounds_, pathCovered_, Rect{p.x, p.y, p.x, p.y});
}

void EnhancedMetafileWriter::BeginPath()
{
    Record(emr::BeginPath, {});
    pathCovered_ = false;
    pathBounds_ = {};
}

void EnhancedMetafileWriter::MoveTo(Point p)
{
    const uint32_t parameters[] = {static_cast<uint32_t>(p.x), static_cast<uint32_t>(p.y)};
    Record(emr::MoveToEx, parameters);
    Cover(p);
}

void EnhancedMetafileWriter::PolyRecord(uint32_t type, std::span<const Point> points)
{
    if (points.empty())
        return;
    Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
    bool any = true;
    for (const Point& p : points) {
        Widen(box, any, Rect{p.x, p.y, p.x, p.y});
        Cover(p);
    }
    std::vector<uint32_t> parameters;
    parameters.reserve(5 + points.size() * 2);
    for (uint32_t word : RectWords(box))
        parameters.push_back(word);
    parameters.push_back(static_cast<uint32_t>(points.size()));
    for (const Point& p : points) {
        parameters.push_back(static_cast<uint32_t>(p.x));
        parameters.push_back(static_cast<uint32_t>(p.y));
    }
    Record(type, parameters);
}

void EnhancedMetafileWriter::LinesTo(std::span<const Point> points)
{
    PolyRecord(emr::PolylineTo, points);
}

void EnhancedMetafileWriter::BeziersTo(std::span<const Point> points)
{
    PolyRecord(emr::PolyBezierTo, points.first(points.size() / 3 * 3));
}

void EnhancedMetafileWriter::CloseFigure()
{
    Record(emr::CloseFigure, {});
}

void EnhancedMetafileWriter::EndPath(bool fill, bool stroke)
{
    Record(emr::EndPath, {});
    Rect box = pathBounds_;
    if (stroke && hasPen_ && (penStyle_ & gdi::pen::StyleMask) != gdi::pen::Null) {
        const int64_t margin = (int64_t{penWidth_} + 1) / 2;
        box = {Grow(box.left, -margin), Grow(box.top, -margin), Grow(box.right, margin),
               Grow(box.bottom, margin)};
    }
    const auto words = RectWords(box);
    const uint32_t type = fill && stroke ? emr::StrokeAndFillPath : fill ? emr::FillPath : emr::StrokePath;
    Record(type, words);
    if (pathCovered_)
        Widen(drawnBounds_, drawn_, box);
}

void EnhancedMetafileWriter::StretchPicture(const Rect& destination, int32_t width, int32_t height,
                                            std::span<const uint8_t> rows, std::size_t stride)
{
    const Rect d{std::min(destination.left, destination.right), std::min(destination.top, destination.bottom),
                 std::max(destination.left, destination.right), std::max(destination.top, destination.bottom)};
    if (width <= 0 || height <= 0 || d.right <= d.left || d.bottom <= d.top ||
        stride < std::size_t(width) * 3 || rows.size() < stride * std::size_t(height - 1) + std::size_t(width) * 3)
        return;
    // The bits are stored bottom row first, each row padded to four bytes.
    const std::size_t rowBytes = (std::size_t(width) * 3 + 3) / 4 * 4;
    const std::size_t bitsBytes = rowBytes * std::size_t(height);
    if (bitsBytes > 0x7FFF0000u)
        return;
    constexpr uint32_t kFixedSize = 80;
    constexpr uint32_t kInfoSize = 40;
    const uint32_t size = kFixedSize + kInfoSize + static_cast<uint32_t>(bitsBytes);
    Put32(bytes_, emr::StretchDIBits);
    Put32(bytes_, size);
    // Bounds are inclusive.
    for (uint32_t word : RectWords(Rect{d.left, d.top, d.right - 1, d.bottom - 1}))
        Put32(bytes_, word);
    Put32(bytes_, static_cast<uint32_t>(d.left));
    Put32(bytes_, static_cast<uint32_t>(d.top));
    Put32(bytes_, 0); // source x, y
    Put32(bytes_, 0);
    Put32(bytes_, static_cast<uint32_t>(width));
    Put32(bytes_, static_cast<uint32_t>(height));
    Put32(bytes_, kFixedSize); // information block
    Put32(bytes_, kInfoSize);
    Put32(bytes_, kFixedSize + kInfoSize); // bits
    Put32(bytes_, static_cast<uint32_t>(bitsBytes));
    Put32(bytes_, 0);          // colours are RGB values
    Put32(bytes_, 0x00CC0020); // SRCCOPY
    Put32(bytes_, static_cast<uint32_t>(d.right - d.left));
    Put32(bytes_, static_cast<uint32_t>(d.bottom - d.top));
    // The information header: a 24-bit picture, uncompressed, bottom row first.
    Put32(bytes_, kInfoSize);
    Put32(bytes_, static_cast<uint32_t>(width));
    Put32(bytes_, static_cast<uint32_t>(height));
    Put32(bytes_, 1 | 24u << 16); // planes, bits per pixel
    Put32(bytes_, 0);             // no compression
    Put32(bytes_, static_cast<uint32_t>(bitsBytes));
    for (int i = 0; i < 4; ++i)
        Put32(bytes_, 0); // resolution, colours used and important
    for (int32_t y = height - 1; y >= 0; --y) {
        const uint8_t* row = rows.data() + stride * std::size_t(y);
        bytes_.insert(bytes_.end(), row, row + std::size_t(width) * 3);
        bytes_.resize(bytes_.size() + rowBytes - std::size_t(width) * 3, 0);
    }
    ++recordCount_;
    Widen(drawnBounds_, drawn_, Rect{d.left, d.top, d.right - 1, d.bottom - 1});
}

Rect EnhancedMetafileWriter::DrawnBounds() const
{
    return drawn_ ? drawnBounds_ : Rect{};
}

std::vector<uint8_t> EnhancedMetafileWriter::Finish(const Rect& frame)
{
    const uint32_t end[] = {0, 16, kEndRecordSize}; // no palette; the size of this record
    Record(emr::Eof, end);
    std::vector<uint8_t> out = std::move(bytes_);
    bytes_.clear();
    SetRect(out, 8, DrawnBounds());
    SetRect(out, 24, frame);
    Set32(out, 48, static_cast<uint32_t>(out.size()));
    Set32(out, 52, recordCount_);
    return out;
}

} // namespace plat::metafile
