// A shape and the palette window: the fill colour of a shape just read is offered to the open
// palette, and the description names the pen and fill colours as the palette does.

#include "elements/ElementSamples.h"

#include "colours/window/CDlgColorSetting.h"
#include "elements/EShape.h"
#include "elements/SGradient.h"
#include "geometry/Units.h"
#include "settings/ModelSettings.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives the record test a suite name of its own: GoogleTest does not allow TEST and TEST_F in one
// suite, and EShape is used with TEST below.
class EShapeRecord : public RecordSettings {};

// Sets the gradient object and its flag together and returns the same shape, not a copy.
EShape& WithGradient(EShape& s)
{
    s.m_gradient = std::make_unique<SGradient>();
    s.m_gradientFlag = 1;
    return s;
}

// A colour is offered only if the brush is visible and the palette has room. The three cases are a
// solid brush with an empty palette, a transparent brush (style 1), and a solid brush with a full
// palette.
TEST_F(EShapeRecord, OffersItsFillColourToThePaletteWindow)
{
    CDlgColorSetting palette;
    ColorPanel = &palette;
    const struct {
        uint32_t brushStyle;
        uint32_t colour;
        bool full;
        bool offered;
    } cases[] = {{0, 0x00AA00, false, true}, {1, 0x0000AA, false, false}, {0, 0xAA0000, true, false}};
    for (const auto& c : cases) {
        // Emptied for every case, so that a colour from the case before cannot be found by
        // mistake.
        palette.SetPalette({});
        if (c.full)
            for (uint32_t i = 0; i < CDlgColorSetting::MaxEntries; ++i)
                palette.AddColor(PalInfo{0x1000000 + i, "", "", {}, 0.0});
        EShape s;
        s.m_schemaRead = 80;
        // The sample part is built for the same schema number that the shape is told it reads. The
        // fifth and sixth values after it are the brush style and colour, and the order of the
        // writes has to follow the order in which the shape reads.
        RecordBytes bytes = SampleElementPart(80);
        bytes.U32(0).I32(0).I32(0).U32(0).U32(c.brushStyle).U32(c.colour).I32(0).I32(0).I32(0);
        LoadRecord(s, bytes.Bytes());
        const bool found = std::any_of(palette.Palette().begin(), palette.Palette().end(),
                                       [&](const PalInfo& p) { return p.colour == c.colour; });
        EXPECT_EQ(found, c.offered) << c.colour;
    }
    ColorPanel = nullptr;
}

// The pen colour has a palette entry with a name and is described by it; the green entry has an
// empty name, so the fill is described by its components. Lengths are shown with three decimals:
// 10000 becomes 1.000 and a width of 30 becomes 0.003.
TEST(EShape, DescribesPenWidthAndColours)
{
    const ScopedGeometrySettings geometry;
    ScopedSettings settings;
    EditGeometrySettings().MeasureUnit = 1;
    settings->displayPrecision = 3;
    CDlgColorSetting palette;
    palette.SetPalette({});
    palette.AddColor(PalInfo{0x000000, "Noir", "", {}, 0.0});
    palette.AddColor(PalInfo{0x00FF00, "", "", {}, 0.0});
    ColorPanel = &palette;
    SView view;

    EShape s;
    // The order is left, bottom, right, top, as the expected lines show: 5000 is printed as the
    // lower edge and 20000 as the upper.
    s.m_bounds = {10000, 5000, 25000, 20000};
    s.m_pen = {0, 30, 0, 0x000000};
    s.m_brush = {0, 0x00FF00, 0};
    std::vector<std::string> lines;
    s.GetDescription(&view, lines);
    const std::vector<std::string> expected = {
        "Sélectionné.",
        "Impression permise.",
        " --Bound-- ",
        "Gauche ------------>1.000 ",
        "Dessus ------------->2.000 ",
        "Droite --------------->2.500 ",
        "Dessous ----------->0.500 ",
        "Largeur de la plume --->0.003 ",
        "Couleur de la plume ---> Noir",
        "Couleur du pinceau ---> R: 0, V: 255, B: 0",
    };
    EXPECT_EQ(lines, expected);

    // The pen keeps its black colour, but the Null style decides the text. In the same way the
    // gradient is named in place of the green fill.
    s.m_pen.style = plat::gdi::pen::Null;
    WithGradient(s);
    s.m_printable = 0;
    lines.clear();
    s.GetDescription(&view, lines);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], "Impression refusée.");
    EXPECT_EQ(lines[8], "Couleur de la plume ---> Couleur transparente");
    EXPECT_EQ(lines[9], "Couleur du pinceau ---> Dégradé");

    // The gradient is removed first, because it would be named ahead of the brush; only then does
    // the Null style show in the last line.
    s.DeleteGradient();
    s.m_brush.style = plat::gdi::brush::Null;
    lines.clear();
    s.GetDescription(&view, lines);
    EXPECT_EQ(lines[9], "Couleur du pinceau ---> Couleur transparente");

    ColorPanel = nullptr;
}

} // namespace
