// PostScript files of producers the interpreter does not know, through the import command as a
// user takes it: Ghostscript lays each on its own box, so that a banner or a sign larger than
// a sheet comes in whole and where the file puts it, and even-odd fills keep their holes. The
// files are hand-written and written by cairo (rsvg-convert) as those programs write them.

#include "dialogs/CDlgWmfToVec.h"
#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "platform/imaging/Bitmap.h"
#include "elements/EPicture.h"
#include "elements/SGradient.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/FileChoice.h"
#include "support/GroupTree.h"
#include "support/TestFolder.h"
#include "support/ViewDocumentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using plat::ui::Dialog;

constexpr int EpsImportCommand = 33033;

class GhostscriptRoad : public ViewDocumentTest {
protected:
    void TearDown() override
    {
        Dialog::SetModalRunner(nullptr);
        ViewDocumentTest::TearDown();
    }
    // The file through the import command, answered "vectors"; the group it gave.
    EPicture* Import(const std::string& path)
    {
        Dialog::SetModalRunner(Dialog::RunnerFor<CDlgWmfToVec>([](CDlgWmfToVec&) { return Dialog::IDOK; }));
        const std::size_t before = doc.elements.size();
        FileChoice chooser(path);
        view.Handle(EpsImportCommand);
        if (doc.elements.size() != before + 1)
            return nullptr;
        return dynamic_cast<EPicture*>(doc.elements.back().get());
    }
    static void Leaves(SElem* element, std::vector<SElem*>& out) { GroupLeaves(element, out); }
    // The group of two outlines of a compound shape, wherever it lies in the import.
    static EPicture* CompoundOfTwo(SElem* import)
    {
        EPicture* found = nullptr;
        for (EPicture* group : GroupsOf(import))
            if (group->GetChildCount() == 2 && !dynamic_cast<EPicture*>(group->GetChild(0)))
                found = group;
        return found;
    }
    // Points to document units.
    static int32_t Units(double points) { return static_cast<int32_t>(points * 10000.0 / 72.0); }

    TestFolder scratch{"ghostscript-road"};
    plat::ui::ScriptedResponder responder;
};

// Four squares along a banner 3317 points wide (1.17 m): all four come in, where they stand.
TEST_F(GhostscriptRoad, ABannerWiderThanASheetComesInWhole)
{
    struct Case {
        const char* name;
        const char* header;
    };
    const Case cases[] = {
        {"banner.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 3317 283\n"},
        // Its box reaches below and left of the origin: the drawing keeps its place.
        {"below.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: -21 -61 3317 283\n"
                      "%%HiResBoundingBox: -20.5 -60.5 3317 283\n"},
        // A PostScript file (not EPS) with a box beyond the default page.
        {"banner.ps", "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 3317 283\n%%Pages: 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string body = std::string(c.header) +
                                 "%%EndComments\n0 0 1 setrgbcolor\n"
                                 "0 1000 3000 { /x exch def newpath x 10 add 10 moveto x 290 add 10 lineto "
                                 "x 290 add 270 lineto x 10 add 270 lineto closepath fill } for\nshowpage\n";
        EPicture* group = Import(scratch.Write(c.name, body));
        ASSERT_TRUE(group) << (responder.Texts().empty() ? "" : responder.Texts().back());
        std::vector<SElem*> leaves;
        Leaves(group, leaves);
        EXPECT_EQ(leaves.size(), 4u);
        const IRect r = group->GetBoundRect(false);
        EXPECT_NEAR(std::min(r.left, r.right), Units(10), 30);
        EXPECT_NEAR(std::max(r.left, r.right), Units(3290), 30);
        EXPECT_NEAR(std::min(r.top, r.bottom), Units(10), 30);
        EXPECT_NEAR(std::max(r.top, r.bottom), Units(270), 30);
        doc.elements.clear();
    }
}

// A ring filled by the even-odd rule keeps its hole; the same two squares filled by the
// non-zero rule, turning the same way, stay a filled square.
TEST_F(GhostscriptRoad, EvenOddFillsKeepTheirHoles)
{
    const std::string squares = "newpath 10 10 moveto 290 10 lineto 290 290 lineto 10 290 lineto closepath\n"
                                "100 100 moveto 200 100 lineto 200 200 lineto 100 200 lineto closepath\n";
    for (const char* fill : {"eofill", "fill"}) {
        SCOPED_TRACE(fill);
        EPicture* group = Import(scratch.Write(
            "ring.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 300 300\n%%EndComments\n" + squares +
                            "0 0 1 setrgbcolor " + fill + "\nshowpage\n"));
        ASSERT_TRUE(group);
        // The compound shape: the group of the two outlines, wherever it lies in the import.
        EPicture* shape = CompoundOfTwo(group);
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->GetGroupKind(), std::string(fill) == "eofill" ? EPicture::EvenOdd : EPicture::NonZero);
        doc.elements.clear();
    }
}

