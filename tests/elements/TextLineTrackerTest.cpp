// The outline of a text line under the selection tracker: glyph segments gathered once in
// document units, then drawn under the tracker's transform; the box when asked or when there
// is nothing to draw.

#include "PathViewFixtures.h"
#include "TextLineSamples.h"
#include "support/StrokeFontFolderScope.h"

#include "elements/ETextLine.h"
#include "geometry/GeoMath.h"
#include "geometry/Matrice.h"

#include <algorithm>
#include <cstring>

namespace {

namespace gdi = plat::gdi;

// Outline and preview are tested as two steps: DrawTrackerOutline fills m_trackerCodes and
// m_trackerPoints in document units, then DrawTrackerPreview replays them through a transform and
// the active view into a recording DC. The recorded calls are compared with coordinates worked out
// here. The outline call has to come first, since the preview draws from what it left in the line.
// Empty code and point lists lead to the box instead.
class TextTracker : public ActiveViewSettings {
protected:
    void SetUp() override
    {
        ActiveViewSettings::SetUp();
        shift.SetTranslation(2000.0, -1000.0);
    }
    std::unique_ptr<ETextLine> Make(const std::string& text)
    {
        auto line = StrokeLine(folder, text, 1.0, 500, 7000);
        line->Recalc(1);
        return line;
    }
    // The rectangle of the bounds' corners under the transform, in client pixels.
    std::string Box(const ETextLine& line, const Matrice& m) const
    {
        // The stored bounds are read, not recomputed, so the line must already be up to date.
        const IRect b = line.m_bounds;
        const auto map = [&](int32_t x, int32_t y) {
            // Truncation happens in document units, before the client mapping; doing it the other
            // way round could move a corner by a pixel.
            return view->DocToClient(
                {TruncateToInt(m.m00 * x + m.m01 * y + m.m02), TruncateToInt(m.m10 * x + m.m11 * y + m.m12)});
        };
        // Two opposite corners describe the box for a translation like shift; under a rotation
        // they would not give the enclosing rectangle.
        const IPoint a = map(b.left, b.top), c = map(b.right, b.bottom);
        return "Rectangle(" + std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(c.x) +
               "," + std::to_string(c.y) + ")";
    }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
    Matrice shift;
};

TEST_F(TextTracker, SegmentsBecomeOneCodeEachAndQuadraticsCubics)
{
    auto line = Make("A");
    CCaractere& c = line->m_chars[0];
    c.m_matrix.SetIdentity();
    // The fractions separate truncation from rounding and flooring: 100.7 must give 100, not 101,
    // and -50.7 must give -50, not -51.
    c.m_matrix.m02 = 100.7;
    c.m_matrix.m12 = -50.7;
    // A move, a quadratic, an arc (not outlined, reads nothing), a line and a cubic.
    EPath glyph;
    glyph.m_kinds = {PathMoveTo, PathQuadratic, PathArc, PathLineTo, PathBezier};
    // Points are consumed in order: one for the move, two for the quadratic, none for the arc, one
    // for the line, three for the cubic. An arc that took a point would shift all that follow.
    glyph.m_points = {{0, 0}, {30, 0}, {30, 30}, {40, 40}, {1, 1}, {2, 2}, {3, 3}};
    c.m_glyphPaths.clear();
    c.m_glyphPaths.push_back(glyph);
    line->DrawTrackerOutline(view.get(), false, nullptr);
    EXPECT_EQ(line->m_trackerCodes,
              (std::vector<uint8_t>{gdi::pt::MoveTo, gdi::pt::BezierTo, gdi::pt::LineTo, gdi::pt::BezierTo}));
    // The controls a third of the way from the quadratic's control to each end; every point
    // truncated toward zero in document units.
    const PointList glyphPoints{{0, 0}, {20, 0}, {30, 10}, {30, 30}, {40, 40}, {1, 1}, {2, 2}, {3, 3}};
    PointList expected;
    for (IPoint p : glyphPoints)
        expected.push_back({TruncateToInt(p.x + 100.7), TruncateToInt(p.y - 50.7)});
    EXPECT_EQ(line->m_trackerPoints, expected);
    // A literal check, because the expected list is built with the same TruncateToInt as the code
    // under test may use.
    EXPECT_EQ(expected[0], (IPoint{100, -50}));
}

TEST_F(TextTracker, PreviewDrawsTheOutlineUnderTheTransform)
{
    auto line = Make("AB");
    line->DrawTrackerOutline(view.get(), false, nullptr);
    ASSERT_FALSE(line->m_trackerCodes.empty());
    std::size_t points = 0;
    // A BezierTo code owns three points and the other codes one; the two lists are only readable
    // together while this sum holds.
    for (uint8_t code : line->m_trackerCodes)
        points += code == gdi::pt::BezierTo ? 3 : 1;
    ASSERT_EQ(points, line->m_trackerPoints.size());
    const IRect b = line->m_bounds;
    for (IPoint p : line->m_trackerPoints) {
        // One unit of slack allows for points truncated to whole units.
        EXPECT_GE(p.x, b.left - 1);
        EXPECT_LE(p.x, b.right + 1);
    }

    gdi::RecordingDC dc;
    line->DrawTrackerPreview(&dc, shift, 0, 0, 0, 0);
    EXPECT_TRUE(dc.CallsNamed("Rectangle").empty());
    const auto moves = dc.CallsNamed("MoveTo");
    EXPECT_EQ(moves.size(), static_cast<std::size_t>(std::count(
                                line->m_trackerCodes.begin(), line->m_trackerCodes.end(), gdi::pt::MoveTo)));
    const IPoint first = line->m_trackerPoints[0];
    // Here the shift is added to the stored point and truncation comes once, after the client
    // mapping, unlike in Box.
    const int32_t x = TruncateToInt(view->DocToClientXd(first.x + 2000.0));
    const int32_t y = TruncateToInt(view->DocToClientYd(first.y - 1000.0));
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0].arguments, std::to_string(x) + "," + std::to_string(y));
}

