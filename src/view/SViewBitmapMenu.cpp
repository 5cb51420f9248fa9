// The Bitmap menu: the selection turned into a new picture, the selected pictures resampled in
// place or as copies, and their contrast adjusted around the mean level.

#include "document/SDoc.h"
#include "elements/DocumentHost.h"
#include "elements/EBitmap.h"
#include "generated/CommandIds.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/ImageOps.h"
#include "platform/settings/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WaitCursor.h"
#include "view/PictureExport.h"
#include "view/SView.h"
#include "view/ViewTools.h"
#include "view/ViewWindowHost.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

namespace imaging = plat::imaging;

// The reduction prompt uses this caption too: there the factor divides the picture's sides, in the
// enlargements it multiplies them.
constexpr int IDS_INTERPOLATION_FACTOR = 2546; // "Interpolation de l'image"
constexpr int IDS_HISTOGRAM_PERCENT = 2580;    // "Calibration de l'histogramme en %."
constexpr uint32_t IDS_UNDO_PICTURE = 2418;    // "&Annule   Transformation sur l'image\tCtrl+Z"
constexpr uint32_t IDS_GROUP_NEEDS_UNGROUPING = 2515; // "Cette opération est invalide sur un groupe ..."

// Resolution and borders of the monochrome picture made for the import code.
constexpr int32_t MonochromeResolution = 300;
// In pixels: 30 at 300 per inch is a tenth of an inch, or 1000 document units on each side.
constexpr int32_t MonochromeBorder = 30;

// A rectangle without width or height counts as nothing, and so does one with its sides swapped:
// left 100 and right 100 is nothing whatever the height.
bool IsNothing(const IRect& r)
{
    return r.right <= r.left || r.bottom <= r.top ||
           (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0);
}

// The border in document units; a resolution of 0 counts as 100 pixels per inch.
int32_t BorderUnits(int32_t border, int32_t resolution)
{
    // The cast comes before the division, which in integers would turn 30 / 300 into 0. With a
    // resolution of 0, a border of 30 gives 3000 units.
    return RoundToInt(static_cast<double>(border) / (resolution == 0 ? 100 : resolution) * 10000.0);
}

// The selected pictures that are not deleted, in page order. A selected group is refused with
// the message, once, when `refuseGroups`.
std::vector<EBitmap*> SelectedPictures(SDoc& doc, bool refuseGroups)
{
    // The pointers stay owned by the document. Callers walk this list and not the page itself, so
    // the copies they add meanwhile neither disturb the loop nor get processed in their turn.
    std::vector<EBitmap*> pictures;
    bool groupSeen = false;
    for (auto& element : doc.elements) {
        if (element->m_deleted || !element->IsSelected())
            continue;
        // IsPicture() is what marks a group here, and it is tested first: an element that answers
        // true is never collected. The plain pictures are found by their type.
        if (element->IsPicture())
            groupSeen = true;
        else if (auto* picture = dynamic_cast<EBitmap*>(element.get()))
            pictures.push_back(picture);
    }
    // The message does not stop the command: selected pictures outside the group are still
    // returned and worked on.
    if (groupSeen && refuseGroups)
        plat::ui::ShowMessage(IDS_GROUP_NEEDS_UNGROUPING, plat::ui::Buttons::Ok);
    return pictures;
}

// The number the prompt gives, or nothing when the user cancels.
std::optional<double> AskNumber(int caption, double initial)
{
    double value = initial;
    if (!DocumentHost::Get().AskNumber(plat::ui::LoadString(caption), value))
        return std::nullopt;
    return value;
}

// The enlargement the user asks for; nothing on Cancel or for a factor of 1 or less.
std::optional<double> AskEnlargement()
{
    // A factor of 1.5 passes; 1 and 0.5 end the command just as Cancel does.
    const std::optional<double> answer = AskNumber(IDS_INTERPOLATION_FACTOR, 2.0);
    if (!answer || *answer <= 1.0)
        return std::nullopt;
    return answer;
}

} // namespace

