// The picture element's block of the raw clipboard stream, and its copies. Each copy owns a
// comment file of its own in the media folder.

#include "elements/EBitmap.h"

#include "elements/CoordinateLimit.h"
#include "elements/EBitmapSupport.h"
#include "elements/EPicture.h"
#include "elements/RecordCodes.h"
#include "platform/Errors.h"
#include "platform/archive/RawStream.h"
#include "platform/imaging/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace imaging = plat::imaging;

namespace {

// The writer and the reader both ask this, so they agree on which block versions hold fields: 90
// and 100 to 107 do, while 99 and 108 do not. A version added here must still match the field
// order in both functions.
bool CarriesFields(int32_t version)
{
    return version == 90 || (version >= 100 && version <= 107);
}

using plat::ThrowDamaged;

// A count of the stream, each item of which takes `itemBytes`: checked against what is left.
int32_t ReadCount(plat::RawStream& stream, uint64_t itemBytes)
{
    // The product below is formed in 64 bits so that it cannot wrap. A count of 2,147,483,647 with
    // items of 8 bytes needs 17,179,869,176 bytes and is refused unless that many are left, before
    // the caller sizes a vector by it.
    const int32_t count = stream.ReadInt32();
    if (count < 0)
        ThrowDamaged("a count of the clipboard stream is negative");
    if (static_cast<uint64_t>(count) * itemBytes > stream.GetFile().BytesRemaining())
        throw plat::ArchiveException(plat::ArchiveException::Cause::EndOfFile,
                                     "a count of the clipboard stream goes past its end");
    return count;
}

void WriteText(plat::RawStream& stream, const std::string& text)
{
    // The length goes first, in bytes and without a terminator, which is the layout ReadText
    // expects.
    stream.WriteInt32(static_cast<int32_t>(text.size()));
    stream.WriteBytes(text.data(), text.size());
}

std::string ReadText(plat::RawStream& stream)
{
    // ReadCount limits the length to the bytes left in the file, so a damaged length throws before
    // the string is allocated. A length of 0 gives an empty string.
    std::string text(static_cast<std::size_t>(ReadCount(stream, 1)), '\0');
    stream.ReadBytes(text.data(), text.size());
    return text;
}

void WritePair(plat::RawStream& stream, int32_t a, int32_t b)
{
    stream.WriteInt32(a);
    stream.WriteInt32(b);
}

IPoint ReadPoint(plat::RawStream& stream)
{
    // x is taken in a statement of its own and y after it, the order in which WritePair stores
    // them.
    const int32_t x = CheckCoordinate(stream.ReadInt32());
    return {x, CheckCoordinate(stream.ReadInt32())};
}

ISize ReadSize(plat::RawStream& stream)
{
    const int32_t cx = stream.ReadInt32();
    return {cx, stream.ReadInt32()};
}

// A copy of the comment file under a free name of the media folder; empty when there is none
// or the copy fails.
std::string CopyComment(EBitmap& target, const std::string& commentPath)
{
    // Without a comment the source path is empty and so is the name made for it, so the result is
    // empty whatever the copy reports. The target never keeps a path whose file could not be
    // copied.
    const std::string path = MakeMediaCommentPath(&target, commentPath);
    return CopyFileIfDifferent(commentPath, path) == 1 ? path : std::string();
}

// Makes `target` a copy of `source`: its own bitmap, its own comment file and its own region.
void TakeOver(EBitmap& target, const EBitmap& source)
{
    // Serves both CopyFrom and Clone. The two elements must be different ones, since the target's
    // pixels are freed before the source's are read. The document pointer is not copied; Clone
    // sets it itself.
    EBitmap::ImageData& data = *target.m_imageData;
    const EBitmap::ImageData& from = *source.m_imageData;
    // Freed even when the source holds no pixels, so that the target then ends up without a
    // picture instead of keeping its old one.
    imaging::FreeBitmap(data.bitmap);
    if (from.bitmap.allocated)
        imaging::CopyBitmap(data.bitmap, from.bitmap);
    data.creationTime = from.creationTime;
    data.measureScale = from.measureScale;
    data.measureUnit = from.measureUnit;
    // The previous comment file stays where it is: an undo state may still name it.
    data.commentPath = CopyComment(target, from.commentPath);
    data.imagePixelSize = from.imagePixelSize;
    data.rotationAngle = from.rotationAngle;
    data.skewAngle = from.skewAngle;
    data.sourceText = from.sourceText;
    target.m_elementPixelSize = source.m_elementPixelSize;
    target.m_canvasSize = source.m_canvasSize;
    std::copy(std::begin(source.m_corners), std::end(source.m_corners), std::begin(target.m_corners));
    target.m_centre = source.m_centre;
    target.m_resizeOnRotate = source.m_resizeOnRotate;
    target.m_placementRect = source.m_placementRect;
    target.m_bounds = source.m_bounds;
    target.m_imageFlag = source.m_imageFlag;
    target.m_cornersFlag = source.m_cornersFlag;
    target.m_deleted = source.m_deleted;
    // Selection and undo marks are not taken from the source: the copy starts unselected, with
    // undo action and level 0. The deleted mark above does follow the source.
    target.Select(false);
    target.m_undoAction = 0;
    target.m_undoLevel = 0;
    std::unique_ptr<EPicture> region;
    // The region is cloned because the element owns its group through a raw pointer; two elements
    // naming one group would both claim it. If the clone turns out to be no EPicture, `copy`
    // destroys it and the region stays null.
    if (source.m_regionFlag == 1 && source.m_regionGroup) {
        std::unique_ptr<SElem> copy = source.m_regionGroup->Clone();
        if (dynamic_cast<EPicture*>(copy.get()))
            region.reset(static_cast<EPicture*>(copy.release()));
    }
    // Called with a null region as well, when the source has none. The flag and the pointer are
    // not assigned directly here, since they must change together.
    ebitmap::SetRegion(target, std::move(region));
}

} // namespace

