// Drawing the shadow. On every surface the pixels under the shadow are taken, the source's
// silhouette is rendered in the complementary colour and subtracted from them, the result is
// painted back and the source is drawn on top: the shadow darkens what lies under it, and on
// white it has exactly its colour.

#include "elements/CShadow.h"

#include "document/elements/SpecialOutput.h"
#include "elements/ElementOwner.h"
#include "elements/ThumbnailUnits.h"
#include "elements/ViewMapping.h"
#include "geometry/GeoMath.h"
#include "geometry/Matrice.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Bitmap.h"
#include "platform/imaging/Combine.h"
#include "platform/imaging/ImageOps.h"
#include "platform/metafile/MetafileDC.h"
#include "settings/ModelSettings.h"

#include <algorithm>
#include <cmath>

namespace imaging = plat::imaging;
namespace gdi = plat::gdi;

namespace {

// Pixels around the shadow rectangle that the silhouette's soft edge may reach.
constexpr int32_t EdgeMargin = 10;

IRect GrownNormalized(const IRect& r, int32_t by)
{
    return NormalizedRect(r.left - by, r.top - by, r.right + by, r.bottom + by);
}

IRect Normal(const IRect& r)
{
    return NormalizedRect(r.left, r.top, r.right, r.bottom);
}

bool Intersect(const IRect& a, const IRect& b, IRect& out)
{
    out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return out.left < out.right && out.top < out.bottom;
}

void Free(imaging::Bitmap& bitmap)
{
    if (imaging::IsAllocated(bitmap))
        imaging::FreeBitmap(bitmap);
}

bool PaintOverPaper(SElem& silhouetteMaker, gdi::Color complement, gdi::DC& dc, const IRect& target);

// Every channel of the picture minus the silhouette's, floored at 0, over the whole picture:
// where the silhouette is black the picture stays, where it has the complementary colour white
// turns into the shadow colour.
void SubtractSilhouette(imaging::Bitmap& picture, const imaging::Bitmap& silhouette)
{
    imaging::Combine(picture, 0, 0, picture.width, picture.height, silhouette, 0, 0,
                     imaging::combine::Subtract);
}

} // namespace

std::unique_ptr<SElem> CShadow::MakeDisplacedCopy(bool recalc)
{
    if (!m_source || m_source->IsBitmap())
        return nullptr;
    std::unique_ptr<SElem> copy = m_source->Clone();
    if (!copy)
        return nullptr;
    const IRect s = SourceBounds();
    copy->Move(s.left, s.top, m_shadowRect.left, m_shadowRect.top);
    if (recalc)
        copy->Recalc(0);
    return copy;
}

std::unique_ptr<SElem> CShadow::MakeOffsetCopy()
{
    std::unique_ptr<SElem> copy = m_source->Clone();
    if (!copy)
        return nullptr;
    const IRect s = SourceBounds();
    const int32_t cx = (s.left + s.right) / 2;
    const int32_t cy = (s.top + s.bottom) / 2;
    copy->Move(cx, cy, cx + m_dx, cy + m_dy);
    return copy;
}

// ---- Hit tests ------------------------------------------------------------------------------------

bool CShadow::HitTest(ViewMapping* view, int32_t x, int32_t y, int32_t unused)
{
    if (!m_source)
        return false;
    if (m_source->HitTest(view, x, y, unused))
        return true;
    std::unique_ptr<SElem> copy = MakeOffsetCopy();
    return copy && copy->HitTest(view, x, y, 0);
}

bool CShadow::ContainsPoint(ViewMapping* view, int32_t x, int32_t y)
{
    if (!m_source)
        return false;
    if (m_source->ContainsPoint(view, x, y))
        return true;
    std::unique_ptr<SElem> copy = MakeOffsetCopy();
    return copy && copy->ContainsPoint(view, x, y);
}

bool CShadow::HitTestSegment(ViewMapping* view, int32_t x, int32_t y, const IRect& clip)
{
    if (!m_source)
        return false;
    if (m_source->HitTestSegment(view, x, y, clip))
        return true;
    std::unique_ptr<SElem> copy = MakeOffsetCopy();
    return copy && copy->HitTestSegment(view, x, y, IRect{});
}

// ---- Screen -----------------------------------------------------------------------------------------

