// The text line drawn on a recording device: character by character, tiny characters as
// boxes, pen widths on the device, and the underline bars on screen and as paths.

#include "TextLineSamples.h"
#include "elements/EPath.h"
#include "support/FixedViewMapping.h"
#include "support/StrokeFontFolderScope.h"

#include "elements/ETextLine.h"
#include "elements/SGradient.h"
#include "geometry/GeoMath.h"
#include "platform/gdi/RecordingDC.h"

#include <gtest/gtest.h>

namespace {

// Draws lines of text and gradients on a device that records its calls, then checks which calls
// were made and in what order. The text tests share a view of 800 by 600 pixels and build their
// lines through Make; the gradient tests need neither. The calls pile up in dc over a test, so a
// second drawing is preceded by Clear. Underline bars can also be collected as paths without a
// device, which gives their place in document units to compare with.
class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.SetClientSize(800, 600);
        view.scaleX = view.scaleY = 25.0; // document units per pixel
    }
    std::unique_ptr<ETextLine> Make(const std::string& text, double height = 1.0)
    {
        return StrokeLine(folder, text, height, 1000, 2000);
    }
    static void Underline(ETextLine& line, std::initializer_list<int32_t> indices)
    {
        for (int32_t i : indices)
            line.m_chars[static_cast<std::size_t>(i)].m_logFont.underline = 1;
    }
    std::size_t Count(const char* name) const { return dc.CallsNamed(name).size(); }
    // The box of the one bar under an underlined line, from the bars as paths.
    static IRect SingleBarBox(ETextLine& line)
    {
        PathArray bars;
        IRect result;
        line.DrawUnderlines(result, {}, nullptr, nullptr, 0, 0, 1, &bars);
        EXPECT_EQ(bars.size(), 1u);
        // EXPECT_EQ does not leave the function, so an empty list has to be caught before bars[0]
        // is read.
        if (bars.empty())
            return {0, 0, 0, 0};
        // The box is computed afresh from the points before it is read.
        bars[0].Recalc(1);
        const IRect box = bars[0].GetBoundRect(false);
        // The edges are put in rising order, so callers can take top as the smaller y, which is
        // the lower edge on the page.
        return {std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
                std::max(box.top, box.bottom)};
    }

    StrokeFontFolderScope folder{ShippedStrokeFontFolder()};
    FixedViewMapping view;
    plat::gdi::RecordingDC dc{800, 600};
};

TEST_F(TextDrawing, PenWidthOnTheDevice)
{
    struct Case {
        int32_t width;
        double scale;
        // The width is divided by the scale: 25 / 10 gives 2 and 100 / 10 gives 10. The result
        // never falls below one pixel here, and a scale of 0 gives 1 as well.
        int32_t pixels;
    } cases[] = {{25, 10.0, 2}, {25, 30.0, 1}, {25, 0.0, 1}, {100, 10.0, 10}};
    for (const Case& t : cases) {
        // Only the x scale changes while y stays at 25, so the pen width follows x.
        view.scaleX = t.scale;
        EXPECT_EQ(ETextLine::PenWidthToDevice(t.width, &view), t.pixels) << t.width << " at " << t.scale;
    }
}

TEST_F(TextDrawing, CharactersDrawOneByOneWithTheirUnderlineBar)
{
    auto line = Make("AB");
    Underline(*line, {0, 1});
    line->m_spacingToolActive = 1; // plain polygons, which the recording shows one by one
    line->Draw(&view, &dc, view.GetClientRect(), plat::gdi::rop::CopyPen);
    const auto calls = dc.CallTexts();
    std::vector<std::string> shapes;
    for (const std::string& call : calls)
        for (const char* name : {"Polygon(", "PolyPolygon(", "Polyline(", "PolyPolyline(", "Rectangle("})
            if (call.rfind(name, 0) == 0)
                shapes.push_back(name);
    ASSERT_EQ(shapes.size(), 3u) << "A, B, then one bar under both";
    EXPECT_EQ(shapes.back(), "Rectangle(");

    dc.Clear();
    line->m_drawUnderlines = 0;
    line->Draw(&view, &dc, view.GetClientRect(), plat::gdi::rop::CopyPen);
    EXPECT_EQ(Count("Rectangle"), 0u) << "typing draws the bars itself";
}

