// The text line's side of the envelope distortion. Lettering cannot be bent as text, so the
// text line hands the tool outline elements instead: its attached outlines and its glyphs as
// paths (one contour) and groups (several), in document units. Applying replaces the text line
// by those elements in the document; cancelling brings the saved clone back.

#include "elements/ETextLine.h"

#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ElementOwner.h"
#include "elements/ViewMapping.h"

namespace {

struct Colours {
    plat::gdi::Color brushColor;
    uint32_t brushStyle;
    plat::gdi::Color penColor;
    int32_t penWidth;
    uint32_t penStyle;
};

// A group of copies of the paths in the given colours.
std::unique_ptr<EPicture> GroupOf(PathArray& paths, const Colours& colours, bool recalcFirst)
{
    auto group = std::make_unique<EPicture>();
    for (EPath& path : paths)
        group->AddChildCopy(path, nullptr);
    if (recalcFirst)
        group->Recalc(0);
    group->SetBrushColor(colours.brushColor, 0);
    group->SetBrushStyle(colours.brushStyle, 0);
    group->SetPenColor(colours.penColor, 0);
    group->SetPenWidth(colours.penWidth, 0);
    group->SetPenStyle(colours.penStyle, 0);
    if (!recalcFirst)
        group->Recalc(0);
    return group;
}

} // namespace

void ETextLine::AddOutlineLevelsToDistortion()
{
    ForEachOutlineSet([&](int32_t, PathArray& outlines) {
        if (outlines.size() == 1) {
            m_distorted.push_back(outlines[0].Clone());
            return;
        }
        const EPath& first = outlines[0];
        const auto group = GroupOf(outlines,
                                   {first.m_brush.color, first.m_brush.style, first.m_pen.color,
                                    first.m_pen.width, first.m_pen.style},
                                   true);
        m_distorted.push_back(group->Clone());
    });
}

void ETextLine::DistortSaveState(int32_t curveLines, int32_t childIndex, EPicture* ownerGroup)
{
    if (!ownerGroup)
        m_distortStart.push_back(Clone());
    AddOutlineLevelsToDistortion();
    // The glyph groups join the owning group in text order, right after the text line.
    int32_t insertAt = childIndex + 1;
    for (const CCaractere& c : m_chars) {
        if (!IsDrawableCharacter(c))
            continue;
        std::vector<std::unique_ptr<EPath>> owned;
        GetCharacterPaths(nullptr, owned, 1, c, 1, 1);
        PathArray contours;
        for (std::unique_ptr<EPath>& contour : owned)
            contours.push_back(std::move(*contour));
        if (contours.size() == 1) {
            m_distorted.push_back(contours[0].Clone());
            continue;
        }
        const auto group = GroupOf(contours,
                                   {c.m_brushColor, static_cast<uint32_t>(c.m_brushStyle), c.m_penColor,
                                    c.m_penWidth, static_cast<uint32_t>(c.m_penStyle)},
                                   false);
        if (ownerGroup)
            ownerGroup->InsertChild(insertAt++, group->Clone());
        else
            m_distorted.push_back(group->Clone());
    }
    Select(true);
    m_chars.clear();
    if (!ownerGroup)
        for (auto& working : m_distorted)
            working->DistortSaveState(curveLines, 0, nullptr);
}

void ETextLine::DistortApply(const DistortionEnvelope* envelope, int32_t unused)
{
    for (auto& working : m_distorted)
        working->DistortApply(envelope, unused);
}

void ETextLine::DistortReplace(ViewMapping* view)
{
    SDoc* doc = view && view->GetDocument() ? view->GetDocument() : m_doc;
    // Without a document to take the outlines the text line stays: marking it deleted would
    // lose it.
    if (doc) {
        m_deleted = 1;
        for (auto& working : m_distorted)
            ElementOwner(doc).AddElement(working->Clone(), true);
    }
    DistortClearStates(true);
}

void ETextLine::DistortEnd()
{
    RestoreDistortStart();
}
