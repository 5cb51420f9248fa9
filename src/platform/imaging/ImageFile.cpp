// Picture files through Qt's image readers; the older formats Qt has no reader for (PCX, Sun
// raster, PICT, MacPaint, CALS, WordPerfect, Windows metafiles) through GraphicsMagick, a
// well-kept library of Debian that reads all of them, used only for those formats and only
// through the decoder the file's extension names; and GEM bit images, which no library of the
// system reads, by a reader of their own below. Only a regular file is read (the shared check of
// platform/archive). Qt's reader is the one of the format the file's signature or, without one,
// its extension names, never a drawing format: an SVG file under a picture's name would draw the
// files it names into the picture. GraphicsMagick is handed the bytes, never a path, and keeps at
// start only the decoders these formats need: none that hands data to an outside program
// (Ghostscript for a WordPerfect picture's PostScript records) or reads other files (SVG, MSL,
// MVG, TXT, URL). The size a file declares is checked before its pixels are decoded, and the
// decoded size again before the kit's bitmap is made.

#include "platform/imaging/ImageFile.h"

#include "platform/archive/AtomicFile.h"
#include "platform/archive/RegularFile.h"
#include "platform/imaging/BitmapQt.h"
#include "platform/imaging/ImageOps.h"
#include "platform/imaging/PcxFile.h"
#include "platform/system/Memory.h"
#include "platform/text/Text.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <Magick++.h>
#include <tiffio.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include <cmath>
#include <limits>

#include <sys/resource.h>
#include <unistd.h>

namespace plat::imaging {

namespace {

// The resolution a Windows metafile is drawn at when it comes in as a picture.
int32_t MetafileXResolution = 96;
int32_t MetafileYResolution = 96;

int32_t DotsPerInch(int dotsPerMeter)
{
    return dotsPerMeter > 0 ? static_cast<int32_t>(std::lround(dotsPerMeter * 0.0254)) : 0;
}

// True when some pixel of the picture is not wholly opaque.
bool ShowsThrough(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return false;
    if (image.format() == QImage::Format_Indexed8) {
        std::vector<bool> clear(static_cast<std::size_t>(image.colorCount()));
        bool any = false;
        for (int i = 0; i < image.colorCount(); ++i)
            any |= clear[static_cast<std::size_t>(i)] = qAlpha(image.color(i)) != 255;
        if (!any)
            return false;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                if (row[x] < clear.size() && clear[row[x]])
                    return true;
        }
        return false;
    }
    const QImage argb = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return true;
    }
    return false;
}

int32_t FileDepth(const QImage& image)
{
    // A picture that shows through keeps each pixel's opacity beside its colour.
    if (ShowsThrough(image))
        return 32;
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
        return image.colorCount() <= 16 ? 4 : 8;
    case QImage::Format_Grayscale8:
        return 8;
    case QImage::Format_RGB555:
    case QImage::Format_RGB16:
        return 16;
    default:
        return 24;
    }
}

// Qt's readers refuse pictures past their own allocation limit (256 MB) as if they were not
// pictures at all: the limit is what the kit itself holds at 32 bits.
constexpr int QtAllocationLimitMb = static_cast<int>((MaxPixelCount * 4) / (1024 * 1024)) + 16;

// The GraphicsMagick decoder of the file's extension, for the formats Qt has no reader for.
std::optional<std::string> MagickDecoder(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // GraphicsMagick's metafile decoder, on libwmf, draws a Windows metafile into pixels.
    static const std::pair<const char*, const char*> decoders[] = {
        {".pcx", "PCX"}, {".ras", "SUN"},  {".sun", "SUN"},   {".pct", "PICT"}, {".pict", "PICT"},
        {".mac", "MAC"}, {".cal", "CALS"}, {".cals", "CALS"}, {".wpg", "WPG"},  {".wmf", "WMF"},
        // Targa files whose run lengths Qt's reader refuses.
        {".tga", "TGA"},
    };
    for (const auto& [ending, decoder] : decoders)
        if (extension == ending)
            return std::string(decoder);
    return std::nullopt;
}

// The decoders GraphicsMagick keeps: the formats above, WMF for metafiles read as pictures, and
// the in-process raster decoders they hand embedded pictures to (a PICT's JPEG, a CALS picture's
// TIFF). Every other one goes at start, PS, EPS, PDF, SVG, MSL, MVG, TXT, URL, HTTP and FTP
// among them; with them goes their content detection, so that no record of a file is ever
// taken for one of them.
constexpr std::string_view KeptMagickDecoders[] = {"PCX", "SUN", "RAS", "PICT", "PCT", "MAC", "CALS", "CAL",
                                                   "WPG", "WMF", "JPEG", "JPG", "TIFF", "TIF", "TGA"};

// The largest file handed to GraphicsMagick: its formats are of the time of floppy disks.
constexpr int64_t MaxMagickFileBytes = int64_t{256} * 1024 * 1024;

// A metafile has no pixels of its own: it is drawn at the metafile resolution.
bool IsMetafileDecoder(const std::string& decoder)
{
    return decoder == "WMF";
}

// The bytes a pixel takes at most while GraphicsMagick decodes a picture: its cache, and the
// rows decoded from it at 4 bytes a pixel.
constexpr int64_t MagickDecodedBytes = static_cast<int64_t>(sizeof(MagickLib::PixelPacket)) + 4;

// The resolution a metafile is drawn at, as GraphicsMagick takes it.
Magick::Geometry MetafileDensity()
{
    return Magick::Geometry(static_cast<unsigned>(std::clamp(MetafileXResolution, 1, 2400)),
                            static_cast<unsigned>(std::clamp(MetafileYResolution, 1, 2400)));
}

// GraphicsMagick's TIFF decoder sets libtiff's process-wide error and warning handlers at each
// read and leaves them behind, pointing at that read's exception record: an error met later by
// Qt's TIFF reader, which shares the library, would abort the program inside them. The handlers
// are cleared after every call into GraphicsMagick and before every Qt reader starts (libtiff
// then reports errors through its results alone; GraphicsMagick sets its own again each read).
void ClearLibtiffHandlers()
{
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
}

