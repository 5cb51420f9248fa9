// Text on a circle in a shipped stroke font: the six placements of the write-on-circle command,
// taking the text off the circle again, and the angle helpers.

#include "TextLineSamples.h"
#include "support/StrokeFontFolderScope.h"

#include "elements/ETextLine.h"
#include "geometry/GeoMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Bends short lines of text round a circle and reads the result back from the matrices and circle
// fields of the characters. The tests build straight lines with Make, measure what they need while
// the text is still straight, then call PlaceOnCircle, StraightenFromCircle or RotateAboutCorner
// and compare. Document y grows upward here, so the top of a circle is at the larger y. The angle
// helpers are checked apart from the fixture, on plain numbers.
class TextOnCircle : public ::testing::Test {
protected:
    std::unique_ptr<ETextLine> Make(const std::string& text)
    {
        return StrokeLine(folder, text, 1.0, 500, 700);
    }
    // The middle of a character's baseline of length w (document units).
    static void BaselineMiddle(const CCaractere& c, double w, double& x, double& y)
    {
        // The first matrix column points along the baseline and also carries the character's
        // scale. Dividing by its length leaves a direction, so w / 2 counts in document units: a
        // column of (0, 2) with w = 10 moves the point by (0, 5). The column must not be zero.
        const double length = std::hypot(c.m_matrix.m00, c.m_matrix.m10);
        x = c.m_matrix.m02 + c.m_matrix.m00 / length * w / 2.0;
        y = c.m_matrix.m12 + c.m_matrix.m10 / length * w / 2.0;
    }
    // A turn in degrees brought into [0, 360).
    static double Turn(double degrees) { return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0); }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
};

TEST(CircleAngles, VectorAngleDegreesCoversEveryQuarter)
{
    // Angles run counterclockwise from the positive x axis and stay in [0, 360), so straight down
    // is 270 and not -90.
    const struct {
        double x, y, degrees;
    } cases[] = {{0, -5, 270}, {-3, -3, 225}, {2, 0, 0}, {-2, 0, 180}, {3, 3, 45}, {-3, 3, 135}, {0, 5, 90}};
    for (const auto& c : cases)
        EXPECT_NEAR(ETextLine::VectorAngleDegrees(c.x, c.y), c.degrees, 1e-9) << c.x << ", " << c.y;
    // A zero radius gives 0 where arc length over radius would divide by zero.
    EXPECT_EQ(ETextLine::ArcAngle(100.0, 0.0), 0.0);
    // An arc of Pi * 1000 on a radius of 1000 is half the circumference, hence 180 degrees.
    EXPECT_NEAR(ETextLine::ArcAngle(Pi * 1000.0, 1000.0), 180.0, 1e-9);
}

