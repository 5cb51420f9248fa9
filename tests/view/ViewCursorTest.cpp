// The view window shows the current tool's cursor: the program's own pictures for the tools
// that have one, the system's cursors for the others.

#include "document/SDoc.h"
#include "platform/ui/ResourceCursors.h"
#include "tools/CurrentTool.h"
#include "view/CViewWindow.h"
#include "view/SView.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

TEST(ViewCursor, AMoveOverTheViewShowsTheCurrentToolsCursor)
{
    SDoc doc;
    SView view{&doc};
    view.SetClientSize(400, 300);
    CViewWindow window(view);
    window.resize(400, 300);
    window.show();
    const int32_t savedTool = CurrentToolId;
    const struct {
        int32_t tool;
        int resource; // 0: a system cursor
        Qt::CursorShape shape;
    } cases[] = {
        {12, 4824, Qt::BitmapCursor}, // zoom: the magnifier
        {2, 4818, Qt::BitmapCursor},  // point editing: the hollow arrow
        {38, 3122, Qt::BitmapCursor}, // scissors
        {3, 0, Qt::IBeamCursor},      // text
        {4, 0, Qt::CrossCursor},      // segment
        {13, 0, Qt::ArrowCursor},     // no cursor of its own
    };
    for (const auto& c : cases) {
        CurrentToolId = c.tool;
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 150), window.mapToGlobal(QPointF(200, 150)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
        EXPECT_EQ(window.cursor().shape(), c.shape) << c.tool;
        if (c.resource != 0) {
            EXPECT_EQ(window.cursor().hotSpot(), plat::ui::ResourceCursor(c.resource)->hotSpot()) << c.tool;
        }
    }
    CurrentToolId = savedTool;
}

} // namespace