void StartMagick()
{
    static std::once_flag started;
    std::call_once(started, [] {
        Magick::InitializeMagick(nullptr);
        MagickLib::ExceptionInfo exception;
        MagickLib::GetExceptionInfo(&exception);
        std::vector<std::string> dropped;
        if (MagickLib::MagickInfo** all = MagickLib::GetMagickInfoArray(&exception)) {
            for (MagickLib::MagickInfo** info = all; *info; ++info)
                if ((*info)->name && std::find(std::begin(KeptMagickDecoders), std::end(KeptMagickDecoders),
                                               std::string_view((*info)->name)) == std::end(KeptMagickDecoders))
                    dropped.emplace_back((*info)->name);
            MagickLib::MagickFree(all);
        }
        MagickLib::DestroyExceptionInfo(&exception);
        for (const std::string& name : dropped)
            MagickLib::UnregisterMagickInfo(name.c_str());
        // The decoders hold no more than the kit would, in memory only. The pixel budget is
        // checked here on the size a file declares (a decoder limit would hide that size).
        MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, std::numeric_limits<int32_t>::max());
        MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, std::numeric_limits<int32_t>::max());
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, MaxPixelCount * 4);
        MagickLib::SetMagickResourceLimit(MagickLib::MemoryResource, MaxPixelCount * 8);
        MagickLib::SetMagickResourceLimit(MagickLib::MapResource, 0);
        MagickLib::SetMagickResourceLimit(MagickLib::DiskResource, 0);
        MagickLib::SetMagickResourceLimit(MagickLib::ReadResource, MaxMagickFileBytes);
        MagickLib::SetMagickResourceLimit(MagickLib::ThreadsResource, 1);
    });
    ClearLibtiffHandlers();
}

// The picture's bytes for a decoder; nothing for what is not a regular file or is too large.
std::optional<Magick::Blob> MagickBytes(const std::string& path)
{
    const std::optional<std::string> bytes = plat::ReadRegularFile(path, MaxMagickFileBytes);
    if (!bytes || bytes->empty())
        return std::nullopt;
    return Magick::Blob(bytes->data(), bytes->size());
}

// The size the picture declares through the decoder; nothing when the decoder does not take it.
std::optional<QSize> MagickDeclaredSize(const std::string& decoder, const Magick::Blob& bytes)
{
    try {
        Magick::Image image;
        image.magick(decoder);
        if (IsMetafileDecoder(decoder))
            image.density(MetafileDensity());
        image.ping(bytes);
        ClearLibtiffHandlers();
        return QSize(static_cast<int>(std::min<unsigned>(image.columns(), std::numeric_limits<int>::max())),
                     static_cast<int>(std::min<unsigned>(image.rows(), std::numeric_limits<int>::max())));
    } catch (const std::exception&) {
        ClearLibtiffHandlers();
        return std::nullopt;
    }
}

std::string ReadBytes(const std::string& path, std::size_t most);