// cairo's EPS of an SVG sign 1200 mm wide with an even-odd ring at each end: both rings come
// in with their holes, at the sign's size.
TEST_F(GhostscriptRoad, CairoSignOfBannerSize)
{
    const std::string svg = scratch.Write(
        "sign.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='1200mm' height='300mm' viewBox='0 0 1200 300'>"
        "<path fill-rule='evenodd' fill='#c00000' d='M10 10 H290 V290 H10 Z M100 100 H200 V200 H100 Z'/>"
        "<path fill-rule='evenodd' fill='#0000c0' d='M910 10 H1190 V290 H910 Z M1000 100 H1100 V200 H1000 Z'/>"
        "</svg>");
    const std::string eps = (scratch.Path() / "sign.eps").string();
    ASSERT_EQ(std::system(("rsvg-convert -f eps -o '" + eps + "' '" + svg + "'").c_str()), 0) << "librsvg2-bin";
    EPicture* group = Import(eps);
    ASSERT_TRUE(group) << (responder.Texts().empty() ? "" : responder.Texts().back());
    std::vector<SElem*> leaves;
    Leaves(group, leaves);
    EXPECT_EQ(leaves.size(), 4u);
    int32_t evenOdd = 0;
    for (EPicture* g : GroupsOf(group))
        evenOdd += g->GetGroupKind() == EPicture::EvenOdd;
    EXPECT_EQ(evenOdd, 2);
    // 1180 of the 1200 millimetres the rings span, within half a percent.
    const IRect r = group->GetBoundRect(false);
    const double width = std::abs(r.right - r.left) / 10000.0 * 25.4;
    EXPECT_NEAR(width, 1180.0, 1180.0 * 0.005);
}

} // namespace

