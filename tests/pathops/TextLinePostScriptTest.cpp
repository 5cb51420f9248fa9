// The text line in EPS and Illustrator files, in Arial (the font service finds Liberation
// Sans): one painted block per character, its colours, its pen and fill, and the group and
// compound-path markers.

#include "elements/PathFixtures.h"

#include "elements/ETextLine.h"
#include "io/CPrn.h"
#include "platform/text/Text.h"
#include "support/PlainColours.h"
#include "support/StrokeFontFolderScope.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace gdi = plat::gdi;

std::unique_ptr<ETextLine> Make(const std::string& text)
{
    auto line = std::make_unique<ETextLine>();
    line->SetText(text, 0.1, 1000, 1000, nullptr, nullptr, "Arial", 1, {}, 0);
    line->m_pen = {gdi::pen::Solid, 100, 0, Red};
    line->m_brush = {gdi::brush::Solid, Blue, 0};
    for (CCaractere& c : line->m_chars) {
        c.m_penColor = Red;
        c.m_brushColor = Blue;
    }
    return line;
}

// The EPS output in blocks, each starting at its "n" line.
std::vector<std::vector<std::string>> Blocks(ETextLine& line)
{
    CPrn prn;
    line.WritePostScriptPaint(&prn, 0);
    std::vector<std::vector<std::string>> blocks;
    for (const std::string& l : Lines(prn.Text())) {
        if (l == "n")
            blocks.emplace_back();
        EXPECT_FALSE(blocks.empty()) << "every line belongs to a block";
        if (!blocks.empty())
            blocks.back().push_back(l);
    }
    return blocks;
}

std::string Rgb(gdi::Color colour)
{
    return plat::text::Format("%.3f %.3f %.3f setrgbcolor", gdi::RedOf(colour) / 255.0,
                              gdi::GreenOf(colour) / 255.0, gdi::BlueOf(colour) / 255.0);
}

TEST(TextLinePostScript, EpsWritesOneBlockPerCharacterAndAnEmptyOneForASpace)
{
    auto line = Make("I I");
    const auto blocks = Blocks(*line);
    ASSERT_EQ(blocks.size(), 3u) << "the end of the text writes nothing";
    const std::vector<std::string> space{"n",       "0.720000 w", "cp", "1 slc",  "1 slj", "gs",
                                         Rgb(Blue), "f",          "gr", Rgb(Red), "s"};
    EXPECT_EQ(blocks[1], space);
    for (std::size_t b : {0u, 2u}) {
        const auto& block = blocks[b];
        ASSERT_GT(block.size(), space.size());
        EXPECT_EQ(block[2].substr(block[2].size() - 2), " m")
            << "the letter's outline starts after the width";
        // The same paint lines close the block.
        EXPECT_EQ(std::vector<std::string>(block.end() - 9, block.end()),
                  std::vector<std::string>(space.begin() + 2, space.end()));
    }
}

