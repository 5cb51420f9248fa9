// Gradients and transparency on the Ghostscript road, through the import command on a program
// folder filled from data/: a shape filled with a linear or radial shading comes in as that shape with the
// program's gradient fill (linear at its angle, or circular from the shape's box to its
// centre) and the shading's stops; a gradient the fill cannot draw comes in as the shape in
// its mean colour, and the import says how many; a picture under a clip stays a picture; the
// opacity of a PDF file's shapes is left out and told, the shapes coming in opaque. The
// files are written by hand and by cairo (rsvg-convert, EPS and PDF); each import's own PNG
// export is laid over Ghostscript's rendering of the file, colour by colour.

#include "view/GhostscriptRoadFixture.h"
#include "support/ExportReaders.h"
#include "support/FileChoice.h"
#include "support/GroupTree.h"

#include "dialogs/CDlgWmfToVec.h"
#include "dialogs/CExportImage.h"
#include "elements/EBitmap.h"
#include "elements/EPicture.h"
#include "elements/EShape.h"
#include "elements/SGradient.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace er = export_readers;
namespace fs = std::filesystem;
using plat::ui::Dialog;

constexpr int GradientDpi = 72;

class GhostscriptRoadPaints : public GhostscriptRoadFiles {
protected:
    GhostscriptRoadPaints() : GhostscriptRoadFiles("calquerix-gs-paints", "gs-gradients", GradientDpi) {}
};

// An axial shading from (x0, y0) to (x1, y1) through the colours, evenly spaced.
std::string Axial(double x0, double y0, double x1, double y1, const std::vector<const char*>& colours, bool radial = false,
                  double r0 = 0, double r1 = 0)
{
    std::string function;
    if (colours.size() == 2) {
        function = std::string("<< /FunctionType 2 /Domain [0 1] /C0 [") + colours[0] + "] /C1 [" + colours[1] + "] /N 1 >>";
    } else {
        function = "<< /FunctionType 3 /Domain [0 1] /Functions [";
        std::string bounds, encode;
        for (std::size_t i = 0; i + 1 < colours.size(); ++i) {
            function += std::string("<< /FunctionType 2 /Domain [0 1] /C0 [") + colours[i] + "] /C1 [" + colours[i + 1] +
                        "] /N 1 >> ";
            if (i > 0)
                bounds += std::to_string(double(i) / double(colours.size() - 1)) + " ";
            encode += "0 1 ";
        }
        function += "] /Bounds [" + bounds + "] /Encode [" + encode + "] >>";
    }
    const std::string coords = radial ? std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(r0) + " " +
                                            std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(r1)
                                      : std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) + " " +
                                            std::to_string(y1);
    return std::string("<< /ShadingType ") + (radial ? "3" : "2") + " /ColorSpace /DeviceRGB /Coords [" + coords +
           "] /Extend [true true] /Function " + function + " >> shfill";
}

