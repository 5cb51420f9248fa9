// The contour effect on the view's side: the contour page's settings drive the document's
// contour builder, previewed in the view's contour list while the page is edited and made part
// of the drawing when the user applies it or changes tool.

#include "view/SView.h"

#include "document/DocumentRestorePoint.h"
#include "document/SDoc.h"
#include "elements/CommandProgress.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "generated/CommandIds.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "pathops/ContourLimit.h"
#include "platform/gdi/DC.h"
#include "platform/settings/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "view/ViewWindowHost.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr uint32_t IDS_UNDO_CONTOUR = 2486; // "&Annule   Contour\tCtrl+Z"
// A thickness of 0 or less contours at this many display units.
constexpr double DefaultThickness = 0.2;

// The outlines each selected text line held before the contour page's first preview since the
// last contour was applied, by view: applying puts them back before the undo stamp, so that
// undo takes the contour away rather than bring back the preview.
std::map<const SView*, std::map<const ETextLine*, std::vector<PathArray>>> TextOutlinesBeforePreview;
// The views whose contour preview has told that it would reach past the coordinate limit.
std::set<const SView*> PreviewToldBeyondLimit;

bool IsEmpty(const IRect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

IRect Unite(const IRect& a, const IRect& b)
{
    if (IsEmpty(Normalized(a)))
        return Normalized(b);
    if (IsEmpty(Normalized(b)))
        return Normalized(a);
    return UnionRects(Normalized(a), Normalized(b));
}

} // namespace

void SView::ForgetContourPreview()
{
    TextOutlinesBeforePreview.erase(this);
    PreviewToldBeyondLimit.erase(this);
}