TEST_F(TextDrawing, TinyStrokeCharactersAreBoxesUnlessAFullRedrawIsAsked)
{
    // A height of 1.0 is 10000 document units, so 0.005 is 50 units, or 2 pixels at 25 units per
    // pixel.
    auto line = Make("AB", 0.005); // about two pixels high at this scale
    line->m_spacingToolActive = 1;
    line->Draw(&view, &dc, view.GetClientRect(), plat::gdi::rop::CopyPen);
    EXPECT_EQ(Count("Rectangle"), 2u);
    dc.Clear();
    // The request holds for one drawing: Draw sets the field back to 0, as checked below.
    line->m_fullRedraw = 1;
    line->Draw(&view, &dc, view.GetClientRect(), plat::gdi::rop::CopyPen);
    EXPECT_EQ(Count("Rectangle"), 0u);
    EXPECT_EQ(line->m_fullRedraw, 0);
}

TEST_F(TextDrawing, UnderlineRunsAsPaths)
{
    // A bar runs on as long as the underlining does. A space without it at index 2 splits the bar,
    // an underlined space joins both words, a line break always starts a new bar, and a space
    // alone gets none.
    struct Case {
        const char* text;
        std::vector<int32_t> underlined;
        std::size_t bars;
    } cases[] = {
        {"AB CD", {0, 1, 3, 4}, 2},
        {"AB CD", {0, 1, 2, 3, 4}, 1},
        {"AB\rCD", {0, 1, 2, 3, 4}, 2},
        {" ", {0}, 0},
    };
    for (const Case& t : cases) {
        auto line = Make(t.text);
        for (int32_t i : t.underlined)
            line->m_chars[static_cast<std::size_t>(i)].m_logFont.underline = 1;
        PathArray bars;
        // Starting from ones shows that the call itself writes the empty rectangle.
        IRect result{1, 1, 1, 1};
        line->DrawUnderlines(result, {}, nullptr, nullptr, 0, 0, 1, &bars);
        EXPECT_EQ(bars.size(), t.bars) << t.text;
        EXPECT_EQ(result, (IRect{0, 0, 0, 0}));
        for (const EPath& bar : bars)
            EXPECT_TRUE(bar.m_closed);
    }
    // The bar lies under the baseline, a tenth of the height thick.
    auto line = Make("AB");
    Underline(*line, {0, 1});
    const IRect box = SingleBarBox(*line);
    // The baseline is at y = 2000 and the height is 10000, so the bar reaches from one tenth below
    // it, at 1000, down to two tenths, at 0.
    EXPECT_EQ(box.top, 2000 - 2000);
    EXPECT_EQ(box.bottom, 2000 - 1000);
    EXPECT_EQ(box.left, 1000);
}

TEST_F(TextDrawing, UnderlinesPrintInDeviceUnitsOfThePrintScale)
{
    auto line = Make("AB");
    Underline(*line, {0, 1});
    const int32_t end = SingleBarBox(*line).right;
    IRect result;

    // Ten document units per device unit: the bar runs from the first origin to the end of the
    // last advance, from a tenth of the height under the baseline down to two tenths.
    result = {1, 1, 1, 1};
    line->PrintUnderlines(result, 10.0, {0, 0, 0, 0}, &dc, &view, 0, 0);
    EXPECT_EQ(result, (IRect{0, 0, 0, 0}));
    const auto printed = dc.CallsNamed("Rectangle");
    ASSERT_EQ(printed.size(), 1u);
    // Divided by ten, the bar's left edge 1000 becomes 100, its upper edge 1000 becomes 100 and
    // its lower edge 0 stays 0. The right edge is rounded after the division.
    EXPECT_EQ(printed[0].arguments, "100,100," + std::to_string(RoundToInt(end / 10.0)) + ",0");

    dc.Clear();
    // An all-zero area, as in the call above, sets no limit; this one does, and the bar lies
    // outside it.
    line->PrintUnderlines(result, 10.0, {90000, 90000, 95000, 95000}, &dc, &view, 0, 0);
    EXPECT_EQ(Count("Rectangle"), 0u) << "a printed area away from the text prints no bar";
}


