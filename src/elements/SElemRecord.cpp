// The element base's record in the document file and its block of the raw clipboard stream.

#include "elements/SElem.h"

#include "elements/CoordinateLimit.h"
#include "elements/RecordCodes.h"
#include "elements/RecordSchema.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/RawStream.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using plat::ThrowDamaged;

// The order left, top, right, bottom is part of the file layout and must stay the same as in
// ReadBounds.
void WriteBounds(plat::Archive& archive, const IRect& bounds)
{
    archive << WriteLength(bounds.left) << WriteLength(bounds.top) << WriteLength(bounds.right)
            << WriteLength(bounds.bottom);
}

IRect ReadBounds(plat::Archive& archive)
{
    IRect r;
    // One read per statement fixes the order in which the four values leave the archive.
    r.left = ReadLength(archive.ReadDouble());
    r.top = ReadLength(archive.ReadDouble());
    r.right = ReadLength(archive.ReadDouble());
    r.bottom = ReadLength(archive.ReadDouble());
    return r;
}

} // namespace

int32_t ReadLength(double inches)
{
    // Adding 0.5 before floor also rounds negative lengths to the nearest unit: -0.0003 becomes
    // about -3, then -2.5, and floor gives -3. The range is tested while the value is still a
    // double, because converting NaN or a value beyond int32_t is undefined.
    const double units = std::floor(inches * 10000.0 + 0.5);
    // A damaged file may hold anything: refuse what the program cannot draw rather than let
    // it wrap into a wild coordinate or overflow the sums made of it later.
    if (!std::isfinite(units) || std::fabs(units) > CoordinateLimit)
        ThrowDamaged("a length of the element record is out of range");
    return static_cast<int32_t>(units);
}

// The lenient counterpart of CheckCoordinate: a value out of range is moved to the nearest limit
// instead of refused, and a fraction is cut off toward zero.
int32_t ClampCoordinate(double units)
{
    // NaN must be caught first: std::clamp would pass it through, as every comparison with it is
    // false.
    if (std::isnan(units))
        return 0;
    return static_cast<int32_t>(std::clamp(units, -double{CoordinateLimit}, double{CoordinateLimit}));
}

// Takes 64 bits so that a caller can add or move coordinates without wrapping and have the result
// checked before it is narrowed. Both limits themselves are accepted.
int32_t CheckCoordinate(int64_t units)
{
    if (units < -int64_t{CoordinateLimit} || units > CoordinateLimit)
        ThrowDamaged("a coordinate of the element is out of the drawable range");
    return static_cast<int32_t>(units);
}

bool InDrawableRange(const IRect& bounds)
{
    for (const int32_t edge : {bounds.left, bounds.top, bounds.right, bounds.bottom})
        if (edge < -CoordinateLimit || edge > CoordinateLimit)
            return false;
    return true;
}

void CheckBounds(const IRect& bounds)
{
    if (!InDrawableRange(bounds))
        ThrowDamaged("a coordinate of the element is out of the drawable range");
}

double WriteLength(int32_t units)
{
    // 12345 units are stored as 1.2345. The quotient may be slightly off in binary, which the
    // rounding in ReadLength removes.
    return units / 10000.0;
}

// Settles which layout the element's record has, storing the answer in schemaRead as well as
// returning it. The order of the tests matters: an archive that reports -1 leaves the earlier
// value standing, even while the latch is set.
int32_t TakeRecordSchema(plat::Archive& archive, int32_t& schemaRead)
{
    const int32_t stored = archive.GetObjectSchema();
    if (stored == -1)
        return schemaRead;
    // Once a record of schema 0 has been met, the latch makes later records count as schema 0 too,
    // whatever number they report: 0 followed by 105 yields 0 both times.
    if (CurrentRecordCodes().OldRecordsLatch) {
        schemaRead = 0;
    } else if (stored == 0) {
        schemaRead = 0;
        EditRecordCodes().OldRecordsLatch = true;
    } else if (stored == 103 && schemaRead == 104 && !CurrentRecordCodes().ReadRetryPass &&
               CurrentRecordCodes().SaveAsCode != 103) {
        // Keeps 104 although the archive reports 103, provided this is not the retry pass and the
        // save-as code is not 103.
        schemaRead = 104;
    } else {
        schemaRead = stored;
    }
    return schemaRead;
}

