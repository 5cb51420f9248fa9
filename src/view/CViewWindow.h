#pragma once
// The window of a view: shows the view's back buffer, hands the view its size, and turns
// mouse moves and wheel turns into the view's read-out, ruler marks and scrolling.

#include "platform/ui/BufferView.h"
#include "view/SView.h"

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
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    SView& view_;
};
