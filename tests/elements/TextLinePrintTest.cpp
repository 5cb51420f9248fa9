// The text line on a recording printer: small upright TrueType letters as text in a printer
// font, everything else from outlines, pens at the print scale, the gradient clipped to the
// glyphs, the underline bars, the attached outlines and the production sheet's line sizes.

#include "TextLineSamples.h"
#include "elements/EPath.h"
#include "support/FontFaces.h"
#include "support/GradientBands.h"
#include "support/StrokeFontFolderScope.h"
#include "elements/ViewMapping.h"

#include "elements/ETextLine.h"
#include "elements/PrintWithValues.h"
#include "elements/SGradient.h"
#include "geometry/GeoMath.h"
#include "platform/gdi/RecordingDC.h"
#include "settings/ModelSettings.h"
#include "support/FixedViewMapping.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace gdi = plat::gdi;

// Prints text lines to a recording device and checks the calls they leave behind. TrueType and
// Stroke build a line with a known pen and brush, a test may change some characters, and Print
// gets a scale that divides positions and widths and an area that decides which characters are
// left out. This rectangle is wide enough to leave out none, for the tests that are about
// something else. The table tests make a new line and a new recording for each case, so one case's
// changes never reach the next.
const IRect Everywhere{-1000000, -1000000, 1000000, 1000000};

class TextPrinting : public ::testing::Test {
protected:
    // TrueType letters without a pen, filled solid: the plain printing style.
    static std::unique_ptr<ETextLine> TrueType(const std::string& text, double height = 1.0)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, height, 1000, 2000, nullptr, nullptr, "Liberation Sans", 1,
                      Face("Liberation Sans"), 1);
        for (CCaractere& c : line->m_chars) {
            c.m_penStyle = static_cast<int32_t>(gdi::pen::Null);
            c.m_brushStyle = static_cast<int32_t>(gdi::brush::Solid);
            c.m_brushColor = 0x0000FF;
        }
        line->Recalc(1);
        return line;
    }
    // Needs the fixture's folder, so it is not static as TrueType is. The pen width of 30 divides
    // evenly by the print scale of 10.
    std::unique_ptr<ETextLine> Stroke(const std::string& text)
    {
        auto line = StrokeLine(folder, text, 1.0, 1000, 2000);
        for (CCaractere& c : line->m_chars) {
            c.m_penStyle = static_cast<int32_t>(gdi::pen::Solid);
            c.m_penWidth = 30;
        }
        return line;
    }
    // Filled outlines appear as Polygon or PolyPolygon depending on the number of contours, so
    // both are counted.
    static std::size_t Outlines(const gdi::RecordingDC& dc)
    {
        return dc.CallsNamed("Polygon").size() + dc.CallsNamed("PolyPolygon").size();
    }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};

private:
    ScopedSettings settings_;
};

TEST_F(TextPrinting, OnlySmallPlainUprightTrueTypeLettersPrintAsText)
{
    struct Case {
        const char* what;
        std::function<void(CCaractere&)> change;
        bool wireFrame;
        bool asText;
    } cases[] = {
        {"plain", [](CCaractere&) {}, false, true},
        {"five inches high",
         [](CCaractere& c) {
             // Dividing by the present scale brings the letter to five inches whatever its size
             // was, a height already printed as an outline. Only the four scaling elements change;
             // m02 and m12 keep the letter in its place.
             const double f = 5.0 / ETextLine::GetCharacterScale(c);
             c.m_matrix.m00 *= f, c.m_matrix.m01 *= f, c.m_matrix.m10 *= f, c.m_matrix.m11 *= f;
         },
         false, false},
        {"just under five inches",
         [](CCaractere& c) {
             // With 4.99 still printed as text, the limit lies above 4.99 and no higher than 5.
             const double f = 4.99 / ETextLine::GetCharacterScale(c);
             c.m_matrix.m00 *= f, c.m_matrix.m01 *= f, c.m_matrix.m10 *= f, c.m_matrix.m11 *= f;
         },
         false, true},
        {"visible pen", [](CCaractere& c) { c.m_penStyle = static_cast<int32_t>(gdi::pen::Solid); }, false,
         false},
        {"hatched", [](CCaractere& c) { c.m_brushStyle = static_cast<int32_t>(gdi::brush::Hatched); }, false,
         false},
        {"turned", [](CCaractere& c) { c.m_matrix.m01 = -0.1, c.m_matrix.m10 = 0.1; }, false, false},
        {"wire frame", [](CCaractere&) {}, true, false},
    };
    for (const Case& t : cases) {
        auto line = TrueType("A");
        t.change(line->m_chars[0]);
        EditSettings().WireFrameMode = t.wireFrame;
        gdi::RecordingDC paper;
        line->Print(&paper, 1.0, Everywhere);
        EXPECT_EQ(paper.CallsNamed("TextOut").size(), t.asText ? 1u : 0u) << t.what;
        // The two ways exclude each other: a letter printed as text leaves no polygon behind.
        EXPECT_EQ(Outlines(paper) > 0, !t.asText) << t.what;
        EXPECT_EQ(line->m_fullRedraw, 1) << t.what;
    }
}