// Storing and reading go through the same fields in the same order; a field added to one branch
// must be added to the other at the same place. Fields that a layout lacks keep their present
// values on reading.
void SElem::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        // Code 105 writes everything from the lock on, code 90 starts at the reserved word and
        // code 80 at the printable byte. A code outside these groups writes nothing at this level.
        const int32_t code = CurrentRecordCodes().SaveAsCode;
        const auto printable = static_cast<uint8_t>(m_printable & 0xFF);
        const auto closed = static_cast<uint8_t>(m_closed & 0xFF);
        // Each layout is the one before it with fields put in front.
        const bool withPenShape = code >= 100 && code <= 107;
        const bool withReserved = withPenShape || code == 90;
        const bool withPrintable = withReserved || code == 71 || code == 72 || code == 80;
        if (withPenShape) {
            // Layouts 100 to 102 have no room for the lock, so it is not kept when saving with
            // those codes.
            if (code >= 103)
                archive << m_locked;
            archive << m_scalePenWidth << m_lineCap << m_lineJoin << m_miterLimit;
        }
        if (withReserved)
            archive << int32_t{0};
        if (withPrintable) {
            archive << printable;
            WriteBounds(archive, m_bounds);
            archive << closed;
        }
        return;
    }

    m_doc = archive.GetDocumentAs<SDoc>();
    const int32_t schema = TakeRecordSchema(archive, m_schemaRead);
    bool boundsRead = false;
    IRect bounds;
    // Each layout is the one before it with fields put in front; the oldest two differ.
    const bool withPenShape = schema >= 100 && schema <= 107;
    const bool withReserved = withPenShape || schema == 90;
    const bool withPrintable =
        withReserved || schema == 71 || schema == 72 || schema == 80 || (schema >= 3 && schema <= 7);
    // Schema 2 holds the bounds and the closed byte but no printable byte.
    const bool withBounds = withPrintable || schema == 2;
    if (withPenShape) {
        if (schema >= 103)
            m_locked = archive.ReadInt32();
        m_scalePenWidth = archive.ReadInt32();
        m_lineCap = archive.ReadInt32();
        m_lineJoin = archive.ReadInt32();
        m_miterLimit = archive.ReadFloat();
    }
    // The reserved word is read only to move past it.
    if (withReserved)
        archive.ReadInt32();
    if (withPrintable)
        m_printable = archive.ReadByte();
    if (withBounds) {
        bounds = ReadBounds(archive);
        boundsRead = true;
        m_closed = archive.ReadByte();
    } else if (schema == 0 || schema == 1) {
        // The oldest records carry their own version: 0 or less is followed by nothing, 1 by the
        // bounds, 2 and above by the bounds and the closed byte.
        m_recordVersion = archive.ReadInt32();
        if (m_recordVersion > 0) {
            bounds = ReadBounds(archive);
            boundsRead = true;
        }
        if (m_recordVersion > 1)
            m_closed = archive.ReadByte();
    }

    // Working state is not part of the record, so a loaded element starts unselected, not deleted
    // and outside text editing.
    m_selected = 0;
    m_deleted = 0;
    m_textEditFlag = 0;
    m_undoLevel = 0;

    if (boundsRead) {
        // Bounds are set only when the record held some; otherwise the element keeps those it has.
        SetBoundRect(bounds);
        // A record of zero extent gets 2 units, so that the element can still be seen and hit.
        if (m_bounds.right == m_bounds.left)
            m_bounds.left -= 2;
        // The smaller edge is moved, which keeps the order: top and bottom both at 500 become 498
        // and 500.
        if (m_bounds.bottom == m_bounds.top)
            m_bounds.top -= 2;
        m_bounds = NormalizedRect(m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.bottom);
    }
}

