#include "tools/SToolLut.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "platform/imaging/ImageOps.h"
#include "view/SView.h"

#include <algorithm>

namespace {

namespace imaging = plat::imaging;

// The topmost live picture under the client point, or null.
EBitmap* PictureAt(SView& view, SDoc& document, int32_t x, int32_t y)
{
    for (auto it = document.elements.rbegin(); it != document.elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted == 0 && element->IsBitmap() && element->HitTest(&view, x, y, 0))
            return dynamic_cast<EBitmap*>(element);
    }
    return nullptr;
}

} // namespace

SToolLut::SToolLut(int32_t id) : STool(id) {}

SToolLut::Preview SToolLut::MakePreview(EBitmap& picture)
{
    Preview preview;
    const imaging::Bitmap& image = picture.m_imageData->bitmap;
    const int32_t w = image.width;
    const int32_t h = image.height;
    preview.width = w;
    preview.height = h;
    if (w > PreviewLimit || h > PreviewLimit) {
        const double scale =
            std::max(static_cast<double>(w) / PreviewLimit, static_cast<double>(h) / PreviewLimit);
        preview.width = w / scale;
        preview.height = h / scale;
        if (imaging::CopyBitmap(preview.reduced, image) != imaging::status::Success ||
            imaging::Resample(preview.reduced, static_cast<int32_t>(preview.width),
                              static_cast<int32_t>(preview.height)) != imaging::status::Success)
            imaging::FreeBitmap(preview.reduced);
    }
    if (picture.m_regionFlag != 1 || !picture.m_regionGroup)
        return preview;

    const IRect bounds = picture.GetBoundRect(false);
    const double left = bounds.left, right = bounds.right;
    const double low = std::min(bounds.top, bounds.bottom), high = std::max(bounds.top, bounds.bottom);
    SElem::ElemList clones;
    picture.m_regionGroup->CloneChildrenFlat(clones, false);
    for (const auto& clone : clones) {
        auto* path = dynamic_cast<EPath*>(clone.get());
        if (!path)
            continue;
        if (path->m_closed == 0)
            path->ClosePath();
        Clut::Outline outline;
        for (const IPoint& p : path->m_points) {
            const double column = right != left ? (p.x - left) / (right - left) * preview.width : 0.0;
            const double row = high != low ? (p.y - low) / (high - low) * preview.height : 0.0;
            outline.push_back({static_cast<double>(static_cast<int32_t>(column)),
                               static_cast<double>(static_cast<int32_t>(row))});
        }
        preview.outlines.push_back(std::move(outline));
    }
    return preview;
}

void SToolLut::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // The capture ends before any dialog shows.
    STool::OnLButtonUp(view, dc, flags, x, y);
    SDoc* document = view ? view->GetDocument() : nullptr;
    EBitmap* picture = document ? PictureAt(*view, *document, x, y) : nullptr;

    Clut editor;
    if (!picture) {
        editor.LoadSampleImage();
        editor.DoModal();
        editor.FreeTables();
        return;
    }

    imaging::Bitmap& image = picture->m_imageData->bitmap;
    const int32_t rowOrder = image.viewPerspective;
    {
        Preview preview = MakePreview(*picture);
        const imaging::Bitmap& shown = imaging::IsAllocated(preview.reduced) ? preview.reduced : image;
        editor.SetImageAndRegions(shown, std::move(preview.outlines));
    }
    if (editor.DoModal() == plat::ui::Dialog::IDOK) {
        // One undo level and the modified flag, then the tables on the whole picture.
        if (editor.ApplyToElement(*document, *picture))
            document->InvalidateArea(view, picture->GetBoundRect(false));
        editor.FreeTables();
    }
    // The picture keeps the row order it had.
    if (image.viewPerspective != rowOrder)
        imaging::FlipRowOrder(image);
}
