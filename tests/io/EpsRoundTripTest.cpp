// A sign exported by our own EPS and Illustrator writers and imported back: lettering, an open
// path, a circle and a group come back point for point.

#include "support/PathBuilders.h"
#include "support/ViewDocumentFixtures.h"

#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "io/CPrn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// One subpath: its segment kinds and the points that carry geometry.
struct Contour {
    std::vector<int32_t> kinds;
    PointList points;
};

// Both lists are copied, so a contour stays usable after the path's document is destroyed;
// RoundTrip depends on this.
Contour ContourOf(const EPath& path)
{
    return {path.m_kinds, path.m_points};
}

// Walks groups depth first and appends one contour per path, so the output keeps drawing order and
// nesting disappears: a group of two rectangles gives two consecutive contours. An element of
// another kind fails the test and adds nothing, but the walk goes on.
void CollectLeaves(SElem& element, std::vector<Contour>& out)
{
    if (auto* group = dynamic_cast<EPicture*>(&element)) {
        for (int32_t i = 0; i < group->GetChildCount(); ++i)
            CollectLeaves(*group->GetChild(i), out);
    } else if (auto* path = dynamic_cast<EPath*>(&element)) {
        out.push_back(ContourOf(*path));
    } else {
        ADD_FAILURE() << "an element that is neither a path nor a group";
    }
}

// Text for the failure message when the number of contours is wrong. An empty contour is shown as
// starting at (0,0) instead of reading a first point it does not have.
std::string Describe(const std::vector<Contour>& contours)
{
    std::ostringstream out;
    for (const Contour& c : contours) {
        out << "[";
        for (int32_t k : c.kinds)
            out << k;
        out << "] " << c.points.size() << " points from (" << (c.points.empty() ? 0 : c.points[0].x) << ","
            << (c.points.empty() ? 0 : c.points[0].y) << ")\n";
    }
    return out.str();
}

class EpsRoundTrip : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's files,
        // since both exports use fixed names.
        folder_ = fs::temp_directory_path() / ("eps-round-trip-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        BuildSign();
    }
    void TearDown() override
    {
        fs::remove_all(folder_);
        ViewDocumentTest::TearDown();
    }

    void BuildSign()
    {
        plat::gdi::FontRecord font;
        std::strncpy(font.faceName, "Liberation Sans", sizeof font.faceName - 1);
        font.weight = 400;
        auto text = std::make_unique<ETextLine>();
        text->SetText("Ro", 1.0, 0, 0, nullptr, nullptr, "Liberation Sans", 1, font, 0);
        text_ = Add(std::move(text));

        // Odd coordinates: points that are not whole multiples of a point.
        auto open = std::make_unique<EPath>();
        // Three kinds use five points: one for the move, one for the line and three for the curve
        // (two controls and its end).
        open->m_kinds = {PathMoveTo, PathLineTo, PathBezier};
        open->m_points = {{12345, 20001}, {30007, 20003}, {35011, 26013}, {40017, 14029}, {45031, 20047}};
        open->m_closed = 0;
        open->SetPenStyle(0, 0);
        // At 10000 units to the inch a point is 138.9 units, so this pen is about one point wide.
        open->SetPenWidth(139, 0);
        open->SetBrushStyle(1, 0);
        open->Recalc(1);
        open_ = Add(std::move(open));

        circle_ = Add(std::make_unique<ECircle>(50003, 1001, 70003, 21001));

        auto group = std::make_unique<EPicture>();
        // The rectangle built here dies at the end of the statement; the group keeps its own copy,
        // which the test later reads through GetChild.
        group->AddChildCopy(*MakeRect(80001, 3, 90007, 10009), nullptr);
        group->AddChildCopy(*MakeRect(92003, 7, 99999, 5001), nullptr);
        group->Recalc(0);
        group_ = Add(std::move(group));
    }

    // Exports the sign, reads the file into a fresh document and returns its contours in drawing
    // order. The imported document ends with this call; only the copied contours leave it.
    std::vector<Contour> RoundTrip(bool illustrator)
    {
        const std::string file = (folder_ / (illustrator ? "sign.ai" : "sign.eps")).string();
        ExportPostScriptFile(&view, doc, file, illustrator, false);
        SDoc back;
        CPrn reader(file, 1);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A failed import therefore also shows up as a wrong contour count in the
        // caller.
        EXPECT_TRUE(reader.Import(&back, nullptr));
        std::vector<Contour> leaves;
        for (auto& element : back.elements)
            CollectLeaves(*element, leaves);
        return leaves;
    }

    // The glyph contours in the order the writers give them.
    std::vector<Contour> GlyphContours()
    {
        std::vector<Contour> contours;
        for (const CCaractere& c : text_->m_chars) {
            if (!text_->IsDrawableCharacter(c))
                continue;
            std::vector<std::unique_ptr<EPath>> paths;
            text_->GetCharacterPaths(nullptr, paths, 1, c, 1, 1);
            for (const auto& path : paths)
                contours.push_back(ContourOf(*path));
        }
        return contours;
    }

    fs::path folder_;
    // Non-owning pointers to the elements handed over through Add in BuildSign; the tests read the
    // expected geometry from them.
    ETextLine* text_ = nullptr;
    EPath* open_ = nullptr;
    ECircle* circle_ = nullptr;
    EPicture* group_ = nullptr;
};

