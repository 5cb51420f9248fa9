// The cutting panel's colour strip and the cut preview it builds in the document's element list.

#include "cutting/window/CColorCut.h"

#include "dialoghelpers/CDialog3d.h"
#include "document/SDoc.h"
#include "elements/SElem.h"
#include "generated/ToolIds.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/ui/Controls.h"
#include "tools/STool.h"
#include "view/SView.h"

#include <QDialog>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr uint32_t White = 0xFFFFFF;
// Copies of white outlines carry this tag.
constexpr int32_t WhiteTag = -9998;

// The right and bottom edges are outside: a rect from 10 to 20 takes x = 10 and refuses x = 20.
bool Contains(const plat::Rect& rect, plat::Point point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace

// k is the position on the visible strip, not an index into documentColours, so callers pass index
// - firstSwatch. The k + 1 leaves the first slot free: with swatchOriginX 5 and swatchSize 10, k =
// 0 starts at 5 + 13 = 18 and k = 1 at 31, with 3 pixels between swatches.
plat::Rect CColorCut::SwatchRect(int k) const
{
    const int left = swatchOriginX + (k + 1) * (swatchSize + 3);
    return {left, swatchOriginY, left + swatchSize, swatchOriginY + swatchSize};
}

plat::Rect CColorCut::StripRect() const
{
    const int count = static_cast<int>(documentColours.size());
    return {swatchOriginX - 2, swatchOriginY - 2, swatchOriginX + (count + 1) * (swatchSize + 3) + 2,
            swatchOriginY + swatchSize + 2};
}

void CColorCut::OnPaint(plat::gdi::DC& dc)
{
    CDialog3d::PaintFrame(dc, ClientRect(), 8, 3);
    PlaceSwatches();
    swatchEnd = std::min(firstSwatch + visibleSwatches, static_cast<int>(documentColours.size()));
    const plat::gdi::PenRecord defaultPen = dc.GetPen();
    const plat::gdi::BrushRecord defaultBrush = dc.GetBrush();
    for (int index = firstSwatch; index < swatchEnd; ++index) {
        const uint32_t colour = documentColours[index];
        const plat::Rect square = SwatchRect(index - firstSwatch);
        if (!IsColorSelected(colour)) {
            dc.SelectPen(defaultPen);
            dc.SelectBrush({plat::gdi::brush::Solid, colour, 0});
            dc.Rectangle(square);
            continue;
        }
        dc.FillSolidRect(square, colour);
        const plat::gdi::Color frame = colour == 0 ? White : 0;
        dc.SelectPen({plat::gdi::pen::Solid, 2, 0, frame});
        dc.SelectBrush({plat::gdi::brush::Null, 0, 0});
        dc.Rectangle(square.left - 2, square.top - 2, square.right + 2, square.bottom + 2);
        const int h = (square.bottom - square.top) / 3;
        dc.MoveTo(square.left + 4, square.bottom - h);
        dc.LineTo(square.left + 8, square.bottom - 2);
        dc.LineTo(square.right - 2, square.top + 2);
    }
    dc.SelectPen(defaultPen);
    dc.SelectBrush(defaultBrush);
}

// Returns an index into documentColours, or -1 for a miss. A hit also turns allColours off and
// refreshes the controls, unlike GetSwatchColorAt, which runs the same search and changes nothing.
int CColorCut::HitTestSwatch(plat::Point point)
{
    swatchEnd = std::min(firstSwatch + visibleSwatches, static_cast<int>(documentColours.size()));
    for (int index = firstSwatch; index < swatchEnd; ++index)
        if (Contains(SwatchRect(index - firstSwatch), point)) {
            allColours = 0;
            UpdateData(false);
            return index;
        }
    return -1;
}

uint32_t CColorCut::GetSwatchColorAt(plat::Point point) const
{
    const int end = std::min(firstSwatch + visibleSwatches, static_cast<int>(documentColours.size()));
    for (int index = firstSwatch; index < end; ++index)
        if (Contains(SwatchRect(index - firstSwatch), point))
            return documentColours[index];
    return 0;
}

bool CColorCut::IsColorSelected(uint32_t colour) const
{
    return std::find(selectedColours.begin(), selectedColours.end(), colour) != selectedColours.end();
}

// Keeps selectedColours free of duplicates. The preview is built with one call per entry, so a
// colour listed twice would be built twice.
void CColorCut::AddSelectedColor(uint32_t colour)
{
    if (!IsColorSelected(colour))
        selectedColours.push_back(colour);
}

void CColorCut::OnLButtonDown(uint32_t keyFlags, plat::Point point)
{
    SetCurrentTool(view, nullptr, tool::Selection, true);
    const int index = HitTestSwatch(point);
    // Without Shift the click replaces the selection; with Shift it adds to it. Resetting the
    // index lets a plain click on the same swatch rebuild the preview, while a Shift click on the
    // swatch clicked last ends at the index test below.
    if (!(keyFlags & ShiftKey)) {
        selectedColours.clear();
        selectedColourIndex = -1;
        if (index != -1)
            selectedColours.push_back(documentColours[index]);
    } else if (index != -1) {
        AddSelectedColor(documentColours[index]);
    }
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (index < 0 || index == selectedColourIndex || !doc)
        return;
    selectedColourIndex = index;
    if (HasWindow())
        Window()->update(StripRect().left, StripRect().top, StripRect().Width(), StripRect().Height());

    SDoc::FreeList(doc->elements);
    if (!selectionOnly) {
        for (uint32_t colour : selectedColours)
            doc->BuildOutputListForColor(doc->stashList, doc->elements, colour);
        // previewCopy is taken before BuildCutList works on the elements, since OnAllColors later
        // rebuilds the list from this copy and runs BuildCutList on it again.
        SDoc::FreeList(previewCopy);
        for (uint32_t colour : selectedColours)
            doc->BuildOutputListForColor(doc->elements, previewCopy, colour);
        CheckDlgButton(IDC_SELECTION_ONLY, false);
    } else {
        for (uint32_t colour : selectedColours) {
            if (colour == White)
                doc->CollectTaggedElements(selectionSource, doc->elements, WhiteTag);
            else
                doc->BuildOutputListForColor(selectionSource, doc->elements, colour);
        }
    }
    doc->BuildCutList(doc->elements, WeedingStep());
    // The new elements have had no turn or mirroring yet, while the flags still describe the job,
    // so both are applied again before the bounds are measured.
    ReapplyTransforms();
    if (moveToOrigin) {
        jobBox = doc->GetDocumentBounds(true, false);
        int32_t anchorX = jobBox.left, anchorY = jobBox.top;
        if (!aasMode) {
            anchorX -= 200;
            anchorY -= 200;
        }
        AnchorJob(anchorX, anchorY);
    }
    RedrawView();
    doc->UpdateSelectionDisplay(view);
    UpdateSizeText();
    UpdateData(false);
}

// Gives 0 when multipleContour is off, else the margin in ten-thousandths, truncated: 0.5 gives
// 5000. A margin that truncates to 0, such as 0.00005, becomes 10, so 0 stays reserved for the
// first case.
int32_t CColorCut::WeedingStep() const
{
    if (!multipleContour)
        return 0;
    const int32_t step = static_cast<int32_t>(weedMargin * 10000);
    return step == 0 ? 10 : step;
}

void CColorCut::OnAllColors()
{
    ReadControlsQuietly();
    // Index 0 only records that colours were selected, since the list is emptied next. It keeps
    // the early return below from firing when there is a selection to undo.
    if (!selectedColours.empty())
        selectedColourIndex = 0;
    selectedColours.clear();
    if (auto* depths = Item<plat::ui::ListBox>(IDC_DEPTHS))
        depths->SetCurSel(-1);
    if (selectedColourIndex == -1 && !selectionOnly && !useObjectDepth)
        return;
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    SDoc::FreeList(doc->elements);
    // Starts again from previewCopy, with a weeding step of 0. This result stands only when
    // allColours and useObjectDepth are both off; otherwise RebuildCutList discards it and builds
    // from stashList.
    doc->BuildOutputList(previewCopy, doc->elements, false);
    doc->BuildCutList(doc->elements, 0);
    documentColours = originalColours;
    selectedColours.clear();
    ReadControlsQuietly();
    if (!allColours && !useObjectDepth)
        return;
    selectionOnly = 0;
    RebuildCutList(true, false);
    selectedColourIndex = -1;
    if (HasWindow())
        Window()->update();
    RedrawView();
    doc->UpdateSelectionDisplay(view);
    UpdateSizeText();
    CheckDlgButton(IDC_SELECTION_ONLY, false);
    UpdateData(false);
}

void CColorCut::RebuildCutList(bool clearFirst, bool selectedOnly)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    if (clearFirst) {
        SDoc::FreeList(doc->elements);
        SDoc::FreeList(previewCopy);
    }
    doc->BuildOutputList(doc->stashList, doc->elements, selectedOnly);
    doc->BuildOutputList(doc->elements, previewCopy, selectedOnly);
    doc->BuildCutList(doc->elements, WeedingStep());
    rotated = 0;
    mirrored = 0;
    ApplyMirrorRotation();

    int32_t passes = 1;
    // The depth list appears only in router mode with an engraving depth above 0. In that case
    // useObjectDepth is switched on here, whatever the user had set, and the ZU and ZD items are
    // hidden.
    if (doc->GetLargestEngraveDepth(passes) > 0 && routerMode) {
        ShowOrHide(IDC_DEPTHS, true);
        EnableItem(IDC_PRESSURE, false);
        ShowOrHide(IDC_USE_OBJECT_DEPTH, true);
        useObjectDepth = 1;
        CheckDlgButton(IDC_USE_OBJECT_DEPTH, true);
        for (int id : {IDC_ZU, IDC_ZD, IDC_ZU_LABEL, IDC_ZD_LABEL})
            ShowOrHide(id, false);
        FillDepthList();
    } else {
        ShowOrHide(IDC_USE_OBJECT_DEPTH, false);
        ShowOrHide(IDC_DEPTHS, false);
    }
}

