// Kerning pairs and glyph outlines of a resolved font.

#include "platform/fontservice/FontService.h"

#include "platform/fontservice/FontServiceFaces.h"
#include "platform/fontservice/SfntKerning.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace plat::fontservice {

using namespace detail;

namespace {

// Asks twice: with a null buffer and length 0 FreeType only reports the table's size, then the
// second call fills a buffer of that size. A missing table, an empty one and a failed read all
// give an empty vector, so the caller needs no separate error path.
std::vector<uint8_t> LoadTable(FT_Face face, FT_ULong tag)
{
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0)
        return {};
    std::vector<uint8_t> bytes(length);
    if (FT_Load_Sfnt_Table(face, tag, 0, bytes.data(), &length) != 0)
        return {};
    return bytes;
}

// The face's pairs by code, in font units, read once.
const std::vector<KerningPair>& KerningOf(Face& face)
{
    // The pairs stay in font units and belong to the face, so one reading serves every size;
    // GetKerningPairs applies the scale.
    if (face.kerningRead)
        return face.kerning;
    // Set before the reading, so that a face without any pairs is not searched again on every
    // call.
    face.kerningRead = true;
    std::vector<uint16_t> wanted;
    std::multimap<uint32_t, uint16_t> codesOfGlyph;
    for (uint32_t code = 0; code < 256; ++code) {
        const uint32_t glyph = face.glyphOfCode[code];
        // Glyph 0 is the missing-glyph box, which would lend its kerning to every code the face
        // lacks. Indices above 0xFFFF do not fit the 16-bit glyph numbers passed on here.
        if (glyph == 0 || glyph > 0xFFFF)
            continue;
        wanted.push_back(static_cast<uint16_t>(glyph));
        codesOfGlyph.emplace(glyph, static_cast<uint16_t>(code));
    }
    // The 'kern' table first, as the system's own text does; a face without one (or whose
    // table holds only kinds of subtables read nowhere here) kerns through GPOS.
    std::vector<GlyphKerning> glyphPairs = ReadKernTable(LoadTable(face.ft.get(), TTAG_kern), wanted);
    if (glyphPairs.empty())
        glyphPairs = ReadGposKerning(LoadTable(face.ft.get(), TTAG_GPOS), wanted);
    for (const GlyphKerning& pair : glyphPairs) {
        // Several codes may share one glyph, so a glyph pair becomes every combination of its
        // codes: two codes on the left glyph and one on the right give two pairs. A glyph without
        // a code gives an empty range and adds nothing.
        auto [leftFrom, leftTo] = codesOfGlyph.equal_range(pair.left);
        for (auto left = leftFrom; left != leftTo; ++left) {
            auto [rightFrom, rightTo] = codesOfGlyph.equal_range(pair.right);
            for (auto right = rightFrom; right != rightTo; ++right)
                face.kerning.push_back({left->second, right->second, pair.amount});
        }
    }
    // The pairs arrive in the order of the glyph tables, which need not follow the codes.
    // GetKerningPairs keeps the order made here.
    std::sort(face.kerning.begin(), face.kerning.end(), [](const KerningPair& a, const KerningPair& b) {
        return std::tie(a.first, a.second) < std::tie(b.first, b.second);
    });
    return face.kerning;
}

} // namespace

// The lock is held to the end because both the resolved font and the face's pair list are shared
// state; the caller gets its own scaled copy.
std::vector<KerningPair> GetKerningPairs(const gdi::FontRecord& font)
{
    auto lock = ServiceLock();
    const SizedFont* sized = Resolve(font);
    if (!sized)
        return {};
    std::vector<KerningPair> pairs;
    for (const KerningPair& pair : KerningOf(*sized->face)) {
        // Kerning moves along the line, hence the horizontal scale. An amount can round away at
        // small sizes: -40 font units at a scale of 0.01 is -0.4, becomes 0 and is dropped.
        const int32_t amount = Scaled(pair.amount, sized->scaleX);
        if (amount != 0)
            pairs.push_back({pair.first, pair.second, amount});
    }
    return pairs;
}