// The gradients and what they come in as: the fill's model (or none: the mean colour) and how
// many shapes came in with their mean colour.
TEST_F(GhostscriptRoadPaints, ShapesComeInWithTheirGradientFill)
{
    const std::string square = "newpath 20 20 moveto 180 20 lineto 180 180 lineto 20 180 lineto closepath clip\n";
    const std::string disc = "newpath 300 150 80 0 360 arc closepath clip\n";
    struct Case {
        const char* file;
        std::string content; // EPS body, or the SVG drawing for a cairo file (.svg.eps, .svg.pdf)
        std::vector<int> models; // each gradient fill that comes in, in order: 0 linear, 1 circular
        int averaged;            // shapes in their mean colour
    };
    const std::string svg =
        "<defs><linearGradient id='l' x1='0' y1='0' x2='1' y2='0'><stop offset='0' stop-color='#ff0000'/>"
        "<stop offset='0.5' stop-color='#00a000'/><stop offset='1' stop-color='#0000ff'/></linearGradient>"
        "<radialGradient id='r' cx='0.5' cy='0.5' r='0.5'><stop offset='0' stop-color='#ffc000'/>"
        "<stop offset='1' stop-color='#400080'/></radialGradient></defs>"
        "<rect x='20' y='120' width='160' height='160' fill='url(#l)'/>"
        "<circle cx='300' cy='150' r='80' fill='url(#r)'/>";
    const Case cases[] = {
        {"across.eps", Eps("gsave " + square + Axial(20, 0, 180, 0, {"1 0 0", "0 0 1"}) + " grestore"), {0}, 0},
        {"upward.eps", Eps("gsave " + square + Axial(0, 20, 0, 180, {"1 0 0", "0 0.6 0"}) + " grestore"), {0}, 0},
        {"slanted-three.eps",
         Eps("gsave " + square + Axial(20, 20, 180, 180, {"1 0 0", "0 0.6 0", "0 0 1"}) + " grestore"), {0}, 0},
        {"centred-radial.eps", Eps("gsave " + disc + Axial(300, 150, 300, 150, {"1 0.75 0", "0.25 0 0.5"}, true, 0, 80) +
                                   " grestore"),
         {1}, 0},
        // A radial shading off the disc's centre: no fill of the program draws it.
        {"off-centre.eps", Eps("gsave " + disc + Axial(260, 190, 300, 150, {"1 0.75 0", "0.25 0 0.5"}, true, 0, 100) +
                               " grestore"),
         {}, 1},
        {"cairo.svg.eps", svg, {0, 1}, 0},
        {"cairo.svg.pdf", svg, {0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string name = c.file;
        if (name.find(".svg.") != std::string::npos)
            ASSERT_TRUE(Cairo(c.content, name)) << "librsvg2-bin";
        else
            folder.Write(name, c.content);
        doc.elements.clear();
        std::vector<std::string> said;
        EPicture* group = Import((folder.Path() / name).string(), said);
        ASSERT_TRUE(group);
        std::vector<SElem*> leaves;
        GroupLeaves(group, leaves);
        std::vector<int> models;
        int averaged = 0;
        for (SElem* leaf : leaves) {
            EXPECT_FALSE(dynamic_cast<EBitmap*>(leaf)) << "a gradient came in as a picture";
            auto* shape = dynamic_cast<EShape*>(leaf);
            ASSERT_TRUE(shape);
            if (shape->m_gradientFlag && shape->m_gradient)
                models.push_back(shape->m_gradient->model);
            else
                ++averaged;
        }
        EXPECT_EQ(models, c.models);
        EXPECT_EQ(averaged, c.averaged);
        if (c.averaged > 0) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0], "Le fichier " + name + " n'a pas été lu en entier : 1 dégradé remplacé par sa couleur moyenne.");
        } else {
            EXPECT_TRUE(said.empty()) << said.front();
        }
        // Laid over Ghostscript's rendering: the same ink, and colours within a few levels.
        const QImage reference = Reference(name), own = OwnPicture(name + "-own.png");
        const er::Ink referenceInk = er::InkOf(reference, true), ownInk = er::InkOf(own, true);
        EXPECT_GE(er::Overlap(referenceInk, ownInk, 1), 0.95);
        const int dx = ownInk.left - referenceInk.left, dy = ownInk.top - referenceInk.top;
        double difference = 0.0;
        long compared = 0;
        for (int y = referenceInk.top; y <= referenceInk.bottom; y += 2)
            for (int x = referenceInk.left; x <= referenceInk.right; x += 2) {
                // Inside both drawings, two pixels from any edge.
                bool inside = true;
                for (int j = -2; j <= 2 && inside; ++j)
                    for (int i = -2; i <= 2 && inside; ++i)
                        inside = referenceInk.At(x + i, y + j) && ownInk.At(x + dx + i, y + dy + j);
                if (!inside)
                    continue;
                const QRgb a = reference.pixel(x, y), b = own.pixel(x + dx, y + dy);
                difference += (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b))) / 3.0;
                ++compared;
            }
        ASSERT_GT(compared, 1000);
        // The mean colour stands in for the whole gradient: the colours differ, within reason.
        EXPECT_LE(difference / double(compared), c.averaged > 0 ? 60.0 : 10.0);
        doc.elements.clear();
    }
}

