// Scrolling moves the scroll position and the view's origin by the same pixels; a position
// outside the range is refused; the window's bars show the range and drive the view.

#include "document/SDoc.h"
#include "view/CViewWindow.h"
#include "view/SView.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class ViewScroll : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.SetClientSize(400, 300);
        view.firstShowPending = 0;
        view.scaleX = view.scaleY = 25.0; // document units per pixel
        view.originX = 1000;
        view.originY = 2000;
        view.ResetScrollRange(); // 8000 x 6000, starting in the middle
    }
    SDoc doc;
    SView view{&doc};
};

TEST_F(ViewScroll, ThePointUnderAPixelMovesByTheScrolledPixels)
{
    ASSERT_EQ(view.scrollPos, (IPoint{3800, 2850}));
    const IPoint pixel{120, 80};
    struct Case {
        bool vertical;
        int32_t by;
        IPoint shift; // where the document point first under `pixel` is seen afterwards
    } cases[] = {{false, 10, {-10, 0}}, {false, -7, {7, 0}}, {true, 10, {0, -10}}, {true, -3, {0, 3}}};
    for (const Case& c : cases) {
        const IPoint before = view.ClientToDoc(pixel);
        const int32_t start = c.vertical ? view.scrollPos.y : view.scrollPos.x;
        ASSERT_TRUE(view.OnScroll(c.vertical, start + c.by));
        EXPECT_EQ(c.vertical ? view.scrollPos.y : view.scrollPos.x, start + c.by);
        EXPECT_EQ(view.DocToClient(before), (IPoint{pixel.x + c.shift.x, pixel.y + c.shift.y}))
            << (c.vertical ? "vertical " : "horizontal ") << c.by;
    }
}

TEST_F(ViewScroll, PositionsOutsideTheRangeAreRefused)
{
    const SZoomRecord before = view.CurrentZoomRecord();
    EXPECT_FALSE(view.OnScroll(false, -1));
    EXPECT_FALSE(view.OnScroll(true, view.scrollTotal.y + 1));
    EXPECT_FALSE(view.OnScrollLines(true, -1000)); // 50,000 pixels up
    const SZoomRecord after = view.CurrentZoomRecord();
    EXPECT_EQ(after.originX, before.originX);
    EXPECT_EQ(after.originY, before.originY);
    EXPECT_EQ(after.scrollPos, before.scrollPos);
    // The ends themselves are allowed.
    EXPECT_TRUE(view.OnScroll(false, 0));
    EXPECT_TRUE(view.OnScroll(true, view.scrollTotal.y));
}

TEST_F(ViewScroll, ALineStepMovesTheOriginByLineTimesScale)
{
    const int32_t x = view.originX, y = view.originY;
    ASSERT_TRUE(view.OnScrollLines(false, 2));
    EXPECT_EQ(view.originX, x + 2 * 50 * 25);
    ASSERT_TRUE(view.OnScrollLines(true, 1));
    EXPECT_EQ(view.originY, y - 50 * 25);
}

TEST_F(ViewScroll, TheWindowsBarsShowTheRangeAndScrollTheView)
{
    CViewWindow window(view);
    window.resize(500, 400);
    window.show();
    const IPoint client = window.ClientSize();
    ASSERT_GT(client.x, 0);
    EXPECT_LT(client.x, 500); // the vertical bar takes its width
    EXPECT_LT(client.y, 400);
    view.ResetScrollRange();
    auto bars = window.findChildren<QScrollBar*>();
    ASSERT_EQ(bars.size(), 2);
    QScrollBar* vertical = bars[0]->orientation() == Qt::Vertical ? bars[0] : bars[1];
    EXPECT_EQ(vertical->maximum(), view.scrollTotal.y - client.y);
    EXPECT_EQ(vertical->value(), view.scrollPos.y);
    EXPECT_EQ(vertical->singleStep(), 50);

    const int32_t originY = view.originY;
    vertical->setValue(vertical->value() + 40);
    EXPECT_EQ(view.scrollPos.y, vertical->value());
    EXPECT_EQ(view.originY, originY - static_cast<int32_t>(40 * view.scaleY));
}

} // namespace
