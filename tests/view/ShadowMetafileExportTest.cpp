// A shadow in the metafile exports darkens what lies under it, as on screen: the export
// command's Windows metafile, played by libwmf's wmf2gd, shows a red shape darkened under the
// shadow, the paper beside it in the shadow colour, and the shadow's source on top; the
// enhanced metafile carries the same picture, read here from the record layout of the
// published format.

#include "support/PlainColours.h"
#include "support/ViewDocumentFixtures.h"
#include "elements/CShadow.h"
#include "support/FileChoice.h"
#include "support/PathBuilders.h"
#include "support/TestFolder.h"

#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace gdi = plat::gdi;

// Red and black as the program stores colours (0x00BBGGRR).
constexpr gdi::Color ShadowGrey = 0x7D7D7D;

// A point of the drawing (document units, y up) and the colour expected there, as R, G, B.
struct Probe {
    int32_t x, y;
    int r, g, b;
    const char* what;
};

// The drawing spans 0 to 22000 across and 0 to 10000 up. The red area covers (0, 0) to
// (20000, 10000); the black square (2000, 2000)-(6000, 6000) throws its shadow 16000 to the
// right, onto (18000, 2000)-(22000, 6000): half over the red, half over the paper.
const Probe Probes[] = {
    {19000, 4000, 0x7D, 0x00, 0x00, "red under the shadow"},
    {21000, 4000, 0x7D, 0x7D, 0x7D, "paper under the shadow"},
    {12000, 4000, 0xFF, 0x00, 0x00, "red beside the shadow"},
    {19000, 8000, 0xFF, 0x00, 0x00, "red above the shadow"},
    {21000, 8500, 0xFF, 0xFF, 0xFF, "paper above the shadow"},
    {4000, 4000, 0x00, 0x00, 0x00, "the shadow's source"},
};

class ShadowMetafileExport : public ViewDocumentTest {
protected:
    void SetUp() override
    {
        ViewDocumentTest::SetUp();
        auto red = MakeRect(0, 0, 20000, 10000);
        red->m_pen.style = gdi::pen::Null;
        red->m_brush = {gdi::brush::Solid, Red, 0};
        red->Recalc(0);
        Add(std::move(red), true);
        auto square = MakeRect(2000, 2000, 6000, 6000);
        square->m_pen.style = gdi::pen::Null;
        square->m_brush = {gdi::brush::Solid, Black, 0};
        square->Recalc(0);
        auto shadow = std::make_unique<CShadow>(square.get(), 16000, 0, ShadowGrey);
        shadow->Recalc(0);
        Add(std::move(shadow), true);
        doc.DeselectAllElements(); // the export then takes the whole drawing
    }

    void Export(const std::string& name)
    {
        FileChoice choice((folder / name).string());
        plat::ui::ScriptedResponder responder;
        view.Handle(33027);
        EXPECT_TRUE(responder.Texts().empty());
    }

    TestFolder folder{"shadow-metafile"};
};

TEST_F(ShadowMetafileExport, WindowsMetafilePlayedByLibwmfShowsWhatLiesUnderTheShadowDarkened)
{
    if (std::system("command -v wmf2gd >/dev/null 2>&1") != 0)
        GTEST_FAIL() << "wmf2gd (Debian package libwmf-bin) is needed";
    Export("ombre.wmf");
    const std::string command = "wmf2gd -t png --maxwidth=440 --maxheight=200 --maxpect -o '" +
                                (folder / "ombre.png").string() + "' '" + (folder / "ombre.wmf").string() +
                                "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const QImage page(QString::fromStdString((folder / "ombre.png").string()));
    ASSERT_FALSE(page.isNull());
    ASSERT_GT(page.width(), 100);
    for (const Probe& p : Probes) {
        SCOPED_TRACE(p.what);
        const int px = static_cast<int>(p.x / 22000.0 * page.width());
        const int py = static_cast<int>((10000 - p.y) / 10000.0 * page.height());
        const QRgb colour = page.pixel(px, py);
        EXPECT_NEAR(qRed(colour), p.r, 2) << px << ", " << py;
        EXPECT_NEAR(qGreen(colour), p.g, 2) << px << ", " << py;
        EXPECT_NEAR(qBlue(colour), p.b, 2) << px << ", " << py;
    }
}

// The records of an enhanced metafile: a type and a size (32-bit, little-endian) before each.
uint32_t U32(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

TEST_F(ShadowMetafileExport, EnhancedMetafileCarriesThePictureOfWhatTheShadowCovers)
{
    Export("ombre.emf");
    std::ifstream in(folder / "ombre.emf", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(bytes.size(), 108u);
    // EMR_STRETCHDIBITS (81): destination at 24, source size at 40, the information block's
    // and the bits' offsets and sizes at 48 to 60, destination size at 72.
    std::size_t found = 0;
    std::size_t at = U32(bytes, 4);
    int pictures = 0;
    while (at + 8 <= bytes.size()) {
        const uint32_t type = U32(bytes, at);
        const uint32_t size = U32(bytes, at + 4);
        ASSERT_GE(size, 8u);
        ASSERT_LE(at + size, bytes.size());
        if (type == 81) {
            found = at;
            ++pictures;
        }
        if (type == 14)
            break;
        at += size;
    }
    ASSERT_EQ(pictures, 1);
    const auto i32 = [&](std::size_t offset) { return static_cast<int32_t>(U32(bytes, found + offset)); };
    // The shadow's whole bounds, source and shadow: (2000, 2000)-(22000, 6000) in thousandths
    // of an inch on a device whose y runs down.
    EXPECT_EQ(i32(24), 200);
    EXPECT_EQ(i32(28), -600);
    EXPECT_EQ(i32(72), 2000);
    EXPECT_EQ(i32(76), 400);
    const int32_t width = i32(40);
    const int32_t height = i32(44);
    const std::size_t info = found + U32(bytes, found + 48);
    const std::size_t bits = found + U32(bytes, found + 56);
    ASSERT_EQ(U32(bytes, info + 4), uint32_t(width));
    ASSERT_EQ(static_cast<int32_t>(U32(bytes, info + 8)), height); // bottom row first
    ASSERT_EQ(U32(bytes, info + 12) >> 16, 24u);
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    ASSERT_GE(U32(bytes, found + 60), stride * height);
    // A point of the drawing as blue, green, red of the picture.
    const auto pixel = [&](int32_t x, int32_t y) {
        const int column = static_cast<int>((x - 2000) / 20000.0 * width);
        const int rowFromBottom = static_cast<int>((y - 2000) / 4000.0 * height);
        const std::size_t p = bits + rowFromBottom * stride + column * 3;
        return std::vector<int>{bytes[p + 2], bytes[p + 1], bytes[p]};
    };
    for (const Probe& p : Probes) {
        if (p.y > 6000)
            continue; // outside the shadow's bounds
        SCOPED_TRACE(p.what);
        EXPECT_EQ(pixel(p.x, p.y), (std::vector<int>{p.r, p.g, p.b}));
    }
}

} // namespace
