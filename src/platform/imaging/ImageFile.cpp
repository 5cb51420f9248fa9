// Picture files through Qt's image readers. The size a file declares is checked before its
// pixels are decoded, and the decoded size again before the kit's bitmap is made.

#include "platform/imaging/ImageFile.h"

#include "platform/archive/AtomicFile.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/ImageOps.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <exception>

#include <cmath>
#include <limits>

namespace plat::imaging {

namespace {

// Qt reads no metafiles: the resolution is kept for when a reader for them is present.
int32_t MetafileXResolution = 96;
int32_t MetafileYResolution = 96;

int32_t DotsPerInch(int dotsPerMeter)
{
    return dotsPerMeter > 0 ? static_cast<int32_t>(std::lround(dotsPerMeter * 0.0254)) : 0;
}

int32_t FileDepth(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
        return image.colorCount() <= 16 ? 4 : 8;
    case QImage::Format_Grayscale8:
        return 8;
    default:
        return 24;
    }
}

// Reads the picture when its declared size is allowed.
bool ReadPicture(QImageReader& reader, QImage& image)
{
    if (!reader.canRead())
        return false;
    const QSize declared = reader.size();
    if (declared.isValid() && !SizeAllowed(declared.width(), declared.height(), 32))
        return false;
    if (!reader.read(&image) || image.isNull())
        return false;
    return SizeAllowed(image.width(), image.height(), 32);
}

bool ReadPicture(const std::string& path, QImage& image)
{
    QImageReader reader(QString::fromStdString(path));
    return ReadPicture(reader, image);
}

// Makes the bitmap from a decoded picture.
int StorePicture(const QImage& image, Bitmap& bitmap, int32_t bitsPerPixel, int32_t colorOrder);

} // namespace

int GetFileInfo(const std::string& path, FileInfo& info)
{
    QImage image;
    if (!ReadPicture(path, image))
        return status::Failure;
    info = {image.width(), image.height(), FileDepth(image), DotsPerInch(image.dotsPerMeterX()),
            DotsPerInch(image.dotsPerMeterY())};
    return status::Success;
}

int LoadFile(const std::string& path, Bitmap& bitmap, int32_t bitsPerPixel, int32_t colorOrder)
{
    FreeBitmap(bitmap);
    QImage image;
    if (!ReadPicture(path, image))
        return status::Failure;
    return StorePicture(image, bitmap, bitsPerPixel, colorOrder);
}

int LoadMemory(const uint8_t* bytes, std::size_t size, Bitmap& bitmap, int32_t bitsPerPixel,
               int32_t colorOrder)
{
    FreeBitmap(bitmap);
    if (!bytes || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return status::Failure;
    QByteArray data =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image;
    if (!ReadPicture(reader, image))
        return status::Failure;
    return StorePicture(image, bitmap, bitsPerPixel, colorOrder);
}

namespace {

int StorePicture(const QImage& image, Bitmap& bitmap, int32_t bitsPerPixel, int32_t colorOrder)
{
    const int32_t depth = bitsPerPixel > 0 ? bitsPerPixel : FileDepth(image);
    Bitmap fresh;
    fresh.xResolution = DotsPerInch(image.dotsPerMeterX());
    fresh.yResolution = DotsPerInch(image.dotsPerMeterY());
    std::vector<PaletteEntry> palette;
    const bool keepIndices = image.format() == QImage::Format_Indexed8 && depth <= 8 &&
                             image.colorCount() <= (1 << depth) && image.colorCount() > 0;
    if (keepIndices)
        for (QRgb c : image.colorTable())
            palette.push_back({static_cast<uint8_t>(qBlue(c)), static_cast<uint8_t>(qGreen(c)),
                               static_cast<uint8_t>(qRed(c)), 0});
    const int result = CreateBitmap(fresh, image.width(), image.height(), depth, colorOrder,
                                    perspective::TopLeft, keepIndices ? &palette : nullptr);
    if (result != status::Success)
        return result;
    // The file's own palette, when it fits, keeps the picture's colours exact.
    StoreQImage(image.convertToFormat(QImage::Format_RGB32), fresh);
    bitmap = std::move(fresh);
    return status::Success;
}

} // namespace

int SaveFile(const std::string& path, const Bitmap& bitmap, int32_t fileFormat, int32_t bitsPerPixel,
             int32_t quality)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    const char* name = fileFormat == format::Tif   ? "tif"
                       : fileFormat == format::Bmp ? "bmp"
                       : fileFormat == format::Jpg ? "jpg"
                       : fileFormat == format::Png ? "png"
                                                   : nullptr;
    const int32_t depth = bitsPerPixel > 0 ? bitsPerPixel : bitmap.bitsPerPixel;
    if (!name || path.empty() || (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32))
        return status::InvalidParameter;
    Bitmap converted;
    const Bitmap* written = &bitmap;
    if (depth != bitmap.bitsPerPixel) {
        converted = bitmap;
        if (const int result = ChangeDepth(converted, depth, 0, 0); result != status::Success)
            return result;
        written = &converted;
    }
    QImage image = ToFileQImage(*written);
    if (fileFormat == format::Jpg)
        image = image.convertToFormat(depth <= 8 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    else if (depth == 24)
        image = image.convertToFormat(QImage::Format_RGB888);
    image.setDotsPerMeterX(static_cast<int>(std::lround(written->xResolution / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(written->yResolution / 0.0254)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, name);
    if (fileFormat == format::Jpg)
        // The kit's factor runs from 2 (best picture) to 255 (smallest file).
        writer.setQuality(100 - (std::clamp(quality, 2, 255) - 2) * 100 / 253);
    if (!writer.write(image))
        return status::Failure;
    buffer.close();
    try {
        AtomicFile::WriteWhole(path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    } catch (const std::exception&) {
        return status::Failure;
    }
    return status::Success;
}

void SetMetafileResolution(int32_t xResolution, int32_t yResolution)
{
    MetafileXResolution = xResolution;
    MetafileYResolution = yResolution;
}

} // namespace plat::imaging
