// The shape's record in the document file and its block of the raw clipboard stream.

#include "elements/EShape.h"

#include "elements/CoordinateLimit.h"
#include "elements/DocumentHost.h"
#include "elements/RecordCodes.h"
#include "elements/SGradient.h"
#include "platform/archive/Archive.h"
#include "platform/archive/RawStream.h"

namespace {

// ReadPen takes these four values back in the same order, so a change here needs the same change
// there and alters the layout of the stored record.
void WritePen(plat::Archive& archive, const plat::gdi::PenRecord& pen)
{
    archive << pen.style << pen.width << pen.widthY << pen.color;
}

void WriteBrush(plat::Archive& archive, const plat::gdi::BrushRecord& brush)
{
    archive << brush.style << brush.color << brush.hatch;
}

// Each value is read in its own statement, which fixes the order in the stream. Both widths pass
// through CheckCoordinate because they come from a file; style and colour are taken as stored.
plat::gdi::PenRecord ReadPen(plat::Archive& archive)
{
    plat::gdi::PenRecord pen;
    pen.style = archive.ReadUInt32();
    pen.width = CheckCoordinate(archive.ReadInt32());
    pen.widthY = CheckCoordinate(archive.ReadInt32());
    pen.color = archive.ReadUInt32();
    return pen;
}

plat::gdi::BrushRecord ReadBrush(plat::Archive& archive)
{
    plat::gdi::BrushRecord brush;
    brush.style = archive.ReadUInt32();
    brush.color = archive.ReadUInt32();
    brush.hatch = archive.ReadInt32();
    return brush;
}

} // namespace

void EShape::Serialize(plat::Archive& archive)
{
    SElem::Serialize(archive);
    SerializeShapeFields(archive);
}

// Handles both directions. Storing picks the layout from the save-as code, loading from
// m_schemaRead, and the two branches must agree field by field. A gradient body, when there is
// one, sits between its flag and m_useGradientRect.
void EShape::SerializeShapeFields(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        const int32_t code = CurrentRecordCodes().SaveAsCode;
        // With an unknown code no shape field is written at all, not even the pen.
        if (!IsKnownSaveAsCode(code))
            return;
        // The prefix before the pen depends on the code: 106 gives the mask and a zero, 103 gives
        // a single zero, and 80 would give nothing.
        if (code >= 105 && code <= 107)
            archive << m_whiteMask << int32_t{0};
        else if (code == 90 || (code >= 100 && code <= 104))
            archive << int32_t{0};
        WritePen(archive, m_pen);
        WriteBrush(archive, m_brush);
        // A flag without its gradient would announce a record that does not follow.
        const int32_t gradientFlag = (m_gradientFlag == 1 && !m_gradient) ? 0 : m_gradientFlag;
        archive << gradientFlag;
        // Tests the corrected flag, not m_gradientFlag, so a null m_gradient is never dereferenced
        // here.
        if (gradientFlag == 1)
            m_gradient->Serialize(archive);
        archive << m_useGradientRect;
        return;
    }

    const int32_t schema = m_schemaRead;
    // Only schemas 105 to 107 carry a mask; the reset keeps an earlier value from surviving the
    // load of another schema.
    m_whiteMask = 0;
    auto readGradient = [&] {
        m_gradientFlag = archive.ReadInt32();
        if (m_gradientFlag == 1) {
            auto gradient = std::make_unique<SGradient>();
            // Set before Serialize, so the gradient already knows the schema while it reads its
            // own fields.
            gradient->loadVersion = m_schemaRead;
            gradient->Serialize(archive);
            // The member is replaced only after the gradient has been read in full; if the read
            // throws, the previous gradient is still owned.
            m_gradient = std::move(gradient);
        } else {
            m_gradient.reset();
        }
    };

    if (schema >= 105 && schema <= 107) {
        m_whiteMask = archive.ReadInt32();
        // The value is dropped, but it has to be consumed or the pen would be read one field too
        // early.
        archive.ReadInt32();
    } else if (schema == 90 || (schema >= 100 && schema <= 104)) {
        archive.ReadInt32();
    }

    const bool common = (schema >= 2 && schema <= 7) || schema == 71 || schema == 72 || schema == 80 ||
                        schema == 90 || (schema >= 100 && schema <= 107);
    if (common) {
        m_pen = ReadPen(archive);
        m_brush = ReadBrush(archive);
        readGradient();
        m_useGradientRect = archive.ReadInt32();
    } else if (schema == 0 || schema == 1) {
        // In schemas 0 and 1 the record version tells which fields exist. With schema 1 and
        // version 5, the pen, brush and gradient are read, while m_useGradientRect needs version 6
        // and keeps its value.
        if (m_recordVersion > 2)
            m_pen = ReadPen(archive);
        if (m_recordVersion > 3)
            m_brush = ReadBrush(archive);
        if (m_recordVersion > 4)
            readGradient();
        if (schema == 1 && m_recordVersion > 5)
            m_useGradientRect = archive.ReadInt32();
    }

    // Runs after every loading layout, with the brush the shape then holds; a null brush paints
    // nothing, so its colour is not registered.
    if (m_brush.style != plat::gdi::brush::Null)
        DocumentHost::Get().AddColourInUse(m_brush.color);
}

