/*
 * Shows one picture in a window and works out where it lies from two rectangles and two scroll
 * positions. Ranges, pages and the destination are computed afresh from the rectangles whenever
 * they are asked for. A bar movement reaches OnVScroll or OnHScroll, which store a clamped
 * position and call Repaint; that writes the positions back to the bars and invalidates the
 * surface. The surface's renderer then calls OnEraseBkgnd and OnPaint on the owner, in that order.
 * Without a pane the positions and rectangles still work, and both painting methods can be called
 * with any device context.
 */
#include "imaging/window/CWndBitmap.h"

#include "elements/EBitmap.h"
#include "elements/EPicture.h"
#include "geometry/Rects.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/BufferView.h"
#include "platform/ui/Screen.h"

#include <QGridLayout>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace gdi = plat::gdi;

namespace {

int32_t RectWidth(const IRect& r)
{
    return r.right - r.left;
}
int32_t RectHeight(const IRect& r)
{
    return r.bottom - r.top;
}

// The shared test for a usable picture: not null, and with its pixels allocated. SetBitmap refuses
// what fails it, and OnPaint draws nothing for it.
bool HoldsPixels(const plat::imaging::Bitmap* picture)
{
    return picture && picture->allocated;
}

} // namespace

// The window itself: the picture's surface with a scroll bar on the right and at the bottom.
class CWndBitmap::Pane {
public:
    Pane(CWndBitmap& owner, const IRect& windowRect, QWidget* parent)
    {
        widget = new QWidget(parent);
        widget->setGeometry(windowRect.left, windowRect.top, RectWidth(windowRect), RectHeight(windowRect));
        auto* grid = new QGridLayout(widget);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        surface = new plat::ui::BufferView(widget);
        // The background goes first because OnPaint covers only the picture's rectangle, or
        // nothing at all without a picture. The lambda keeps a reference to the owner, so the pane
        // must not outlive it; the owner holds the pane in m_pane.
        surface->SetRenderer([&owner](gdi::DC& dc, const plat::Rect&) {
            owner.OnEraseBkgnd(dc);
            owner.OnPaint(dc);
        });
        vertical = new QScrollBar(Qt::Vertical, widget);
        horizontal = new QScrollBar(Qt::Horizontal, widget);
        grid->addWidget(surface, 0, 0);
        grid->addWidget(vertical, 0, 1);
        grid->addWidget(horizontal, 1, 0);
        // Qt moves the bars itself by lines, pages and drags; the window follows their value.
        QObject::connect(vertical, &QScrollBar::valueChanged,
                         [&owner](int value) { owner.OnVScroll(ThumbPosition, value); });
        QObject::connect(horizontal, &QScrollBar::valueChanged,
                         [&owner](int value) { owner.OnHScroll(ThumbPosition, value); });
        // Only the size is replaced by the parent's; the position set from windowRect stays.
        if (parent)
            widget->resize(parent->size());
        widget->show();
    }
    // Qt may already have deleted the widget along with its parent. The QPointer is null then, and
    // the delete does nothing.
    ~Pane() { delete widget.data(); }

    void SetBars(const CWndBitmap& owner)
    {
        // Without the blockers, setting a range or value would emit valueChanged, which calls the
        // scroll handler, then Repaint, then this method again.
        const QSignalBlocker blockV(vertical), blockH(horizontal);
        vertical->setRange(0, owner.VerticalRange());
        // A picture that fits gives a page of zero or less: 300 rows in a window of 400 give
        // ceil(-100 / 10) = -10, which becomes 1 here.
        vertical->setPageStep(std::max(1, owner.VerticalPage()));
        vertical->setValue(static_cast<int>(owner.m_vertical));
        horizontal->setRange(0, owner.HorizontalRange());
        horizontal->setPageStep(std::max(1, owner.HorizontalPage()));
        horizontal->setValue(static_cast<int>(owner.m_horizontal));
    }

    QPointer<QWidget> widget;
    // The surface and both bars are children of widget and are deleted with it.
    plat::ui::BufferView* surface = nullptr;
    QScrollBar* vertical = nullptr;
    QScrollBar* horizontal = nullptr;
};

