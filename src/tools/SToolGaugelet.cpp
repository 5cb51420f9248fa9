/*
 * Measures distances on a picture and calibrates it first when it has no scale. A click on an
 * uncalibrated picture leads from Idle through FirstPoint and SecondPoint to Calibrate; on a
 * calibrated one it sets the start and goes to Measuring, where the next drag shows the distance.
 * Marks are drawn NOT-XOR, so each must be drawn again at the same place to vanish: startDoc holds
 * the start marker and LastPoint the moving end. The picture is borrowed from the document, and
 * ForgetDocument lets go of it.
 */
#include "tools/SToolGaugelet.h"

#include "document/SDoc.h"
#include "elements/CTemplate.h"
#include "elements/EBitmap.h"
#include "elements/RulerMode.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "geometry/Units.h"
#include "platform/ui/MessageBox.h"
#include "settings/ModelSettings.h"
#include "tools/CDlgGaugelet.h"
#include "view/SView.h"

#include <algorithm>
#include <array>

namespace {

constexpr plat::gdi::Color MarkerColour = 0x800000; // RGB(0, 0, 128)
// The scale badge in a picture's corner, in document units.
constexpr int32_t BadgeSize = 3200;

} // namespace

void SToolGaugelet::Restart()
{
    // Only fields change here; marks on the view are erased by Deactivate or by the release
    // handler.
    state = Idle;
    rulerLength = DefaultRulerLength;
    rulerUnit = 0;
    picture = nullptr;
    pressed = 0;
}

int SToolGaugelet::ChooseRuler(SView*)
{
    CDlgGaugelet dialog;
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return 0;
    // The length becomes document units, 10000 to the inch: 12 gives 120000. After Cancel the
    // previous ruler stays.
    rulerLength = dialog.GetChosenLength() * 10000.0;
    rulerUnit = dialog.GetChosenUnit();
    return 1;
}

void SToolGaugelet::DrawMarker(SView* view, IPoint client)
{
    if (!view)
        return;
    std::unique_ptr<plat::gdi::DC> dc = view->CreateClientDC();
    if (!dc)
        return;
    PrepareXorDC(view, dc.get());
    const plat::gdi::BrushRecord old = dc->SelectBrush({plat::gdi::brush::Solid, MarkerColour});
    const int rop = dc->SetROP2(plat::gdi::rop::NotXorPen);
    // A triangle with its tip up around the point: (100, 50) gives (100, 47), (97, 53) and (103,
    // 53).
    const std::array<plat::Point, 3> triangle{
        {{client.x, client.y - 3}, {client.x - 3, client.y + 3}, {client.x + 3, client.y + 3}}};
    dc->Polygon(triangle);
    dc->SetROP2(rop);
    dc->SelectBrush(old);
}

void SToolGaugelet::DrawXorSegment(SView* view, IPoint from, IPoint to)
{
    if (!view)
        return;
    std::unique_ptr<plat::gdi::DC> dc = view->CreateClientDC();
    if (!dc)
        return;
    PrepareXorDC(view, dc.get());
    DrawXorLine(dc.get(), from.x, from.y, to.x, to.y);
}

void SToolGaugelet::Deactivate(SView* view, plat::gdi::DC*)
{
    // In these two states the start marker stays on the view between clicks, so drawing it once
    // more removes it.
    if (view && (state == SecondPoint || state == Measuring))
        DrawMarker(view, view->DocToClient(startDoc));
}

EBitmap* SToolGaugelet::PictureAt(SView* view, int32_t x, int32_t y) const
{
    SDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return nullptr;
    for (const auto& element : doc->elements) {
        if (element->m_deleted || !element->HitTest(view, x, y, 0))
            continue;
        if (element->IsBitmap())
            return dynamic_cast<EBitmap*>(element.get());
        auto* placeholder = dynamic_cast<CTemplate*>(element.get());
        if (placeholder && element->IsTemplate() && placeholder->m_lock == 0 && placeholder->m_content &&
            placeholder->m_content->IsBitmap() && placeholder->m_content->HitTest(view, x, y, 0))
            return dynamic_cast<EBitmap*>(placeholder->m_content.get());
        // Any other element hit first hides the pictures listed after it, so the search ends here.
        return nullptr;
    }
    return nullptr;
}

bool SToolGaugelet::PictureHit(SView* view, int32_t x, int32_t y) const
{
    // Only the picture already taken is tested, so both points of a measurement lie on the same
    // one, even where another element overlaps it.
    return picture && view && picture->HitTest(view, x, y, 0);
}

IPoint SToolGaugelet::Constrained(SView* view, uint32_t flags, int32_t x, int32_t y) const
{
    if (!(flags & MouseFlag::Shift))
        return {x, y};
    // From a start at (100, 100), the mouse at (180, 110) gives (180, 100).
    return ConstrainToAxis(view->DocToClient(startDoc), {x, y});
}

