// The effect sheet's floating frame, as the main window keeps it.

#include "app/CMainFrame.h"

#include "app/CChildFrame.h"
#include "dialogs/CPropertyFrame.h"
#include "view/SView.h"

// Makes the effect sheet's frame on first use, then shows the same one again whenever it is
// hidden. The QPointer becomes null if the frame is destroyed, so the next call makes a new one. A
// frame whose Create fails is deleted before it is stored, and ForgetPropertyFrame drops the
// pointer without deleting anything.
CPropertyFrame* CMainFrame::OpenPropertyFrame()
{
    if (!propertyFrame_) {
        auto* frame = new CPropertyFrame(this);
        if (!frame->Create()) {
            delete frame;
            return nullptr;
        }
        propertyFrame_ = frame;
        const QRect area = geometry();
        frame->move(area.center() - frame->rect().center());
    }
    auto* frame = static_cast<CPropertyFrame*>(propertyFrame_.data());
    if (!frame->isVisible()) {
        SView* view = GetActiveView();
        if (QWidget* client = view && view->GetParentFrame() ? view->GetParentFrame()->Window() : nullptr) {
            // Global coordinates put the frame's right edge on the view's: an edge at 1200 and a
            // frame 300 wide give x = 900.
            const QPoint topRight = client->mapToGlobal(QPoint(client->width(), 0));
            frame->move(topRight.x() - frame->frameGeometry().width(), topRight.y());
        }
        frame->show();
    }
    return frame;
}

CPropertyFrame* CMainFrame::GetPropertyFrame() const
{
    return static_cast<CPropertyFrame*>(propertyFrame_.data());
}

void CMainFrame::ForgetPropertyFrame()
{
    propertyFrame_ = nullptr;
}