// A CALS raster file is a header of 16 records of 128 characters, then the picture in one
// CCITT Group 4 stream. Group 4 codes every line in one bit at least (a line like the one above
// it is a single vertical-mode code), so a file holding fewer bits past its header than its
// picture has lines cannot hold the picture: the decoder would make the rest up. The lines are
// the second count of the header's "rpelcnt:" record (pixels per line, lines), the last one
// found as the decoder takes it; the orientation record turns the picture only afterwards.
bool CalsDataPresent(const Magick::Blob& bytes, const QSize& declared)
{
    constexpr std::size_t RecordBytes = 128, HeaderBytes = 16 * RecordBytes;
    const uint64_t size = bytes.length();
    if (size <= HeaderBytes)
        return false;
    const std::string header(static_cast<const char*>(bytes.data()), HeaderBytes);
    uint64_t lines = static_cast<uint64_t>(std::max(declared.width(), declared.height()));
    for (std::size_t at = 0; at + RecordBytes <= header.size(); at += RecordBytes) {
        std::string record = header.substr(at, RecordBytes);
        std::transform(record.begin(), record.begin() + 8, record.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        unsigned long perLine = 0, count = 0;
        if (record.compare(0, 8, "rpelcnt:") == 0 && std::sscanf(record.c_str() + 8, "%lu,%lu", &perLine, &count) == 2)
            lines = count;
    }
    return (size - HeaderBytes) * 8 >= lines;
}

// Reads the picture through GraphicsMagick when its extension names one of its formats and its
// declared size is allowed.
bool ReadMagickPicture(const std::string& path, QImage& image)
{
    const std::optional<std::string> decoder = MagickDecoder(path);
    if (!decoder)
        return false;
    StartMagick();
    const std::optional<Magick::Blob> bytes = MagickBytes(path);
    if (!bytes)
        return false;
    const std::optional<QSize> declared = MagickDeclaredSize(*decoder, *bytes);
    if (!declared || !SizeAllowed(declared->width(), declared->height(), 32))
        return false;
    if (*decoder == "CALS" && !CalsDataPresent(*bytes, *declared))
        return false;
    // GraphicsMagick's cache beside the decoded rows (the kit's bitmap is made once the cache is
    // gone): a picture the memory left cannot hold is not begun.
    if (int64_t{declared->width()} * declared->height() * MagickDecodedBytes > MemoryAvailableForPictures())
        return false;
    const bool metafile = IsMetafileDecoder(*decoder);
    const int32_t xResolution = std::clamp(MetafileXResolution, 1, 2400);
    const int32_t yResolution = std::clamp(MetafileYResolution, 1, 2400);
    try {
        Magick::Image picture;
        picture.magick(*decoder);
        if (metafile)
            picture.density(MetafileDensity());
        picture.read(*bytes);
        ClearLibtiffHandlers();
        const int width = static_cast<int>(picture.columns()), height = static_cast<int>(picture.rows());
        if (!SizeAllowed(width, height, 32))
            return false;
        // Rows of blue, green, red and the opacity where the picture has one (Qt's ARGB32 in
        // memory), else an unused byte (RGB32).
        const bool opacities = picture.matte();
        QImage decoded(width, height, opacities ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (decoded.isNull())
            return false;
        for (int y = 0; y < height; ++y)
            picture.write(0, y, static_cast<unsigned>(width), 1, opacities ? "BGRA" : "BGRP", Magick::CharPixel,
                          decoded.scanLine(y));
        if (!opacities)
            for (int y = 0; y < height; ++y) {
                auto* row = reinterpret_cast<QRgb*>(decoded.scanLine(y));
                for (int x = 0; x < width; ++x)
                    row[x] |= 0xFF000000u;
            }
        // A metafile keeps its size on the page through the resolution it was drawn at.
        decoded.setDotsPerMeterX(metafile ? static_cast<int>(std::lround(xResolution / 0.0254)) : 0);
        decoded.setDotsPerMeterY(metafile ? static_cast<int>(std::lround(yResolution / 0.0254)) : 0);
        image = std::move(decoded);
        return true;
    } catch (const std::exception&) {
        ClearLibtiffHandlers();
        return false;
    }
}

// GEM bit images (".img"), which no library of the system reads, after the format's
// definition: a header of big-endian words (version, header length in words, planes, pattern
// length, pixel width and height in microns, width in pixels, lines), then each line as the
// bytes of every plane, coded as solid runs (a byte: bit 7 the colour, bits 0 to 6 the count),
// pattern runs (0, count, then the pattern), literal runs (0x80, count, then the bytes) and a
// line repeat (0, 0, 0xFF, count) for the line that follows. Pictures of one plane are read
// (set bits black); others are refused.
struct GemHeader {
    int32_t headerWords = 0, planes = 0, patternLength = 0, width = 0, lines = 0;
};

std::optional<GemHeader> ReadGemHeader(const std::string& bytes)
{
    if (bytes.size() < 16)
        return std::nullopt;
    const auto word = [&](std::size_t i) {
        return static_cast<int32_t>(static_cast<uint8_t>(bytes[2 * i]) << 8 | static_cast<uint8_t>(bytes[2 * i + 1]));
    };
    GemHeader header{word(1), word(2), word(3), word(6), word(7)};
    if (header.headerWords < 8 || static_cast<std::size_t>(header.headerWords) * 2 > bytes.size() ||
        header.planes < 1 || header.patternLength < 1 || header.patternLength > 8 || header.width < 1 ||
        header.lines < 1)
        return std::nullopt;
    return header;
}

// At most `most` bytes from the start of a regular file; nothing of anything else.
std::string ReadBytes(const std::string& path, std::size_t most)
{
    const plat::RegularFileOpening opening = plat::OpenRegularFile(path);
    if (opening.descriptor < 0)
        return {};
    std::string bytes(std::min<std::size_t>(most, static_cast<std::size_t>(opening.size)), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(opening.descriptor, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(opening.descriptor);
    bytes.resize(done);
    return bytes;
}

bool IsGemPath(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".img" || extension == ".gem";
}

bool ReadGemPicture(const std::string& path, QImage& image)
{
    if (!IsGemPath(path))
        return false;
    const std::optional<std::string> whole = plat::ReadRegularFile(path, int64_t{1} << 30);
    if (!whole)
        return false;
    const std::string& bytes = *whole;
    const std::optional<GemHeader> header = ReadGemHeader(bytes);
    if (!header || header->planes != 1 || !SizeAllowed(header->width, header->lines, 32))
        return false;
    const int32_t rowBytes = (header->width + 7) / 8;
    std::vector<uint8_t> row(static_cast<std::size_t>(rowBytes));
    QImage decoded(header->width, header->lines, QImage::Format_Mono);
    if (decoded.isNull())
        return false;
    decoded.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    std::size_t at = static_cast<std::size_t>(header->headerWords) * 2;
    const auto next = [&](uint8_t& byte) {
        if (at >= bytes.size())
            return false;
        byte = static_cast<uint8_t>(bytes[at++]);
        return true;
    };
    int32_t line = 0;
    while (line < header->lines) {
        int32_t repeat = 1;
        int32_t filled = 0;
        while (filled < rowBytes) {
            uint8_t code = 0;
            if (!next(code))
                return false;
            if (code == 0x80) {
                uint8_t count = 0;
                if (!next(count))
                    return false;
                for (int32_t i = 0; i < count; ++i) {
                    uint8_t byte = 0;
                    if (!next(byte))
                        return false;
                    if (filled < rowBytes)
                        row[static_cast<std::size_t>(filled++)] = byte;
                }
            } else if (code == 0x00) {
                uint8_t count = 0;
                if (!next(count))
                    return false;
                if (count == 0) {
                    // A line repeat: 0, 0, 0xFF, count; only before a line's first byte.
                    uint8_t marker = 0, times = 0;
                    if (!next(marker) || !next(times) || marker != 0xFF || filled != 0)
                        return false;
                    repeat = std::max<int32_t>(times, 1);
                    continue;
                }
                uint8_t pattern[8] = {};
                for (int32_t i = 0; i < header->patternLength; ++i)
                    if (!next(pattern[i]))
                        return false;
                for (int32_t n = 0; n < count; ++n)
                    for (int32_t i = 0; i < header->patternLength && filled < rowBytes; ++i)
                        row[static_cast<std::size_t>(filled++)] = pattern[i];
            } else {
                const uint8_t value = code & 0x80 ? 0xFF : 0x00;
                for (int32_t i = 0; i < (code & 0x7F) && filled < rowBytes; ++i)
                    row[static_cast<std::size_t>(filled++)] = value;
            }
        }
        for (int32_t r = 0; r < repeat && line < header->lines; ++r, ++line)
            std::copy(row.begin(), row.end(), decoded.scanLine(line));
    }
    image = std::move(decoded);
    return true;
}

uint32_t LittleEndian(const QByteArray& bytes, int at, int count)
{
    uint32_t value = 0;
    for (int i = count; i-- > 0;)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// False for an uncompressed BMP file too short for the rows its header declares: Qt's reader
// would make the missing rows up. The size is the one Qt declares: Qt takes the Windows layouts
// by their header sizes and any other header for the oldest layout, 16-bit sizes and no coding.
bool BmpRowsPresent(QImageReader& reader, const QSize& declared)
{
    QIODevice* device = reader.device();
    if (!device || device->isSequential() || reader.format() != "bmp")
        return true;
    // The reader may have read the header already: the file is looked at from its start.
    const qint64 at = device->pos();
    if (!device->seek(0))
        return true;
    const QByteArray head = device->peek(34);
    device->seek(at);
    if (head.size() < 26 || !head.startsWith("BM"))
        return true;
    const uint32_t headerSize = LittleEndian(head, 14, 4);
    const bool windows = headerSize == 40 || headerSize == 52 || headerSize == 56 ||
                         headerSize == 64 || headerSize == 108 || headerSize == 124;
    int64_t width = 0, height = 0, bits = 0;
    uint32_t compression = 0;
    if (windows && head.size() >= 34) {
        width = static_cast<int32_t>(LittleEndian(head, 18, 4));
        height = static_cast<int32_t>(LittleEndian(head, 22, 4));
        bits = LittleEndian(head, 28, 2);
        compression = LittleEndian(head, 30, 4);
    } else {
        width = static_cast<int16_t>(LittleEndian(head, 18, 2));
        height = static_cast<int16_t>(LittleEndian(head, 20, 2));
        bits = LittleEndian(head, 24, 2);
    }
    if (declared.isValid()) {
        width = declared.width();
        height = declared.height();
    }
    // Run-length rows may end early by the format's own rule; other codings are Qt's to judge.
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed || width <= 0 || bits <= 0 || bits > 64)
        return true;
    const int64_t rows = height < 0 ? -height : height;
    const int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const int64_t lastRow = (width * bits + 7) / 8; // some writers leave out the last padding
    const int64_t needed = 14 + (windows ? int64_t{headerSize} : 12) +
                           (rows > 0 ? rowBytes * (rows - 1) + lastRow : 0);
    return device->size() >= needed;
}

// 16-bit BMP files, after the format's definition: a file header of 14 bytes, an information
// header of at least 40 bytes (width, height, negative for rows top first, planes, 16 bits,
// coding 0 for 5-5-5 or 3 for the masks that follow a 40-byte header or stand inside a larger
// one), then the rows of little-endian words from the offset the file header gives, each padded
// to 4 bytes. Masks of 5-5-5 and 5-6-5 are read as such, so that the picture keeps its 16 bits and
// its exact levels; other files are left to Qt. Nothing when the file is not one of these.
std::optional<QImage> ReadBmp16(QIODevice* device)
{
    if (!device || device->isSequential())
        return std::nullopt;
    const qint64 at = device->pos();
    if (!device->seek(0))
        return std::nullopt;
    const QByteArray head = device->peek(70);
    device->seek(at);
    if (head.size() < 54 || !head.startsWith("BM"))
        return std::nullopt;
    const uint32_t headerSize = LittleEndian(head, 14, 4);
    if (headerSize < 40 || headerSize > 124 || LittleEndian(head, 28, 2) != 16)
        return std::nullopt;
    const uint32_t coding = LittleEndian(head, 30, 4);
    uint32_t red = 0x7C00, green = 0x03E0, blue = 0x001F;
    if (coding == 3) {
        if (head.size() < 66)
            return std::nullopt;
        red = LittleEndian(head, 54, 4);
        green = LittleEndian(head, 58, 4);
        blue = LittleEndian(head, 62, 4);
    } else if (coding != 0) {
        return std::nullopt;
    }
    const bool is555 = red == 0x7C00 && green == 0x03E0 && blue == 0x001F;
    const bool is565 = red == 0xF800 && green == 0x07E0 && blue == 0x001F;
    if (!is555 && !is565)
        return std::nullopt;
    const int64_t width = static_cast<int32_t>(LittleEndian(head, 18, 4));
    const int64_t declaredHeight = static_cast<int32_t>(LittleEndian(head, 22, 4));
    const int64_t height = declaredHeight < 0 ? -declaredHeight : declaredHeight;
    if (width <= 0 || height <= 0 || !SizeAllowed(width, height, 32))
        return std::nullopt;
    const int64_t rowBytes = (width * 16 + 31) / 32 * 4;
    const int64_t offset = LittleEndian(head, 10, 4);
    if (offset < 14 + headerSize || device->size() < offset + rowBytes * (height - 1) + width * 2)
        return std::nullopt;
    QImage decoded(static_cast<int>(width), static_cast<int>(height),
                   is555 ? QImage::Format_RGB555 : QImage::Format_RGB16);
    if (decoded.isNull() || !device->seek(offset)) {
        device->seek(at);
        return std::nullopt;
    }
    QByteArray row;
    for (int64_t stored = 0; stored < height; ++stored) {
        row = device->read(rowBytes);
        if (row.size() < width * 2) {
            device->seek(at);
            return std::nullopt;
        }
        const int y = static_cast<int>(declaredHeight < 0 ? stored : height - 1 - stored);
        auto* out = reinterpret_cast<uint16_t*>(decoded.scanLine(y));
        for (int64_t x = 0; x < width; ++x)
            out[x] = static_cast<uint16_t>(LittleEndian(row, static_cast<int>(2 * x), 2) & (is555 ? 0x7FFF : 0xFFFF));
    }
    device->seek(at);
    const int32_t xPerMetre = static_cast<int32_t>(LittleEndian(head, 38, 4));
    const int32_t yPerMetre = static_cast<int32_t>(LittleEndian(head, 42, 4));
    decoded.setDotsPerMeterX(xPerMetre > 0 ? xPerMetre : 0);
    decoded.setDotsPerMeterY(yPerMetre > 0 ? yPerMetre : 0);
    return decoded;
}

// False for a Huffman-coded JPEG file too short for the picture its frame header declares:
// libjpeg makes up what the file does not hold. Each 8 by 8 block of every component is coded
// in at least one bit (its DC difference: in a sequential scan, with an end-of-block code
// after it; in a progressive file, in its first DC scan), and a component at the largest
// horizontal sampling has at least a quarter of the picture's rows of blocks, so such a file
// holds at least one byte for 2048 pixels. Arithmetic coding has no such floor and is left to
// the size check.
bool JpegDataPresent(QImageReader& reader, const QSize& declared)
{
    QIODevice* device = reader.device();
    if (!device || device->isSequential() || reader.format() != "jpeg" || !declared.isValid())
        return true;
    // The markers up to the frame header, from the file's start; bytes between segments are
    // skipped up to the next marker, as libjpeg does.
    const qint64 at = device->pos();
    if (!device->seek(0))
        return true;
    const QByteArray head = device->read(qint64{1} << 20);
    device->seek(at);
    const auto byte = [&](qsizetype i) { return static_cast<uint8_t>(head[i]); };
    for (qsizetype i = 2; i + 4 <= head.size();) {
        if (byte(i) != 0xFF || byte(i + 1) == 0xFF) {
            ++i;
            continue;
        }
        const uint8_t marker = byte(i + 1);
        // The frame headers of Huffman coding: baseline, extended sequential and progressive.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)
            return int64_t{declared.width()} * declared.height() <= 2048 * int64_t{device->size()};
        if ((marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) ||
            marker == 0xDA || marker == 0xD9)
            return true; // another coding, or a scan before any frame header
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            i += 2; // no marker, or one without a segment
        else
            i += 2 + (byte(i + 2) << 8 | byte(i + 3));
    }
    return true;
}

uint32_t BigEndian(const QByteArray& bytes, int at)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The frame size an MNG or JNG file declares in its header. Qt's MNG reader declares no size
// in advance, and it returns a picture of whatever size the decoder meets even in a damaged
// file, with the missing rows made up. A frame may be filled from a background colour alone,
// so its size says nothing about the file's length. By the formats' definitions the header is
// the first chunk: MHDR (28 bytes) for MNG and JHDR (16 bytes) for JNG, each beginning with the
// width and the height, big-endian. Nothing for other formats; an empty size for a file whose
// first chunk is no header.
std::optional<QSize> MngDeclaredSize(QImageReader& reader)
{
    QIODevice* device = reader.device();
    if (!device || reader.format() != "mng")
        return std::nullopt;
    const QByteArray head = device->peek(24);
    const bool mng = head.startsWith("\x8AMNG\r\n\x1A\n");
    const bool jng = head.startsWith("\x8BJNG\r\n\x1A\n");
    if (!mng && !jng)
        return std::nullopt;
    if (head.size() < 24 || head.mid(12, 4) != (mng ? "MHDR" : "JHDR") ||
        BigEndian(head, 8) != (mng ? 28u : 16u))
        return QSize();
    const uint32_t width = BigEndian(head, 16), height = BigEndian(head, 20);
    if (width > static_cast<uint32_t>(std::numeric_limits<int>::max()) ||
        height > static_cast<uint32_t>(std::numeric_limits<int>::max()))
        return QSize();
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

// Reads the picture when its declared size is allowed.
bool ReadPicture(QImageReader& reader, QImage& image)
{
    reader.setAllocationLimit(QtAllocationLimitMb);
    if (!reader.canRead())
        return false;
    if (reader.format() == "bmp")
        if (std::optional<QImage> deep = ReadBmp16(reader.device())) {
            image = std::move(*deep);
            return true;
        }
    const QSize declared = reader.size();
    if (declared.isValid() && !SizeAllowed(declared.width(), declared.height(), 32))
        return false;
    // The decoded rows and the kit's bitmap: a picture the memory left cannot hold is not begun.
    if (declared.isValid() && int64_t{declared.width()} * declared.height() * 8 > MemoryAvailableForPictures())
        return false;
    if (!BmpRowsPresent(reader, declared) || !JpegDataPresent(reader, declared))
        return false;
    // An MNG or JNG picture is its header's frame, no larger and no smaller.
    const std::optional<QSize> frame = MngDeclaredSize(reader);
    if (frame && (!frame->isValid() || !SizeAllowed(frame->width(), frame->height(), 32)))
        return false;
    if (!reader.read(&image) || image.isNull())
        return false;
    if (frame && image.size() != *frame)
        return false;
    return SizeAllowed(image.width(), image.height(), 32);
}

// Qt's raster formats, by the name of their reader. Drawing formats (SVG) are not among them.
constexpr const char* RasterFormats[] = {"png", "jpeg", "bmp", "gif", "tiff", "tga", "mng", "webp", "ico",
                                         "cur", "icns", "wbmp", "pbm", "pgm", "ppm", "xbm", "xpm"};

// The raster format a picture's first bytes sign; empty when they sign none.
QByteArray FormatOfSignature(const QByteArray& head)
{
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)))
        return "tiff";
    if (head.startsWith("\x8AMNG\r\n\x1A\n") || head.startsWith("\x8BJNG\r\n\x1A\n"))
        return "mng";
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return "webp";
    if (head.startsWith("BM") && head.size() >= 18)
        return "bmp";
    return {};
}

// The raster format a file's extension names; empty for any other extension.
QByteArray FormatOfExtension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::pair<const char*, const char*> formats[] = {
        {".png", "png"},   {".jpg", "jpeg"}, {".jpeg", "jpeg"}, {".jpe", "jpeg"}, {".jfif", "jpeg"},
        {".bmp", "bmp"},   {".dib", "bmp"},  {".gif", "gif"},   {".tif", "tiff"}, {".tiff", "tiff"},
        {".tga", "tga"},   {".mng", "mng"},  {".jng", "mng"},   {".webp", "webp"}, {".ico", "ico"},
        {".cur", "cur"},   {".icns", "icns"}, {".wbmp", "wbmp"}, {".pbm", "pbm"},  {".pgm", "pgm"},
        {".ppm", "ppm"},   {".xbm", "xbm"},  {".xpm", "xpm"},
    };
    for (const auto& [ending, format] : formats)
        if (extension == ending)
            return format;
    return {};
}

// A reader of that format only, whatever the content says.
std::unique_ptr<QImageReader> ReaderOf(QIODevice& device, const QByteArray& format)
{
    device.seek(0);
    auto reader = std::make_unique<QImageReader>(&device, format);
    reader->setAutoDetectImageFormat(false);
    reader->setDecideFormatFromContent(false);
    return reader;
}

// Qt's reader for the picture: the format its signature names, else the one of its extension
// (`extensionFormat`, empty for a picture held in memory), else the first raster format whose
// reader takes the bytes; nothing when none does. Never a drawing format.
std::unique_ptr<QImageReader> PictureReader(QIODevice& device, const QByteArray& extensionFormat)
{
    ClearLibtiffHandlers();
    QByteArray format = FormatOfSignature(device.peek(32));
    if (format.isEmpty())
        format = extensionFormat;
    if (!format.isEmpty())
        return ReaderOf(device, format);
    for (const char* candidate : RasterFormats) {
        std::unique_ptr<QImageReader> reader = ReaderOf(device, candidate);
        if (reader->canRead()) {
            device.seek(0);
            return reader;
        }
    }
    return nullptr;
}

// The user's picture file opened for Qt's readers: only a regular file.
bool OpenPictureFile(const std::string& path, QFile& file)
{
    const plat::RegularFileOpening opening = plat::OpenRegularFile(path);
    if (opening.descriptor < 0)
        return false;
    if (!file.open(opening.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opening.descriptor);
        return false;
    }
    return true;
}

// The header of a PCX file that the kit's own reader takes (256 colours or true colour); the
// other PCX files go to GraphicsMagick.
std::optional<PcxHeader> OwnPcxHeader(const std::string& path)
{
    if (MagickDecoder(path) != std::optional<std::string>("PCX"))
        return std::nullopt;
    return ReadPcxHeader(ReadBytes(path, 128));
}

bool ReadPicture(const std::string& path, QImage& image)
{
    QFile file;
    if (!OpenPictureFile(path, file))
        return false;
    if (std::unique_ptr<QImageReader> reader = PictureReader(file, FormatOfExtension(path))) {
        if (ReadPicture(*reader, image))
            return true;
        // A size Qt read and refused is refused by every reader.
        const QSize declared = reader->size();
        if (declared.isValid() && !SizeAllowed(declared.width(), declared.height(), 32))
            return false;
    }
    file.close();
    return ReadMagickPicture(path, image) || ReadGemPicture(path, image);
}

// Makes the bitmap from a decoded picture.
int StorePicture(const QImage& image, Bitmap& bitmap, int32_t bitsPerPixel, int32_t colorOrder);

} // namespace

