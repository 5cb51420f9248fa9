// The commands built on a circle: breaking it into pieces, fitting it through three clicks and
// turning it into a pie chart.

#include "support/FixedViewMapping.h"

#include "document/SDoc.h"
#include "elements/ECircle.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "geometry/GeoMath.h"
#include "geometry/Rects.h"
#include "platform/Errors.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A document holding one circle, 2 inches across, and a view of it.
class CircleCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.document = &doc;
        view.SetClientSize(400, 400);
        view.scaleX = view.scaleY = 200.0;
        auto owned = std::make_unique<ECircle>(0, 0, 20000, 20000);
        owned->m_pen.color = 0x0000FF;
        circle = owned.get();
        doc.AddElement(std::move(owned), false);
    }

    // The elements after the circle, in list order.
    std::vector<SElem*> AfterCircle()
    {
        std::vector<SElem*> after;
        bool seen = false;
        for (const auto& element : doc.elements) {
            if (seen)
                after.push_back(element.get());
            seen = seen || element.get() == circle;
        }
        return after;
    }

    template <typename T> std::vector<T*> AfterCircleOf()
    {
        std::vector<T*> found;
        for (SElem* element : AfterCircle())
            if (auto* typed = dynamic_cast<T*>(element))
                found.push_back(typed);
        return found;
    }

    SDoc doc;
    FixedViewMapping view;
    ECircle* circle = nullptr;
};

std::string TextOf(const ETextLine& line)
{
    std::string text;
    for (const CCaractere& c : line.m_chars)
        if (c.m_code != 1)
            text.push_back(static_cast<char>(c.m_code));
    return text;
}

bool Near(IPoint a, IPoint b, int32_t tolerance = 1)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

// ---- Breaking into pieces ---------------------------------------------------------------------

TEST_F(CircleCommands, FourPiecesWithoutGapMeetFromAngleZero)
{
    for (int32_t closed : {1, 0}) {
        SCOPED_TRACE(closed);
        if (closed == 0) {
            doc.elements.clear();
            SetUp();
        }
        ASSERT_TRUE(circle->BreakIntoPieces(&view, 4, 0.0, closed));
        const std::vector<EPath*> pieces = AfterCircleOf<EPath>();
        ASSERT_EQ(pieces.size(), 4u);
        // Every piece lands right after the circle: the first one made is the last in the list.
        const EPath& first = *pieces.back();
        const IPoint centre{10000, 10000}, counterClockwise{0, 0};
        if (closed != 0) {
            EXPECT_EQ(first.m_kinds, (std::vector<int32_t>{PathMoveTo, PathLineTo, PathArc, PathLineTo}));
            ASSERT_EQ(first.m_points.size(), 6u);
            EXPECT_EQ(first.m_points[0], centre);
            EXPECT_EQ(first.m_points[1], (IPoint{20000, 10000}));
            EXPECT_EQ(first.m_points[2], centre);
            EXPECT_EQ(first.m_points[3], counterClockwise);
            EXPECT_TRUE(Near(first.m_points[4], {10000, 20000}));
            EXPECT_EQ(first.m_points[5], centre);
            EXPECT_EQ(first.m_closed, 1);
        } else {
            EXPECT_EQ(first.m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc}));
            ASSERT_EQ(first.m_points.size(), 4u);
            EXPECT_EQ(first.m_points[0], (IPoint{20000, 10000}));
            EXPECT_EQ(first.m_points[1], centre);
            EXPECT_TRUE(Near(first.m_points[3], {10000, 20000}));
        }
        // The next piece starts where this one ends, and all take the circle's pen.
        const EPath& second = *pieces[2];
        EXPECT_EQ(second.m_points[closed != 0 ? 1 : 0], first.m_points[closed != 0 ? 4 : 3]);
        for (const EPath* piece : pieces) {
            EXPECT_TRUE(piece->m_selected != 0);
            EXPECT_EQ(piece->m_pen.color, 0x0000FFu);
        }
        EXPECT_EQ(circle->GetBoundRect(false), (IRect{0, 0, 20000, 20000}));
    }
}

