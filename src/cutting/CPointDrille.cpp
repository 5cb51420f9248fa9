#include "cutting/CPointDrille.h"

#include "elements/CoordinateLimit.h"
#include "elements/CutOutput.h"
#include "elements/RecordCodes.h"
#include "geometry/Rects.h"
#include "platform/archive/Archive.h"
#include "platform/gdi/DC.h"
#include "elements/ViewMapping.h"

PLAT_IMPLEMENT_SERIAL(CPointDrille, 105 | plat::VersionableSchema)

namespace {

// Half the side of the square a drill point covers on the page.
constexpr int32_t HalfExtent = 500;

} // namespace

CPointDrille::CPointDrille() = default;
CPointDrille::~CPointDrille() = default;

void CPointDrille::Setup(int32_t x, int32_t y, double depth)
{
    m_position = {x, y};
    m_machining.engraveDepth = depth;
    Recalc(0);
}

void CPointDrille::Recalc(int32_t)
{
    SetBoundRect(NormalizedRect(m_position.x - HalfExtent, m_position.y - HalfExtent,
                                m_position.x + HalfExtent, m_position.y + HalfExtent));
}

void CPointDrille::SetEngraveDepth(EngraveDepth record)
{
    m_machining.engraveDepth = record.depth;
    m_machining.passes = record.passes;
}

EngraveDepth CPointDrille::GetEngraveDepth()
{
    return EngraveDepth{m_machining.engraveDepth, m_machining.passes, 0};
}

bool CPointDrille::IsPointDrille()
{
    return true;
}

void CPointDrille::Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect&, int32_t)
{
    if (!view || !dc)
        return;
    const int saved = dc->SaveDC();
    dc->SelectPen(plat::gdi::stock::BlackPen());
    dc->SelectBrush(plat::gdi::stock::NullBrush());
    const IRect r = view->DocRectToClient(GetBoundRect(false));
    dc->Rectangle(r.left, r.top, r.right, r.bottom);
    dc->MoveTo(r.right, r.bottom);
    dc->LineTo(r.left, r.top);
    dc->MoveTo(r.left, r.bottom);
    dc->LineTo(r.right, r.top);
    dc->RestoreDC(saved);
}

void CPointDrille::AppendToCutJob(int32_t, int32_t, CutOutput* output, CCutInfo*)
{
    if (!output || m_deleted)
        return;
    const int32_t passes = m_machining.passes;
    const double depth = m_machining.engraveDepth;
    for (int32_t i = 1; i <= passes; ++i)
        output->OutputDrillPoint(m_position.x, m_position.y, i * (depth / passes), passes);
}

void CPointDrille::Move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    m_position.x += toX - fromX;
    m_position.y += toY - fromY;
    SElem::Move(fromX, fromY, toX, toY);
}

void CPointDrille::CentreOnBounds()
{
    const IRect b = GetBoundRect(false);
    m_position = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

void CPointDrille::ScaleAbout(int32_t centreX, int32_t centreY, double factor, int32_t flag)
{
    SElem::ScaleAbout(centreX, centreY, factor, flag);
    CentreOnBounds();
}

void CPointDrille::ResizeToRect(int32_t left, int32_t top, int32_t right, int32_t bottom, double factorX,
                                double factorY, int32_t flag)
{
    SElem::ResizeToRect(left, top, right, bottom, factorX, factorY, flag);
    CentreOnBounds();
}

// The pass count is copied too: undo puts an earlier state back through this copy, and a
// depth change undone must bring back the passes that went with it.
void CPointDrille::CopyFrom(const SElem& other)
{
    const auto* source = dynamic_cast<const CPointDrille*>(&other);
    if (!source || source == this)
        return;
    TakeShapeState(*source);
    m_position = source->m_position;
    m_machining.engraveDepth = source->m_machining.engraveDepth;
    m_machining.passes = source->m_machining.passes;
}

std::unique_ptr<SElem> CPointDrille::Clone()
{
    auto copy = std::make_unique<CPointDrille>();
    copy->CopyFrom(*this);
    copy->m_undoList.clear();
    copy->m_redoList.clear();
    return copy;
}

void CPointDrille::Serialize(plat::Archive& archive)
{
    if (CurrentRecordCodes().SaveAsCode < 100)
        return;
    SElem::Serialize(archive);
    if (archive.IsStoring()) {
        const int32_t version = CurrentRecordCodes().SaveAsCode;
        if (version >= 104 && version <= 107)
            archive << m_position.x << m_position.y << m_machining.engraveDepth << m_machining.passes;
        return;
    }
    const int32_t version = m_schemaRead;
    if (version >= 104 && version <= 107) {
        const int32_t x = CheckCoordinate(archive.ReadInt32());
        const int32_t y = CheckCoordinate(archive.ReadInt32());
        const double depth = archive.ReadDouble();
        const int32_t passes = archive.ReadInt32();
        // The square the point covers must lie in the drawable range too.
        CheckBounds(IRect{x - HalfExtent, y - HalfExtent, x + HalfExtent, y + HalfExtent});
        m_position = {x, y};
        m_machining.engraveDepth = depth;
        m_machining.passes = passes;
    }
    Recalc(0);
}
