// The picture element's record in the document file. Every document version has its layout;
// the newest is written with the picture as raw rows. The former imaging kit's own compressed
// form, found in files it wrote, cannot be decoded here: such an element is read without its
// picture. Pictures embedded as whole image files in the oldest layouts are decoded from
// memory.

#include "elements/EBitmap.h"

#include "elements/CommentFiles.h"
#include "elements/CoordinateLimit.h"
#include "elements/EBitmapSupport.h"
#include "elements/EPicture.h"
#include "elements/RecordCodes.h"
#include "elements/RecordSchema.h"
#include "geometry/FileUtil.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/RegularFile.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageFile.h"
#include "platform/text/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>

namespace imaging = plat::imaging;

namespace {

constexpr int IDS_MEMORY_ERROR = 2358;
constexpr const char* NoPixelsStoredMessage =
    "Une image de %d x %d pixels est laissée de côté : le document n'a gardé aucun de ses pixels.";

bool IsNewestLayout(int32_t version)
{
    return version == 90 || (version >= 100 && version <= 107);
}

bool IsRowsLayout(int32_t version)
{
    return version == 71 || version == 72 || version == 80;
}

// ---- Plain fields

void WriteSize(plat::Archive& archive, ISize size)
{
    archive << size.cx << size.cy;
}

ISize ReadSize(plat::Archive& archive)
{
    const int32_t cx = archive.ReadInt32();
    return {cx, archive.ReadInt32()};
}

void WritePoint(plat::Archive& archive, IPoint point)
{
    archive << point.x << point.y;
}

IPoint ReadPoint(plat::Archive& archive)
{
    const int32_t x = CheckCoordinate(archive.ReadInt32());
    return {x, CheckCoordinate(archive.ReadInt32())};
}

void WriteRect(plat::Archive& archive, const IRect& rect)
{
    archive << rect.left << rect.top << rect.right << rect.bottom;
}

IRect ReadRect(plat::Archive& archive)
{
    IRect rect;
    rect.left = CheckCoordinate(archive.ReadInt32());
    rect.top = CheckCoordinate(archive.ReadInt32());
    rect.right = CheckCoordinate(archive.ReadInt32());
    rect.bottom = CheckCoordinate(archive.ReadInt32());
    return rect;
}

// The framework's 64-bit time: low word first.
void WriteTime(plat::Archive& archive, int64_t time)
{
    const auto bits = static_cast<uint64_t>(time);
    archive << static_cast<uint32_t>(bits) << static_cast<uint32_t>(bits >> 32);
}

int64_t ReadTime(plat::Archive& archive)
{
    const uint64_t low = archive.ReadUInt32();
    const uint64_t high = archive.ReadUInt32();
    return static_cast<int64_t>(low | (high << 32));
}

// The placement fields every layout shares, from the pixel sizes to the corners flag.
void WritePlacement(plat::Archive& archive, const EBitmap& element)
{
    WriteSize(archive, element.m_imageData->imagePixelSize);
    WriteSize(archive, element.m_elementPixelSize);
    WriteSize(archive, element.m_canvasSize);
    for (const IPoint& corner : element.m_corners)
        WritePoint(archive, corner);
    WritePoint(archive, element.m_centre);
    archive << element.m_resizeOnRotate;
    WriteRect(archive, element.m_placementRect);
    archive << element.m_cornersFlag;
}

void ReadPlacement(plat::Archive& archive, EBitmap& element)
{
    element.m_imageData->imagePixelSize = ReadSize(archive);
    element.m_elementPixelSize = ReadSize(archive);
    element.m_canvasSize = ReadSize(archive);
    for (IPoint& corner : element.m_corners)
        corner = ReadPoint(archive);
    element.m_centre = ReadPoint(archive);
    element.m_resizeOnRotate = archive.ReadInt32();
    element.m_placementRect = ReadRect(archive);
    element.m_cornersFlag = archive.ReadInt32();
}

// ---- Region

bool HasRegion(const EBitmap& element)
{
    return element.m_regionFlag == 1 && element.m_regionGroup;
}

void WriteRegion(plat::Archive& archive, const EBitmap& element)
{
    std::vector<int32_t> counts;
    PointList points;
    ebitmap::CollectRegion(element.m_regionGroup, counts, points);
    archive.WriteCount(static_cast<uint32_t>(counts.size()));
    for (const int32_t count : counts)
        archive << count;
    archive.WriteCount(static_cast<uint32_t>(points.size()));
    for (const IPoint& point : points)
        WritePoint(archive, point);
}

// Reads the region flag and, when it is set, the region: paths of 3 points or fewer enclose
// nothing and are left out.
void ReadRegion(plat::Archive& archive, EBitmap& element)
{
    if (archive.ReadInt32() != 1) {
        ebitmap::SetRegion(element, nullptr);
        return;
    }
    std::vector<int32_t> counts(archive.ReadCountChecked(4));
    for (int32_t& count : counts)
        count = archive.ReadInt32();
    PointList points(archive.ReadCountChecked(8));
    for (IPoint& point : points)
        point = ReadPoint(archive);
    ebitmap::SetRegion(element, ebitmap::BuildRegion(counts, points, 4));
}

// Steps over a block of bytes that is not kept, checked against what is left first.
void SkipBytes(plat::Archive& archive, uint32_t size)
{
    archive.RequireBytes(size);
    for (uint32_t left = size; left > 0;) {
        const uint32_t part = std::min<uint32_t>(left, 1u << 20);
        archive.ReadByteBlock(part);
        left -= part;
    }
}

// ---- Picture

// With `layOnWhite`, a picture with opacities is written as its colours laid on white, in the
// order of the older layouts (blue, green, red and an unused byte), which keep no opacity.
void WriteRows(plat::Archive& archive, const imaging::Bitmap& bitmap, bool truncated, bool layOnWhite = false)
{
    if (!bitmap.allocated)
        return;
    const int64_t rowLength = ebitmap::StoredRowLength(bitmap.width, bitmap.bitsPerPixel, truncated);
    const bool flatten = layOnWhite && imaging::HasAlpha(bitmap);
    for (int32_t row = 0; row < bitmap.height; ++row) {
        std::vector<uint8_t> bytes = ebitmap::GetStoredRow(bitmap, row, rowLength);
        for (int32_t x = 0; flatten && int64_t{x} * 4 + 3 < rowLength; ++x) {
            const plat::gdi::Color colour = bitmap.GetPixelColor(x, row);
            bytes[4 * x] = plat::gdi::BlueOf(colour);
            bytes[4 * x + 1] = plat::gdi::GreenOf(colour);
            bytes[4 * x + 2] = plat::gdi::RedOf(colour);
            bytes[4 * x + 3] = 0;
        }
        archive.WriteBytes(bytes.data(), bytes.size());
    }
}

void WriteDescription(plat::Archive& archive, const imaging::Bitmap& bitmap)
{
    archive << (bitmap.allocated ? bitmap.bitsPerPixel : 0) << (bitmap.allocated ? bitmap.width : 0)
            << (bitmap.allocated ? bitmap.height : 0);
}

struct StoredPicture {
    int32_t bitsPerPixel = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t colorOrder = imaging::order::Bgr;
    std::vector<uint8_t> palette; // the 1024 stored bytes, when stored
};

// Reads the rows of a stored picture into the element's bitmap, top row first. A picture of no
// size has no rows and leaves the element without pixels. False when the record declares a
// picture but carries none of its pixels: the oldest layouts cut each row to whole bytes, so a
// picture narrower than a byte was stored as its size alone.
bool ReadRows(plat::Archive& archive, imaging::Bitmap& bitmap, const StoredPicture& stored,
              int32_t xResolution, int32_t yResolution, bool truncated)
{
    imaging::FreeBitmap(bitmap);
    if (stored.width == 0 || stored.height == 0)
        return true;
    const int64_t rowLength = ebitmap::StoredRowLength(stored.width, stored.bitsPerPixel, truncated);
    ebitmap::CheckStoredPicture(stored.width, stored.height, stored.bitsPerPixel, rowLength,
                                archive.BytesRemaining());
    if (rowLength == 0)
        return false;
    std::vector<imaging::PaletteEntry> palette;
    if (!stored.palette.empty())
        palette = ebitmap::PaletteFromBytes(stored.palette, stored.bitsPerPixel);
    const bool created =
        imaging::CreateBitmap(bitmap, stored.width, stored.height, stored.bitsPerPixel, stored.colorOrder,
                              imaging::perspective::TopLeft,
                              palette.empty() ? nullptr : &palette) == imaging::status::Success;
    for (int32_t row = 0; row < stored.height; ++row) {
        const std::vector<uint8_t> bytes = archive.ReadByteBlock(static_cast<uint64_t>(rowLength));
        if (created)
            ebitmap::PutStoredRow(bitmap, row, bytes);
    }
    if (created)
        imaging::SetResolution(bitmap, xResolution, yResolution);
    return true;
}

// The picture's depth, width and height.
StoredPicture ReadDescription(plat::Archive& archive)
{
    StoredPicture stored;
    stored.bitsPerPixel = archive.ReadInt32();
    stored.width = archive.ReadInt32();
    stored.height = archive.ReadInt32();
    return stored;
}

std::vector<uint8_t> ReadPalette(plat::Archive& archive, int32_t bitsPerPixel)
{
    return bitsPerPixel <= 8 ? archive.ReadByteBlock(1024) : std::vector<uint8_t>{};
}

// A whole image file embedded in the oldest layouts, decoded from memory.
void ReadEmbeddedPicture(plat::Archive& archive, EBitmap& element, const StoredPicture& stored)
{
    const uint32_t size = archive.ReadUInt32();
    const std::vector<uint8_t> bytes = archive.ReadByteBlock(size);
    imaging::Bitmap& bitmap = element.m_imageData->bitmap;
    imaging::FreeBitmap(bitmap);
    imaging::LoadMemory(bytes.data(), bytes.size(), bitmap, stored.bitsPerPixel, stored.colorOrder);
}

// ---- Comment file

// The comment file's name and content, when it can be read and is not too large to travel.
bool ReadCommentFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    if (path.empty())
        return false;
    // Only a regular file: a pipe under the comment's name would hold the save.
    const std::optional<std::string> whole = plat::ReadRegularFile(path, static_cast<int64_t>(MaxCommentBytes));
    if (!whole)
        return false;
    bytes.assign(whole->begin(), whole->end());
    return true;
}

