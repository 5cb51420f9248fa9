// Windows metafile records: framing, and decoding into the enhanced records they stand for.
// A Windows metafile counts in 16-bit words and stores most coordinate pairs y first.

#include "platform/metafile/Metafile.h"
#include "platform/metafile/MetafileDecode.h"

namespace plat::metafile {

namespace detail {

namespace {

// Record functions.
namespace wmf {
constexpr uint16_t Eof = 0x0000;
constexpr uint16_t SaveDC = 0x001E;
constexpr uint16_t CreatePalette = 0x00F7;
constexpr uint16_t SetMapMode = 0x0103;
constexpr uint16_t SetPolyFillMode = 0x0106;
constexpr uint16_t RestoreDC = 0x0127;
constexpr uint16_t SelectObject = 0x012D;
constexpr uint16_t DibCreatePatternBrush = 0x0142;
constexpr uint16_t DeleteObject = 0x01F0;
constexpr uint16_t CreatePatternBrush = 0x01F9;
constexpr uint16_t SetTextColor = 0x0209;
constexpr uint16_t SetWindowOrg = 0x020B;
constexpr uint16_t SetWindowExt = 0x020C;
constexpr uint16_t SetViewportOrg = 0x020D;
constexpr uint16_t SetViewportExt = 0x020E;
constexpr uint16_t LineTo = 0x0213;
constexpr uint16_t MoveTo = 0x0214;
constexpr uint16_t CreatePenIndirect = 0x02FA;
constexpr uint16_t CreateFontIndirect = 0x02FB;
constexpr uint16_t CreateBrushIndirect = 0x02FC;
constexpr uint16_t Polygon = 0x0324;
constexpr uint16_t Polyline = 0x0325;
constexpr uint16_t IntersectClipRect = 0x0416;
constexpr uint16_t Ellipse = 0x0418;
constexpr uint16_t Rectangle = 0x041B;
constexpr uint16_t TextOut = 0x0521;
constexpr uint16_t PolyPolygon = 0x0538;
constexpr uint16_t RoundRect = 0x061C;
constexpr uint16_t CreateRegion = 0x06FF;
constexpr uint16_t Arc = 0x0817;
constexpr uint16_t Pie = 0x081A;
constexpr uint16_t ExtTextOut = 0x0A32;
constexpr uint16_t DibStretchBlt = 0x0B41;
constexpr uint16_t StretchDib = 0x0F43;
} // namespace wmf

constexpr std::size_t kRecordHeader = 6; // size in words (32 bits), function (16 bits)
// Parameter offsets below count in bytes from the start of the record, since Decode gets the whole
// record, header included.
constexpr std::size_t kParams = kRecordHeader;

// y then x, as most Windows metafile records store a point.
Point PointYX(const RecordBytes& bytes, std::size_t at)
{
    // Point takes x first, so the second word is read first: words 10, 20 give x 20, y 10.
    return {bytes.I16(at + 2), bytes.I16(at)};
}

// bottom, right, top, left.
Rect RectBRTL(const RecordBytes& bytes, std::size_t at)
{
    // Reading the words back to front gives the left, top, right, bottom order of Rect: words 40,
    // 30, 20, 10 become left 10, top 20, right 30, bottom 40.
    return {bytes.I16(at + 6), bytes.I16(at + 4), bytes.I16(at + 2), bytes.I16(at)};
}

uint32_t Count16(const RecordBytes& bytes, std::size_t at)
{
    const int16_t count = bytes.I16(at);
    // The sign is tested before the cast, which would turn -1 into 4294967295.
    if (count < 0)
        bytes.Damaged("a un nombre négatif d'éléments");
    return static_cast<uint32_t>(count);
}

void ReadPoints(const RecordBytes& bytes, std::size_t at, uint32_t count, Record& record)
{
    // The whole run is checked before memory is reserved for it. A point takes 4 bytes, and the
    // product is 64-bit because 0x40000000 * 4 would wrap to 0 in 32 bits.
    bytes.Require(at, uint64_t(count) * 4);
    record.points.reserve(record.points.size() + count);
    for (uint32_t i = 0; i < count; ++i)
        record.points.push_back(bytes.Point16At(at + std::size_t(i) * 4));
}

void ReadNarrowText(const RecordBytes& bytes, std::size_t at, uint32_t count, Record& record)
{
    // The count is in bytes and no terminator is looked for, so a zero among the characters is
    // kept. The bytes stay unconverted; Text::ToUtf8 reads them as Windows-1252 later.
    bytes.Require(at, count);
    record.text.characterCount = count;
    const auto chars = bytes.Bytes().subspan(at, count);
    record.text.narrow.assign(chars.begin(), chars.end());
}

// A bitmap record's destination as the bounds a Windows metafile does not store.
void SetBlitBounds(Record& record)
{
    // Needs the destination and its size, so it runs after both are read. A negative size is not
    // reordered: destination (100, 50) with size 30 by -20 gives the bounds 100, 50, 130, 30.
    const Blit& blit = record.blit;
    record.bounds = {blit.destination.x, blit.destination.y, blit.destination.x + blit.destinationSize.cx,
                     blit.destination.y + blit.destinationSize.cy};
}

} // namespace

// A create record does not say which slot its object gets, while select and delete records name
// objects by slot. The number is therefore worked out by replaying creations and deletions in file
// order. With three slots, two creations take 0 and 1; after 0 is deleted, the next creation takes
// 0 again, the one after it 2, and a further one gets nothing.
std::optional<uint32_t> WindowsRecordDecoder::TakeSlot()
{
    uint32_t slot;
    if (!freed_.empty()) {
        slot = freed_.top();
        freed_.pop();
    } else if (nextUnused_ < slotsInUse_.size()) {
        // Slots below nextUnused_ have been handed out at least once and come back only through
        // freed_.
        slot = nextUnused_++;
    } else {
        return std::nullopt;
    }
    slotsInUse_[slot] = true;
    return slot;
}

void WindowsRecordDecoder::FreeSlot(uint32_t slot)
{
    // A slot outside the table or not in use is ignored. Without the second test, deleting an
    // object twice would queue its slot twice, and two later objects would share one handle.
    if (slot < slotsInUse_.size() && slotsInUse_[slot]) {
        slotsInUse_[slot] = false;
        freed_.push(slot);
    }
}

// Call this after the record's type is set: when the table is full it takes the type back to None,
// so that no object is announced without a handle. Handles are the slot plus one, which leaves 0
// to mean no object.
void WindowsRecordDecoder::TakeSlotFor(Record& record)
{
    if (const std::optional<uint32_t> slot = TakeSlot()) {
        record.handle = *slot + 1;
    } else {
        record.type = emr::None;
        record.handle = 0;
    }
}

// Fills one record from its stored bytes. The record must come in with its defaults, because a
// case sets only its own fields and ReadPoints appends. Creations and deletions also change the
// slot table, so a file's records have to pass through one decoder, once and in order; skipping
// one would shift the handles of later objects.
void WindowsRecordDecoder::Decode(const RecordBytes& bytes, uint16_t function, Record& record)
{
    record.storedType = function;
    // A view, not a copy. The offset must not exceed the record's length, which WalkWindows
    // ensures by refusing sizes below the header's.
    record.parameters = bytes.Bytes().subspan(kParams);

    switch (function) {
    case wmf::Eof:
        record.type = emr::Eof;
        break;
    case wmf::SaveDC:
        record.type = emr::SaveDC;
        break;
    case wmf::RestoreDC:
        record.type = emr::RestoreDC;
        record.savedLevel = bytes.I16(kParams);
        break;
    case wmf::SetMapMode:
        record.type = emr::SetMapMode;
        record.mapMode = bytes.U16(kParams);
        break;
    case wmf::SetPolyFillMode:
        record.type = emr::SetPolyFillMode;
        record.polyFillMode = bytes.U16(kParams);
        break;
    case wmf::SetTextColor:
        record.type = emr::SetTextColor;
        record.color = bytes.U32(kParams);
        break;
    case wmf::SetWindowOrg:
    case wmf::SetViewportOrg:
        record.type = function == wmf::SetWindowOrg ? emr::SetWindowOrgEx : emr::SetViewportOrgEx;
        record.point = PointYX(bytes, kParams);
        break;
    case wmf::SetWindowExt:
    case wmf::SetViewportExt: {
        record.type = function == wmf::SetWindowExt ? emr::SetWindowExtEx : emr::SetViewportExtEx;
        // Extents are stored height first, so the point reader does the swap: words 600, 800 give
        // a width of 800 and a height of 600.
        const Point extent = PointYX(bytes, kParams);
        record.extent = {extent.x, extent.y};
        break;
    }
    case wmf::MoveTo:
    case wmf::LineTo:
        record.type = function == wmf::MoveTo ? emr::MoveToEx : emr::LineTo;
        record.point = PointYX(bytes, kParams);
        break;
    case wmf::IntersectClipRect:
    case wmf::Ellipse:
    case wmf::Rectangle:
        record.type = function == wmf::IntersectClipRect ? emr::IntersectClipRect
                      : function == wmf::Ellipse         ? emr::Ellipse
                                                         : emr::Rectangle;
        record.box = RectBRTL(bytes, kParams);
        break;
    case wmf::RoundRect:
        record.type = emr::RoundRect;
        record.corner = {bytes.I16(kParams + 2), bytes.I16(kParams)};
        record.box = RectBRTL(bytes, kParams + 4);
        break;
    case wmf::Arc:
    case wmf::Pie:
        record.type = function == wmf::Arc ? emr::Arc : emr::Pie;
        // The parameters run in the reverse order of the drawing call's, hence the end point
        // before the start point and the box last.
        record.arcEnd = PointYX(bytes, kParams);
        record.arcStart = PointYX(bytes, kParams + 4);
        record.box = RectBRTL(bytes, kParams + 8);
        break;
    case wmf::Polygon:
    case wmf::Polyline:
        record.type = function == wmf::Polygon ? emr::Polygon16 : emr::Polyline16;
        ReadPoints(bytes, kParams + 2, Count16(bytes, kParams), record);
        break;
    case wmf::PolyPolygon: {
        record.type = emr::PolyPolygon16;
        const uint16_t partCount = bytes.U16(kParams);
        bytes.Require(kParams + 2, uint64_t(partCount) * 2);
        uint64_t total = 0;
        record.polyCounts.reserve(partCount);
        for (uint16_t i = 0; i < partCount; ++i) {
            record.polyCounts.push_back(bytes.U16(kParams + 2 + std::size_t(i) * 2));
            total += record.polyCounts.back();
        }
        // The points of all parts follow the counts in one run: with two parts they start at 6 + 2
        // + 4 = 12.
        const std::size_t first = kParams + 2 + std::size_t(partCount) * 2;
        // The first test keeps the unsigned subtraction from wrapping. A 32-byte record whose
        // points start at 12 has room for (32 - 12) / 4 = 5 of them. Past this check the total
        // also fits the 32-bit count passed on.
        if (first > bytes.Size() || total > (bytes.Size() - first) / 4)
            bytes.Damaged("annonce plus de points qu'il n'en contient");
        ReadPoints(bytes, first, static_cast<uint32_t>(total), record);
        break;
    }
    case wmf::SelectObject:
        record.type = emr::SelectObject;
        // The largest slot, 0xFFFF, gives 0x10000, so a handle made here never has the high bit
        // that marks a stock object.
        record.handle = uint32_t(bytes.U16(kParams)) + 1;
        break;
    case wmf::DeleteObject: {
        record.type = emr::DeleteObject;
        const uint16_t slot = bytes.U16(kParams);
        record.handle = uint32_t(slot) + 1;
        // The record still carries the handle of the slot released here; a later creation may be
        // given the same handle for another object.
        FreeSlot(slot);
        break;
    }
    case wmf::CreatePenIndirect:
        record.type = emr::CreatePen;
        record.pen.style = bytes.U16(kParams);
        record.pen.width = bytes.I16(kParams + 2);
        record.pen.widthY = bytes.I16(kParams + 4);
        record.pen.color = bytes.U32(kParams + 6);
        TakeSlotFor(record);
        break;
    case wmf::CreateBrushIndirect:
        record.type = emr::CreateBrushIndirect;
        record.brush.style = bytes.U16(kParams);
        record.brush.color = bytes.U32(kParams + 2);
        record.brush.hatch = bytes.I16(kParams + 6);
        TakeSlotFor(record);
        break;
    case wmf::CreateFontIndirect: {
        record.type = emr::ExtCreateFontIndirectW;
        gdi::FontRecord& font = record.font.record;
        font.height = bytes.I16(kParams);
        font.width = bytes.I16(kParams + 2);
        font.escapement = bytes.I16(kParams + 4);
        font.orientation = bytes.I16(kParams + 6);
        font.weight = bytes.I16(kParams + 8);
        font.italic = bytes.U8(kParams + 10);
        font.underline = bytes.U8(kParams + 11);
        font.strikeOut = bytes.U8(kParams + 12);
        font.charSet = bytes.U8(kParams + 13);
        font.outPrecision = bytes.U8(kParams + 14);
        font.clipPrecision = bytes.U8(kParams + 15);
        font.quality = bytes.U8(kParams + 16);
        font.pitchAndFamily = bytes.U8(kParams + 17);
        // The face name is zero-terminated within 32 bytes; writers often store it shorter.
        std::string face;
        // A name also ends with the record, so one stored without its zero is accepted as far as
        // it goes.
        for (std::size_t at = kParams + 18; at < bytes.Size() && face.size() < 32; ++at) {
            const uint8_t c = bytes.U8(at);
            if (c == 0)
                break;
            face += static_cast<char>(c);
        }
        record.font.faceName = Cp1252ToUtf16(face);
        SetFaceName(font, record.font.faceName);
        TakeSlotFor(record);
        break;
    }
    // The type stays None while the handle is filled in. If a palette is created first and a pen
    // second, the pen is handle 2; without the palette's slot it would become 1, and later
    // selections would name the wrong object.
    case wmf::CreatePalette:
    case wmf::CreatePatternBrush:
    case wmf::DibCreatePatternBrush:
    case wmf::CreateRegion:
        // Objects the program does not convert still take a slot of the object table.
        TakeSlotFor(record);
        break;
    case wmf::TextOut: {
        record.type = emr::ExtTextOutA;
        const uint32_t count = Count16(bytes, kParams);
        ReadNarrowText(bytes, kParams + 2, count, record);
        // The characters are padded to a whole word and the point comes after them: 5 characters
        // take 6 bytes, so the point is read at 6 + 2 + 6 = 14.
        const std::size_t after = kParams + 2 + ((count + 1) & ~1u);
        record.text.reference = PointYX(bytes, after);
        break;
    }
    case wmf::ExtTextOut: {
        record.type = emr::ExtTextOutA;
        record.text.reference = PointYX(bytes, kParams);
        const uint32_t count = Count16(bytes, kParams + 4);
        record.text.options = bytes.U16(kParams + 6);
        std::size_t at = kParams + 8;
        // The rectangle is stored only when one of these options is set; otherwise the characters
        // start in its place. Unlike the shapes' boxes it is stored left first, so RectBRTL does
        // not apply.
        if (record.text.options & (textoption::Opaque | textoption::Clipped)) {
            record.text.rectangle = {bytes.I16(at), bytes.I16(at + 2), bytes.I16(at + 4), bytes.I16(at + 6)};
            at += 8;
        }
        ReadNarrowText(bytes, at, count, record);
        break;
    }
    case wmf::StretchDib: {
        record.type = emr::StretchDIBits;
        Blit& blit = record.blit;
        blit.rasterOperation = bytes.U32(kParams);
        blit.colorUsage = bytes.U16(kParams + 4);
        blit.sourceSize = {bytes.I16(kParams + 8), bytes.I16(kParams + 6)};
        blit.source = PointYX(bytes, kParams + 10);
        blit.destinationSize = {bytes.I16(kParams + 16), bytes.I16(kParams + 14)};
        blit.destination = PointYX(bytes, kParams + 18);
        // Asks for no bytes, only that the offset lies within the record: subspan has no defined
        // result for an offset past the end.
        bytes.Require(kParams + 22, 0);
        blit.dib = MakeDib(bytes.Bytes().subspan(kParams + 22), std::nullopt, blit.colorUsage);
        SetBlitBounds(record);
        break;
    }
    case wmf::DibStretchBlt: {
        record.type = emr::StretchBlt;
        Blit& blit = record.blit;
        blit.rasterOperation = bytes.U32(kParams);
        blit.sourceSize = {bytes.I16(kParams + 6), bytes.I16(kParams + 4)};
        blit.source = PointYX(bytes, kParams + 8);
        // Without a source picture the record is one word longer before the destination and
        // ends there.
        const bool withPicture = bytes.Size() > kParams + 22;
        // A record without a picture is 6 + 22 = 28 bytes long, so its destination fills the last
        // 8 bytes, from 20. A longer one has the destination at 18 and the picture from 26.
        const std::size_t destination = withPicture ? kParams + 12 : kParams + 14;
        blit.destinationSize = {bytes.I16(destination + 2), bytes.I16(destination)};
        blit.destination = PointYX(bytes, destination + 4);
        // The picture's offset is within the record here because the length was found to be above
        // 28. This record stores no colour usage, so 0, an RGB colour table, is passed.
        if (withPicture)
            blit.dib = MakeDib(bytes.Bytes().subspan(kParams + 20), std::nullopt, 0);
        SetBlitBounds(record);
        break;
    }
    default:
        // The visitor still receives such a record, with its stored type and parameters.
        break; // emr::None: nothing the program converts
    }
}

} // namespace detail

// Steps through the records, decoding and handing over one at a time. Returns true once the end
// record has been visited and false as soon as the visitor declines to go on; running out of
// records without an end record is a failure.
bool Metafile::WalkWindows(const std::function<bool(const Record&)>& visitor) const
{
    const std::span<const uint8_t> all(bytes_.data(), recordsEnd_);
    // A new decoder for each walk starts with an empty object table, so repeated walks give the
    // same handles.
    detail::WindowsRecordDecoder decoder(header_.objectCount);
    std::size_t position = recordsBegin_;
    while (position < recordsEnd_) {
        if (recordsEnd_ - position < detail::kRecordHeader)
            detail::FailTruncated("enregistrement incomplet à l'octet " + std::to_string(position) + ".");
        // The header is read alone first, since the record's extent is not known until its size
        // is. The function number is not known yet either, hence the 0.
        const detail::RecordBytes head(all.subspan(position, detail::kRecordHeader), position, 0);
        // Words to bytes, in 64 bits: a stored size of 0x80000000 would double to 0 in 32.
        const uint64_t size = uint64_t(head.U32(0)) * 2;
        const uint16_t function = head.U16(4);
        // The smallest record is 3 words, just the header. A size of 0 would leave the position
        // where it is and the loop would never end.
        if (size < detail::kRecordHeader)
            detail::FailDamaged("l'enregistrement de fonction " + std::to_string(function) + " à l'octet " +
                                std::to_string(position) + " a une taille de " + std::to_string(size) +
                                " octets.");
        // Compared with the bytes left rather than added to the position, so no sum can overflow;
        // it also makes the later casts to size_t lossless.
        if (size > recordsEnd_ - position)
            detail::FailTruncated("l'enregistrement de fonction " + std::to_string(function) + " à l'octet " +
                                  std::to_string(position) + " dépasse la fin du métafichier.");

        // Made anew for each step, so no field carries over from the record before. A visitor must
        // copy what it wants to keep, although the parameters view points into the metafile's own
        // bytes.
        Record record;
        decoder.Decode(
            detail::RecordBytes(all.subspan(position, static_cast<std::size_t>(size)), position, function),
            function, record);
        if (!visitor(record))
            return false;
        position += static_cast<std::size_t>(size);
        // Tested after the visit, so the visitor sees the end record too. Bytes between it and
        // recordsEnd_ are not read.
        if (function == detail::wmf::Eof)
            return true;
    }
    detail::FailTruncated("l'enregistrement de fin manque.");
}

} // namespace plat::metafile
