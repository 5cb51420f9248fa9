// Enhanced metafile records: framing and decoding.

#include "platform/metafile/Metafile.h"
#include "platform/metafile/MetafileDecode.h"

#include <algorithm>
#include <cstdint>

namespace plat::metafile {

namespace detail {

namespace {

constexpr std::size_t kRecordHeader = 8;

void DecodePoly(const RecordBytes& bytes, Record& record, bool shortPoints)
{
    record.bounds = bytes.RectAt(8);
    const uint32_t count = bytes.U32(24);
    const std::size_t pointSize = shortPoints ? 4 : 8;
    bytes.Require(28, uint64_t(count) * pointSize);
    record.points.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 28 + i * pointSize;
        record.points.push_back(shortPoints ? bytes.Point16At(at) : bytes.PointAt(at));
    }
}

void DecodePolyPoly(const RecordBytes& bytes, Record& record, bool shortPoints)
{
    record.bounds = bytes.RectAt(8);
    const uint32_t partCount = bytes.U32(24);
    const uint32_t pointCount = bytes.U32(28);
    const std::size_t pointSize = shortPoints ? 4 : 8;
    bytes.Require(32, uint64_t(partCount) * 4 + uint64_t(pointCount) * pointSize);
    record.polyCounts.reserve(partCount);
    uint64_t total = 0;
    for (uint32_t i = 0; i < partCount; ++i) {
        record.polyCounts.push_back(bytes.U32(32 + i * 4));
        total += record.polyCounts.back();
    }
    if (total > pointCount)
        bytes.Damaged("annonce plus de points qu'il n'en contient");
    const std::size_t first = 32 + std::size_t(partCount) * 4;
    record.points.reserve(pointCount);
    for (uint32_t i = 0; i < pointCount; ++i) {
        const std::size_t at = first + i * pointSize;
        record.points.push_back(shortPoints ? bytes.Point16At(at) : bytes.PointAt(at));
    }
}

// The source picture of a bitmap record, found by the record's own offsets and sizes.
std::optional<Dib> RecordDib(const RecordBytes& bytes, uint32_t infoOffset, uint32_t infoSize,
                             uint32_t bitsOffset, uint32_t bitsSize, uint32_t colorUsage)
{
    if (infoSize == 0)
        return std::nullopt; // a fill without a source picture
    bytes.Require(infoOffset, infoSize);
    bytes.Require(bitsOffset, bitsSize);
    const std::span<const uint8_t> all = bytes.Bytes();
    return MakeDib(all.subspan(infoOffset, infoSize), all.subspan(bitsOffset, bitsSize), colorUsage);
}

void DecodeText(const RecordBytes& bytes, Record& record, bool wide)
{
    record.bounds = bytes.RectAt(8);
    Text& text = record.text;
    text.graphicsMode = bytes.U32(24);
    text.xScale = bytes.F32(28);
    text.yScale = bytes.F32(32);
    text.reference = bytes.PointAt(36);
    text.characterCount = bytes.U32(44);
    const uint32_t stringOffset = bytes.U32(48);
    text.options = bytes.U32(52);
    text.rectangle = bytes.RectAt(56);
    bytes.Require(72, 4); // offset of the spacing array, not used
    if (text.characterCount == 0)
        return;
    // The characters are where the record says they are, which for every common writer is
    // straight after the fixed fields.
    const uint32_t count = text.characterCount;
    bytes.Require(stringOffset, uint64_t(count) * (wide ? 2 : 1));
    if (wide) {
        text.wide.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            text.wide += static_cast<char16_t>(bytes.U16(stringOffset + std::size_t(i) * 2));
    } else {
        const auto chars = bytes.Bytes().subspan(stringOffset, count);
        text.narrow.assign(chars.begin(), chars.end());
    }
}

void DecodeFont(const RecordBytes& bytes, Record& record)
{
    record.handle = bytes.U32(8);
    bytes.Require(12, 92); // the font description: 28 bytes of numbers, 32 wide characters
    gdi::FontRecord& font = record.font.record;
    font.height = bytes.I32(12);
    font.width = bytes.I32(16);
    font.escapement = bytes.I32(20);
    font.orientation = bytes.I32(24);
    font.weight = bytes.I32(28);
    font.italic = bytes.U8(32);
    font.underline = bytes.U8(33);
    font.strikeOut = bytes.U8(34);
    font.charSet = bytes.U8(35);
    font.outPrecision = bytes.U8(36);
    font.clipPrecision = bytes.U8(37);
    font.quality = bytes.U8(38);
    font.pitchAndFamily = bytes.U8(39);
    for (std::size_t i = 0; i < 32; ++i) {
        const char16_t c = static_cast<char16_t>(bytes.U16(40 + i * 2));
        if (c == 0)
            break;
        record.font.faceName += c;
    }
    SetFaceName(font, record.font.faceName);
}

Transform TransformAt(const RecordBytes& bytes, std::size_t at)
{
    return {bytes.F32(at),      bytes.F32(at + 4),  bytes.F32(at + 8),
            bytes.F32(at + 12), bytes.F32(at + 16), bytes.F32(at + 20)};
}

// The extended pen: its style word, width and colour; the pattern picture and the dash
// entries that may follow are not used.
void DecodeExtendedPen(const RecordBytes& bytes, Record& record)
{
    constexpr uint32_t kHollowBrush = 1;
    record.handle = bytes.U32(8);
    record.pen.style = bytes.U32(28);
    record.pen.width = static_cast<int32_t>(std::min<uint32_t>(bytes.U32(32), INT32_MAX));
    const uint32_t brushStyle = bytes.U32(36);
    record.pen.color = bytes.U32(40);
    if (brushStyle == kHollowBrush)
        record.pen.style = (record.pen.style & ~gdi::pen::StyleMask) | gdi::pen::Null;
}

} // namespace

void DecodeEnhancedRecord(const RecordBytes& bytes, Record& record)
{
    const uint32_t type = bytes.U32(0);
    record.type = type;
    record.storedType = type;
    record.parameters = bytes.Bytes().subspan(kRecordHeader);

    switch (type) {
    case emr::Header:
        record.bounds = bytes.RectAt(8);
        break;
    case emr::PolyBezier:
    case emr::Polygon:
    case emr::Polyline:
    case emr::PolyBezierTo:
    case emr::PolylineTo:
        DecodePoly(bytes, record, false);
        break;
    case emr::PolyBezier16:
    case emr::Polygon16:
    case emr::Polyline16:
    case emr::PolyBezierTo16:
    case emr::PolylineTo16:
        DecodePoly(bytes, record, true);
        break;
    case emr::PolyPolyline:
    case emr::PolyPolygon:
        DecodePolyPoly(bytes, record, false);
        break;
    case emr::PolyPolyline16:
    case emr::PolyPolygon16:
        DecodePolyPoly(bytes, record, true);
        break;
    case emr::SetWindowExtEx:
    case emr::SetViewportExtEx:
        record.extent = {bytes.I32(8), bytes.I32(12)};
        break;
    case emr::SetWindowOrgEx:
    case emr::SetViewportOrgEx:
    case emr::MoveToEx:
    case emr::LineTo:
        record.point = bytes.PointAt(8);
        break;
    case emr::SetMapMode:
        record.mapMode = bytes.U32(8);
        break;
    case emr::SetPolyFillMode:
        record.polyFillMode = bytes.U32(8);
        break;
    case emr::SetTextColor:
        record.color = bytes.U32(8);
        break;
    case emr::SetWorldTransform:
        record.transform = TransformAt(bytes, 8);
        record.transformMode = transformmode::Set;
        break;
    case emr::ModifyWorldTransform:
        record.transform = TransformAt(bytes, 8);
        record.transformMode = bytes.U32(32);
        break;
    case emr::ExtCreatePen:
        DecodeExtendedPen(bytes, record);
        break;
    case emr::SelectClipPath:
        record.regionMode = bytes.U32(8);
        break;
    case emr::IntersectClipRect:
    case emr::Ellipse:
    case emr::Rectangle:
        record.box = bytes.RectAt(8);
        break;
    case emr::RoundRect:
        record.box = bytes.RectAt(8);
        record.corner = {bytes.I32(24), bytes.I32(28)};
        break;
    case emr::Arc:
    case emr::ArcTo:
    case emr::Pie:
        record.box = bytes.RectAt(8);
        record.arcStart = bytes.PointAt(24);
        record.arcEnd = bytes.PointAt(32);
        break;
    case emr::RestoreDC:
        record.savedLevel = bytes.I32(8);
        break;
    case emr::SelectObject:
    case emr::DeleteObject:
        record.handle = bytes.U32(8);
        break;
    case emr::CreatePen:
        record.handle = bytes.U32(8);
        record.pen.style = bytes.U32(12);
        record.pen.width = bytes.I32(16);
        record.pen.widthY = bytes.I32(20);
        record.pen.color = bytes.U32(24);
        break;
    case emr::CreateBrushIndirect:
        record.handle = bytes.U32(8);
        record.brush.style = bytes.U32(12);
        record.brush.color = bytes.U32(16);
        record.brush.hatch = bytes.I32(20);
        break;
    case emr::StretchBlt: {
        record.bounds = bytes.RectAt(8);
        Blit& blit = record.blit;
        blit.destination = bytes.PointAt(24);
        blit.destinationSize = {bytes.I32(32), bytes.I32(36)};
        blit.rasterOperation = bytes.U32(40);
        blit.source = bytes.PointAt(44);
        blit.colorUsage = bytes.U32(80);
        blit.sourceSize = {bytes.I32(100), bytes.I32(104)};
        blit.dib =
            RecordDib(bytes, bytes.U32(84), bytes.U32(88), bytes.U32(92), bytes.U32(96), blit.colorUsage);
        break;
    }
    case emr::StretchDIBits: {
        record.bounds = bytes.RectAt(8);
        Blit& blit = record.blit;
        blit.destination = bytes.PointAt(24);
        blit.source = bytes.PointAt(32);
        blit.sourceSize = {bytes.I32(40), bytes.I32(44)};
        blit.colorUsage = bytes.U32(64);
        blit.rasterOperation = bytes.U32(68);
        blit.destinationSize = {bytes.I32(72), bytes.I32(76)};
        blit.dib =
            RecordDib(bytes, bytes.U32(48), bytes.U32(52), bytes.U32(56), bytes.U32(60), blit.colorUsage);
        break;
    }
    case emr::ExtCreateFontIndirectW:
        DecodeFont(bytes, record);
        break;
    case emr::ExtTextOutA:
        DecodeText(bytes, record, false);
        break;
    case emr::ExtTextOutW:
        DecodeText(bytes, record, true);
        break;
    default:
        break; // SaveDC, Eof and the records the program does not convert carry nothing to decode
    }
}

} // namespace detail