void EBitmap::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const EBitmap*>(&other);
    // An element of another kind leaves this one untouched. Copying onto itself has to stop here,
    // because TakeOver would free the pixels it is about to copy.
    if (!source || source == this)
        return;
    TakeOver(*this, *source);
}

std::unique_ptr<SElem> EBitmap::Clone()
{
    auto copy = std::make_unique<EBitmap>();
    TakeOver(*copy, *this);
    // TakeOver leaves the document pointer alone, so that CopyFrom keeps the target in its own
    // document; a clone has to be given it here.
    copy->m_doc = m_doc;
    return copy;
}

void EBitmap::WriteRawStream(plat::File& file, int32_t option)
{
    // The base part comes first and the element's block follows it, in the same order as
    // ReadRawStream. The fields have no tags, so each write below must keep its place and width to
    // match its read there.
    SElem::WriteRawStream(file, option);
    plat::RawStream stream(file);
    const int32_t version = CurrentRecordCodes().SaveAsCode;
    WriteRawBlockBegin(stream, version);
    if (CarriesFields(version)) {
        const ImageData& data = *m_imageData;
        const imaging::Bitmap& bitmap = data.bitmap;
        // An optional part starts with a byte, 1 or 0, and its data follows only after a 1.
        stream.WriteByte(data.sourceText.empty() ? 0 : 1);
        if (!data.sourceText.empty())
            WriteText(stream, data.sourceText);
        stream.WriteByte(data.commentPath.empty() ? 0 : 1);
        if (!data.commentPath.empty())
            WriteText(stream, data.commentPath);
        const bool region = m_regionFlag == 1 && m_regionGroup;
        stream.WriteByte(region ? 1 : 0);
        if (region) {
            std::vector<int32_t> counts;
            PointList points;
            ebitmap::CollectRegion(m_regionGroup, counts, points);
            // The polygon count comes first, then the number of points of each polygon, then the
            // total and the points themselves. Two polygons of 4 and 3 points are stored as 2, 4,
            // 3, 7 and seven pairs.
            stream.WriteInt32(static_cast<int32_t>(counts.size()));
            for (const int32_t count : counts)
                stream.WriteInt32(count);
            stream.WriteInt32(static_cast<int32_t>(points.size()));
            for (const IPoint& point : points)
                WritePair(stream, point.x, point.y);
        }
        WritePair(stream, data.imagePixelSize.cx, data.imagePixelSize.cy);
        WritePair(stream, m_elementPixelSize.cx, m_elementPixelSize.cy);
        WritePair(stream, m_canvasSize.cx, m_canvasSize.cy);
        for (const IPoint& corner : m_corners)
            WritePair(stream, corner.x, corner.y);
        WritePair(stream, m_centre.x, m_centre.y);
        stream.WriteInt32(m_resizeOnRotate);
        WritePair(stream, m_placementRect.left, m_placementRect.top);
        WritePair(stream, m_placementRect.right, m_placementRect.bottom);
        stream.WriteInt32(m_cornersFlag);
        // The time is split into two 32-bit halves, the low one first: 4,294,967,301 seconds is
        // written as 5 and then 1.
        const auto time = static_cast<uint64_t>(data.creationTime);
        stream.WriteUInt32(static_cast<uint32_t>(time));
        stream.WriteUInt32(static_cast<uint32_t>(time >> 32));
        WritePair(stream, data.skewAngle, data.rotationAngle);
        // A picture without pixels is stored with depth, width and height 0. The reader recognises
        // it by the zero width and height.
        const bool pixels = bitmap.allocated;
        WritePair(stream, pixels ? bitmap.bitsPerPixel : 0, pixels ? bitmap.width : 0);
        WritePair(stream, pixels ? bitmap.height : 0, bitmap.colorOrder);
        WritePair(stream, bitmap.xResolution, bitmap.yResolution);
        stream.WriteInt32(bitmap.viewPerspective);
        stream.WriteDouble(data.measureScale);
        stream.WriteInt32(data.measureUnit);
        // The palette is also written when there are no pixels: the depth is then stored as 0, and
        // the reader expects a palette for every depth up to 8.
        if (!pixels || bitmap.bitsPerPixel <= 8) {
            const std::vector<uint8_t> palette = ebitmap::PaletteBytes(bitmap);
            stream.WriteBytes(palette.data(), palette.size());
        }
        // The row length is stored as a double. The reader works it out again from width and depth
        // and uses the stored number only as a check.
        const int64_t rowLength = pixels ? ebitmap::StoredRowLength(bitmap.width, bitmap.bitsPerPixel) : 0;
        stream.WriteDouble(static_cast<double>(rowLength));
        for (int32_t row = 0; pixels && row < bitmap.height; ++row) {
            const std::vector<uint8_t> bytes = ebitmap::GetStoredRow(bitmap, row, rowLength);
            stream.WriteBytes(bytes.data(), bytes.size());
        }
    }
    // The block is closed for every version, also for one that carries no fields, because it was
    // opened before the version was tested.
    WriteRawBlockEnd(stream);
}

