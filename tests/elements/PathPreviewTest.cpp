// The tracker preview of a path: the outline prepared once per drag, paths of 500 segments
// and more as their box, the box flag, and previews too large to draw directly.

#include "PathViewFixtures.h"

#include "geometry/GeoMath.h"
#include "geometry/Matrice.h"

#include <cmath>

#include <numbers>

namespace {

namespace gdi = plat::gdi;

class PathPreview : public ActiveViewSettings {
protected:
    void SetUp() override
    {
        // The view the tests draw through comes from the base fixture, so its SetUp has to run
        // before a test uses it.
        ActiveViewSettings::SetUp();
        identity.SetIdentity();
    }
    Matrice identity;
};

// A zigzag of `segments` segments (a move and lines).
std::unique_ptr<EPath> Zigzag(int32_t segments)
{
    PointList points;
    // The first point makes the move, which counts as a segment, so there are as many points as
    // segments: Zigzag(499) is one move and 498 lines.
    for (int32_t i = 0; i < segments; ++i)
        points.push_back({i * 10, (i % 2) * 100});
    auto path = MakePolyline(points);
    path->Recalc(0);
    return path;
}

// Covers both sides of the limit: 499 segments are cached point by point, 500 as a box of five
// points.
TEST_F(PathPreview, OutlineUpTo499SegmentsThenTheBox)
{
    auto small = Zigzag(499);
    small->DrawTrackerOutline(view.get(), false, nullptr);
    EXPECT_EQ(small->m_polyDrawPoints.size(), 499u);
    EXPECT_EQ(small->m_polyDrawTypes.front(), gdi::pt::MoveTo);

    auto large = Zigzag(500);
    large->DrawTrackerOutline(view.get(), false, nullptr);
    const IRect box = large->GetBoundRect(false);
    // The first corner is repeated at the end, because the codes are a plain move and lines with
    // nothing that closes the figure.
    EXPECT_EQ(large->m_polyDrawPoints, (PointList{{box.left, box.top},
                                                  {box.right, box.top},
                                                  {box.right, box.bottom},
                                                  {box.left, box.bottom},
                                                  {box.left, box.top}}));
    EXPECT_EQ(large->m_polyDrawTypes, (std::vector<uint8_t>{gdi::pt::MoveTo, gdi::pt::LineTo, gdi::pt::LineTo,
                                                            gdi::pt::LineTo, gdi::pt::LineTo}));
}

TEST_F(PathPreview, CurvesAreOneCodeAndArcsShortLines)
{
    // A quarter turn: 8 samples 0.2 radian apart from the start, then the end.
    auto path = MakePath({PathMoveTo, PathArc, PathBezier},
                         {{10000, 0}, {0, 0}, {0, 0}, {0, 10000}, {100, 100}, {200, 200}, {300, 0}});
    path->DrawTrackerOutline(view.get(), false, nullptr);
    std::vector<uint8_t> types{gdi::pt::MoveTo};
    // A quarter turn is about 1.5708 radian: samples at 0, 0.2 and so on up to 1.4 make eight
    // lines, and the end point is the ninth.
    types.insert(types.end(), 9, gdi::pt::LineTo);
    types.push_back(gdi::pt::BezierTo);
    EXPECT_EQ(path->m_polyDrawTypes, types);
    // A cubic has one code but three points, so 11 codes go with 13 points and the two lists
    // cannot be walked with one index.
    ASSERT_EQ(path->m_polyDrawPoints.size(), 1u + 9u + 3u);
    EXPECT_EQ(path->m_polyDrawPoints[1], (IPoint{10000, 0}));
    // The sample before this one repeats the start; this is the one at 0.2 radian, (9801, 1987).
    EXPECT_EQ(path->m_polyDrawPoints[2],
              (IPoint{RoundToInt(10000 * std::cos(0.2)), RoundToInt(10000 * std::sin(0.2))}));
    EXPECT_EQ(path->m_polyDrawPoints[9], (IPoint{0, 10000}));

    // The box flag leaves the cache empty.
    path->DrawTrackerOutline(view.get(), true, nullptr);
    // The earlier call filled both lists, so this shows that they are cleared and not just left
    // unfilled.
    EXPECT_TRUE(path->m_polyDrawPoints.empty());
    EXPECT_TRUE(path->m_polyDrawTypes.empty());
}

TEST_F(PathPreview, PreviewDrawsTheCacheTransformed)
{
    auto path = MakePath({PathMoveTo, PathLineTo, PathBezier},
                         {{0, 0}, {1000, 0}, {1000, 500}, {500, 1000}, {0, 1000}});
    path->Recalc(0);
    path->DrawTrackerOutline(view.get(), false, nullptr);
    Matrice shift;
    shift.SetTranslation(2000, 1000);
    gdi::RecordingDC dc;
    path->DrawTrackerPreview(&dc, shift, 0, 0, 0, 0);
    auto at = [&](int32_t x, int32_t y) {
        // The matrix acts on document points before the view turns them into pixels, so the shift
        // is added in units.
        const IPoint c = view->DocToClient({x + 2000, y + 1000});
        return std::to_string(c.x) + "," + std::to_string(c.y);
    };
    const auto calls = dc.CallTexts();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "MoveTo(" + at(0, 0) + ")");
    EXPECT_EQ(calls[1], "LineTo(" + at(1000, 0) + ")");
    // rfind at position 0 tests for a prefix; the curve's own points are not compared.
    EXPECT_EQ(calls[2].rfind("PolyBezierTo(", 0), 0u);
}

TEST_F(PathPreview, BoxFlagDrawsTheTransformedCornersRectangle)
{
    auto path = MakePolyline({{1000, 1000}, {3000, 2000}});
    path->Recalc(0);
    path->DrawTrackerOutline(view.get(), false, nullptr);
    Matrice turn;
    // A quarter turn maps (x, y) to (-y, x): (1000, 1000) becomes (-1000, 1000) and (3000, 2000)
    // becomes (-2000, 3000).
    turn.SetRotation(90.0);
    gdi::RecordingDC dc;
    // The 1 is the box flag. It takes effect although an outline is cached.
    path->DrawTrackerPreview(&dc, turn, 0, 0, 1, 0);
    // The rectangle spanned by the two turned corners, not the turned rectangle.
    const IPoint a = view->DocToClient({-1000, 1000}), b = view->DocToClient({-2000, 3000});
    EXPECT_EQ(dc.CallTexts(),
              (std::vector<std::string>{"Rectangle(" + std::to_string(a.x) + "," + std::to_string(a.y) + "," +
                                        std::to_string(b.x) + "," + std::to_string(b.y) + ")"}));
}

TEST_F(PathPreview, HugePreviewIsClippedToTheView)
{
    auto path = MakePolyline({{-1000, 1000}, {3000, 2000}});
    path->Recalc(0);
    path->DrawTrackerOutline(view.get(), false, nullptr);
    Matrice stretch;
    stretch.SetScale(1000.0, 1.0); // 4000 units become 4000000: 400000 pixels across the view
    gdi::RecordingDC dc;
    path->DrawTrackerPreview(&dc, stretch, 0, 0, 0, 0);
    EXPECT_TRUE(dc.CallsNamed("PolyBezierTo").empty());
    for (const auto& call : dc.CallsNamed("LineTo")) {
        // stoi stops at the comma, so this reads x.
        const int x = std::stoi(call.arguments);
        EXPECT_LE(x, 640) << call.arguments;
    }
    // With no lines drawn the loop above would pass without checking anything.
    EXPECT_FALSE(dc.CallsNamed("LineTo").empty());
}

} // namespace