TEST_F(TextPrinting, TextGoesAtTheOriginInAPrinterFontAndTheDeviceIsLeftAsFound)
{
    const PrintScaleScope scale(10.0); // 1000 dots per inch
    auto line = TrueType("AB");
    gdi::RecordingDC paper;
    const gdi::FontRecord before = paper.GetFont();
    line->Print(&paper, 10.0, Everywhere);

    const auto texts = paper.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 2u);
    const CCaractere& a = line->m_chars[0];
    EXPECT_EQ(texts[0].arguments, std::to_string(TruncateToInt(a.m_matrix.m02 / 10.0)) + "," +
                                      std::to_string(TruncateToInt(a.m_matrix.m12 / 10.0)) + ",\"A\"");
    // One font for both letters, an em of the character's height at 1000 dots per inch.
    const auto fonts = paper.CallsNamed("SelectFont");
    ASSERT_GE(fonts.size(), 1u);
    // The formula takes the scale as the height of the ascent in inches and raises it to the whole
    // em: a scale of 0.9 with an ascent of 900 gives an em of 1 inch, so -1000 at 1000 dots per
    // inch. The minus sign asks GDI for an em height rather than a cell height.
    const int32_t height = RoundToInt(-(ETextLine::GetCharacterScale(a) * 1000.0 / a.m_ascent) * 1000.0);
    EXPECT_EQ(fonts[0].arguments, "font " + std::to_string(height) + " 400 0 \"Liberation Sans\"");
    // Two letters share one selection of this font; selections of another font, such as putting
    // the old one back, are not counted.
    EXPECT_EQ(std::count_if(fonts.begin(), fonts.end(),
                            [&](const auto& f) { return f.arguments == fonts[0].arguments; }),
              1);
    // With no pen, the letters take the brush colour 0x0000FF as their text colour.
    EXPECT_EQ(paper.CallsNamed("SetTextColor").at(0).arguments, "0xFF");

    const gdi::FontRecord after = paper.GetFont();
    EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0);
    EXPECT_EQ(paper.SaveDC(), 1) << "every save was restored";
}

TEST_F(TextPrinting, PensFollowTheScaleAndScaleZeroIsOne)
{
    struct Case {
        double scale;
        const char* pen;
    } cases[] = {{0.0, "pen 0x0 30 0x000000"}, {1.0, "pen 0x0 30 0x000000"}, {10.0, "pen 0x0 3 0x000000"}};
    // Holds the calls of the scale 0 case for the comparison at scale 1, so scale 0 has to stay
    // ahead of it in the table. A pen of 30 stays 30 at both and becomes 30 / 10 = 3 at scale 10.
    std::vector<std::string> atOne;
    for (const Case& t : cases) {
        auto line = Stroke("AB");
        gdi::RecordingDC paper;
        line->Print(&paper, t.scale, Everywhere);
        EXPECT_EQ(paper.CallsNamed("SelectPen").at(0).arguments, t.pen) << t.scale;
        if (t.scale == 0.0) {
            atOne = paper.CallTexts();
        } else if (t.scale == 1.0) {
            EXPECT_EQ(paper.CallTexts(), atOne) << "0 prints as 1";
        }
    }
}

TEST_F(TextPrinting, CharactersOutsideThePrintedAreaAreLeftOut)
{
    auto line = TrueType("AB");
    const IRect a = line->m_chars[0].m_box;
    gdi::RecordingDC paper;
    // The area is A's own box. Min and max put its edges in ascending order whichever way round
    // the box holds them, and B beyond it must not print.
    line->Print(&paper, 1.0,
                {std::min(a.left, a.right), std::min(a.top, a.bottom), std::max(a.left, a.right),
                 std::max(a.top, a.bottom)});
    const auto texts = paper.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].arguments.find("\"A\""), std::string::npos);
}

TEST_F(TextPrinting, GradientClipsToTheGlyphsAndUsesTheStoredRectangleNegatedForTrueType)
{
    struct Case {
        bool trueType;
        // The stored rectangle divided by 10 is {100, 200, 300, 400}. For TrueType the y values
        // also change sign, and top and bottom swap to stay in order: 200 and 400 become -400 and
        // -200.
        IRect fill;
    } cases[] = {{true, {100, -400, 300, -200}}, {false, {100, 200, 300, 400}}};
    for (const Case& t : cases) {
        auto line = t.trueType ? TrueType("AB") : Stroke("AB");
        line->m_gradient = std::make_unique<SGradient>();
        line->m_gradientFlag = 1;
        line->m_useGradientRect = 1;
        line->m_gradientRect = {1000, 2000, 3000, 4000};
        gdi::RecordingDC paper;
        line->Print(&paper, 10.0, Everywhere);
        EXPECT_EQ(paper.CallsNamed("TextOut").size(), 0u) << "a gradient letter is an outline";
        EXPECT_EQ(paper.CallsNamed("SelectClipPath").size(), 1u);
        EXPECT_EQ(paper.CallsNamed("StrokePath").size(), 1u);
        ExpectGradientFills(paper, t.fill, t.trueType ? "TrueType" : "stroke font");
        // FlagWord is static and so shared by all gradients; a value left over from this print
        // could reach a later one.
        EXPECT_EQ(SGradient::FlagWord, 0);
        // The glyphs are hollow white in the path; the element keeps that brush.
        EXPECT_EQ(paper.CallsNamed("SelectBrush").at(0).arguments, "brush 1 0xFFFFFF 0");
        EXPECT_EQ(line->m_brush.style, gdi::brush::Null);
    }
}

