// A character's glyph paths turned into device output: the sampling of one segment, the choice
// between filled polygons, outlines and clipped outlines, and the attached outline paths.

#include "elements/ETextLine.h"
#include "elements/EPath.h"
#include "platform/gdi/RecordingDC.h"
#include "support/FixedViewMapping.h"

#include <gtest/gtest.h>

namespace {

// Turns small hand-made glyph paths into sampled points and recorded device calls, and checks
// both. The fixture keeps one view, text line, character and recording device for a test; Add puts
// shapes into path arrays, which go either through Flatten, segment by segment, or through the
// text line's own methods, whose drawing calls Names reads back from the device. Recorded calls
// and the character's paths pile up within a test, so both are cleared between the cases of a
// table.
class OutlineRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.SetClientSize(800, 600);
        c.m_matrix.SetIdentity();
        c.m_fontKind = 0;
        c.m_brushStyle = 0;
    }
    // Appends a glyph path of segment kinds and points in character units.
    struct Shape {
        std::vector<int32_t> kinds;
        PointList points;
    };
    static void Add(PathArray& paths, const Shape& shape)
    {
        paths.push_back(EPath());
        paths.back().m_kinds = shape.kinds;
        paths.back().m_points = shape.points;
    }
    // Runs the path's segments in turn with one shared point index and one shared extent. The loop
    // never moves k itself, so finding a segment's points is up to FlattenOutlineSegment. A failed
    // segment turns the result to 0, but the ones after it are still flattened.
    int32_t Flatten(const EPath& path, PointList& out)
    {
        int32_t left = 0, low = 0, right = 0, high = 0;
        int32_t k = 0, ok = 1;
        for (int32_t kind : path.m_kinds)
            ok &= line.FlattenOutlineSegment(&view, kind, k, out, c, path.m_points, left, low, right, high);
        return ok;
    }
    // Keeps the drawing calls in their order and drops the others, such as pen selection, so a
    // test compares the kind of drawing alone.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& call : dc.Calls())
            if (call.name == "Polygon" || call.name == "PolyPolygon" || call.name == "Polyline" ||
                call.name == "PolyPolyline" || call.name == "MoveTo" || call.name == "LineTo")
                names.push_back(call.name);
        return names;
    }

    FixedViewMapping view;
    ETextLine line;
    CCaractere c;
    plat::gdi::RecordingDC dc{800, 600};
};

TEST_F(OutlineRender, CubicSamplesFollowItsLengthOnScreen)
{
    struct Case {
        int32_t length; // of the control polygon in pixels, along x
        std::size_t points;
    } cases[] = {{2, 1}, {8, 6}, {300, 28}};
    for (const Case& t : cases) {
        // The last third takes the rounding remainder, so the control polygon has exactly the
        // length asked for: 8 gives x values 0, 2, 4 and 8.
        const int32_t third = t.length / 3, rest = t.length - 2 * third;
        PathArray paths;
        Add(paths, {{0, 2}, {{0, 100}, {third, 100}, {2 * third, 100}, {2 * third + rest, 100}}});
        PointList out;
        EXPECT_EQ(Flatten(paths[0], out), 1);
        // The extra 1 is the start point from the kind 0 segment: 300 pixels give 1 + 28 points.
        ASSERT_EQ(out.size(), 1 + t.points) << "control polygon of " << t.length;
        EXPECT_EQ(out.back(), view.DocToClient({t.length, 100})) << "ends exactly on the end point";
    }
    // Quadratics always take 19 samples.
    PathArray paths;
    // Kind 4 uses two points after the start, where the cubic's kind 2 uses three.
    Add(paths, {{0, 4}, {{0, 0}, {50, 0}, {50, 50}}});
    PointList out;
    Flatten(paths[0], out);
    EXPECT_EQ(out.size(), 20u);
}