// A picture the file places under a clip (a photo cut to a disc) is no gradient: it stays a
// picture, and so does one of a single colour.
TEST_F(GhostscriptRoadPaints, PicturesUnderAClipStayPictures)
{
    std::string noise;
    uint32_t state = 12345;
    for (int i = 0; i < 64 * 64 * 3; ++i) {
        state = state * 1103515245u + 12345u;
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", (state >> 16) & 0xFF);
        noise += hex;
    }
    const std::string plain(64 * 64 * 3 * 2, 'c');
    for (const std::string& pixels : {noise, plain}) {
        const std::string file = folder.Write(
            "photo.eps", Eps("gsave newpath 200 150 100 0 360 arc closepath clip 100 50 translate 200 200 scale\n"
                             "64 64 8 [64 0 0 -64 0 64] {<" + pixels + ">} false 3 colorimage grestore"));
        doc.elements.clear();
        std::vector<std::string> said;
        EPicture* group = Import(file, said);
        ASSERT_TRUE(group);
        std::vector<SElem*> leaves;
        GroupLeaves(group, leaves);
        ASSERT_EQ(leaves.size(), 1u);
        EXPECT_TRUE(dynamic_cast<EBitmap*>(leaves[0]));
        EXPECT_TRUE(said.empty()) << said.front();
        doc.elements.clear();
    }
}

// A PDF file's opacities are left out and told: its half-transparent square and its faded disc
// come in as the shapes they are, in their own colours, opaque (the rewriting would otherwise
// paint the page as pictures).
TEST_F(GhostscriptRoadPaints, TransparencyIsLeftOutAndTold)
{
    const std::string svg = "<rect x='20' y='20' width='160' height='160' fill='#ff0000'/>"
                            "<rect x='100' y='100' width='160' height='160' fill='#0000ff' fill-opacity='0.5'/>"
                            "<circle cx='320' cy='150' r='60' fill='#00a000' opacity='0.4'/>";
    ASSERT_TRUE(Cairo(svg, "faded.pdf")) << "librsvg2-bin";
    ASSERT_TRUE(er::RunQuietly("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile='" +
                                   (folder.Path() / "faded-pdfwrite.pdf").string() + "' '" +
                                   (folder.Path() / "faded.pdf").string() + "'",
                               folder.Path() / "gs.log"));
    // qpdf keeps the graphics states in compressed object streams, where the file's bytes do not
    // show them.
    ASSERT_TRUE(er::RunQuietly("qpdf --object-streams=generate '" + (folder.Path() / "faded.pdf").string() + "' '" +
                                   (folder.Path() / "faded-qpdf.pdf").string() + "'",
                               folder.Path() / "qpdf.log"))
        << "qpdf";
    for (const char* name : {"faded.pdf", "faded-pdfwrite.pdf", "faded-qpdf.pdf"}) {
        SCOPED_TRACE(name);
        doc.elements.clear();
        std::vector<std::string> said;
        EPicture* group = Import((folder.Path() / name).string(), said);
        ASSERT_TRUE(group);
        std::vector<SElem*> leaves;
        GroupLeaves(group, leaves);
        std::vector<uint32_t> colours;
        for (SElem* leaf : leaves) {
            EXPECT_FALSE(dynamic_cast<EBitmap*>(leaf)) << "painted as a picture";
            colours.push_back(leaf->GetBrushColor());
        }
        // Each shape in its own colour, in the file's order (a shape may come in pieces; the
        // colours pass through CMYK, a level off at most).
        std::vector<uint32_t> distinct;
        for (uint32_t colour : colours)
            if (distinct.empty() || distinct.back() != colour)
                distinct.push_back(colour);
        const uint32_t expected[] = {0x0000FF, 0xFF0000, 0x00A000};
        ASSERT_EQ(distinct.size(), 3u);
        for (int i = 0; i < 3; ++i)
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(int((distinct[i] >> shift) & 0xFF), int((expected[i] >> shift) & 0xFF), 2) << i;
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], "Le fichier " + std::string(name) + " n'a pas été lu en entier : 2 transparences ignorées.");
    }
}

} // namespace
