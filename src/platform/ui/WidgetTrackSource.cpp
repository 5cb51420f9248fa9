// The widget's event source of a tracker's drag and the tracker's cursors on a widget.

#include "platform/ui/RectTracker.h"

#include "platform/ui/ResourceCursors.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <deque>

namespace plat::ui {

// Collects the widget's events of the drag and wakes the waiting loop.
struct WidgetTrackSource::Watcher : QObject {
    explicit Watcher(QWidget* watched) : widget(watched)
    {
        // A widget destroyed in mid-drag ends the drag as a cancel; otherwise NextEvent() would go
        // on waiting for events that cannot come.
        if (watched)
            QObject::connect(watched, &QObject::destroyed, this, [this] { Push({TrackEvent::Cancel, {}}); });
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object != widget.data())
            return false;
        // Returning true keeps the event from the widget, so its own mouse and key handlers stay
        // out of the drag. Returning false lets it through.
        switch (event->type()) {
        case QEvent::MouseMove: {
            // The position is relative to the widget and rounded to whole pixels.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            Push({TrackEvent::Move, {at.x(), at.y()}});
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only the left button ends the drag; the release of another button is swallowed
            // without effect.
            if (mouse->button() == Qt::LeftButton) {
                const QPoint at = mouse->position().toPoint();
                Push({TrackEvent::Release, {at.x(), at.y()}});
            }
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                Push({TrackEvent::Cancel, {}});
            return true;
        case QEvent::KeyRelease:
            return true;
        // Losing the window cancels the drag, but the widget must still handle these events
        // itself, hence false.
        case QEvent::Hide:
        case QEvent::WindowDeactivate:
            Push({TrackEvent::Cancel, {}});
            return false;
        default:
            return false;
        }
    }

    // With no loop waiting, the event just stays queued, and the next NextEvent() returns it
    // without waiting.
    void Push(TrackEvent event)
    {
        queue.push_back(event);
        if (loop)
            loop->quit();
    }

    QPointer<QWidget> widget;
    std::deque<TrackEvent> queue;
    // Set only while NextEvent() waits; it points to a loop on that method's stack.
    QEventLoop* loop = nullptr;
    // Whether Begin() has been done and not yet undone, so that End() releases once.
    bool grabbed = false;
};

WidgetTrackSource::WidgetTrackSource(QWidget* widget, gdi::DC* dc, std::function<void()> show)
    : watcher_(std::make_unique<Watcher>(widget)), dc_(dc), show_(std::move(show))
{
}

WidgetTrackSource::~WidgetTrackSource()
{
    End();
}

// On failure nothing is filtered or grabbed, and there is nothing to undo. On success mouse and
// keyboard go to this widget alone until End().
bool WidgetTrackSource::Begin()
{
    QWidget* widget = watcher_->widget.data();
    if (!widget || !QCoreApplication::instance())
        return false;
    // Events left from an earlier drag, such as a late cancel, would otherwise end the new one at
    // once.
    watcher_->queue.clear();
    widget->installEventFilter(watcher_.get());
    widget->grabMouse();
    widget->grabKeyboard();
    watcher_->grabbed = true;
    return true;
}

// Waits in a nested event loop, so painting and timers go on during the drag. Queued events are
// handed out in order, before a vanished widget is reported as a cancel.
TrackEvent WidgetTrackSource::NextEvent()
{
    // Tested again after each wait, since the loop may also end without an event having been
    // queued.
    while (watcher_->queue.empty()) {
        if (!watcher_->widget)
            return {TrackEvent::Cancel, {}};
        QEventLoop loop;
        watcher_->loop = &loop;
        loop.exec();
        // Cleared before the local loop goes out of scope, or a later Push() would call quit() on
        // a dead object.
        watcher_->loop = nullptr;
    }
    const TrackEvent event = watcher_->queue.front();
    watcher_->queue.pop_front();
    return event;
}

void WidgetTrackSource::FeedbackChanged()
{
    if (show_)
        show_();
}

// May be called again, as the destructor does after a finished drag. If the widget has been
// deleted, only the flag is reset.
void WidgetTrackSource::End()
{
    if (!watcher_->grabbed)
        return;
    watcher_->grabbed = false;
    if (QWidget* widget = watcher_->widget.data()) {
        widget->removeEventFilter(watcher_.get());
        widget->releaseKeyboard();
        widget->releaseMouse();
    }
}

void ApplyTrackerCursor(QWidget* widget, int shape)
{
    if (!widget || shape == CursorUnchanged)
        return;
    Qt::CursorShape qtShape = Qt::ArrowCursor;
    switch (shape) {
    case CursorSizeNWSE:
        qtShape = Qt::SizeFDiagCursor;
        break;
    case CursorSizeNESW:
        qtShape = Qt::SizeBDiagCursor;
        break;
    case CursorSizeNS:
        qtShape = Qt::SizeVerCursor;
        break;
    case CursorSizeWE:
        qtShape = Qt::SizeHorCursor;
        break;
    case CursorSizeAll:
        qtShape = Qt::SizeAllCursor;
        break;
    default:
        // A shape that is not one of the five sizing cursors is tried as a resource cursor; if
        // that fails, the widget gets the arrow.
        if (ApplyResourceCursor(widget, shape))
            return;
        break;
    }
    widget->setCursor(QCursor(qtShape));
}

} // namespace plat::ui
