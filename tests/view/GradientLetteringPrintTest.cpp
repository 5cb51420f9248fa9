// Gradient lettering as the user keeps it: opened from its file, drawn on the screen, printed
// on paper by the drawing view and exported to EPS, it shows its bands from the first colour to
// the last (the gradients themselves: tests/elements/GradientFillTest).

#include "elements/GradientTones.h"
#include "support/TestFolder.h"

#include "document/SDoc.h"
#include "document/elements/SpecialOutput.h"
#include "io/CPrn.h"
#include "platform/gdi/PrinterDC.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

namespace gdi = plat::gdi;
using gradient_test::EndTones;
using gradient_test::Grey;
using gradient_test::RedToBlue;
using gradient_test::RenderPdf;
using gradient_test::Tone;

using Probes = std::vector<std::pair<IPoint, char>>;

// ---- Bands on paper ------------------------------------------------------------------------------------

TEST(GradientBands, PaperShowsEachModelFromItsFirstToItsLastColour)
{
    // `command -v` exits with 0 when the shell finds the tool. The PDF can be judged only once it
    // is turned into pixels, so without the tool the test is skipped, not failed.
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    // The probes belong to the rectangle (100,100)-(500,300) filled below. For the linear model x
    // = 104 and x = 496 lie 1% and 99% of the way across its 400 pixels. The other two models
    // start at the border or a corner and end at the centre, (300,200).
    const struct {
        const char* what;
        int32_t model;
        bool preview;
        Probes probes; // page pixels at 100 dots per inch
    } cases[] = {
        {"linear", 0, false, {{{104, 200}, 'r'}, {{496, 200}, 'b'}}},
        {"linear in preview", 0, true, {{{104, 200}, 'r'}, {{496, 200}, 'b'}}},
        {"rectangular", 4, false, {{{103, 200}, 'r'}, {{300, 103}, 'r'}, {{300, 200}, 'b'}}},
        {"circular", 1, false, {{{103, 103}, 'r'}, {{300, 200}, 'b'}}},
    };
    const TestFolder folderScratch("calquerix-gradient-paper");
    const std::filesystem::path& folder = folderScratch.Path();
    std::filesystem::create_directories(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path pdf = folder / "sheet.pdf";
        PrintPreviewMode = c.preview;
        {
            // At 100 dots per inch the sheet is 850 by 1100 pixels, so drawing coordinates and
            // probe coordinates are the same numbers. The enclosing block destroys the printer
            // before the PDF is read.
            auto printer = gdi::PrinterDC::ForPdfFile(pdf.string(), 100, 8.5, 11.0);
            ASSERT_TRUE(printer->StartDoc("gradient"));
            ASSERT_TRUE(printer->StartPage());
            const int saved = printer->SaveDC();
            // The clip equals the rectangle given to Draw, so bands reaching past it are cut off.
            printer->IntersectClipRect(100, 100, 500, 300);
            SGradient g;
            g.model = c.model;
            g.stops = RedToBlue();
            g.Draw(nullptr, printer.get(), {100, 100, 500, 300}, nullptr);
            printer->RestoreDC(saved);
            printer->EndPage();
            printer->EndDoc();
        }
        PrintPreviewMode = false;
        const QImage page = RenderPdf(pdf);
        ASSERT_FALSE(page.isNull());
        for (const auto& [p, tone] : c.probes) {
            const QColor colour = page.pixelColor(p.x, p.y);
            EXPECT_EQ(Tone(gdi::MakeColor(colour.red(), colour.green(), colour.blue())), tone)
                << p.x << "," << p.y;
        }
        // A point in the margin, outside the rectangle, must keep the colour of the paper.
        EXPECT_EQ(page.pixelColor(50, 50), QColor(Qt::white));
    }
    std::filesystem::remove_all(folder);
}


TEST_F(GradientShapes, GradientLetteringOpensDrawsPrintsAndExportsItsBands)
{
    const TestFolder folderScratch("calquerix-gradient-lettering");
    const std::filesystem::path& folder = folderScratch.Path();
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "lettering.cqx").string();
    {
        // This document is gone before the file is opened again, so the gradient checked below can
        // have come only from the file.
        SDoc written;
        auto line = MakeTextLine("HMH", 5000, 5000, 1.0);
        GiveGradient(*line, 0);
        written.AddElementNoUndo(std::move(line));
        ASSERT_TRUE(written.OnSaveDocument(path));
    }
    SDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_EQ(doc.elements.size(), 1u);
    // The cast to a reference throws if the element came back as another class, which fails the
    // test.
    auto& line = dynamic_cast<ETextLine&>(*doc.elements.front());
    ASSERT_NE(line.m_gradient, nullptr);
    EXPECT_EQ(line.m_gradient->stops.size(), 2u);

    // On the screen the glyphs run from the first colour to the last.
    ScaledView view(100.0, 600);
    // Grey has equal red and blue, so bare canvas counts as neither end of the gradient.
    auto dc = gdi::DC::CreateRaster(600, 600, Grey);
    line.Draw(&view, dc.get(), IRect{0, 0, 600, 600}, gdi::rop::CopyPen);
    EXPECT_EQ(EndTones([&](int x, int y) { return dc->GetPixel(x, y); }, 600, 600), std::make_pair('r', 'b'));

    // On paper likewise.
    if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        // 60000 / 100 = 600 and 40000 / 100 = 400: at this scale the page matches the client area.
        doc.pageWidth = 60000;
        doc.pageHeight = 40000;
        SView paperView(&doc);
        paperView.SetClientSize(600, 400);
        paperView.scaleX = paperView.scaleY = 100.0;
        const std::filesystem::path pdf = folder / "lettering.pdf";
        {
            auto printer = gdi::PrinterDC::ForPdfFile(pdf.string(), 100, 8.5, 11.0);
            // No StartDoc or StartPage is called here, unlike in the test above: the view receives
            // the printer as it was created.
            ASSERT_EQ(paperView.PrintDocument(*printer, false), 1);
        }
        const QImage page = RenderPdf(pdf);
        ASSERT_FALSE(page.isNull());
        // Gives the Qt image the same call form as GetPixel, so EndTones judges screen and paper
        // alike.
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
    // The operator has 11 letters. The length test comes first because size() is unsigned and
    // size() - 11 would wrap on a shorter line. "1.000 0.000 0.000 setrgbcolor" has 29 characters,
    // so its comparison starts at 18.
    for (std::string text; std::getline(eps, text);)
        if (text.size() > 11 && text.compare(text.size() - 11, 11, "setrgbcolor") == 0)
            colours.push_back(text);
    // The gradient has only two stops, so more than 50 colour lines means that blended bands were
    // written between them.
    ASSERT_GT(colours.size(), 50u);
    EXPECT_NE(std::find(colours.begin(), colours.end(), "1.000 0.000 0.000 setrgbcolor"), colours.end());
    std::filesystem::remove_all(folder);
}

} // namespace
