// The path engine's nodes mapped into the drawing view's client area.

#include "support/EngineBuilders.h"

#include "geometry/pathengine/DoubleChemin.h"
#include "view/EngineClientPoints.h"
#include "view/SView.h"

#include <gtest/gtest.h>

using pathenginetest::MakeEngine;

// Maps the nodes of small engines through a view and checks both the returned flag and the points
// appended.
TEST(PathEngine3d, ClientPointsBeyondTheLimitAreReported)
{
    SView view;
    view.SetClientSize(800, 600);
    DoubleChemin engine = MakeEngine({{0, 0}, {100, 100}});
    PointList points;
    EXPECT_TRUE(AppendClientPoints(engine, view, points));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1], view.DocToClient(IPoint{100, 100}));

    // A node at 40000 makes the call return false, yet both points are appended and x arrives
    // unclamped.
    DoubleChemin far = MakeEngine({{0, 0}, {40000, 0}});
    PointList farPoints;
    EXPECT_FALSE(AppendClientPoints(far, view, farPoints));
    ASSERT_EQ(farPoints.size(), 2u);
    EXPECT_EQ(farPoints[1].x, 40000);
}
