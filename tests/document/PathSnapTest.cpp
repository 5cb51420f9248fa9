// The node that the two-point tools snap to: an existing node near the click, or a new one
// where the click meets a segment of the path.

#include "PathDocumentFixture.h"

namespace {

class PathSnap : public PathInDocument {};

TEST_F(PathSnap, TwoPointToolsSnapToANodeOrMakeOne)
{
    auto view = MakeView(10.0); // the line runs from client (0, 481) to (100, 481)
    EPath* path = Add(MakePolyline({{0, 0}, {1000, 0}}));
    struct Case {
        const char* what;
        IPoint click;
        int32_t result;
        IPoint node;
        std::size_t points;
    } cases[] = {
        {"8 pixels from the end", {92, 481}, 1, {100, 481}, 2},
        {"off the path, 30 pixels from the end", {130, 481}, 1, {100, 481}, 2},
        {"60 pixels outside the bounds", {160, 481}, 0, {-7, -7}, 2},
        {"on the line, 12 pixels from the end", {88, 481}, 1, {88, 481}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IPoint node{-7, -7};
        EXPECT_EQ(path->HitSegmentAt(view.get(), c.click.x, c.click.y, node), c.result);
        EXPECT_EQ(node, c.node);
        EXPECT_EQ(path->m_points.size(), c.points);
    }
    EXPECT_EQ(path->m_points[1], (IPoint{880, 0}));
}

} // namespace