bool Metafile::WalkEnhanced(const std::function<bool(const Record&)>& visitor) const
{
    const std::span<const uint8_t> all(bytes_.data(), recordsEnd_);
    std::size_t position = recordsBegin_;
    while (position < recordsEnd_) {
        if (recordsEnd_ - position < detail::kRecordHeader)
            detail::FailTruncated("enregistrement incomplet à l'octet " + std::to_string(position) + ".");
        const detail::RecordBytes head(all.subspan(position, detail::kRecordHeader), position, 0);
        const uint32_t type = head.U32(0);
        const uint32_t size = head.U32(4);
        if (size < detail::kRecordHeader)
            detail::FailDamaged("l'enregistrement de type " + std::to_string(type) + " à l'octet " +
                                std::to_string(position) + " a une taille de " + std::to_string(size) +
                                " octets.");
        if (size > recordsEnd_ - position)
            detail::FailTruncated("l'enregistrement de type " + std::to_string(type) + " à l'octet " +
                                  std::to_string(position) + " dépasse la fin du métafichier.");
        if (position != recordsBegin_ && type == emr::Header)
            detail::FailDamaged("second en-tête à l'octet " + std::to_string(position) + ".");

        Record record;
        detail::DecodeEnhancedRecord(detail::RecordBytes(all.subspan(position, size), position, type),
                                     record);
        if (!visitor(record))
            return false;
        position += size;
        if (type == emr::Eof)
            return true;
    }
    detail::FailTruncated("l'enregistrement de fin manque.");
}

} // namespace plat::metafile
