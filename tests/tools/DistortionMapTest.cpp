// The distortion envelope: the map through a patch, the patch of a point, one and four patches,
// and the preset moves of the border points.

#include "platform/Errors.h"
#include "tools/EnvelopePreset.h"
#include "tools/SToolDistortion.h"

#include <gtest/gtest.h>

namespace {

// The side divides by 3 and by 6, so the inner columns and rows fall exactly on 1000 and 2000, or
// on steps of 500 when split, and the identity checks need no allowance for rounding.
constexpr IRect MapSquare{0, 0, 3000, 3000};

// An idle tool (so that nothing is re-mapped) holding the four boxes of a distortion, with box
// 0 regular over the rectangle.
class DistortionMap : public ::testing::Test {
protected:
    // Gets a regular grid by applying a preset whose pairs are all zero: a zero divisor moves
    // nothing, so what remains is the plain grid over box 0's rectangle. The split comes last
    // because it lays its lattice over that rectangle.
    void Envelope(const IRect& rect, bool fourPatches = false)
    {
        // All four boxes exist even for one patch, because SetSplitMode throws when it has to
        // split with a single box in place.
        tool.m_boxes.assign(4, SToolDistortion::DBox{});
        tool.m_boxes[0].rect = rect;
        tool.m_splitMode = false;
        tool.ApplyPreset(nullptr, SToolDistortion::PresetPairs{});
        if (fourPatches)
            tool.SetSplitMode(1);
    }
    // A preset with 8 points works on four patches, the others on one. The mode is set before the
    // pairs are applied, since a change of mode lays a fresh lattice and would wipe out the moves.
    void Preset(int index)
    {
        const envelope::Preset* preset = envelope::FindPreset(index);
        // A failed ASSERT leaves this helper alone, not the calling test, which then goes on with
        // the envelope it had.
        ASSERT_NE(preset, nullptr);
        tool.m_curveBoxes = preset->curved != 0;
        tool.SetSplitMode(preset->pointCount == 8 ? 1 : 0);
        tool.ApplyPreset(nullptr, preset->pairs);
    }
    SToolDistortion tool;
};

TEST_F(DistortionMap, RegularGridMapsPointsToThemselves)
{
    for (bool four : {false, true}) {
        Envelope(MapSquare, four);
        // The list takes in corners, a point on the inner grid lines, and (1499, 1501), which lies
        // just beside both middle lines and so goes to box 2 when split.
        for (IPoint p : {IPoint{0, 0}, IPoint{3000, 3000}, IPoint{0, 3000}, IPoint{1, 2}, IPoint{1000, 1000},
                         IPoint{1499, 1501}, IPoint{2999, 7}, IPoint{1234, 2345}}) {
            SCOPED_TRACE(testing::Message() << (four ? "four " : "one ") << p.x << "," << p.y);
            EXPECT_EQ(tool.MapPoint(tool.FindPatch(p.x, p.y), p.x, p.y), p);
        }
    }
}

TEST_F(DistortionMap, CornersGiveTheirControlPointsAndOutsidePointsExtrapolate)
{
    Envelope(MapSquare);
    SToolDistortion::DBox& box = tool.m_boxes[0];
    box.points[0][0] = {-100, 50};
    box.points[0][3] = {3200, -70};
    box.points[3][0] = {10, 2900};
    box.points[3][3] = {3333, 3444};
    // An inner control point has no weight at the corners, so this move must not show in the four
    // checks below. It also bends the surface, which gives the mirror checks something to compare.
    box.points[1][2] = {2500, 700};
    EXPECT_EQ(tool.MapPoint(0, 0, 0), (IPoint{-100, 50}));
    EXPECT_EQ(tool.MapPoint(0, 3000, 0), (IPoint{3200, -70}));
    EXPECT_EQ(tool.MapPoint(0, 0, 3000), (IPoint{10, 2900}));
    EXPECT_EQ(tool.MapPoint(0, 3000, 3000), (IPoint{3333, 3444}));
    // Before the left or lower edge a point maps like its mirror image inside the box.
    EXPECT_EQ(tool.MapPoint(0, -700, 400), tool.MapPoint(0, 700, 400));
    EXPECT_EQ(tool.MapPoint(0, 900, -1200), tool.MapPoint(0, 900, 1200));

    // Beyond the right edge the cubic surface goes on: the regular grid stays the identity.
    Envelope(MapSquare);
    // 4500 is one and a half widths from the left edge. On a regular grid the map is linear, so x
    // = 1.5 * 3000 comes out unchanged.
    EXPECT_EQ(tool.MapPoint(0, 4500, 1000), (IPoint{4500, 1000}));
}

TEST_F(DistortionMap, FlatBoxesAndUnknownBoxes)
{
    // Without height there is no extent to divide y by, yet x must still map across the width. The
    // next envelope is the same case turned on its side.
    Envelope({0, 500, 3000, 500});
    EXPECT_EQ(tool.MapPoint(0, 1200, 500), (IPoint{1200, 500}));
    Envelope({700, 0, 700, 3000});
    EXPECT_EQ(tool.MapPoint(0, 700, 2100), (IPoint{700, 2100}));
    // Coordinates far apart neither overflow nor leave the integer range.
    Envelope({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
    tool.m_boxes[0].points[3][3] = {INT32_MAX, INT32_MAX};
    // The rectangle is 4294967295 units wide, more than int32_t holds, so a width computed in 32
    // bits would wrap.
    const IPoint far = tool.MapPoint(0, INT32_MAX, INT32_MAX);
    EXPECT_EQ(far, (IPoint{INT32_MAX, INT32_MAX}));

    // Box indexes run from 0 to 3, and one step past either end must throw instead of reading
    // outside the vector.
    EXPECT_THROW(tool.MapPoint(4, 0, 0), plat::InvalidArgException);
    EXPECT_THROW(tool.MapPoint(-1, 0, 0), plat::InvalidArgException);
}

TEST_F(DistortionMap, PointsGoToTheQuadrantOnTheirSide)
{
    Envelope(MapSquare);
    // With one patch the answer is 0 wherever the point lies, even far outside the rectangle.
    EXPECT_EQ(tool.FindPatch(2900, 2900), 0);
    EXPECT_EQ(tool.FindPatch(-5000, 9000), 0);

    tool.SetSplitMode(1);
    struct Case {
        IPoint p;
        int32_t box;
    };
    // The box number is 1 for the right side plus 2 for the high side. A point on a middle line
    // belongs to the low side: (1500, 1500) gives 0, (1600, 1500) gives 1 and (1501, 1501) gives
    // 3. Points outside go by their side alone, so (9000, -9000) gives 1.
    const Case cases[] = {
        {{-1, -1}, 0},     {{3001, 3001}, 3},  {{2000, 500}, 1},   {{500, 2000}, 2},
        {{1500, 1000}, 0}, {{1500, 1500}, 0},  {{1600, 1500}, 1},  {{1400, 1600}, 2},
        {{1500, 1600}, 2}, {{9000, -9000}, 1}, {{-9000, 9000}, 2}, {{1501, 1501}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tool.FindPatch(c.p.x, c.p.y), c.box) << c.p.x << "," << c.p.y;
}

TEST_F(DistortionMap, SplittingLaysTheSixthsLatticeAndJoiningTheThirdsGrid)
{
    Envelope({0, 0, 1000, 600});
    tool.m_boxes[0].points[1][1] = {77, 77}; // a deformation, discarded by the switch
    tool.SetSplitMode(1);
    ASSERT_TRUE(tool.m_splitMode);
    // Sixths are rounded to the nearest unit here: 1000 / 6 = 166.67 gives 167, and 5000 / 6 =
    // 833.33 gives 833. BuildStartGrid truncates its step instead, so its expected numbers cannot
    // be reused.
    const int32_t columns[] = {0, 167, 333, 500, 667, 833, 1000};
    const int32_t rows[] = {0, 100, 200, 300, 400, 500, 600};
    // Box b starts at lattice column 3 * (b % 2) and row 3 * (b / 2). Index 3 is thus held by both
    // neighbours: box 3's point [0][0] is column 3, row 3, or (500, 300).
    for (int b = 0; b < 4; ++b)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(tool.m_boxes[b].points[r][c],
                          (IPoint{columns[3 * (b % 2) + c], rows[3 * (b / 2) + r]}))
                    << b << ":" << r << "," << c;
    EXPECT_EQ(tool.m_boxes[0].rect, (IRect{0, 0, 500, 300}));
    EXPECT_EQ(tool.m_boxes[1].rect, (IRect{500, 0, 1000, 300}));
    EXPECT_EQ(tool.m_boxes[2].rect, (IRect{0, 300, 500, 600}));
    EXPECT_EQ(tool.m_boxes[3].rect, (IRect{500, 300, 1000, 600}));

    const auto split = tool.m_boxes;
    tool.SetSplitMode(1); // already split: nothing changes
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(tool.m_boxes[b].rect, split[b].rect);
    EXPECT_EQ(tool.m_boxes[3].points[2][1], split[3].points[2][1]);

    // This moved corner must not widen the joined patch: the extent returns to 1000 x 600, not to
    // 1400 x 900.
    tool.m_boxes[3].points[3][3] = {1400, 900};
    tool.SetSplitMode(0);
    ASSERT_FALSE(tool.m_splitMode);
    EXPECT_EQ(tool.m_boxes[0].rect, (IRect{0, 0, 1000, 600}));
    EXPECT_EQ(tool.m_boxes[0].points[3][3], (IPoint{1000, 600}));
    EXPECT_EQ(tool.m_boxes[0].points[1][2], (IPoint{667, 200}));
    tool.SetSplitMode(0); // already one patch
    EXPECT_EQ(tool.m_boxes[0].points[1][2], (IPoint{667, 200}));

    tool.m_boxes.resize(1);
    EXPECT_THROW(tool.SetSplitMode(1), plat::InvalidArgException);
}

// Each pair holds a divisor for x and one for y: the point moves by the width or height divided by
// it, and zero leaves that axis alone.
TEST_F(DistortionMap, PresetPairsMoveBorderPointsByParts)
{
    struct Case {
        int pair;
        IPoint divisors;
        int row, column;
        IPoint moved;
    };
    // Over 3000 x 3001: a quarter of the height is 750, truncated toward zero.
    const Case cases[] = {
        {0, {0, 0}, 0, 0, {0, 0}},       {0, {0, -4}, 0, 0, {0, -750}},     {11, {0, 1}, 3, 3, {3000, 6002}},
        {8, {3, 0}, 3, 0, {1000, 3001}}, {11, {-3, 0}, 3, 3, {2000, 3001}}, {4, {0, 2}, 1, 0, {0, 2500}},
        {7, {-1, 0}, 2, 3, {0, 2001}},   {2, {0, -2}, 0, 2, {2000, -1500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair);
        Envelope({0, 0, 3000, 3001});
        tool.m_curveBoxes = true;
        SToolDistortion::PresetPairs pairs{};
        pairs[c.pair] = c.divisors;
        tool.ApplyPreset(nullptr, pairs);
        EXPECT_EQ(tool.m_boxes[0].points[c.row][c.column], c.moved);
    }

    // One patch has no use for the pairs 12 to 23.
    Envelope(MapSquare);
    const auto regular = tool.m_boxes[0];
    SToolDistortion::PresetPairs unused{};
    // A divisor of 1 would shift a point by the full width and height, so a pair used by mistake
    // could not go unnoticed.
    for (int pair = 12; pair < 24; ++pair)
        unused[pair] = {1, 1};
    tool.ApplyPreset(nullptr, unused);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(tool.m_boxes[0].points[r][c], regular.points[r][c]);
}

TEST_F(DistortionMap, PresetsStartFromTheRegularGrid)
{
    Envelope(MapSquare);
    tool.m_boxes[0].points[0][0] = {-500, -500}; // a hand-made move, discarded by the preset
    Preset(0);
    // Preset 0 lifts this corner by a full height, 3000 + 3000, while the corners checked next
    // stay in place.
    EXPECT_EQ(tool.MapPoint(tool.FindPatch(3000, 3000), 3000, 3000), (IPoint{3000, 6000}));
    EXPECT_EQ(tool.MapPoint(tool.FindPatch(0, 0), 0, 0), (IPoint{0, 0}));
    EXPECT_EQ(tool.MapPoint(tool.FindPatch(0, 3000), 0, 3000), (IPoint{0, 3000}));

    Preset(7);
    EXPECT_TRUE(tool.m_splitMode);
    EXPECT_EQ(tool.MapPoint(tool.FindPatch(0, 0), 0, 0), (IPoint{0, 0}));
    EXPECT_EQ(tool.MapPoint(tool.FindPatch(3000, 3000), 3000, 3000), (IPoint{3000, 3000}));
    // The notch: the middle of the high edge, held by boxes 2 and 3, half the height down.
    EXPECT_EQ(tool.m_boxes[2].points[3][3], (IPoint{1500, 1500}));
    EXPECT_EQ(tool.m_boxes[3].points[3][0], (IPoint{1500, 1500}));
    // x = 1500 lies on the middle line and so goes to box 2, whose corner [3][3] holds the notch.
    EXPECT_EQ(tool.MapPoint(tool.FindPatch(1500, 3000), 1500, 3000), (IPoint{1500, 1500}));
    EXPECT_EQ(tool.MapPoint(tool.FindPatch(1500, 0), 1500, 0), (IPoint{1500, 0}));
}

TEST(EnvelopePreset, PairsWalkTheBorder)
{
    struct Case {
        bool four;
        int pair;
        bool used;
        int row, column;
    };
    // Pairs run row by row and skip inner points. One patch has 4 + 2 + 2 + 4 = 12 of them, four
    // patches 7 + 5 * 2 + 7 = 24. With four patches, pair 16 is 9 past the first row: 9 / 2 = 4
    // full rows on gives row 5, and the remainder 1 means the right end, column 6.
    const Case cases[] = {
        {false, 0, true, 0, 0},   {false, 3, true, 0, 3},  {false, 4, true, 1, 0},  {false, 5, true, 1, 3},
        {false, 6, true, 2, 0},   {false, 7, true, 2, 3},  {false, 8, true, 3, 0},  {false, 11, true, 3, 3},
        {false, 12, false, 0, 0}, {true, 6, true, 0, 6},   {true, 7, true, 1, 0},   {true, 8, true, 1, 6},
        {true, 11, true, 3, 0},   {true, 16, true, 5, 6},  {true, 17, true, 6, 0},  {true, 20, true, 6, 3},
        {true, 23, true, 6, 6},   {true, 24, false, 0, 0}, {true, -1, false, 0, 0},
    };
    for (const Case& c : cases) {
        envelope::LatticePoint at{-1, -1};
        EXPECT_EQ(envelope::PairPoint(c.four, c.pair, at), c.used) << c.four << " " << c.pair;
        if (c.used) {
            EXPECT_EQ(at.row, c.row) << c.four << " " << c.pair;
            EXPECT_EQ(at.column, c.column) << c.four << " " << c.pair;
        }
    }
    // An unknown index gives null, which Preset() checks before it reads any field.
    EXPECT_EQ(envelope::FindPreset(14), nullptr);
    EXPECT_EQ(envelope::FindPreset(-1), nullptr);
}

} // namespace
