// Letter and line spacing of a text line in a shipped stroke font: how characters move when
// spacings change, the spacing totals and extents behind the spacing tool, and the size changes
// of the text dialog.

#include "TextLineSamples.h"
#include "support/StrokeFontFolderScope.h"

#include "elements/ETextLine.h"
#include "geometry/GeoMath.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

class Spacing : public ::testing::Test {
protected:
    // The text `height` inches high from (500, 7000): at 1.0 a character unit is a document unit.
    std::unique_ptr<ETextLine> Make(const std::string& text, double height = 1.0)
    {
        return StrokeLine(folder, text, height, 500, 7000);
    }
    static std::vector<double> Xs(const ETextLine& line)
    {
        std::vector<double> xs;
        for (const CCaractere& c : line.m_chars)
            xs.push_back(c.m_matrix.m02);
        return xs;
    }
    static void SetSpacings(ETextLine& line, double spacing)
    {
        for (CCaractere& c : line.m_chars)
            c.m_scaleD = spacing;
    }
    // Places the characters' origins on the circle of radius r about (0, 0), at the angles (degrees).
    static void PlaceOnCircle(ETextLine& line, double r, const std::vector<double>& degrees)
    {
        line.m_circleRadius = r;
        line.m_circleCenterX = line.m_circleCenterY = 0.0;
        for (std::size_t k = 0; k < degrees.size(); ++k) {
            const double a = degrees[k] * std::numbers::pi / 180.0;
            line.m_chars[k].m_matrix.m02 = r * std::cos(a);
            line.m_chars[k].m_matrix.m12 = r * std::sin(a);
        }
    }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
};

TEST_F(Spacing, LetterSpacingMovesEachLaterCharacterByTheChangesUpToIt)
{
    struct Case {
        double height, spacing;
    } cases[] = {{1.0, 0.2}, {1.0, -0.05}, {2.0, 0.2}};
    for (const Case& k : cases) {
        auto line = Make("AB CD", k.height);
        ASSERT_EQ(line->m_chars.size(), 6u);
        ASSERT_NEAR(line->m_chars[0].m_matrix.m00, k.height, 1e-9);
        SetSpacings(*line, 0.12);
        const auto before = Xs(*line);
        const double y = line->m_chars[3].m_matrix.m12;
        line->SetLetterSpacing(k.spacing, -1);
        // A narrowing spacing takes the whole change off each gap, not only its length.
        const double step = (k.spacing - 0.12) * 10000.0 * k.height;
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(line->m_chars[i].m_matrix.m02 - before[i], static_cast<double>(i) * step, 1e-6)
                << k.spacing << " character " << i;
            EXPECT_EQ(line->m_chars[i].m_scaleD, k.spacing);
        }
        EXPECT_EQ(line->m_chars[3].m_matrix.m12, y);
    }
}

TEST_F(Spacing, LetterSpacingStartsOverOnEachLineAndOneLineLeavesTheOthers)
{
    auto line = Make("AB\rCD");
    SetSpacings(*line, 0.12);
    const auto before = Xs(*line);
    line->SetLetterSpacing(0.2, 2);
    const std::vector<double> secondLineOnly{0, 0, 0, 0, 800, 1600};
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(line->m_chars[i].m_matrix.m02 - before[i], secondLineOnly[i], 1e-6) << i;
    EXPECT_EQ(line->m_chars[1].m_scaleD, 0.12);

    line->SetLetterSpacing(0.3, -1);
    // Every line's first character stays; the line break moves with its line.
    const std::vector<double> all{0, 1800, 3600, 0, 1800, 3600};
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(line->m_chars[i].m_matrix.m02 - before[i], all[i], 1e-6) << i;

    EXPECT_THROW(line->SetLetterSpacing(0.2, 3), plat::InvalidArgException);
    EXPECT_THROW(line->GetSpacingTotal(0, 0.0), plat::InvalidArgException);
}

TEST_F(Spacing, SpacingTotalIsTheWidestLineWithoutItsLastGap)
{
    auto line = Make("ABC\rDE\r\rF");
    line->SetLetterSpacing(0.1, -1);
    line->SetLetterSpacing(0.15, 2);
    struct Case {
        int32_t line;
        double extra, total;
    } cases[] = {
        {1, 0.0, 2000.0},  {2, 0.0, 1500.0}, {-1, 0.0, 2000.0},
        {1, 0.12, 4400.0}, {3, 0.0, 0.0}, // only a line break
        {4, 0.0, 0.0},                    // one character
    };
    for (const Case& k : cases)
        EXPECT_NEAR(line->GetSpacingTotal(k.line, k.extra), k.total, 1e-6) << k.line << " " << k.extra;

    // A negative spacing counts against the total, even when the extra makes it positive.
    line->SetLetterSpacing(-0.05, 1);
    EXPECT_NEAR(line->GetSpacingTotal(1, 0.12), -1400.0, 1e-6);
}

