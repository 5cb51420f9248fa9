// Node lists of the perspective and 3-D rotation pictures.

#include "support/EngineBuilders.h"

#include "elements/PathEngineConversion.h"
#include "elements/PictureDouble.h"
#include "geometry/GeoMath.h"

#include <gtest/gtest.h>

#include <cmath>

using pathenginetest::MakeEngine;

namespace {

// Builds the same square in both windings and runs it through the perspective silhouette, the
// overlap and the 3-D projection, which put their node lists into a PictureDouble. Winding matters
// because a wall faces the viewer or not by the side of its edge on which the eye or vanishing
// point lies. In the perspective cases a point moves toward the vanishing point by the given
// depth, from 0 for no move to 1 for the whole way, and the expected bounds follow from that.
DoubleChemin MakeClockwiseSquare()
{
    DoubleChemin square = MakeEngine({{0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}, {0, 1000}});
    square.ComputeBounds();
    square.idsAfterLoad = 5;
    square.clockwise = 1;
    return square;
}

// Goes through the same corners the other way round and leaves the clockwise flag as the builder
// set it. The id counter starts from a known 5, so that a test can count the ids handed out.
DoubleChemin MakeCounterClockwiseSquare()
{
    DoubleChemin square = MakeEngine({{0, 1000}, {0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    square.ComputeBounds();
    square.idsAfterLoad = 5;
    return square;
}

} // namespace

TEST(PathEngine3d, SilhouetteAtDepthZeroIsTheShape)
{
    // This square is not const because the silhouette takes new ids from its counter: 5 + 8 + 1
    // makes 14.
    DoubleChemin square = MakeCounterClockwiseSquare();
    PictureDouble picture;
    PerspectiveSilhouette(square, picture, 5000, 5000, 0.0);
    ASSERT_EQ(picture.m_paths.size(), 1u);
    const DoubleChemin& silhouette = picture.m_paths[0];
    EXPECT_EQ(silhouette.silhouetteMark, 1);
    EXPECT_EQ(silhouette.GetNodeBounds(), (IRect{0, 0, 1000, 1000}));
    EXPECT_EQ(square.idsAfterLoad, 5 + 2 * 4 + 1) << "two far ids per edge and one for the list";
}

TEST(PathEngine3d, SilhouetteKeepsNearEdgesFacingTheViewer)
{
    // Clockwise: the vanishing point inside lies on the right of every edge, so every wall
    // faces away and the far edges make the silhouette. (At the very centre the walls would
    // have no height.)
    DoubleChemin clockwise = MakeClockwiseSquare();
    PictureDouble shrunk;
    PerspectiveSilhouette(clockwise, shrunk, 400, 500, 0.5);
    ASSERT_EQ(shrunk.m_paths.size(), 1u);
    // The far corner of (0, 0) is half way to (400, 500), at (200, 250), and that of (1000, 1000)
    // is at (700, 750).
    EXPECT_EQ(shrunk.m_paths[0].GetNodeBounds(), (IRect{200, 250, 700, 750}));

    // With the winding turned round, the same vanishing point is on the left of every edge, so the
    // near edges stay and the bounds do not shrink.
    DoubleChemin counterClockwise = MakeCounterClockwiseSquare();
    PictureDouble same;
    PerspectiveSilhouette(counterClockwise, same, 400, 500, 0.5);
    ASSERT_EQ(same.m_paths.size(), 1u);
    EXPECT_EQ(same.m_paths[0].GetNodeBounds(), (IRect{0, 0, 1000, 1000}));
}

TEST(PathEngine3d, FaceVisibilityByEyeSide)
{
    using Face = DoubleChemin::Face;
    // The wall of the edge (0, 0) -> (1000, 0), 100 high.
    const Face wall{{0, 0, 100}, {1000, 0, 100}, {1000, 0, 0}, {0, 0, 0}};
    EXPECT_TRUE(DoubleChemin::IsFaceVisible(wall, 500, 500, 1000)) << "eye on the left of the edge";
    EXPECT_FALSE(DoubleChemin::IsFaceVisible(wall, 500, -500, 1000)) << "eye on the right";
    // The eye is where it was when the upright wall was hidden. A wall with no height has no side
    // to judge by and counts as visible.
    const Face flat{{0, 0, 0}, {1000, 0, 0}, {1000, 0, 0}, {0, 0, 0}};
    EXPECT_TRUE(DoubleChemin::IsFaceVisible(flat, 500, -500, 1000)) << "a wall without height";
    // Two equal points give no direction, and the face has no third point to fall back on.
    const Face point{{0, 0, 0}, {0, 0, 0}};
    EXPECT_TRUE(DoubleChemin::IsFaceVisible(point, 500, -500, 1000)) << "a zero-length edge";
}

TEST(PathEngine3d, OverlapAppendsTheCommonArea)
{
    DoubleChemin square = MakeCounterClockwiseSquare();
    // The square moved half way toward (1000, 500) covers (500, 250)-(1000, 750).
    PictureDouble picture;
    ASSERT_TRUE(PerspectiveOverlap(square, picture, 1000, 500, 0.5));
    ASSERT_EQ(picture.m_paths.size(), 1u);
    // The mark tells the two results apart: an overlap carries 0 and a silhouette 1.
    EXPECT_EQ(picture.m_paths[0].silhouetteMark, 0);
    const IRect common = picture.m_paths[0].GetNodeBounds();
    EXPECT_NEAR(common.left, 500, 1);
    EXPECT_NEAR(common.top, 250, 1);
    EXPECT_NEAR(common.right, 1000, 1);
    EXPECT_NEAR(common.bottom, 750, 1);

    PictureDouble apart;
    // At depth 1 the whole square shrinks onto (100000, 0), far from the original, so there is no
    // common area and the picture must stay empty.
    EXPECT_FALSE(PerspectiveOverlap(square, apart, 100000, 0, 1.0));
    EXPECT_TRUE(apart.m_paths.empty());
}

TEST(PathEngine3d, ProjectionWithoutAnglesIsTheIdentity)
{
    const DoubleChemin square = MakeCounterClockwiseSquare();
    PictureDouble picture;
    ProjectPicture3d(square, picture, 500, 500, 0, 0, 0, 10000);
    ASSERT_EQ(picture.m_paths.size(), 1u);
    // Equal sizes must be settled first, since the loop indexes both lists.
    ASSERT_EQ(picture.m_paths[0].nodes.size(), square.nodes.size());
    for (std::size_t i = 0; i < square.nodes.size(); ++i) {
        EXPECT_DOUBLE_EQ(picture.m_paths[0].nodes[i].x, square.nodes[i].x);
        EXPECT_DOUBLE_EQ(picture.m_paths[0].nodes[i].y, square.nodes[i].y);
        // The projection keeps the source's ids, so a projected node can be matched to its
        // original.
        EXPECT_EQ(picture.m_paths[0].nodes[i].id, square.nodes[i].id);
    }

    PictureDouble turned;
    ProjectPicture3d(square, turned, 500, 500, 0, Pi / 2, 0, 10000);
    // After a quarter turn the x distances from the centre at 500 vanish. The tolerance is there
    // because the cosine of Pi / 2 is not exactly 0 in floating point.
    for (const CSuperAray& node : turned.m_paths[0].nodes)
        EXPECT_NEAR(node.x, 500.0, 1e-6) << "turned edge-on about the vertical axis";

    EXPECT_EQ(RotatedRectBounds3d(0, 0, 1000, 1000, 500, 500, 0, 0, 0, 10000), (IRect{0, 0, 1000, 1000}));
    const IRect tilted = RotatedRectBounds3d(0, 0, 1000, 1000, 500, 500, 0.5, 0.3, 0.2, 3000);
    EXPECT_LE(tilted.left, 0);
    EXPECT_GE(tilted.right, 1000);
}