void WriteComment(plat::Archive& archive, const std::string& commentPath)
{
    std::vector<uint8_t> bytes;
    if (!ReadCommentFile(commentPath, bytes)) {
        archive << std::string_view{};
        return;
    }
    archive << FileNameFromPath(commentPath) << static_cast<uint32_t>(bytes.size());
    archive.WriteBytes(bytes.data(), bytes.size());
}

// The comment travels as a name and the file's bytes; it becomes a new file of a free name in
// the media folder, never anywhere else and never over an existing file.
void ReadComment(plat::Archive& archive, EBitmap::ImageData& data)
{
    const std::string name = archive.ReadString();
    data.commentPath.clear();
    if (name.empty())
        return;
    std::string path = MakeMediaCommentPath(nullptr, MediaFolder() + "/" + name);
    const uint32_t size = archive.ReadUInt32();
    if (size > MaxCommentBytes) {
        SkipBytes(archive, size);
        return;
    }
    const std::vector<uint8_t> bytes = archive.ReadByteBlock(size);
    if (size != 0 && !path.empty() && !CreateCommentFile(path, bytes))
        path.clear();
    data.commentPath = path;
}

// ---- Layouts

void StoreNewest(plat::Archive& archive, const EBitmap& element)
{
    const EBitmap::ImageData& data = *element.m_imageData;
    const imaging::Bitmap& bitmap = data.bitmap;
    archive << int32_t{0} << std::string_view{} << data.sourceText;
    WriteComment(archive, data.commentPath);
    archive << int32_t{HasRegion(element) ? 1 : 0};
    if (HasRegion(element))
        WriteRegion(archive, element);
    WritePlacement(archive, element);
    WriteDescription(archive, bitmap);
    archive << bitmap.colorOrder;
    WriteTime(archive, data.creationTime);
    archive << data.measureScale << data.measureUnit;
    // Compression setting 0: the picture follows as raw rows, which every version reads.
    archive << int32_t{0};
    if (!bitmap.allocated || bitmap.bitsPerPixel <= 8) {
        const std::vector<uint8_t> palette = ebitmap::PaletteBytes(bitmap);
        archive.WriteBytes(palette.data(), palette.size());
    }
    archive << bitmap.xResolution << bitmap.yResolution;
    WriteRows(archive, bitmap, false);
}