// Renders the selection into a 24-bit picture, lowers its depth if asked, and either adds it to
// the document or returns a copy of it. The result is null when the picture was added as well as
// when none was made, so a caller that adds must find out in another way, as
// SelectionToMonochromeBitmap does with the element count.
std::unique_ptr<EBitmap> SView::SelectionToBitmap(bool addToDocument, int32_t resolutionX,
                                                  int32_t resolutionY, int32_t borderX, int32_t borderY,
                                                  int32_t bitsPerPixel, bool clearSelection)
{
    if (!m_doc)
        return nullptr;
    SDoc& doc = *m_doc;
    const IRect bounds = doc.GetSelectionBounds(true, 1, true);
    if (IsNothing(bounds))
        return nullptr;
    doc.HideTracker(this);

    std::unique_ptr<EBitmap> result;
    // The work sits in a lambda so that each failure leaves only the lambda: the selection and the
    // tracker hidden above are still restored after it.
    const auto make = [&]() -> bool {
        auto picture = std::make_unique<EBitmap>();
        // Sized in 64 bits: a large resolution must be refused, not wrapped round.
        const int64_t width = PictureSide(int64_t{bounds.right} - bounds.left, resolutionX, borderX);
        const int64_t height = PictureSide(int64_t{bounds.bottom} - bounds.top, resolutionY, borderY);
        imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        // The tests run from left to right: the sides are narrowed to 32 bits only once
        // SizeAllowed has accepted them.
        if (width < 1 || height < 1 || !imaging::SizeAllowed(width, height, 24) ||
            imaging::CreateBitmap(bitmap, static_cast<int32_t>(width), static_cast<int32_t>(height), 24) !=
                imaging::status::Success)
            return false;
        imaging::SetResolution(bitmap, resolutionX, resolutionY);
        plat::Profile& profile = plat::Profile::Application();
        // Remembered as soon as the bitmap exists, so the settings are kept even if a later step
        // fails.
        profile.WriteInt("Preference", "LastExportResolutionX", resolutionX);
        profile.WriteInt("Preference", "LastExportResolutionY", resolutionY);
        profile.WriteInt("Preference", "LastExportBordureX", borderX);
        profile.WriteInt("Preference", "LastExportBordureY", borderY);
        profile.WriteInt("Preference", "LastExportBitPerPixel", bitsPerPixel);
        if (imaging::FillBitmap(bitmap, doc.pageColour) != imaging::status::Success)
            return false;
        if (bitmap.viewPerspective == imaging::perspective::BottomLeft &&
            imaging::FlipRowOrder(bitmap) != imaging::status::Success)
            return false;
        if (!doc.RenderSelectionToImage(this, bitmap, bounds, borderX, borderY))
            return false;
        // Drawing is done in 24 bits and the depth lowered afterwards. Only depths below 16 are
        // converted; a request for 16 leaves the picture at 24.
        if (bitsPerPixel < 16 &&
            imaging::ChangeDepth(bitmap, bitsPerPixel, 0, 256) != imaging::status::Success)
            return false;
        picture->m_imageData->imagePixelSize = {bitmap.width, bitmap.height};

        const int32_t growX = BorderUnits(borderX, resolutionX);
        const int32_t growY = BorderUnits(borderY, resolutionY);
        const IRect grown{bounds.left - growX, bounds.top - growY, bounds.right + growX,
                          bounds.bottom + growY};
        // The placement takes in the border that the pixels include, which keeps the drawing at
        // its own scale: bounds from 0 to 20000 with 1000 units of border become -1000 to 21000.
        picture->SetPlacementRect(grown);
        if (clearSelection)
            doc.DeselectAllElements();
        picture->Select(true);
        picture->m_imageData->sourceText = "Rip";
        // The new picture lands a tenth of an inch to the right of what it shows.
        picture->Move(grown.left, grown.top, grown.right + 1000, grown.top);
        picture->Recalc(1);

        if (addToDocument) {
            picture->Select(true);
            // Read before the move below, after which the local pointer is null.
            const IRect area = picture->GetBoundRect(false);
            doc.AddElement(std::move(picture), true);
            doc.InvalidateArea(this, area);
        } else {
            // Ownership passes from the base pointer to the result only when the cast succeeds;
            // otherwise the clone is freed here and the result stays null.
            std::unique_ptr<SElem> clone = picture->Clone();
            if (auto* copy = dynamic_cast<EBitmap*>(clone.get())) {
                clone.release();
                result.reset(copy);
            }
        }
        return true;
    };
    // Reached on success and on failure alike. The kinds are counted again because the lambda may
    // have changed the selection.
    const bool made = make();
    doc.RecomputeSelectionKinds(doc.elements);
    doc.RefreshSelection(this);
    auto dc = CreateClientDC();
    doc.DrawTrackerXor(dc.get());
    return made ? std::move(result) : nullptr;
}