namespace {

// A stroke drawn just before a compound shape keeps its own colour and width, and its dashes:
// the line is cut into the pieces its pattern draws.
TEST_F(GhostscriptRoad, EachStrokeKeepsItsColourWidthAndDashes)
{
    EPicture* group = Import(scratch.Write(
        "strokes.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 600 300\n%%EndComments\n"
                       "1 0 0 setrgbcolor 6 setlinewidth [12 6] 0 setdash\n"
                       "newpath 320 20 moveto 580 280 lineto stroke\n"
                       "[] 0 setdash 0 0 1 setrgbcolor 1 setlinewidth\n"
                       "newpath 10 10 moveto 290 10 lineto 290 290 lineto 10 290 lineto closepath\n"
                       "100 100 moveto 200 100 lineto 200 200 lineto 100 200 lineto closepath eofill\n"
                       "showpage\n"));
    ASSERT_TRUE(group);
    std::vector<SElem*> leaves;
    Leaves(group, leaves);
    ASSERT_EQ(leaves.size(), 3u);
    SElem* stroke = nullptr;
    for (SElem* leaf : leaves)
        if (std::min(leaf->GetBoundRect(false).left, leaf->GetBoundRect(false).right) > Units(300))
            stroke = leaf;
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->GetPenColor(), 0x0000FFu);
    EXPECT_NEAR(stroke->GetPenWidth(), Units(6), 2);
    EXPECT_TRUE(stroke->IsBrushNull());
    // 367.7 points of line in dashes of 12 every 18: 20 whole dashes and one of 7.7 points.
    auto* dashes = dynamic_cast<EPath*>(stroke);
    ASSERT_TRUE(dashes);
    int32_t pieces = 0;
    double drawn = 0.0;
    for (std::size_t i = 0, k = 0; i < dashes->m_kinds.size(); ++i) {
        if (dashes->m_kinds[i] == PathMoveTo) {
            ++pieces;
        } else {
            ASSERT_EQ(dashes->m_kinds[i], PathLineTo);
            const IPoint a = dashes->m_points[k - 1], b = dashes->m_points[k];
            drawn += std::hypot(double(b.x) - a.x, double(b.y) - a.y);
        }
        ++k;
    }
    EXPECT_EQ(pieces, 21);
    EXPECT_NEAR(drawn, Units(20 * 12 + 7.696), 30);
    for (SElem* leaf : leaves)
        if (leaf != stroke) {
            EXPECT_EQ(leaf->GetBrushColor(), 0xFF0000u);
        }
}

} // namespace

namespace {

// A PDF file is read, whatever wrote it: a file of two pages asks which pages come in, and
// says which came. All of them lie side by side; the first alone is the first page.
TEST_F(GhostscriptRoad, PdfPagesSideBySideOrTheFirst)
{
    const std::string pdf = (scratch.Path() / "deux pages.pdf").string();
    const std::string command =
        "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile='" + pdf +
        "' -c '<</PageSize [3000 300]>> setpagedevice 0 0 1 setrgbcolor 10 10 moveto 2900 10 lineto 2900 200 "
        "lineto closepath fill showpage 1 0 0 setrgbcolor 10 10 moveto 100 10 lineto 100 100 lineto closepath fill "
        "showpage'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    struct Case {
        plat::ui::Answer answer;
        std::size_t leaves;
        double right; // points
        const char* said;
    };
    const Case cases[] = {
        {plat::ui::Answer::Yes, 2, 2900 + 36 + 100 - 10,
         "Les 2 pages du fichier deux pages.pdf sont importées côte à côte, de gauche à droite."},
        {plat::ui::Answer::No, 1, 2900, "La page 1 du fichier deux pages.pdf est importée."},
    };
    for (const Case& c : cases) {
        responder.Clear();
        responder.Script({c.answer});
        EPicture* group = Import(pdf);
        ASSERT_TRUE(group) << (responder.Texts().empty() ? "" : responder.Texts().back());
        std::vector<SElem*> leaves;
        Leaves(group, leaves);
        EXPECT_EQ(leaves.size(), c.leaves);
        const IRect r = group->GetBoundRect(false);
        EXPECT_NEAR(std::max(r.left, r.right), Units(c.right), 40);
        ASSERT_EQ(responder.Texts().size(), 2u);
        EXPECT_EQ(responder.Texts()[0].rfind("Le fichier deux pages.pdf compte 2 pages.", 0), 0u);
        EXPECT_EQ(responder.Texts()[1], c.said);
        doc.elements.clear();
    }
    // Cancel reads nothing.
    responder.Clear();
    responder.Script({plat::ui::Answer::Cancel});
    EXPECT_EQ(Import(pdf), nullptr);
}

} // namespace

