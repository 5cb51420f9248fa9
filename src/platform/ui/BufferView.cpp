// The back-buffered drawing widget.

#include "platform/ui/BufferView.h"

#include "platform/gdi/DCQt.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace plat::ui {

// Starts with one white pixel, so buffer_ is a valid image before the widget has a size.
BufferView::BufferView(QWidget* parent) : QWidget(parent), buffer_(1, 1, QImage::Format_RGB32)
{
    buffer_.fill(Qt::white);
    // The buffer covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

BufferView::~BufferView() = default;

void BufferView::SetRenderer(Renderer renderer)
{
    renderer_ = std::move(renderer);
}

QImage& BufferView::Buffer()
{
    EnsureBuffer();
    return buffer_;
}

void BufferView::EnsureBuffer()
{
    // A hidden widget learns its size before it gets a resize event.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (wanted == buffer_.size())
        return;
    QImage resized(wanted, QImage::Format_RGB32);
    resized.fill(Qt::white);
    {
        // The painter must end before the image is moved, hence the inner scope. Growing from
        // 100x80 to 120x60 keeps the shared 100x60 pixels; the rest is white or cut off.
        QPainter copy(&resized);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(QPoint(0, 0), buffer_);
    }
    buffer_ = std::move(resized);
    invalid_ = QRegion(buffer_.rect());
}

void BufferView::KeepPixels(const Rect& area)
{
    EnsureBuffer();
    // Resizing first matters: a later EnsureBuffer that found a new size would mark everything
    // invalid again.
    invalid_ -= ToQRect(&area);
}

std::unique_ptr<gdi::DC> BufferView::CreateDC()
{
    EnsureBuffer();
    return gdi::MakeImageDC(buffer_, logicalDpiX());
}

QRect BufferView::ToQRect(const Rect* area) const
{
    if (!area)
        return buffer_.rect();
    // Accepts rectangles with swapped corners and clips to the buffer, so an area wholly outside
    // comes out empty.
    return QRect(QPoint(std::min(area->left, area->right), std::min(area->top, area->bottom)),
                 QSize(std::abs(area->Width()), std::abs(area->Height()))) &
           buffer_.rect();
}

void BufferView::Invalidate(const Rect* area)
{
    EnsureBuffer();
    const QRect r = ToQRect(area);
    invalid_ |= r;
    update(r);
}

void BufferView::Render()
{
    EnsureBuffer();
    if (invalid_.isEmpty())
        return;
    // The region is taken and cleared before drawing, so anything the renderer invalidates
    // meanwhile stays marked for the next round.
    const QRegion area = invalid_;
    invalid_ = QRegion();
    if (!renderer_)
        return;
    auto dc = CreateDC();
    gdi::Region clip;
    clip.impl().region = area;
    dc->SelectClipRgn(&clip);
    const QRect box = area.boundingRect();
    // Right and bottom are exclusive: left 10 and width 5 give 15, whereas QRect::right() would
    // give 14.
    renderer_(*dc, Rect{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()});
}

void BufferView::Present(const Rect* area)
{
    EnsureBuffer();
    const QRect r = ToQRect(area);
    if (!r.isEmpty())
        repaint(r);
}

void BufferView::paintEvent(QPaintEvent* event)
{
    // Drawing into the buffer comes first, so the copies below show no stale pixels.
    Render();
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawImage(r.topLeft(), buffer_, r);
}

void BufferView::resizeEvent(QResizeEvent* event)
{
    EnsureBuffer();
    QWidget::resizeEvent(event);
}

} // namespace plat::ui