void SToolGaugelet::ShowDistance(SView* view, IPoint client)
{
    if (!picture)
        return;
    const IPoint doc = view->ClientToDoc(client);
    // The distance is in document units; the divisor 10000 makes it inches, and the picture's
    // scale turns it into the real length.
    const double distance = PointDistance(startDoc.x, startDoc.y, doc.x, doc.y);
    double value = 0.0;
    std::string unit;
    ConvertInchesToUnit(distance, 10000.0, picture->m_imageData->measureScale, picture->m_imageData->measureUnit, value,
                        unit);
    const std::string text =
        "Dist. -> " + FormatNumber(value, std::max(CurrentSettings().displayPrecision, 0)) + " " + unit;
    // The view keeps the text even when there is no host to show it.
    view->lastCoordinatesText = text;
    if (ViewHost* host = GetViewHost())
        host->SetPositionPaneText(text);
}

void SToolGaugelet::MoveMarker(SView* view, IPoint client)
{
    // The first draw erases the marker at LastPoint and the second shows it at the new place.
    // LastPoint must be updated after both, or the next move would leave a stray marker.
    DrawMarker(view, view->DocToClient(LastPoint));
    DrawMarker(view, client);
    LastPoint = view->ClientToDoc(client);
}

void SToolGaugelet::DrawSegmentTo(SView* view, IPoint client)
{
    DrawXorSegment(view, view->DocToClient(startDoc), client);
    DrawMarker(view, client);
}

void SToolGaugelet::MoveSegment(SView* view, IPoint client)
{
    // Erases and redraws as MoveMarker does, but with the line from the start, which stays fixed.
    DrawSegmentTo(view, view->DocToClient(LastPoint));
    DrawSegmentTo(view, client);
    LastPoint = view->ClientToDoc(client);
}

void SToolGaugelet::OnLButtonDown(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    // The base handler runs first, so the LastPoint set below is the one that stays.
    STool::OnLButtonDown(view, dc, flags, x, y);
    pressed = 0;
    if (!view)
        return;
    switch (state) {
    case Idle: {
        EBitmap* under = PictureAt(view, x, y);
        // A picture without a scale is not taken on the press; the release asks whether to
        // calibrate it.
        if (!under || under->m_imageData->measureScale <= 0.0)
            return;
        picture = under;
        startClient = {x, y};
        startDoc = view->ClientToDoc(startClient);
        DrawMarker(view, startClient);
        LastPoint = startDoc;
        return;
    }
    case FirstPoint:
        // A press off the picture leaves pressed at 0, so the following moves and release draw
        // nothing for it.
        if (!PictureHit(view, x, y))
            return;
        pressed = 1;
        LastPoint = view->ClientToDoc({x, y});
        DrawMarker(view, {x, y});
        return;
    case SecondPoint:
    case Measuring: {
        if (!PictureHit(view, x, y))
            return;
        // The constrained point is stored, not the mouse position, because erasing needs the end
        // that was really drawn.
        const IPoint p = Constrained(view, flags, x, y);
        LastPoint = view->ClientToDoc(p);
        pressed = 1;
        DrawSegmentTo(view, p);
        if (state == Measuring)
            ShowDistance(view, p);
        return;
    }
    default:
        return;
    }
}

// The base handler is not called. Off the picture the mark stays at its last place and LastPoint
// with it, so the two still agree.
void SToolGaugelet::OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!view)
        return;
    switch (state) {
    case Idle:
        // Only while the button that took the picture is held.
        if (picture && (flags & MouseFlag::LButton) && PictureHit(view, x, y))
            MoveMarker(view, {x, y});
        break;
    case FirstPoint:
        if (pressed && PictureHit(view, x, y))
            MoveMarker(view, {x, y});
        break;
    case SecondPoint:
    case Measuring:
        if (pressed && PictureHit(view, x, y)) {
            const IPoint p = Constrained(view, flags, x, y);
            MoveSegment(view, p);
            if (state == Measuring)
                ShowDistance(view, p);
        }
        break;
    default:
        break;
    }
    (void)dc;
}