TEST_F(CircleCommands, GapsOnBothEndsMustFit)
{
    const double circumference = 2.0 * Pi * 10000.0;
    // Four gaps fit on the circle, five do not.
    const double gap = circumference / 4.5;
    EXPECT_FALSE(circle->BreakIntoPieces(&view, 4, gap, 1));
    EXPECT_TRUE(AfterCircle().empty());
    EXPECT_TRUE(circle->BreakIntoPieces(&view, 3, gap, 0));
    EXPECT_EQ(AfterCircleOf<EPath>().size(), 3u);
}

TEST_F(CircleCommands, GapsSeparateThePieces)
{
    const double gap = 2.0 * Pi * 10000.0 / 8.0; // an eighth of a turn
    ASSERT_TRUE(circle->BreakIntoPieces(&view, 2, gap, 0));
    const std::vector<EPath*> pieces = AfterCircleOf<EPath>();
    ASSERT_EQ(pieces.size(), 2u);
    // Each piece sweeps (360 - 2 x 45) / 2 = 135 degrees; the second starts 45 degrees on.
    const EPath& first = *pieces[1];
    const EPath& second = *pieces[0];
    EXPECT_TRUE(Near(first.m_points[3], {10000 - 7071, 10000 + 7071}, 2));
    EXPECT_TRUE(Near(second.m_points[0], {0, 10000}, 2));
}

// ---- Circle through three points --------------------------------------------------------------

TEST_F(CircleCommands, RightAngleClicksGiveTheCircleOnTheHypotenuse)
{
    view.scaleX = view.scaleY = 1.0;
    ECircle c;
    ASSERT_TRUE(c.FitToPoints(&view, {100, 100}, {200, 100}, {200, 200}));
    EXPECT_EQ(c.GetBoundRect(false), (IRect{80, 181, 221, 322}));
    EXPECT_EQ(c.m_start, (IPoint{221, 251}));
    EXPECT_EQ(c.m_end, c.m_start);
}

TEST_F(CircleCommands, AlignedClicksAreRefusedWithAMessage)
{
    plat::ui::ScriptedResponder responder;
    ECircle c(0, 0, 1000, 1000);
    EXPECT_FALSE(c.FitToPoints(&view, {0, 0}, {10, 10}, {20, 20}));
    EXPECT_FALSE(c.FitToPoints(&view, {5, 5}, {5, 5}, {40, 7}));
    EXPECT_EQ(c.GetBoundRect(false), (IRect{0, 0, 1000, 1000}));
    ASSERT_EQ(responder.Texts().size(), 2u);
    EXPECT_EQ(responder.Texts()[0], "Les trois points sont alignés : aucun cercle ne passe par eux.");
}

// Nearly aligned clicks would give a circle far beyond the page's coordinates.
TEST_F(CircleCommands, NearlyAlignedClicksAreRefusedToo)
{
    plat::ui::ScriptedResponder responder;
    view.scaleX = view.scaleY = 1000.0;
    ECircle c(0, 0, 1000, 1000);
    EXPECT_FALSE(c.FitToPoints(&view, {0, 0}, {3000, 1}, {6000, 0}));
    EXPECT_EQ(c.GetBoundRect(false), (IRect{0, 0, 1000, 1000}));
    EXPECT_EQ(responder.Texts().size(), 1u);
}

// ---- Pie chart ----------------------------------------------------------------------------------

