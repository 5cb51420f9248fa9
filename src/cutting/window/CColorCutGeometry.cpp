// The cutting panel's job geometry options: quarter turn, mirror, selection only, weeding
// contours, object depths, router heights and the router bit size.

#include "cutting/window/CColorCut.h"

#include "cutting/Gravure.h"
#include "cutting/RouterHeights.h"
#include "document/SDoc.h"
#include "elements/SElem.h"
#include "geometry/Rects.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Timer.h"
#include "view/SView.h"

#include <QDialog>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int IDS_NO_SELECTION = 2448;
constexpr int32_t MirrorLeftRight = 8;
// The job is set 0.02 inch in from both axes of the material.
constexpr int32_t OriginMargin = 200;

IRect Enlarged(const IRect& box, int32_t margin)
{
    return {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

} // namespace

void CColorCut::AnchorJob(int32_t anchorX, int32_t anchorY)
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    // A page with print-and-cut marks is cut from its lower-left mark: the corner marks' output
    // list starts there already; the squares are in the preview, outermost.
    if (pageMarks == PageMarks::Corners)
        return;
    if (pageMarks == PageMarks::Squares) {
        const IRect all = doc->GetDocumentBounds(true, false);
        anchorX = all.left;
        anchorY = all.top;
    }
    if (jaguar) {
        anchorX -= microX;
        anchorY -= microY;
    }
    doc->MoveAllElements(anchorX, anchorY, 0, 0, false);
}

void CColorCut::RefreshJob()
{
    RedrawView();
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (doc)
        doc->UpdateSelectionDisplay(view);
    if (view)
        view->InvalidateAll(true);
    UpdateSizeText();
    if (HasWindow())
        Window()->update();
}

void CColorCut::RotateJob90()
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    doc->HideTrackerFor(view);
    const int32_t centreX = (jobBox.left + jobBox.right) / 2;
    const int32_t centreY = (jobBox.top + jobBox.bottom) / 2;
    doc->SelectAll();
    doc->RotateSelection(centreX, centreY, rotated ? -std::numbers::pi / 2 : std::numbers::pi / 2, false);
    jobBox = doc->GetDocumentBounds(true, false);
    if (moveToOrigin) {
        const IRect box = contour ? Enlarged(jobBox, static_cast<int32_t>(weedMargin * 10000)) : jobBox;
        if (aasMode)
            AnchorJob(box.left, box.top);
        else
            AnchorJob(box.left - OriginMargin, box.top - OriginMargin);
    }
    RefreshJob();
}

void CColorCut::MirrorJob()
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    doc->HideTrackerFor(view);
    doc->SelectAll();
    doc->MirrorSelection(MirrorLeftRight, false);
    jobBox = doc->GetDocumentBounds(true, false);
    RefreshJob();
}

void CColorCut::ApplyCheckedTurnAndMirror()
{
    rotated = 0;
    mirrored = 0;
    if (IsDlgButtonChecked(IDC_ROTATE)) {
        RotateJob90();
        rotated = 1;
    }
    if (IsDlgButtonChecked(IDC_MIRROR)) {
        MirrorJob();
        mirrored = 1;
    }
}

void CColorCut::ApplyMirrorRotation()
{
    // The marks fix where the drawing lies on the printed sheet.
    if (pageMarks != PageMarks::None && (IsDlgButtonChecked(IDC_ROTATE) || IsDlgButtonChecked(IDC_MIRROR))) {
        CheckDlgButton(IDC_ROTATE, false);
        CheckDlgButton(IDC_MIRROR, false);
        rotateCheck = mirrorCheck = 0;
        plat::ui::ShowMessage("Les repères fixent la place du dessin sur la feuille imprimée : ni rotation ni "
                              "miroir pour cette découpe.",
                              plat::ui::Buttons::Ok, plat::ui::Icon::Information);
        return;
    }
    if (mirrored)
        MirrorJob();
    if (rotated)
        RotateJob90();
    ApplyCheckedTurnAndMirror();
    rotateCheck = rotated;
    mirrorCheck = mirrored;
    SDoc* doc = view ? view->GetDocument() : nullptr;
    // A page with its mark squares is cut from the lower-left square, whatever the option says.
    if (!doc || !(moveToOrigin || aasMode || pageMarks == PageMarks::Squares))
        return;
    jobBox = doc->GetDocumentBounds(true, false);
    if (aasMode) {
        AnchorJob(jobBox.left, jobBox.top);
    } else {
        // The weeding frame is always counted here, whether "Contour" is ticked or not.
        const IRect box = Enlarged(jobBox, static_cast<int32_t>(weedMargin * 10000));
        AnchorJob(box.left - OriginMargin, box.top - OriginMargin);
    }
}

