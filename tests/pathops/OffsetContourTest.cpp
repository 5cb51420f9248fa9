// Offset contours: outer and inner loops of closed paths, double lines of open paths,
// concentric circles and ellipses, the selection's contours and the concentric fill.

#include "PathOpsSupport.h"

#include "document/DocumentFixtures.h"
#include "elements/ECircle.h"
#include "elements/EEllipse.h"
#include "elements/ETextLine.h"
#include "geometry/Lines.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using pathopstest::Bounds;
using pathopstest::ExpectBoundsNear;
using pathopstest::Polyline;
using pathopstest::Square;

namespace {

class OffsetContour : public DocumentTest {
protected:
    // Runs the contour of one element and takes the results out of the view's list.
    std::vector<std::unique_ptr<EPath>> Contour(SElem* element, double distance, bool outside, bool inside,
                                                int32_t cornerType = 2, int32_t tag = 3)
    {
        // Emptied first so that paths left by an earlier call in the same test are not counted as
        // results of this one.
        view.contourList.clear();
        IRect bounds{};
        doc.ContourElement(0, bounds, false, &view, distance, 10500.0, outside, inside, false, cornerType,
                           element, tag, -1);
        // The move passes ownership of the paths to the caller. A moved-from vector has no
        // guaranteed content, so the clear that follows is what makes the list empty for certain.
        std::vector<std::unique_ptr<EPath>> results = std::move(view.contourList);
        view.contourList.clear();
        return results;
    }

    // Collects the circles that are not marked deleted, in page order. The pointers stay owned by
    // doc.elements, so they dangle once that list is cleared.
    std::vector<ECircle*> LiveCircles()
    {
        std::vector<ECircle*> circles;
        for (auto& element : doc.elements)
            if (!element->m_deleted && element->IsCircle())
                circles.push_back(static_cast<ECircle*>(element.get()));
        return circles;
    }

    // Records message texts for Texts(). One fixture serves all rounds of a loop, so a test that
    // checks messages per case has to call Clear() between them.
    plat::ui::ScriptedResponder responder;
};

} // namespace

TEST_F(OffsetContour, SquareGetsOneClockwiseOuterAndOneCounterClockwiseInnerContour)
{
    EPath* square = Add(Square(0, 0, 10000, 10000));
    struct Case {
        bool outside;
        IRect expected;
        int32_t clockwise;
    } cases[] = {
        {true, {-500, -500, 10500, 10500}, 1},
        {false, {500, 500, 9500, 9500}, 0},
    };
    // Each round asks for one side only, so a single result proves that the other side was not
    // built as well. For the square 0 to 10000 at distance 500, the outer contour spans -500 to
    // 10500 and the inner one 500 to 9500.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outside);
        auto results = Contour(square, 500, c.outside, !c.outside);
        ASSERT_EQ(results.size(), 1u);
        ExpectBoundsNear(Bounds(*results[0]), c.expected, 25);
        EXPECT_EQ(results[0]->m_clockwise, c.clockwise);
        EXPECT_EQ(results[0]->m_closed, 1);
        EXPECT_EQ(results[0]->m_tag, 3);
        // Only outer results carry the contour number as remembered-selection mark.
        EXPECT_EQ(results[0]->m_selectionSet == 3, c.outside);
    }
    // The mark goes on the result; the source element keeps -1.
    EXPECT_EQ(square->m_selectionSet, -1);
    // Five points are the four corners plus the repeated start point that closes the outline.
    EXPECT_EQ(square->m_points.size(), 5u) << "the element itself is never changed";
}

TEST_F(OffsetContour, WorkingScaleChangesAtTwoThousandAndResultsStayInDocumentUnits)
{
    // The change falls exactly at 2000: 1999 still works at three times the size, 2000 at the size
    // itself.
    EXPECT_EQ(ContourWorkingScale(1999.0), 3.0);
    EXPECT_EQ(ContourWorkingScale(2000.0), 1.0);
    EPath* square = Add(Square(0, 0, 20000, 20000));
    // One distance on each side of the change. At 1999 the result has to be brought back from the
    // tripled size, giving -1999 to 21999; at 2000 nothing is scaled, giving -2000 to 22000. A
    // missing division would show only in the first round.
    for (const double distance : {1999.0, 2000.0}) {
        SCOPED_TRACE(distance);
        auto results = Contour(square, distance, true, false);
        ASSERT_EQ(results.size(), 1u);
        const int32_t d = static_cast<int32_t>(distance);
        ExpectBoundsNear(Bounds(*results[0]), {-d, -d, 20000 + d, 20000 + d}, 25);
    }
}