TEST_F(TextOnCircle, SixPlacementsPutTheCharactersWhereTheyBelong)
{
    using P = ETextLine::CirclePlacement;
    // The centre lies off the origin with unequal coordinates, so a forgotten offset or swapped
    // axes would show in the checks below.
    constexpr double R = 100000.0, Cx = 40000.0, Cy = -30000.0;
    // Radius: 0 = R, 1 = R - h, 2 = -R, 3 = -(R + h).
    const struct {
        P placement;
        int radiusKind;
        bool top;        // the middle of the text on the top of the circle, else on its bottom
        bool upsideDown; // turned half a turn
        int32_t direction;
        uint8_t flag;
    } rows[] = {
        {P::TopOutside, 0, true, false, 0, 1},
        {P::TopInside, 1, true, false, 0, 1},
        {P::BottomOutsideUpsideDown, 0, false, true, 0, 0},
        {P::BottomInsideUpsideDown, 1, false, true, 1, 1},
        {P::BottomInsideUpright, 2, false, false, 1, 0},
        {P::BottomOutsideUpright, 3, false, false, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.placement));
        auto line = Make("M");
        // 7 is neither of the expected flags, so a match below proves that PlaceOnCircle wrote the
        // field.
        line->m_circleFlag = 7;
        // Height and width have to be taken before the placement, because both describe the
        // straight text.
        const IRect before = line->GetBoundRect(false);
        const double h = before.bottom - before.top;
        const double w = line->MeasureRange(0, 0, nullptr, nullptr);
        line->PlaceOnCircle(nullptr, nullptr, row.placement, R, Cx, Cy);

        // The radius is that of the baseline. Text inside the top has its baseline h further in,
        // so that the letter tops reach R; upright text outside the bottom has it h further out
        // for the same reason. A negative radius marks the upright placements at the bottom.
        const double radius[] = {R, R - h, -R, -(R + h)};
        const double r = radius[row.radiusKind];
        EXPECT_DOUBLE_EQ(line->m_circleRadius, r);
        EXPECT_EQ(line->m_circleDirection, row.direction);
        EXPECT_EQ(line->m_circleFlag, row.flag);
        EXPECT_NEAR(line->m_circleCenterX, Cx, 1e-6);
        EXPECT_NEAR(line->m_circleCenterY, Cy, 1e-6);

        const CCaractere& c = line->m_chars[0];
        // The matrix holds the start of the baseline, w / 2 away from the touching point, so it
        // lies slightly outside the circle. With r = 100000 and w = 1000 the distance is about
        // 100001.25.
        EXPECT_NEAR(std::hypot(c.m_matrix.m02 - Cx, c.m_matrix.m12 - Cy), std::sqrt(r * r + w * w / 4.0), 0.5)
            << "the baseline's ends lie where a baseline touching the circle at its middle ends";
        double mx = 0.0, my = 0.0;
        BaselineMiddle(c, w, mx, my);
        EXPECT_NEAR(mx, Cx, 3.0) << "the middle of the text lies on the vertical through the centre";
        EXPECT_NEAR(my, row.top ? Cy + std::fabs(r) : Cy - std::fabs(r), 3.0);
        // Upright text has a circle angle of 0 and upside down text one of 180. Turn makes 180 and
        // -180 equal, as both end at 270 once 90 is added.
        EXPECT_NEAR(Turn(c.m_circleAngle + 90.0), row.upsideDown ? 270.0 : 90.0, 0.01);
        EXPECT_NEAR(c.m_matrix.m00 / std::hypot(c.m_matrix.m00, c.m_matrix.m10), row.upsideDown ? -1.0 : 1.0,
                    1e-6);
        EXPECT_NEAR(c.m_circlePointX, c.m_matrix.m02, 1e-6) << "the point moves with the text";
        EXPECT_NEAR(c.m_circlePointY, c.m_matrix.m12, 1e-6);

        auto word = Make("MAN");
        word->PlaceOnCircle(nullptr, nullptr, row.placement, R, Cx, Cy);
        const double x0 = word->m_chars[0].m_matrix.m02, x2 = word->m_chars[2].m_matrix.m02;
        if (row.upsideDown)
            EXPECT_LT(x2, x0) << "upside down the text runs from right to left";
        else
            EXPECT_GT(x2, x0) << "upright the text reads from left to right";
        // The plain difference is enough because 90 and 270 lie far from the jump between 360 and
        // 0. The loop also takes in the end character after the N.
        for (const CCaractere& each : word->m_chars)
            EXPECT_LT(std::fabs(Turn(each.m_circleAngle + 90.0) - (row.upsideDown ? 270.0 : 90.0)), 20.0)
                << "every character is turned only by its place on the arc";
    }
}