int32_t SView::ApplyContour(bool apply)
{
    ViewWindowHost& host = ViewWindowHost::Get();
    ViewWindowHost::ContourSettings page;
    if (!m_doc || !host.ContourPageSettings(*this, page))
        return 0;
    double thickness = page.thickness <= 0.0 ? DefaultThickness : page.thickness;
    double limit = page.cornerType > 0 ? 0.0 : page.cornerLimit;
    const int32_t count = std::max(page.count, 1);
    // Where the last preview's contours lay, to be cleared from the view if none follows.
    IRect shown{};
    for (const auto& contour : contourList)
        shown = Unite(shown, contour->GetBoundRect(false));
    contourList.clear();

    const bool construction = showConstruction;
    showConstruction = false;
    IRect bounds = m_doc->GetSelectionBounds(false, 0, false);

    plat::Profile& profile = plat::Profile::Application();
    profile.WriteInt("Preference", "Outline", TruncateToInt(FromDisplayUnits(thickness)));
    profile.WriteInt("Preference", "OngletLimite", TruncateToInt(FromDisplayUnits(limit)));
    profile.WriteInt("Preference", "TypeCoin", page.cornerType);
    thickness = FromDisplayUnits(thickness);
    limit = FromDisplayUnits(limit);
    plat::ui::WaitCursor cursor;

    // The colour ramp of "Dégradé" needs the gradient tool's editor; without it every contour
    // takes the page's colour.
    const auto colour = static_cast<int32_t>(page.colour);

    // The text lines' own outlines, as they were before the first preview.
    std::map<const ETextLine*, std::vector<PathArray>>& textOutlinesBeforePreview = TextOutlinesBeforePreview[this];
    for (auto& owner : m_doc->elements) {
        if (owner->m_deleted || !owner->IsSelected() || !(owner->IsTextLine() || owner->IsSuperPath()))
            continue;
        ETextLine* line = owner->GetTextLine();
        if (!line || textOutlinesBeforePreview.count(line))
            continue;
        std::vector<PathArray>& kept = textOutlinesBeforePreview[line];
        for (const CCaractere& c : line->m_chars)
            kept.push_back(c.m_attachedPaths);
    }
    // Puts back the text lines' own outlines in place of a preview's.
    auto restoreTextOutlines = [&] {
        for (auto& owner : m_doc->elements) {
            if (owner->m_deleted || !owner->IsSelected() || !(owner->IsTextLine() || owner->IsSuperPath()))
                continue;
            ETextLine* line = owner->GetTextLine();
            const auto kept = line ? textOutlinesBeforePreview.find(line) : textOutlinesBeforePreview.end();
            if (kept == textOutlinesBeforePreview.end() || kept->second.size() != line->m_chars.size())
                continue;
            for (std::size_t i = 0; i < line->m_chars.size(); ++i)
                line->m_chars[i].m_attachedPaths = kept->second[i];
            line->Recalc(1);
        }
    };
    // Contours that would reach past the document's coordinate limit are made for no element:
    // the page and its undo are left as they were, and the user told. A preview shows none and
    // tells once, until a preview within the limit or the next contour applied.
    const double reach = page.outside || page.contourOnly ? count * thickness + limit : 0.0;
    const bool withinLimit = pathops::ContourWithinLimit(bounds, reach);
    if (withinLimit)
        PreviewToldBeyondLimit.erase(this);
    if (!withinLimit && !apply) {
        restoreTextOutlines();
        if (PreviewToldBeyondLimit.insert(this).second)
            plat::ui::ShowMessage(pathops::ContourBeyondLimitMessage, plat::ui::Buttons::Ok);
        m_doc->RefreshSelection(this);
        host.ContourRunDone(Normalized(bounds));
        IRect client = Normalized(DocRectToClient(Unite(shown, bounds)));
        InvalidateArea({client.left - 10, client.top - 10, client.right + 10, client.bottom + 10}, true);
        showConstruction = construction;
        return 0;
    }
    if (apply) {
        restoreTextOutlines();
        TextOutlinesBeforePreview.erase(this);
        PreviewToldBeyondLimit.erase(this);
        if (!withinLimit) {
            plat::ui::ShowMessage(pathops::ContourBeyondLimitMessage, plat::ui::Buttons::Ok);
            m_doc->RefreshSelection(this);
            host.ContourRunDone(Normalized(bounds));
            showConstruction = construction;
            return 0;
        }
        m_doc->SaveUndoSelection(false, IDS_UNDO_CONTOUR, true);
    }
    m_doc->HideTracker(this);

    // Each run builds the text contours afresh: the previous run's, preview or not, give way. A
    // preview keeps no undo record: a cancelled one puts the text lines back as they were.
    for (auto& owner : m_doc->elements)
        if (!owner->m_deleted && owner->IsSelected() && (owner->IsTextLine() || owner->IsSuperPath()))
            if (ETextLine* line = owner->GetTextLine()) {
                if (!apply)
                    DocumentRestorePoint::KeepAsItWas(*owner);
                line->ClearAllCharacterPaths();
            }

    IRect repaint = bounds;
    const bool contourMode = page.contourOnly;
    if (page.outside || contourMode) {
        for (int32_t k = count; k >= 1 && !CommandProgress::Cancelled(); --k) {
            IRect produced{};
            const std::size_t before = contourList.size();
            m_doc->ContourSelection(!apply, this, thickness, limit, produced, page.outside,
                                    contourMode ? false : page.inside, true, page.cornerType, colour, k);
            // Each round is a level of its own, so that the weld keeps the rounds apart.
            for (std::size_t n = before; n < contourList.size(); ++n)
                contourList[n]->m_level = k;
            repaint = Unite(repaint, produced);
            if (apply && k == 1) {
                // The contours of shapes that overlap become one outline before they join the
                // drawing, a hole of one closed by another's contour included.
                m_doc->BuildOutline(this);
                // The contours of a line of text become one outline per group of letters
                // they join, as the other contours do.
                {
                    std::unique_ptr<plat::gdi::DC> dc = CreateClientDC();
                    m_doc->WeldTextOutlines(this, dc.get());
                }
                m_doc->WeldPaths(this, 0);
                contourList.clear();
            }
        }
    }
    // A cancelled apply goes no further: the command puts the page back.
    const bool cancelled = CommandProgress::Cancelled();
    if (apply && page.splitText && !cancelled)
        Handle(cmd::SplitTextOutline);
    if (page.inside && !page.outside && !cancelled) {
        for (int32_t k = 1; k <= count && !CommandProgress::Cancelled(); ++k) {
            IRect produced{};
            m_doc->ContourSelection(!apply, this, thickness, limit, produced, false, page.inside, true,
                                    page.cornerType, colour, k);
            repaint = Unite(repaint, produced);
        }
        // Every inner contour becomes part of the drawing, not only the first.
        if (apply) {
            for (auto& preview : contourList) {
                std::unique_ptr<SElem> copy = preview->Clone();
                copy->Select(true);
                m_doc->AddElement(std::move(copy), false);
            }
            contourList.clear();
        }
    }
    if (apply && page.sort && !CommandProgress::Cancelled()) {
        host.ContourSortRequested();
        Handle(cmd::SortInsideOut);
    }

    // Nothing of a cancelled apply stays on show.
    if (apply && CommandProgress::Cancelled())
        contourList.clear();
    m_doc->RefreshSelection(this);
    const IRect covered = Normalized(repaint);
    host.ContourRunDone(covered);
    IRect client = Normalized(DocRectToClient(covered));
    client = {client.left - 10, client.top - 10, client.right + 10, client.bottom + 10};
    InvalidateArea(client, true);
    showConstruction = construction;
    return 0;
}

void SView::RefreshTrackers(bool repaint)
{
    IRect area{};
    if (!contourList.empty() || (m_doc && m_doc->HasSelectedTextLine()))
        ApplyContour(true);
    for (auto& preview : contourList)
        area = Unite(area, preview->GetBoundRect(false));
    contourList.clear();
    if (m_doc) {
        area = Unite(area, m_doc->GetSelectedTextBounds());
        IRect tracker;
        if (m_doc->SelectionTrackerRect(this, tracker) != 0) {
            m_doc->HideTracker(this);
            m_doc->RefreshSelection(this);
        }
    }
    if (repaint && m_doc && !IsEmpty(area))
        m_doc->InvalidateArea(this, area);
}

IRect SView::GetSelectedTextBounds()
{
    return m_doc ? m_doc->GetSelectedTextBounds() : IRect{};
}