void CShadow::Draw(ViewMapping* view, gdi::DC* dc, const IRect& clip, int32_t rasterOp)
{
    if (!m_source || !view || !dc)
        return;
    if (m_shadowRect.Width() == 0 || m_shadowRect.Height() == 0 || !IsSupportedSource(*m_source))
        return;
    if (view->printing) {
        // A sheet's pixels cannot be read back. A print renders the sheet into the page
        // picture first: its part under this element already holds the shadow darkening what
        // lies under it and the source on top, and is painted in place. A preview (or a print
        // whose picture could not be made) gets the shadow over paper and the source on top.
        if (!PrintPreviewMode && SpecialOutput.valid) {
            const imaging::Bitmap& picture = SpecialOutput.bitmap;
            IRect p;
            if (Intersect(SpecialOutputPixels(Normal(GetBoundRect(false))),
                          IRect{0, 0, picture.width, picture.height}, p)) {
                // The sheet's place of the pixels kept, so that a part cut off at the
                // picture's edge is not stretched over the whole bounds.
                const IRect d = Normal(view->DocRectToClient(SpecialOutputArea(p)));
                const int saved = dc->SaveDC();
                imaging::Paint(*dc, picture, &p, d);
                dc->RestoreDC(saved);
            }
            return;
        }
        std::unique_ptr<SElem> copy = MakeDisplacedCopy(true);
        SElem& silhouetteMaker = copy ? *copy : *m_source;
        const IRect d = GrownNormalized(Normal(view->DocRectToClient(m_shadowRect)), EdgeMargin);
        const int saved = dc->SaveDC();
        PaintOverPaper(silhouetteMaker, ComplementColour(m_shadowColour), *dc, d);
        dc->RestoreDC(saved);
        copy.reset();
        m_source->Draw(view, dc, clip, rasterOp);
        return;
    }
    // The silhouette is made from the displaced copy; a bitmap places its own.
    std::unique_ptr<SElem> copy = MakeDisplacedCopy(true);
    SElem& silhouetteMaker = copy ? *copy : *m_source;
    const IRect r = GrownNormalized(Normal(view->DocRectToClient(m_shadowRect)), EdgeMargin);
    IRect c;
    const bool visible = Intersect(r, Normal(clip), c);
    Free(m_background);
    bool rendered = false;
    // While the cutting panel is open the drawing shows the cut preview: no soft shadow.
    if (visible && !CurrentSettings().WireFrameMode && !view->cutPanelOpen) {
        if (imaging::CreateBitmap(m_background, c.Width(), c.Height(), 24) == imaging::status::Success) {
            if (auto pictureDc = imaging::BitmapDC::Open(m_background)) {
                pictureDc->StretchBlt(0, 0, c.Width(), c.Height(), *dc, c.left, c.top, c.Width(), c.Height());
                pictureDc->Close();
            }
            m_viewScaleX = view->scaleX;
            m_viewScaleY = view->scaleY;
            DropSilhouette();
            rendered = silhouetteMaker.RenderToBitmap(m_silhouette, ComplementColour(m_shadowColour), r, c,
                                                      EdgeMargin, EdgeMargin, 1, view);
        }
    }
    copy.reset();
    if (rendered && imaging::IsAllocated(m_background)) {
        SubtractSilhouette(m_background, m_silhouette);
        imaging::Paint(*dc, m_background, nullptr, c);
    }
    Free(m_background);
    m_source->Draw(view, dc, clip, rasterOp);
    SElem::Draw(view, dc, clip, rasterOp);
}

// ---- Pictures -----------------------------------------------------------------------------------

