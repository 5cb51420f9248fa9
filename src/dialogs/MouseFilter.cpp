/*
 * Watches one window through a Qt event filter and turns its mouse events into calls of a single
 * handler. It only observes: the filter returns false in each case, so the window still receives
 * the event.
 */
#include "dialogs/MouseFilter.h"

#include <QMouseEvent>
#include <QWidget>

MouseFilter::MouseFilter(QWidget* window, Handler handler) : window_(window), handler_(std::move(handler))
{
    window_->installEventFilter(this);
}

bool MouseFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    Kind kind;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        kind = Kind::Press;
        break;
    case QEvent::MouseButtonRelease:
        kind = Kind::Release;
        break;
    case QEvent::MouseButtonDblClick:
        kind = Kind::DoubleClick;
        break;
    case QEvent::MouseMove:
        kind = Kind::Move;
        break;
    default:
        return false;
    }
    auto& mouse = static_cast<QMouseEvent&>(*event);
    const QPoint local = mouse.position().toPoint();
    // Qt reports no single button for a move, so the held buttons are tested instead; a press or
    // release names its own button.
    const bool left =
        kind == Kind::Move ? (mouse.buttons() & Qt::LeftButton) != 0 : mouse.button() == Qt::LeftButton;
    handler_(kind, left, {local.x(), local.y()});
    return false;
}
