#include "platform/imaging/PictureReader.h"

#include "platform/imaging/ImageOps.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cmath>
#include <cstring>
#include <limits>

namespace plat::imaging {

namespace {

// The sixteen colours of 4-bit pictures made from richer ones.
const QList<QRgb>& SixteenColours()
{
    static const QList<QRgb> table = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return table;
}

int32_t DepthOf(QImage::Format format, bool hasAlpha)
{
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        return 8;
    default:
        return hasAlpha ? 32 : 24;
    }
}

bool WithinLimit(QSize size)
{
    if (!size.isValid())
        return true; // the reader's own allocation limit still holds
    return SizeAllowed(size.width(), size.height(), 32);
}

void PrepareReader(QImageReader& reader)
{
    reader.setAllocationLimit(static_cast<int>(MaxPixelCount * 4 >> 20));
    reader.setAutoTransform(true);
}

int ReadInfo(QImageReader& reader, PictureInfo& info)
{
    PrepareReader(reader);
    if (!reader.canRead())
        return status::Failure;
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (!size.isValid() || format == QImage::Format_Invalid || !WithinLimit(size))
        return status::Failure;
    info = {};
    info.width = size.width();
    info.height = size.height();
    info.bitsPerPixel =
        DepthOf(format, QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha);
    return status::Success;
}

std::vector<PaletteEntry> PaletteOf(const QImage& image)
{
    std::vector<PaletteEntry> palette;
    for (const QRgb colour : image.colorTable())
        palette.push_back({static_cast<uint8_t>(qBlue(colour)), static_cast<uint8_t>(qGreen(colour)),
                           static_cast<uint8_t>(qRed(colour)), 0});
    return palette;
}

int32_t DotsPerInch(int dotsPerMeter)
{
    return dotsPerMeter > 0 ? static_cast<int32_t>(std::lround(dotsPerMeter * 0.0254)) : 0;
}

// Builds the bitmap in `result` from a decoded image at the wanted depth.
int StoreDecoded(const QImage& decoded, int32_t bitsPerPixel, int32_t colorOrder, Bitmap& result)
{
    const int32_t depth =
        bitsPerPixel == 0 ? DepthOf(decoded.format(), decoded.hasAlphaChannel()) : bitsPerPixel;
    QImage image;
    std::vector<PaletteEntry> palette;
    switch (depth) {
    case 1:
        image = decoded.convertToFormat(QImage::Format_Mono);
        palette = PaletteOf(image);
        break;
    case 4:
        image = decoded.convertToFormat(QImage::Format_Indexed8);
        if (image.colorCount() > 16)
            image = decoded.convertToFormat(QImage::Format_Indexed8, SixteenColours());
        palette = PaletteOf(image);
        break;
    case 8:
        if (decoded.format() == QImage::Format_Grayscale8) {
            image = decoded;
            for (int level = 0; level < 256; ++level)
                palette.push_back({uint8_t(level), uint8_t(level), uint8_t(level), 0});
        } else {
            image = decoded.convertToFormat(QImage::Format_Indexed8);
            palette = PaletteOf(image);
        }
        break;
    case 24:
        image = decoded.convertToFormat(QImage::Format_RGB888);
        break;
    case 32:
        image = decoded.convertToFormat(QImage::Format_ARGB32);
        break;
    default:
        return status::InvalidParameter;
    }
    if (image.isNull())
        return status::NoMemory;
    if (depth <= 8 && palette.empty())
        palette.push_back({});

    Bitmap fresh;
    const int created = CreateBitmap(fresh, image.width(), image.height(), depth, colorOrder,
                                     perspective::TopLeft, depth <= 8 ? &palette : nullptr);
    if (created != status::Success)
        return created;
    const int32_t width = image.width();
    for (int32_t y = 0; y < image.height(); ++y) {
        const uint8_t* in = image.constScanLine(y);
        uint8_t* out = fresh.Row(y);
        switch (depth) {
        case 1:
        case 8:
            std::memcpy(out, in, static_cast<std::size_t>(depth == 1 ? (width + 7) / 8 : width));
            break;
        case 4:
            for (int32_t x = 0; x < width; ++x)
                out[x >> 1] |= static_cast<uint8_t>((in[x] & 0x0F) << ((x & 1) ? 0 : 4));
            break;
        case 24: // in: red, green, blue
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t* p = in + 3 * x;
                uint8_t* q = out + 3 * x;
                const bool bgr = colorOrder != order::Rgb;
                q[0] = bgr ? p[2] : p[0];
                q[1] = p[1];
                q[2] = bgr ? p[0] : p[2];
            }
            break;
        case 32: // in: one 0xAARRGGBB word per pixel
            for (int32_t x = 0; x < width; ++x) {
                const QRgb colour = reinterpret_cast<const QRgb*>(in)[x];
                uint8_t* q = out + 4 * x;
                const bool bgr = colorOrder != order::Rgb;
                q[0] = static_cast<uint8_t>(bgr ? qBlue(colour) : qRed(colour));
                q[1] = static_cast<uint8_t>(qGreen(colour));
                q[2] = static_cast<uint8_t>(bgr ? qRed(colour) : qBlue(colour));
                q[3] = static_cast<uint8_t>(qAlpha(colour));
            }
            break;
        }
    }
    fresh.xResolution = DotsPerInch(decoded.dotsPerMeterX());
    fresh.yResolution = DotsPerInch(decoded.dotsPerMeterY());
    result = std::move(fresh);
    return status::Success;
}

int Load(QImageReader& reader, Bitmap& bitmap, int32_t bitsPerPixel, int32_t colorOrder)
{
    PrepareReader(reader);
    if (!WithinLimit(reader.size()))
        return status::Failure;
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull())
        return status::Failure;
    if (!WithinLimit(decoded.size()))
        return status::Failure;
    return StoreDecoded(decoded, bitsPerPixel, colorOrder, bitmap);
}

QByteArray Wrap(const uint8_t* bytes, std::size_t size)
{
    if (!bytes || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return {};
    return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
}

} // namespace

int ReadPictureInfo(const std::string& path, PictureInfo& info)
{
    QImageReader reader(QString::fromStdString(path));
    return ReadInfo(reader, info);
}

int ReadPictureInfo(const uint8_t* bytes, std::size_t size, PictureInfo& info)
{
    QByteArray data = Wrap(bytes, size);
    if (data.isEmpty())
        return status::Failure;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return ReadInfo(reader, info);
}

int LoadPicture(Bitmap& bitmap, const std::string& path, int32_t bitsPerPixel, int32_t colorOrder)
{
    QImageReader reader(QString::fromStdString(path));
    return Load(reader, bitmap, bitsPerPixel, colorOrder);
}

int LoadPicture(Bitmap& bitmap, const uint8_t* bytes, std::size_t size, int32_t bitsPerPixel,
                int32_t colorOrder)
{
    QByteArray data = Wrap(bytes, size);
    if (data.isEmpty())
        return status::Failure;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return Load(reader, bitmap, bitsPerPixel, colorOrder);
}

} // namespace plat::imaging