// The same kinds and the same points, which the writers give exactly; a closing point the
// reader adds to a closed contour is allowed.
void ExpectSameContour(const Contour& expected, const Contour& actual, const std::string& what)
{
    SCOPED_TRACE(what);
    // These size checks are fatal because the comparisons below index the actual lists by the
    // expected lengths. With 5 expected points, 5 or 6 are accepted; extra kinds at the end are
    // not compared.
    ASSERT_GE(actual.points.size(), expected.points.size());
    ASSERT_LE(actual.points.size(), expected.points.size() + 1);
    ASSERT_GE(actual.kinds.size(), expected.kinds.size());
    EXPECT_TRUE(std::equal(expected.kinds.begin(), expected.kinds.end(), actual.kinds.begin()));
    for (std::size_t i = 0; i < expected.points.size(); ++i) {
        EXPECT_EQ(actual.points[i], expected.points[i]) << "point " << i;
    }
}

TEST_F(EpsRoundTrip, EveryOutlineComesBackPointForPoint)
{
    const std::vector<Contour> glyphs = GlyphContours();
    ASSERT_EQ(glyphs.size(), 4u) << "R and o, each with a hole";
    for (const bool illustrator : {false, true}) {
        SCOPED_TRACE(illustrator ? "Illustrator" : "EPS");
        // The sign is not rebuilt between the two passes, so both formats are checked against the
        // same source elements.
        const std::vector<Contour> back = RoundTrip(illustrator);
        // Glyphs, the open path, the circle, the group's two rectangles.
        ASSERT_EQ(back.size(), glyphs.size() + 4) << Describe(back);
        // Runs through the contours in the order BuildSign adds the elements, so a change there
        // must be repeated here. The count checked above keeps it in range: 4 glyph contours, the
        // open path, the circle and 2 rectangles use indices 0 to 7.
        std::size_t at = 0;
        for (const Contour& glyph : glyphs)
            ExpectSameContour(glyph, back[at++], "glyph contour");
        ExpectSameContour(ContourOf(*open_), back[at++], "open path");

        // The circle goes out as the outline the writer makes of it: flattened for EPS, in
        // curves for Illustrator.
        std::unique_ptr<EPath> circle =
            illustrator ? circle_->CreatePathCopy(0, 100) : circle_->CreateFlatPathCopy(100);
        ASSERT_NE(circle, nullptr);
        if (illustrator)
            circle->RebuildSegments();
        ExpectSameContour(ContourOf(*circle), back[at++], "circle");

        for (int32_t i = 0; i < 2; ++i) {
            auto* rect = dynamic_cast<EPath*>(group_->GetChild(i));
            ASSERT_NE(rect, nullptr);
            ExpectSameContour(ContourOf(*rect), back[at++], "grouped rectangle");
        }
    }
}

} // namespace