void CColorCut::OnContour()
{
    DrawContourFrame();
    contour = contour ? 0 : 1;
    // The frame takes material beyond the job: the size read-out follows.
    UpdateSizeText();
}

void CColorCut::OnSelectionOnly()
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    const bool wasOn = selectionOnly != 0;
    if (wasOn) {
        SDoc::FreeList(doc->elements);
        doc->BuildOutputList(previewCopy, doc->elements, false);
        doc->BuildCutList(doc->elements, 0);
        doc->ClearSelection(view);
        jobBox = doc->GetDocumentBounds(true, false);
        ApplyTransformChecks();
        if (IsDlgButtonChecked(IDC_MULTIPLE_CONTOUR))
            doc->BuildCutList(doc->elements, WeedingStep());
        documentColours.clear();
        doc->CollectColors(documentColours, 0, false);
        selectedColours.clear();
        selectionOnly = 0;
    } else {
        allColours = 0;
        CheckDlgButton(IDC_ALL_COLOURS, false);
        selectionOnly = 1;
        const auto cloneSelection = [&] {
            SDoc::ElemList clones;
            doc->CloneSelection(clones);
            SDoc::FreeList(selectionSource);
            for (auto& clone : clones)
                selectionSource.push_back(std::move(clone));
        };
        if (IsDlgButtonChecked(IDC_MULTIPLE_CONTOUR)) {
            cloneSelection();
            SDoc::FreeList(doc->elements);
            doc->BuildOutputList(selectionSource, doc->elements, false);
            SDoc::FreeList(selectionSource);
            doc->BuildCutList(doc->elements, WeedingStep());
            if (moveToOrigin) {
                jobBox = doc->GetDocumentBounds(true, false);
                if (aasMode)
                    AnchorJob(drawingBoundsAtSetup.left, drawingBoundsAtSetup.top);
                else
                    AnchorJob(jobBox.left - OriginMargin, jobBox.top - OriginMargin);
            }
        } else if (doc->GetTopSelectedElement()) {
            cloneSelection();
            SDoc::FreeList(doc->elements);
            SDoc::ElemList copies;
            SDoc::CloneListDeep(selectionSource, copies, true);
            for (auto& copy : copies)
                doc->elements.push_back(std::move(copy));
            if (moveToOrigin) {
                jobBox = doc->GetDocumentBounds(true, false);
                const IRect box =
                    contour ? Enlarged(jobBox, static_cast<int32_t>(weedMargin * 10000)) : jobBox;
                if (aasMode)
                    AnchorJob(drawingBoundsAtSetup.left, drawingBoundsAtSetup.top);
                else
                    AnchorJob(box.left - OriginMargin, box.top - OriginMargin);
            }
        } else {
            plat::ui::ShowMessage(IDS_NO_SELECTION);
            selectionOnly = 0;
            CheckDlgButton(IDC_SELECTION_ONLY, false);
        }
        std::vector<uint32_t> colours;
        doc->CollectColors(colours, 0, false);
        documentColours.clear();
        if (!colours.empty())
            documentColours = colours;
    }
    RefreshJob();
}

