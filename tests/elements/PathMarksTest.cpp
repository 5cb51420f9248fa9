// Where a path starts and which way it runs: the start circle and chevron shown with the path
// directions, and the end circles of selected open paths.

#include "PathViewFixtures.h"

#include <cstdio>

namespace {

namespace gdi = plat::gdi;

class PathMarks : public PathViewSettings {
protected:
    void SetUp() override
    {
        PathViewSettings::SetUp();
        view->showPathDirections = true;
    }
    std::unique_ptr<FixedViewMapping> view = MakeView(10.0);
    gdi::RecordingDC dc;
};

std::vector<IPoint> Coordinates(const gdi::RecordingDC& dc, const char* name)
{
    std::vector<IPoint> out;
    for (const auto& call : dc.CallsNamed(name)) {
        IPoint p;
        std::sscanf(call.arguments.c_str(), "%d,%d", &p.x, &p.y);
        out.push_back(p);
    }
    return out;
}

TEST_F(PathMarks, ChevronOnTheTopSideOfAClockwiseSquarePointsRight)
{
    // Clockwise from the top-left corner: the first side runs right along the top.
    auto square = MakePolyline({{1000, 2000}, {2000, 2000}, {2000, 1000}, {1000, 1000}, {1000, 2000}}, true);
    square->DrawNodes(view.get(), &dc);
    const IPoint start = view->DocToClient({1000, 2000});
    EXPECT_EQ(dc.CallsNamed("Ellipse").at(0).arguments,
              std::to_string(start.x - 2) + "," + std::to_string(start.y - 2) + "," +
                  std::to_string(start.x + 2) + "," + std::to_string(start.y + 2));
    const IPoint tip = view->DocToClient({1500, 2000});
    const auto wings = Coordinates(dc, "MoveTo");
    const auto tips = Coordinates(dc, "LineTo");
    ASSERT_EQ(wings.size(), 2u);
    ASSERT_EQ(tips.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tips[i], tip);
        EXPECT_EQ(wings[i].x, tip.x - 5); // behind the tip
    }
    EXPECT_EQ(std::abs(wings[0].y - tip.y), 5); // and to each side
    EXPECT_EQ(wings[0].y + wings[1].y, 2 * tip.y);
}

TEST_F(PathMarks, ShortFirstSegmentStillGetsAFullSizeChevron)
{
    // 6 pixels long: the wings reach back beyond the segment's start.
    auto path = MakePolyline({{1000, 1000}, {1060, 1000}, {1060, 3000}});
    path->DrawNodes(view.get(), &dc);
    const auto wings = Coordinates(dc, "MoveTo");
    const auto tips = Coordinates(dc, "LineTo");
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0], view->DocToClient({1030, 1000}));
    EXPECT_EQ(wings[0].x, tips[0].x - 5);
    EXPECT_LT(wings[0].x, view->DocToClient({1000, 1000}).x);
}

TEST_F(PathMarks, CurvesAndArcsCarryTheChevronInTheirMiddle)
{
    auto arc = MakePath({PathMoveTo, PathArc}, {{3000, 1000}, {2000, 1000}, {0, 0}, {1000, 1000}});
    arc->DrawNodes(view.get(), &dc);
    const auto tips = Coordinates(dc, "LineTo");
    ASSERT_EQ(tips.size(), 2u);
    // Anticlockwise half turn from the right over the top: the tip sits between the samples
    // 1.6 and 1.8 radians round, near the top of the circle.
    EXPECT_NEAR(tips[0].x, 187, 1);
    EXPECT_NEAR(tips[0].y, 282, 1);

    dc.Clear();
    auto cubic = MakePath({PathMoveTo, PathBezier}, {{1000, 1000}, {1000, 2000}, {3000, 2000}, {3000, 1000}});
    cubic->DrawNodes(view.get(), &dc);
    EXPECT_EQ(dc.CallsNamed("LineTo").size(), 2u);
}

TEST_F(PathMarks, NothingWhenTheStartIsOffScreenOrDirectionsAreHidden)
{
    auto offStart = MakePolyline({{-10000, 1000}, {3000, 1000}});
    offStart->DrawNodes(view.get(), &dc);
    EXPECT_TRUE(dc.Calls().empty());

    view->showPathDirections = false;
    MakePolyline({{1000, 1000}, {3000, 1000}})->DrawNodes(view.get(), &dc);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(PathMarks, DrawingTheMarksTwiceLeavesTheScreenAsItWas)
{
    auto square = MakePolyline({{1000, 2000}, {2000, 2000}, {2000, 1000}, {1000, 1000}, {1000, 2000}}, true);
    auto screen = gdi::DC::CreateRaster(640, 480);
    screen->SetROP2(gdi::rop::NotXorPen);
    auto painted = [&] {
        int count = 0;
        for (int y = 270; y < 290; ++y)
            for (int x = 90; x < 160; ++x)
                count += screen->GetPixel(x, y) != gdi::MakeColor(255, 255, 255);
        return count;
    };
    square->DrawNodes(view.get(), screen.get());
    EXPECT_GT(painted(), 10);
    square->DrawNodes(view.get(), screen.get());
    EXPECT_EQ(painted(), 0);
}

TEST_F(PathMarks, OpenEndsAreTwoCirclesOrOne)
{
    auto open = MakePolyline({{1000, 1000}, {3000, 1000}, {3000, 3000}});
    open->DrawOpenEnds(view.get(), &dc);
    const IPoint a = view->DocToClient({1000, 1000}), b = view->DocToClient({3000, 3000});
    EXPECT_EQ(dc.CallTexts(), (std::vector<std::string>{
                                  "Ellipse(" + std::to_string(a.x - 5) + "," + std::to_string(a.y - 5) + "," +
                                      std::to_string(a.x + 5) + "," + std::to_string(a.y + 5) + ")",
                                  "Ellipse(" + std::to_string(b.x - 3) + "," + std::to_string(b.y - 3) + "," +
                                      std::to_string(b.x + 3) + "," + std::to_string(b.y + 3) + ")"}));

    // Ends that meet on screen show the large circle only.
    dc.Clear();
    MakePolyline({{1000, 1000}, {3000, 1000}, {1003, 1002}})->DrawOpenEnds(view.get(), &dc);
    EXPECT_EQ(dc.CallsNamed("Ellipse").size(), 1u);

    // Both ends off screen: nothing.
    dc.Clear();
    MakePolyline({{-10000, 1000}, {3000, 1000}, {-10000, 3000}})->DrawOpenEnds(view.get(), &dc);
    EXPECT_TRUE(dc.Calls().empty());
}

} // namespace
