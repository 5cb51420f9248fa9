// DXF entities into elements: lines, arcs, circles, texts, polylines with their bulges and
// single-piece splines. Coordinates are inches, 10000 document units each. Colour numbers are
// read through the pen table of the HP-GL files, as the writer writes them.

#include "geometry/Units.h"
#include "io/CDxf.h"

#include "io/CommandFileSupport.h"
#include "platform/text/Text.h"

#include "elements/CoordinateLimit.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "geometry/GeoMath.h"
#include "platform/fontservice/FontFiles.h"
#include "platform/fontservice/FontService.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>

namespace {

// Arcs whose ends lie this close (document units) are too short to keep.
constexpr double ShortestChord = 10.0;

// Group values are numbers in the C form whatever the user's locale; a malformed one counts
// as its longest valid start, or 0. Infinities and NaN are kept, so that the range checks
// leave their entity out.
double Real(const std::string& value)
{
    double result = 0.0;
    return plat::text::ParseDouble(value, result) ? result : 0.0;
}

int32_t Integer(const std::string& value)
{
    return ParseWholeToken(value);
}

IPoint Truncated(double x, double y)
{
    return {TruncateToInt(x), TruncateToInt(y)};
}

IPoint Rounded(double x, double y)
{
    return {RoundToInt(x * DocUnitsPerInch), RoundToInt(y * DocUnitsPerInch)};
}

// Appends a polyline vertex: a move for the first, else the bulge arc from the previous vertex
// or a line.
void AddVertex(EPath& path, bool first, double previousX, double previousY, double previousBulge, double x,
               double y)
{
    if (first) {
        path.m_kinds.push_back(PathMoveTo);
        path.m_points.push_back(Rounded(x, y));
    } else if (previousBulge != 0.0) {
        CDxf::AddBulgeArc(previousX, previousY, x, y, previousBulge, path);
    } else {
        path.m_kinds.push_back(PathLineTo);
        path.m_points.push_back(Rounded(x, y));
    }
}

// A closed polyline: the closing bulge (the last vertex's) or a line back to the first point.
void ClosePolyline(EPath& path, double lastX, double lastY, double firstX, double firstY, double lastBulge)
{
    if (path.m_points.empty())
        return;
    if (lastBulge != 0.0)
        CDxf::AddBulgeArc(lastX, lastY, firstX, firstY, lastBulge, path);
    path.m_closed = 1;
    const IPoint first = path.m_points.front(), last = path.m_points.back();
    if (std::abs(int64_t{last.x} - first.x) + std::abs(int64_t{last.y} - first.y) > 1) {
        path.m_kinds.push_back(PathLineTo);
        path.m_points.push_back(first);
    }
}

} // namespace

double CDxf::InchesPerUnit(int32_t code)
{
    // The codes of the DXF reference: 1 inches, 2 feet, 3 miles, 4 mm, 5 cm, 6 m, 7 km,
    // 8 microinches, 9 mils, 10 yards, 11 angstroms, 12 nanometres, 13 microns, 14 decimetres,
    // 15 decametres, 16 hectometres, 17 gigametres, 18 astronomical units, 19 light years,
    // 20 parsecs, 21 to 24 the US survey foot, inch, yard and mile.
    constexpr double mm = 1.0 / 25.4;
    constexpr double surveyFoot = 1200.0 / 3937.0 * 1000.0 * mm;
    static const double inches[] = {
        0.0,       1.0,        12.0,       63360.0,     mm,           10 * mm,    1e3 * mm,
        1e6 * mm,  1e-6,       1e-3,       36.0,        1e-7 * mm,    1e-6 * mm,  1e-3 * mm,
        1e2 * mm,  1e4 * mm,   1e5 * mm,   1e12 * mm,   1.495978707e14 * mm,   9.4607304725808e18 * mm,
        3.0856775814913673e19 * mm,        surveyFoot,  surveyFoot / 12.0,     surveyFoot * 3.0,
        surveyFoot * 5280.0};
    if (code < 0 || code >= static_cast<int32_t>(std::size(inches)))
        return 0.0;
    return inches[code];
}

