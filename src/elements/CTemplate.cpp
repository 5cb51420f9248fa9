#include "elements/CTemplate.h"

#include "app/StaticInit.h"
#include "geometry/GeoMath.h"
#include "platform/Errors.h"

namespace {

constexpr double UnitsPerInch = 10000.0;

[[noreturn]] void RefuseTemplateRecord()
{
    throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged,
                                 "template placeholders cannot be read or written by this version");
}

} // namespace

CTemplate::CTemplate() = default;

CTemplate::CTemplate(double x1, double y1, double x2, double y2) : m_placeRect{x1, y1, x2, y2}
{
    SetBoundRect({TruncateToInt(x1 * UnitsPerInch), TruncateToInt(y1 * UnitsPerInch),
                  TruncateToInt(x2 * UnitsPerInch), TruncateToInt(y2 * UnitsPerInch)});
}

CTemplate::~CTemplate() = default;

bool CTemplate::HasContent() const
{
    return (m_type == Text && !m_text.empty()) || m_content != nullptr;
}

void CTemplate::ClearContent()
{
    m_text.clear();
    m_content.reset();
}

void CTemplate::Serialize(plat::Archive&)
{
    RefuseTemplateRecord();
}

void CTemplate::ReadRawStream(plat::File&, int32_t&)
{
    RefuseTemplateRecord();
}

void CTemplate::WriteRawStream(plat::File&, int32_t)
{
    RefuseTemplateRecord();
}

bool CTemplate::IsSameKind(const SElem* other) const
{
    return other && const_cast<SElem*>(other)->IsTemplate();
}

bool CTemplate::IsTemplate()
{
    return true;
}

std::unique_ptr<SElem> CTemplate::Clone()
{
    auto copy = std::make_unique<CTemplate>(m_placeRect.x1, m_placeRect.y1, m_placeRect.x2, m_placeRect.y2);
    copy->m_type = m_type;
    copy->m_text = m_text;
    copy->m_lock = m_lock;
    // A text placeholder's text line is rebuilt from its text whenever it is needed.
    if (m_content && m_type != Text)
        copy->m_content = m_content->Clone();
    copy->Select(false);
    copy->m_deleted = m_deleted;
    copy->m_undoLevel = 0;
    copy->m_undoAction = 0;
    return copy;
}

void CTemplate::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const CTemplate*>(&other);
    if (!source || source == this)
        return;
    SetBoundRect(source->m_bounds);
    Select(false);
    m_text = source->m_text;
    m_deleted = source->m_deleted;
    m_placeRect = source->m_placeRect;
    m_type = source->m_type;
    m_lock = source->m_lock;
    m_content = source->m_content && source->m_type != Text ? source->m_content->Clone() : nullptr;
    m_undoAction = 0;
    m_undoLevel = 0;
}

void CTemplate::EditContent(SView*) {}

void CTemplate::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    if (!TemplateEditMode)
        return;
    if (m_content && m_type != Text)
        m_content->Move(fromX, fromY, toX, toY);
    SElem::Move(fromX, fromY, toX, toY);
    RefreshPlaceRect();
}

void CTemplate::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag)
{
    if (!TemplateEditMode)
        return;
    SElem::ScaleAbout(centreX, centreY, factor, flag);
    RefreshPlaceRect();
}

void CTemplate::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                             double factorY, int32_t flag)
{
    if (!TemplateEditMode)
        return;
    SElem::ResizeToRect(left, top, right, bottom, factorX, factorY, flag);
    RefreshPlaceRect();
}

void CTemplate::RefreshPlaceRect()
{
    const IRect bounds = GetBoundRect(false);
    m_placeRect = {bounds.left / UnitsPerInch, bounds.top / UnitsPerInch, bounds.right / UnitsPerInch,
                   bounds.bottom / UnitsPerInch};
}