TEST_F(TextTracker, BoxFlagAndBlankTextDrawTheTransformedBox)
{
    struct Case {
        const char* text;
        bool flag;
    } cases[] = {{"AB", true}, {"   ", false}};
    for (const Case& k : cases) {
        auto line = Make(k.text);
        line->DrawTrackerOutline(view.get(), false, nullptr);
        // The second call replaces the first result: with the flag set, the outline gathered for
        // "AB" must be dropped.
        line->DrawTrackerOutline(view.get(), k.flag, nullptr);
        EXPECT_TRUE(line->m_trackerCodes.empty()) << k.text;
        EXPECT_TRUE(line->m_trackerPoints.empty()) << k.text;
        gdi::RecordingDC dc;
        // The blank line passes 0 for the box argument, so its rectangle can only come from having
        // no outline.
        line->DrawTrackerPreview(&dc, shift, 0, 0, k.flag ? 1 : 0, 0);
        const auto boxes = dc.CallsNamed("Rectangle");
        ASSERT_EQ(boxes.size(), 1u) << k.text;
        EXPECT_EQ(boxes[0].Text(), Box(*line, shift)) << k.text;
    }
}

TEST_F(TextTracker, TrueTypeGlyphsAreRebuiltFromTheFont)
{
    auto line = std::make_unique<ETextLine>();
    gdi::FontRecord face;
    std::strncpy(face.faceName, "Liberation Sans", sizeof face.faceName - 1);
    face.weight = 400;
    line->SetText("o", 1.0, 0, 0, nullptr, nullptr, "Liberation Sans", 1, face, 0);
    // With the cached contours gone, the outline call has to fetch them from the face again.
    line->m_chars[0].m_glyphPaths.clear();
    line->DrawTrackerOutline(view.get(), false, nullptr);
    EXPECT_EQ(line->m_chars[0].m_glyphPaths.size(), 2u) << "the outer contour and the hole";
    EXPECT_EQ(std::count(line->m_trackerCodes.begin(), line->m_trackerCodes.end(), gdi::pt::MoveTo), 2);
    EXPECT_GT(std::count(line->m_trackerCodes.begin(), line->m_trackerCodes.end(), gdi::pt::BezierTo), 4);
}

TEST_F(TextTracker, NothingIsDrawnWithoutAnActiveView)
{
    auto line = Make("AB");
    line->DrawTrackerOutline(view.get(), false, nullptr);
    // The view goes away after the outline was gathered, so an empty recording is not due to
    // missing segments.
    SetActiveViewMapping(nullptr);
    gdi::RecordingDC dc;
    line->DrawTrackerPreview(&dc, shift, 0, 0, 0, 0);
    // The box request is tried as well, as it takes the other drawing branch.
    line->DrawTrackerPreview(&dc, shift, 0, 0, 1, 0);
    EXPECT_TRUE(dc.Calls().empty());
}

} // namespace