TEST_F(TextOnCircle, ARadiusOfNothingLeavesTheTextStraight)
{
    auto line = Make("MAN");
    const IRect before = line->GetBoundRect(false);
    const double h = before.bottom - before.top;
    const std::vector<CCaractere> straight = line->m_chars;
    line->m_circleFlag = 0;
    // TopInside uses R - h, so passing the text height as R makes the baseline radius exactly 0.
    line->PlaceOnCircle(nullptr, nullptr, ETextLine::CirclePlacement::TopInside, h, 0.0, 0.0);
    EXPECT_EQ(line->m_circleRadius, 0.0);
    EXPECT_EQ(line->m_circleFlag, 0) << "the flag keeps its old value";
    for (std::size_t i = 0; i < straight.size(); ++i) {
        // Exact equality is meant: the matrices must be left alone, not bent and computed back.
        EXPECT_EQ(line->m_chars[i].m_matrix.m02, straight[i].m_matrix.m02);
        EXPECT_EQ(line->m_chars[i].m_matrix.m12, straight[i].m_matrix.m12);
    }
}

TEST_F(TextOnCircle, StraighteningPutsTheCharactersBackOnOneBaseline)
{
    auto line = Make("SIGNS");
    const std::vector<CCaractere> straight = line->m_chars;
    line->PlaceOnCircle(nullptr, nullptr, ETextLine::CirclePlacement::TopOutside, 100000.0, 0.0, 0.0);
    // The second placement starts from text that is already bent, and it leaves a negative radius
    // on the line.
    line->PlaceOnCircle(nullptr, nullptr, ETextLine::CirclePlacement::BottomInsideUpright, 100000.0, 0.0,
                        0.0);
    // The line's own stored radius is passed with its sign, since the sign tells which way the
    // text was laid.
    line->StraightenFromCircle(line->m_circleRadius, line->m_circleCenterX, line->m_circleCenterY);
    // The first character is the reference because the straightened baseline need not return to
    // its old height; only a common baseline and the old spacing are required.
    const double y0 = line->m_chars[0].m_matrix.m12;
    for (std::size_t i = 0; i < straight.size(); ++i) {
        SCOPED_TRACE(i);
        const CCaractere& c = line->m_chars[i];
        EXPECT_NEAR(c.m_matrix.m12, y0, 1e-6);
        EXPECT_NEAR(c.m_matrix.m01, straight[i].m_matrix.m01, 1e-9) << "upright again";
        EXPECT_NEAR(c.m_matrix.m00, straight[i].m_matrix.m00, 1e-9);
        EXPECT_EQ(c.m_circleAngle, 0.0);
        const double spacing = c.m_matrix.m02 - line->m_chars[0].m_matrix.m02;
        const double wanted = straight[i].m_matrix.m02 - straight[0].m_matrix.m02;
        EXPECT_NEAR(spacing, wanted, 12.0) << "the characters keep their spacing";
    }
    EXPECT_EQ(line->m_circleCenterX, 0.0);
    EXPECT_EQ(line->m_circleCenterY, 0.0);
}

TEST_F(TextOnCircle, RotatingAboutTheCornerTurnsAboutTheLowestCorner)
{
    auto line = Make("AB");
    const IRect b = line->GetBoundRect(false);
    line->RotateAboutCorner(90.0);
    const IRect turned = line->GetBoundRect(false);
    // A quarter turn about (left, top) sends an offset (dx, dy) to (-dy, dx): the height now
    // extends to the left of the corner and the width extends upward.
    EXPECT_NEAR(turned.left, b.left - (b.bottom - b.top), 2);
    EXPECT_NEAR(turned.right, b.left, 2);
    EXPECT_NEAR(turned.top, b.top, 2);
    EXPECT_NEAR(turned.bottom, b.top + (b.right - b.left), 2);
    EXPECT_NEAR(line->m_rotation, 90.0, 1e-9);
    line->RotateAboutCorner(-30.0);
    EXPECT_NEAR(line->m_rotation, 60.0, 1e-9);
    // The line adds its turns up, 90 - 30 = 60, while the character's angle holds just the last
    // turn.
    EXPECT_NEAR(line->m_chars[1].m_angle, -30.0, 1e-9);
}

} // namespace
