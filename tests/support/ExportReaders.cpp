#include "support/ExportReaders.h"

#include "support/HpglStrokes.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace export_readers {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool RunQuietly(const std::string& command, const fs::path& log)
{
    return std::system((command + " >'" + log.string() + "' 2>&1").c_str()) == 0;
}

Ink InkOf(const QImage& picture, bool anyColour)
{
    Ink ink;
    ink.width = picture.width();
    ink.height = picture.height();
    ink.on.assign(std::size_t(ink.width) * ink.height, 0);
    ink.left = ink.width;
    ink.top = ink.height;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x) {
            const QRgb c = picture.pixel(x, y);
            const bool inked = anyColour ? std::min({qRed(c), qGreen(c), qBlue(c)}) < 200 : qGray(c) < 128;
            if (!inked)
                continue;
            ink.on[std::size_t(y) * ink.width + x] = 1;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

Ink EdgesOf(const Ink& ink)
{
    Ink edges = ink;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            edges.on[std::size_t(y) * ink.width + x] =
                ink.At(x, y) && !(ink.At(x - 1, y) && ink.At(x + 1, y) && ink.At(x, y - 1) && ink.At(x, y + 1));
    return edges;
}

double Overlap(const Ink& a, const Ink& b, int reach)
{
    if (a.Empty() || b.Empty())
        return 0.0;
    const int dx = b.left - a.left, dy = b.top - a.top;
    const auto near = [reach](const Ink& other, int x, int y) {
        for (int j = -reach; j <= reach; ++j)
            for (int i = -reach; i <= reach; ++i)
                if (other.At(x + i, y + j))
                    return true;
        return false;
    };
    long matched = 0, total = 0;
    for (int y = a.top; y <= a.bottom; ++y)
        for (int x = a.left; x <= a.right; ++x)
            if (a.At(x, y)) {
                ++total;
                matched += near(b, x + dx, y + dy);
            }
    for (int y = b.top; y <= b.bottom; ++y)
        for (int x = b.left; x <= b.right; ++x)
            if (b.At(x, y)) {
                ++total;
                matched += near(a, x - dx, y - dy);
            }
    return total == 0 ? 0.0 : double(matched) / double(total);
}

QImage RenderWithGhostscript(const fs::path& file, const fs::path& folder, bool eps)
{
    const fs::path out = folder / (file.stem().string() + "-gs.png");
    fs::remove(out);
    const std::string command = std::string("gs -q -dSAFER -dBATCH -dNOPAUSE ") + (eps ? "-dEPSCrop " : "") +
                                "-sDEVICE=png16m -dGraphicsAlphaBits=1 -dTextAlphaBits=1 -r" +
                                std::to_string(DotsPerInch) + " -sOutputFile='" + out.string() + "' '" +
                                file.string() + "'";
    if (!RunQuietly(command, folder / "gs.log"))
        return {};
    return QImage(QString::fromStdString(out.string()));
}

QImage RenderWindowsMetafile(const fs::path& file, const fs::path& folder)
{
    const std::string bytes = ReadBytes(file);
    if (bytes.size() < 22 || uint8_t(bytes[0]) != 0xD7 || uint8_t(bytes[1]) != 0xCD)
        return {};
    const auto i16 = [&](std::size_t at) { return static_cast<int16_t>(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
    const double unitsPerInch = static_cast<uint16_t>(i16(14));
    if (unitsPerInch <= 0)
        return {};
    const int width = int(std::lround(std::abs(i16(10) - i16(6)) / unitsPerInch * DotsPerInch));
    const int height = int(std::lround(std::abs(i16(12) - i16(8)) / unitsPerInch * DotsPerInch));
    const fs::path out = folder / (file.stem().string() + "-wmf.png");
    fs::remove(out);
    if (!RunQuietly("wmf2gd -t png --maxwidth=" + std::to_string(width) + " --maxheight=" + std::to_string(height) +
                        " --maxpect -o '" + out.string() + "' '" + file.string() + "'",
                    folder / "wmf2gd.log"))
        return {};
    return QImage(QString::fromStdString(out.string()));
}

QImage WindowsPlayer::Play(const std::string& bytes)
{
    if (bytes.size() < 40 || U32(bytes, 0) != 0x9AC6CDD7u) {
        error = "not a placeable metafile";
        return {};
    }
    const double left = I16(bytes, 6), top = I16(bytes, 8), right = I16(bytes, 10), bottom = I16(bytes, 12);
    const double inch = static_cast<uint16_t>(I16(bytes, 14));
    if (inch <= 0 || right <= left || bottom <= top) {
        error = "placeable bounds out of range";
        return {};
    }
    const double margin = DotsPerInch / 2.0;
    const int width = int(std::ceil((right - left) / inch * DotsPerInch + 2 * margin));
    const int height = int(std::ceil((bottom - top) / inch * DotsPerInch + 2 * margin));
    if (width > 20000 || height > 20000) {
        error = "bounds too large";
        return {};
    }
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    double originX = left, originY = top, extentX = right - left, extentY = bottom - top;
    const auto toPicture = [&] {
        const double sx = (right - left) / extentX / inch * DotsPerInch;
        const double sy = (bottom - top) / extentY / inch * DotsPerInch;
        return QTransform(sx, 0, 0, sy, margin - originX * sx, margin - originY * sy);
    };
    struct Object {
        bool used = false, pen = false;
        QPen qpen;
        QBrush qbrush;
    };
    std::vector<Object> objects;
    QPen pen(Qt::black);
    QBrush brush(Qt::white);
    Qt::FillRule rule = Qt::OddEvenFill;
    const auto colour = [&](uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    const auto store = [&](Object o) {
        o.used = true;
        for (Object& slot : objects)
            if (!slot.used) {
                slot = o;
                return;
            }
        objects.push_back(o);
    };
    const auto paint = [&](QPainterPath figure, bool fill) {
        figure.setFillRule(rule);
        const QTransform map = toPicture();
        const QPainterPath mapped = map.map(figure);
        if (fill)
            painter.fillPath(mapped, brush);
        if (pen.style() != Qt::NoPen) {
            QPen scaled = pen;
            scaled.setWidthF(std::max(1.0, pen.widthF() * map.m11()));
            painter.strokePath(mapped, scaled);
        }
    };
    std::size_t at = 22 + 2 * static_cast<uint16_t>(I16(bytes, 24)); // the header's size in words
    while (at + 6 <= bytes.size()) {
        const std::size_t size = std::size_t(U32(bytes, at)) * 2;
        const uint16_t function = static_cast<uint16_t>(I16(bytes, at + 4));
        if (size < 6 || at + size > bytes.size()) {
            error = "record size out of range";
            return {};
        }
        const std::size_t p = at + 6;
        const auto point = [&](std::size_t k) { return QPointF(I16(bytes, k), I16(bytes, k + 2)); };
        switch (function) {
        case 0x0000: // EOF
            at = bytes.size();
            continue;
        case 0x0103: // SETMAPMODE
            break;
        case 0x020B: // SETWINDOWORG: y, x
            originY = I16(bytes, p), originX = I16(bytes, p + 2);
            break;
        case 0x020C: // SETWINDOWEXT: y, x
            extentY = I16(bytes, p), extentX = I16(bytes, p + 2);
            if (extentX == 0 || extentY == 0) {
                error = "empty window";
                return {};
            }
            break;
        case 0x0106: // SETPOLYFILLMODE: 1 ALTERNATE, 2 WINDING
            rule = I16(bytes, p) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case 0x02FA: { // CREATEPENINDIRECT: style, width (x, y), colour
            Object o;
            o.pen = true;
            const uint16_t style = static_cast<uint16_t>(I16(bytes, p));
            o.qpen = (style & 0xF) == 5 ? QPen(Qt::NoPen) : QPen(colour(U32(bytes, p + 6)), I16(bytes, p + 2));
            o.qpen.setCapStyle((style & 0xF00) == 0 ? Qt::RoundCap : (style & 0xF00) == 0x100 ? Qt::SquareCap : Qt::FlatCap);
            o.qpen.setJoinStyle((style & 0xF000) == 0 ? Qt::RoundJoin
                                : (style & 0xF000) == 0x1000 ? Qt::BevelJoin
                                                             : Qt::MiterJoin);
            store(o);
            break;
        }
        case 0x02FC: { // CREATEBRUSHINDIRECT: style, colour, hatch
            Object o;
            o.qbrush = I16(bytes, p) == 1 ? QBrush(Qt::NoBrush) : QBrush(colour(U32(bytes, p + 2)));
            store(o);
            break;
        }
        case 0x012D: { // SELECTOBJECT
            const std::size_t slot = static_cast<uint16_t>(I16(bytes, p));
            if (slot >= objects.size() || !objects[slot].used) {
                error = "selects no object";
                return {};
            }
            if (objects[slot].pen)
                pen = objects[slot].qpen;
            else
                brush = objects[slot].qbrush;
            break;
        }
        case 0x01F0: { // DELETEOBJECT
            const std::size_t slot = static_cast<uint16_t>(I16(bytes, p));
            if (slot < objects.size())
                objects[slot].used = false;
            break;
        }
        case 0x0324: case 0x0325: { // POLYGON, POLYLINE
            const int count = I16(bytes, p);
            if (count < 0 || p + 2 + 4 * std::size_t(count) > at + size) {
                error = "point count out of range";
                return {};
            }
            QPainterPath figure;
            for (int k = 0; k < count; ++k)
                k == 0 ? figure.moveTo(point(p + 2 + 4 * k)) : figure.lineTo(point(p + 2 + 4 * k));
            if (function == 0x0324)
                figure.closeSubpath();
            paint(figure, function == 0x0324);
            break;
        }
        case 0x0538: { // POLYPOLYGON: polygon count, each one's point count, the points
            const int polygons = I16(bytes, p);
            std::size_t point0 = p + 2 + 2 * std::size_t(std::max(polygons, 0));
            QPainterPath figure;
            for (int n = 0; n < polygons; ++n) {
                const int count = I16(bytes, p + 2 + 2 * n);
                if (count < 0 || point0 + 4 * std::size_t(count) > at + size) {
                    error = "point count out of range";
                    return {};
                }
                for (int k = 0; k < count; ++k, point0 += 4)
                    k == 0 ? figure.moveTo(point(point0)) : figure.lineTo(point(point0));
                figure.closeSubpath();
            }
            paint(figure, true);
            break;
        }
        case 0x0F43: { // STRETCHDIB: raster operation, colour usage, source and destination, the DIB
            const int sourceHeight = I16(bytes, p + 6), sourceWidth = I16(bytes, p + 8);
            const int destinationHeight = I16(bytes, p + 14), destinationWidth = I16(bytes, p + 16);
            const int y = I16(bytes, p + 18), x = I16(bytes, p + 20);
            const std::size_t info = p + 22;
            const std::size_t stride = (std::size_t(std::max(sourceWidth, 0)) * 3 + 3) / 4 * 4;
            const std::size_t bits = info + U32(bytes, info);
            if (sourceWidth <= 0 || sourceHeight <= 0 || (U32(bytes, info + 12) >> 16) != 24 ||
                bits + stride * sourceHeight > at + size) {
                error = "picture out of range";
                return {};
            }
            QImage source(sourceWidth, sourceHeight, QImage::Format_RGB32);
            for (int row = 0; row < sourceHeight; ++row)
                for (int column = 0; column < sourceWidth; ++column) {
                    const std::size_t k = bits + std::size_t(sourceHeight - 1 - row) * stride + column * 3;
                    source.setPixel(column, row, qRgb(uint8_t(bytes[k + 2]), uint8_t(bytes[k + 1]), uint8_t(bytes[k])));
                }
            painter.drawImage(toPicture().mapRect(QRectF(x, y, destinationWidth, destinationHeight)), source);
            break;
        }
        default:
            ++unknown;
            break;
        }
        at += size;
    }
    return picture;
}

QImage EnhancedPlayer::Play(const std::string& bytes)
{
    if (bytes.size() < 88 || U32(bytes, 0) != 1 || U32(bytes, 40) != 0x464D4520) {
        error = "not an enhanced metafile";
        return {};
    }
    // Bounds (device units) and frame (0.01 mm), then the reference device.
    const int32_t frameLeft = I32(bytes, 24), frameTop = I32(bytes, 28), frameRight = I32(bytes, 32),
                  frameBottom = I32(bytes, 36);
    const double devicePixelsX = I32(bytes, 72), deviceMillimetresX = I32(bytes, 80);
    const double devicePixelsY = I32(bytes, 76), deviceMillimetresY = I32(bytes, 84);
    const double pixelsPerDeviceX = deviceMillimetresX / devicePixelsX / 25.4 * DotsPerInch;
    const double pixelsPerDeviceY = deviceMillimetresY / devicePixelsY / 25.4 * DotsPerInch;
    // The picture covers the frame and a margin round it, so that ink past the frame shows.
    const double margin = DotsPerInch / 2.0;
    const double left = frameLeft / 2540.0 * DotsPerInch - margin;
    const double top = frameTop / 2540.0 * DotsPerInch - margin;
    const int width = int(std::ceil((frameRight - frameLeft) / 2540.0 * DotsPerInch + 2 * margin));
    const int height = int(std::ceil((frameBottom - frameTop) / 2540.0 * DotsPerInch + 2 * margin));
    if (width <= 0 || height <= 0 || width > 20000 || height > 20000) {
        error = "frame out of range";
        return {};
    }
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QTransform toPicture(pixelsPerDeviceX, 0, 0, pixelsPerDeviceY, -left, -top);

    struct Object {
        bool pen = false;
        QPen qpen;
        QBrush qbrush;
    };
    std::vector<Object> objects(64);
    QPen pen(Qt::black);
    QBrush brush(Qt::white);
    Qt::FillRule rule = Qt::OddEvenFill;
    QPainterPath path;
    bool inPath = false;
    QPointF current;
    const auto colour = [&](uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    const auto paint = [&](QPainterPath figure, bool fill, bool stroke) {
        figure.setFillRule(rule);
        const QPainterPath mapped = toPicture.map(figure);
        if (fill)
            painter.fillPath(mapped, brush);
        if (stroke && pen.style() != Qt::NoPen) {
            QPen scaled = pen;
            scaled.setWidthF(std::max(1.0, pen.widthF() * pixelsPerDeviceX));
            painter.strokePath(mapped, scaled);
        }
    };
    std::size_t at = U32(bytes, 4);
    while (at + 8 <= bytes.size()) {
        const uint32_t type = U32(bytes, at), size = U32(bytes, at + 4);
        if (size < 8 || size % 4 != 0 || at + size > bytes.size()) {
            error = "record size out of range";
            return {};
        }
        const std::size_t p = at + 8;
        const auto point32 = [&](std::size_t k) { return QPointF(I32(bytes, k), I32(bytes, k + 4)); };
        const auto point16 = [&](std::size_t k) { return QPointF(I16(bytes, k), I16(bytes, k + 2)); };
        switch (type) {
        case 14: // EOF
            at = bytes.size();
            continue;
        case 17: // SETMAPMODE
            if (U32(bytes, p) != 1)
                error = "map mode other than MM_TEXT";
            break;
        case 10: case 12: // SETWINDOWORGEX, SETVIEWPORTORGEX
            if (I32(bytes, p) != 0 || I32(bytes, p + 4) != 0)
                error = "moved origin";
            break;
        case 36: // MODIFYWORLDTRANSFORM
        case 40: // DELETEOBJECT
            break;
        case 19: // SETPOLYFILLMODE: 1 ALTERNATE, 2 WINDING
            rule = U32(bytes, p) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case 95: { // EXTCREATEPEN: ihPen, offBmi, cbBmi, offBits, cbBits, then LOGPEN_EX
            const uint32_t handle = U32(bytes, p);
            const uint32_t style = U32(bytes, p + 20), penWidth = U32(bytes, p + 24);
            const uint32_t brushStyle = U32(bytes, p + 28), penColour = U32(bytes, p + 32);
            Object& o = objects.at(handle % 64);
            o.pen = true;
            o.qpen = QPen(colour(penColour), penWidth);
            if ((style & 0xF) == 5 || brushStyle == 1)
                o.qpen = QPen(Qt::NoPen);
            o.qpen.setCapStyle((style & 0xF00) == 0 ? Qt::RoundCap : (style & 0xF00) == 0x100 ? Qt::SquareCap : Qt::FlatCap);
            o.qpen.setJoinStyle((style & 0xF000) == 0 ? Qt::RoundJoin
                                : (style & 0xF000) == 0x1000 ? Qt::BevelJoin
                                                             : Qt::MiterJoin);
            break;
        }
        case 38: { // CREATEPEN: ihPen, LOGPEN (style, width x, width y, colour)
            Object& o = objects.at(U32(bytes, p) % 64);
            o.pen = true;
            o.qpen = (U32(bytes, p + 4) & 0xF) == 5 ? QPen(Qt::NoPen) : QPen(colour(U32(bytes, p + 16)), I32(bytes, p + 8));
            break;
        }
        case 39: { // CREATEBRUSHINDIRECT: ihBrush, LOGBRUSH (style, colour, hatch)
            Object& o = objects.at(U32(bytes, p) % 64);
            o.pen = false;
            o.qbrush = U32(bytes, p + 4) == 1 ? QBrush(Qt::NoBrush) : QBrush(colour(U32(bytes, p + 8)));
            break;
        }
        case 37: { // SELECTOBJECT: a stock object has the high bit
            const uint32_t handle = U32(bytes, p);
            if (handle & 0x80000000u) {
                const uint32_t stock = handle & 0x7FFFFFFF;
                if (stock == 5)
                    brush = QBrush(Qt::NoBrush);
                else if (stock == 8)
                    pen = QPen(Qt::NoPen);
                else if (stock == 0)
                    brush = QBrush(Qt::white);
                else if (stock == 4)
                    brush = QBrush(Qt::black);
                else if (stock == 7)
                    pen = QPen(Qt::black);
            } else {
                const Object& o = objects.at(handle % 64);
                if (o.pen)
                    pen = o.qpen;
                else
                    brush = o.qbrush;
            }
            break;
        }
        case 59: // BEGINPATH
            path = QPainterPath();
            inPath = true;
            break;
        case 60: // ENDPATH
            inPath = false;
            break;
        case 27: // MOVETOEX
            current = point32(p);
            path.moveTo(current);
            break;
        case 6: case 5: case 88: case 87: { // POLYLINETO, POLYBEZIERTO, and the 16-bit forms
            const bool shortPoints = type == 88 || type == 87;
            const bool curves = type == 5 || type == 87;
            const uint32_t count = U32(bytes, p + 16);
            const std::size_t first = p + 20, step = shortPoints ? 4 : 8;
            if (first + count * step > at + size) {
                error = "point count out of range";
                return {};
            }
            const auto pt = [&](uint32_t k) { return shortPoints ? point16(first + k * step) : point32(first + k * step); };
            if (curves) {
                for (uint32_t k = 0; k + 2 < count; k += 3)
                    path.cubicTo(pt(k), pt(k + 1), pt(k + 2));
            } else {
                for (uint32_t k = 0; k < count; ++k)
                    path.lineTo(pt(k));
            }
            break;
        }
        case 61: // CLOSEFIGURE
            path.closeSubpath();
            break;
        case 63: case 62: case 64: // STROKEANDFILLPATH, FILLPATH, STROKEPATH
            paint(path, type != 64, type != 62);
            path = QPainterPath();
            break;
        case 86: case 91: { // POLYGON16, POLYPOLYGON16
            QPainterPath figure;
            if (type == 86) {
                const uint32_t count = U32(bytes, p + 16);
                for (uint32_t k = 0; k < count; ++k)
                    k == 0 ? figure.moveTo(point16(p + 20 + 4 * k)) : figure.lineTo(point16(p + 20 + 4 * k));
                figure.closeSubpath();
            } else {
                const uint32_t polygons = U32(bytes, p + 16);
                std::size_t point = p + 24 + 4 * polygons;
                for (uint32_t n = 0; n < polygons; ++n) {
                    const uint32_t count = U32(bytes, p + 24 + 4 * n);
                    for (uint32_t k = 0; k < count; ++k, point += 4)
                        k == 0 ? figure.moveTo(point16(point)) : figure.lineTo(point16(point));
                    figure.closeSubpath();
                }
            }
            paint(figure, true, true);
            break;
        }
        case 81: { // STRETCHDIBITS
            const int32_t x = I32(bytes, p + 16), y = I32(bytes, p + 20);
            const int32_t sourceWidth = I32(bytes, p + 32), sourceHeight = I32(bytes, p + 36);
            const uint32_t info = U32(bytes, p + 40), bits = U32(bytes, p + 48);
            const int32_t destinationWidth = I32(bytes, p + 64), destinationHeight = I32(bytes, p + 68);
            const std::size_t stride = (std::size_t(sourceWidth) * 3 + 3) / 4 * 4;
            if (sourceWidth <= 0 || sourceHeight <= 0 || (U32(bytes, at + info + 12) >> 16) != 24 ||
                at + bits + stride * sourceHeight > at + size) {
                error = "picture out of range";
                return {};
            }
            QImage source(sourceWidth, sourceHeight, QImage::Format_RGB32);
            for (int32_t row = 0; row < sourceHeight; ++row)
                for (int32_t column = 0; column < sourceWidth; ++column) {
                    const std::size_t k = at + bits + std::size_t(sourceHeight - 1 - row) * stride + column * 3;
                    source.setPixel(column, row, qRgb(uint8_t(bytes[k + 2]), uint8_t(bytes[k + 1]), uint8_t(bytes[k])));
                }
            painter.drawImage(toPicture.mapRect(QRectF(x, y, destinationWidth, destinationHeight)), source);
            break;
        }
        default:
            ++unknown;
            break;
        }
        (void)inPath;
        at += size;
    }
    return picture;
}

QImage DrawStrokes(const std::vector<std::vector<std::pair<double, double>>>& strokes)
{
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const auto& stroke : strokes)
        for (const auto& [x, y] : stroke) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    if (minX > maxX)
        return {};
    const double scale = DotsPerInch / 10000.0;
    const int margin = 20;
    const int width = int((maxX - minX) * scale) + 2 * margin, height = int((maxY - minY) * scale) + 2 * margin;
    if (width > 20000 || height > 20000)
        return {};
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 0));
    for (const auto& stroke : strokes)
        for (std::size_t k = 1; k < stroke.size(); ++k)
            painter.drawLine(QPointF((stroke[k - 1].first - minX) * scale + margin, (maxY - stroke[k - 1].second) * scale + margin),
                             QPointF((stroke[k].first - minX) * scale + margin, (maxY - stroke[k].second) * scale + margin));
    return picture;
}

QImage RenderDxfWithEzdxf(const fs::path& file, const fs::path& folder, std::string* entities)
{
    const fs::path script = folder / "read_dxf.py";
    std::ofstream(script) << "import sys, collections, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "kinds = collections.Counter()\n"
                             "out = open(sys.argv[2], 'w')\n"
                             "for e in doc.modelspace():\n"
                             "    kinds[e.dxftype()] += 1\n"
                             "    if e.dxftype() == 'LINE':\n"
                             "        pts = [e.dxf.start, e.dxf.end]\n"
                             "    elif e.dxftype() in ('ARC', 'CIRCLE'):\n"
                             "        pts = list(e.flattening(0.001))\n"
                             "    else:\n"
                             "        continue\n"
                             "    out.write(' '.join('%.6f %.6f' % (p.x, p.y) for p in pts) + '\\n')\n"
                             "out.close()\n"
                             "print(' '.join('%s %d' % kv for kv in sorted(kinds.items())))\n";
    const fs::path strokesFile = folder / "dxf-strokes.txt";
    const fs::path kindsFile = folder / "dxf-kinds.txt";
    if (std::system(("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' '" + strokesFile.string() +
                     "' >'" + kindsFile.string() + "' 2>&1")
                        .c_str()) != 0)
        return {};
    if (entities)
        *entities = ReadBytes(kindsFile);
    std::vector<std::vector<std::pair<double, double>>> strokes;
    std::ifstream in(strokesFile);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream numbers(line);
        std::vector<std::pair<double, double>> stroke;
        double x = 0, y = 0;
        while (numbers >> x >> y)
            stroke.emplace_back(x * 10000.0, y * 10000.0);
        strokes.push_back(std::move(stroke));
    }
    return DrawStrokes(strokes);
}

QImage RenderHpglWithHp2xx(const fs::path& file, const fs::path& folder, double unitsPerInch)
{
    const fs::path copy = folder / "cut.plt";
    if (file != copy)
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    // hp2xx keeps file names in short buffers: it is given names in its own folder.
    if (std::system(("cd '" + folder.string() +
                     "' && hp2xx -q -t -m hpgl -x 0 -X 400000 -y 0 -Y 400000 -f replayed.hpgl cut.plt >hp2xx.log 2>&1")
                        .c_str()) != 0)
        return {};
    std::vector<std::vector<std::pair<double, double>>> strokes;
    for (const auto& stroke : hpgl_test::PenDownStrokes(ReadBytes(folder / "replayed.hpgl"))) {
        std::vector<std::pair<double, double>> inUnits;
        for (const auto& [x, y] : stroke)
            inUnits.emplace_back(x * 10000.0 / unitsPerInch, y * 10000.0 / unitsPerInch);
        strokes.push_back(std::move(inUnits));
    }
    return DrawStrokes(strokes);
}

} // namespace export_readers
