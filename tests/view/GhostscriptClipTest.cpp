// Clip paths on the Ghostscript road, through the import command on a program folder filled
// from data/: what a file shows through a mask is what comes in. Strokes come in as the
// stretches of them inside the clip (what a cutter cuts), the clip's area counted by the
// even-odd rule where the file clips that way, and fills are cut to the same area. Each file's
// import is measured against Ghostscript's own rendering of it (the program's PNG export laid
// over it), and the strokes' geometry against Clipper1's clipping of the same lines.

#include "view/GhostscriptRoadFixture.h"
#include "support/ClipperReference.h"
#include "support/ExportReaders.h"
#include "support/FileChoice.h"
#include "support/GroupTree.h"

#include "dialogs/CDlgWmfToVec.h"
#include "dialogs/CExportImage.h"
#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "platform/ui/ScriptedResponder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

namespace er = export_readers;
namespace fs = std::filesystem;
using plat::ui::Dialog;

constexpr int Dpi = 100;

// Points to document units.
int64_t Units(double points)
{
    return std::llround(points * 10000.0 / 72.0);
}

class GhostscriptRoadClips : public GhostscriptRoadFiles {
protected:
    GhostscriptRoadClips() : GhostscriptRoadFiles("calquerix-gs-clips", "gs-clips", Dpi) {}
};

// A ring 300 by 200 points with a hole of 100 by 100, as a clip's outlines.
const char* const RingPath = "newpath 50 50 moveto 350 50 lineto 350 250 lineto 50 250 lineto closepath "
                             "150 100 moveto 250 100 lineto 250 200 lineto 150 200 lineto closepath ";
// The same ring with its hole turned the other way (a hole by the non-zero rule as well).
const char* const ReversedRingPath = "newpath 50 50 moveto 350 50 lineto 350 250 lineto 50 250 lineto closepath "
                                     "150 100 moveto 150 200 lineto 250 200 lineto 250 100 lineto closepath ";
// What is drawn through the clip: a band filled across, a thick line down the middle, a
// circle's outline over a corner and a line across, and a stroke outside every clip.
const char* const SeenThrough = "0 0 1 setrgbcolor 0 130 400 40 rectfill\n"
                                "1 0 0 setrgbcolor 10 setlinewidth newpath 200 0 moveto 200 300 lineto stroke\n"
                                "0 0.6 0 setrgbcolor 8 setlinewidth newpath 90 50 40 0 360 arc closepath stroke\n"
                                "newpath 0 20 moveto 400 280 lineto stroke\n";

// Every file shows what Ghostscript shows of it: clipped strokes cut, holes of the clip kept,
// whatever rule the clip follows and however the clips nest, written by hand and by cairo.
TEST_F(GhostscriptRoadClips, WhatComesInIsWhatTheMaskShows)
{
    struct Case {
        const char* file;
        std::string eps; // written by hand; empty: the SVG drawing below as cairo writes it
    };
    const std::string seen = SeenThrough;
    const std::string outside = "0 0 0 setrgbcolor 4 setlinewidth newpath 10 290 moveto 390 290 lineto stroke\n";
    const std::string svgSeen = "<rect x='0' y='130' width='400' height='40' fill='#0000ff'/>"
                                "<line x1='200' y1='0' x2='200' y2='300' stroke='#ff0000' stroke-width='10'/>"
                                "<circle cx='90' cy='250' r='40' fill='none' stroke='#009900' stroke-width='8'/>";
    const std::string svgRing = "<clipPath id='c'><path clip-rule='evenodd' d='M50 50 H350 V250 H50 Z M150 100 H250 "
                                "V200 H150 Z'/></clipPath>";
    const Case cases[] = {
        {"rect.eps", Eps("gsave newpath 100 60 200 180 rectclip\n" + seen + "grestore\n" + outside)},
        {"even-odd.eps", Eps(std::string("gsave ") + RingPath + "eoclip\n" + seen + "grestore\n" + outside)},
        {"non-zero.eps", Eps(std::string("gsave ") + ReversedRingPath + "clip\n" + seen + "grestore\n" + outside)},
        // A ring seen through a rectangle: the clip's hole within the first clip.
        {"nested.eps", Eps(std::string("gsave newpath 0 0 300 300 rectclip gsave ") + RingPath + "eoclip\n" + seen +
                           "grestore grestore\n" + outside)},
        {"cairo-even-odd.eps", ""},
        {"cairo-even-odd.pdf", ""},
    };
    const std::string svg = svgRing + "<g clip-path='url(#c)'>" + svgSeen + "</g>"
                            "<line x1='10' y1='10' x2='390' y2='10' stroke='#000000' stroke-width='4'/>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string name = c.file;
        if (c.eps.empty())
            ASSERT_TRUE(Cairo(svg, name, name.substr(name.size() - 3) == "pdf" ? "pdf" : "eps")) << "librsvg2-bin";
        else
            folder.Write(name, c.eps);
        const er::Ink reference = er::InkOf(Reference(name), true);
        ASSERT_FALSE(reference.Empty());
        doc.elements.clear();
        std::vector<std::string> said;
        ASSERT_TRUE(Import((folder.Path() / name).string(), said));
        EXPECT_TRUE(said.empty()) << said.front();
        const er::Ink own = er::InkOf(OwnPicture(name + "-own.png"), true);
        const double overlap = er::Overlap(reference, own, 1);
        EXPECT_GE(overlap, 0.95);
        SCOPED_TRACE("ink of Ghostscript's rendering " + std::to_string(reference.left) + "," + std::to_string(reference.top) +
                     " to " + std::to_string(reference.right) + "," + std::to_string(reference.bottom) + ", of the import's " +
                     std::to_string(own.left) + "," + std::to_string(own.top) + " to " + std::to_string(own.right) + "," +
                     std::to_string(own.bottom));
        EXPECT_NEAR(double(own.right - own.left + 1) / (reference.right - reference.left + 1), 1.0, 0.005);
        EXPECT_NEAR(double(own.bottom - own.top + 1) / (reference.bottom - reference.top + 1), 1.0, 0.005);
        doc.elements.clear();
    }
}