bool CShadow::DrawThumbnail(int32_t step, imaging::Bitmap& bitmap, gdi::DC* dc, const IRect& area,
                            int32_t offsetX, int32_t offsetY, int32_t fit, int32_t smoothing)
{
    const IRect region = Normal(area);
    if (!m_source || !RectsOverlap(Normal(GetBoundRect(false)), region) || !imaging::IsAllocated(bitmap))
        return false;
    std::unique_ptr<imaging::BitmapDC> ownDc;
    dc = ThumbnailSurface(dc, bitmap, ownDc);
    if (!dc)
        return false;
    double ux = 0.0;
    double uy = 0.0;
    if (!ThumbnailUnits(bitmap, region, fit, ux, uy))
        return false;
    std::unique_ptr<SElem> copy = MakeDisplacedCopy(true);
    SElem& silhouetteMaker = copy ? *copy : *m_source;

    // Device pixels run from the top of the picture, and document y grows upward.
    auto toPixels = [&](const IRect& r) {
        return NormalizedRect(TruncateToInt((r.left - region.left) / ux + offsetX),
                              TruncateToInt(bitmap.height - offsetY - (r.top - region.top) / uy),
                              TruncateToInt((r.right - region.left) / ux + offsetX),
                              TruncateToInt(bitmap.height - offsetY - (r.bottom - region.top) / uy));
    };
    const IRect s = GrownNormalized(toPixels(m_shadowRect), EdgeMargin);
    const IRect g = s;
    bool painted = false;
    imaging::Bitmap work;
    imaging::Bitmap silhouette;
    if (ownDc)
        ownDc->Close(); // the picture's pixels must be current before they are copied
    if (imaging::CopyRect(work, bitmap, g) == imaging::status::Success &&
        silhouetteMaker.RenderToBitmap(silhouette, ComplementColour(m_shadowColour), s, g, EdgeMargin,
                                       EdgeMargin, 1, nullptr)) {
        imaging::ConvertTo24(silhouette);
        SubtractSilhouette(work, silhouette);
        if (ownDc)
            dc = ThumbnailSurface(nullptr, bitmap, ownDc);
        const IRect target{std::max(g.left, 0), std::max(g.top, 0), std::max(g.left, 0) + work.width,
                           std::max(g.top, 0) + work.height};
        painted = dc && imaging::Paint(*dc, work, nullptr, target) == imaging::status::Success;
    } else if (ownDc) {
        dc = ThumbnailSurface(nullptr, bitmap, ownDc);
    }
    Free(silhouette);
    Free(work);
    copy.reset();
    if (painted)
        m_source->DrawThumbnail(step, bitmap, ownDc ? nullptr : dc, area, offsetX, offsetY, fit, smoothing);
    if (ownDc)
        ownDc->Close();
    return painted;
}

// The surfaces that cannot be read back (printers, metafiles) get the shadow over paper:
// the silhouette subtracted from white, which is the shadow colour itself.
namespace {

bool PaintOverPaper(SElem& silhouetteMaker, gdi::Color complement, gdi::DC& dc, const IRect& target)
{
    imaging::Bitmap silhouette;
    imaging::Bitmap paper;
    bool painted = false;
    const IRect place{0, 0, target.Width(), target.Height()};
    if (imaging::CreateBitmap(paper, place.right, place.bottom, 24) == imaging::status::Success &&
        imaging::FillBitmap(paper, 0xFFFFFF) == imaging::status::Success &&
        silhouetteMaker.RenderToBitmap(silhouette, complement, place, place, EdgeMargin, EdgeMargin, 1,
                                       nullptr)) {
        SubtractSilhouette(paper, silhouette);
        painted = imaging::Paint(dc, paper, nullptr, target) == imaging::status::Success;
    }
    Free(silhouette);
    Free(paper);
    return painted;
}

} // namespace

void CShadow::Print(gdi::DC* dc, double scale, const IRect& clip)
{
    if (!m_source || !dc)
        return;
    if (m_shadowRect.Width() != 0 && m_shadowRect.Height() != 0 && IsSupportedSource(*m_source) &&
        scale != 0.0) {
        std::unique_ptr<SElem> copy = MakeDisplacedCopy(false);
        SElem& silhouetteMaker = copy ? *copy : *m_source;
        const IRect d = GrownNormalized(NormalizedRect(TruncateToInt(m_shadowRect.left / scale),
                                             TruncateToInt(m_shadowRect.top / scale),
                                             TruncateToInt(m_shadowRect.right / scale),
                                             TruncateToInt(m_shadowRect.bottom / scale)),
                              EdgeMargin);
        const int saved = dc->SaveDC();
        PaintOverPaper(silhouetteMaker, ComplementColour(m_shadowColour), *dc, d);
        dc->RestoreDC(saved);
    }
    m_source->Print(dc, scale, clip);
}