// ---- Raw clipboard stream -----------------------------------------------------------------

void SElem::WriteRawBlockBegin(plat::RawStream& stream, int32_t version)
{
    stream.WriteMarker("DEB");
    stream.WriteInt32(version);
    stream.WriteInt32(0);
}

void SElem::WriteRawBlockEnd(plat::RawStream& stream)
{
    stream.WriteMarker("FIN");
}

// The callback must read all fields of a version it accepts, because the size is used only for
// blocks it declines. The next marker is expected right where it stops.
void SElem::ReadRawBlocks(plat::RawStream& stream, int32_t& byteCount,
                          const std::function<bool(int32_t version)>& readFields)
{
    // Each turn consumes at least the three marker bytes or throws, so a stream without "FIN"
    // ends in an end-of-file error instead of a loop.
    for (;;) {
        const std::string marker = stream.ReadMarker(3);
        byteCount = static_cast<int32_t>(stream.LastReadCount());
        if (marker == "FIN")
            return;
        if (marker != "DEB")
            ThrowDamaged("a block of the clipboard stream does not start with its marker");
        const int32_t version = stream.ReadInt32();
        const int32_t size = stream.ReadInt32();
        byteCount = static_cast<int32_t>(stream.LastReadCount());
        if (readFields(version)) {
            byteCount = static_cast<int32_t>(stream.LastReadCount());
            continue;
        }
        // Checked before the cast, which would turn -1 into a skip of nearly 2^64 bytes.
        if (size < 0)
            ThrowDamaged("a block of the clipboard stream has a negative size");
        stream.Skip(static_cast<uint64_t>(size));
        byteCount = static_cast<int32_t>(stream.LastReadCount());
    }
}

// Unlike the document record, this block holds the bounds as whole document units. A code such as
// 80 gives a block without fields, which the reader passes by skipping zero bytes to reach "FIN".
void SElem::WriteRawStream(plat::File& file, int32_t /*option*/)
{
    plat::RawStream stream(file);
    const int32_t version = CurrentRecordCodes().SaveAsCode;
    WriteRawBlockBegin(stream, version);
    if (version >= 100 && version <= 107) {
        stream.WriteInt32(m_lineCap);
        stream.WriteInt32(m_lineJoin);
        stream.WriteFloat(m_miterLimit);
    }
    if (version == 90 || (version >= 100 && version <= 107)) {
        stream.WriteInt32(m_scalePenWidth);
        stream.WriteInt32(m_printable);
        stream.WriteInt32(m_bounds.left);
        stream.WriteInt32(m_bounds.top);
        stream.WriteInt32(m_bounds.right);
        stream.WriteInt32(m_bounds.bottom);
        stream.WriteInt32(m_closed);
    }
    WriteRawBlockEnd(stream);
}

void SElem::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    plat::RawStream stream(file);
    ReadRawBlocks(stream, byteCount, [&](int32_t version) {
        const bool full = version >= 100 && version <= 107;
        // Declining must happen before any field is read, since the skip by size counts from the
        // end of the block header.
        if (!full && version != 90)
            return false;
        if (full) {
            m_lineCap = stream.ReadInt32();
            m_lineJoin = stream.ReadInt32();
            m_miterLimit = stream.ReadFloat();
        }
        m_scalePenWidth = stream.ReadInt32();
        m_printable = stream.ReadInt32();
        // The edges are gathered in a local rectangle, so one that is out of range throws before
        // m_bounds is touched.
        IRect bounds;
        bounds.left = CheckCoordinate(stream.ReadInt32());
        bounds.top = CheckCoordinate(stream.ReadInt32());
        bounds.right = CheckCoordinate(stream.ReadInt32());
        bounds.bottom = CheckCoordinate(stream.ReadInt32());
        m_bounds = NormalizedRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
        m_closed = stream.ReadInt32();
        return true;
    });
}