std::optional<std::pair<int64_t, int64_t>> OversizedPicture(const std::string& path)
{
    if (const std::optional<PcxHeader> pcx = OwnPcxHeader(path)) {
        if (SizeAllowed(pcx->width, pcx->height, pcx->BitmapDepth()))
            return std::nullopt;
        return std::pair<int64_t, int64_t>{pcx->width, pcx->height};
    }
    const std::optional<DeclaredPicture> declared = DeclaredPictureSize(path);
    if (!declared || SizeAllowed(declared->width, declared->height, 32))
        return std::nullopt;
    return std::pair<int64_t, int64_t>{declared->width, declared->height};
}

std::optional<DeclaredPicture> DeclaredPictureSize(const std::string& path)
{
    // Qt's readers and GEM pictures: 4 bytes a pixel decoded, and the kit's rows at 4 at most.
    constexpr int64_t DecodedBytes = 8;
    const auto need = [](int64_t width, int64_t height, int64_t bytesAPixel) {
        const int64_t pixels = width > std::numeric_limits<int64_t>::max() / std::max<int64_t>(height, 1)
                                   ? std::numeric_limits<int64_t>::max() / 1024
                                   : width * height;
        return DeclaredPicture{width, height, pixels * bytesAPixel};
    };
    if (const std::optional<PcxHeader> pcx = OwnPcxHeader(path)) {
        const int64_t rowBytes = ((int64_t{pcx->width} * pcx->BitmapDepth() + 31) / 32) * 4;
        // The kit's rows and the file, held whole while its lines are decoded.
        std::error_code error;
        const std::uintmax_t fileBytes = std::filesystem::file_size(path, error);
        return DeclaredPicture{pcx->width, pcx->height,
                               rowBytes * pcx->height + (error ? 0 : static_cast<int64_t>(fileBytes))};
    }
    QFile file;
    if (!OpenPictureFile(path, file))
        return std::nullopt;
    QSize declared;
    if (std::unique_ptr<QImageReader> reader = PictureReader(file, FormatOfExtension(path))) {
        reader->setAllocationLimit(QtAllocationLimitMb);
        declared = reader->canRead() ? reader->size() : QSize();
        if (!declared.isValid())
            if (const std::optional<QSize> frame = MngDeclaredSize(*reader); frame && !frame->isEmpty())
                declared = *frame;
    }
    file.close();
    if (declared.isValid())
        return need(declared.width(), declared.height(), DecodedBytes);
    if (const std::optional<std::string> decoder = MagickDecoder(path)) {
        StartMagick();
        if (const std::optional<Magick::Blob> bytes = MagickBytes(path))
            if (const std::optional<QSize> size = MagickDeclaredSize(*decoder, *bytes))
                return need(size->width(), size->height(), std::max(DecodedBytes, MagickDecodedBytes));
    }
    if (IsGemPath(path))
        if (const std::optional<GemHeader> header = ReadGemHeader(ReadBytes(path, 4096)); header && header->planes == 1)
            return need(header->width, header->lines, DecodedBytes);
    return std::nullopt;
}