void CColorCut::OnMultipleContour()
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    multipleContour = IsDlgButtonChecked(IDC_MULTIPLE_CONTOUR) ? 1 : 0;
    if (multipleContour) {
        doc->BuildCutList(doc->elements, WeedingStep());
    } else if (selectedColours.empty()) {
        doc->SelectAll();
        doc->RemoveWeedFrames();
    } else {
        SDoc::FreeList(doc->elements);
        for (uint32_t colour : selectedColours)
            doc->BuildOutputListForColor(doc->stashList, doc->elements, colour);
        doc->BuildCutList(doc->elements, 0);
        ReapplyTransforms();
    }
    RedrawView();
}

void CColorCut::FillDepthList()
{
    auto* depths = Item<plat::ui::ListBox>(IDC_DEPTHS);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!depths || !doc)
        return;
    const QSignalBlocker quiet(depths);
    depths->ResetContent();
    std::vector<Gravure> entries;
    doc->CollectEngraveDepths(entries);
    for (const Gravure& entry : entries) {
        char line[64];
        std::snprintf(line, sizeof line, "%.2fx%d", entry.depth, entry.passes);
        depths->AddString(line);
    }
}

void CColorCut::OnUseObjectDepth()
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    if (auto* depths = Item<plat::ui::ListBox>(IDC_DEPTHS)) {
        const QSignalBlocker quiet(depths);
        depths->ResetContent();
    }
    SDoc::FreeList(previewCopy);
    SDoc::FreeList(doc->elements);
    doc->BuildOutputList(doc->stashList, doc->elements, false);
    doc->BuildCutList(doc->elements, 0);
    documentColours = originalColours;
    selectedColours.clear();
    selectedColourIndex = 0;
    useObjectDepth = IsDlgButtonChecked(IDC_USE_OBJECT_DEPTH) ? 1 : 0;
    ShowOrHide(IDC_DEPTHS, useObjectDepth);
    for (int id : {IDC_ZU, IDC_ZD, IDC_ZU_LABEL, IDC_ZD_LABEL})
        ShowOrHide(id, !useObjectDepth);
    EnableItem(IDC_PRESSURE, !useObjectDepth);
    if (useObjectDepth)
        FillDepthList();
    if (view)
        view->InvalidateAll(true);
    if (HasWindow())
        Window()->update();
}

void CColorCut::OnDepthSelected()
{
    const auto* depths = Item<plat::ui::ListBox>(IDC_DEPTHS);
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!depths || !doc || depths->GetCurSel() < 0)
        return;
    // The line reads "<depth>x<passes>"; a line without a leading number gives depth 0.
    const double depth = std::atof(depths->GetText(depths->GetCurSel()).c_str());
    SDoc::FreeList(previewCopy);
    SDoc::FreeList(doc->elements);
    doc->BuildOutputListForDepth(doc->stashList, doc->elements, depth);
    doc->BuildOutputListForDepth(doc->elements, previewCopy, depth);
    doc->UpdateSelectionDisplay(view);
    RedrawView();
    doc->UpdateSelectionDisplay(view);
    UpdateSizeText();
}

// Read without the refusal message: the field changes at every keystroke, and "0." is on its
// way to a number.
void CColorCut::OnToolUpChange()
{
    ReadControlsQuietly();
    RouterToolUpHeight = toolUp;
}

void CColorCut::OnToolDownChange()
{
    ReadControlsQuietly();
    RouterToolDownHeight = toolDown;
}

void CColorCut::OnBitSizeChange()
{
    if (bitSizeTimer != 0)
        return;
    if (!timer_)
        timer_ = std::make_unique<plat::ui::Timer>(BitSizeTimerId, 100, [this](int id) { OnTimer(id); });
    timer_->Start();
    bitSizeTimer = BitSizeTimerId;
}

void CColorCut::OnTimer(int id)
{
    if (id != BitSizeTimerId || static_cast<double>(bitSize) == lastBitSize)
        return;
    bitSize = std::clamp(bitSize, 0.0f, 0.5f);
    if (SDoc* doc = view ? view->GetDocument() : nullptr)
        ApplyBitSize(*doc, static_cast<int32_t>(bitSize * 10000 / 2));
    lastBitSize = bitSize;
    if (timer_)
        timer_->Stop();
    bitSizeTimer = 0;
}