void StoreRowsLayout(plat::Archive& archive, const EBitmap& element, bool truncated)
{
    const imaging::Bitmap& bitmap = element.m_imageData->bitmap;
    archive << int32_t{HasRegion(element) ? 1 : 0};
    if (HasRegion(element))
        WriteRegion(archive, element);
    WritePlacement(archive, element);
    WriteDescription(archive, bitmap);
    if (!bitmap.allocated || bitmap.bitsPerPixel <= 8) {
        const std::vector<uint8_t> palette = ebitmap::PaletteBytes(bitmap);
        archive.WriteBytes(palette.data(), palette.size());
    }
    archive << bitmap.xResolution << bitmap.yResolution;
    WriteRows(archive, bitmap, truncated, true);
}

void LoadNewest(plat::Archive& archive, EBitmap& element)
{
    EBitmap::ImageData& data = *element.m_imageData;
    archive.ReadInt32();
    archive.ReadString();
    data.sourceText = archive.ReadString();
    ReadComment(archive, data);
    ReadRegion(archive, element);
    ReadPlacement(archive, element);
    StoredPicture stored = ReadDescription(archive);
    stored.colorOrder = archive.ReadInt32();
    data.creationTime = ReadTime(archive);
    data.measureScale = archive.ReadDouble();
    data.measureUnit = archive.ReadInt32();
    const int32_t compression = archive.ReadInt32();
    if (compression == 0 || stored.bitsPerPixel != 24) {
        stored.palette = ReadPalette(archive, stored.bitsPerPixel);
        const int32_t xResolution = archive.ReadInt32();
        const int32_t yResolution = archive.ReadInt32();
        ReadRows(archive, data.bitmap, stored, xResolution, yResolution, false);
        return;
    }
    const int32_t xResolution = archive.ReadInt32();
    const int32_t yResolution = archive.ReadInt32();
    if (archive.ReadInt32() != imaging::status::Success) {
        // The compression failed when the file was written: raw rows follow.
        ReadRows(archive, data.bitmap, stored, xResolution, yResolution, false);
        return;
    }
    // The former kit's compressed picture: stepped over, the element stays without it.
    SkipBytes(archive, archive.ReadUInt32());
    imaging::FreeBitmap(data.bitmap);
    element.m_imageFlag = 0;
    plat::ui::ShowMessage(plat::ui::LoadString(IDS_MEMORY_ERROR));
}

