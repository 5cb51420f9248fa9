/*
 * Retouches or softens the pixels of a picture element directly under the mouse. In Retouch a
 * first press picks a source spot; later strokes copy that spot into patch and blend it into the
 * destination with brushImage as the weights, the source moving along with the brush. In Soften a
 * press picks the picture and builds a disc mask, and moves and the release smooth the square
 * under the pointer. Both modes share patch, brushImage and sourceRect, but sourceRect holds
 * picture pixels in Retouch and client coordinates in Soften. Outlines are removed by drawing them
 * again at the old place, so that must happen before the state behind them changes.
 */
#include "tools/SToolCorrectVisual.h"

#include "document/SDoc.h"
#include "elements/EBitmap.h"
#include "platform/imaging/Combine.h"
#include "platform/imaging/ImageOps.h"
#include "platform/settings/Profile.h"
#include "settings/ModelSettings.h"
#include "tools/CDlgAdoucir.h"
#include "tools/SDlgGetReal.h"
#include "tools/SToolSel.h"
#include "view/SView.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

namespace gdi = plat::gdi;
namespace imaging = plat::imaging;

constexpr const char* RetouchSection = "Preference";
constexpr uint32_t InsertKey = 45;
constexpr gdi::Color MarkerColour = gdi::MakeColor(128, 0, 0);

