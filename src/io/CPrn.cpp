/*
 * Turns geometry, colours and bitmaps in document units into PostScript text. The output methods
 * here build their text and pass it to WriteString, which sends it to the base class's file or,
 * for a writer made without a path, appends it to memory. Image data needs an order: the operands
 * from WriteImageSource come before the hex rows, because the procedure they contain reads the
 * rows from the current file.
 */
#include "io/CPrn.h"

#include "geometry/GeoMath.h"
#include "platform/imaging/Bitmap.h"
#include "platform/text/Text.h"

#include <algorithm>

CPrn::CPrn() = default;

CPrn::CPrn(const std::string& filePath, int32_t readFlag)
    : CFichierImp(filePath, readFlag), path(filePath), m_hasPath(true)
{
}

CPrn::~CPrn() = default;

void CPrn::WriteString(std::string_view text)
{
    // Tests for a path, not for an open file: after a failed opening the text goes to WriteText,
    // which drops it, and never into m_text.
    if (!m_hasPath) {
        m_text.append(text);
        return;
    }
    WriteText(text);
}

void CPrn::WriteLineTo(int32_t x, int32_t y, bool move)
{
    WriteString(plat::text::Format(move ? "%f %f m\n" : "%f %f l\n", x * PointsPerUnit, y * PointsPerUnit));
}

void CPrn::WriteCurveTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3)
{
    WriteString(plat::text::Format("%f %f %f %f %f %f c\n", x1 * PointsPerUnit, y1 * PointsPerUnit,
                                   x2 * PointsPerUnit, y2 * PointsPerUnit, x3 * PointsPerUnit,
                                   y3 * PointsPerUnit));
}

void CPrn::WriteArc(IPoint start, IPoint centre, bool clockwise, int32_t, IPoint end)
{
    // The radius comes from the end point alone; the start point supplies only its angle, so one
    // lying off the circle does not change the size.
    const double radius = PointDistance(centre.x, centre.y, end.x, end.y);
    double startAngle = RadiansToDegrees(VectorAngle(centre.x, centre.y, start.x, start.y));
    double endAngle = RadiansToDegrees(VectorAngle(centre.x, centre.y, end.x, end.y));
    while (startAngle < 0.0)
        startAngle += 360.0;
    while (endAngle < 0.0)
        endAngle += 360.0;
    WriteString(plat::text::Format(clockwise ? "%f %f %f %f %f arcn\n" : "%f %f %f %f %f arc\n",
                                   centre.x * PointsPerUnit, centre.y * PointsPerUnit, radius * PointsPerUnit,
                                   startAngle, endAngle));
}

void CPrn::WriteRgbColor(plat::gdi::Color colour, int32_t)
{
    WriteString(plat::text::Format("%.3f %.3f %.3f setrgbcolor\n", plat::gdi::RedOf(colour) / 255.0,
                                   plat::gdi::GreenOf(colour) / 255.0, plat::gdi::BlueOf(colour) / 255.0));
}

void CPrn::WriteClipPolygon(const PointList& points, bool clip)
{
    bool first = true;
    for (const IPoint& p : points) {
        WriteLineTo(p.x, p.y, first);
        first = false;
    }
    // Written even for an empty list. PostScript's clip keeps the current path, so with or without
    // it the path is still there for what the caller writes next.
    WriteString("closepath\n");
    if (clip)
        WriteString("clip\n");
}

void CPrn::WriteImageSource(int32_t rowBytes, int32_t width, int32_t height, int32_t bitsPerSample)
{
    WriteString(plat::text::Format("/picstr %d string def ", rowBytes));
    WriteString(plat::text::Format("%d %d %d ", width, height, bitsPerSample));
    // The matrix puts the first row at the top of the unit square: with a height of 50, y = 1 maps
    // to row 0 and y = 0 to row 50.
    WriteString(plat::text::Format("[%d 0 0 %d neg 0 %d] ", width, height, height));
    WriteString("{ currentfile picstr readhexstring pop } ");
}

namespace {

void AppendHex(std::string& row, uint8_t byte)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    row.push_back(Digits[byte >> 4]);
    row.push_back(Digits[byte & 0x0F]);
}

} // namespace

void CPrn::WriteHexRows24(plat::imaging::Bitmap& image)
{
    namespace imaging = plat::imaging;
    if (!imaging::IsAllocated(image))
        return;
    // Converts the caller's own bitmap, which stays at 24 bits afterwards.
    if (image.bitsPerPixel != 24)
        imaging::ConvertTo24(image);
    std::string row;
    for (int32_t y = 0; y < image.height; ++y) {
        row.clear();
        for (int32_t x = 0; x < image.width; ++x) {
            const plat::gdi::Color colour = image.GetPixelColor(x, y);
            AppendHex(row, static_cast<uint8_t>(plat::gdi::RedOf(colour)));
            AppendHex(row, static_cast<uint8_t>(plat::gdi::GreenOf(colour)));
            AppendHex(row, static_cast<uint8_t>(plat::gdi::BlueOf(colour)));
        }
        row.push_back('\n');
        WriteString(row);
    }
}

void CPrn::WriteHexRows8(const plat::imaging::Bitmap& image)
{
    if (!plat::imaging::IsAllocated(image) || image.bitsPerPixel != 8)
        return;
    // The levels go out through the palette: a grey picture may keep its greys anywhere in a
    // palette of colours, and PostScript reads the bytes as levels.
    const auto& palette = image.palette;
    std::string row;
    for (int32_t y = 0; y < image.height; ++y) {
        const uint8_t* bytes = image.Row(y);
        row.clear();
        for (int32_t x = 0; x < image.width; ++x) {
            const uint8_t index = bytes[x];
            // Red stands for the grey level, as the three channels of a grey are equal; an index
            // past the palette goes out as its own level.
            AppendHex(row, index < palette.size() ? palette[index].red : index);
        }
        row.push_back('\n');
        WriteString(row);
    }
}

void CPrn::WriteHexRows1(const plat::imaging::Bitmap& image)
{
    if (!plat::imaging::IsAllocated(image))
        return;
    // At 1 bit the row padding is left out: a width of 10 gives (10 + 7) / 8 = 2 bytes even if the
    // stored line has 4. Deeper pictures send the whole stored line.
    const int32_t count =
        image.bitsPerPixel > 1 ? image.bytesPerLine : std::min(image.bytesPerLine, (image.width + 7) / 8);
    std::string row;
    for (int32_t y = 0; y < image.height; ++y) {
        const uint8_t* bytes = image.Row(y);
        row.clear();
        for (int32_t i = 0; i < count; ++i)
            AppendHex(row, bytes[i]);
        row.push_back('\n');
        WriteString(row);
    }
}

bool CPrn::IsWriting() const
{
    // A writer in memory has no opening that could fail, so it does not depend on `opened`.
    return !m_hasPath || opened != 0;
}