TEST_F(TextDrawing, AGradientFillsTheGlyphClipAndTheEndCharactersPenOutlinesIt)
{
    auto line = Make("AB");
    line->m_gradient = std::make_unique<SGradient>();
    line->m_gradientFlag = 1;
    // The end character after A and B is changed in a copy and put back through StoreCharacter.
    // Its pen draws the outline round the glyphs.
    CCaractere end = line->m_chars[2];
    end.m_penColor = 0x123456;
    end.m_penStyle = 0;
    line->StoreCharacter(2, end);
    line->Draw(&view, &dc, view.GetClientRect(), plat::gdi::rop::CopyPen);
    const auto calls = dc.CallTexts();
    // Gives the index of the first call with this prefix, or calls.size() if there is none, which
    // lies behind every real call.
    const auto at = [&](const std::string& prefix) {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind(prefix, 0) == 0)
                return i;
        return calls.size();
    };
    const std::size_t clip = at("SelectClipPath"), band = at("LineTo"), stroke = at("StrokePath");
    ASSERT_LT(clip, calls.size());
    EXPECT_LT(clip, band) << "the bands are painted through the glyphs' clip";
    EXPECT_LT(band, stroke);
    EXPECT_GT(dc.CallsNamed("LineTo").size(), 10u);
}

TEST(GradientRamp, RampsHoldAboutOneColourPerUnitOfDistance)
{
    std::vector<uint32_t> ramp;
    SGradient::BuildColorRamp(10, 20, 30, 10, 20, 30, ramp, false);
    // Red sits in the lowest byte: 10, 20, 30 becomes 0x1E140A. Even without any distance the ramp
    // has two entries.
    EXPECT_EQ(ramp, (std::vector<uint32_t>{0x1E140A, 0x1E140A})) << "equal colours give their two ends";

    SGradient::BuildColorRamp(0, 0, 0, 255, 255, 255, ramp, false);
    // Black to white is a distance of about 441.7, hence 442 colours before thinning. Channels are
    // cut off, not rounded: colour 13 gives 13 x 255 / 441 = 7.5 and is stored as 7.
    ASSERT_EQ(ramp.size(), 100u) << "442 colours thinned to 100, white left out";
    // Colours 0, 4, 8, 13, ... of the 442, each channel s x 255 / 441.
    EXPECT_EQ(ramp[0], 0u);
    EXPECT_EQ(ramp[1], 0x020202u);
    EXPECT_EQ(ramp[3], 0x070707u);
    EXPECT_NE(ramp.back(), 0xFFFFFFu);

    // The last argument adds to the ramp instead of replacing it, so the 100 colours from before
    // stay and 100 + 101 = 201.
    SGradient::BuildColorRamp(0, 0, 0, 100, 0, 0, ramp, true);
    EXPECT_EQ(ramp.size(), 201u) << "appended: a distance of 100 keeps its 101 colours";
}

TEST(GradientRamp, TheDefaultGradientPaintsOnlyGreenToRed)
{
    SGradient gradient;
    plat::gdi::RecordingDC dc(200, 50);
    gradient.Draw(nullptr, &dc, {0, 0, 100, 10}, nullptr);
    const auto pens = dc.CallsNamed("SelectPen");
    ASSERT_GE(pens.size(), 2u);
    const auto lines = dc.CallsNamed("LineTo");
    // The rectangle is 100 wide and the device 200, so the number of bands follows the rectangle.
    EXPECT_EQ(lines.size(), 100u) << "one band per pixel of the width";
    // The first band is green, the last nearly red; black and white never show.
    const std::string green = "0x00FF00", white = "0xFFFFFF";
    EXPECT_NE(pens.front().arguments.find(green), std::string::npos) << pens.front().arguments;
    for (const auto& pen : pens)
        EXPECT_EQ(pen.arguments.find(white), std::string::npos);

    // With model 1 the same call paints no bands.
    gradient.model = 1;
    dc.Clear();
    gradient.Draw(nullptr, &dc, {0, 0, 100, 10}, nullptr);
    EXPECT_TRUE(dc.CallsNamed("LineTo").empty());
}

} // namespace