void EShape::WriteRawStream(plat::File& file, int32_t option)
{
    SElem::WriteRawStream(file, option);
    plat::RawStream stream(file);
    const int32_t version = CurrentRecordCodes().SaveAsCode;
    WriteRawBlockBegin(stream, version);
    // The block is opened and closed for other versions too, but stays without shape fields.
    // Unlike in the archive record, m_useGradientRect comes before the gradient body, and no white
    // mask is written.
    if (version == 90 || (version >= 100 && version <= 107)) {
        const int32_t gradientFlag = (m_gradientFlag == 1 && !m_gradient) ? 0 : m_gradientFlag;
        stream.WriteUInt32(m_pen.style);
        stream.WriteInt32(m_pen.width);
        stream.WriteInt32(m_pen.widthY);
        stream.WriteUInt32(m_pen.color);
        stream.WriteUInt32(m_brush.style);
        stream.WriteUInt32(m_brush.color);
        stream.WriteInt32(m_brush.hatch);
        stream.WriteInt32(gradientFlag);
        stream.WriteInt32(m_useGradientRect);
        if (gradientFlag == 1)
            m_gradient->WriteRawStream(file, option);
    }
    WriteRawBlockEnd(stream);
}

void EShape::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    SElem::ReadRawStream(file, byteCount);
    plat::RawStream stream(file);
    ReadRawBlocks(stream, byteCount, [&](int32_t version) {
        // Accepts the same versions for which WriteRawStream writes fields; for others it returns
        // false without having read anything.
        if (version != 90 && !(version >= 100 && version <= 107))
            return false;
        m_pen.style = stream.ReadUInt32();
        m_pen.width = CheckCoordinate(stream.ReadInt32());
        m_pen.widthY = CheckCoordinate(stream.ReadInt32());
        m_pen.color = stream.ReadUInt32();
        m_brush.style = stream.ReadUInt32();
        m_brush.color = stream.ReadUInt32();
        m_brush.hatch = stream.ReadInt32();
        const int32_t gradientFlag = stream.ReadInt32();
        m_useGradientRect = stream.ReadInt32();
        if (gradientFlag == 1) {
            auto gradient = std::make_unique<SGradient>();
            gradient->ReadRawStream(file, byteCount);
            m_gradient = std::move(gradient);
        } else {
            m_gradient.reset();
        }
        // Assigned last, so the flag becomes 1 only once m_gradient holds the gradient that was
        // read.
        m_gradientFlag = gradientFlag;
        return true;
    });
}
