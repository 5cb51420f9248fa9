#include "view/CViewWindow.h"

#include "app/CChildFrame.h"

#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>

CViewWindow::CViewWindow(SView& view, QWidget* parent)
    : plat::ui::BufferView(parent), view_(view), horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this))
{
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setCursor(Qt::ArrowCursor);
        const bool isVertical = bar == vertical_;
        connect(bar, &QScrollBar::valueChanged, this, [this, isVertical](int value) {
            // A position the view refuses puts the bar back.
            if (!view_.OnScroll(isVertical, value))
                UpdateScrollBars();
        });
    }
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    view_.SetWindow(this);
    SetRenderer([this](plat::gdi::DC& dc, const plat::Rect& area) {
        // Outside the page the view shows the window background.
        const QColor background = palette().color(QPalette::Mid);
        dc.FillSolidRect(area, plat::gdi::MakeColor(background.red(), background.green(), background.blue()));
        view_.OnPrepareDC(dc);
        view_.OnDraw(dc);
        view_.ClearPendingRepaint();
    });
}

CViewWindow::~CViewWindow()
{
    view_.SetWindow(nullptr);
}

void CViewWindow::RequestRepaint(const IRect& rect)
{
    Invalidate(&rect);
}

IPoint CViewWindow::ClientSize() const
{
    return {std::max(width() - vertical_->sizeHint().width(), 0),
            std::max(height() - horizontal_->sizeHint().height(), 0)};
}

std::unique_ptr<plat::gdi::DC> CViewWindow::CreateDC()
{
    return plat::ui::BufferView::CreateDC();
}

void CViewWindow::ScrollTo(IPoint)
{
    // The view has set its range and position already; the bars only show them.
    UpdateScrollBars();
}

void CViewWindow::UpdateScrollBars()
{
    const IPoint client = ClientSize();
    const struct {
        QScrollBar* bar;
        int32_t total, line, position, page;
    } bars[] = {{horizontal_, view_.scrollTotal.x, view_.scrollLine.x, view_.scrollPos.x, client.x},
                {vertical_, view_.scrollTotal.y, view_.scrollLine.y, view_.scrollPos.y, client.y}};
    for (const auto& b : bars) {
        const QSignalBlocker quiet(b.bar);
        // The thumb covers the window's share of the range; a page click moves a line.
        b.bar->setRange(0, std::max(b.total - b.page, 0));
        b.bar->setSingleStep(std::max(b.line, 1));
        b.bar->setPageStep(std::max(b.line, 1));
        b.bar->setValue(b.position);
    }
}

void CViewWindow::PlaceScrollBars()
{
    const int across = vertical_->sizeHint().width();
    const int down = horizontal_->sizeHint().height();
    vertical_->setGeometry(width() - across, 0, across, std::max(height() - down, 0));
    horizontal_->setGeometry(0, height() - down, std::max(width() - across, 0), down);
}

void CViewWindow::resizeEvent(QResizeEvent* event)
{
    plat::ui::BufferView::resizeEvent(event);
    PlaceScrollBars();
    const IPoint client = ClientSize();
    view_.OnSize(client.x, client.y);
    UpdateScrollBars();
    Invalidate();
}

void CViewWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    view_.ShowCursorCoordinates(p.x(), p.y());
    if (CChildFrame* frame = view_.GetParentFrame())
        frame->TrackRulerMarks({p.x(), p.y()});
    if (view_.heldGuides.x < 0 && view_.heldGuides.y < 0) {
        const auto [vertical, horizontal] = view_.GuidesAt({p.x(), p.y()});
        ShowGuideCursor(vertical, horizontal);
    }
}

void CViewWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && view_.GrabGuide({p.x(), p.y()})) {
        ShowGuideCursor(view_.heldGuides.x, view_.heldGuides.y);
        return;
    }
    plat::ui::BufferView::mousePressEvent(event);
}

void CViewWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && view_.ReleaseGuide({p.x(), p.y()})) {
        unsetCursor();
        return;
    }
    plat::ui::BufferView::mouseReleaseEvent(event);
}

void CViewWindow::ShowGuideCursor(int32_t vertical, int32_t horizontal)
{
    if (vertical >= 0 && horizontal >= 0)
        setCursor(Qt::SizeAllCursor);
    else if (vertical >= 0)
        setCursor(Qt::SplitHCursor);
    else if (horizontal >= 0)
        setCursor(Qt::SplitVCursor);
    else
        unsetCursor();
}

void CViewWindow::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    if (event->modifiers() & Qt::ControlModifier) {
        if (steps > 0)
            view_.OnZoomInMessage();
        else
            view_.OnZoomOutMessage();
        return;
    }
    // A line of the scroll range per notch, as on the bars; shift scrolls across.
    const bool across = (event->modifiers() & Qt::ShiftModifier) != 0;
    if (view_.OnScrollLines(!across, -steps))
        UpdateScrollBars();
}

void CViewWindow::focusInEvent(QFocusEvent* event)
{
    plat::ui::BufferView::focusInEvent(event);
    SetActiveView(&view_);
}
