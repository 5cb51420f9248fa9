// The composite's record in the document file and its block of the raw clipboard stream: the
// shape's part, then the complete records of the shown text, the path and the straight text.

#include "elements/CSuperPath.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "elements/RecordCodes.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/RawStream.h"

namespace {

bool HoldsParts(int32_t schema)
{
    return schema >= 100 && schema <= 107;
}

using plat::ThrowDamaged;

} // namespace

void CSuperPath::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        // A class tag with nothing behind it would make the whole file unreadable: older
        // formats get the parts as separate elements from the document, never this record.
        if (!HoldsParts(CurrentRecordCodes().SaveAsCode))
            throw plat::ArchiveException(plat::ArchiveException::Cause::Generic,
                                         "a text on a path cannot be stored in a file of this version");
        if (!HasParts())
            throw plat::ArchiveException(plat::ArchiveException::Cause::Generic,
                                         "a text on a path without its parts cannot be stored");
        EShape::Serialize(archive);
        m_shownText->Serialize(archive);
        m_path->Serialize(archive);
        m_straightText->Serialize(archive);
        return;
    }

    EShape::Serialize(archive);
    if (!HoldsParts(m_schemaRead))
        ThrowDamaged("a text on a path is stored without its parts");
    auto shown = std::make_unique<ETextLine>();
    auto path = std::make_unique<EPath>();
    auto straight = std::make_unique<ETextLine>();
    shown->m_schemaRead = m_schemaRead;
    shown->Serialize(archive);
    path->m_schemaRead = m_schemaRead;
    path->Serialize(archive);
    straight->m_schemaRead = m_schemaRead;
    straight->Serialize(archive);
    m_shownText = std::move(shown);
    m_path = std::move(path);
    m_straightText = std::move(straight);
}

void CSuperPath::WriteRawStream(plat::File& file, int32_t option)
{
    EShape::WriteRawStream(file, option);
    plat::RawStream stream(file);
    const int32_t version = CurrentRecordCodes().SaveAsCode;
    if (version <= 99) {
        WriteRawBlockEnd(stream);
        return;
    }
    if (HoldsParts(version) && !HasParts())
        throw plat::ArchiveException(plat::ArchiveException::Cause::Generic,
                                     "a text on a path without its parts cannot be copied");
    WriteRawBlockBegin(stream, version);
    if (HoldsParts(version)) {
        m_shownText->WriteRawStream(file, option);
        m_path->WriteRawStream(file, option);
        m_straightText->WriteRawStream(file, option);
    }
    WriteRawBlockEnd(stream);
}

void CSuperPath::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    EShape::ReadRawStream(file, byteCount);
    plat::RawStream stream(file);
    std::unique_ptr<ETextLine> shown, straight;
    std::unique_ptr<EPath> path;
    ReadRawBlocks(stream, byteCount, [&](int32_t version) {
        if (!HoldsParts(version))
            return false;
        shown = std::make_unique<ETextLine>();
        path = std::make_unique<EPath>();
        straight = std::make_unique<ETextLine>();
        shown->ReadRawStream(file, byteCount);
        path->ReadRawStream(file, byteCount);
        straight->ReadRawStream(file, byteCount);
        return true;
    });
    // Nothing can be drawn or edited of a composite without its parts.
    if (!shown || !path || !straight)
        ThrowDamaged("the clipboard holds a text on a path without its parts");
    m_shownText = std::move(shown);
    m_path = std::move(path);
    m_straightText = std::move(straight);
}