int32_t PictureCount(const std::string& path)
{
    QFile file;
    if (!OpenPictureFile(path, file))
        return 1;
    const std::unique_ptr<QImageReader> reader = PictureReader(file, FormatOfExtension(path));
    return reader ? std::max(1, reader->imageCount()) : 1;
}

int64_t MemoryAvailableForPictures()
{
    const uint64_t free = plat::system::AvailableMemoryBytes();
    int64_t available = free > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                            ? std::numeric_limits<int64_t>::max()
                            : static_cast<int64_t>(free);
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const int64_t held = static_cast<int64_t>(pages) * ::sysconf(_SC_PAGESIZE);
        available = std::min(available, std::max<int64_t>(0, static_cast<int64_t>(limit.rlim_cur) - held));
    }
    return available;
}

std::string MemoryInWords(int64_t bytes)
{
    constexpr int64_t Mo = 1024 * 1024, Go = 1024 * Mo;
    if (bytes < Go)
        return std::to_string(std::max<int64_t>(1, (bytes + Mo / 2) / Mo)) + " Mo";
    const int64_t tenths = (bytes * 10 + Go / 2) / Go;
    return std::to_string(tenths / 10) + (tenths % 10 ? "," + std::to_string(tenths % 10) : "") + " Go";
}

int GetFileInfo(const std::string& path, FileInfo& info)
{
    // The kit's own reader knows a PCX picture by its header: its rows are read only once.
    if (const std::optional<PcxHeader> pcx = OwnPcxHeader(path)) {
        if (!SizeAllowed(pcx->width, pcx->height, pcx->BitmapDepth()) || RegularFileRefusal(path, MaxMagickFileBytes))
            return status::Failure;
        info = {pcx->width, pcx->height, pcx->BitmapDepth(), 0, 0};
        return status::Success;
    }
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
    if (const std::optional<PcxHeader> pcx = OwnPcxHeader(path)) {
        if (!SizeAllowed(pcx->width, pcx->height, pcx->BitmapDepth()))
            return status::Failure;
        const std::optional<std::string> bytes = plat::ReadRegularFile(path, MaxMagickFileBytes);
        if (!bytes)
            return status::Failure;
        Bitmap fresh;
        if (const int result = LoadPcx(*bytes, fresh, colorOrder); result != status::Success)
            return result;
        if (bitsPerPixel > 0 && bitsPerPixel != fresh.bitsPerPixel)
            if (const int result = ChangeDepth(fresh, bitsPerPixel, 0, 0); result != status::Success)
                return result;
        bitmap = std::move(fresh);
        return status::Success;
    }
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
    const std::unique_ptr<QImageReader> reader = PictureReader(buffer, QByteArray());
    QImage image;
    if (!reader || !ReadPicture(*reader, image))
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
    // Some readers pad a small palette to 256 entries: the entries the pixels use are what count.
    int usedColours = image.colorCount();
    if (image.format() == QImage::Format_Indexed8 && depth <= 8 && usedColours > (1 << depth)) {
        int highest = 0;
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            highest = std::max(highest, static_cast<int>(*std::max_element(row, row + image.width())));
        }
        if (highest < (1 << depth))
            usedColours = 1 << depth;
    }
    // At 32 bits, a picture that shows through keeps every pixel's opacity. A wholly transparent
    // pixel is stored white: a reader that knows no opacity shows the picture on white.
    if (depth == 32 && ShowsThrough(image)) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        if (const int result = CreateBitmap(fresh, image.width(), image.height(), 32, order::Bgra); result != status::Success)
            return result;
        for (int y = 0; y < argb.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            uint8_t* out = fresh.Row(y);
            for (int x = 0; x < argb.width(); ++x, out += 4) {
                const QRgb pixel = qAlpha(in[x]) == 0 ? 0x00FFFFFFu : in[x];
                out[0] = static_cast<uint8_t>(qBlue(pixel));
                out[1] = static_cast<uint8_t>(qGreen(pixel));
                out[2] = static_cast<uint8_t>(qRed(pixel));
                out[3] = static_cast<uint8_t>(qAlpha(pixel));
            }
        }
        bitmap = std::move(fresh);
        return status::Success;
    }
    const bool keepIndices = image.format() == QImage::Format_Indexed8 && depth <= 8 &&
                             usedColours <= (1 << depth) && usedColours > 0;
    if (keepIndices)
        for (int i = 0; i < std::min(usedColours, static_cast<int>(image.colorCount())); ++i) {
            const QRgb c = image.color(i);
            palette.push_back({static_cast<uint8_t>(qBlue(c)), static_cast<uint8_t>(qGreen(c)),
                               static_cast<uint8_t>(qRed(c)), 0});
        }
    const int result = CreateBitmap(fresh, image.width(), image.height(), depth, colorOrder,
                                    perspective::TopLeft, keepIndices ? &palette : nullptr);
    if (result != status::Success)
        return result;
    // The file's own palette, when it fits, keeps the picture's colours exact.
    // Asked without its opacities, a picture that shows through is laid on white.
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    if (image.hasAlphaChannel()) {
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
    }
    StoreQImage(opaque, fresh);
    bitmap = std::move(fresh);
    return status::Success;
}

} // namespace

