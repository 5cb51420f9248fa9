// The text line's outlines for cutting and simulation, its cut pens and its line rectangles,
// with the plain metrics (each drawable character is its box, 0.6 of its height wide).

#include "elements/EPath.h"
#include "elements/ETextLine.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// 1000 units high: each character 600 wide.
std::unique_ptr<ETextLine> MakeText(const std::string& text)
{
    auto line = std::make_unique<ETextLine>();
    line->m_pen = {plat::gdi::pen::Solid, 1, 1, 0x0000FF};
    line->m_brush = {plat::gdi::brush::Solid, 0x00FF00, 0};
    line->SetText(text, 0.1, 1000, 1000, nullptr, nullptr, "Arial", 1, {}, 1);
    return line;
}

TEST(TextLineOutline, EachDrawableCharacterGivesItsClosedBox)
{
    auto line = MakeText("A B");
    line->m_chars[2].m_penColor = 0xFF0000;
    line->m_chars[2].m_brushStyle = plat::gdi::brush::Null;
    std::vector<std::unique_ptr<EPath>> paths;
    line->ConvertToPaths(nullptr, nullptr, paths);
    ASSERT_EQ(paths.size(), 2u) << "the space and the end of text give none";
    EXPECT_EQ(paths[0]->m_points,
              (PointList{{1000, 1000}, {1600, 1000}, {1600, 2000}, {1000, 2000}, {1000, 1000}}));
    EXPECT_EQ(paths[0]->m_closed, 1);
    EXPECT_EQ(paths[1]->GetBoundRect(false), (IRect{2200, 1000, 2800, 2000}));
    EXPECT_EQ(paths[1]->GetPenColor(), 0xFF0000u);
    EXPECT_EQ(paths[1]->GetBrushStyle(), plat::gdi::brush::Null);
    EXPECT_EQ(paths[0]->GetBrushColor(), 0x00FF00u);
    EXPECT_EQ(line->m_chars.size(), 4u) << "the line itself is left as it was";
}

TEST(TextLineOutline, TurnedTextGivesTurnedOutlines)
{
    auto line = MakeText("A");
    line->Rotate(1000, 1000, std::numbers::pi / 2);
    std::vector<std::unique_ptr<EPath>> paths;
    line->ConvertToPaths(nullptr, nullptr, paths);
    ASSERT_EQ(paths.size(), 1u);
    // A quarter turn about the character's origin: its base now runs up from it.
    const PointList& p = paths[0]->m_points;
    ASSERT_EQ(p.size(), 5u);
    EXPECT_NEAR(p[0].x, 1000, 1);
    EXPECT_NEAR(p[0].y, 1000, 1);
    EXPECT_NEAR(p[1].x, 1000, 1);
    EXPECT_NEAR(p[1].y, 1600, 1);
    EXPECT_NEAR(p[2].x, 0, 1);
    EXPECT_NEAR(p[2].y, 1600, 1);
}

TEST(TextLineOutline, CutPreparationGivesOnlyNullPensASolidOne)
{
    auto line = MakeText("ABC");
    line->m_chars[0].m_penStyle = plat::gdi::pen::Null;
    line->m_chars[1].m_penStyle = plat::gdi::pen::Dot;
    line->PrepareOutlinesForCut();
    EXPECT_EQ(line->m_chars[0].m_penStyle, static_cast<int32_t>(plat::gdi::pen::Solid));
    EXPECT_EQ(line->m_chars[1].m_penStyle, static_cast<int32_t>(plat::gdi::pen::Dot));
    EXPECT_EQ(line->m_chars[2].m_penStyle, static_cast<int32_t>(plat::gdi::pen::Solid));
    EXPECT_EQ(line->m_chars[0].m_penColor, 0x0000FFu);
}

TEST(TextLineOutline, OneRectanglePerLine)
{
    struct Case {
        const char* text;
        std::vector<IRect> rects;
    };
    // The plain metrics keep every character on the first row.
    const Case cases[] = {
        {"AB", {{1000, 1000, 2200, 2000}}},
        {"A\rB", {{1000, 1000, 1600, 2000}, {1600, 1000, 2200, 2000}}},
        // A line without a drawable character has the empty rectangle.
        {"A\r", {{1000, 1000, 1600, 2000}, {0, 0, 0, 0}}},
        {"A\r \rB", {{1000, 1000, 1600, 2000}, {0, 0, 0, 0}, {2200, 1000, 2800, 2000}}},
    };
    for (const Case& c : cases) {
        auto line = MakeText(c.text);
        line->m_lineRects = {{1, 2, 3, 4}};
        line->BuildLineRects();
        EXPECT_EQ(line->m_lineRects, c.rects) << c.text;
        EXPECT_EQ(line->Clone()->GetTextLine()->m_lineRects, c.rects) << "copies keep them";
    }
}

} // namespace
