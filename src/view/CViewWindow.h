#pragma once
// The window of a view: shows the view's back buffer with a scroll bar at the right and at
// the bottom, hands the view its size (without the bars), and turns mouse, key and wheel events
// and scroll bar moves to the view's input handlers and scrolling.

#include "platform/ui/BufferView.h"
#include "view/SView.h"

class QMenu;
class QScrollBar;

class CViewWindow : public plat::ui::BufferView, public SView::Window {
public:
    CViewWindow(SView& view, QWidget* parent = nullptr);
    ~CViewWindow() override;

    void RequestRepaint(const IRect& rect) override;
    IPoint ClientSize() const override;
    std::unique_ptr<plat::gdi::DC> CreateDC() override;
    void ScrollTo(IPoint position) override;
    void TakeFocus() override;

    // Fills `menu` with the items of the tool's context menu `menuId`. Each item shows the
    // accelerator that runs its command in the main window, whatever its text says, or none.
    static void FillContextMenu(QMenu& menu, int menuId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Draws what is pending before a tool draws its feedback, and shows the result after.
    template <typename Dispatch> void Deliver(Dispatch dispatch);
    void ShowViewCursor();
    // The bars show the view's scroll range and position.
    void UpdateScrollBars();
    void PlaceScrollBars();

    SView& view_;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
};