double CDxf::Length() const
{
    return Real(m_value) * inchesPerUnit;
}

bool CDxf::IsDrawable(double inches)
{
    return std::isfinite(inches) && std::fabs(inches * DocUnitsPerInch) <= CoordinateLimit / 4;
}

void CDxf::SetColour(EPath& path, int32_t number)
{
    path.SetPenColor(PenToColor(number), 0);
}

namespace {

// The standard colour index of drawing exchange files, which layers use: 1 to 9 the named
// colours (7, white on a dark screen, is black on paper), 10 to 249 24 hues in 5 shades at
// full and half saturation, 250 to 255 greys.
plat::gdi::Color StandardIndexColour(int32_t index)
{
    const auto rgb = [](int r, int g, int b) {
        return static_cast<plat::gdi::Color>(r | (g << 8) | (b << 16));
    };
    static const plat::gdi::Color named[10] = {rgb(0, 0, 0),     rgb(255, 0, 0),   rgb(255, 255, 0),
                                               rgb(0, 255, 0),   rgb(0, 255, 255), rgb(0, 0, 255),
                                               rgb(255, 0, 255), rgb(0, 0, 0),     rgb(128, 128, 128),
                                               rgb(192, 192, 192)};
    if (index >= 0 && index <= 9)
        return named[index];
    if (index >= 250 && index <= 255) {
        static const int greys[6] = {51, 80, 105, 130, 190, 255};
        const int g = greys[index - 250];
        return rgb(g, g, g);
    }
    if (index < 10 || index > 255)
        return rgb(0, 0, 0);
    const double hue = ((index - 10) / 10) * 15.0;
    const int shade = (index % 10) / 2;
    static const double values[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
    const double value = values[shade];
    const double saturation = (index % 2) ? 0.5 : 1.0;
    const double h = hue / 60.0;
    const double c = value * saturation;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    if (h < 1) r = c, g = x;
    else if (h < 2) r = x, g = c;
    else if (h < 3) g = c, b = x;
    else if (h < 4) g = x, b = c;
    else if (h < 5) r = x, b = c;
    else r = c, b = x;
    const double m = value - c;
    const auto channel = [&](double v) { return static_cast<int>(std::lround((v + m) * 255.0)); };
    return rgb(channel(r), channel(g), channel(b));
}

plat::gdi::Color FromRgb(int32_t rgb)
{
    return static_cast<plat::gdi::Color>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

} // namespace

int64_t CDxf::EntityColour(int32_t fallbackNumber) const
{
    if (m_entityTrueColour >= 0)
        return FromRgb(m_entityTrueColour);
    if (m_entityColour != 256)
        return PenToColor(m_entityColour);
    // By layer: the layer table's colour of the entity's layer ("0" when it names none).
    const std::string& layer = m_entityLayer.empty() ? std::string("0") : m_entityLayer;
    for (const auto& [name, colour] : m_layers)
        if (name == layer)
            return colour.trueColour >= 0 ? FromRgb(colour.trueColour) : StandardIndexColour(colour.number);
    if (fallbackNumber < 0)
        return -1;
    return PenToColor(fallbackNumber);
}

void CDxf::SetEntityLook(SElem& element, int32_t fallbackNumber, bool filled)
{
    const int64_t colour = EntityColour(fallbackNumber);
    if (colour >= 0)
        element.SetPenColor(static_cast<plat::gdi::Color>(colour), 0);
    if (filled) {
        element.SetBrushStyle(plat::gdi::brush::Solid, 0);
        element.SetBrushColor(element.GetPenColor(), 0);
    } else {
        element.SetBrushStyle(plat::gdi::brush::Null, 0);
    }
}

void CDxf::AddCircle(EPicture& group, double left, double top, double right, double bottom, int32_t colour)
{
    const int32_t x0 = RoundToInt(left), y0 = RoundToInt(top), x1 = RoundToInt(right),
                  y1 = RoundToInt(bottom);
    ECircle circle(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    SetEntityLook(circle, colour, false);
    group.AddChildCopy(circle, nullptr);
}

void CDxf::ParseLine(EPath& path)
{
    ResetEntityColour();
    // Start x, start y, end x, end y, and which of them the entity gave.
    double values[4] = {};
    bool given[4] = {};
    const char* const codes[4] = {"10", "20", "11", "21"};
    while (Next() && m_code != "0") {
        if (NoteColourPair())
            continue;
        for (int i = 0; i < 4; ++i)
            if (m_code == codes[i])
                values[i] = Length(), given[i] = true;
    }
    for (int i = 0; i < 4; ++i)
        if (!given[i] || !IsDrawable(values[i]))
            return;
    SetEntityLook(path, 0, false);
    path.m_kinds.assign({PathMoveTo, PathLineTo});
    path.m_points.assign({Truncated(values[0] * DocUnitsPerInch, values[1] * DocUnitsPerInch),
                          Truncated(values[2] * DocUnitsPerInch, values[3] * DocUnitsPerInch)});
}

void CDxf::ParseArc(EPicture& group, EPath& path)
{
    ResetEntityColour();
    double cx = 0.0, cy = 0.0, r = 0.0, a0 = 0.0, a1 = 0.0;
    bool hasStart = false, hasEnd = false;
    while (Next() && m_code != "0") {
        if (NoteColourPair()) {
        } else if (m_code == "10") {
            cx = Length();
        } else if (m_code == "20") {
            cy = Length();
        } else if (m_code == "40") {
            r = Length();
        } else if (m_code == "50") {
            a0 = Real(m_value), hasStart = true;
        } else if (m_code == "51") {
            a1 = Real(m_value), hasEnd = true;
        }
    }
    if (!hasStart || !hasEnd || !(r > 0.0) || !std::isfinite(a0) || !std::isfinite(a1) || !IsDrawable(cx) ||
        !IsDrawable(cy) || !IsDrawable(r))
        return;
    // A file's wild angle must not spin this loop for ever.
    if (a1 < a0)
        a1 += 360.0 * std::ceil((a0 - a1) / 360.0);
    const double k = DocUnitsPerInch;
    if (std::fabs(a1 - a0) >= 360.0) {
        AddCircle(group, cx * k - r * k, cy * k + r * k, cx * k + r * k, cy * k - r * k, 1);
        return;
    }
    SetEntityLook(path, -1, false);
    const double s = DegreesToRadians(a0), e = DegreesToRadians(a1), m = (s + e) / 2.0;
    const double sx = cx * k + r * k * std::cos(s), sy = cy * k + r * k * std::sin(s);
    const double ex = cx * k + r * k * std::cos(e), ey = cy * k + r * k * std::sin(e);
    const double mx = cx * k + r * k * std::cos(m), my = cy * k + r * k * std::sin(m);
    path.m_points.push_back(Truncated(sx, sy));
    path.m_kinds.push_back(PathMoveTo);
    if (PointDistanceD(sx, sy, ex, ey) > ShortestChord) {
        path.m_kinds.push_back(PathArc);
        path.m_points.push_back(Truncated(cx * k, cy * k));
        path.m_points.push_back({IsClockwiseTurnD(sx, sy, mx, my, ex, ey) ? 1 : 0, 0});
    } else {
        // Fewer than four points: the caller drops it.
        path.m_kinds.push_back(PathLineTo);
    }
    path.m_points.push_back(Truncated(ex, ey));
}

void CDxf::ParseCircle(EPicture& group)
{
    ResetEntityColour();
    double cx = 0.0, cy = 0.0, r = 0.0;
    while (Next() && m_code != "0") {
        if (NoteColourPair())
            continue;
        if (m_code == "10")
            cx = Length();
        else if (m_code == "20")
            cy = Length();
        else if (m_code == "40")
            r = Length();
    }
    if (r > 0.0 && IsDrawable(cx) && IsDrawable(cy) && IsDrawable(r))
        AddCircle(group, DocUnitsPerInch * (cx - r), DocUnitsPerInch * (cy - r), DocUnitsPerInch * (cx + r),
                  DocUnitsPerInch * (cy + r), 1);
}

namespace {

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <std::size_t N> std::string Field(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

// The face that sets a text style's font: the installed face the style names (its file's
// name, with or without its folder as CAD programs store it, or a face's full name, case
// ignored). A TrueType or OpenType file that is not installed is missing: the face that stands
// in for it is the one the font service substitutes for its name (a metric-compatible face
// where there is one). Other names (a CAD program's own stroke fonts, "txt") leave the text to
// the current font, as a file without a style does.
struct StyleFace {
    std::optional<TextFontChoice> face;
    bool missing = false;
};

StyleFace FaceOfStyleFont(const std::string& font)
{
    namespace fonts = plat::fontservice;
    const std::string file = font.substr(font.find_last_of("/\\") + 1);
    const std::string wanted = LowerCase(file);
    if (wanted.empty())
        return {};
    for (const fonts::EnumRecord& face : fonts::EnumerateFaces()) {
        const std::string path = fonts::FindFontFile(face.logFont);
        if (LowerCase(path.substr(path.find_last_of('/') + 1)) == wanted || LowerCase(Field(face.fullName)) == wanted)
            return {TextFontChoice{Field(face.fullName), 1, face.logFont}, false};
    }
    const std::size_t dot = wanted.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : wanted.substr(dot);
    if (extension != ".ttf" && extension != ".otf" && extension != ".ttc")
        return {};
    StyleFace missing{std::nullopt, true};
    plat::gdi::FontRecord record;
    const std::string stem = file.substr(0, dot);
    std::memcpy(record.faceName, stem.data(), std::min(stem.size(), sizeof record.faceName - 1));
    if (const std::optional<fonts::FontMatch> match = fonts::MatchFont(record))
        missing.face = TextFontChoice{Field(match->face.fullName), 1, match->face.logFont};
    return missing;
}

} // namespace

std::optional<TextFontChoice> CDxf::StyleFont(const std::string& style, bool& missing)
{
    missing = false;
    const std::string& name = style.empty() ? std::string("STANDARD") : style;
    const auto entry = std::find_if(m_styles.begin(), m_styles.end(), [&](const auto& s) { return s.first == name; });
    if (entry == m_styles.end() || entry->second.empty())
        return std::nullopt;
    const std::string& font = entry->second;
    auto known = std::find_if(m_styleFaces.begin(), m_styleFaces.end(), [&](const auto& f) { return f.font == font; });
    if (known == m_styleFaces.end()) {
        StyleFace found = FaceOfStyleFont(font);
        m_styleFaces.push_back({font, std::move(found.face), found.missing});
        known = std::prev(m_styleFaces.end());
    }
    missing = known->missing;
    if (missing && std::find(m_missingFonts.begin(), m_missingFonts.end(), font) == m_missingFonts.end())
        m_missingFonts.push_back(font);
    return known->face;
}

bool CDxf::AddText(EPicture& group, ETextLine& line, bool outlines)
{
    if (!InDrawableRange(line.GetBoundRect(false)))
        return false;
    ViewMapping* view = ActiveViewMapping();
    if (!outlines || !view) {
        group.AddChildCopy(line, nullptr);
        return false;
    }
    std::unique_ptr<plat::gdi::DC> dc = view->CreateClientDC();
    std::vector<std::unique_ptr<EPath>> contours;
    line.ConvertToPaths(view, dc.get(), contours);
    EPicture letters(EPicture::EvenOdd);
    for (const auto& contour : contours) {
        contour->Recalc(0);
        if (contour->m_kinds.empty() || contour->m_deleted)
            continue;
        contour->SetPenColor(line.GetPenColor(), 0);
        contour->SetBrushStyle(plat::gdi::brush::Solid, 0);
        contour->SetBrushColor(line.GetPenColor(), 0);
        letters.AddChildCopy(*contour, nullptr);
    }
    if (letters.GetChildCount() == 0)
        return false;
    letters.Recalc(1);
    group.AddChildCopy(letters, nullptr);
    return true;
}

bool CDxf::BuildTextLine(ETextLine& line, const std::string& text, double height, IPoint at, const std::string& style,
                         bool& outlines)
{
    ViewMapping* view = ActiveViewMapping();
    if (text.empty() || !view || !(height > 0.0))
        return false;
    const std::optional<TextFontChoice> styleFont = StyleFont(style, outlines);
    const TextFontChoice& font = styleFont ? *styleFont : CurrentTextSettings().CurrentTextFont;
    std::unique_ptr<plat::gdi::DC> dc = view->CreateClientDC();
    // The height of a drawing exchange file's text is the height of its capitals, and its
    // insertion point lies on the base line: both are measured on an H of the font.
    ETextLine probe;
    probe.SetText("H", height, 0, 0, dc.get(), view, font.name, font.kind, font.record, 1);
    const IRect capital = probe.GetBoundRect(false);
    const double measured = std::fabs(static_cast<double>(capital.top) - capital.bottom);
    double size = height;
    if (measured > 0.0 && std::isfinite(measured))
        size = height * (height * DocUnitsPerInch / measured);
    int32_t baseLine = std::min(capital.top, capital.bottom);
    if (size != height) {
        ETextLine scaled;
        scaled.SetText("H", size, 0, 0, dc.get(), view, font.name, font.kind, font.record, 1);
        const IRect r = scaled.GetBoundRect(false);
        baseLine = std::min(r.top, r.bottom);
    }
    line.SetText(text, size, 0, 0, dc.get(), view, font.name, font.kind, font.record, 1);
    line.Move(0, baseLine, at.x, at.y);
    return true;
}

void CDxf::ParseText(EPicture& group, bool attribute)
{
    std::string text, style;
    int32_t generation = 0, horizontal = 0, vertical = 0, flags = 0;
    ResetEntityColour();
    double x = 0.0, y = 0.0, height = 0.0, rotation = 0.0, width = 1.0, oblique = 0.0, alignX = 0.0, alignY = 0.0;
    bool aligned = false;
    while (Next() && m_code != "0") {
        if (NoteColourPair())
            continue;
        if (m_code == "1")
            text = TextValue(m_valueAsWritten); // the text keeps its letters' case
        else if (m_code == "10")
            x = Length();
        else if (m_code == "20")
            y = Length();
        else if (m_code == "40")
            height = Length();
        else if (m_code == "50")
            rotation = Real(m_value);
        else if (m_code == "41")
            width = Real(m_value);
        else if (m_code == "51")
            oblique = Real(m_value);
        else if (m_code == "71")
            generation = Integer(m_value);
        else if (m_code == "7")
            style = m_value;
        else if (m_code == "72")
            horizontal = Integer(m_value);
        else if (m_code == (attribute ? "74" : "73"))
            vertical = Integer(m_value); // an attribute's 73 is its field length
        else if (m_code == "70" && attribute)
            flags = Integer(m_value);
        else if (m_code == "11")
            alignX = Length(), aligned = true;
        else if (m_code == "21")
            alignY = Length();
    }
    if (text.empty() || !IsDrawable(x) || !IsDrawable(y) || !IsDrawable(height) || (flags & 1) != 0)
        return;
    // A text aligned otherwise than on the left of its base line stands by its alignment point,
    // which CAD programs keep (the insertion point is theirs to compute).
    aligned = aligned && (horizontal != 0 || vertical != 0) && horizontal >= 0 && horizontal <= 5 && vertical >= 0 &&
              vertical <= 3 && IsDrawable(alignX) && IsDrawable(alignY);

    ETextLine line;
    const IPoint at = Truncated(x * DocUnitsPerInch, y * DocUnitsPerInch);
    bool outlines = false;
    if (!BuildTextLine(line, text, height, at, style, outlines))
        return;
    SetEntityLook(line, 1, true);
    IRect r;
    if (width != 1.0 && std::isfinite(width) && std::fabs(width) <= 1000.0) {
        r = line.GetBoundRect(false);
        int32_t left = r.left, right = TruncateToInt(r.left + (r.right - r.left) * width);
        if (right < left)
            std::swap(left, right);
        line.ResizeToRect(left, r.top, right, r.bottom, width, 1.0, 0);
    }
    if (generation == 2) {
        r = line.GetBoundRect(false);
        const int32_t centre = (r.left + r.right) / 2;
        line.Mirror(centre, r.top, centre, r.bottom, 1, 0);
    } else if (generation == 4) {
        line.MirrorCharacters();
    }
    if (oblique != 0.0 && std::isfinite(oblique)) {
        r = line.GetBoundRect(false);
        line.SlantCharacters(r.left, r.bottom, DegreesToRadians(oblique), -1, -1, 0);
    }
    IPoint turnAbout = at;
    if (aligned) {
        r = line.GetBoundRect(false);
        const int32_t left = std::min(r.left, r.right), right = std::max(r.left, r.right);
        const int32_t low = std::min(r.top, r.bottom);
        const IPoint target = Truncated(alignX * DocUnitsPerInch, alignY * DocUnitsPerInch);
        const double across = static_cast<double>(right) - left;
        if (horizontal == 3 || horizontal == 5) {
            // Aligned (its height following) or fitted (its height kept) between the insertion
            // point and the alignment point: the base line runs from the one to the other.
            const double dx = static_cast<double>(target.x) - at.x, dy = static_cast<double>(target.y) - at.y;
            const double length = std::hypot(dx, dy);
            if (length > 0.0 && across > 0.0 && length / across < 1000.0) {
                const double factor = length / across, tall = horizontal == 3 ? factor : 1.0;
                const auto scaled = [](int32_t v, int32_t origin, double f) {
                    return TruncateToInt(origin + f * (static_cast<double>(v) - origin));
                };
                line.Move(left, 0, at.x, 0);
                line.ResizeToRect(at.x, scaled(r.top, at.y, tall), scaled(right - left + at.x, at.x, factor),
                                  scaled(r.bottom, at.y, tall), factor, tall, 0);
                rotation = std::atan2(dy, dx) * 180.0 / Pi;
            }
        } else {
            const double capital = height * DocUnitsPerInch;
            const double shiftX = horizontal == 1 || horizontal == 4 ? -across / 2.0 : horizontal == 2 ? -across : 0.0;
            const double shiftY = horizontal == 4 || vertical == 2 ? -capital / 2.0
                                  : vertical == 3                  ? -capital
                                  : vertical == 1                  ? static_cast<double>(at.y) - low
                                                                   : 0.0;
            line.Move(left, at.y, TruncateToInt(target.x + shiftX), TruncateToInt(target.y + shiftY));
            turnAbout = target;
        }
    }
    if (rotation != 0.0 && std::isfinite(rotation))
        line.Rotate(turnAbout.x, turnAbout.y, DegreesToRadians(rotation));
    if (AddText(group, line, outlines))
        ++m_outlinedTexts;
}

void CDxf::ParseSolid(EPath& path)
{
    ResetEntityColour();
    // The corners' coordinates by group code: 10 to 13 for x, 20 to 23 for y.
    double corner[4][2] = {};
    bool given[4][2] = {};
    while (Next() && m_code != "0") {
        if (NoteColourPair())
            continue;
        const int code = std::atoi(m_code.c_str());
        if ((code >= 10 && code <= 13) || (code >= 20 && code <= 23)) {
            const int axis = code / 10 - 1, index = code % 10;
            corner[index][axis] = Length();
            given[index][axis] = true;
        }
    }
    // Without a fourth corner the shape is the triangle of the first three.
    if (!given[3][0] && !given[3][1]) {
        corner[3][0] = corner[2][0], corner[3][1] = corner[2][1];
        given[3][0] = given[3][1] = true;
    }
    for (int i = 0; i < 4; ++i)
        if (!given[i][0] || !given[i][1] || !IsDrawable(corner[i][0]) || !IsDrawable(corner[i][1]))
            return;
    // The outline runs through the first, second, fourth and third corners.
    for (const int i : {0, 1, 3, 2, 0}) {
        const IPoint p = Truncated(corner[i][0] * DocUnitsPerInch, corner[i][1] * DocUnitsPerInch);
        if (!path.m_points.empty() && path.m_points.back() == p)
            continue;
        path.m_kinds.push_back(path.m_points.empty() ? PathMoveTo : PathLineTo);
        path.m_points.push_back(p);
    }
    if (path.m_points.size() < 4) {
        path.m_kinds.clear(), path.m_points.clear();
        return;
    }
    path.m_closed = 1;
    SetEntityLook(path, 0, true);
    path.Recalc(0);
}

void CDxf::ParsePolyline(EPath& path)
{
    int32_t flags = 0;
    ResetEntityColour();
    while (Next() && !AtZero("VERTEX")) {
        if (NoteColourPair())
            continue;
        if (m_code == "70")
            flags = Integer(m_value);
        else if (m_code == "0")
            return; // a polyline without vertices
    }
    if (!m_readOk)
        return;

    double x = 0.0, y = 0.0, bulge = 0.0;
    double firstX = 0.0, firstY = 0.0, previousX = 0.0, previousY = 0.0, previousBulge = 0.0;
    bool first = true, another = true, drawable = true;
    while (another) {
        // One VERTEX: its pairs up to the next "0" pair; x and y stay when absent.
        bulge = 0.0;
        while (Next() && m_code != "0") {
            if (m_code == "10")
                x = Length();
            else if (m_code == "20")
                y = Length();
            else if (m_code == "42")
                bulge = Real(m_value);
            else if (m_code == "62" && currentPath)
                m_entityColour = Integer(m_value);
        }
        another = AtZero("VERTEX");
        drawable = drawable && IsDrawable(x) && IsDrawable(y);
        AddVertex(path, first, previousX, previousY, previousBulge, x, y);
        if (first)
            firstX = x, firstY = y;
        first = false;
        previousX = x, previousY = y, previousBulge = bulge;
    }
    // Flag bit 1 closes; the other bits (curve fitting, line type pattern) leave it so.
    // A polyline left out for a vertex beyond the drawable range is not closed either.
    if ((flags & 1) && drawable)
        ClosePolyline(path, x, y, firstX, firstY, bulge);
    if (!drawable)
        path.m_kinds.clear(), path.m_points.clear();
    SetEntityLook(path, -1, false);
}

void CDxf::ParseLwPolyline(EPath& path)
{
    // The header runs up to the first vertex; the elevation (38) may be there or not.
    int32_t flags = 0;
    ResetEntityColour();
    while (Next() && m_code != "0" && m_code != "10") {
        if (NoteColourPair())
            continue;
        if (m_code == "70")
            flags = Integer(m_value);
    }
    double x = 0.0, y = 0.0, bulge = 0.0;
    double firstX = 0.0, firstY = 0.0, previousX = 0.0, previousY = 0.0;
    bool first = true, drawable = true;
    while (m_readOk && m_code == "10") {
        // One vertex: its x, then its y, bulge and the like up to the next vertex.
        const double previousBulge = bulge;
        x = Length();
        bulge = 0.0;
        while (Next() && m_code != "0" && m_code != "10") {
            if (m_code == "20")
                y = Length();
            else if (m_code == "42")
                bulge = Real(m_value);
            else if (m_code == "62" && currentPath)
                m_entityColour = Integer(m_value);
        }
        drawable = drawable && IsDrawable(x) && IsDrawable(y);
        AddVertex(path, first, previousX, previousY, previousBulge, x, y);
        if (first)
            firstX = x, firstY = y;
        first = false;
        previousX = x, previousY = y;
    }
    // A polyline left out for a vertex beyond the drawable range is not closed either.
    if ((flags & 1) && drawable)
        ClosePolyline(path, x, y, firstX, firstY, bulge);
    if (!drawable)
        path.m_kinds.clear(), path.m_points.clear();
    SetEntityLook(path, -1, false);
}

void CDxf::AddBulgeArc(double x1, double y1, double x2, double y2, double bulge, EPath& path)
{
    const double p1x = x1 * DocUnitsPerInch, p1y = y1 * DocUnitsPerInch;
    const double p2x = x2 * DocUnitsPerInch, p2y = y2 * DocUnitsPerInch;
    if (bulge == 0.0 || !std::isfinite(bulge) || (p1x == p2x && p1y == p2y))
        return;

    // The centre seen from the first vertex, off the chord by alpha.
    const double chord = PointDistanceD(p1x, p1y, p2x, p2y);
    double t = std::fabs(4.0 * std::atan(bulge));
    if (std::fabs(bulge) > 1.0)
        t = TwoPi - t;
    const double alpha = HalfPi - t / 2.0;
    const double direction = VectorAngleD(p1x, p1y, p2x, p2y);
    const bool left = (bulge > 0.0 && bulge < 1.0) || bulge < -1.0;
    const double towardCentre = left ? direction + alpha : direction - alpha;
    const double radius = (chord / 2.0) / std::cos(alpha);
    const double cx = p1x + radius * std::cos(towardCentre), cy = p1y + radius * std::sin(towardCentre);
    if (!(std::fabs(cx) <= CoordinateLimit / 2 && std::fabs(cy) <= CoordinateLimit / 2)) {
        // A bulge so slight that its centre lies out of reach: the arc is a straight line.
        path.m_kinds.push_back(PathLineTo);
        path.m_points.push_back(Truncated(p2x, p2y));
        return;
    }
    double a0 = VectorAngleD(cx, cy, p1x, p1y), a1 = VectorAngleD(cx, cy, p2x, p2y);
    if ((bulge > 0.0 && a1 < a0) || (bulge < 0.0 && a1 > a0))
        std::swap(a0, a1);

    const double sx = cx + radius * std::cos(a0), sy = cy + radius * std::sin(a0);
    const double ex = cx + radius * std::cos(a1), ey = cy + radius * std::sin(a1);
    const double mx = cx + radius * std::cos((a0 + a1) / 2.0), my = cy + radius * std::sin((a0 + a1) / 2.0);
    if (PointDistanceD(sx, sy, ex, ey) <= ShortestChord)
        return;
    path.m_kinds.push_back(PathArc);
    path.m_points.push_back(Truncated(cx, cy));
    path.m_points.push_back({IsClockwiseTurnD(sx, sy, mx, my, ex, ey) ? 1 : 0, 0});
    const bool startIsEnd =
        std::fabs(sx - p2x) + std::fabs(sy - p2y) < std::fabs(sx - p1x) + std::fabs(sy - p1y);
    path.m_points.push_back(startIsEnd ? Truncated(sx, sy) : Truncated(ex, ey));
}