namespace {

// The text as the file holds it: Windows-1252, at most `limit` bytes.
std::string FileText(const std::string& text, std::size_t limit)
{
    std::string bytes = text::Utf8ToCp1252(text);
    if (bytes.size() > limit)
        bytes.resize(limit);
    return bytes;
}

// Puts the description after the start marker of a JPG file as a comment segment.
void AddJpgComment(QByteArray& bytes, const std::string& description)
{
    const std::string text = FileText(description, 0xFFFF - 2);
    if (text.empty() || bytes.size() < 2 || static_cast<uint8_t>(bytes[0]) != 0xFF ||
        static_cast<uint8_t>(bytes[1]) != 0xD8)
        return;
    const std::size_t length = text.size() + 2;
    QByteArray segment;
    segment.append(char(0xFF)).append(char(0xFE));
    segment.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF));
    segment.append(text.data(), static_cast<qsizetype>(text.size()));
    bytes.insert(2, segment);
}

// Adds the texts as ASCII tags of the first directory of a TIF file that this program has just
// written: the texts and a new directory holding the old entries and the new ones, in tag
// order, are appended, and the header is pointed at the new directory.
void AddTifComments(QByteArray& bytes, const FileComments& comments)
{
    const std::pair<uint16_t, const std::string*> texts[] = {{270, &comments.description},
                                                             {305, &comments.software},
                                                             {315, &comments.artist},
                                                             {33432, &comments.copyright}};
    if (bytes.size() < 8)
        return;
    const bool little = bytes[0] == 'I' && bytes[1] == 'I';
    if (!little && !(bytes[0] == 'M' && bytes[1] == 'M'))
        return;
    const auto byteAt = [&](qsizetype i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])); };
    const auto read16 = [&](qsizetype i) {
        return little ? byteAt(i) | byteAt(i + 1) << 8 : byteAt(i) << 8 | byteAt(i + 1);
    };
    const auto read32 = [&](qsizetype i) {
        return little ? read16(i) | read16(i + 2) << 16 : read16(i) << 16 | read16(i + 2);
    };
    const auto put = [&](QByteArray& out, uint32_t value, int size) {
        for (int k = 0; k < size; ++k) {
            const int shift = little ? 8 * k : 8 * (size - 1 - k);
            out.append(static_cast<char>((value >> shift) & 0xFF));
        }
    };
    const uint32_t directory = read32(4);
    if (directory + 2 > static_cast<uint64_t>(bytes.size()))
        return;
    const uint32_t count = read16(directory);
    const uint64_t end = uint64_t{directory} + 2 + uint64_t{count} * 12 + 4;
    if (end > static_cast<uint64_t>(bytes.size()))
        return;
    std::vector<std::pair<uint16_t, QByteArray>> entries;
    for (uint32_t i = 0; i < count; ++i) {
        const qsizetype at = directory + 2 + static_cast<qsizetype>(i) * 12;
        const auto tag = static_cast<uint16_t>(read16(at));
        if (std::none_of(std::begin(texts), std::end(texts), [&](const auto& t) { return t.first == tag; }))
            entries.emplace_back(tag, bytes.mid(at, 12));
    }
    const uint32_t next = read32(directory + 2 + count * 12);
    for (const auto& [tag, text] : texts) {
        if (text->empty())
            continue;
        std::string value = FileText(*text, 0xFFFFFF);
        value.push_back('\0');
        QByteArray entry;
        put(entry, tag, 2);
        put(entry, 2, 2); // ASCII
        put(entry, static_cast<uint32_t>(value.size()), 4);
        if (value.size() <= 4) {
            entry.append(value.data(), static_cast<qsizetype>(value.size()));
            entry.append(QByteArray(static_cast<qsizetype>(4 - value.size()), '\0'));
        } else {
            if (bytes.size() % 2)
                bytes.append('\0');
            put(entry, static_cast<uint32_t>(bytes.size()), 4);
            bytes.append(value.data(), static_cast<qsizetype>(value.size()));
        }
        entries.emplace_back(tag, entry);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (bytes.size() % 2)
        bytes.append('\0');
    const auto newDirectory = static_cast<uint32_t>(bytes.size());
    put(bytes, static_cast<uint32_t>(entries.size()), 2);
    for (const auto& entry : entries)
        bytes.append(entry.second);
    put(bytes, next, 4);
    QByteArray header;
    put(header, newDirectory, 4);
    bytes.replace(4, 4, header);
}

} // namespace