void CColorCut::ReapplyTransforms()
{
    // The order matters: a quarter turn followed by a mirroring ends 180 degrees away from the
    // same two done the other way round.
    if (rotated)
        RotateJob90();
    if (mirrored)
        MirrorJob();
    if (SDoc* doc = view ? view->GetDocument() : nullptr) {
        doc->HideTrackerFor(view);
        const IRect bounds = doc->GetDocumentBounds(false, false);
        jobBox = NormalizedRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    }
}

void CColorCut::ApplyTransformChecks()
{
    ApplyCheckedTurnAndMirror();
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    doc->HideTrackerFor(view);
    const IRect bounds = doc->GetDocumentBounds(false, false);
    jobBox = NormalizedRect(bounds.left, bounds.top, bounds.right, bounds.bottom);
    if (!moveToOrigin)
        return;
    const int32_t margin = static_cast<int32_t>(weedMargin * 10000);
    jobBox = {jobBox.left - margin, jobBox.top - margin, jobBox.right + margin, jobBox.bottom + margin};
    if (aasMode)
        AnchorJob(jobBox.left - 200, jobBox.top - 200);
    else
        AnchorJob(drawingBoundsAtSetup.left, drawingBoundsAtSetup.top);
}

// Negative when first starts further left: edges at 300 and 1200 give -900. The casts are needed
// because GetBoundRect is not a const method.
int32_t CColorCut::CompareLeftEdges(const SElem& first, const SElem& second)
{
    return const_cast<SElem&>(first).GetBoundRect(false).left -
           const_cast<SElem&>(second).GetBoundRect(false).left;
}

