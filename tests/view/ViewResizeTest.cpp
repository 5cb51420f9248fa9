// A window that changes only its width (a bar docked or taken away at its side) keeps the
// pixels of the columns both widths share and draws only those it uncovers; any other resize,
// or one that moves the drawing, draws the whole page again. The kept pixels are those a
// whole repaint gives.

#include "document/SDoc.h"
#include "elements/EPath.h"
#include "view/CViewWindow.h"
#include "view/SView.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A closed square that counts its paints.
class CountedSquare : public EPath {
public:
    CountedSquare(int32_t left, int32_t bottom, int32_t side)
    {
        SetPolyData({PathMoveTo, PathLineTo, PathLineTo, PathLineTo, PathLineTo},
                    {{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side},
                     {left, bottom}});
        m_closed = 1;
        m_brush = {0, 0x2060C0, 0};
        Recalc(0);
    }
    void Draw(ViewMapping* view, plat::gdi::DC* dc, const IRect& clip, int32_t rasterOp) override
    {
        ++draws;
        EPath::Draw(view, dc, clip, rasterOp);
    }
    int draws = 0;
};

class ViewResize : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto leftSquare = std::make_unique<CountedSquare>(500, 2000, 2000);
        auto rightSquare = std::make_unique<CountedSquare>(11250, 2000, 750);
        left = leftSquare.get();
        right = rightSquare.get();
        doc.AddElement(std::move(leftSquare), false);
        doc.AddElement(std::move(rightSquare), false);
        view.firstShowPending = 0;
        view.scaleX = view.scaleY = 25.0; // document units per pixel: the right square at 450..480 px
        view.originX = 0;
        view.originY = 0;
        frame.resize(700, 500);
        window = new CViewWindow(view, &frame);
        window->setGeometry(0, 0, 500, 400);
        frame.show();
        window->Render();
    }
    void TearDown() override
    {
        delete window;
        window = nullptr;
    }
    // Resizes the window and draws what became invalid; the paints of each square.
    std::pair<int, int> Resize(int width, int height)
    {
        left->draws = right->draws = 0;
        window->setGeometry(0, 0, width, height);
        window->Render();
        return {left->draws, right->draws};
    }
    SDoc doc;
    SView view{&doc};
    QWidget frame;
    CViewWindow* window = nullptr;
    CountedSquare* left = nullptr;
    CountedSquare* right = nullptr;
};

TEST_F(ViewResize, AWidthChangeDrawsOnlyTheUncoveredColumns)
{
    ASSERT_GT(window->ClientSize().x, 480);
    ASSERT_GT(left->draws, 0);
    ASSERT_GT(right->draws, 0);
    const struct {
        int width, height;
        bool leftDrawn, rightDrawn;
    } cases[] = {
        {440, 400, false, false}, // narrower: nothing is uncovered
        {540, 400, false, true},  // wider again: the right square comes back into view
        {540, 360, true, true},   // another height moves the drawing: all of it
        {600, 360, false, false}, // wider, nothing new in the strip
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const auto [leftDraws, rightDraws] = Resize(c.width, c.height);
        EXPECT_EQ(leftDraws > 0, c.leftDrawn);
        EXPECT_EQ(rightDraws > 0, c.rightDrawn);
        // What the window shows is what a whole repaint shows.
        const QImage shown = window->Buffer().copy();
        window->Invalidate();
        window->Render();
        EXPECT_TRUE(shown == window->Buffer());
    }
}

TEST_F(ViewResize, AWidthChangeThatMovesTheDrawingDrawsItAll)
{
    // The view zooms to fit the page at its first show: its mapping changes with the size.
    view.firstShowPending = 1;
    const auto [leftDraws, rightDraws] = Resize(560, 400);
    EXPECT_NE(view.scaleX, 25.0);
    EXPECT_GT(leftDraws + rightDraws, 0);
}

} // namespace
