// The back-buffered view widget.

#include "platform/ui/BufferView.h"

#include <gtest/gtest.h>

using namespace plat;
using namespace plat::gdi;

TEST(BufferView, RendersInvalidAreasAndShowsXorFeedback)
{
    ui::BufferView view;
    int renders = 0;
    Rect lastArea;
    view.SetRenderer([&](DC& dc, const Rect& area) {
        ++renders;
        lastArea = area;
        dc.FillSolidRect(Rect{0, 0, 100, 100}, MakeColor(0, 0, 255));
    });
    // The size is set first because Render passes the area to draw: with nothing drawn yet it is
    // the whole 80 x 60 view, although the renderer fills 100 x 100.
    view.resize(80, 60);
    view.Render();
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(lastArea, (Rect{0, 0, 80, 60}));
    EXPECT_EQ(view.Buffer().size(), QSize(80, 60));
    EXPECT_EQ(view.grab().toImage().pixel(40, 30) & 0xFFFFFF, 0x0000FFu);

    // Feedback goes straight into the buffer; nothing is rendered again for it.
    auto dc = view.CreateDC();
    // XOR with a white pen inverts what lies below: 0x0000FF becomes 0xFFFF00, and drawing the
    // same line again brings 0x0000FF back.
    dc->SetROP2(rop::XorPen);
    dc->SelectPen(stock::WhitePen());
    dc->MoveTo(10, 10);
    dc->LineTo(50, 10);
    view.Present();
    EXPECT_EQ(view.grab().toImage().pixel(20, 10) & 0xFFFFFF, 0xFFFF00u);
    dc->MoveTo(10, 10);
    dc->LineTo(50, 10);
    EXPECT_EQ(view.grab().toImage().pixel(20, 10) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(renders, 1);

    const Rect part{5, 5, 10, 10};
    // Only the invalidated rectangle reaches the renderer, as the second call.
    view.Invalidate(&part);
    view.Render();
    EXPECT_EQ(renders, 2);
    EXPECT_EQ(lastArea, part);
}