IRect Normalised(const IRect& r)
{
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

// The right and bottom edges are outside: a rectangle from 0 to 10 contains 9 but not 10.
bool Contains(const IRect& r, IPoint p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The picture as the retouch works on it: 24 bits a pixel.
void PrepareTo24(EBitmap& bitmap)
{
    // Stamp blends three 8-bit channels, hence the fixed depth. A picture without pixels, or
    // already at 24 bits, is left as it is.
    const imaging::Bitmap& image = bitmap.m_imageData->bitmap;
    if (!imaging::IsAllocated(image) || image.bitsPerPixel == 24)
        return;
    if (image.bitsPerPixel < 16)
        bitmap.ChangeBitsPerPixel(24, 4);
    else
        bitmap.ChangeBitsPerPixel(24, image.colorOrder == imaging::order::Bgr ? 4 : 0);
}

// One channel byte of a blend of `s` over `d` with the weight w (0 ... 1).
uint32_t Blend(gdi::Color s, gdi::Color d, int shift, double w)
{
    // The result is put back at its own shift so the three channels can be joined with OR. Source
    // 200 over 100 with weight 0.25 gives 50 + 75 = 125; fractions are cut off.
    const double sv = (s >> shift) & 0xFF;
    const double dv = (d >> shift) & 0xFF;
    return static_cast<uint32_t>(sv * w + dv * (1.0 - w)) << shift;
}

} // namespace

SToolCorrectVisual::SToolCorrectVisual(int32_t id) : SToolBitmap(id) {}

SToolCorrectVisual::~SToolCorrectVisual()
{
    imaging::FreeBitmap(patch);
    imaging::FreeBitmap(brushImage);
    // At the program's end the windows are already gone with the application: nothing of the
    // panel can be closed any more.
    if (!QCoreApplication::instance()) {
        (void)dialog.release();
        (void)closedDialog_.release();
        return;
    }
    // Only a panel still open is saved here; ReleaseImages has already saved the one it moved to
    // closedDialog_.
    if (dialog)
        dialog->SaveValues();
}

// ---- Settings ---------------------------------------------------------------------------------

void SToolCorrectVisual::OpenSettings(SView* v, int32_t newMode)
{
    const plat::Profile& profile = plat::Profile::Application();
    const int32_t half = profile.GetInt(RetouchSection, RetouchSizeKey, 5);
    halfSize = {half, half};
    // No spot is picked yet: the first press in Retouch places the real rectangle and builds the
    // brush again to its size.
    sourceRect = Normalised({0, 0, half, half});
    quality = profile.GetInt(RetouchSection, QualityKey, 3);
    dimension = profile.GetInt(RetouchSection, DimensionKey, 9);

    imaging::FreeBitmap(patch);
    imaging::FreeBitmap(brushImage);

    // The panel has one size field for two meanings: the full side of the square in Soften, half
    // the side in Retouch, where quality is shown as 0.
    const int32_t shownSize = newMode == Soften ? dimension : halfSize.x;
    const int32_t shownQuality = newMode == Soften ? quality : 0;
    if (dialog) {
        dialog->Update(newMode, shownSize, shownQuality);
    } else {
        dialog = std::make_unique<CDlgAdoucir>(v);
        dialog->Open(newMode, shownSize, shownQuality);
    }
    if (newMode == Retouch)
        CreateBrushImage();

    mode = newMode;
    sourceSet = painting = sourceDrag = fixedSource = 0;
    view = v;
}

// May be called again without a panel: then only the images and flags are reset. The mode falls
// back to Retouch whatever it was before.
void SToolCorrectVisual::ReleaseImages()
{
    imaging::FreeBitmap(patch);
    imaging::FreeBitmap(brushImage);
    if (dialog) {
        dialog->SaveValues();
        // The panel may be the caller (its Esc): it is deleted at the next release or with the tool.
        closedDialog_ = std::move(dialog);
    }
    imageOpen = 0;
    painting = sourceSet = fixedSource = 0;
    mode = Retouch;
}

// Builds the weights that Stamp reads: white in the centre takes the source fully, black at the
// rim keeps the destination. The size comes from sourceRect, so PlaceSourceRect must run first
// after a change of halfSize. If creation fails, brushImage stays empty and Stamp blends nothing.
void SToolCorrectVisual::CreateBrushImage()
{
    imaging::FreeBitmap(brushImage);
    const IRect r = Normalised(sourceRect);
    const int32_t width = r.right - r.left;
    const int32_t height = r.bottom - r.top;
    if (imaging::CreateBitmap(brushImage, width, height, 24, imaging::order::Bgr,
                              imaging::perspective::BottomLeft) != imaging::status::Success)
        return;
    imaging::FillBitmap(brushImage, gdi::MakeColor(0, 0, 0));
    imaging::GradientFill(brushImage, {0, 0, width, height}, gdi::MakeColor(0, 0, 0),
                          gdi::MakeColor(255, 255, 255), 256, imaging::gradient::EllipseToCentre);
}

// ---- Drawing on the view -------------------------------------------------------------------------

bool SToolCorrectVisual::InDocument(SView* v, const EBitmap* bitmap) const
{
    // Only the addresses are compared and the bitmap is never read, so a held pointer can be
    // tested here even after its element has left the document. Callers do this before they use
    // source.
    SDoc* document = v ? v->GetDocument() : nullptr;
    if (!document || !bitmap)
        return false;
    for (const auto& element : document->elements)
        if (element.get() == bitmap)
            return true;
    return false;
}

IRect SToolCorrectVisual::ClientRectOf(SView* v, const EBitmap& bitmap, const IRect& pixels) const
{
    const IPoint first = bitmap.PixelToDoc({pixels.left, pixels.top});
    const IPoint second = bitmap.PixelToDoc({pixels.right, pixels.bottom});
    return Normalised(v->DocRectToClient({first.x, first.y, second.x, second.y}));
}

// A second call with the same rectangle takes the circle away again, so callers pass the old
// rectangle before they change pixels or position. A null context is accepted and draws nothing.
void SToolCorrectVisual::DrawCircle(gdi::DC* dc, const IRect& client) const
{
    if (!dc)
        return;
    const gdi::PenRecord oldPen = dc->SelectPen(gdi::stock::BlackPen());
    const gdi::BrushRecord oldBrush = dc->SelectBrush(gdi::stock::NullBrush());
    dc->Ellipse(client);
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
}

// Used in pairs, to remove and to show. Both calls must pass the same tests with the same
// sourceRect, so the removing call comes before view, source, sourceSet or the rectangle change.
void SToolCorrectVisual::DrawBrushOutline(SView* v, gdi::DC* dc)
{
    if (!v || !dc || !sourceSet || v != view || !InDocument(v, source))
        return;
    const IRect r = ClientRectOf(v, *source, sourceRect);
    const gdi::BrushRecord oldBrush = dc->SelectBrush(gdi::stock::NullBrush());
    const gdi::PenRecord oldPen = dc->SelectPen({gdi::pen::Solid, 3, 0, MarkerColour});
    dc->Ellipse(r);
    dc->SelectPen({gdi::pen::Solid, 2, 0, MarkerColour});
    dc->MoveTo(r.left + 5, r.top + 5);
    dc->LineTo(r.right - 5, r.bottom - 5);
    dc->MoveTo(r.right - 5, r.top + 5);
    dc->LineTo(r.left + 5, r.bottom - 5);
    dc->SelectPen(oldPen);
    dc->SelectBrush(oldBrush);
}

void SToolCorrectVisual::Deactivate(SView* v, gdi::DC* dc)
{
    // Must come first: once view or sourceSet is cleared, the outline would no longer be drawn and
    // so would stay on the screen.
    DrawBrushOutline(v, dc);
    view = nullptr;
    sourceSet = 0;
    fixedSource = 0;
}

// ---- Shared steps ------------------------------------------------------------------------------

EBitmap* SToolCorrectVisual::TopmostPictureAt(SView* v, int32_t x, int32_t y, bool anyElementStops) const
{
    // Walks the list from its end, where the topmost element is. With anyElementStops another kind
    // of element lying over the picture hides it, as Soften wants; Retouch passes false and
    // reaches through it. Deleted elements neither hit nor hide.
    SDoc* document = v ? v->GetDocument() : nullptr;
    if (!document)
        return nullptr;
    for (auto it = document->elements.rbegin(); it != document->elements.rend(); ++it) {
        SElem* element = it->get();
        if (element->m_deleted != 0)
            continue;
        if (!element->IsBitmap()) {
            if (anyElementStops && element->HitTest(v, x, y, 0))
                return nullptr;
            continue;
        }
        if (element->HitTest(v, x, y, 0))
            return dynamic_cast<EBitmap*>(element);
    }
    return nullptr;
}

void SToolCorrectVisual::PlaceSourceRect(IPoint centre)
{
    // A spot over the edge is shifted inside with its size kept: with half size 5 on a picture 100
    // wide, a centre at x 98 gives 93 to 103, shifted to 90 to 100. A picture 6 wide cannot hold
    // the 10 and ends at -4 to 6, which CopyPatch refuses.
    IRect r = Normalised(
        {centre.x - halfSize.x, centre.y - halfSize.y, centre.x + halfSize.x, centre.y + halfSize.y});
    if (source) {
        const imaging::Bitmap& image = source->m_imageData->bitmap;
        const auto shift = [&r](int32_t dx, int32_t dy) {
            r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
        };
        if (r.left < 0)
            shift(-r.left, 0);
        if (r.right > image.width)
            shift(image.width - r.right, 0);
        if (r.top < 0)
            shift(0, -r.top);
        if (r.bottom > image.height)
            shift(0, image.height - r.bottom);
    }
    sourceRect = r;
    // Taken from the shifted rectangle, 95 in a case like x 98, so the next relative move starts
    // from the spot really used.
    sourceCentre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool SToolCorrectVisual::CopyPatch()
{
    // The old patch goes first, so after any failure it is empty; Stamp checks for that, and the
    // callers can ignore the result. Being a copy, the patch is not altered while Stamp writes to
    // the same picture.
    imaging::FreeBitmap(patch);
    if (!source)
        return false;
    // A spot that does not lie wholly on the picture (a brush larger than the picture) gives
    // no patch: the brush then paints nothing.
    const imaging::Bitmap& image = source->m_imageData->bitmap;
    const IRect r = Normalised(sourceRect);
    if (r.left < 0 || r.top < 0 || r.right > image.width || r.bottom > image.height)
        return false;
    return imaging::CopyRect(patch, image, r) == imaging::status::Success;
}

void SToolCorrectVisual::Stamp(SView* v, gdi::DC* dc, IPoint at)
{
    if (!destination)
        return;
    imaging::Bitmap& image = destination->m_imageData->bitmap;
    const IRect r = Normalised({at.x - halfSize.x, at.y - halfSize.y, at.x + halfSize.x, at.y + halfSize.y});
    if (imaging::IsAllocated(patch) && imaging::IsAllocated(brushImage)) {
        for (int32_t x = r.left; x < r.right; ++x)
            for (int32_t y = r.top; y < r.bottom; ++y) {
                const int32_t ox = x - r.left, oy = y - r.top;
                // Pixels beyond the picture, the patch or the brush are skipped one by one, so a
                // stamp over the edge still paints its inner part.
                if (x < 0 || y < 0 || x >= image.width || y >= image.height || ox >= patch.width ||
                    oy >= patch.height || ox >= brushImage.width || oy >= brushImage.height)
                    continue;
                const double w = (brushImage.GetPixelColor(ox, oy) & 0xFF) / 255.0;
                const gdi::Color s = patch.GetPixelColor(ox, oy);
                const gdi::Color d = image.GetPixelColor(x, y);
                image.SetPixelColor(x, y, Blend(s, d, 0, w) | Blend(s, d, 8, w) | Blend(s, d, 16, w));
            }
    }
    // The square is painted afresh before the circle is drawn on it. This circle stays until
    // RetouchMove or RetouchUp draws it again at LastPoint.
    if (dc) {
        const IRect client = ClientRectOf(v, *destination, r);
        imaging::Paint(*dc, image, &r, client);
        DrawCircle(dc, client);
    }
}

// ---- Retouch -------------------------------------------------------------------------------------

void SToolCorrectVisual::RetouchDown(SView* v, gdi::DC* dc, uint32_t flags, int32_t& x, int32_t& y)
{
    // Control, no source yet, or a source gone from its document makes this press pick a source
    // instead of painting. Where no picture is hit, the former source stays.
    if ((flags & MouseFlag::Control) || !sourceSet || !InDocument(view, source)) {
        EBitmap* picked = TopmostPictureAt(v, x, y, false);
        if (!picked)
            return;
        // The old mark is removed while source and sourceRect still describe it; a mark belonging
        // to another view cannot be removed through this context.
        if (v == view)
            DrawBrushOutline(v, dc);
        imaging::FreeBitmap(patch);
        source = picked;
        PrepareTo24(*source);
        view = v;
        sourceCentre = PixelAt(*v, *source, x, y);
        PlaceSourceRect(sourceCentre);
        sourceSet = 1;
        CreateBrushImage();
        DrawBrushOutline(v, dc);
        return;
    }

    // Held for the whole stroke, so pressing Insert in the middle of one takes effect only at the
    // next press.
    fixedAtPress = fixedSource;
    if (EBitmap* picked = TopmostPictureAt(v, x, y, false)) {
        imaging::FreeBitmap(patch);
        destination = picked;
        PrepareTo24(*destination);
    }
    if (!destination || v != view || !InDocument(v, destination) || !destination->HitTest(v, x, y, 0))
        return;
    v->GetDocument()->SetModified(true);
    painting = 1;
    // A press on the source mark moves the mark and paints nothing. painting is already set
    // because RetouchMove requires it for this drag too.
    if (Contains(ClientRectOf(v, *source, sourceRect), {x, y})) {
        sourceDrag = 1;
        return;
    }
    CopyPatch();
    // Called once per stroke and before the first pixel changes; the stamps in RetouchMove rely on
    // it.
    BeginChange(*v, *destination);
    const IPoint at = PixelAt(*v, *destination, x, y);
    Stamp(v, dc, at);
    strokeStart = sourceCentre;
    // The stroke goes on from the centre of the pixel painted.
    const IPoint client = v->DocToClient(destination->PixelToDoc(at));
    x = client.x;
    y = client.y;
}

bool SToolCorrectVisual::RetouchMove(SView* v, gdi::DC* dc, uint32_t flags, int32_t& x, int32_t& y)
{
    // A false result makes OnMouseMove skip the base class too.
    if (!(flags & MouseFlag::LButton) || v != view || !sourceSet || !painting || !destination ||
        !InDocument(v, source) || !destination->HitTest(v, x, y, 0))
        return false;
    DrawBrushOutline(v, dc);
    IPoint p = v->ClientToDoc({x, y});
    IPoint at;
    if (sourceDrag) {
        PlaceSourceRect(source->DocToPixel(p));
        at = sourceCentre;
    } else {
        if (flags & MouseFlag::Shift)
            p = ConstrainToAxis(AnchorPoint, p);
        at = destination->DocToPixel(p);
        const IPoint last = destination->DocToPixel(LastPoint);
        DrawCircle(dc, ClientRectOf(v, *destination,
                                    {last.x - halfSize.x, last.y - halfSize.y, last.x + halfSize.x,
                                     last.y + halfSize.y}));
        if (!fixedAtPress) {
            // The source takes the same step in pixels as the brush: from (40, 40) to (43, 38)
            // moves a source centre of (100, 100) to (103, 98). With a fixed source the patch
            // copied at the press serves the whole stroke.
            PlaceSourceRect({sourceCentre.x + at.x - last.x, sourceCentre.y + at.y - last.y});
            CopyPatch();
        }
        Stamp(v, dc, at);
    }
    DrawBrushOutline(v, dc);
    const IPoint client = v->DocToClient(destination->PixelToDoc(at));
    x = client.x;
    y = client.y;
    return true;
}

void SToolCorrectVisual::RetouchUp(SView* v, gdi::DC* dc)
{
    // After a drag of the mark the new spot is kept, so nothing is put back.
    if (sourceDrag || !sourceSet || !painting || v != view || !destination || !InDocument(v, source))
        return;
    DrawBrushOutline(v, dc);
    const IPoint last = destination->DocToPixel(LastPoint);
    DrawCircle(dc, ClientRectOf(
                       v, *destination,
                       {last.x - halfSize.x, last.y - halfSize.y, last.x + halfSize.x, last.y + halfSize.y}));
    imaging::FreeBitmap(patch);
    // Every stroke starts from the same source spot.
    PlaceSourceRect(strokeStart);
    DrawBrushOutline(v, dc);
}

// ---- Soften --------------------------------------------------------------------------------------

void SToolCorrectVisual::SoftenDown(SView* v, gdi::DC* dc, int32_t x, int32_t y)
{
    EBitmap* picked = TopmostPictureAt(v, x, y, true);
    if (!picked)
        return;
    imageOpen = 0;
    imaging::FreeBitmap(patch);
    imaging::FreeBitmap(brushImage);
    destination = picked;
    view = v;
    imaging::Bitmap& image = destination->m_imageData->bitmap;
    imageOpen = imaging::IsAllocated(image) ? 1 : 0;

    const IPoint at = PixelAt(*v, *destination, x, y);
    const int32_t k = dimension / 2;
    const IRect circle = ClientRectOf(v, *destination, {at.x - k, at.y - k, at.x + k, at.y + k});
    DrawCircle(dc, circle);
    // Kept in client coordinates here, only so that the next move or the release can remove this
    // circle.
    sourceRect = circle;

    if (!imageOpen) {
        destination = nullptr;
        view = nullptr;
        return;
    }
    // Comes before the change of depth below, which already alters the picture.
    BeginChange(*v, *destination);
    if (image.bitsPerPixel < 16)
        destination->ChangeBitsPerPixel(24, image.colorOrder != 0 ? 4 : 0);
    // The brush: a white disc on black, the size of the square softened.
    if (imaging::CreateBitmap(brushImage, 2 * k, 2 * k, 24) != imaging::status::Success)
        return;
    imaging::FillBitmap(brushImage, gdi::MakeColor(0, 0, 0));
    // If the disc cannot be drawn the mask is dropped altogether, and SoftenAt then replaces the
    // whole square.
    std::unique_ptr<imaging::BitmapDC> brushDC = imaging::BitmapDC::Open(brushImage);
    if (!brushDC) {
        imaging::FreeBitmap(brushImage);
        return;
    }
    brushDC->SelectBrush(gdi::stock::WhiteBrush());
    brushDC->SelectPen(gdi::stock::NullPen());
    brushDC->Ellipse(0, 0, 2 * k, 2 * k);
    brushDC->Close();
}

void SToolCorrectVisual::SoftenAt(SView* v, gdi::DC* dc, IPoint client)
{
    // The caller has checked that destination is set. The pixels are smoothed in place, so going
    // over a spot again softens it further.
    imaging::Bitmap& image = destination->m_imageData->bitmap;
    const IPoint at = PixelAt(*v, *destination, client.x, client.y);
    const int32_t k = dimension / 2;
    const IRect square = Normalised({at.x - k, at.y - k, at.x + k, at.y + k});
    imaging::FreeBitmap(patch);
    if (imaging::CopyRect(patch, image, square) != imaging::status::Success)
        return;
    // The patch holds the part of the square that lies on the picture.
    const int32_t left = std::max(0, square.left);
    const int32_t top = std::max(0, square.top);
    const int32_t width = patch.width;
    const int32_t height = patch.height;
    imaging::Smooth(patch, quality);
    if (imaging::IsAllocated(brushImage)) {
        // Inside the disc the picture takes the smoothed pixels, outside it keeps its own.
        const int32_t brushX = left - square.left;
        const int32_t brushY = top - square.top;
        // Subtracting white leaves 0 and subtracting black changes nothing. The inverted mask
        // clears the patch outside the disc, the mask itself clears the picture inside it, and
        // adding joins the two: inside, 120 + 0; outside, 0 + 100. The second inversion also
        // restores the mask for the next move.
        imaging::Invert(brushImage);
        imaging::Combine(patch, 0, 0, width, height, brushImage, brushX, brushY, imaging::combine::Subtract);
        imaging::Invert(brushImage);
        imaging::Combine(image, left, top, width, height, brushImage, brushX, brushY,
                         imaging::combine::Subtract);
        imaging::Combine(image, left, top, width, height, patch, 0, 0, imaging::combine::Add);
    } else {
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                image.SetPixelColor(left + x, top + y, patch.GetPixelColor(x, y));
    }
    if (dc)
        imaging::Paint(*dc, image, &square, ClientRectOf(v, *destination, square));
}

void SToolCorrectVisual::SoftenMove(SView* v, gdi::DC* dc, uint32_t flags, int32_t& x, int32_t& y)
{
    if (!(flags & MouseFlag::LButton) || v != view || !destination || !imageOpen ||
        !destination->HitTest(v, x, y, 0))
        return;
    // Held to the axis in client coordinates, so the anchor is converted first. The caller passes
    // the changed x and y on to the base class.
    if (flags & MouseFlag::Shift) {
        const IPoint held = ConstrainToAxis(v->DocToClient(AnchorPoint), {x, y});
        x = held.x;
        y = held.y;
    }
    // The old circle must go before SoftenAt repaints the pixels under it, or drawing it again
    // would leave traces.
    DrawCircle(dc, sourceRect);
    SoftenAt(v, dc, {x, y});
    imaging::FreeBitmap(patch);
    const IPoint at = PixelAt(*v, *destination, x, y);
    const int32_t k = dimension / 2;
    sourceRect = ClientRectOf(v, *destination, {at.x - k, at.y - k, at.x + k, at.y + k});
    DrawCircle(dc, sourceRect);
}

// ---- Mouse and keys ------------------------------------------------------------------------------

void SToolCorrectVisual::OnLButtonDown(SView* v, gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // The mode's step runs before the base class because RetouchDown may move x and y to the pixel
    // it painted.
    if (mode == Retouch)
        RetouchDown(v, dc, flags, x, y);
    else
        SoftenDown(v, dc, x, y);
    STool::OnLButtonDown(v, dc, flags, x, y);
}

void SToolCorrectVisual::OnMouseMove(SView* v, gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (mode == Retouch) {
        // The base class hears only of moves that were carried out.
        if (RetouchMove(v, dc, flags, x, y))
            STool::OnMouseMove(v, dc, flags, x, y);
        return;
    }
    SoftenMove(v, dc, flags, x, y);
    STool::OnMouseMove(v, dc, flags, x, y);
}

void SToolCorrectVisual::OnLButtonUp(SView* v, gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (mode == Retouch) {
        // RetouchUp tests painting and sourceDrag, so they are cleared after it. The source stays
        // set for the next stroke, while Soften below forgets its picture and needs a new press.
        RetouchUp(v, dc);
        painting = 0;
        sourceDrag = 0;
    } else {
        if (v == view && destination && imageOpen && destination->HitTest(v, x, y, 0)) {
            // The circle of the last move goes before the square is painted once more.
            DrawCircle(dc, sourceRect);
            SoftenAt(v, dc, {x, y});
            imaging::FreeBitmap(patch);
        }
        destination = nullptr;
        view = nullptr;
        imageOpen = 0;
    }
    STool::OnLButtonUp(v, dc, flags, x, y);
}

void SToolCorrectVisual::OnLButtonDblClk(SView* v, gdi::DC* dc, uint32_t, int32_t x, int32_t y)
{
    if (mode == Retouch) {
        if (!sourceSet || v != view || !InDocument(v, source) ||
            !Contains(ClientRectOf(v, *source, sourceRect), {x, y}))
            return;
        SDlgGetReal ask("Dimension", halfSize.x);
        if (ask.DoModal() != plat::ui::Dialog::IDOK)
            return;
        DrawBrushOutline(v, dc);
        // The fraction is cut and at least 1 remains: 7.9 gives 7 and 0.4 gives 1.
        const int32_t half = std::max(1, static_cast<int32_t>(std::trunc(ask.GetValue())));
        halfSize = {half, half};
        if (dialog)
            dialog->SetDimension(half);
        // The order matters: the brush image takes its size from the rectangle placed here.
        PlaceSourceRect(sourceCentre);
        CreateBrushImage();
        DrawBrushOutline(v, dc);
        return;
    }
    SDlgGetReal ask("Dimension", dimension);
    if (ask.DoModal() != plat::ui::Dialog::IDOK)
        return;
    dimension = std::max(3, static_cast<int32_t>(std::trunc(ask.GetValue())));
    if (dialog)
        dialog->SetDimension(dimension);
}

void SToolCorrectVisual::OnKeyDown(SView*, gdi::DC*, uint32_t key, uint32_t, uint32_t)
{
    if (mode == Retouch && key == InsertKey)
        fixedSource = fixedSource ? 0 : 1;
}

void SToolCorrectVisual::OnChar(SView*, gdi::DC*, uint32_t character, uint32_t, uint32_t)
{
    if (mode != Soften || (character != '+' && character != '-'))
        return;
    const bool up = character == '+';
    // With Control the keys change the quality, held between 3 and 9; otherwise the size, which
    // has a lower limit of 3 but no upper one. The square uses dimension / 2, so 8 and 9 give the
    // same brush.
    if (SToolSel::ControlKeyDown()) {
        if (up && quality < 9)
            ++quality;
        else if (!up && quality > 3)
            --quality;
        if (dialog)
            dialog->SetQuality(quality);
        return;
    }
    if (up)
        ++dimension;
    else if (dimension > 3)
        --dimension;
    if (dialog)
        dialog->SetDimension(dimension);
}

// destination and source are plain pointers to elements a document owns, so both are handled here,
// whichever mode is active.
void SToolCorrectVisual::ForgetDocument(const SDoc& doc)
{
    ForgetHeld(doc, destination);
    ForgetHeld(doc, source);
}