// The stretches of a path as open polylines (document units), each sub-path one.
ClipperLib::Paths OpenRuns(const EPath& path)
{
    ClipperLib::Paths out;
    PointList run;
    int32_t index = 0;
    const auto finish = [&]() {
        if (run.size() >= 2) {
            ClipperLib::Path line;
            for (IPoint p : run)
                line.emplace_back(p.x, p.y);
            out.push_back(std::move(line));
        }
        run.clear();
    };
    for (int32_t kind : path.m_kinds) {
        if (kind == PathMoveTo)
            finish();
        path.FlattenSegment(kind, index, run, 1.0);
    }
    finish();
    return out;
}

double Length(const ClipperLib::Paths& runs)
{
    double total = 0.0;
    for (const ClipperLib::Path& run : runs)
        for (std::size_t i = 1; i < run.size(); ++i)
            total += std::hypot(double(run[i].X - run[i - 1].X), double(run[i].Y - run[i - 1].Y));
    return total;
}

// A stroke under an even-odd ring clip comes in as the stretches Clipper1 keeps of the same
// line clipped by the same ring (open-path clipping by the even-odd rule): as many pieces,
// the same length within half a percent.
TEST_F(GhostscriptRoadClips, StrokesAreCutAsClipperCutsThem)
{
    struct Case {
        const char* name;
        std::string path;                 // PostScript, points
        std::vector<std::pair<double, double>> line; // the same line, points
    };
    std::vector<std::pair<double, double>> circle;
    std::string circlePath = "newpath ";
    // A circle drawn as a polygon of 72 sides from its leftmost point (outside the clip).
    for (int i = 0; i <= 72; ++i) {
        const double a = M_PI + i * 2.0 * M_PI / 72.0;
        circle.emplace_back(200 + 90 * std::cos(a), 150 + 90 * std::sin(a));
        char step[64];
        std::snprintf(step, sizeof step, "%.4f %.4f %s ", circle.back().first, circle.back().second, i ? "lineto" : "moveto");
        circlePath += step;
    }
    const Case cases[] = {
        {"across", "newpath 0 150 moveto 400 150 lineto", {{0, 150}, {400, 150}}},
        {"diagonal", "newpath 0 0 moveto 400 300 lineto", {{0, 0}, {400, 300}}},
        {"bent", "newpath 20 120 moveto 200 180 lineto 380 60 lineto 300 280 lineto", {{20, 120}, {200, 180}, {380, 60}, {300, 280}}},
        {"circle", circlePath, circle},
        {"within the band", "newpath 60 60 moveto 340 60 lineto 340 90 lineto", {{60, 60}, {340, 60}, {340, 90}}},
    };
    ClipperLib::Paths ring = {
        {{Units(50), Units(50)}, {Units(350), Units(50)}, {Units(350), Units(250)}, {Units(50), Units(250)}},
        {{Units(150), Units(100)}, {Units(250), Units(100)}, {Units(250), Units(200)}, {Units(150), Units(200)}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".eps";
        folder.Write(file, Eps(std::string("gsave ") + RingPath + "eoclip 2 setlinewidth " + c.path + " stroke grestore"));
        doc.elements.clear();
        std::vector<std::string> said;
        EPicture* group = Import((folder.Path() / file).string(), said);
        ASSERT_TRUE(group);
        std::vector<SElem*> leaves;
        GroupLeaves(group, leaves);
        ASSERT_EQ(leaves.size(), 1u);
        auto* stroke = dynamic_cast<EPath*>(leaves[0]);
        ASSERT_TRUE(stroke);
        const ClipperLib::Paths came = OpenRuns(*stroke);

        ClipperLib::Path subject;
        for (const auto& [x, y] : c.line)
            subject.emplace_back(Units(x), Units(y));
        ClipperLib::Clipper clipper;
        clipper.AddPath(subject, ClipperLib::ptSubject, false);
        clipper.AddPaths(ring, ClipperLib::ptClip, true);
        ClipperLib::PolyTree tree;
        ASSERT_TRUE(clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd));
        ClipperLib::Paths expected;
        ClipperLib::OpenPathsFromPolyTree(tree, expected);
        EXPECT_EQ(came.size(), expected.size());
        EXPECT_NEAR(Length(came), Length(expected), Length(expected) * 0.005 + 20);
    }
}