namespace {

// A picture the file places comes in as a picture element at its place, with its pixels; a
// gradient, which Ghostscript's flattening paints as a picture under the shape's clip, comes
// in as the shape with the program's gradient fill, from red at its left to blue at its right.
TEST_F(GhostscriptRoad, PlacedPicturesComeInAsPicturesAndGradientsAsGradientFills)
{
    EPicture* group = Import(scratch.Write(
        "picture.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 400 300\n%%EndComments\n"
                       "newpath 10 10 moveto 100 10 lineto 100 100 lineto closepath fill\n"
                       "gsave 150 50 translate 200 150 scale\n"
                       "4 2 8 [4 0 0 -2 0 2] {<ff0000 00ff00 0000ff ffff00 00ffff ff00ff 000000 ffffff>} false 3 "
                       "colorimage\ngrestore\n"
                       "gsave 10 200 moveto 100 200 lineto 100 290 lineto 10 290 lineto closepath clip\n"
                       "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [10 0 100 0] /Function << /FunctionType 2 "
                       "/Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> shfill grestore\n"
                       "showpage\n"));
    ASSERT_TRUE(group);
    std::vector<SElem*> leaves;
    Leaves(group, leaves);
    ASSERT_EQ(leaves.size(), 3u);
    // In the drawing's order: the triangle, the picture, the gradient.
    auto* picture = dynamic_cast<EBitmap*>(leaves[1]);
    auto* gradient = dynamic_cast<EPath*>(leaves[2]);
    ASSERT_TRUE(picture && gradient);
    const struct {
        SElem* element;
        double left, bottom, right, top;
    } places[] = {{picture, 150, 50, 350, 200}, {gradient, 10, 200, 100, 290}};
    for (const auto& place : places) {
        const IRect r = place.element->GetBoundRect(false);
        EXPECT_NEAR(std::min(r.left, r.right), Units(place.left), 80);
        EXPECT_NEAR(std::max(r.left, r.right), Units(place.right), 80);
        EXPECT_NEAR(std::min(r.top, r.bottom), Units(place.bottom), 80);
        EXPECT_NEAR(std::max(r.top, r.bottom), Units(place.top), 80);
    }
    // The picture's top left quarter is red and its bottom right one white.
    const auto colourAt = [](EBitmap* element, double x, double y) {
        const plat::imaging::Bitmap& pixels = element->m_imageData->bitmap;
        return pixels.GetPixelColor(static_cast<int32_t>(pixels.width * x), static_cast<int32_t>(pixels.height * y));
    };
    EXPECT_EQ(colourAt(picture, 0.125, 0.25), 0x0000FFu);
    EXPECT_EQ(colourAt(picture, 0.875, 0.75), 0xFFFFFFu);
    // A linear fill at angle 0 from red (0x0000FF) to blue (0xFF0000), within a few levels.
    ASSERT_TRUE(gradient->m_gradientFlag && gradient->m_gradient);
    const SGradient& fill = *gradient->m_gradient;
    EXPECT_EQ(fill.model, 0);
    EXPECT_TRUE(fill.angle <= 1 || fill.angle >= 359) << fill.angle;
    ASSERT_GE(fill.stops.size(), 2u);
    EXPECT_EQ(fill.stops.front().position, 0.0);
    EXPECT_EQ(fill.stops.back().position, 100.0);
    EXPECT_GT(fill.stops.front().color & 0xFF, 0xE0u);
    EXPECT_LT((fill.stops.front().color >> 16) & 0xFF, 0x20u);
    EXPECT_GT((fill.stops.back().color >> 16) & 0xFF, 0xE0u);
    EXPECT_LT(fill.stops.back().color & 0xFF, 0x20u);
    EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();
}

} // namespace