void LoadRowsLayout(plat::Archive& archive, EBitmap& element, bool truncated, bool withPalette)
{
    ReadRegion(archive, element);
    ReadPlacement(archive, element);
    StoredPicture stored = ReadDescription(archive);
    if (withPalette)
        stored.palette = ReadPalette(archive, stored.bitsPerPixel);
    const int32_t xResolution = archive.ReadInt32();
    const int32_t yResolution = archive.ReadInt32();
    if (!ReadRows(archive, element.m_imageData->bitmap, stored, xResolution, yResolution, truncated)) {
        // Nothing of the picture to show: the element is left out, as one whose picture cannot
        // be decoded, and the rest of the document reads on.
        element.m_imageFlag = 0;
        plat::ui::ShowMessage(plat::text::Format(NoPixelsStoredMessage, stored.width, stored.height));
    }
}

// Schemas 1 to 5: the placement, then the picture as a whole image file.
void LoadEmbeddedLayout(plat::Archive& archive, EBitmap& element, bool withRegion)
{
    if (withRegion)
        ReadRegion(archive, element);
    ReadPlacement(archive, element);
    StoredPicture stored;
    stored.bitsPerPixel = archive.ReadInt32();
    stored.colorOrder = archive.ReadInt32();
    element.m_imageFlag = archive.ReadInt32();
    if (element.m_imageFlag == 1)
        ReadEmbeddedPicture(archive, element, stored);
}