CWndBitmap::CWndBitmap(const plat::imaging::Bitmap* picture, const IRect& pictureRect,
                       const IRect& windowRect, EPicture* region, QWidget* parent)
    : m_windowRect(windowRect)
{
    // When the test fails m_picture stays null, and OnPaint returns at once.
    if (HoldsPixels(picture)) {
        m_picture = picture;
        m_pictureRect = Normalized(pictureRect);
        m_region = region;
    }
    if (plat::ui::HasScreen() || parent)
        m_pane = std::make_unique<Pane>(*this, windowRect, parent);
    SetRanges();
}

CWndBitmap::~CWndBitmap() = default;

void CWndBitmap::SetBitmap(const plat::imaging::Bitmap* picture, const IRect& pictureRect, EPicture* region)
{
    if (!HoldsPixels(picture))
        return;
    m_picture = picture;
    m_region = region;
    m_pictureRect = Normalized(pictureRect);
    // The old positions could lie beyond the new picture's ranges, so both return to 0 before the
    // bars are set.
    m_vertical = 0.0;
    m_horizontal = 0.0;
    SetRanges();
    Repaint();
}

QWidget* CWndBitmap::Window() const
{
    return m_pane ? m_pane->widget.data() : nullptr;
}

int32_t CWndBitmap::HorizontalRange() const
{
    // A picture 1000 pixels wide in a window of 400 scrolls from 0 to 600; one 300 wide gives 0
    // instead of -100.
    return std::max(0, RectWidth(m_pictureRect) - RectWidth(m_windowRect));
}

int32_t CWndBitmap::VerticalRange() const
{
    return std::max(0, RectHeight(m_pictureRect) - RectHeight(m_windowRect));
}

int32_t CWndBitmap::HorizontalPage() const
{
    // An overhang of 605 pixels gives ceil(60.5) = 61. The result is not held at 0 when the
    // picture fits; SetBars and the clamp in Scrolled deal with that.
    return static_cast<int32_t>(std::ceil((RectWidth(m_pictureRect) - RectWidth(m_windowRect)) / 10.0));
}

int32_t CWndBitmap::VerticalPage() const
{
    return static_cast<int32_t>(std::ceil((RectHeight(m_pictureRect) - RectHeight(m_windowRect)) / 10.0));
}

bool CWndBitmap::Scrolls() const
{
    return RectWidth(m_pictureRect) > RectWidth(m_windowRect) ||
           RectHeight(m_pictureRect) > RectHeight(m_windowRect);
}

void CWndBitmap::SetRanges()
{
    if (m_pane)
        m_pane->SetBars(*this);
}

void CWndBitmap::Repaint()
{
    if (m_pane) {
        // The bars are set again because a handler may have been called directly, without the bar
        // having moved.
        m_pane->SetBars(*this);
        m_pane->surface->Invalidate();
        m_pane->surface->update();
    }
}

namespace {

// The new position for a scroll request; `ends` tells whether the bar's end codes move it.
double Scrolled(double position, int code, int message, int32_t page, int32_t range, bool ends)
{
    switch (code) {
    case CWndBitmap::LineUp:
        position -= 1;
        break;
    case CWndBitmap::LineDown:
        position += 1;
        break;
    case CWndBitmap::PageUp:
        position -= page;
        break;
    case CWndBitmap::PageDown:
        position += page;
        break;
    case CWndBitmap::ThumbPosition:
    case CWndBitmap::ThumbTrack:
        // For these codes the message is the new position itself, not a distance.
        position = message;
        break;
    case CWndBitmap::Top:
    case CWndBitmap::Bottom:
        if (ends)
            position = message;
        break;
    default:
        break;
    }
    // Every request is clamped, whatever its code, so a stored position stays within the range.
    // The range is at least 0, as std::clamp needs its lower bound not to exceed the upper one.
    return std::clamp(position, 0.0, static_cast<double>(range));
}

} // namespace