TEST_F(CircleCommands, WedgesFollowTheValuesWithPercentageLabels)
{
    ASSERT_TRUE(
        circle->BuildPieChart(&view, {1.0, 1.0, 2.0}, {0x0000FF, 0x00FF00, 0xFF0000}, 1, 0, 1, 0, 0, "", {}));
    const std::vector<EPath*> paths = AfterCircleOf<EPath>();
    // Three wedges right after the circle, in reverse order, then three leader lines.
    ASSERT_EQ(paths.size(), 6u);
    const IPoint centre{10000, 10000};
    EXPECT_EQ(paths[2]->m_points[1], (IPoint{20000, 10000}));
    EXPECT_TRUE(Near(paths[2]->m_points[4], {10000, 20000}));
    EXPECT_TRUE(Near(paths[1]->m_points[4], {0, 10000}));
    EXPECT_TRUE(Near(paths[0]->m_points[4], {20000, 10000}));
    EXPECT_EQ(paths[2]->m_brush.color, 0x0000FFu);
    EXPECT_EQ(paths[0]->m_brush.color, 0xFF0000u);
    EXPECT_EQ(paths[0]->m_pen.color, 0u);
    EXPECT_EQ(paths[0]->m_points[0], centre);

    std::vector<std::string> labels;
    for (ETextLine* line : AfterCircleOf<ETextLine>())
        labels.push_back(TextOf(*line));
    EXPECT_EQ(labels, (std::vector<std::string>{"25.00 %", "25.00 %", "50.00 %"}));
    for (SElem* element : AfterCircle())
        EXPECT_TRUE(element->IsSelected());
}

TEST_F(CircleCommands, NumbersShowWholeValuesWithoutDecimals)
{
    ASSERT_TRUE(circle->BuildPieChart(&view, {2.5, 3.0}, {0x0000FF, 0x00FF00}, 1, 1, 0, 0, 0, "", {}));
    std::vector<std::string> labels;
    for (ETextLine* line : AfterCircleOf<ETextLine>())
        labels.push_back(TextOf(*line));
    EXPECT_EQ(labels, (std::vector<std::string>{"2.500000", "3"}));
}

TEST_F(CircleCommands, LabelsStandOnTheirAnchorOnTheRightAndEndThereOnTheLeft)
{
    ASSERT_TRUE(circle->BuildPieChart(&view, {1.0, 1.0, 2.0}, {1, 2, 3}, 1, 1, 1, 0, 0, "", {}));
    const std::vector<ETextLine*> labels = AfterCircleOf<ETextLine>();
    ASSERT_EQ(labels.size(), 6u);
    // The first wedge's labels sit at 45 degrees, 1.5 radii from the centre.
    const double far = 15000.0 * std::sqrt(0.5);
    const IPoint rightAnchor{TruncateToInt(10000 + far), TruncateToInt(10000 + far)};
    const IRect value = labels[0]->GetBoundRect(false);
    const IRect percent = labels[1]->GetBoundRect(false);
    EXPECT_TRUE(Near({value.left, value.top}, rightAnchor, 2));
    // The value 0.17 inch high and the percentage 0.08, both as em heights.
    const CCaractere& digit = labels[0]->m_chars[0];
    const CCaractere& small = labels[1]->m_chars[0];
    ASSERT_NE(digit.m_ascent, 0);
    EXPECT_NEAR(ETextLine::GetCharacterScale(digit), 0.17 * digit.m_ascent / 1000.0, 1e-9);
    EXPECT_NEAR(ETextLine::GetCharacterScale(small), 0.08 * small.m_ascent / 1000.0, 1e-9);
    // The percentage hangs below the anchor by half its own height.
    const int32_t percentHeight = percent.bottom - percent.top;
    EXPECT_TRUE(Near({percent.left, percent.top}, {rightAnchor.x, rightAnchor.y - percentHeight * 3 / 2}, 2));
    // The second wedge's anchor lies left of the centre, at 135 degrees.
    const IRect leftValue = labels[2]->GetBoundRect(false);
    EXPECT_TRUE(Near({leftValue.right, leftValue.top}, {TruncateToInt(10000 - far), rightAnchor.y}, 2));
}

