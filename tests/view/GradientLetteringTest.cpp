// Lettering with a gradient fill, read back from its file, shows its bands from the first
// colour to the last on the screen, on paper printed by the drawing view, and in EPS.

#include "elements/GroupTestSupport.h"

#include "document/SDoc.h"
#include "elements/ETextLine.h"
#include "elements/SGradient.h"
#include "io/CPrn.h"
#include "platform/gdi/PrinterDC.h"
#include "view/SView.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {

namespace gdi = plat::gdi;

constexpr gdi::Color Grey = gdi::MakeColor(128, 128, 128);
constexpr gdi::Color PureRed = gdi::MakeColor(255, 0, 0);
constexpr gdi::Color PureBlue = gdi::MakeColor(0, 0, 255);

// 'r' or 'b' for the stronger of red and blue, '-' for the grey canvas, '?' otherwise.
char Tone(gdi::Color c)
{
    const int r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
    if (r == 128 && g == 128 && b == 128)
        return '-';
    if (r > b + 60)
        return 'r';
    if (b > r + 60)
        return 'b';
    return '?';
}

std::vector<SGradient::ColorDisplay> RedToBlue()
{
    return {{0.0, PureRed, 0}, {100.0, PureBlue, 0}};
}

QImage RenderPdf(const std::filesystem::path& pdf)
{
    const std::filesystem::path prefix = pdf.parent_path() / "page";
    const std::string command = "pdftoppm -r 100 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
                                prefix.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    return QImage(QString::fromStdString(prefix.string() + ".png"));
}

class GradientShapes : public GroupSettings {
protected:
    static void GiveGradient(EShape& shape, int32_t angle)
    {
        // A thin pen, so that the fill shows next to the outline.
        shape.m_pen = {gdi::pen::Solid, 1, 0, gdi::MakeColor(0, 128, 0)};
        shape.m_gradient = std::make_unique<SGradient>();
        shape.m_gradient->stops = RedToBlue();
        shape.m_gradient->angle = angle;
        shape.m_gradientFlag = 1;
    }
};

// The first and the last column of the picture that show the gradient, with their tones.
std::pair<char, char> EndTones(const std::function<gdi::Color(int, int)>& pixel, int width, int height)
{
    int first = -1, last = -1;
    char firstTone = ' ', lastTone = ' ';
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const char tone = Tone(pixel(x, y));
            if (tone != 'r' && tone != 'b')
                continue;
            if (first < 0) {
                first = x;
                firstTone = tone;
            }
            if (x > last) {
                last = x;
                lastTone = tone;
            }
        }
    return {firstTone, lastTone};
}

TEST_F(GradientShapes, GradientLetteringOpensDrawsPrintsAndExportsItsBands)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "calquerix-gradient-lettering";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "lettering.cqx").string();
    {
        SDoc written;
        auto line = MakeTextLine("HMH", 5000, 5000, 1.0);
        GiveGradient(*line, 0);
        written.AddElementNoUndo(std::move(line));
        ASSERT_TRUE(written.OnSaveDocument(path));
    }
    SDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(doc.elements.size(), 1u);
    auto& line = dynamic_cast<ETextLine&>(*doc.elements.front());
    ASSERT_NE(line.m_gradient, nullptr);
    EXPECT_EQ(line.m_gradient->stops.size(), 2u);

    // On the screen the glyphs run from the first colour to the last.
    ScaledView view(100.0, 600);
    auto dc = gdi::DC::CreateRaster(600, 600, Grey);
    line.Draw(&view, dc.get(), IRect{0, 0, 600, 600}, gdi::rop::CopyPen);
    EXPECT_EQ(EndTones([&](int x, int y) { return dc->GetPixel(x, y); }, 600, 600), std::make_pair('r', 'b'));

    // On paper likewise.
    if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        doc.pageWidth = 60000;
        doc.pageHeight = 40000;
        SView paperView(&doc);
        paperView.SetClientSize(600, 400);
        paperView.scaleX = paperView.scaleY = 100.0;
        const std::filesystem::path pdf = folder / "lettering.pdf";
        {
            auto printer = gdi::PrinterDC::ForPdfFile(pdf.string(), 100, 8.5, 11.0);
            ASSERT_EQ(paperView.PrintDocument(*printer, false), 1);
        }
        const QImage page = RenderPdf(pdf);
        ASSERT_FALSE(page.isNull());
        const auto pixel = [&](int x, int y) {
            const QColor c = page.pixelColor(x, y);
            return gdi::MakeColor(c.red(), c.green(), c.blue());
        };
        EXPECT_EQ(EndTones(pixel, page.width(), page.height()), std::make_pair('r', 'b'));
    }

    // In EPS the gradient is written band by band, from the first colour on.
    CPrn prn;
    prn.ExportEps(&view, &doc, false);
    std::istringstream eps(prn.Text());
    std::vector<std::string> colours;
    for (std::string text; std::getline(eps, text);)
        if (text.size() > 11 && text.compare(text.size() - 11, 11, "setrgbcolor") == 0)
            colours.push_back(text);
    ASSERT_GT(colours.size(), 50u);
    EXPECT_NE(std::find(colours.begin(), colours.end(), "1.000 0.000 0.000 setrgbcolor"), colours.end());
    std::filesystem::remove_all(folder);
}

} // namespace
