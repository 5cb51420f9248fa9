#pragma once
// Black-and-white pictures for the tracing tests and benchmarks, drawn here with Qt: discs with
// holes, rings, lettering rendered from Liberation Sans at 300 dots per inch and a noisy
// scan-like sample; the ink (black) pixels counted, and the traced paths' area worked out with
// Clipper (libpolyclipping) from their points.

#include <polyclipping/clipper.hpp>

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace trace_pictures {

// One byte a pixel, row 0 at the top: 1 where the ink is.
struct InkMask {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> ink;
    bool At(int32_t x, int32_t y) const { return ink[static_cast<std::size_t>(y) * width + x] != 0; }
    int64_t InkPixels() const
    {
        int64_t count = 0;
        for (const uint8_t v : ink)
            count += v;
        return count;
    }
};

// Black where the picture is darker than mid-grey.
inline InkMask MaskOf(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    InkMask mask{image.width(), image.height(), {}};
    mask.ink.resize(static_cast<std::size_t>(mask.width) * mask.height);
    for (int32_t y = 0; y < mask.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int32_t x = 0; x < mask.width; ++x)
            mask.ink[static_cast<std::size_t>(y) * mask.width + x] = qGray(row[x]) < 128 ? 1 : 0;
    }
    return mask;
}

inline QImage WhitePage(int32_t width, int32_t height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A black disc with a white triangle and a white round hole in it, and a black square ring
// beside it: each black region with its holes.
inline QImage DiscAndRing()
{
    QImage image = WhitePage(640, 360);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(170, 180), 140, 140);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({QPointF(120, 130), QPointF(230, 150), QPointF(150, 240)}));
    painter.drawEllipse(QPointF(230, 240), 25, 25);
    painter.setBrush(Qt::black);
    painter.drawRect(380, 60, 220, 220);
    painter.setBrush(Qt::white);
    painter.drawRect(440, 120, 100, 100);
    return image;
}

// Concentric rings: black, white, black... from the outside in, with a black dot at the centre.
inline QImage Rings()
{
    QImage image = WhitePage(420, 420);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        painter.setBrush(i % 2 == 0 ? Qt::black : Qt::white);
        const double r = 190 - i * 26.0;
        painter.drawEllipse(QPointF(210, 210), r, r);
    }
    return image;
}

// The font's family once it is known to Qt, or "" when the file is missing.
inline QString LiberationSans()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QString() : families.front();
    }();
    return family;
}

// Lettering at 300 dots per inch: 48-point Liberation Sans (200 pixels to the em), drawn without
// smoothing, so that the picture is black and white as a sign maker's scan after threshold.
inline QImage Lettering(const char* text = "Enseignes & Co 2026", int32_t width = 2400)
{
    QImage image = WhitePage(width, 320);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QFont font(LiberationSans());
    font.setPixelSize(200);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(40, 230, QString::fromUtf8(text));
    return image;
}

// A scan's look: grey noise on every pixel, then the black-and-white threshold.
inline void ScanNoise(QImage& image, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 45.0);
    for (int32_t row = 0; row < image.height(); ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int32_t x = 0; x < image.width(); ++x) {
            const double level = qGray(pixels[x]) + noise(random);
            pixels[x] = level < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
}

// A scan: smoothed lettering with grey noise, then the threshold.
inline QImage NoisyScan(int32_t width = 1200, int32_t height = 400, unsigned seed = 12345)
{
    QImage image = WhitePage(width, height);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        QFont font(LiberationSans());
        font.setPixelSize(110);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(30, 140, "Lettrage");
        painter.drawText(30, 320, "adhesif 42");
    }
    ScanNoise(image, seed);
    return image;
}

// Connected black regions (side neighbours), with the pixel of each region that a scan of the
// rows meets first.
inline std::vector<std::pair<int32_t, int32_t>> InkRegions(const InkMask& mask, int64_t smallest = 3)
{
    std::vector<std::pair<int32_t, int32_t>> firsts;
    std::vector<uint8_t> seen(mask.ink.size(), 0);
    std::vector<int32_t> stack;
    for (int32_t start = 0; start < static_cast<int32_t>(mask.ink.size()); ++start) {
        if (seen[start] || !mask.ink[start])
            continue;
        seen[start] = 1;
        stack.push_back(start);
        int64_t size = 0;
        while (!stack.empty()) {
            const int32_t i = stack.back();
            stack.pop_back();
            ++size;
            const int32_t x = i % mask.width, y = i / mask.width;
            const int32_t next[4] = {x > 0 ? i - 1 : -1, x + 1 < mask.width ? i + 1 : -1,
                                     y > 0 ? i - mask.width : -1, y + 1 < mask.height ? i + mask.width : -1};
            for (const int32_t n : next)
                if (n >= 0 && !seen[n] && mask.ink[n]) {
                    seen[n] = 1;
                    stack.push_back(n);
                }
        }
        if (size >= smallest)
            firsts.emplace_back(start % mask.width, start / mask.width);
    }
    return firsts;
}

// The area the polygons cover together, filled even-odd (outlines and holes alike), with Clipper.
inline double EvenOddArea(const ClipperLib::Paths& polygons)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(polygons, ClipperLib::ptSubject, true);
    ClipperLib::Paths united;
    clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    double area = 0;
    for (const ClipperLib::Path& polygon : united)
        area += ClipperLib::Area(polygon);
    return area;
}

// True when the point lies inside the polygons filled even-odd.
inline bool InsideEvenOdd(const ClipperLib::Paths& polygons, double x, double y)
{
    bool inside = false;
    for (const ClipperLib::Path& p : polygons)
        for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            if ((p[i].Y > y) != (p[j].Y > y) &&
                x < p[j].X + (y - p[j].Y) * static_cast<double>(p[i].X - p[j].X) / static_cast<double>(p[i].Y - p[j].Y))
                inside = !inside;
    return inside;
}

} // namespace trace_pictures