void SToolGaugelet::OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y)
{
    if (!view) {
        STool::OnLButtonUp(view, dc, flags, x, y);
        return;
    }
    switch (state) {
    case Idle: {
        EBitmap* under = PictureAt(view, x, y);
        if (!under)
            break;
        // Exactly 0 means not calibrated. Yes starts the two calibration points, while No leaves
        // the tool idle.
        if (under->m_imageData->measureScale == 0.0) {
            const bool yes =
                plat::ui::ShowMessage(static_cast<int>(IDS_CALIBRATE_QUESTION), plat::ui::Buttons::YesNo,
                                      plat::ui::Icon::Question) == plat::ui::Answer::Yes;
            picture = yes ? under : nullptr;
            state = yes ? FirstPoint : Idle;
        } else {
            picture = under;
            state = Measuring;
            startClient = {x, y};
            // The release fixes the start of the measurement; the distance is read during the next
            // drag.
            startDoc = view->ClientToDoc(startClient);
        }
        break;
    }
    case FirstPoint:
        // A marker is on the screen only after a press on the picture.
        if (pressed) {
            // The marker is erased first and drawn again only if the release is on the picture.
            // Otherwise the state stays FirstPoint and the user can press again.
            DrawMarker(view, view->DocToClient(LastPoint));
            if (PictureHit(view, x, y)) {
                DrawMarker(view, {x, y});
                startClient = {x, y};
                startDoc = view->ClientToDoc(startClient);
                state = SecondPoint;
            }
        }
        pressed = 0;
        break;
    case SecondPoint: {
        const IPoint last = view->DocToClient(LastPoint);
        if (pressed && PictureHit(view, x, y)) {
            const IPoint p = Constrained(view, flags, x, y);
            // The segment and the start marker go before the dialog opens, while their places are
            // still known.
            DrawSegmentTo(view, last);
            DrawMarker(view, view->DocToClient(startDoc));
            endClient = p;
            endDoc = view->ClientToDoc(p);
            pressed = 0;
            // The base handler finishes the release before Calibrate opens its dialog, hence the
            // early return.
            STool::OnLButtonUp(view, dc, flags, x, y);
            Calibrate(view);
            return;
        }
        // Released off the picture, the segment goes but the start marker and the state stay, so
        // the second point can be tried again.
        if (pressed)
            DrawSegmentTo(view, last);
        pressed = 0;
        break;
    }
    case Measuring: {
        DrawSegmentTo(view, view->DocToClient(LastPoint));
        DrawMarker(view, view->DocToClient(startDoc));
        state = Idle;
        picture = nullptr;
        pressed = 0;
        break;
    }
    default:
        break;
    }
    STool::OnLButtonUp(view, dc, flags, x, y);
}

void SToolGaugelet::Calibrate(SView* view)
{
    // Success ends this way too: the tool returns to Idle and the next click starts afresh.
    const auto abandon = [this] {
        state = Idle;
        picture = nullptr;
    };
    // The picture is checked after the dialog, since ForgetDocument can clear it.
    if (!ChooseRuler(view) || !picture) {
        abandon();
        return;
    }
    // A length of 0 would store a scale of 0, which means not calibrated.
    if (rulerLength == 0.0) {
        plat::ui::ShowMessage(static_cast<int>(IDS_CHOOSE_A_RULER));
        abandon();
        return;
    }
    SDoc* doc = view->GetDocument();
    // The state is saved before the scale and unit change, and only when the settings keep undo
    // for bitmaps.
    if (doc && CurrentSettings().bitmapUndoEnabled)
        doc->SaveUndoState(picture, false, IDS_UNDO_CALIBRATION, true);

    double distance = PointDistance(startDoc.x, startDoc.y, endDoc.x, endDoc.y);
    // Two equal points would divide by zero, so they count as one unit apart.
    if (distance == 0.0)
        distance = 1.0;
    // The scale is real length over drawn length: a 12 inch ruler (120000) across 30000 units
    // gives 4, and a later drag of 10000 units then reads as 4 inches.
    picture->m_imageData->measureScale = rulerLength / distance;
    picture->m_imageData->measureUnit = rulerUnit;
    RulerModeScale = picture->m_imageData->measureScale;

    // The scale badge in the picture's corner shows the new calibration.
    const IRect bounds = picture->GetBoundRect(false);
    const IRect corner =
        view->DocRectToClient({bounds.left, bounds.top, bounds.left + BadgeSize, bounds.top + BadgeSize});
    IRect badge = NormalizedRect(corner.left, corner.top, corner.right, corner.bottom);
    // The area keeps its size and moves three pixels right and three up.
    badge = NormalizedRect(badge.left + 3, badge.top - 3, badge.right + 3, badge.bottom - 3);
    view->InvalidateArea(badge, true);

    if (doc)
        doc->SetModified(true);
    abandon();
}

void SToolGaugelet::ForgetDocument(const SDoc& doc)
{
    // A calibration or a measurement on the page's picture ends with the page.
    if (picture && DocumentHolds(doc, picture)) {
        // The pointer must not outlive the document's elements. A picture held by another document
        // keeps its measurement.
        picture = nullptr;
        state = Idle;
        pressed = 0;
    }
}