namespace {

// A 16-bit picture as a BMP file: the file header, a 40-byte information header with no coding
// (5-5-5 words), and the rows bottom row first, each padded to 4 bytes.
std::vector<uint8_t> Bmp16Bytes(const Bitmap& bitmap)
{
    const uint32_t rowBytes = (static_cast<uint32_t>(bitmap.width) * 2 + 3) & ~3u;
    const uint32_t pixels = rowBytes * static_cast<uint32_t>(bitmap.height);
    std::vector<uint8_t> bytes;
    bytes.reserve(54 + pixels);
    const auto put = [&](uint32_t value, int size) {
        for (int k = 0; k < size; ++k)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * k)));
    };
    bytes.push_back('B');
    bytes.push_back('M');
    put(54 + pixels, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(bitmap.width), 4);
    put(static_cast<uint32_t>(bitmap.height), 4);
    put(1, 2);
    put(16, 2);
    put(0, 4);
    put(pixels, 4);
    put(static_cast<uint32_t>(std::lround(bitmap.xResolution / 0.0254)), 4);
    put(static_cast<uint32_t>(std::lround(bitmap.yResolution / 0.0254)), 4);
    put(0, 4);
    put(0, 4);
    for (int32_t y = bitmap.height - 1; y >= 0; --y) {
        const uint8_t* row = bitmap.Row(y);
        bytes.insert(bytes.end(), row, row + static_cast<std::ptrdiff_t>(bitmap.width) * 2);
        bytes.insert(bytes.end(), rowBytes - static_cast<uint32_t>(bitmap.width) * 2, 0);
    }
    return bytes;
}

} // namespace

