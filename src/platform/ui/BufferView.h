#pragma once
// A widget that shows a back buffer. The view draws its page into the buffer through a device
// context, and tools draw their XOR feedback into the same buffer, so that drawing a figure
// twice erases it exactly; Present puts the buffer on screen at once, without redrawing the
// page.

#include "platform/Types.h"
#include "platform/gdi/DC.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>

namespace plat::ui {

class BufferView : public QWidget {
    Q_OBJECT

public:
    // Draws the area of the buffer (client pixels) that became invalid; the context is clipped
    // to the invalid area.
    using Renderer = std::function<void(gdi::DC& dc, const Rect& area)>;

    explicit BufferView(QWidget* parent = nullptr);
    ~BufferView() override;

    void SetRenderer(Renderer renderer);
    // The back buffer, one pixel per client pixel, as large as the widget.
    QImage& Buffer();
    // A device context on the back buffer; it must not outlive a resize of the widget.
    std::unique_ptr<gdi::DC> CreateDC();
    // The area is drawn again by the renderer before it is next shown (all when null).
    void Invalidate(const Rect* area = nullptr);
    // The buffer's pixels of the area are still right after a resize (the drawing did not move):
    // they are kept instead of being drawn again. A resize keeps the pixels both sizes share
    // in place and makes the whole buffer invalid until this is said.
    void KeepPixels(const Rect& area);
    // Draws what is invalid now, without showing it.
    void Render();
    // Shows the buffer's pixels of the area (all when null) at once.
    void Present(const Rect* area = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect ToQRect(const Rect* area) const;
    // Makes the buffer as large as the widget (a new buffer is all invalid).
    void EnsureBuffer();

    QImage buffer_;
    QRegion invalid_;
    Renderer renderer_;
};

} // namespace plat::ui
