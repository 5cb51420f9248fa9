#pragma once
// The window of a view: shows the view's back buffer with a scroll bar at the right and at
// the bottom, hands the view its size (without the bars), and turns mouse moves, wheel turns
// and scroll bar moves into the view's read-out, ruler marks and scrolling.

#include "platform/ui/BufferView.h"
#include "view/SView.h"

class QScrollBar;

class CViewWindow : public plat::ui::BufferView, public SView::Window {
public:
    CViewWindow(SView& view, QWidget* parent = nullptr);
    ~CViewWindow() override;

    void RequestRepaint(const IRect& rect) override;
    IPoint ClientSize() const override;
    std::unique_ptr<plat::gdi::DC> CreateDC() override;
    void ScrollTo(IPoint position) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The bars show the view's scroll range and position.
    void UpdateScrollBars();
    void PlaceScrollBars();
    // The cursor over guide lines: across a vertical one, up and down a horizontal one.
    void ShowGuideCursor(int32_t vertical, int32_t horizontal);

    SView& view_;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
};