int SaveFile(const std::string& path, const Bitmap& bitmap, int32_t fileFormat, int32_t bitsPerPixel,
             int32_t quality, const FileComments& comments)
{
    if (!bitmap.allocated)
        return status::NotAllocated;
    const char* name = fileFormat == format::Tif   ? "tif"
                       : fileFormat == format::Bmp ? "bmp"
                       : fileFormat == format::Jpg ? "jpg"
                       : fileFormat == format::Png ? "png"
                                                   : nullptr;
    const int32_t depth = bitsPerPixel > 0 ? bitsPerPixel : bitmap.bitsPerPixel;
    if (!name || path.empty() ||
        (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32))
        return status::InvalidParameter;
    Bitmap converted;
    const Bitmap* written = &bitmap;
    if (depth != bitmap.bitsPerPixel) {
        converted = bitmap;
        if (const int result = ChangeDepth(converted, depth, 0, 0); result != status::Success)
            return result;
        written = &converted;
    }
    if (depth == 16 && fileFormat == format::Bmp) {
        try {
            const std::vector<uint8_t> bytes = Bmp16Bytes(*written);
            AtomicFile::WriteWhole(path, bytes.data(), bytes.size());
        } catch (const std::exception&) {
            return status::Failure;
        }
        return status::Success;
    }
    QImage image = ToFileQImage(*written);
    if (fileFormat == format::Jpg)
        image = image.convertToFormat(depth <= 8 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    else if (depth == 24 || depth == 16)
        // Only BMP files hold 16-bit pixels that every reader takes: the others get the colours at 24.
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
    if (fileFormat == format::Tif)
        AddTifComments(bytes, comments);
    else if (fileFormat == format::Jpg)
        AddJpgComment(bytes, comments.description);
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
