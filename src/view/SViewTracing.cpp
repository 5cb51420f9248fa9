// The commands that draw the selection into a picture and trace the picture back into paths:
// "Double ligne" (outlines on both sides of every stroke) and the cutting conversion that
// turns pen widths, overlaps and fills into plain outlines as they look on screen.

#include "view/SView.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "generated/CommandIds.h"
#include "geometry/GeoMath.h"
#include "pathops/view/SetQualite.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"
#include "platform/settings/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <algorithm>
#include <memory>

namespace {

namespace imaging = plat::imaging;

constexpr int IDS_NOTHING_SELECTED = 2442; // "Aucun élément en sélection!"

// The cutting conversion draws the selection with its largest side at quality x 8 inches.
constexpr double ConversionSide = 80000.0;
constexpr int32_t ConversionResolution = 300;
constexpr int32_t ConversionBorder = 10;
// How far right of what they come from the traced results land.
constexpr int32_t DoubleLineGap = 1000;
constexpr int32_t ConversionGap = 10000;

bool IsEmpty(const IRect& r)
{
    return r.right <= r.left || r.bottom <= r.top ||
           (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
}

int32_t LargestSelectedPenWidth(SDoc& doc)
{
    int32_t largest = 0;
    for (auto& element : doc.elements)
        if (!element->m_deleted && element->IsSelected() && element->IsPath())
            largest = std::max(largest, element->GetPenWidth());
    return largest;
}

// Suspends the painting of the view until the end of the scope, then repaints it whole.
class PaintPause {
public:
    explicit PaintPause(SView& view) : view_(view), was_(view.paintSuspended) { view_.paintSuspended = true; }
    ~PaintPause()
    {
        view_.paintSuspended = was_;
        view_.InvalidateAll(true);
    }

private:
    SView& view_;
    bool was_;
};

} // namespace

std::unique_ptr<EBitmap> SView::DoubleLinePicture(int32_t dpi)
{
    SDoc& doc = *m_doc;
    const IRect bounds = doc.GetSelectionBounds(false, 0, false);
    if (IsEmpty(bounds))
        return nullptr;
    const double penPixels = LargestSelectedPenWidth(doc) / 10000.0 * dpi;
    const auto margin = static_cast<int32_t>(penPixels + 12.0);
    const int32_t width = RoundToInt((bounds.right - bounds.left) / 10000.0 * dpi + 2.0 * margin);
    const int32_t height = RoundToInt((bounds.bottom - bounds.top) / 10000.0 * dpi + 2.0 * margin);
    auto picture = std::make_unique<EBitmap>();
    imaging::Bitmap& image = picture->m_imageData->bitmap;
    if (!imaging::SizeAllowed(width, height, 24) ||
        imaging::CreateBitmap(image, width, height, 24) != imaging::status::Success)
        return nullptr;
    imaging::SetResolution(image, dpi, dpi);
    if (imaging::FillBitmap(image, doc.pageColour) != imaging::status::Success ||
        !doc.RenderSelectionToImage(this, image, bounds, margin, margin) ||
        imaging::ChangeDepth(image, 1, 0, 2) != imaging::status::Success)
        return nullptr;
    picture->m_imageData->imagePixelSize = {image.width, image.height};
    const int32_t grow = RoundToInt(static_cast<double>(margin) / (dpi == 0 ? 100 : dpi) * 10000.0);
    const IRect grown{bounds.left - grow, bounds.top - grow, bounds.right + grow, bounds.bottom + grow};
    picture->SetPlacementRect(grown);
    picture->Select(true);
    picture->Move(grown.left, grown.top, grown.right + DoubleLineGap, grown.top);
    picture->Recalc(1);
    return picture;
}

void SView::OnDoubleLine()
{
    if (!m_doc)
        return;
    plat::Profile& profile = plat::Profile::Application();
    int32_t resolution = profile.GetInt("Preference", "CenterLineResolution", 100);
    if (!ViewWindowHost::Get().AskTracingResolution(resolution))
        return;
    profile.WriteInt("Preference", "CenterLineResolution", resolution);
    plat::ui::WaitCursor wait;
    std::unique_ptr<EBitmap> picture = DoubleLinePicture(resolution);
    if (!picture)
        return;
    ToolService::Get().TracePicture(this, picture.get(), false, true, true);
}

void SView::OnCutConversion()
{
    if (!m_doc)
        return;
    SDoc& doc = *m_doc;
    // The smallest selected element is the first thing the conversion looks at: none means
    // there is nothing to convert.
    if (doc.FindSmallestSelected() == IRect{}) {
        plat::ui::ShowMessage(IDS_NOTHING_SELECTED);
        return;
    }
    doc.SetAllTags();
    doc.TagSelection();
    plat::Profile& profile = plat::Profile::Application();
    SetQualite dialog;
    dialog.m_overlap = profile.GetInt("Preference", "UseSuperposition", 0) != 0 ? 1 : 0;
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    const IRect source = doc.GetSelectionBounds(false, 0, false);
    if (IsEmpty(source))
        return;
    PaintPause pause(*this);
    plat::ui::WaitCursor wait;

    const int32_t side = std::max(source.right - source.left, source.bottom - source.top);
    const double factor = dialog.m_quality * ConversionSide / (side == 0 ? 1 : side);
    const bool scaled = factor > 0.001;
    if (scaled)
        doc.RescaleSelection(factor, true);
    std::unique_ptr<EBitmap> picture = SelectionToBitmap(false, ConversionResolution, ConversionResolution,
                                                         ConversionBorder, ConversionBorder, 24, false);
    if (!picture || !ToolService::Get().CanTracePictures()) {
        // Nothing was traced: the sources get their own size back.
        if (scaled)
            doc.RescaleSelection(1.0 / factor, true);
        return;
    }
    // The traced paths alone make the selection that is scaled back and moved.
    doc.DeselectAllElements();
    ToolService::Get().TracePicture(this, picture.get(), true, false, false);
    doc.RecomputeSelectionKinds(doc.elements);
    if (doc.HasSelection()) {
        if (scaled)
            doc.RescaleSelection(1.0 / factor, true);
        const IRect traced = doc.GetSelectionBounds(false, 0, false);
        doc.MoveSelection(traced.left, std::max(traced.top, traced.bottom), source.right + ConversionGap,
                          std::max(source.top, source.bottom), true);
        if (dialog.m_overlap)
            doc.ColorNestedPaths();
    }
    profile.WriteInt("Preference", "UseSuperposition", dialog.m_overlap ? 1 : 0);
    doc.RestoreSelectionFromTags();
    if (scaled)
        doc.RescaleSelection(1.0 / factor, true);
}

void SView::RegisterTracingCommands()
{
    AddCommandOnce(
        cmd::DoubleLine, [this] { OnDoubleLine(); }, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
    AddCommandOnce(
        cmd::CutConversion, [this] { OnCutConversion(); }, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}