TEST_F(TextPrinting, UnderlinesAndAttachedOutlinesArePrinted)
{
    auto line = TrueType("AB");
    for (CCaractere& c : line->m_chars)
        c.m_logFont.underline = 1;
    EPath ring;
    ring.m_kinds = {PathMoveTo, PathLineTo, PathLineTo, PathLineTo};
    ring.m_points = {{-500, -500}, {9000, -500}, {9000, 9000}, {-500, -500}};
    ring.m_closed = 1;
    ring.m_level = 1;
    ring.m_brush = {gdi::brush::Solid, 0x00FF00, 0};
    line->m_chars[0].m_attachedPaths.push_back(ring);

    gdi::RecordingDC paper;
    line->Print(&paper, 10.0, Everywhere);
    EXPECT_EQ(paper.CallsNamed("Rectangle").size(), 1u) << "one bar under both letters";
    const auto transforms = paper.CallsNamed("Graphics.SetTransform");
    ASSERT_EQ(transforms.size(), 1u) << "the outline level under the letters";
    // The matrix scales by 1 / 10, so the ring's points can go out in document units and still
    // land at the print scale.
    EXPECT_EQ(transforms[0].arguments, "0.1 0 0 0.1 0 0");
    EXPECT_EQ(paper.CallsNamed("Graphics.FillPath").size(), 1u);
}

TEST_F(TextPrinting, ProductionSheetPrintsEachLinesSizeAndTheFontFile)
{
    auto line = Stroke("AB\rC");
    line->BuildLineRects();
    line->m_fontFile = "C:\\Fonts\\HELVE.VEX";
    gdi::RecordingDC paper;
    line->Print(&paper, 1.0, Everywhere);
    EXPECT_TRUE(paper.CallsNamed("TextOut").empty());

    // The scope lasts from here to the end of the test, so the plain print had to come before it.
    const PrintWithValuesScope withValues;
    paper.Clear();
    line->Print(&paper, 1.0, Everywhere);
    const auto texts = paper.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 4u) << "two lines, each with its size and the font file";
    EXPECT_NE(texts[0].arguments.find("( X: "), std::string::npos);
    EXPECT_NE(texts[0].arguments.find("Unité : "), std::string::npos);
    EXPECT_NE(texts[0].arguments.find(" <-- Lar.:"), std::string::npos);
    EXPECT_NE(texts[0].arguments.find("H:"), std::string::npos);
    // Cutting at the opening quote leaves the text alone: the file name without its folder.
    EXPECT_EQ(texts[1].arguments.substr(texts[1].arguments.find('"')), "\"HELVE.VEX\"");
    const CCaractere& first = line->m_chars[0];
    // The inner find stops at the first comma and the outer one at the second, so only x and y are
    // kept. The size text starts at the first character's origin with 10 taken from y: an origin
    // of (1000, 2000) gives 1000,1990.
    EXPECT_EQ(texts[0].arguments.substr(0, texts[0].arguments.find(',', texts[0].arguments.find(',') + 1)),
              std::to_string(TruncateToInt(first.m_matrix.m02)) + "," +
                  std::to_string(TruncateToInt(first.m_matrix.m12) - 10));
}

TEST_F(TextPrinting, PrintBoundsNegateTrueTypeBoxes)
{
    ETextLine line;
    line.m_chars.resize(3);
    line.m_chars[0].m_fontKind = 0;
    line.m_chars[0].m_box = {100, 200, 300, 400};
    line.m_chars[1].m_fontKind = 1;
    line.m_chars[1].m_box = {500, 100, 700, 300};
    line.m_chars[2].m_box = {0, 0, 0, 0}; // the end character adds nothing
    // The TrueType box turns into {500, -300, 700, -100}, and its union with {100, 200, 300, 400}
    // gives the result. Counting the empty third box would pull the left edge to 0.
    EXPECT_EQ(line.GetPrintBounds(1.0), (IRect{100, -300, 700, 400}));
    EXPECT_EQ(line.GetPrintBounds(100.0), (IRect{1, -3, 7, 4}));
}

} // namespace
