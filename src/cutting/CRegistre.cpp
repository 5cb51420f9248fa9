#include "cutting/CRegistre.h"

#include "platform/Errors.h"
#include "platform/archive/Serializable.h"

namespace {

// Half an inch: the cell of a free mark.
constexpr int32_t FreeMarkCell = 5000;

[[noreturn]] void RefuseMarkRecord()
{
    throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged,
                                 "registration marks cannot be read or written by this version");
}

} // namespace

CRegistre::CRegistre(int32_t markType) : m_markType(markType)
{
    if (markType == FreeMark)
        SetBoundRect({0, 0, FreeMarkCell, FreeMarkCell});
    else
        SetBoundRect({0, 0, 1, 1});
}

CRegistre::~CRegistre() = default;

// A class record of its own that is never registered: a document reader meeting the name
// does not know it, and nothing can be made from it.
plat::ClassInfo& CRegistre::GetClassInfo() const
{
    static plat::ClassInfo info{"CRegistre", 105 | plat::VersionableSchema, nullptr};
    return info;
}

void CRegistre::Serialize(plat::Archive&)
{
    RefuseMarkRecord();
}

void CRegistre::ReadRawStream(plat::File&, int32_t&)
{
    RefuseMarkRecord();
}

void CRegistre::WriteRawStream(plat::File&, int32_t)
{
    RefuseMarkRecord();
}

bool CRegistre::IsRegistre()
{
    return true;
}

// A mark is never picked from inside.
bool CRegistre::IsPointInside(int32_t, int32_t)
{
    return false;
}

void CRegistre::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const CRegistre*>(&other);
    if (!source || source == this)
        return;
    TakeShapeState(*source);
    m_printable = source->m_printable;
    m_markType = source->m_markType;
    m_referencePoint = source->m_referencePoint;
}

std::unique_ptr<SElem> CRegistre::Clone()
{
    auto copy = std::make_unique<CRegistre>(m_markType);
    copy->CopyFrom(*this);
    return copy;
}
