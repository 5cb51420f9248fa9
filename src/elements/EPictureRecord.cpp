// The group's record in the document file and its block of the raw clipboard stream.

#include "elements/CShadow.h"
#include "elements/EPicture.h"

#include "elements/GroupLeafServices.h"
#include "elements/RecordCodes.h"
#include "elements/RecordSchema.h"
#include "platform/Errors.h"
#include "platform/archive/Archive.h"
#include "platform/archive/RawStream.h"

#include <string>

namespace {

using plat::ThrowDamaged;

// Save-as codes 106 and 107 take the layout of 105, as the element base does, so that no
// group is ever written without its children.
bool HasInfoBlock(int32_t version)
{
    return version >= 103 && version <= 107;
}
bool HasChildObjects(int32_t version)
{
    return version >= 100 && version <= 107;
}
bool HasChildCodes(int32_t version)
{
    return version == 71 || version == 72 || version == 80 || version == 90 || (version >= 0 && version <= 7);
}
bool HasRawBlock(int32_t version)
{
    return version == 90 || (version >= 100 && version <= 107);
}

// The deepest nesting of groups a reader accepts. Grouping groups goes a few levels deep in
// practice; thousands of levels are a damaged file, and reading them would exhaust the stack.
constexpr int MaxGroupNesting = 64;
thread_local int groupsBeingRead = 0;

// Counts one group being read for as long as it lives; refuses one nested too deep.
class GroupNestingScope {
public:
    GroupNestingScope()
    {
        if (groupsBeingRead >= MaxGroupNesting)
            ThrowDamaged("the groups are nested deeper than " + std::to_string(MaxGroupNesting) + " levels");
        ++groupsBeingRead;
    }
    ~GroupNestingScope() { --groupsBeingRead; }
    GroupNestingScope(const GroupNestingScope&) = delete;
    GroupNestingScope& operator=(const GroupNestingScope&) = delete;
};

int32_t ReadChildCount(plat::Archive& archive, uint64_t leastBytesPerChild)
{
    const int32_t count = archive.ReadInt32();
    if (count < 0)
        ThrowDamaged("the group record has a negative child count");
    archive.RequireBytes(static_cast<uint64_t>(count) * leastBytesPerChild);
    return count;
}

} // namespace

void EPicture::AdoptReadChild(std::unique_ptr<SElem> child)
{
    if (!child)
        return;
    // The bitmap's own reader has told the user that its picture could not be restored.
    if (child->IsBitmap() && !LeafServices().isBitmapImageValid(*child))
        return;
    m_children.push_back(std::move(child));
}

void EPicture::ReadChildWithCode(plat::Archive& archive, int32_t code)
{
    if (code < CodeBitmap || code > CodePicture)
        return; // nothing was written for a code outside the table
    std::unique_ptr<SElem> child = CreateGroupChild(code);
    if (!child)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadClass,
                                     "the group holds an element of a kind this program cannot read (code " +
                                         std::to_string(code) + ")");
    child->m_schemaRead = m_schemaRead;
    child->Serialize(archive);
    AdoptReadChild(std::move(child));
}