TEST_F(Spacing, ScalingSpacingsMovesTheCharactersByTheGrownGaps)
{
    auto line = Make("ABC");
    SetSpacings(*line, 0.12);
    auto before = Xs(*line);
    line->ScaleLetterSpacings(2400.0, 4800.0, -1);
    const std::vector<double> doubled{0, 1200, 2400, 3600};
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(line->m_chars[i].m_matrix.m02 - before[i], doubled[i], 1e-6) << i;
        EXPECT_NEAR(line->m_chars[i].m_scaleD, 0.24, 1e-12) << i;
    }

    // No old total: zero spacings take the factor itself, measured at the normal spacing.
    SetSpacings(*line, 0.0);
    before = Xs(*line);
    line->ScaleLetterSpacings(0.0, 1200.0, -1);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(line->m_chars[i].m_matrix.m02 - before[i], 600.0 * static_cast<double>(i), 1e-6) << i;
        EXPECT_NEAR(line->m_chars[i].m_scaleD, 0.06, 1e-12) << i;
    }
}

TEST_F(Spacing, ScalingLeavesTextOnACircleAndALoneCharacterInPlace)
{
    auto circle = Make("ABC");
    SetSpacings(*circle, 0.12);
    circle->m_chars[1].m_scaleD = 0.3;
    circle->m_circleRadius = -5000.0;
    auto before = circle->m_chars;
    circle->ScaleLetterSpacings(2400.0, 4800.0, -1);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(circle->m_chars[i].m_matrix.m02, before[i].m_matrix.m02) << i;
    // Only the first character follows its neighbour.
    EXPECT_EQ(circle->m_chars[0].m_scaleD, 0.3);
    EXPECT_EQ(circle->m_chars[2].m_scaleD, 0.12);

    // One character has no gap at any spacing: there is no factor to move it by.
    auto lone = Make("A");
    SetSpacings(*lone, 0.0);
    const auto xs = Xs(*lone);
    lone->StretchLineToLength(1.0, 3.0, 1);
    EXPECT_EQ(Xs(*lone), xs);
    EXPECT_EQ(lone->m_chars[0].m_scaleD, 0.0);
}

TEST_F(Spacing, StretchingALineMeasuresItAndGrowsItsGapsByTheMissingLength)
{
    auto line = Make("AB\rCDE");
    SetSpacings(*line, 0.12);
    line->Recalc(1);
    const auto firstLine = Xs(*line);
    const int32_t start = line->GetLineStart(2);
    const IRect before = line->GetLineRectAt(start);
    const double width = before.right - before.left;
    // The given current length is ignored for a numbered line.
    line->StretchLineToLength(99.0, (width + 1000.0) / 10000.0, 2);
    EXPECT_NEAR(line->GetSpacingTotal(2, 0.0), 2400.0 + 1000.0, 1e-6);
    line->Recalc(1);
    const IRect after = line->GetLineRectAt(start);
    EXPECT_NEAR(after.right - after.left, width + 1000.0, 2.0);
    EXPECT_EQ(after.left, before.left);
    for (int32_t i = 0; i < start; ++i)
        EXPECT_EQ(line->m_chars[static_cast<std::size_t>(i)].m_matrix.m02,
                  firstLine[static_cast<std::size_t>(i)]);
}

TEST_F(Spacing, LineSpacingMovesEveryLaterLineByItsShare)
{
    struct Case {
        double distance;
        int32_t distribute;
        double turn; // degrees the characters are turned by first
        double step, factor;
    } cases[] = {
        {500.0, 1, 0.0, 500.0 / 3.0, (2000.0 - 500.0 / 3.0) / 10000.0 + 1.0},
        {1000.0, 0, 0.0, 1000.0, 1.1},
        // Turned by 45 degrees the factor has nothing to come from; it stays, the lines move.
        {500.0, 1, 45.0, 500.0 / 3.0, 1.2},
    };
    for (const Case& k : cases) {
        auto line = Make("A\rB\rC\rD");
        line->m_lineSpacing = 1.2;
        if (k.turn != 0.0) {
            Matrice turn;
            turn.SetRotation(k.turn);
            for (CCaractere& c : line->m_chars)
                c.m_matrix = c.m_matrix.Multiply(turn);
        }
        std::vector<double> ys;
        for (const CCaractere& c : line->m_chars)
            ys.push_back(c.m_matrix.m12);
        line->SetLineSpacing(k.distance, k.distribute);
        EXPECT_NEAR(line->m_lineSpacing, k.factor, 1e-9) << k.distance;
        for (std::size_t i = 0; i < ys.size(); ++i) {
            const int32_t lineIndex = line->GetLineOfCharacter(static_cast<int32_t>(i));
            EXPECT_NEAR(line->m_chars[i].m_matrix.m12 - ys[i], lineIndex * k.step, 1e-6)
                << k.distance << " " << i;
        }
    }
}