TEST_F(OutlineRender, FillOutlineOrClippedOutlineByShape)
{
    const Shape closed{{0, 1, 1, 1}, {{0, 0}, {100, 0}, {100, 100}, {0, 0}}};
    const Shape open{{0, 1, 1}, {{0, 0}, {100, 0}, {4, 3}}};
    const Shape twoPoints{{0, 1}, {{0, 0}, {100, 100}}};
    // Closed like the first shape, so only the x of 40000 can keep it from being filled.
    const Shape farAway{{0, 1, 1, 1}, {{0, 0}, {40000, 0}, {100, 100}, {0, 0}}};
    struct Case {
        const char* what;
        std::vector<const Shape*> paths;
        int32_t brushStyle;
        std::vector<std::string> calls;
    } cases[] = {
        {"closed and filled", {&closed}, 0, {"Polygon"}},
        {"two closed paths", {&closed, &closed}, 0, {"PolyPolygon"}},
        {"ends 4 and 3 apart: open", {&open}, 0, {"Polyline"}},
        {"closed but hollow brush", {&closed}, 1, {"Polyline"}},
        {"two hollow paths", {&closed, &closed}, 1, {"PolyPolyline"}},
        {"open path of two points", {&twoPoints}, 0, {"MoveTo", "LineTo"}},
    };
    for (const Case& t : cases) {
        c.m_glyphPaths.clear();
        for (const Shape* p : t.paths)
            Add(c.m_glyphPaths, *p);
        c.m_brushStyle = t.brushStyle;
        dc.Clear();
        line.DrawStrokeCharacter(&view, &dc, c, 0, 1);
        EXPECT_EQ(Names(), t.calls) << t.what;
    }
    c.m_glyphPaths.clear();
    Add(c.m_glyphPaths, farAway);
    c.m_brushStyle = 0;
    dc.Clear();
    line.DrawStrokeCharacter(&view, &dc, c, 0, 1);
    for (const std::string& name : Names())
        EXPECT_NE(name, "Polygon") << "an overflowing point draws clipped outlines only";

    c.m_glyphPaths.clear();
    c.m_box = {1, 2, 3, 4};
    line.DrawStrokeCharacter(&view, &dc, c, 0, 1);
    EXPECT_EQ(c.m_box, (IRect{0, 0, 0, 0})) << "a character without points has an empty box";
}

TEST_F(OutlineRender, StrokeBoxFromTheFlattenedOutline)
{
    Add(c.m_glyphPaths, {{0, 1, 1}, {{10, 20}, {300, 20}, {300, 400}}});
    line.UpdateStrokeCharacterBox(&view, c);
    EXPECT_EQ(c.m_box, (IRect{10, 20, 300, 400}));
    // The paths are still in place, so the box keeps its marker values because of the font kind
    // alone.
    c.m_fontKind = 1;
    c.m_box = {1, 2, 3, 4};
    line.UpdateStrokeCharacterBox(&view, c);
    EXPECT_EQ(c.m_box, (IRect{1, 2, 3, 4})) << "a TrueType character keeps its box";
}

TEST_F(OutlineRender, AttachedOutlinesDrawAsOnePolygonSetAndWidenTheBox)
{
    c.m_fontKind = 1; // character units used as they are
    c.m_box = {0, 0, 10, 10};
    line.DrawAttachedOutlines(&view, &dc, {}, c);
    EXPECT_EQ(Names(), std::vector<std::string>{"Polygon"}) << "no paths: an empty polygon, nothing selected";
    dc.Clear();
    Add(c.m_attachedPaths, {{0, 1, 1}, {{-50, 0}, {100, 0}, {100, 200}}});
    // One point for the start, one for the line and three for the cubic. They all lie inside the
    // first path's extent, so the widened box comes from the first path.
    Add(c.m_attachedPaths, {{0, 1, 2}, {{0, 0}, {10, 0}, {20, 30}, {30, 30}, {40, 0}}});
    line.DrawAttachedOutlines(&view, &dc, {}, c);
    EXPECT_EQ(Names(), std::vector<std::string>{"PolyPolygon"});
    EXPECT_EQ(c.m_box, (IRect{-50, 0, 100, 200}));
    // One count per path, in order: the second is the start, the line's end and 19 samples, so 21.
    // Attached cubics do not vary with their length as the glyph cubics in the first test do.
    ASSERT_EQ(line.m_glyphCounts.size(), 2u);
    EXPECT_EQ(line.m_glyphCounts[0], 3);
    EXPECT_EQ(line.m_glyphCounts[1], 2 + 19) << "a cubic takes 19 samples";
}

} // namespace