void EPicture::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        const int32_t code = CurrentRecordCodes().SaveAsCode;
        if (HasInfoBlock(code)) {
            archive << m_infoNumber << m_infoValue << InfoText(1) << InfoText(2) << InfoText(3) << InfoText(4)
                    << m_infoFlag << InfoText(9) << m_infoCount;
            for (int n : {10, 5, 6, 7, 15, 8, 12, 13, 11})
                archive << InfoText(n);
        }
        if (HasChildObjects(code)) {
            archive << int32_t{0} << m_groupKind;
            archive << static_cast<int32_t>(m_children.size());
            for (auto& child : m_children)
                archive.WriteObject(CShadow::StoredForm(*child, code));
        } else if (code == 71 || code == 72 || code == 80 || code == 90) {
            if (code == 90)
                archive << int32_t{0};
            archive << m_groupKind;
            // These layouts have no code for shadows, drill points and the like: such children
            // are left out, and the count says so, so that the record stays readable.
            std::vector<std::pair<int32_t, SElem*>> stored;
            for (auto& child : m_children) {
                SElem* storedChild = CShadow::StoredForm(*child, code);
                const int32_t childCode = storedChild ? GroupChildCode(*storedChild, false) : -1;
                if (childCode >= 0)
                    stored.emplace_back(childCode, storedChild);
            }
            archive << static_cast<int32_t>(stored.size());
            for (auto& [childCode, child] : stored) {
                archive << childCode;
                child->Serialize(archive);
            }
        }
        SElem::Serialize(archive);
        return;
    }

    // The group's fields come before the element base's part, so the group resolves the
    // schema of the record the way the element base does before it reads anything; the base
    // then finds the schema taken and keeps the resolved one.
    const GroupNestingScope nesting;
    const int32_t schema = TakeRecordSchema(archive, m_schemaRead);
    m_children.clear();
    Touched();

    if (HasInfoBlock(schema)) {
        m_infoNumber = archive.ReadInt32();
        m_infoValue = archive.ReadDouble();
        for (int n : {1, 2, 3, 4})
            InfoText(n) = archive.ReadString();
        m_infoFlag = archive.ReadInt32();
        InfoText(9) = archive.ReadString();
        m_infoCount = archive.ReadInt32();
        for (int n : {10, 5, 6, 7, 15, 8, 12, 13, 11})
            InfoText(n) = archive.ReadString();
    }
    if (HasChildObjects(schema)) {
        archive.ReadInt32();
        m_groupKind = archive.ReadInt32();
        const int32_t count = ReadChildCount(archive, 2);
        for (int32_t i = 0; i < count; ++i)
            AdoptReadChild(archive.ReadObject<SElem>());
    } else if (HasChildCodes(schema)) {
        if (schema == 0)
            m_elementKind = archive.ReadInt32();
        if (schema == 90)
            archive.ReadInt32();
        if (schema >= 71)
            m_groupKind = archive.ReadInt32();
        const int32_t count = ReadChildCount(archive, 4);
        for (int32_t i = 0; i < count; ++i)
            ReadChildWithCode(archive, archive.ReadInt32());
    }

    SElem::Serialize(archive);
    Recalc(0);
}

// ---- Raw clipboard stream ---------------------------------------------------------------------

void EPicture::WriteRawStream(plat::File& file, int32_t option)
{
    SElem::WriteRawStream(file, option);
    plat::RawStream stream(file);
    const int32_t version = CurrentRecordCodes().SaveAsCode;
    if (HasRawBlock(version)) {
        const bool allCodes = version != 90;
        std::vector<std::pair<int32_t, SElem*>> stored;
        for (auto& child : m_children) {
            const int32_t code = GroupChildCode(*child, allCodes);
            if (code >= 0)
                stored.emplace_back(code, child.get());
        }
        WriteRawBlockBegin(stream, version);
        stream.WriteInt32(m_groupKind);
        stream.WriteInt32(static_cast<int32_t>(stored.size()));
        for (auto& [code, child] : stored) {
            stream.WriteInt32(code);
            child->WriteRawStream(file, option);
        }
    }
    WriteRawBlockEnd(stream);
}

void EPicture::ReadRawChildWithCode(plat::File& file, int32_t code, int32_t& byteCount)
{
    std::unique_ptr<SElem> child = CreateGroupChild(code);
    if (!child)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadClass,
                                     "the pasted group holds an element of a kind this program cannot read "
                                     "(code " +
                                         std::to_string(code) + ")");
    child->ReadRawStream(file, byteCount);
    AdoptReadChild(std::move(child));
}

void EPicture::ReadRawStream(plat::File& file, int32_t& byteCount)
{
    const GroupNestingScope nesting;
    SElem::ReadRawStream(file, byteCount);
    plat::RawStream stream(file);
    ReadRawBlocks(stream, byteCount, [&](int32_t version) {
        if (!HasRawBlock(version))
            return false;
        const int32_t lastCode = version == 90 ? CodePicture : CodeSuperPath;
        m_groupKind = stream.ReadInt32();
        const int32_t count = stream.ReadInt32();
        if (count < 0 || static_cast<uint64_t>(count) * 4 > file.BytesRemaining())
            ThrowDamaged("the group block of the clipboard stream has a wrong child count");
        for (int32_t i = 0; i < count; ++i) {
            const int32_t code = stream.ReadInt32();
            if (code >= CodeBitmap && code <= lastCode)
                ReadRawChildWithCode(file, code, byteCount);
        }
        return true;
    });
    Touched();
}
