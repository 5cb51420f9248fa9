// The mark's record in the document file and its block of the raw clipboard stream.

#include "cutting/CRegistre.h"

#include "elements/CoordinateLimit.h"
#include "elements/RecordCodes.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/archive/RawStream.h"

#include <cmath>
#include <functional>

namespace {

using plat::ThrowDamaged;

// What a record or a pasted block carries of the outline, read aside so that a damaged one
// leaves the mark as it was.
struct OutlineData {
    std::vector<IPoint> points;
    std::vector<uint8_t> kinds;
    Matrice matrix;
    plat::gdi::BrushRecord brush;
};

// Every placed point must stay within the coordinates the program accepts, and the matrix
// must hold numbers.
void CheckPlacement(const OutlineData& data)
{
    const Matrice& m = data.matrix;
    for (double v : {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22})
        if (!std::isfinite(v))
            ThrowDamaged("a registration mark holds a placement that is not a number");
    for (IPoint p : data.points) {
        const double x = m.m00 * p.x + m.m10 * p.y + m.m02;
        const double y = m.m01 * p.x + m.m11 * p.y + m.m12;
        if (std::fabs(x) > CoordinateLimit || std::fabs(y) > CoordinateLimit)
            ThrowDamaged("a registration mark lies outside the drawable area");
    }
}

void TakeOutline(CRegistre& mark, OutlineData&& data)
{
    mark.m_outlinePoints = std::move(data.points);
    mark.m_outlineKinds = std::move(data.kinds);
    mark.m_markBrush = data.brush;
    mark.m_matrix = data.matrix;
}

Matrice ReadMatrix(const std::function<double()>& next)
{
    Matrice m;
    m.m00 = next();
    m.m01 = next();
    m.m02 = next();
    m.m10 = next();
    m.m11 = next();
    m.m12 = next();
    m.m20 = next();
    m.m21 = next();
    m.m22 = next();
    return m;
}

void ForEachEntry(const Matrice& m, const std::function<void(double)>& write)
{
    for (double v : {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22})
        write(v);
}

bool HasOutlineBlock(int32_t version)
{
    return version >= 100 && version <= 107;
}

} // namespace

void CRegistre::Serialize(plat::Archive& archive)
{
    if (CurrentRecordCodes().SaveAsCode < 100)
        return;
    SElem::Serialize(archive);

    if (archive.IsStoring()) {
        const int32_t version = CurrentRecordCodes().SaveAsCode;
        if (!HasOutlineBlock(version))
            return;
        if (version == 107)
            SerializeShapeFields(archive);
        if (version >= 106) {
            archive << m_referencePoint.x << m_referencePoint.y;
            archive << static_cast<int32_t>(m_armLength);
        }
        if (version >= 105)
            archive << m_frameHeight << m_frameWidth << m_markType;
        archive.WriteCount(static_cast<uint32_t>(m_outlinePoints.size()));
        for (IPoint p : m_outlinePoints)
            archive << p.x << p.y;
        archive.WriteCount(static_cast<uint32_t>(m_outlineKinds.size()));
        for (uint8_t kind : m_outlineKinds)
            archive.WriteByte(kind);
        archive << m_markBrush.color << m_markBrush.hatch << m_markBrush.style;
        ForEachEntry(m_matrix, [&](double v) { archive << v; });
        return;
    }

    const int32_t version = m_schemaRead;
    if (!HasOutlineBlock(version))
        return;
    if (version == 107)
        SerializeShapeFields(archive);
    IPoint reference = m_referencePoint;
    double arm = m_armLength;
    double frameHeight = m_frameHeight, frameWidth = m_frameWidth;
    int32_t markType = m_markType;
    if (version >= 106) {
        reference.x = CheckCoordinate(archive.ReadInt32());
        reference.y = CheckCoordinate(archive.ReadInt32());
        arm = archive.ReadInt32();
    }
    if (version >= 105) {
        frameHeight = archive.ReadDouble();
        frameWidth = archive.ReadDouble();
        markType = archive.ReadInt32();
    }
    OutlineData data;
    const uint32_t pointCount = archive.ReadCountChecked(8);
    data.points.reserve(pointCount);
    for (uint32_t i = 0; i < pointCount; ++i) {
        const int32_t x = archive.ReadInt32();
        const int32_t y = archive.ReadInt32();
        data.points.push_back({x, y});
    }
    const uint32_t kindCount = archive.ReadCountChecked(1);
    data.kinds.resize(kindCount);
    if (kindCount > 0)
        archive.ReadBytes(data.kinds.data(), kindCount);
    data.brush.color = archive.ReadUInt32();
    data.brush.hatch = archive.ReadInt32();
    data.brush.style = archive.ReadUInt32();
    data.matrix = ReadMatrix([&] { return archive.ReadDouble(); });
    CheckPlacement(data);

    m_referencePoint = reference;
    m_armLength = arm;
    m_frameHeight = frameHeight;
    m_frameWidth = frameWidth;
    m_markType = markType;
    TakeOutline(*this, std::move(data));
    // The role is not in the record: a mark read back is the lower-left corner of its set.
    m_cornerRole = 1;
}