void LoadSubVersionLayout(plat::Archive& archive, EBitmap& element)
{
    const int32_t version = archive.ReadInt32();
    if (version <= 6)
        return;
    ReadPlacement(archive, element);
    StoredPicture stored;
    stored.bitsPerPixel = archive.ReadInt32();
    stored.colorOrder = archive.ReadInt32();
    const int32_t flag = version > 7 ? archive.ReadInt32() : 1;
    if (flag == 1) {
        ReadEmbeddedPicture(archive, element, stored);
    } else {
        archive.ReadUInt32(); // the size of a picture that was not stored
    }
    if (version > 7) {
        element.m_imageData->skewAngle = archive.ReadInt32();
        element.m_imageData->rotationAngle = archive.ReadInt32();
    }
}

void ReadAngles(plat::Archive& archive, EBitmap::ImageData& data)
{
    data.skewAngle = archive.ReadInt32();
    data.rotationAngle = archive.ReadInt32();
}

} // namespace

void EBitmap::Serialize(plat::Archive& archive)
{
    ImageData& data = *m_imageData;
    if (archive.IsStoring()) {
        const int32_t code = CurrentRecordCodes().SaveAsCode;
        if (m_imageFlag != 1) {
            archive << m_imageFlag;
            return;
        }
        archive << int32_t{1};
        if (IsNewestLayout(code))
            StoreNewest(archive, *this);
        else if (IsRowsLayout(code))
            StoreRowsLayout(archive, *this, code == 71);
        if (IsNewestLayout(code) || IsRowsLayout(code))
            archive << data.skewAngle << data.rotationAngle;
        SElem::Serialize(archive);
        return;
    }

    const int32_t schema = TakeRecordSchema(archive, m_schemaRead);
    const bool startsWithFlag = IsNewestLayout(schema) || IsRowsLayout(schema) || schema == 6 || schema == 7;
    if (startsWithFlag) {
        const int32_t flag = archive.ReadInt32();
        m_imageFlag = flag;
        if (flag != 1) {
            if (flag != 0) {
                // Not a picture record after all: the word belongs to whatever follows.
                archive.Flush();
                archive.GetFile().Seek(-4, plat::File::SeekFrom::Current);
            }
            return;
        }
    }
    if (IsNewestLayout(schema)) {
        LoadNewest(archive, *this);
    } else if (IsRowsLayout(schema) || schema == 7) {
        LoadRowsLayout(archive, *this, schema != 72 && schema != 80, true);
    } else if (schema == 6) {
        LoadRowsLayout(archive, *this, true, false);
    } else if (schema >= 1 && schema <= 5) {
        LoadEmbeddedLayout(archive, *this, schema == 5);
    } else if (schema == 0) {
        LoadSubVersionLayout(archive, *this);
    } else {
        return;
    }

    const bool rowsLayout = IsRowsLayout(schema) || schema == 7;
    if (schema != 0)
        ReadAngles(archive, data);
    // The older layouts say nothing of where the picture came from or when it was made.
    if (rowsLayout) {
        data.sourceText = m_regionFlag == 1 ? "CALQUERIX region" : "CALQUERIX";
        data.creationTime = std::time(nullptr);
    } else if (schema <= 6) {
        data.sourceText = "CALQUERIX";
    }
    if ((IsNewestLayout(schema) || rowsLayout) && (m_canvasSize.cx == 0 || m_canvasSize.cy == 0)) {
        m_resizeOnRotate = 1;
        m_canvasSize = ComputeCanvasSize();
    }
    SElem::Serialize(archive);
}