// Each stroke keeps its own colour and width, whichever producer wrote it and whatever comes
// next: a thick red line drawn just before a compound shape (an even-odd ring), a green stroke
// of two sub-paths after it and a thin black line last, all with butt ends.
TEST_F(GhostscriptRoadClips, EachStrokeKeepsItsOwnColourAndWidth)
{
    const std::string svg = "<line x1='20' y1='280' x2='380' y2='280' stroke='#ff0000' stroke-width='6'/>"
                            "<path fill-rule='evenodd' fill='#0000ff' d='M20 20 H180 V180 H20 Z M60 60 H140 V140 H60 Z'/>"
                            "<path fill='none' stroke='#00ff00' stroke-width='3' d='M220 20 H380 M220 180 H380'/>"
                            "<line x1='220' y1='200' x2='380' y2='200' stroke='#000000' stroke-width='1'/>";
    const std::string ps = "1 0 0 setrgbcolor 6 setlinewidth newpath 20 20 moveto 380 20 lineto stroke\n"
                           "0 0 1 setrgbcolor newpath 20 120 moveto 180 120 lineto 180 280 lineto 20 280 lineto closepath "
                           "60 160 moveto 140 160 lineto 140 240 lineto 60 240 lineto closepath eofill\n"
                           "0 1 0 setrgbcolor 3 setlinewidth newpath 220 280 moveto 380 280 lineto 220 120 moveto 380 120 "
                           "lineto stroke\n"
                           "0 0 0 setrgbcolor 1 setlinewidth newpath 220 100 moveto 380 100 lineto stroke\n";
    const std::string hand = folder.Write("strokes.ps", "%!PS\n<< /PageSize [400 300] >> setpagedevice\n" + ps + "showpage\n");
    struct Case {
        const char* file;
        std::string make; // empty: cairo's, from the SVG drawing
    };
    const Case cases[] = {
        {"strokes.eps", ""},
        {"strokes.pdf", ""},
        {"strokes-pdfwrite.pdf", "-sDEVICE=pdfwrite"},
        {"strokes-eps2write.eps", "-sDEVICE=eps2write"},
        {"strokes-hand.eps", "hand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string name = c.file;
        if (c.make.empty())
            ASSERT_TRUE(Cairo(svg, name, name.substr(name.size() - 3) == "pdf" ? "pdf" : "eps")) << "librsvg2-bin";
        else if (c.make == "hand")
            folder.Write(name, Eps(ps));
        else
            ASSERT_TRUE(er::RunQuietly("gs -q -dSAFER -dBATCH -dNOPAUSE " + c.make + " -sOutputFile='" +
                                           (folder.Path() / name).string() + "' '" + hand + "'",
                                       folder.Path() / "gs.log"));
        doc.elements.clear();
        std::vector<std::string> said;
        EPicture* group = Import((folder.Path() / name).string(), said);
        ASSERT_TRUE(group);
        std::vector<SElem*> leaves;
        GroupLeaves(group, leaves);
        int32_t strokes = 0, ring = 0;
        for (SElem* leaf : leaves) {
            const IRect r = leaf->GetBoundRect(false);
            // Where it stands on the page, in points.
            const double x = std::min(r.left, r.right) * 72.0 / 10000.0;
            const double y = (r.top + r.bottom) / 2.0 * 72.0 / 10000.0;
            if (x < 100 && y > 100) {
                ++ring;
                EXPECT_EQ(leaf->GetBrushColor(), 0xFF0000u);
                continue;
            }
            ++strokes;
            SCOPED_TRACE("stroke at " + std::to_string(x) + ", " + std::to_string(y));
            EXPECT_TRUE(leaf->IsBrushNull());
            const struct {
                uint32_t colour;
                double width;
            } expected = x < 100 ? decltype(expected){0x0000FF, 6} : std::abs(y - 100) < 5 ? decltype(expected){0, 1} : decltype(expected){0x00FF00, 3};
            EXPECT_EQ(leaf->GetPenColor(), expected.colour);
            EXPECT_NEAR(leaf->GetPenWidth(), Units(expected.width), Units(expected.width) * 0.03 + 2);
            EXPECT_EQ(leaf->GetLineCap(), 0x200) << "butt ends";
        }
        EXPECT_EQ(ring, 2);
        EXPECT_GE(strokes, 3);
        doc.elements.clear();
    }
}

} // namespace
