// The text line's outlines for cutting and simulation, its cut pens and its line rectangles,
// in a TrueType face (Arial, which the font service finds as Liberation Sans).

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "geometry/Rects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

namespace {

// 0.1 inch high at (1000, 1000), green fill and red outline.
std::unique_ptr<ETextLine> MakeText(const std::string& text)
{
    auto line = std::make_unique<ETextLine>();
    line->SetText(text, 0.1, 1000, 1000, nullptr, nullptr, "Arial", 1, {}, 0);
    line->SetPenColor(0x0000FF, 0);
    line->SetBrushColor(0x00FF00, 0);
    return line;
}

bool InsideWithSlack(const IRect& inner, const IRect& outer, int32_t slack)
{
    return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
           inner.top >= outer.top - slack && inner.bottom <= outer.bottom + slack;
}

TEST(TextLineOutline, EachDrawableCharacterGivesItsClosedContours)
{
    auto line = MakeText("A B");
    line->m_chars[2].m_penColor = 0xFF0000;
    line->m_chars[2].m_brushStyle = plat::gdi::brush::Null;
    std::vector<std::unique_ptr<EPath>> paths;
    line->ConvertToPaths(nullptr, nullptr, paths);
    // A: its outline and its triangle; B: its outline and two holes. The space and the end of
    // text give none.
    ASSERT_EQ(paths.size(), 5u);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(paths[i]->m_closed, 1) << i;
        const IRect& box = line->m_chars[i < 2 ? 0 : 2].m_box;
        EXPECT_TRUE(InsideWithSlack(paths[i]->GetBoundRect(false), box, 2))
            << "contour " << i << " lies in its character";
    }
    // Per letter, the outer contour is the widest one: it runs clockwise in the letter's fill,
    // its holes the other way round, filled white; all of them in the letter's pen.
    auto width = [&](std::size_t i) {
        const IRect b = paths[i]->GetBoundRect(false);
        return std::abs(b.right - b.left);
    };
    const std::size_t outerA = width(0) > width(1) ? 0 : 1;
    std::size_t outerB = 2;
    for (std::size_t i = 3; i < 5; ++i)
        if (width(i) > width(outerB))
            outerB = i;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const bool outer = i == outerA || i == outerB;
        EXPECT_EQ(paths[i]->GetBrushColor(), outer ? 0x00FF00u : 0xFFFFFFu) << i;
        EXPECT_EQ(paths[i]->m_clockwise, outer ? 1 : 0) << i;
        EXPECT_EQ(paths[i]->GetPenColor(), i < 2 ? 0x0000FFu : 0xFF0000u) << i;
    }
    EXPECT_EQ(paths[outerB]->GetBrushStyle(), plat::gdi::brush::Null);
    EXPECT_EQ(line->m_chars.size(), 4u) << "the line itself is left as it was";
}

TEST(TextLineOutline, TurnedTextGivesTurnedOutlines)
{
    auto line = MakeText("L");
    std::vector<std::unique_ptr<EPath>> upright, turned;
    line->ConvertToPaths(nullptr, nullptr, upright);
    line->Rotate(1000, 1000, std::numbers::pi / 2);
    line->ConvertToPaths(nullptr, nullptr, turned);
    ASSERT_EQ(upright.size(), 1u);
    ASSERT_EQ(turned.size(), 1u);
    ASSERT_EQ(upright[0]->m_points.size(), turned[0]->m_points.size());
    // A quarter turn about the character's origin: (x, y) goes to (1000 - (y - 1000), 1000 + (x - 1000)).
    for (std::size_t k = 0; k < upright[0]->m_points.size(); ++k) {
        const IPoint& p = upright[0]->m_points[k];
        const IPoint& q = turned[0]->m_points[k];
        EXPECT_NEAR(q.x, 1000 - (p.y - 1000), 2) << k;
        EXPECT_NEAR(q.y, 1000 + (p.x - 1000), 2) << k;
    }
}

TEST(TextLineOutline, CutPreparationGivesNullPensTheFillColour)
{
    auto line = MakeText("ABC");
    line->m_chars[0].m_penStyle = plat::gdi::pen::Null;
    line->m_chars[1].m_penStyle = plat::gdi::pen::Dot;
    line->m_chars[1].m_penColor = 0x111111;
    line->PrepareOutlinesForCut();
    EXPECT_EQ(line->m_chars[0].m_penStyle, static_cast<int32_t>(plat::gdi::pen::Solid));
    EXPECT_EQ(line->m_chars[0].m_penColor, 0x00FF00u) << "a fill-only character is cut in its fill colour";
    EXPECT_EQ(line->m_chars[1].m_penStyle, static_cast<int32_t>(plat::gdi::pen::Dot));
    EXPECT_EQ(line->m_chars[1].m_penColor, 0x111111u);
    EXPECT_EQ(line->m_chars[2].m_penStyle, static_cast<int32_t>(plat::gdi::pen::Solid));
}

TEST(TextLineOutline, OneRectanglePerLine)
{
    struct Case {
        const char* text;
        std::vector<bool> empty; // per line: no drawable character
    };
    const Case cases[] = {
        {"AB", {false}},
        {"A\rB", {false, false}},
        {"A\r", {false, true}},
        {"A\r \rB", {false, true, false}},
    };
    for (const Case& c : cases) {
        auto line = MakeText(c.text);
        line->m_lineRects = {{1, 2, 3, 4}};
        line->BuildLineRects();
        ASSERT_EQ(line->m_lineRects.size(), c.empty.size()) << c.text;
        for (std::size_t n = 0; n < c.empty.size(); ++n) {
            const IRect& r = line->m_lineRects[n];
            if (c.empty[n]) {
                EXPECT_EQ(r, (IRect{0, 0, 0, 0})) << c.text << " line " << n + 1;
                continue;
            }
            // Each line stands on its own baseline, 1.2 times the height below the one before.
            const int32_t baseline = 1000 - static_cast<int32_t>(1200 * n);
            EXPECT_NEAR(r.top, baseline, 20) << c.text << " line " << n + 1;
            EXPECT_GT(r.bottom, baseline + 600) << c.text << " line " << n + 1;
            // Every line starts under the first character, its glyph after its side bearing.
            EXPECT_GE(r.left, 990) << c.text << " line " << n + 1;
            EXPECT_LT(r.left, 1200) << c.text << " line " << n + 1;
        }
    }
}

} // namespace