TEST_F(Spacing, LineStartsFollowTheirNeighbour)
{
    auto line = Make("\rAB\r\rC");
    ASSERT_EQ(line->m_chars.size(), 7u);
    for (std::size_t i = 0; i < line->m_chars.size(); ++i)
        line->m_chars[i].m_scaleD = 0.01 * static_cast<double>(i);
    line->CopySpacingToLineStarts();
    // An empty first line keeps its own; a line of two takes its second's; a line holding only
    // its break, and the single character after it, take the break's before them.
    const std::vector<double> expected{0.0, 0.02, 0.02, 0.03, 0.03, 0.03, 0.06};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(line->m_chars[i].m_scaleD, expected[i], 1e-12) << i;
}

TEST_F(Spacing, ExtentSpansTheOriginsOrTheAnglesOnACircle)
{
    auto straight = Make("AB");
    const auto xs = Xs(*straight);
    EXPECT_NEAR(straight->GetTextExtent(), xs[2] - xs[0], 1e-9);
    EXPECT_EQ(Make("")->GetTextExtent(), 0.0);

    struct Case {
        std::vector<double> degrees;
        double extent;
    } cases[] = {
        {{80.0, 90.0, 100.0}, 20.0},
        // Below the centre too: every angle is folded alike, the first one included.
        {{280.0, 270.0, 260.0}, 20.0},
    };
    for (const Case& k : cases) {
        auto line = Make("AB");
        PlaceOnCircle(*line, 10000.0, k.degrees);
        EXPECT_NEAR(line->GetTextExtent(), k.extent, 0.02) << k.degrees[0];
        line->m_letterSpacing = 0.12;
        const double perCharacter = 1200.0 * 360.0 / (10000.0 * 2.0 * std::numbers::pi);
        EXPECT_NEAR(line->GetExtentWithoutSpacing(), line->GetTextExtent() - 2.0 * perCharacter, 1e-9);
    }
}

TEST_F(Spacing, CirclePreviewTurnsEachRecordFurtherByTheDragStep)
{
    auto line = Make("AB");
    PlaceOnCircle(*line, 10000.0, {0.0, 0.0, 0.0});
    std::vector<CSpacing> records(3);
    // 100 units along a radius of 10000 is 0.01 radian; a positive direction turns clockwise.
    line->PreviewSpacingOnCircle({0, 0}, 100, 1.0, records);
    EXPECT_EQ(records[0].m_valueC, 0.0);
    EXPECT_EQ(records[1].m_valueC, std::trunc(10000.0 * std::cos(0.01)));
    EXPECT_EQ(records[1].m_valueD, std::trunc(-10000.0 * std::sin(0.01)));
    EXPECT_EQ(records[2].m_valueD, std::trunc(-10000.0 * std::sin(0.02)));
    const auto untouched = records;
    line->PreviewSpacingOnCircle({50, 0}, 50, 1.0, records);
    EXPECT_EQ(records[2].m_valueD, untouched[2].m_valueD);
}