void CColorCut::SortByPosition()
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    std::vector<SElem*> order;
    for (auto& element : doc->elements)
        order.push_back(element.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const SElem* a, const SElem* b) { return CompareLeftEdges(*a, *b) < 0; });
    ElementList work;
    // The copies must be made before FreeList, because order points at the elements that
    // doc->elements owns. Each is marked selected so that it still counts when selectionOnly is
    // set; an element whose Clone gives null is dropped.
    for (SElem* element : order)
        if (std::unique_ptr<SElem> copy = element->Clone()) {
            copy->Select(true);
            work.push_back(std::move(copy));
        }
    SDoc::FreeList(doc->elements);
    doc->BuildOutputList(work, doc->elements, selectionOnly != 0);
    SDoc::FreeList(work);
}

// Panels whose numbers lie 100 apart are neighbours. The value 1 stands for the higher number and
// 2 for the lower: for panel 201, a list with 301 and 101 gives 3, and one with only 101 gives 2.
// Without a list box the answer is 0.
int CColorCut::GetPanelNeighbours(int panelNumber) const
{
    const auto* panels = Item<plat::ui::ListBox>(IDC_PANELS);
    if (!panels)
        return 0;
    const bool above = panels->FindStringExact(-1, std::to_string(panelNumber + 100)) >= 0;
    const bool below = panels->FindStringExact(-1, std::to_string(panelNumber - 100)) >= 0;
    return (above ? 1 : 0) | (below ? 2 : 0);
}

void CColorCut::RedrawView()
{
    if (view)
        view->InvalidateAll(true);
}
