#include "view/CViewWindow.h"

#include "app/CChildFrame.h"

#include <QMouseEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QWheelEvent>

CViewWindow::CViewWindow(SView& view, QWidget* parent) : plat::ui::BufferView(parent), view_(view)
{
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
    return {width(), height()};
}

std::unique_ptr<plat::gdi::DC> CViewWindow::CreateDC()
{
    return plat::ui::BufferView::CreateDC();
}

void CViewWindow::ScrollTo(IPoint)
{
    // The view moves its own origin; the window shows no scroll bars of its own.
}

void CViewWindow::resizeEvent(QResizeEvent* event)
{
    plat::ui::BufferView::resizeEvent(event);
    view_.OnSize(event->size().width(), event->size().height());
    Invalidate();
}

void CViewWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    view_.ShowCursorCoordinates(p.x(), p.y());
    if (CChildFrame* frame = view_.GetParentFrame())
        frame->TrackRulerMarks({p.x(), p.y()});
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
    // A line of the scroll range per notch; shift scrolls across.
    const int32_t distance = static_cast<int32_t>(steps * view_.scrollLine.y * view_.scaleY);
    if (event->modifiers() & Qt::ShiftModifier)
        view_.originX -= distance;
    else
        view_.originY += distance;
    if (CChildFrame* frame = view_.GetParentFrame())
        frame->AttachRulers(&view_);
    view_.InvalidateAll(true);
}

void CViewWindow::focusInEvent(QFocusEvent* event)
{
    plat::ui::BufferView::focusInEvent(event);
    SetActiveView(&view_);
}