TEST_F(CircleCommands, LegendLinesStepDownAndAreAlwaysFramed)
{
    ASSERT_TRUE(circle->BuildPieChart(&view, {1.0, 3.0}, {0x0000FF, 0x00FF00}, 1, 0, 0, 1, 0, "",
                                      {"Légende 1", "Légende 2"}));
    const std::vector<ETextLine*> lines = AfterCircleOf<ETextLine>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(TextOf(*lines[0]), "L\xE9gende 1");
    const std::vector<EPath*> paths = AfterCircleOf<EPath>();
    ASSERT_EQ(paths.size(), 3u);
    const IRect chart = UnionRects(paths[0]->GetBoundRect(false), paths[1]->GetBoundRect(false));
    const IRect first = lines[0]->GetBoundRect(false), second = lines[1]->GetBoundRect(false);
    // The first line starts one inch right of the chart on its largest y.
    EXPECT_DOUBLE_EQ(lines[0]->m_chars[0].m_matrix.m02, chart.right + 10000.0);
    EXPECT_DOUBLE_EQ(lines[0]->m_chars[0].m_matrix.m12, chart.bottom);
    EXPECT_EQ(first.top - second.top, 2500);
    EXPECT_EQ(lines[0]->m_brush.color, 0x0000FFu);
    EXPECT_EQ(lines[1]->m_brush.color, 0x00FF00u);

    const EPath& frame = *paths.back();
    EXPECT_EQ(frame.m_kinds.size(), 5u);
    EXPECT_EQ(frame.m_brush.style, plat::gdi::brush::Null);
    EXPECT_EQ(frame.m_points[0], (IPoint{first.left - 1000, second.top - 1000}));
}

TEST_F(CircleCommands, TitleStandsCentredAboveTheChart)
{
    ASSERT_TRUE(circle->BuildPieChart(&view, {1.0}, {0x0000FF}, 1, 0, 0, 0, 1, "Ventes", {}));
    const std::vector<ETextLine*> lines = AfterCircleOf<ETextLine>();
    ASSERT_EQ(lines.size(), 1u);
    const IRect title = lines[0]->GetBoundRect(false);
    const std::vector<EPath*> paths = AfterCircleOf<EPath>();
    ASSERT_EQ(paths.size(), 2u);
    const IRect chart = paths[0]->GetBoundRect(false);
    // Made at (0, 0) and moved by its width and height: two title heights above the chart,
    // centred by its width.
    const int32_t width = title.right - title.left, height = title.bottom - title.top;
    // (Measured after the move, the truncated glyph box may differ by a unit.)
    EXPECT_NEAR(lines[0]->m_chars[0].m_matrix.m12, chart.bottom + 2.0 * height, 2.0);
    EXPECT_NEAR(lines[0]->m_chars[0].m_matrix.m02, (chart.left + chart.right) / 2 - width / 2.0, 2.0);
    // The frame comes after the title and takes it in.
    EXPECT_EQ(paths.back()->GetBoundRect(false).bottom, title.bottom + 1000);
}

TEST_F(CircleCommands, NothingIsBuiltWithoutValuesOrView)
{
    EXPECT_FALSE(circle->BuildPieChart(&view, {}, {}, 1, 1, 1, 1, 1, "Titre", {}));
    EXPECT_FALSE(circle->BuildPieChart(nullptr, {1.0}, {0}, 1, 1, 1, 1, 1, "Titre", {}));
    EXPECT_FALSE(circle->BuildPieChart(&view, {1.0, -1.0}, {0, 0}, 1, 1, 1, 1, 1, "Titre", {}));
    EXPECT_THROW(circle->BuildPieChart(&view, {1.0, 2.0}, {0}, 1, 0, 0, 0, 0, "", {}),
                 plat::InvalidArgException);
    EXPECT_TRUE(AfterCircle().empty());
}

} // namespace
