// The contour measured against an independent offset (Clipper1) of the same outline: squares
// both ways round, a circle and the letters of real fonts, outside and inside, sharp and round
// corners, at distances from 0.01 to 0.5 inch. The program's own flattening of every result
// (what the cutter gets) lies within 0.001 inch plus the contour's curve tolerance of the
// reference, both ways.

#include "PathOpsSupport.h"

#include "document/DocumentFixtures.h"
#include "support/ClipperReference.h"
#include "support/GlyphWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using PathList = std::vector<std::unique_ptr<EPath>>;

// The largest distance from a point of `from` (its vertices and edge midpoints) to the outlines
// of `to`.
double FarthestFrom(const clipref::Paths& from, const clipref::Paths& to)
{
    double worst = 0.0;
    for (const auto& polygon : from)
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const auto& a = polygon[i];
            const auto& b = polygon[(i + 1) % polygon.size()];
            for (const double t : {0.0, 0.5}) {
                const double x = a.X + t * (b.X - a.X), y = a.Y + t * (b.Y - a.Y);
                worst = std::max(worst, clipref::DistanceToOutlines(to, x, y));
            }
        }
    return worst;
}

struct Case {
    double distance;
    bool outside;
    int32_t corner; // 0 sharp, 2 round
};

std::string Describe(const Case& c)
{
    std::ostringstream text;
    text << (c.outside ? "outside" : "inside") << " at " << c.distance << (c.corner == 2 ? " round" : " sharp");
    return text.str();
}

// The contour's own curve tolerance: its curves are refitted within 55 working units (small
// distances work at three times the size), and its points are thinned 20 units apart.
double CurveTolerance(double distance)
{
    return std::max(55.0 / (distance < 2000.0 ? 3.0 : 1.0), 20.0);
}

// The limit of a sharp contour as the contour page passes it by default.
constexpr double SharpLimit = 10500.0;

class ContourReference : public DocumentTest {
protected:
    // Contours the outline and measures the results against Clipper's offset of it: outside
    // the region it encloses grows, inside it shrinks, whichever way the outline runs.
    void Check(const EPath& outline, const Case& c)
    {
        SCOPED_TRACE(Describe(c));
        PathList results;
        SDoc::ContourPath(outline, 0, c.distance, c.corner == 2 ? 0.0 : SharpLimit, c.outside, !c.outside,
                          false, c.corner, 0.0, 1, -1, results);
        const clipref::Paths region = clipref::Region(clipref::Flattened(outline), ClipperLib::pftNonZero);
        const double miter = (c.distance + SharpLimit) / c.distance;
        const clipref::Paths expected =
            clipref::Offset(region, c.outside ? c.distance : -c.distance,
                            c.corner == 2 ? ClipperLib::jtRound : ClipperLib::jtMiter, miter, 1.0);
        const clipref::Paths actual = clipref::Flattened(results);
        if (expected.empty()) {
            EXPECT_TRUE(actual.empty()) << "nothing is left at this distance";
            return;
        }
        ASSERT_FALSE(actual.empty());
        const double tolerance = 10.0 + CurveTolerance(c.distance);
        EXPECT_LE(FarthestFrom(actual, expected), tolerance) << "the contour strays from the offset";
        EXPECT_LE(FarthestFrom(expected, actual), tolerance) << "the contour misses part of the offset";
        const double area = std::abs(clipref::Area(clipref::Region(actual, ClipperLib::pftEvenOdd)));
        EXPECT_NEAR(area / std::abs(clipref::Area(expected)), 1.0, 0.01);
    }

    void CheckAll(const EPath& outline, const std::vector<double>& distances, const std::vector<bool>& sides,
                  const std::vector<int32_t>& corners)
    {
        for (const double distance : distances)
            for (const bool outside : sides)
                for (const int32_t corner : corners)
                    Check(outline, {distance, outside, corner});
    }
};

const std::vector<double> Distances = {100.0, 800.0, 1000.0, 1200.0, 1500.0, 1999.0, 2000.0, 3000.0, 5000.0};

} // namespace

TEST_F(ContourReference, SquaresBothWaysRoundAndACircle)
{
    CheckAll(*pathopstest::Square(0, 0, 10000, 10000, 1), Distances, {true, false}, {0, 2});
    CheckAll(*pathopstest::Square(0, 0, 10000, 10000, 0), Distances, {true, false}, {0, 2});
    CheckAll(*pathopstest::Square(20000, 5000, 30000, 15000, 1), Distances, {true, false}, {0, 2});
    CheckAll(*pathopstest::Circle(5000, 5000, 8000, true, 128), Distances, {true, false}, {0, 2});
}

// The common case: lettering cut with a round-cornered contour round it.
TEST_F(ContourReference, LettersOfRealFontsOutsideWithRoundCorners)
{
    struct Word {
        const char* text;
        const char* family;
        double height;
    };
    for (const Word& word : {Word{"Rag", "Liberation Sans", 2.0}, Word{"e&8", "DejaVu Sans", 1.5},
                             Word{"Sky", "TeX Gyre Chorus", 2.5}}) {
        SCOPED_TRACE(word.family);
        PathList outlines = glyphwords::WordOutlines(view, word.text, word.family, word.height);
        ASSERT_FALSE(outlines.empty());
        for (const auto& outline : outlines)
            CheckAll(*outline, Distances, {true}, {2});
    }
}