// Adds a one-bit picture of the selection and marks the topmost selected element as deleted. The
// other selected elements stay on the page.
bool SView::SelectionToMonochromeBitmap()
{
    if (!m_doc)
        return false;
    // The element on top of the selection, found before the new picture joins the page.
    SElem* top = nullptr;
    for (auto& element : m_doc->elements)
        if (!element->m_deleted && element->IsSelected())
            top = element.get();
    // The picture added is not returned, so a grown element count is the sign that it was made.
    const std::size_t before = m_doc->elements.size();
    SelectionToBitmap(true, MonochromeResolution, MonochromeResolution, MonochromeBorder, MonochromeBorder, 1,
                      false);
    // The drawing the picture replaces stays when no picture was made.
    if (m_doc->elements.size() == before)
        return false;
    if (top) {
        top->m_deleted = 1;
        top->Select(false);
        m_doc->RecomputeSelectionKinds(m_doc->elements);
    }
    return true;
}

// The reduced pictures are added as copies and their sources stay. An answer below 1 is raised to
// 1, so the command never enlarges.
void SView::OnReduceBitmaps()
{
    if (!m_doc || m_doc->elements.empty())
        return;
    if (const std::optional<double> factor = AskNumber(IDS_INTERPOLATION_FACTOR, 2.0))
        ReduceSelectedBitmaps(std::max(*factor, 1.0), false);
}

// The bounds are tested before the dialog, so nobody is asked for settings when there is nothing
// to convert.
void SView::OnConvertSelectionToBitmap()
{
    if (!m_doc || IsNothing(m_doc->GetSelectionBounds(true, 1, true)))
        return;
    m_doc->HideTracker(this);
    ViewWindowHost::PictureSettings picture;
    if (!ViewWindowHost::Get().AskPictureSettings(picture)) {
        // The tracker hidden for the dialog comes back.
        m_doc->RefreshSelection(this);
        return;
    }
    SelectionToBitmap(true, static_cast<int32_t>(picture.resolutionX),
                      static_cast<int32_t>(picture.resolutionY), picture.borderX, picture.borderY,
                      picture.bitsPerPixel, false);
}