void CRegistre::WriteRawStream(plat::File& file, int32_t option)
{
    const int32_t version = CurrentRecordCodes().SaveAsCode;
    if (version < 100)
        return;
    SElem::WriteRawStream(file, option);
    plat::RawStream stream(file);
    WriteRawBlockBegin(stream, version);
    if (HasOutlineBlock(version)) {
        stream.WriteInt32(static_cast<int32_t>(m_outlinePoints.size()));
        for (IPoint p : m_outlinePoints) {
            stream.WriteInt32(p.x);
            stream.WriteInt32(p.y);
        }
        stream.WriteInt32(static_cast<int32_t>(m_outlineKinds.size()));
        if (!m_outlineKinds.empty())
            stream.WriteBytes(m_outlineKinds.data(), m_outlineKinds.size());
        // The matrix record of the stream begins with 8 bytes that carry nothing.
        const uint8_t unused[8] = {};
        stream.WriteBytes(unused, sizeof unused);
        ForEachEntry(m_matrix, [&](double v) { stream.WriteDouble(v); });
        stream.WriteUInt32(m_markBrush.style);
        stream.WriteUInt32(m_markBrush.color);
        stream.WriteInt32(m_markBrush.hatch);
    }
    WriteRawBlockEnd(stream);
}

void CRegistre::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    SElem::ReadRawStream(file, byteCount);
    plat::RawStream stream(file);
    ReadRawBlocks(stream, byteCount, [&](int32_t version) {
        if (!HasOutlineBlock(version))
            return false;
        OutlineData data;
        const int32_t pointCount = stream.ReadInt32();
        if (pointCount < 0 || static_cast<uint64_t>(pointCount) * 8 > file.BytesRemaining())
            ThrowDamaged("a pasted registration mark announces more points than the clipboard holds");
        data.points.reserve(static_cast<std::size_t>(pointCount));
        for (int32_t i = 0; i < pointCount; ++i) {
            const int32_t x = stream.ReadInt32();
            const int32_t y = stream.ReadInt32();
            data.points.push_back({x, y});
        }
        const int32_t kindCount = stream.ReadInt32();
        if (kindCount < 0 || static_cast<uint64_t>(kindCount) > file.BytesRemaining())
            ThrowDamaged("a pasted registration mark announces more point types than the clipboard holds");
        data.kinds.resize(static_cast<std::size_t>(kindCount));
        if (kindCount > 0)
            stream.ReadBytes(data.kinds.data(), data.kinds.size());
        uint8_t unused[8];
        stream.ReadBytes(unused, sizeof unused);
        data.matrix = ReadMatrix([&] { return stream.ReadDouble(); });
        data.brush.style = stream.ReadUInt32();
        data.brush.color = stream.ReadUInt32();
        data.brush.hatch = stream.ReadInt32();
        CheckPlacement(data);
        TakeOutline(*this, std::move(data));
        return true;
    });
    // The stream holds no kind, role or frame: a pasted mark is a free mark.
    m_markType = FreeMark;
    m_cornerRole = 1;
    m_armLength = 500.0;
    m_frameHeight = m_frameWidth = 0.0;
    m_referencePoint = {};
}