TEST(TextLinePostScript, PenAndFillOfTheLineDecideThePaintLines)
{
    struct Case {
        const char* what;
        uint32_t pen, brush;
        bool fill, stroke;
    } cases[] = {
        {"pen and fill", gdi::pen::Solid, gdi::brush::Solid, true, true},
        {"null pen", gdi::pen::Null, gdi::brush::Solid, true, false},
        {"hollow brush", gdi::pen::Solid, gdi::brush::Null, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = Make("I");
        line->m_pen.style = c.pen;
        line->m_brush.style = c.brush;
        const auto blocks = Blocks(*line);
        ASSERT_EQ(blocks.size(), 1u);
        const auto& block = blocks[0];
        EXPECT_EQ(std::count(block.begin(), block.end(), "f") == 1, c.fill);
        EXPECT_EQ(std::count(block.begin(), block.end(), "s") == 1, c.stroke);
        EXPECT_EQ(block.back(), c.stroke ? "s" : "gr");
    }
}

TEST(TextLinePostScript, EachCharacterFillsInItsOwnColour)
{
    auto line = Make("II");
    line->m_chars[1].m_brushColor = gdi::MakeColor(0, 128, 0);
    const auto blocks = Blocks(*line);
    ASSERT_EQ(blocks.size(), 2u);
    for (std::size_t b = 0; b < 2; ++b) {
        const auto& block = blocks[b];
        const auto fill = std::find(block.begin(), block.end(), "f");
        ASSERT_NE(fill, block.end());
        EXPECT_EQ(*(fill - 1), Rgb(b == 0 ? Blue : gdi::MakeColor(0, 128, 0)));
    }
}

TEST(TextLinePostScript, IllustratorGroupsOutlinesAndGlyphsAsCompoundPaths)
{
    auto line = Make("II");
    auto outline = MakePolyline({{0, 0}, {8000, 0}, {8000, 8000}, {0, 8000}, {0, 0}}, true);
    line->m_chars[0].m_attachedPaths.push_back(*outline);
    CPrn prn;
    line->WritePostScriptPath(&prn, 0);
    std::vector<std::string> markers;
    for (const std::string& l : Lines(prn.Text()))
        if (l == "u" || l == "U" || l == "*u" || l == "*U" || l == "1 XR")
            markers.push_back(l);
    // The outlines of the first letter, then each letter's glyph: the second letter has no
    // outline pair.
    EXPECT_EQ(markers, (std::vector<std::string>{"u", "1 XR", "*u", "*U", "*u", "*U", "*u", "*U", "U"}));
    const std::string text = prn.Text();
    EPath placed;
    placed.CopyPathData(*outline);
    placed.ApplyMatrix(line->AttachedOutlineMatrix(line->m_chars[0]), 0);
    const IPoint origin = placed.m_points.front();
    EXPECT_NEAR(origin.x, 1000, 20);
    const std::string outlineMove =
        plat::text::Format("%f %f m", origin.x * CPrn::PointsPerUnit, origin.y * CPrn::PointsPerUnit);
    EXPECT_NE(text.find(outlineMove), std::string::npos) << "the outline in points at the letter's origin";
    EXPECT_NE(text.find("0.720000 w\n"), std::string::npos) << "the line's pen width before the outline";
}

} // namespace

namespace {

// A word of a single-line stroke font without a pen, as quick write makes it: in EPS and in
// Illustrator its strokes are stroked in the fill colour, open ones left open, nothing filled.
TEST(TextLinePostScript, StrokeFontLettersAreStrokedOpenInTheirFillColour)
{
    StrokeFontFolderScope fonts(ShippedStrokeFontFolder());
    ETextLine line;
    line.SetText("2O", 0.5, 1000, 1000, nullptr, nullptr,
                 CurrentProgramFolders().StrokeFontFolder + "/HELVE.VEX", 0, {}, 1);
    line.SetPenStyle(gdi::pen::Null, 0);
    line.SetBrushColor(Blue, 0);

    const auto blocks = Blocks(line);
    ASSERT_EQ(blocks.size(), 2u);
    // The "2" is one open stroke: no closepath, no fill, one stroke in blue. The "O" is one
    // closed stroke: closed, stroked, not filled.
    const struct {
        std::size_t block;
        std::ptrdiff_t closes;
    } cases[] = {{0, 0}, {1, 1}};
    for (const auto& c : cases) {
        const auto& block = blocks[c.block];
        EXPECT_EQ(std::count(block.begin(), block.end(), "cp"), c.closes) << c.block;
        EXPECT_EQ(std::count(block.begin(), block.end(), "f"), 0) << c.block;
        EXPECT_EQ(block.back(), "s") << c.block;
        EXPECT_EQ(*(block.end() - 2), Rgb(Blue)) << c.block;
    }

    CPrn prn;
    line.WritePostScriptPath(&prn, 0);
    std::vector<std::string> paints;
    for (const std::string& l : Lines(prn.Text()))
        if (l.size() >= 1 && std::string("sSfFbB").find(l.back()) != std::string::npos &&
            l.find(' ') == std::string::npos)
            paints.push_back(l);
    EXPECT_EQ(paints, (std::vector<std::string>{"S", "s"})) << "the open 2 stroked open, the O closed";
}

} // namespace
