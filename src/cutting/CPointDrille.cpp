#include "cutting/CPointDrille.h"

#include "platform/Errors.h"

namespace {

// Half the side of the square a drill point covers on the page.
constexpr int32_t HalfExtent = 500;

[[noreturn]] void RefuseDrillPointRecord()
{
    throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged,
                                 "drill points cannot be read or written by this version");
}

} // namespace

CPointDrille::CPointDrille() = default;
CPointDrille::~CPointDrille() = default;

void CPointDrille::Setup(int32_t x, int32_t y, double depth)
{
    m_position = {x, y};
    m_machining.engraveDepth = depth;
    SetBoundRect({x - HalfExtent, y - HalfExtent, x + HalfExtent, y + HalfExtent});
}

void CPointDrille::Serialize(plat::Archive&)
{
    RefuseDrillPointRecord();
}

void CPointDrille::ReadRawStream(plat::File&, int32_t&)
{
    RefuseDrillPointRecord();
}

void CPointDrille::WriteRawStream(plat::File&, int32_t)
{
    RefuseDrillPointRecord();
}

bool CPointDrille::IsSameKind(const SElem* other) const
{
    return dynamic_cast<const CPointDrille*>(other) != nullptr;
}

std::unique_ptr<SElem> CPointDrille::Clone()
{
    auto copy = std::make_unique<CPointDrille>();
    copy->CopyFrom(*this);
    return copy;
}

void CPointDrille::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const CPointDrille*>(&other);
    if (!source || source == this)
        return;
    EShape::CopyFrom(other);
    m_machining = source->m_machining;
    m_deleted = source->m_deleted;
    Setup(source->m_position.x, source->m_position.y, source->m_machining.engraveDepth);
}