void EBitmap::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    SElem::ReadRawStream(file, byteCount);
    plat::RawStream stream(file);
    ReadRawBlocks(stream, byteCount, [&](int32_t version) {
        // Returning false here happens before a byte of the block has been taken from the stream.
        if (!CarriesFields(version))
            return false;
        ImageData& data = *m_imageData;
        if (stream.ReadByte() == 1)
            data.sourceText += ReadText(stream);
        else
            data.sourceText.clear();
        // Cleared first, so that an absent comment, a refused path and a failed copy all leave the
        // element without one.
        data.commentPath.clear();
        if (stream.ReadByte() == 1) {
            // Only a comment file of our own media folder is taken over, as a copy.
            const std::string stored = ReadText(stream);
            // The path has already been read when it is tested, so a refused one still leaves the
            // stream at the region byte.
            if (IsDirectlyInMediaFolder(stored))
                data.commentPath = CopyComment(*this, stored);
        }
        std::unique_ptr<EPicture> region;
        if (stream.ReadByte() == 1) {
            // A count takes 4 bytes and a point 8, which is what ReadCount checks against the rest
            // of the file before either vector is sized.
            std::vector<int32_t> counts(static_cast<std::size_t>(ReadCount(stream, 4)));
            for (int32_t& count : counts)
                count = stream.ReadInt32();
            PointList points(static_cast<std::size_t>(ReadCount(stream, 8)));
            for (IPoint& point : points)
                point = ReadPoint(stream);
            region = ebitmap::BuildRegion(counts, points, 1);
        }
        // The element keeps its earlier region until the new one has been read in full; a throw on
        // the way leaves through the unique_ptr, which frees what was built.
        ebitmap::SetRegion(*this, std::move(region));
        data.imagePixelSize = ReadSize(stream);
        m_elementPixelSize = ReadSize(stream);
        m_canvasSize = ReadSize(stream);
        for (IPoint& corner : m_corners)
            corner = ReadPoint(stream);
        m_centre = ReadPoint(stream);
        m_resizeOnRotate = stream.ReadInt32();
        const IPoint topLeft = ReadPoint(stream);
        const IPoint bottomRight = ReadPoint(stream);
        m_placementRect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        m_cornersFlag = stream.ReadInt32();
        // The low half is read in its own statement because the operands of `|` have no fixed
        // order of evaluation, and the halves could otherwise be swapped.
        const uint64_t low = stream.ReadUInt32();
        data.creationTime = static_cast<int64_t>(low | (uint64_t{stream.ReadUInt32()} << 32));
        data.skewAngle = stream.ReadInt32();
        data.rotationAngle = stream.ReadInt32();
        const int32_t bitsPerPixel = stream.ReadInt32();
        const int32_t width = stream.ReadInt32();
        const int32_t height = stream.ReadInt32();
        const int32_t colorOrder = stream.ReadInt32();
        const int32_t xResolution = stream.ReadInt32();
        const int32_t yResolution = stream.ReadInt32();
        const int32_t viewPerspective = stream.ReadInt32();
        data.measureScale = stream.ReadDouble();
        data.measureUnit = stream.ReadInt32();
        std::vector<uint8_t> paletteBytes;
        // Depth 0, the mark of a picture without pixels, passes this test too, so its palette
        // bytes are consumed before the row length is read.
        if (bitsPerPixel <= 8) {
            paletteBytes.resize(1024);
            stream.ReadBytes(paletteBytes.data(), paletteBytes.size());
        }
        const double storedLength = stream.ReadDouble();
        imaging::FreeBitmap(data.bitmap);
        // Only a picture with both sizes 0 counts as empty. It must have a stored row length of 0,
        // and the element is left without pixels, as the old ones have just been freed.
        const bool empty = width == 0 && height == 0;
        const int64_t rowLength = empty ? 0 : ebitmap::StoredRowLength(width, bitsPerPixel);
        if (storedLength != static_cast<double>(rowLength))
            ThrowDamaged("the row length of the clipboard picture does not match its size");
        if (empty)
            return true;
        // The sizes are checked against the bytes left before the bitmap and the row buffer are
        // allocated from them.
        ebitmap::CheckStoredPicture(width, height, bitsPerPixel, rowLength, file.BytesRemaining());
        std::vector<imaging::PaletteEntry> palette;
        if (!paletteBytes.empty())
            palette = ebitmap::PaletteFromBytes(paletteBytes, bitsPerPixel);
        const bool created =
            imaging::CreateBitmap(data.bitmap, width, height, bitsPerPixel, colorOrder, viewPerspective,
                                  palette.empty() ? nullptr : &palette) == imaging::status::Success;
        std::vector<uint8_t> row(static_cast<std::size_t>(rowLength));
        // The rows are read even when the bitmap could not be created, so that the stream still
        // ends up behind the picture.
        for (int32_t index = 0; index < height; ++index) {
            stream.ReadBytes(row.data(), row.size());
            if (created)
                ebitmap::PutStoredRow(data.bitmap, index, row);
        }
        if (created)
            imaging::SetResolution(data.bitmap, xResolution, yResolution);
        return true;
    });
}
