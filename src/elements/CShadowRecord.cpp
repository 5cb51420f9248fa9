// The shadow's record in the document file and its raw clipboard stream.

#include "elements/CShadow.h"

#include "elements/CoordinateLimit.h"
#include "elements/RecordCodes.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/RawStream.h"

#include <array>

namespace {

// The only layouts with a shadow record of their own.
bool HoldsShadow(int32_t code)
{
    return code >= 100 && code <= 105;
}

// The two picture-state areas of the stream block: opaque, written as zeros, never read.
constexpr std::size_t PictureStateSize = 164;
constexpr std::size_t BlockSize = 376;

using plat::ThrowDamaged;

} // namespace

void CShadow::CheckReadGeometry()
{
    m_dx = CheckCoordinate(m_dx);
    m_dy = CheckCoordinate(m_dy);
    CheckBounds(m_shadowRect);
    // The rectangle is rebuilt from the source on the next recalculation: the source moved by
    // the offset must be drawable too.
    if (m_source) {
        const IRect s = SourceBounds();
        CheckCoordinate(int64_t{s.left} + m_dx);
        CheckCoordinate(int64_t{s.right} + m_dx);
        CheckCoordinate(int64_t{s.top} + m_dy);
        CheckCoordinate(int64_t{s.bottom} + m_dy);
    }
}

SElem* CShadow::StoredForm(SElem& element, int32_t code)
{
    if (!element.IsShadow() || HoldsShadow(code))
        return &element;
    return static_cast<CShadow&>(element).m_source.get();
}

void CShadow::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        const int32_t code = CurrentRecordCodes().SaveAsCode;
        // The document and groups write a shadow as its source where the layout has no
        // shadow record; a class tag with nothing behind it would break the rest of the file.
        if (!HoldsShadow(code) && code < 100)
            throw plat::ArchiveException(plat::ArchiveException::Cause::Generic,
                                         "a shadow cannot be stored in a file of this version");
        EShape::Serialize(archive);
        if (!HoldsShadow(code))
            return;
        archive << m_dx << m_dy << m_viewScaleX << m_viewScaleY;
        archive << static_cast<uint8_t>(m_shadowColour & 0xFF)
                << static_cast<uint8_t>((m_shadowColour >> 8) & 0xFF)
                << static_cast<uint8_t>((m_shadowColour >> 16) & 0xFF);
        archive << m_shadowRect.left << m_shadowRect.top << m_shadowRect.right << m_shadowRect.bottom;
        archive.WriteObject(m_source.get());
        return;
    }

    EShape::Serialize(archive);
    if (!HoldsShadow(m_schemaRead))
        return;
    m_dx = archive.ReadInt32();
    m_dy = archive.ReadInt32();
    m_viewScaleX = archive.ReadDouble();
    m_viewScaleY = archive.ReadDouble();
    const uint32_t red = archive.ReadByte();
    const uint32_t green = archive.ReadByte();
    const uint32_t blue = archive.ReadByte();
    m_shadowColour = red | green << 8 | blue << 16;
    const int32_t left = archive.ReadInt32();
    const int32_t top = archive.ReadInt32();
    const int32_t right = archive.ReadInt32();
    const int32_t bottom = archive.ReadInt32();
    m_shadowRect = NormalizedRect(left, top, right, bottom);
    std::unique_ptr<SElem> source = archive.ReadObject<SElem>();
    // A shadow of a shadow is never made; reading one would only nest without end.
    if (source && source->IsShadow())
        ThrowDamaged("a shadow holds another shadow");
    DropSilhouette();
    m_source = std::move(source);
    CheckReadGeometry();
}

void CShadow::WriteRawStream(plat::File& file, int32_t option)
{
    EShape::WriteRawStream(file, option);
    plat::RawStream stream(file);
    const int32_t code = CurrentRecordCodes().SaveAsCode;
    if (code <= 99) {
        WriteRawBlockEnd(stream);
        return;
    }
    // 106 and 107 have no stream layout of their own: they carry the newest one, so that a
    // copied shadow keeps its source.
    WriteRawBlockBegin(stream, code > 105 ? 105 : code);
    std::array<uint8_t, 2 * PictureStateSize> states{};
    stream.WriteBytes(states.data(), states.size());
    stream.WriteDouble(m_viewScaleX);
    stream.WriteDouble(m_viewScaleY);
    stream.WriteInt32(m_dx);
    stream.WriteInt32(m_dy);
    stream.WriteUInt32(m_shadowColour);
    stream.WriteInt32(m_shadowRect.left);
    stream.WriteInt32(m_shadowRect.top);
    stream.WriteInt32(m_shadowRect.right);
    stream.WriteInt32(m_shadowRect.bottom);
    stream.WriteInt32(0);
    // The code is always written, 0 for none, and a source of a kind without a code is left
    // out: a reader never meets data it has no reader for.
    const int32_t kind = m_source
                             ? (m_source->IsLignesCotes() ? int32_t{CodeDimension} : SourceCodeOf(*m_source))
                             : int32_t{CodeOther};
    stream.WriteInt32(kind);
    if (kind != CodeOther)
        m_source->WriteRawStream(file, option);
    WriteRawBlockEnd(stream);
}

void CShadow::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    EShape::ReadRawStream(file, byteCount);
    plat::RawStream stream(file);
    ReadRawBlocks(stream, byteCount, [&](int32_t version) {
        if (!HoldsShadow(version))
            return false;
        stream.Skip(2 * PictureStateSize);
        m_viewScaleX = stream.ReadDouble();
        m_viewScaleY = stream.ReadDouble();
        m_dx = stream.ReadInt32();
        m_dy = stream.ReadInt32();
        m_shadowColour = stream.ReadUInt32() & 0xFFFFFFu;
        const int32_t left = stream.ReadInt32();
        const int32_t top = stream.ReadInt32();
        const int32_t right = stream.ReadInt32();
        const int32_t bottom = stream.ReadInt32();
        m_shadowRect = NormalizedRect(left, top, right, bottom);
        stream.ReadInt32();
        static_assert(2 * PictureStateSize + 2 * 8 + 4 * 3 + 4 * 4 + 4 == BlockSize);
        DropSilhouette();
        if (plat::imaging::IsAllocated(m_background))
            plat::imaging::FreeBitmap(m_background);
        m_source.reset();
        const int32_t kind = stream.ReadInt32();
        if (kind == CodeOther) {
            CheckReadGeometry();
            return true;
        }
        std::unique_ptr<SElem> source = MakeSourceOfCode(kind);
        if (!source)
            ThrowDamaged("a shadow in the clipboard holds an element of an unknown kind");
        source->ReadRawStream(file, byteCount);
        m_source = std::move(source);
        CheckReadGeometry();
        return true;
    });
}