void SView::OnInterpolateBitmaps()
{
    if (!m_doc || m_doc->elements.empty())
        return;
    const std::optional<double> enlargement = AskEnlargement();
    if (!enlargement)
        return;
    const double factor = *enlargement;
    SDoc& doc = *m_doc;
    doc.HideTracker(this);
    bool levelOpen = false;
    // Groups are passed over without a message here, unlike in OnEnlargeBitmaps.
    for (EBitmap* picture : SelectedPictures(doc, false)) {
        imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        // Fractions are cut off: 101 pixels at a factor of 1.5 become 151.
        const int32_t width = TruncateToInt(bitmap.width * factor);
        const int32_t height = TruncateToInt(bitmap.height * factor);
        // Resampled aside first: a picture the kit cannot enlarge stays as it was, with no
        // undo step for it.
        imaging::Bitmap resampled = bitmap;
        if (imaging::Resample(resampled, width, height) != imaging::status::Success)
            continue;
        const IRect before = picture->GetBoundRect(false);
        // The in-place change is a change of the drawing: it can be taken back and marks the
        // document.
        doc.SaveUndoState(picture, false, IDS_UNDO_PICTURE, !levelOpen);
        // Set at the first picture that is really changed, so the last argument above is true once
        // and false for the pictures after it.
        levelOpen = true;
        bitmap = std::move(resampled);
        const IRect& b = picture->m_bounds;
        // The top left corner stays in place and the sides grow from it: 1000 to 3000 at a factor
        // of 1.5 becomes 1000 to 4000.
        const IRect grown = NormalizedRect(b.left, b.top, b.left + TruncateToInt((b.right - b.left) * factor),
                                           b.top + TruncateToInt((b.bottom - b.top) * factor));
        picture->ResizeToRect(grown.left, grown.top, grown.right, grown.bottom, factor, factor, 0);
        picture->Recalc(1);
        picture->m_imageData->imagePixelSize = {width, height};
        doc.SetModified(true);
        // The area from before the change is joined in, so both the old and the new place are
        // repainted.
        doc.InvalidateArea(this, UnionRects(before, picture->GetBoundRect(false)));
    }
    doc.RefreshSelection(this);
}

void SView::OnEnlargeBitmaps()
{
    if (!m_doc || m_doc->elements.empty())
        return;
    const std::optional<double> enlargement = AskEnlargement();
    if (!enlargement)
        return;
    const double factor = *enlargement;
    SDoc& doc = *m_doc;
    bool first = true;
    for (EBitmap* source : SelectedPictures(doc, true)) {
        const imaging::Bitmap& bitmap = source->m_imageData->bitmap;
        // A result under two pixels on either side is not made: a single pixel at 1.5 stays 1 and
        // is skipped.
        if (TruncateToInt(bitmap.width * factor) < 2 || TruncateToInt(bitmap.height * factor) < 2)
            continue;
        std::unique_ptr<EBitmap> copy;
        {
            // The block limits the wait cursor to the computing of the copy.
            plat::ui::WaitCursor wait;
            copy = source->CreateScaledCopy(factor);
        }
        if (!copy)
            continue;
        const IRect area = copy->GetBoundRect(false);
        doc.AddElement(std::move(copy), first);
        first = false;
        doc.InvalidateArea(this, area);
    }
}

void SView::OnHistogramCalibration()
{
    if (!m_doc)
        return;
    // The answer is limited and scaled below: 50 becomes 500, and -250 is held to -100 and becomes
    // -1000.
    const std::optional<double> answer = AskNumber(IDS_HISTOGRAM_PERCENT, 50.0);
    if (!answer)
        return;
    SDoc& doc = *m_doc;
    // The kit takes tenths of a percent, from -1000 to 1000.
    const auto change = static_cast<int32_t>(std::clamp(*answer, -100.0, 100.0) * 10.0);
    doc.SetModified(true);
    plat::ui::WaitCursor wait;
    IRect area{};
    bool levelOpen = false;
    for (EBitmap* picture : SelectedPictures(doc, true)) {
        // The contrast is tried on a copy, so a picture that fails keeps its pixels and gets no
        // undo entry. The state is saved before the new pixels replace the old.
        imaging::Bitmap adjusted = picture->m_imageData->bitmap;
        if (imaging::HistogramContrast(adjusted, change) != imaging::status::Success)
            continue;
        doc.SaveUndoState(picture, false, IDS_UNDO_PICTURE, !levelOpen);
        levelOpen = true;
        picture->m_imageData->bitmap = std::move(adjusted);
        const IRect bounds = picture->GetBoundRect(false);
        area = UnionRects(area, bounds);
    }
    // With no picture changed the area is still empty and nothing is repainted.
    if (!IsNothing(area))
        doc.InvalidateArea(this, area);
}