TEST_F(OffsetContour, OpenPathGetsBothParallelsWhateverSideIsAsked)
{
    // An open line that runs right at y 5000 and then turns up to y 9000, so its lowest y is 5000
    // and its two parallels have different lowest values.
    EPath* line = Add(Polyline({{0, 5000}, {5000, 5000}, {10000, 5000}, {10000, 9000}}, 0));
    auto results = Contour(line, 500, true, false);
    ASSERT_EQ(results.size(), 2u);
    // Here top holds the smallest y, which is the lower edge of the drawing. The parallel below
    // the line starts at 4500, the one above it at 5500. Sorting keeps the test independent of the
    // order in which the two arrive.
    std::vector<int32_t> bottoms{Bounds(*results[0]).top, Bounds(*results[1]).top};
    std::sort(bottoms.begin(), bottoms.end());
    EXPECT_NEAR(bottoms[0], 4500, 2);
    EXPECT_NEAR(bottoms[1], 5500, 2);
    for (auto& result : results)
        EXPECT_EQ(result->m_closed, 0);
}

TEST_F(OffsetContour, CircleContoursAreConcentricCirclesBesideIt)
{
    // The circle from 4000 to 6000 has radius 1000 and centre 5000. Inside by 1000 leaves radius 0
    // and makes no circle, inside by 999 leaves the smallest one of radius 1, and outside by 500
    // gives 1500.
    struct Case {
        double distance;
        bool outside;
        int32_t expectedRadius; // 0: no circle
    } cases[] = {
        {1000, false, 0},
        {999, false, 1},
        {500, true, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // Drops the circles of the round before, since the counts below cover the whole page.
        doc.elements.clear();
        ECircle* circle = Add(std::make_unique<ECircle>(4000, 4000, 6000, 6000));
        auto results = Contour(circle, c.distance, c.outside, !c.outside);
        // Circle contours never reach the contour list: they are added to the document as ECircle
        // elements, so the list stays empty even when a circle was made.
        EXPECT_TRUE(results.empty());
        const std::vector<ECircle*> circles = LiveCircles();
        if (c.expectedRadius == 0) {
            EXPECT_EQ(circles.size(), 1u);
            continue;
        }
        ASSERT_EQ(circles.size(), 2u);
        // The new circle may stand before or after the source, depending on the side, so it is
        // picked out by not being the source.
        ECircle* made = circles[0] == circle ? circles[1] : circles[0];
        const IRect r = made->GetBoundRect(false);
        // The width of the bounds is the diameter, hence twice the radius: 3000 for the outer case
        // and 2 for the smallest inner one.
        EXPECT_EQ(r.right - r.left, 2 * c.expectedRadius);
        EXPECT_EQ((r.left + r.right) / 2, 5000);
        EXPECT_EQ(made->m_tag, 3);
        // Outer circles go below the element, inner ones above it.
        EXPECT_EQ(doc.FindElement(made) < doc.FindElement(circle), c.outside);
    }
}

TEST_F(OffsetContour, ConcentricCirclesWithoutAnElementTellTheUser)
{
    IRect bounds{};
    // The element pointer is null, so there is nothing to offset; the call must report that and
    // return without reading the element.
    doc.AddConcentricCircles(bounds, &view, false, 500, true, false, nullptr, 0, -1);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Aucun chemin de sélectionné."});
}

TEST_F(OffsetContour, EllipseOffsetsReachTheCaller)
{
    EEllipse* ellipse = Add(std::make_unique<EEllipse>(0, 0, 8000, 4000));
    std::vector<std::unique_ptr<EPath>> results;
    // Called below the contour command, this step puts ellipse offsets into the caller's list,
    // outer first and inner second. The 8000 by 4000 ellipse grows to 9000 by 5000 and shrinks to
    // 7000 by 3000.
    doc.BuildOffsetContour(0, 500, true, true, false, ellipse, results);
    ASSERT_EQ(results.size(), 2u);
    ExpectBoundsNear(Bounds(*results[0]), {-500, -500, 8500, 4500}, 30);
    ExpectBoundsNear(Bounds(*results[1]), {500, 500, 7500, 3500}, 30);
    EXPECT_EQ(results[0]->m_tag, 1);

    // In the contour of the selection the copies join the document around the ellipse.
    Contour(ellipse, 500, true, true);
    // Three are expected: the source ellipse, one outside it and one inside it.
    int ellipses = 0;
    for (auto& element : doc.elements)
        if (!element->m_deleted && element->IsEllipse())
            ++ellipses;
    EXPECT_EQ(ellipses, 3);
}

TEST_F(OffsetContour, SelectionContoursGrowOutlinesAndShrinkHoles)
{
    EPath* outer = Add(Square(0, 0, 10000, 10000));
    EPath* hole = Add(Square(3000, 3000, 7000, 7000, 1));
    outer->Select(true);
    hole->Select(true);
    // Only the outer square is passed here, although both squares are selected and both get a
    // contour below.
    doc.AddSelectionKind(outer);
    for (const bool invert : {false, true}) {
        SCOPED_TRACE(invert);
        // Each round adds its own two paths, so the list must start empty for the size check to
        // hold.
        view.contourList.clear();
        IRect bounds{};
        // The call is given 250, yet the contours lie 500 from the outlines, as the expected
        // bounds show. Someone changing the arguments has to keep both figures in step.
        doc.ContourSelection(false, &view, 250, 10500, bounds, false, invert, false, 2, -1, 2);
        ASSERT_EQ(view.contourList.size(), 2u);
        const IRect first = Bounds(*view.contourList[0]), second = Bounds(*view.contourList[1]);
        // Without inversion the outline grows from 0 to -500 and the hole shrinks from 3000 to
        // 3500. With inversion each goes the other way: the outline moves in to 500 and the hole
        // widens to 2500. The outline's contour comes first in both rounds.
        if (!invert) {
            ExpectBoundsNear(first, {-500, -500, 10500, 10500}, 25);
            ExpectBoundsNear(second, {3500, 3500, 6500, 6500}, 25);
        } else {
            ExpectBoundsNear(first, {500, 500, 9500, 9500}, 25);
            ExpectBoundsNear(second, {2500, 2500, 7500, 7500}, 25);
        }
    }
    view.contourList.clear();
}

TEST_F(OffsetContour, ConcentricFillEngravesInnerContoursUntilNothingRemains)
{
    std::vector<std::unique_ptr<EPath>> paths;
    paths.push_back(Square(0, 0, 10000, 10000));
    std::vector<std::unique_ptr<EPath>> clips;
    // The last inputs checked below are the depth 0.5 and the 2 passes, which the engraved
    // contours must carry. The paths are handed in directly, so the page itself starts empty.
    doc.FillWithInsideContours(nullptr, paths, clips, 1000, 0.5, 2, 0xFF);
    std::vector<IRect> added;
    for (auto& element : doc.elements)
        if (!element->m_deleted)
            added.push_back(element->GetBoundRect(false));
    // Steps of 1000 into a square of side 10000 leave sides of 8000, 6000, 4000 and 2000. A fifth
    // step would reach the centre with side 0, where rounding may or may not leave a speck, so
    // four or five contours are accepted.
    ASSERT_GE(added.size(), 4u);
    ASSERT_LE(added.size(), 5u);
    ExpectBoundsNear(added[0], {1000, 1000, 9000, 9000}, 25);
    ExpectBoundsNear(added[1], {2000, 2000, 8000, 8000}, 25);
    EXPECT_EQ(doc.elements.front()->GetEngraveDepth().passes, 2);
    EXPECT_DOUBLE_EQ(doc.elements.front()->GetEngraveDepth().depth, 0.5);
}

TEST_F(OffsetContour, ClipPathsAreCutOutOfTheFillContours)
{
    std::vector<std::unique_ptr<EPath>> clips;
    clips.push_back(Square(4000, -1000, 6000, 11000, 1));   // a bar right across
    clips.push_back(Square(20000, 20000, 21000, 21000, 1)); // far away: stays
    std::vector<std::unique_ptr<EPath>> results;
    // The bar from x 4000 to 6000 overshoots the square at both ends, leaving the pieces 0 to 4000
    // and 6000 to 10000. A clip that took part is removed from the list, so only the distant one
    // remains in it.
    OffsetContour::doc.ClipContourAgainstPaths(clips, Square(0, 0, 10000, 10000), results, 0);
    EXPECT_EQ(results.size(), 2u) << "the bar splits the square in two";
    EXPECT_EQ(clips.size(), 1u);

    std::vector<std::unique_ptr<EPath>> list;
    // A path without points is the one to be removed. The square of side 10 shows that being small
    // is not the same as being empty.
    list.push_back(std::make_unique<EPath>());
    list.push_back(Square(0, 0, 10, 10));
    SDoc::RemoveEmptyPaths(list);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(OffsetContour, CharacterOutlinesAreOffsetAtFourTimesTheirSize)
{
    auto outline = Square(1000, 1000, 3000, 3000, 1);
    std::vector<std::unique_ptr<EPath>> results;
    // Starts at 0 so that the 4 checked below can only come from the call.
    double scale = 0.0;
    IPoint origin{};
    // The outline of side 2000 is enlarged about its corner (1000, 1000) to span 1000 to 9000, and
    // the distance 100 becomes 400, giving 600 to 9400. The scale and origin returned let a caller
    // go back: 1000 + (600 - 1000) / 4 is 900, which is 100 outside the outline.
    doc.OffsetTextPath(0, false, &view, 100, 0, true, false, false, 2, *outline, results, scale, origin,
                       false);
    EXPECT_EQ(scale, 4.0);
    EXPECT_EQ(origin, (IPoint{1000, 1000}));
    ASSERT_EQ(results.size(), 1u);
    // At four times the size, about the outline's lower-left corner, 400 units out.
    ExpectBoundsNear(Bounds(*results[0]), {600, 600, 9400, 9400}, 30);
    EXPECT_EQ(results[0]->m_rawOffset, 0);

    // An inner contour wider than half the outline gives nothing, and leaves it alone.
    auto small = Square(0, 0, 1000, 1000, 1);
    std::vector<std::unique_ptr<EPath>> none;
    // Half the side is 500, so an inset of 600 passes the centre from every side and leaves
    // nothing.
    doc.OffsetTextPath(0, false, &view, 600, 0, false, true, false, 2, *small, none, scale, origin, false);
    EXPECT_TRUE(none.empty());
    // Tolerance 0: the input outline must come through untouched, with no trace of the
    // enlargement.
    ExpectBoundsNear(Bounds(*small), {0, 0, 1000, 1000}, 0);
}

namespace {

// The distance from a point to the nearest segment of a polyline.
double DistanceToPolyline(const PointList& line, double x, double y)
{
    // With fewer than two points there is no segment and this maximum is returned, which fails any
    // nearness check.
    double nearest = std::numeric_limits<double>::max();
    // Written as k + 1 < size() because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t k = 0; k + 1 < line.size(); ++k)
        nearest = std::min(nearest,
                           DistancePointToSegmentD(x, y, line[k].x, line[k].y, line[k + 1].x, line[k + 1].y));
    return nearest;
}

} // namespace

// A TrueType letter converted to paths holds quadratic curves: its contours follow them.
TEST_F(OffsetContour, ContoursOfATrueTypeLetterLieAtTheDistanceAllAlongIt)
{
    plat::gdi::FontRecord bold{};
    bold.weight = 700;
    auto owned = std::make_unique<ETextLine>();
    owned->SetText("O", 1.0, 1000, 1000, nullptr, nullptr, "Arial", 1, bold, 0);
    ETextLine* line = Add(std::move(owned));
    ASSERT_FALSE(line->m_chars.empty());
    // This is a copy of the character, so the glyph paths are built into the copy and read from it
    // below, not from the line.
    CCaractere letter = line->m_chars[0];
    // The glyph is built between selecting the font and releasing it, so the order of these three
    // calls matters.
    line->SelectPlainTextFont(&view, nullptr, letter, 0, 0);
    line->BuildTrueTypeGlyphPaths(nullptr, letter);
    line->ReleaseTextFont(nullptr);
    std::vector<std::unique_ptr<EPath>> outlines;
    for (const EPath& glyph : letter.m_glyphPaths) {
        outlines.push_back(std::make_unique<EPath>());
        outlines.back()->CopyFrom(glyph);
        outlines.back()->Recalc(0);
    }
    ASSERT_EQ(outlines.size(), 2u) << "the letter and its counter";

    for (auto& outline : outlines) {
        // Without a quadratic node the test would pass on straight lines alone and prove nothing
        // about curves.
        ASSERT_NE(std::count(outline->m_kinds.begin(), outline->m_kinds.end(), PathQuadratic), 0);
        const IRect box = Bounds(*outline);
        // A twentieth of the outline's own width, so that the distance suits both the letter and
        // its smaller counter.
        const double distance = (box.right - box.left) / 20.0;
        EPath flat;
        flat.CopyFrom(*outline);
        // Only this copy is flattened, to measure against. ContourPath below still receives the
        // outline with its curves.
        flat.Flatten(1.0);
        for (const bool outside : {true, false}) {
            SCOPED_TRACE(outside ? "outside" : "inside");
            std::vector<std::unique_ptr<EPath>> results;
            doc.ContourPath(*outline, 0, distance, 0.0, outside, !outside, false, 2, 0.0, 1, -1, results);
            ASSERT_EQ(results.size(), 1u);
            EPath& contour = *results[0];
            contour.Flatten(1.0);
            const PointList& p = contour.m_points;
            // Rules out a contour that collapsed to a few points, for which the loop below would
            // check hardly anything.
            ASSERT_GT(p.size(), 8u);
            for (std::size_t k = 0; k + 1 < p.size(); ++k) {
                // Measures at the middle of each segment, not at its nodes: there a contour that
                // cuts across a curve strays furthest. A tenth of the distance is allowed.
                const double x = (p[k].x + p[k + 1].x) / 2.0, y = (p[k].y + p[k + 1].y) / 2.0;
                ASSERT_NEAR(DistanceToPolyline(flat.m_points, x, y), distance, distance * 0.1)
                    << "(" << x << ", " << y << ")";
            }
        }
    }
}

// A distance of 0 or less makes no contour, a contour that would reach past the document's
// coordinate limit none either, nor an outline of no area: each says so. A drawing that spans nearly the whole range gets
// its contour, with no overflow at the working size.
TEST_F(OffsetContour, NoDistanceNoAreaOrAContourPastTheCoordinateLimitMakesNothingAndSaysSo)
{
    constexpr int32_t Limit = 1 << 28; // the document's coordinate limit
    struct Case {
        const char* name;
        IRect square;
        double distance;
        const char* message; // nullptr: a contour is made
    };
    const char* const noDistance = "La distance du contour est nulle ou négative : aucun contour n'est créé.";
    const char* const beyond =
        "Le contour dépasserait les limites des coordonnées du document : aucun contour n'est créé.";
    // The edge cases turn on 500 units: a right edge at Limit - 400 would put the contour at Limit
    // + 100 and is refused, while Limit - 600 puts it at Limit - 100 and is accepted.
    const Case cases[] = {
        {"distance 0", {0, 0, 10000, 10000}, 0.0, noDistance},
        {"distance -200", {0, 0, 10000, 10000}, -200.0, noDistance},
        {"a drawing 2^30 across", {-(1 << 29), -(1 << 29), 1 << 29, 1 << 29}, 500.0, beyond},
        {"a contour reaching past the limit", {Limit - 20000, 0, Limit - 400, 10000}, 500.0, beyond},
        {"a drawing spanning nearly the whole range", {-Limit + 600, -Limit + 600, Limit - 600, Limit - 600},
         500.0, nullptr},
        {"far out, within the limit", {Limit - 20000, 0, Limit - 600, 10000}, 500.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.elements.clear();
        // Each case expects exactly one message or none, so texts of the previous case must go.
        responder.Clear();
        EPath* square = Add(Square(c.square.left, c.square.top, c.square.right, c.square.bottom));
        const auto results = Contour(square, c.distance, true, false);
        if (c.message) {
            EXPECT_TRUE(results.empty());
            EXPECT_EQ(responder.Texts(), std::vector<std::string>{c.message});
            continue;
        }
        // A contour that is made must come without any message.
        EXPECT_TRUE(responder.Texts().empty());
        ASSERT_EQ(results.size(), 1u);
        ExpectBoundsNear(Bounds(*results[0]),
                         {c.square.left - 500, c.square.top - 500, c.square.right + 500, c.square.bottom + 500}, 30);
    }
    // A closed outline that encloses nothing (a line drawn out and back) has no contour either,
    // as Clipper offsets it to nothing, and says so.
    doc.elements.clear();
    responder.Clear();
    // Marked closed, but the way back covers the way out, so the area is 0 although the length is
    // not.
    EPath* line = Add(Polyline({{0, 0}, {10000, 0}, {0, 0}}, 1));
    EXPECT_TRUE(Contour(line, 500.0, true, false).empty());
    EXPECT_EQ(responder.Texts(),
              std::vector<std::string>{"Le chemin n'enferme aucune surface : aucun contour n'est créé."});
}
