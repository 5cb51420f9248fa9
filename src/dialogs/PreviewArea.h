#pragma once
// A plain area of a dialog that the dialog paints itself and whose mouse buttons it hears, in
// the area's own pixels.

#include "platform/Types.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <functional>

class PreviewArea : public QWidget {
public:
    std::function<void(QPainter&)> paint;
    // Left button down, moves (any button), left button up, right button down.
    std::function<void(plat::Point)> leftDown, move, leftUp, rightDown;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (paint)
            paint(painter);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            Send(leftDown, event);
        else if (event->button() == Qt::RightButton)
            Send(rightDown, event);
    }
    void mouseMoveEvent(QMouseEvent* event) override { Send(move, event); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            Send(leftUp, event);
    }

private:
    static void Send(const std::function<void(plat::Point)>& handler, QMouseEvent* event)
    {
        if (handler)
            handler({event->position().toPoint().x(), event->position().toPoint().y()});
    }
};

// A picture of `width` x `height` fitted into the area: landscape pictures keep the area's
// left and right, portrait and square ones its top and bottom; centred the other way.
inline plat::Rect FitPictureInArea(const plat::Rect& area, int32_t width, int32_t height)
{
    plat::Rect r = area;
    if (width <= 0 || height <= 0)
        return r;
    if (height < width) {
        const auto fitted = static_cast<int32_t>(int64_t{area.Width()} * height / width);
        r.top = area.top + (area.Height() - fitted) / 2;
        r.bottom = r.top + fitted;
    } else {
        const auto fitted = static_cast<int32_t>(int64_t{area.Height()} * width / height);
        r.left = area.left + (area.Width() - fitted) / 2;
        r.right = r.left + fitted;
    }
    return r;
}