// Rounds to the nearest 1/65536 and holds values outside the 32-bit range at its ends, so 40000
// becomes 32767 + 65535/65536 instead of wrapping round.
Fixed ToFixed(double v)
{
    const double scaled = std::clamp(std::round(v * 65536.0), -2147483648.0, 2147483647.0);
    const auto whole = static_cast<int32_t>(scaled);
    Fixed f;
    // The fraction counts upward from the floor, for negative values too: -0.25 is -16384 in
    // 65536ths, which splits into value -1 and fract 49152, and FromFixed gives -1 + 0.75 = -0.25.
    f.fract = static_cast<uint16_t>(static_cast<uint32_t>(whole) & 0xFFFF);
    f.value = static_cast<int16_t>(whole >> 16);
    return f;
}

double FromFixed(Fixed f)
{
    return f.value + f.fract / 65536.0;
}

namespace {

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

Vec Mid(Vec a, Vec b)
{
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

// Builds the outline records and the bounds of what they draw.
class OutlineWriter {
public:
    // Call order: StartContour, then the drawing calls, then CloseContour, for each contour, and
    // Finish once at the end. The size written here as 0 is filled in by FinishContour, when the
    // contour's length is known.
    void StartContour(Vec start)
    {
        FinishContour();
        contourStart_ = bytes_.size();
        Put32(0);
        Put32(outline::PolygonType);
        PutPoint(start);
        current_ = start;
        start_ = start;
        Include(start);
        recordStart_ = npos;
    }
    void LineTo(Vec p)
    {
        // Drops lines of no length. CloseContour relies on this: a contour that already ended at
        // its start gets no extra point. The comparison is exact, so the closing point must be the
        // very value given to StartContour.
        if (p.x == current_.x && p.y == current_.y)
            return;
        OpenRecord(outline::PrimLine);
        AddPoint(p);
        current_ = p;
    }
    // A quadratic spline record: the controls, then the end point; successive pieces meet at
    // the midpoints of the controls.
    void SplineTo(const std::vector<Vec>& controls, Vec end)
    {
        // Closes an open spline record as well, since OpenRecord would otherwise continue it and
        // the end point of the earlier spline would be read as a control.
        CloseRecord();
        OpenRecord(outline::PrimQSpline);
        Vec from = current_;
        for (std::size_t k = 0; k < controls.size(); ++k) {
            // Follows the pieces a reader of the record will draw, for the bounds only; the
            // midpoints are implied and not stored. Three controls and an end make four stored
            // points and three pieces.
            const Vec pieceEnd = k + 1 < controls.size() ? Mid(controls[k], controls[k + 1]) : end;
            IncludeQuadratic(from, controls[k], pieceEnd);
            AddPoint(controls[k]);
            from = pieceEnd;
        }
        AddPoint(end);
        CloseRecord();
        current_ = end;
    }
    // A cubic piece as quadratic pieces within the tolerance: the cubic is cut into n equal
    // parts, each replaced by the quadratic through its ends whose control is the mean of the
    // two tangent intersections' estimates; the error of that replacement is bounded by
    // sqrt(3) / 36 times the size of the cubic's third difference, which shrinks as 1 / n^3.
    void CubicTo(Vec c1, Vec c2, Vec end, double tolerance)
    {
        const Vec p0 = current_;
        const double dx = end.x - 3.0 * c2.x + 3.0 * c1.x - p0.x;
        const double dy = end.y - 3.0 * c2.y + 3.0 * c1.y - p0.y;
        const double error = std::sqrt(3.0) / 36.0 * std::hypot(dx, dy);
        // Cutting into n parts divides the error by n cubed, hence the cube root. A third
        // difference of 100 units gives an error of about 4.81; over a tolerance of 1/128 that is
        // about 616, its cube root about 8.5, so 9 pieces.
        int pieces = std::max(1, static_cast<int>(std::ceil(std::cbrt(error / tolerance))));
        // Bounds the output for very large outlines. With a tolerance of 1/128, 64 pieces are
        // enough up to an undivided error of 2048 units.
        pieces = std::min(pieces, 64);
        auto at = [&](double t) {
            const double u = 1.0 - t;
            return Vec{u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * end.x,
                       u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * end.y};
        };
        auto derivative = [&](double t) {
            const double u = 1.0 - t;
            return Vec{3 * u * u * (c1.x - p0.x) + 6 * u * t * (c2.x - c1.x) + 3 * t * t * (end.x - c2.x),
                       3 * u * u * (c1.y - p0.y) + 6 * u * t * (c2.y - c1.y) + 3 * t * t * (end.y - c2.y)};
        };
        for (int i = 0; i < pieces; ++i) {
            const double t0 = double(i) / pieces;
            const double t1 = double(i + 1) / pieces;
            // A cubic's end tangent is three times the step to its nearest control, so a third of
            // the parameter interval times the derivative leads from each end to the sub-cubic's
            // control.
            const double h = (t1 - t0) / 3.0;
            const Vec a = i == 0 ? p0 : at(t0);
            const Vec b = i + 1 == pieces ? end : at(t1);
            const Vec d0 = derivative(t0);
            const Vec d1 = derivative(t1);
            // The sub-cubic's controls, and the quadratic control from them.
            const Vec q1{a.x + h * d0.x, a.y + h * d0.y};
            const Vec q2{b.x - h * d1.x, b.y - h * d1.y};
            // Averages the estimates (3 q1 - a) / 2 and (3 q2 - b) / 2. They agree when the part
            // is really a quadratic: ends 0 and 6 with controls 2 and 4 give (18 - 6) / 4 = 3.
            const Vec control{(3.0 * (q1.x + q2.x) - a.x - b.x) / 4.0,
                              (3.0 * (q1.y + q2.y) - a.y - b.y) / 4.0};
            SplineTo({control}, b);
        }
    }
    void CloseContour() { LineTo(start_); }

    // Hands the bytes over, so the writer must not be drawn to afterwards; the bounds remain
    // readable, and MakeOutline reads them after this call.
    std::vector<uint8_t> Finish()
    {
        FinishContour();
        return std::move(bytes_);
    }
    bool Empty() const { return !hasBounds_; }
    double XMin() const { return xMin_; }
    double XMax() const { return xMax_; }
    double YMin() const { return yMin_; }
    double YMax() const { return yMax_; }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Written byte by byte, so the layout is little-endian whatever the machine's own order.
    void Put16(uint16_t v)
    {
        bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void Put32(uint32_t v)
    {
        Put16(static_cast<uint16_t>(v & 0xFFFF));
        Put16(static_cast<uint16_t>(v >> 16));
    }
    // The fraction goes before the whole part, matching the member order of Fixed.
    void PutPoint(Vec p)
    {
        for (const Fixed f : {ToFixed(p.x), ToFixed(p.y)}) {
            Put16(f.fract);
            Put16(static_cast<uint16_t>(f.value));
        }
    }
    void Set16(std::size_t at, uint16_t v)
    {
        bytes_[at] = static_cast<uint8_t>(v & 0xFF);
        bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    // Successive lines share one record, as long as nothing of another type comes between. The
    // count is written as 0 and set by CloseRecord.
    void OpenRecord(uint16_t type)
    {
        if (recordStart_ != npos && recordType_ == type)
            return;
        CloseRecord();
        recordStart_ = bytes_.size();
        recordType_ = type;
        recordCount_ = 0;
        Put16(type);
        Put16(0);
    }
    void AddPoint(Vec p)
    {
        PutPoint(p);
        ++recordCount_;
        // Spline controls usually lie off the curve and would make the box too large; SplineTo
        // adds the bounds of its pieces itself.
        if (recordType_ == outline::PrimLine)
            Include(p);
    }
    void CloseRecord()
    {
        if (recordStart_ == npos)
            return;
        Set16(recordStart_ + 2, recordCount_);
        recordStart_ = npos;
    }
    // Does nothing when no contour is open, so the first StartContour and an empty glyph's Finish
    // may call it. The size covers the header: a triangle of three lines takes 16 + 4 + 3 * 8 = 44
    // bytes.
    void FinishContour()
    {
        CloseRecord();
        if (contourStart_ == npos)
            return;
        const auto size = static_cast<uint32_t>(bytes_.size() - contourStart_);
        for (int i = 0; i < 4; ++i)
            bytes_[contourStart_ + i] = static_cast<uint8_t>(size >> (8 * i));
        contourStart_ = npos;
    }
    void Include(Vec p)
    {
        if (!hasBounds_) {
            xMin_ = xMax_ = p.x;
            yMin_ = yMax_ = p.y;
            hasBounds_ = true;
            return;
        }
        xMin_ = std::min(xMin_, p.x);
        xMax_ = std::max(xMax_, p.x);
        yMin_ = std::min(yMin_, p.y);
        yMax_ = std::max(yMax_, p.y);
    }
    // The ends and, where the curve turns back within the piece, its extreme point.
    void IncludeQuadratic(Vec a, Vec c, Vec b)
    {
        Include(a);
        Include(b);
        auto extreme = [](double p0, double p1, double p2, double& t) {
            const double denominator = p0 - 2.0 * p1 + p2;
            if (denominator == 0.0)
                return false;
            t = (p0 - p1) / denominator;
            return t > 0.0 && t < 1.0;
        };
        double t = 0.0;
        for (int axis = 0; axis < 2; ++axis) {
            const bool found = axis == 0 ? extreme(a.x, c.x, b.x, t) : extreme(a.y, c.y, b.y, t);
            if (found) {
                const double u = 1.0 - t;
                Include({u * u * a.x + 2 * u * t * c.x + t * t * b.x,
                         u * u * a.y + 2 * u * t * c.y + t * t * b.y});
            }
        }
    }

    std::vector<uint8_t> bytes_;
    // Offsets into bytes_ rather than pointers, because the vector may move as it grows; npos
    // means that no contour or record is open.
    std::size_t contourStart_ = npos;
    std::size_t recordStart_ = npos;
    uint16_t recordType_ = 0;
    uint16_t recordCount_ = 0;
    Vec current_;
    Vec start_;
    bool hasBounds_ = false;
    double xMin_ = 0, xMax_ = 0, yMin_ = 0, yMax_ = 0;
};

// Writes the glyph's contours through the transform `map` (font units to output units).
template <typename Map> void WriteGlyph(const RawGlyph& glyph, const Map& map, OutlineWriter& writer)
{
    using Kind = RawGlyph::Kind;
    // Points are transformed before any curve is converted, so the cubic tolerance below is in
    // output units. The map is linear, so midpoints stay midpoints and conic splines remain exact.
    for (const RawGlyph::Contour& contour : glyph.contours) {
        const std::size_t count = contour.x.size();
        // The contour as points from an on-curve start, ending back at that start.
        std::vector<Vec> points;
        std::vector<Kind> kinds;
        std::size_t first = count;
        for (std::size_t i = 0; i < count; ++i)
            if (contour.kinds[i] == Kind::On) {
                first = i;
                break;
            }
        if (first == count) {
            // Only conic controls: the contour starts at the midpoint of the last and first.
            const Vec start =
                map(Mid({contour.x[count - 1], contour.y[count - 1]}, {contour.x[0], contour.y[0]}));
            points.push_back(start);
            kinds.push_back(Kind::On);
            for (std::size_t i = 0; i < count; ++i) {
                points.push_back(map(Vec{contour.x[i], contour.y[i]}));
                kinds.push_back(contour.kinds[i]);
            }
            points.push_back(start);
            kinds.push_back(Kind::On);
        } else {
            // Runs one step past the count to repeat the start: with four points and the first
            // on-curve one at index 1, the order is 1, 2, 3, 0, 1.
            for (std::size_t k = 0; k <= count; ++k) {
                const std::size_t i = (first + k) % count;
                points.push_back(map(Vec{contour.x[i], contour.y[i]}));
                kinds.push_back(contour.kinds[i]);
            }
        }
        writer.StartContour(points[0]);
        std::size_t i = 1;
        while (i < points.size()) {
            if (kinds[i] == Kind::On) {
                writer.LineTo(points[i]);
                ++i;
            } else if (kinds[i] == Kind::Conic) {
                std::vector<Vec> controls;
                // A whole run of conic controls goes into one record, whose implied on-curve
                // midpoints are the same as in the stored glyph.
                while (i < points.size() && kinds[i] == Kind::Conic)
                    controls.push_back(points[i++]);
                // The closing start point is on the curve, so an end is always there.
                const Vec end = i < points.size() ? points[i++] : points[0];
                writer.SplineTo(controls, end);
            } else {
                const Vec c1 = points[i];
                const Vec c2 = i + 1 < points.size() ? points[i + 1] : points[0];
                const Vec end = i + 2 < points.size() ? points[i + 2] : points[0];
                writer.CubicTo(c1, c2, end, 1.0 / 128.0);
                i += 3;
            }
        }
        writer.CloseContour();
    }
}

// The caller must hold the service lock and copy what it needs before releasing it: the result
// points into the face's cache, which a later call may empty. Null stands for every failure.
const CachedOutline* MakeOutline(const gdi::FontRecord& font, uint32_t code, const Mat2& transform)
{
    const SizedFont* sized = Resolve(font);
    if (!sized)
        return nullptr;
    Face& face = *sized->face;
    uint32_t glyph = 0;
    if (!GlyphOfCode(face, code, glyph))
        return nullptr;
    const double m11 = FromFixed(transform.m11), m12 = FromFixed(transform.m12);
    const double m21 = FromFixed(transform.m21), m22 = FromFixed(transform.m22);
    // A singular transform would flatten the glyph to a line or a point. Mirroring has a negative
    // determinant and is accepted.
    if (m11 * m22 - m12 * m21 == 0.0)
        return nullptr;
    auto& cache = face.outlines;
    // The scales are part of the key because the outlines belong to the face, which records of
    // different sizes share. The glyph is used rather than the code, so codes with the same glyph
    // share one outline.
    auto key =
        std::make_tuple(sized->scaleX, sized->scaleY,
                        std::string(reinterpret_cast<const char*>(&transform), sizeof transform), glyph);
    if (auto found = cache.find(key); found != cache.end())
        return &found->second;
    const RawGlyph* raw = LoadRawGlyph(face, glyph);
    if (!raw)
        return nullptr;
    const double sx = sized->scaleX, sy = sized->scaleY;
    auto map = [&](Vec p) {
        const double x = p.x * sx, y = p.y * sy;
        return Vec{m11 * x + m21 * y, m12 * x + m22 * y};
    };
    OutlineWriter writer;
    WriteGlyph(*raw, map, writer);
    CachedOutline made;
    made.bytes = writer.Finish();
    GlyphMetrics& gm = made.metrics;
    if (writer.Empty()) {
        // A glyph without contours still reports a box of one by one unit, while its byte size is
        // 0.
        gm.blackBoxX = gm.blackBoxY = 1;
        gm.originX = gm.originY = 0;
    } else {
        // The box grows outward to whole units, as a device's pixels would.
        const double left = std::floor(writer.XMin()), right = std::ceil(writer.XMax());
        const double bottom = std::floor(writer.YMin()), top = std::ceil(writer.YMax());
        gm.blackBoxX = static_cast<uint32_t>(std::max(1.0, std::min(right - left, 4294967295.0)));
        gm.blackBoxY = static_cast<uint32_t>(std::max(1.0, std::min(top - bottom, 4294967295.0)));
        gm.originX = static_cast<int32_t>(std::clamp(left, -2147483648.0, 2147483647.0));
        // The origin is the box's upper left corner, and y points up, so this is the top edge.
        gm.originY = static_cast<int32_t>(std::clamp(top, -2147483648.0, 2147483647.0));
    }
    const double advance = raw->advance * sx;
    // The advance is the vector (advance, 0) sent through the transform: with m11 = 0 and m12 = 1
    // it lies wholly in cellIncY. Both parts are held to the 16-bit range of the fields.
    gm.cellIncX = static_cast<int16_t>(std::clamp(std::round(m11 * advance), -32768.0, 32767.0));
    gm.cellIncY = static_cast<int16_t>(std::clamp(std::round(m12 * advance), -32768.0, 32767.0));
    // Emptied before the new entry goes in, so the pointer returned below stays valid.
    if (cache.size() > 20000)
        cache.clear();
    return &(cache[std::move(key)] = std::move(made));
}

} // namespace

uint32_t GetGlyphOutline(const gdi::FontRecord& font, uint32_t code, GlyphMetrics& metrics,
                         uint32_t bufferSize, void* buffer, const Mat2& transform)
{
    auto lock = ServiceLock();
    const CachedOutline* made = MakeOutline(font, code, transform);
    if (!made)
        return GdiError;
    // Filled before the buffer is checked, so a buffer that is too small still yields the metrics;
    // when no outline can be made they are left untouched.
    metrics = made->metrics;
    const auto size = static_cast<uint32_t>(made->bytes.size());
    if (!buffer || bufferSize == 0)
        return size;
    if (bufferSize < size)
        return GdiError;
    std::memcpy(buffer, made->bytes.data(), size);
    return size;
}

bool GetGlyphOutline(const gdi::FontRecord& font, uint32_t code, const Mat2& transform, GlyphMetrics& metrics,
                     std::vector<uint8_t>& bytes)
{
    // Emptied before anything can fail, so after false the vector holds no outline of an earlier
    // call.
    bytes.clear();
    auto lock = ServiceLock();
    const CachedOutline* made = MakeOutline(font, code, transform);
    if (!made)
        return false;
    metrics = made->metrics;
    bytes = made->bytes;
    return true;
}

} // namespace plat::fontservice
