/*
 * Gives the picture-changing tools their common steps: finding the picture under the mouse,
 * opening the undo level before a change and repainting after it. RowOrderKeeper works by scope,
 * recording the row order when built and restoring it when destroyed. ReducedPreview refers to the
 * picture's own image and adds a smaller copy or scaled region outlines where needed, so that
 * image must outlive it.
 */
#include "tools/SToolBitmap.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "geometry/Rects.h"
#include "platform/imaging/ImageOps.h"
#include "platform/ui/MessageBox.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <algorithm>
#include <cmath>

namespace {

namespace imaging = plat::imaging;

constexpr int IDS_GROUP_INVALID = 2515;         // "Cette opération est invalide sur un groupe ..."
constexpr uint32_t IDS_UNDO_PICTURE_CHANGE = 2418; // "&Annule   Transformation sur l'image\tCtrl+Z"

} // namespace

EBitmap* SToolBitmap::PickBitmap(SView& view, int32_t x, int32_t y)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return nullptr;
    EBitmap* found = nullptr;
    // Each picture hit replaces the one before, so the last in the list wins. The walk cannot stop
    // at the first hit, as a group further on must still cancel the operation.
    for (auto& element : doc->elements) {
        if (element->m_deleted)
            continue;
        if (element->IsBitmap()) {
            if (element->HitTest(&view, x, y, 0))
                found = dynamic_cast<EBitmap*>(element.get());
        } else if (element->IsPicture() && element->HitTest(&view, x, y, 0)) {
            plat::ui::ShowMessage(IDS_GROUP_INVALID, plat::ui::Buttons::Ok);
            return nullptr;
        }
    }
    return found;
}

IPoint SToolBitmap::PixelAt(SView& view, const EBitmap& bitmap, int32_t x, int32_t y)
{
    return bitmap.DocToPixel(view.ClientToDoc({x, y}));
}

// Call it before the pixels are touched, so that the undo state holds the picture as it was.
void SToolBitmap::BeginChange(SView& view, EBitmap& bitmap)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    if (CurrentSettings().bitmapUndoEnabled)
        doc->SaveUndoState(&bitmap, false, IDS_UNDO_PICTURE_CHANGE, true);
    doc->SetModified(true);
}

void SToolBitmap::RepaintElement(SView& view, SElem& element)
{
    const IRect client = view.DocRectToClient(element.GetBoundRect(false));
    view.InvalidateArea(::NormalizedRect(client.left, client.top, client.right, client.bottom), true);
}

// ---- Row order ----------------------------------------------------------------------------------

SToolBitmap::RowOrderKeeper::RowOrderKeeper(EBitmap& bitmap)
    : bitmap_(bitmap), recorded_(bitmap.m_imageData->bitmap.viewPerspective)
{
}

SToolBitmap::RowOrderKeeper::~RowOrderKeeper()
{
    imaging::Bitmap& image = bitmap_.m_imageData->bitmap;
    if (image.viewPerspective == recorded_)
        return;
    // An image without pixels has no rows to turn; only the recorded value is put back.
    if (image.allocated)
        imaging::FlipRowOrder(image);
    image.viewPerspective = recorded_;
}

// ---- Reduced preview ----------------------------------------------------------------------------

SToolBitmap::ReducedPreview::ReducedPreview(EBitmap& bitmap, int32_t limit)
    : source_(bitmap.m_imageData->bitmap)
{
    const int32_t width = source_.width;
    const int32_t height = source_.height;
    // A picture of 2000 by 1000 with limit 500 gives scale 4 and a preview of 500 by 250. One of
    // 250 by 100 gives 0.5 but is not enlarged, so the scale counts only when IsReduced() is true.
    scale_ = std::max(static_cast<double>(width) / limit, static_cast<double>(height) / limit);
    double previewWidth = width;
    double previewHeight = height;
    if ((width > limit || height > limit) && source_.allocated) {
        auto reduced = std::make_unique<imaging::Bitmap>(source_);
        const auto newWidth = static_cast<int32_t>(width / scale_);
        const auto newHeight = static_cast<int32_t>(height / scale_);
        // If resampling fails, the preview size stays the full one, so the outlines still fit what
        // Picture() returns.
        if (imaging::Resample(*reduced, newWidth, newHeight) == imaging::status::Success) {
            reduced_ = std::move(reduced);
            previewWidth = width / scale_;
            previewHeight = height / scale_;
        }
    }
    if (!bitmap.m_regionFlag || !bitmap.m_regionGroup)
        return;
    SElem::ElemList clones;
    bitmap.m_regionGroup->CloneChildrenFlat(clones, false);
    const IRect bounds = bitmap.GetBoundRect(false);
    const double left = bounds.left;
    const double spanX = bounds.right - bounds.left;
    const double low = std::min(bounds.top, bounds.bottom);
    const double spanY = std::max(bounds.top, bounds.bottom) - low;
    regions_ = std::make_unique<EPicture>();
    int32_t index = 0;
    for (auto& clone : clones) {
        clone->m_closed = 1;
        if (auto* path = dynamic_cast<EPath*>(clone.get())) {
            for (IPoint& p : path->m_points) {
                // With left 1000, spanX 4000 and a preview 500 wide, x = 3000 becomes 2000 / 4000
                // * 500 = 250. A span of zero would divide by zero, hence the 0.
                p.x = spanX != 0.0 ? static_cast<int32_t>((p.x - left) / spanX * previewWidth) : 0;
                p.y = spanY != 0.0 ? static_cast<int32_t>((p.y - low) / spanY * previewHeight) : 0;
            }
            path->Recalc(0);
        }
        regions_->InsertChild(index++, std::move(clone));
    }
}

// Defined here, where EPicture is a complete type, as the unique_ptr needs to delete it.
SToolBitmap::ReducedPreview::~ReducedPreview() = default;

std::vector<EPath*> SToolBitmap::ReducedPreview::RegionPaths() const
{
    std::vector<EPath*> paths;
    if (!regions_)
        return paths;
    for (int32_t k = 0; k < regions_->GetChildCount(); ++k)
        if (auto* path = dynamic_cast<EPath*>(regions_->GetChild(k)))
            paths.push_back(path);
    return paths;
}