void SView::OnPictureSeeOnScreen()
{
    if (!m_doc)
        return;
    std::vector<ViewWindowHost::ShownPicture> shownPictures;
    // Walked from the end of the list, so the topmost picture is handed over first.
    for (auto it = m_doc->elements.rbegin(); it != m_doc->elements.rend(); ++it) {
        auto* picture = dynamic_cast<EBitmap*>(it->get());
        if (!picture || picture->m_deleted || !picture->IsSelected())
            continue;
        const imaging::Bitmap& bitmap = picture->m_imageData->bitmap;
        const IRect bounds = picture->GetBoundRect(false);
        // The size comes from the placement on the page and not from the pixel count: 20000 units
        // at 300 pixels per inch are shown 600 pixels wide.
        const auto width = static_cast<int32_t>((bounds.right - bounds.left) / 10000.0 *
                                                imaging::GetXResolution(bitmap));
        const auto height = static_cast<int32_t>((bounds.bottom - bounds.top) / 10000.0 *
                                                 imaging::GetYResolution(bitmap));
        const IRect shown = NormalizedRect(0, 0, width, height);
        // The region group is passed on only while the flag is 1; otherwise the window gets null,
        // even if a group is set.
        EPicture* region = picture->m_regionFlag == 1 ? picture->m_regionGroup : nullptr;
        shownPictures.push_back({&bitmap, shown, region});
    }
    if (!shownPictures.empty())
        ViewWindowHost::Get().ShowPictures(shownPictures);
}

void SView::OnPhotoCutTool()
{
    // While the Contour Cut window is up every click of the tool is a contour trace.
    ViewWindowHost::Get().HideContourCutWindow();
    SelectTool(tool::BitmapTakeColour);
    ToolService::Get().StartPhotoCutMode();
}

void SView::RegisterBitmapMenuCommands()
{
    On(cmd::PhotoCut, [this] { OnPhotoCutTool(); });
    OnUpdate(cmd::PhotoCut, [this](plat::ui::CommandUI& ui) {
        // Any picture on the page that is not deleted enables the tool; it need not be selected.
        bool picture = false;
        if (m_doc)
            for (const auto& element : m_doc->elements)
                picture = picture || (!element->m_deleted && element->IsBitmap());
        ui.Enable(picture);
        ui.SetCheck(ToolService::Get().InPhotoCutMode() ? 1 : 0);
    });
    On(cmd::SeeOnScreen, [this] { OnPictureSeeOnScreen(); });
    OnUpdate(cmd::SeeOnScreen,
             [this](plat::ui::CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelectedBitmap()); });
    On(cmd::Reduction, [this] { OnReduceBitmaps(); });
    On(cmd::ColourCalibration, [this] { SelectTool(tool::LookupTable); });
    On(cmd::ConvertToPicture, [this] { OnConvertSelectionToBitmap(); });
    OnUpdate(cmd::ConvertToPicture,
             [this](plat::ui::CommandUI& ui) { ui.Enable(m_doc && m_doc->HasSelection()); });
    On(cmd::Interpolation, [this] { OnInterpolateBitmaps(); });
    On(cmd::Average, [this] { OnEnlargeBitmaps(); });
    On(cmd::HistogramCalibration, [this] { OnHistogramCalibration(); });
    // These stay enabled without a selection. The handlers that change pictures then find an empty
    // list after their prompt and leave the pictures alone.
    for (const int id : {cmd::Reduction, cmd::Interpolation, cmd::Average, cmd::HistogramCalibration,
                         cmd::ColourCalibration})
        OnUpdate(id, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}