namespace {

// A clip cuts what is filled after it to its area, within the clip already set, until the
// graphics state is restored: a ring seen through a rectangle and a disc keeps its hole, a
// triangle seen through the rectangle alone is cut to it, and nothing shows through a clip
// with no area.
TEST_F(GhostscriptRoad, ClipPathsCutTheFillsToTheirArea)
{
    EPicture* group = Import(scratch.Write(
        "clips.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 400 300\n%%EndComments\n"
                     "gsave newpath 150 50 100 40 rectclip gsave newpath 200 70 30 0 360 arc clip\n"
                     "1 0 0 setrgbcolor newpath 200 70 60 0 360 arc closepath 210 70 moveto 200 70 10 0 360 arc "
                     "closepath eofill grestore\n"
                     "0 0 1 setrgbcolor newpath 100 0 moveto 300 300 lineto 0 300 lineto closepath fill grestore\n"
                     "gsave newpath 0 0 moveto 1 0 lineto clip 0 1 0 setrgbcolor 10 10 50 50 rectfill grestore\n"
                     "showpage\n"));
    ASSERT_TRUE(group) << (responder.Texts().empty() ? "" : responder.Texts().back());
    std::vector<SElem*> leaves;
    Leaves(group, leaves);
    ASSERT_EQ(leaves.size(), 3u);
    const auto near = [](const IRect& r, double left, double bottom, double right, double top) {
        EXPECT_NEAR(std::min(r.left, r.right), Units(left), 40);
        EXPECT_NEAR(std::max(r.left, r.right), Units(right), 40);
        EXPECT_NEAR(std::min(r.top, r.bottom), Units(bottom), 40);
        EXPECT_NEAR(std::max(r.top, r.bottom), Units(top), 40);
    };
    // The ring: the disc of 30 points cut to the rectangle's height, its hole of 10 points.
    near(leaves[0]->GetBoundRect(false), 170, 50, 230, 90);
    near(leaves[1]->GetBoundRect(false), 190, 60, 210, 80);
    EXPECT_EQ(leaves[0]->GetBrushColor(), 0x0000FFu);
    EPicture* ring = CompoundOfTwo(group);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->GetGroupKind(), EPicture::EvenOdd);
    // The corner of the triangle inside the rectangle: its right side runs from (100, 0)
    // to (300, 300).
    near(leaves[2]->GetBoundRect(false), 150, 75, 160, 90);
    EXPECT_EQ(leaves[2]->GetBrushColor(), 0xFF0000u);
}

} // namespace

namespace {

// A stroke under a clip comes in as the stretch of it inside the clip, and the import has
// nothing to tell; a circle's outline whose start lies inside keeps the stretch across its
// start in one piece; a stroke outside every clip comes in whole.
TEST_F(GhostscriptRoad, StrokesUnderAClipAreCutToIt)
{
    EPicture* group = Import(scratch.Write(
        "clipped-line.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 400 300\n%%EndComments\n"
                            "2 setlinewidth newpath 10 280 moveto 390 280 lineto stroke\n"
                            "gsave newpath 100 100 100 100 rectclip\n"
                            "newpath 0 150 moveto 400 150 lineto stroke\n"
                            "newpath 100 150 50 0 360 arc closepath stroke grestore\nshowpage\n"));
    ASSERT_TRUE(group) << (responder.Texts().empty() ? "" : responder.Texts().back());
    EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();
    std::vector<SElem*> leaves;
    Leaves(group, leaves);
    ASSERT_EQ(leaves.size(), 3u);
    const auto near = [](const IRect& r, double left, double bottom, double right, double top) {
        EXPECT_NEAR(std::min(r.left, r.right), Units(left), 30);
        EXPECT_NEAR(std::max(r.left, r.right), Units(right), 30);
        EXPECT_NEAR(std::min(r.top, r.bottom), Units(bottom), 30);
        EXPECT_NEAR(std::max(r.top, r.bottom), Units(top), 30);
    };
    near(leaves[0]->GetBoundRect(false), 10, 280, 390, 280);
    near(leaves[1]->GetBoundRect(false), 100, 150, 200, 150);
    // The right half of the circle, from its bottom to its top through its start.
    near(leaves[2]->GetBoundRect(false), 100, 100, 150, 200);
    auto* half = dynamic_cast<EPath*>(leaves[2]);
    ASSERT_TRUE(half);
    EXPECT_EQ(std::count(half->m_kinds.begin(), half->m_kinds.end(), int32_t(PathMoveTo)), 1);
    EXPECT_FALSE(half->m_closed);
}

} // namespace