// A metafile cannot be read back either: what the shadow covers, the drawing under it
// included, is rendered into a picture as a raster export would render it, and that picture
// goes into the metafile over the element's bounds.
void CShadow::DrawForExport(ViewMapping* view, gdi::DC* dc, const IRect&, int32_t)
{
    if (!m_source || !dc || !view || !view->GetDocument() || !IsSupportedSource(*m_source))
        return;
    const IRect bounds = Normal(GetBoundRect(false));
    if (bounds.Width() == 0 || bounds.Height() == 0)
        return;
    // Thousandths of an inch, as the metafile's drawing is.
    const IRect e = NormalizedRect(bounds.left / 10, bounds.top / 10, bounds.right / 10, bounds.bottom / 10);
    // The picture has the export device's resolution, kept to what a page picture can hold.
    constexpr int32_t MostDotsPerInch = 300;
    constexpr double MostPixels = 40e6;
    double dpi = std::clamp(dc->GetDeviceCaps().pixelsPerInchX, 1, MostDotsPerInch);
    const double inches = double(bounds.Width()) * bounds.Height() / 1e8;
    if (inches * dpi * dpi > MostPixels)
        dpi = std::max(1.0, std::floor(std::sqrt(MostPixels / inches)));
    const int32_t resolution = static_cast<int32_t>(dpi);
    const int32_t width = std::max(1, static_cast<int32_t>(std::ceil(bounds.Width() * dpi / 10000.0)));
    const int32_t height = std::max(1, static_cast<int32_t>(std::ceil(bounds.Height() * dpi / 10000.0)));
    imaging::Bitmap picture;
    if (imaging::CreateBitmap(picture, width, height, 24) != imaging::status::Success)
        return;
    picture.xResolution = picture.yResolution = resolution;
    imaging::FillBitmap(picture, 0xFFFFFF);
    if (ElementOwner(view->GetDocument()).RenderSelectionToImage(nullptr, picture, bounds, 0, 0)) {
        if (auto* metafile = dynamic_cast<plat::metafile::MetafileDC*>(dc)) {
            metafile->StretchPicture(plat::Rect{e.left, e.top, e.right, e.bottom}, picture.width, picture.height,
                                     picture.data, static_cast<std::size_t>(picture.bytesPerLine));
        } else {
            const int saved = dc->SaveDC();
            imaging::Paint(*dc, picture, nullptr, e);
            dc->RestoreDC(saved);
        }
    }
    Free(picture);
}

// ---- Tracker ---------------------------------------------------------------------------------------

void CShadow::DrawTrackerPreview(gdi::DC* dc, const Matrice& tracker, int32_t a, int32_t b, int32_t boxFlag,
                                 int32_t d)
{
    if (!m_source || !dc)
        return;
    const int saved = dc->SaveDC();
    const gdi::BrushRecord previous = dc->SelectBrush({gdi::brush::Solid, 0x404040, 0});
    if (m_source->IsPath() || m_source->IsBitmap()) {
        if (std::unique_ptr<SElem> copy = MakeOffsetCopy()) {
            copy->DrawTrackerOutline(nullptr, false, dc);
            copy->DrawTrackerPreview(dc, tracker, a, b, boxFlag, d);
        }
    } else if (ViewMapping* view = ActiveViewMapping()) {
        auto transform = [&tracker](int32_t x, int32_t y) {
            return IPoint{TruncateToInt(tracker.m00 * x + tracker.m01 * y + tracker.m02),
                          TruncateToInt(tracker.m10 * x + tracker.m11 * y + tracker.m12)};
        };
        const IPoint p1 = transform(m_shadowRect.left, m_shadowRect.top);
        const IPoint p2 = transform(m_shadowRect.right, m_shadowRect.bottom);
        const IRect client = Normal(view->DocRectToClient(NormalizedRect(p1.x, p1.y, p2.x, p2.y)));
        dc->Rectangle(client.left, client.top, client.right, client.bottom);
    }
    if (m_source->IsSelected()) {
        dc->SelectBrush({gdi::brush::Solid, 0x808080, 0});
        m_source->DrawTrackerPreview(dc, tracker, a, b, boxFlag, d);
    }
    dc->SelectBrush(previous);
    dc->RestoreDC(saved);
}