void CWndBitmap::OnVScroll(int code, int position)
{
    // With false, Top and Bottom leave the vertical position as it is; OnHScroll passes true.
    m_vertical = Scrolled(m_vertical, code, position, VerticalPage(), VerticalRange(), false);
    Repaint();
}

void CWndBitmap::OnHScroll(int code, int position)
{
    m_horizontal = Scrolled(m_horizontal, code, position, HorizontalPage(), HorizontalRange(), true);
    Repaint();
}

void CWndBitmap::OnEraseBkgnd(gdi::DC& dc) const
{
    dc.SaveDC();
    dc.SelectPen(gdi::stock::BlackPen());
    dc.SelectBrush(gdi::BrushRecord{gdi::brush::Solid, 0, 0});
    dc.Rectangle(0, 0, RectWidth(m_windowRect), RectHeight(m_windowRect));
    // -1 restores the state saved last, here the one from SaveDC above.
    dc.RestoreDC(-1);
}

IRect CWndBitmap::PictureDestination() const
{
    const int32_t srcW = RectWidth(m_pictureRect), srcH = RectHeight(m_pictureRect);
    // Too large in one direction is enough: the picture is then placed by its own rectangle and
    // the scroll positions in both directions, and centring no longer applies.
    if (Scrolls()) {
        const int32_t dx = static_cast<int32_t>(m_horizontal), dy = static_cast<int32_t>(m_vertical);
        return {m_pictureRect.left - dx, m_pictureRect.top - dy, m_pictureRect.right - dx,
                m_pictureRect.bottom - dy};
    }
    // A window 400 wide and a picture 301 wide give 200 - 150 = 50, so the picture runs from 50 to
    // 351.
    const int32_t left = RectWidth(m_windowRect) / 2 - srcW / 2,
                  top = RectHeight(m_windowRect) / 2 - srcH / 2;
    return {left, top, left + srcW, top + srcH};
}

void CWndBitmap::OnPaint(gdi::DC& dc) const
{
    if (!HoldsPixels(m_picture))
        return;
    // Restoring this level at the end also drops the clipping set for the region, so it cannot
    // reach later drawing.
    const int level = dc.SaveDC();
    dc.SetMapMode(gdi::mapmode::Text);
    const int32_t winW = RectWidth(m_windowRect), winH = RectHeight(m_windowRect);
    const int32_t srcW = RectWidth(m_pictureRect), srcH = RectHeight(m_pictureRect);
    if (m_region) {
        // Region points are document units from the region's left and lower edge; rows of the
        // picture count down from its top.
        const IRect box = m_region->GetBoundRect(false);
        const double xres = plat::imaging::GetXResolution(*m_picture);
        const double yres = plat::imaging::GetYResolution(*m_picture);
        const bool scrolls = Scrolls();
        // Turns a region point into a window pixel, with 10000 units to the inch. At a resolution
        // of 300, a point 5000 units right of and above the box's corner is 150 pixels each way;
        // in a picture 600 rows high that is row 450 before scrolling.
        const auto map = [&](IPoint p) {
            const auto px = static_cast<int32_t>((p.x - box.left) / 10000.0 * xres);
            const auto py = static_cast<int32_t>((p.y - box.top) / 10000.0 * yres);
            if (scrolls)
                return IPoint{static_cast<int32_t>(px - m_horizontal),
                              static_cast<int32_t>(srcH - py - m_vertical)};
            // The centring must agree with PictureDestination, or the clip would slide off the
            // picture. Window height 401 and picture height 301 put offset 0 at 401 - 200 + 150 =
            // 351, which is the destination's bottom there too.
            return IPoint{winW / 2 + px - srcW / 2, winH - winH / 2 + srcH / 2 - py};
        };
        PointList points;
        std::vector<int32_t> counts;
        CollectGroupPolygons(*m_region, map, points, counts, false);
        ClipToPolygons(dc, points, counts, gdi::rgn::And);
    }
    const plat::Rect image{0, 0, m_picture->width, m_picture->height};
    const IRect to = PictureDestination();
    plat::imaging::Paint(dc, *m_picture, &image, to, &to, gdi::blt::SrcCopy);
    dc.RestoreDC(level);
}