TEST_F(Spacing, VisualSpacingTakesTheRecordsAndSharesEachMoveAmongTheGaps)
{
    auto line = Make("ABC");
    SetSpacings(*line, 0.12);
    line->m_chars[2].m_scaleD = 0.0;
    std::vector<CSpacing> records(line->m_chars.size());
    const double moves[] = {0.0, 300.0, 600.0, 0.0};
    for (std::size_t k = 0; k < records.size(); ++k) {
        records[k].m_valueA = line->m_chars[k].m_matrix.m02;
        records[k].m_valueB = line->m_chars[k].m_matrix.m12;
        records[k].m_valueC = records[k].m_valueA + moves[k];
        records[k].m_valueD = records[k].m_valueB + 10.0;
    }
    line->ApplyVisualSpacing(nullptr, nullptr, records, 0.0);
    // B: 0.12 x (1200 + 300) / 1200; C has no gap of its own: 300 measured at the normal
    // spacing; the end character did not move and keeps its spacing.
    EXPECT_NEAR(line->m_chars[1].m_scaleD, 0.15, 1e-12);
    EXPECT_NEAR(line->m_chars[0].m_scaleD, 0.15, 1e-12);
    EXPECT_NEAR(line->m_chars[2].m_scaleD, 0.03, 1e-12);
    EXPECT_EQ(line->m_chars[3].m_scaleD, 0.12);
    for (std::size_t k = 1; k < records.size(); ++k) {
        EXPECT_EQ(line->m_chars[k].m_matrix.m02, records[k].m_valueC) << k;
        EXPECT_EQ(line->m_chars[k].m_matrix.m12, records[k].m_valueD) << k;
    }
    EXPECT_EQ(line->m_chars[0].m_matrix.m12, records[0].m_valueB) << "a line's first character stays";
}

TEST_F(Spacing, VisualSpacingOnACircleTurnsToTheRecordsAndSpreadsTheTarget)
{
    auto line = Make("AB");
    PlaceOnCircle(*line, 10000.0, {100.0, 90.0, 80.0});
    line->m_letterSpacing = 0.12;
    std::vector<CSpacing> records(3);
    const double wanted = 85.0 * std::numbers::pi / 180.0;
    records[1].m_valueC = 10000.0 * std::cos(wanted);
    records[1].m_valueD = 10000.0 * std::sin(wanted);
    records[2].m_valueC = line->m_chars[2].m_matrix.m02;
    records[2].m_valueD = line->m_chars[2].m_matrix.m12;
    // Six degrees more per character than the text without its spacing.
    const double target = line->GetExtentWithoutSpacing() + 12.0;
    line->ApplyVisualSpacing(nullptr, nullptr, records, target);
    const double spacing = 10000.0 * 2.0 * std::numbers::pi * 6.0 / 360.0 / 10000.0;
    EXPECT_NEAR(line->m_letterSpacing, spacing, 1e-9);
    EXPECT_NEAR(line->m_chars[1].m_scaleD, spacing, 1e-9);
    EXPECT_NEAR(line->m_chars[1].m_angle, -5.0, 0.01);
    EXPECT_NEAR(std::atan2(line->m_chars[1].m_matrix.m12, line->m_chars[1].m_matrix.m02), wanted, 1e-3);
    EXPECT_NEAR(line->m_chars[2].m_angle, 0.0, 0.01);
}

TEST_F(Spacing, DialogScalingKeepsTheLowerLeftCornerOfTheBounds)
{
    auto line = Make("AB");
    line->Recalc(1);
    const IRect before = line->GetBoundRect(false);
    const double scaleX = line->m_chars[0].m_scaleX, current = line->m_currentScaleX;
    line->ScaleCharactersFromSpecification(2.0, 1.0);
    line->Recalc(1);
    const IRect after = line->GetBoundRect(false);
    EXPECT_NEAR(after.left, before.left, 1);
    EXPECT_NEAR(after.top, before.top, 1);
    EXPECT_NEAR(after.bottom, before.bottom, 1);
    EXPECT_NEAR(after.right - after.left, 2 * (before.right - before.left), 2);
    EXPECT_DOUBLE_EQ(line->m_chars[1].m_scaleX, 2 * scaleX);
    EXPECT_DOUBLE_EQ(line->m_currentScaleX, 2 * current);
}

TEST_F(Spacing, DialogWidthResizesFromTheLeftEdgeAboveATenthOfAnInch)
{
    struct Case {
        double current, wanted, ratio;
    } cases[] = {{2.0, 3.0, 1.5}, {0.1, 3.0, 1.0}, {0.4, 0.2, 0.5}};
    for (const Case& k : cases) {
        auto line = Make("AB");
        line->Move(0, 0, 50000 - line->GetBoundRect(false).left, 0);
        line->Recalc(1);
        const IRect before = line->GetBoundRect(false);
        ASSERT_EQ(before.left, 50000);
        line->SetWidthFromSpecification(k.current, k.wanted);
        const IRect after = line->GetBoundRect(false);
        EXPECT_NEAR(after.left, 50000, 1) << k.current;
        EXPECT_NEAR(after.right - after.left, k.ratio * (before.right - before.left), 2) << k.current;
        EXPECT_NEAR(after.bottom - after.top, before.bottom - before.top, 1) << k.current;
    }
}

} // namespace
