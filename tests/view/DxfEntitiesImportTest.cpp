// DXF files as ezdxf writes them, through the import command on a program folder filled from
// data/: ellipses, splines of every kind, hatches with holes and curved edges, texts in each
// format's encoding, multi-line texts, layer colours, fills, and what the reader leaves out,
// which it tells. The curves are checked against ezdxf's own flattening of the same entities.

#include "ShippedLetteringTest.h"

#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "generated/CommandIds.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/ClipperReference.h"
#include "support/FileChoice.h"
#include "support/GroupTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class DxfEntitiesImport : public ShippedLetteringTest {
protected:
    DxfEntitiesImport() : ShippedLetteringTest("dxf-entities") {}
    // The window's view is the active one, as in the program.
    void SetUp() override
    {
        ShippedLetteringTest::SetUp();
        SetActiveView(&view);
    }
    void TearDown() override
    {
        SetActiveView(nullptr);
        ShippedLetteringTest::TearDown();
    }

    // Runs the ezdxf script with the file's path as its argument; the file written.
    std::string WriteWithEzdxf(const std::string& name, const std::string& body)
    {
        const std::string path = (scratch.Path() / name).string();
        const std::string script = scratch.Write(name + ".py", "import ezdxf, sys\nfrom ezdxf import path as ezpath\n" + body);
        EXPECT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + path + "'").c_str()), 0) << "python3-ezdxf";
        return path;
    }
    EPicture* Import(const std::string& path)
    {
        ChooseFont("", "Liberation Sans", "1");
        const std::size_t before = doc.elements.size();
        FileChoice chooser(path);
        view.Handle(cmd::ImportDxf);
        if (doc.elements.size() != before + 1)
            return nullptr;
        return dynamic_cast<EPicture*>(doc.elements.back().get());
    }
    static void Leaves(SElem* element, std::vector<SElem*>& out) { GroupLeaves(element, out); }

    TestFolder scratch{"dxf-entities-files"};
    plat::ui::ScriptedResponder responder;
};

// ezdxf's flattening of each entity, one line each: its name, then x y pairs in inches.
const char* const CurvesScript = R"(
doc = ezdxf.new('R2000', units=1)
msp = doc.modelspace()
out = open(sys.argv[1] + '.ref', 'w')
def ref(name, entity):
    points = []
    curve = entity.construction_tool() if entity.dxftype() == 'SPLINE' else ezpath.make_path(entity)
    for p in curve.flattening(0.0002):
        points += [p.x, p.y]
    out.write(name + ' ' + ' '.join('%.6f' % v for v in points) + '\n')
ref('ellipse', msp.add_ellipse((2, 2), major_axis=(1.5, 0.5), ratio=0.4))
ref('ellipse-arc', msp.add_ellipse((6, 2), major_axis=(0, 1), ratio=0.6, start_param=0.3, end_param=4.0))
ref('spline-3', msp.add_open_spline([(10, 0), (11, 2), (12, -1), (13, 2), (14, 0), (15, 1), (16, 0)], degree=3))
ref('spline-2', msp.add_open_spline([(0, 6), (1, 8), (2, 6), (3, 8)], degree=2))
ref('rational', msp.add_rational_spline([(6, 6), (7, 8), (8, 8), (9, 6)], weights=[1, 3, 0.5, 1], degree=3))
ref('fit', msp.add_spline([(10, 6), (11, 8), (12.5, 7), (14, 9), (15, 6)]))
ring = msp.add_hatch(color=3)
ring.paths.add_polyline_path([(0, 12), (4, 12), (4, 16), (0, 16)], is_closed=True, flags=1)
ring.paths.add_polyline_path([(1, 13), (3, 13), (3, 15), (1, 15)], is_closed=True, flags=16)
ref('hatch-ring', ring)
edges = msp.add_hatch(color=5)
edges.set_pattern_fill('ANSI31', scale=0.5)
loop = edges.paths.add_edge_path()
loop.add_line((6, 12), (10, 12))
loop.add_arc((10, 14), radius=2, start_angle=-90, end_angle=90, ccw=True)
loop.add_line((10, 16), (6, 16))
loop.add_ellipse((6, 14), major_axis=(0, 2), ratio=0.5, start_angle=0, end_angle=180, ccw=True)
ref('hatch-edges', edges)
turn = msp.add_hatch(color=1)
back = turn.paths.add_edge_path()
back.add_line((20, 12), (24, 12))
back.add_arc((22, 12), radius=2, start_angle=0, end_angle=180, ccw=False)
ref('hatch-clockwise', turn)
bulged = msp.add_hatch(color=2)
bulged.paths.add_polyline_path([(30, 12, 0.5), (34, 12, 0), (34, 15, -0.4), (30, 15, 0)], is_closed=True)
ref('hatch-bulges', bulged)
out.close()
doc.saveas(sys.argv[1])
)";

struct DxfReference {
    std::string name;
    std::vector<DPoint> points; // document units
};

std::vector<DxfReference> ReadReferences(const std::string& path)
{
    std::vector<DxfReference> references;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        DxfReference reference;
        words >> reference.name;
        double x = 0.0, y = 0.0;
        while (words >> x >> y)
            reference.points.push_back({x * 10000.0, y * 10000.0});
        references.push_back(std::move(reference));
    }
    return references;
}

double DistanceToPolyline(const std::vector<DPoint>& line, DPoint p)
{
    double best = 1e300;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const DPoint a = line[i], b = line[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
        double t = length > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
    }
    return best;
}

// The outlines of the imported leaves, sampled finely, as point runs in document units.
std::vector<std::vector<DPoint>> Sampled(const std::vector<SElem*>& leaves)
{
    std::vector<std::vector<DPoint>> runs;
    for (SElem* leaf : leaves)
        if (auto* path = dynamic_cast<EPath*>(leaf))
            for (const auto& polygon : clipref::FinelyFlattened(*path)) {
                std::vector<DPoint> run;
                for (const auto& point : polygon)
                    run.push_back({static_cast<double>(point.X), static_cast<double>(point.Y)});
                if (!run.empty())
                    run.push_back(run.front());
                runs.push_back(std::move(run));
            }
    return runs;
}

// The farthest a point of either comes from the other (the reference's sub-paths run on as one
// line in ezdxf's flattening, so its points are compared with our runs only).
double Apart(const std::vector<std::vector<DPoint>>& ours, const DxfReference& reference)
{
    double worst = 0.0;
    for (const auto& run : ours)
        for (std::size_t i = 0; i < run.size(); i += 3)
            worst = std::max(worst, DistanceToPolyline(reference.points, run[i]));
    for (const DPoint& p : reference.points) {
        double nearest = 1e300;
        for (const auto& run : ours)
            nearest = std::min(nearest, DistanceToPolyline(run, p));
        worst = std::max(worst, nearest);
    }
    return worst;
}

} // namespace

// Each curve comes in as ezdxf draws it, within a thousandth of an inch; the hatch with a
// hole keeps its hole and is filled, the patterned one comes in as its outline.
TEST_F(DxfEntitiesImport, CurvesAndHatchesComeInAsEzdxfDrawsThem)
{
    const std::string path = WriteWithEzdxf("curves.dxf", CurvesScript);
    const std::vector<DxfReference> references = ReadReferences(path + ".ref");
    ASSERT_EQ(references.size(), 10u);
    EPicture* top = Import(path);
    ASSERT_TRUE(top);
    EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();

    // Each reference against the imported child whose bounds hold its first point.
    for (const DxfReference& reference : references) {
        SCOPED_TRACE(reference.name);
        SElem* match = nullptr;
        double bestArea = 1e300;
        for (int32_t i = 0; i < top->GetChildCount(); ++i) {
            SElem* child = top->GetChild(i);
            const IRect r = child->GetBoundRect(false);
            const double left = std::min(r.left, r.right) - 30, right = std::max(r.left, r.right) + 30;
            const double low = std::min(r.top, r.bottom) - 30, high = std::max(r.top, r.bottom) + 30;
            const DPoint p = reference.points.front();
            const double area = (right - left) * (high - low);
            if (p.x >= left && p.x <= right && p.y >= low && p.y <= high && area < bestArea)
                match = child, bestArea = area;
        }
        ASSERT_TRUE(match);
        std::vector<SElem*> leaves;
        Leaves(match, leaves);
        EXPECT_LT(Apart(Sampled(leaves), reference), 10.0);
        const bool hatch = reference.name.rfind("hatch", 0) == 0;
        for (SElem* leaf : leaves)
            EXPECT_EQ(leaf->IsBrushNull(), !hatch || reference.name == "hatch-edges");
        if (reference.name == "hatch-ring") {
            auto* ring = dynamic_cast<EPicture*>(match);
            ASSERT_TRUE(ring);
            EXPECT_EQ(ring->GetGroupKind(), EPicture::EvenOdd);
            EXPECT_EQ(leaves.size(), 2u);
        }
    }
}

// Accented letters arrive as they were typed in every version's encoding: the code page of the
// header up to the 2007 format, UTF-8 from it on. A text stands on its base line at the height
// of its capitals; a multi-line text gives one text line a line, each one and two thirds of
// the height below the one before.
TEST_F(DxfEntitiesImport, TextsInEveryEncodingAtTheirHeight)
{
    for (const char* version : {"R12", "R2000", "R2007"}) {
        SCOPED_TRACE(version);
        std::string body = "doc = ezdxf.new('";
        body += version;
        body += "', units=1)\n"
                "msp = doc.modelspace()\n"
                "msp.add_text('HE', dxfattribs={'height': 2, 'insert': (1, 1)})\n"
                "msp.add_text('\\u00c9t\\u00e9 5\\u20ac \\u00e4', dxfattribs={'height': 1, 'insert': (1, 40)})\n";
        if (std::string(version) != "R12")
            body += "msp.add_mtext('HEL\\\\PLIE', dxfattribs={'char_height': 1, 'insert': (0, 20), "
                    "'attachment_point': 1})\n";
        body += "doc.saveas(sys.argv[1])\n";
        EPicture* top = Import(WriteWithEzdxf(std::string("texts-") + version + ".dxf", body));
        ASSERT_TRUE(top) << (responder.Texts().empty() ? std::string() : responder.Texts().back());
        std::vector<ETextLine*> lines;
        for (int32_t i = 0; i < top->GetChildCount(); ++i)
            if (auto* line = dynamic_cast<ETextLine*>(top->GetChild(i)))
                lines.push_back(line);
        ASSERT_EQ(lines.size(), std::string(version) == "R12" ? 2u : 4u);
        // The text line holds its letters in Windows-1252.
        EXPECT_EQ(lines[1]->GetText(), "\xC9t\xE9 5\x80 \xE4");
        const auto expectCapitals = [](ETextLine* line, int32_t base, int32_t height) {
            const IRect r = line->GetBoundRect(false);
            EXPECT_NEAR(std::min(r.top, r.bottom), base, 25);
            EXPECT_NEAR(std::max(r.top, r.bottom), base + height, 25);
        };
        expectCapitals(lines[0], 10000, 20000);
        if (lines.size() == 4) {
            EXPECT_EQ(lines[2]->GetText(), "HEL");
            EXPECT_EQ(lines[3]->GetText(), "LIE");
            // Attached at its top left: the capitals of the first line hang from (0, 20).
            expectCapitals(lines[2], 190000, 10000);
            expectCapitals(lines[3], 190000 - 16667, 10000);
            const IRect r = lines[2]->GetBoundRect(false);
            EXPECT_GE(std::min(r.left, r.right), 0);
            EXPECT_LT(std::min(r.left, r.right), 1500);
        }
        doc.elements.clear();
    }
}

// Entities without a colour of their own take their layer's; the shapes are drawn, not filled;
// what the reader does not bring in is told in one message, by kind and count.
TEST_F(DxfEntitiesImport, LayerColoursFillsAndWhatIsLeftOut)
{
    const std::string path = WriteWithEzdxf("layers.dxf", R"(
doc = ezdxf.new('R2004', units=1)
doc.layers.add('ROUGE', color=1)
doc.layers.add('VERT', color=3)
msp = doc.modelspace()
msp.add_lwpolyline([(0, 0), (2, 0), (2, 2), (0, 2)], close=True, dxfattribs={'layer': 'ROUGE'})
msp.add_circle((10, 0), 1, dxfattribs={'layer': 'VERT'})
msp.add_line((20, 0), (22, 0), dxfattribs={'layer': 'ROUGE', 'color': 5})
msp.add_line((30, 0), (32, 0), dxfattribs={'true_color': 0x123456})
msp.add_point((40, 0))
msp.add_point((41, 0))
msp.add_ray((50, 0), (1, 0))
doc.saveas(sys.argv[1])
)");
    EPicture* top = Import(path);
    ASSERT_TRUE(top);
    std::map<int32_t, SElem*> byLeft;
    for (int32_t i = 0; i < top->GetChildCount(); ++i) {
        SElem* child = top->GetChild(i);
        const IRect r = child->GetBoundRect(false);
        byLeft[std::min(r.left, r.right) / 10000] = child;
    }
    ASSERT_TRUE(byLeft.count(0) && byLeft.count(9) && byLeft.count(20) && byLeft.count(30));
    EXPECT_EQ(byLeft[0]->GetPenColor(), 0x0000FFu); // the red of the layer
    EXPECT_TRUE(byLeft[0]->IsBrushNull());
    EXPECT_EQ(byLeft[9]->GetPenColor(), 0x00FF00u);
    EXPECT_TRUE(byLeft[9]->IsBrushNull());
    EXPECT_EQ(byLeft[20]->GetPenColor(), 0x800000u); // its own number: pen 5 of the table
    EXPECT_EQ(byLeft[30]->GetPenColor(), 0x563412u);
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_EQ(responder.Texts()[0],
              "Le fichier layers.dxf n'a pas été lu en entier : 2 entités POINT, 1 entité RAY non lues.");
}

namespace {

// Solids and traces (a quadrilateral given crosswise, or a triangle without a fourth corner)
// come in filled in their colour, every version.
TEST_F(DxfEntitiesImport, SolidsAndTracesComeInFilled)
{
    for (const char* version : {"R12", "R2010"}) {
        SCOPED_TRACE(version);
        const std::string path = WriteWithEzdxf(std::string("solids-") + version + ".dxf", std::string("doc = ezdxf.new('") + version +
                                                    R"(', units=1)
msp = doc.modelspace()
msp.add_solid([(0, 0), (4, 0), (0, 2), (4, 2)], dxfattribs={'color': 1})
msp.add_solid([(10, 0), (14, 0), (12, 3)], dxfattribs={'color': 3})
msp.add_trace([(20, 0), (24, 0), (20, 1), (24, 1)], dxfattribs={'color': 5})
doc.saveas(sys.argv[1])
)");
        EPicture* top = Import(path);
        ASSERT_TRUE(top);
        EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();
        std::vector<SElem*> leaves;
        Leaves(top, leaves);
        ASSERT_EQ(leaves.size(), 3u);
        struct ExpectedBlock {
            IRect box;
            std::size_t corners;
        };
        // Boxes in document units, in the order drawn; the quadrilaterals are not bow ties.
        const ExpectedBlock expected[] = {{{0, 0, 40000, 20000}, 4}, {{100000, 0, 140000, 30000}, 3}, {{200000, 0, 240000, 10000}, 4}};
        for (std::size_t i = 0; i < 3; ++i) {
            auto* path = dynamic_cast<EPath*>(leaves[i]);
            ASSERT_TRUE(path) << i;
            const IRect r = path->GetBoundRect(false);
            EXPECT_EQ(std::min(r.left, r.right), expected[i].box.left) << i;
            EXPECT_EQ(std::max(r.left, r.right), expected[i].box.right) << i;
            EXPECT_EQ(std::min(r.top, r.bottom), expected[i].box.top) << i;
            EXPECT_EQ(std::max(r.top, r.bottom), expected[i].box.bottom) << i;
            EXPECT_FALSE(path->IsBrushNull()) << i;
            EXPECT_TRUE(path->m_closed) << i;
            ASSERT_EQ(path->m_points.size(), expected[i].corners + 1) << i;
            // Each side of the outline turns the same way: no side crosses another.
            double turn = 0.0;
            for (std::size_t k = 0; k + 1 < path->m_points.size(); ++k) {
                const IPoint a = path->m_points[k], b = path->m_points[k + 1];
                turn += double(a.x) * b.y - double(b.x) * a.y;
            }
            EXPECT_NEAR(std::fabs(turn) / 2, double(r.right - r.left) * std::abs(r.bottom - r.top) / (expected[i].corners == 3 ? 2 : 1),
                        1.0)
                << i;
        }
        doc.elements.clear();
    }
}

// A text takes the font its style names when that font is installed (by its file's name, as
// CAD programs store it); a TrueType font that is not installed gives the letters of the face
// that stands in as outlines, and the message says so; a CAD program's own stroke font, which
// no system has, leaves the text to the current font.
TEST_F(DxfEntitiesImport, TextsTakeTheFontTheirStyleNames)
{
    const std::string path = WriteWithEzdxf("styles.dxf", R"(
doc = ezdxf.new('R2010', units=1)
doc.styles.new('SERIF', dxfattribs={'font': 'LiberationSerif-Bold.ttf'})
doc.styles.new('ABSENTE', dxfattribs={'font': 'C:\\Windows\\Fonts\\PoliceInconnue.ttf'})
doc.styles.new('CAO', dxfattribs={'font': 'romans.shx'})
msp = doc.modelspace()
msp.add_text('Serif', dxfattribs={'style': 'SERIF', 'height': 1, 'insert': (0, 0)})
msp.add_mtext('Sans\\Ppolice', dxfattribs={'style': 'ABSENTE', 'char_height': 1, 'insert': (0, 20)})
msp.add_text('Trait', dxfattribs={'style': 'CAO', 'height': 1, 'insert': (0, 40)})
doc.saveas(sys.argv[1])
)");
    EPicture* top = Import(path);
    ASSERT_TRUE(top);
    struct Case {
        const char* what;
        int32_t low; // the bottom of the element's box lies between this many units and ten inches more
        const char* face; // the text line's face, or nullptr for outlines
    };
    const Case cases[] = {
        {"police installée", -5000, "Liberation Serif"},
        {"police absente", 150000, nullptr},
        {"police de trait de CAO", 395000, "Liberation Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SElem*> found;
        for (int32_t i = 0; i < top->GetChildCount(); ++i) {
            const IRect r = top->GetChild(i)->GetBoundRect(false);
            const int32_t bottom = std::min(r.top, r.bottom);
            if (bottom > c.low && bottom < c.low + 100000)
                found.push_back(top->GetChild(i));
        }
        if (c.face) {
            ASSERT_EQ(found.size(), 1u);
            auto* line = dynamic_cast<ETextLine*>(found.front());
            ASSERT_TRUE(line);
            EXPECT_EQ(std::string(line->m_logFont.faceName), c.face);
            const IRect r = line->GetBoundRect(false);
            EXPECT_GT(std::abs(r.top - r.bottom), 9000); // capitals an inch high
        } else {
            // Two lines of outlines, each an even-odd group of filled letter contours.
            ASSERT_EQ(found.size(), 2u);
            for (SElem* element : found) {
                auto* letters = dynamic_cast<EPicture*>(element);
                ASSERT_TRUE(letters);
                EXPECT_EQ(letters->GetGroupKind(), EPicture::EvenOdd);
                std::vector<SElem*> contours;
                Leaves(letters, contours);
                EXPECT_GE(contours.size(), 4u);
                for (SElem* contour : contours) {
                    EXPECT_TRUE(dynamic_cast<EPath*>(contour));
                    EXPECT_FALSE(contour->IsBrushNull());
                }
            }
        }
    }
    ASSERT_EQ(responder.Texts().size(), 1u);
    EXPECT_EQ(responder.Texts()[0], "Le fichier styles.dxf n'a pas été lu en entier : 1 texte en contours, police absente : "
                                    "C:\\Windows\\Fonts\\PoliceInconnue.ttf.");
}

} // namespace

namespace {

// A text aligned otherwise than on the left of its base line stands by its alignment point:
// centred, right, in the middle, hanging from the top, or stretched between its two points.
TEST_F(DxfEntitiesImport, AlignedTextsStandByTheirAlignmentPoint)
{
    struct Case {
        const char* align; // ezdxf's name of the alignment
        double x, y;       // the alignment point, inches
        // Where the box of the text line must lie: its left, right, centre, base line, top of
        // its capitals, in inches, or NaN where the alignment says nothing.
        double left, right, centre, base, top;
    };
    const double n = std::nan("");
    const Case cases[] = {
        {"CENTER", 10, 0, n, n, 10, 0, n},
        {"RIGHT", 10, 10, n, 10, n, 10, n},
        {"MIDDLE_CENTER", 10, 20, n, n, 10, 19.5, 20.5},
        {"TOP_LEFT", 10, 30, 10, n, n, 29, 30},
        {"MIDDLE_RIGHT", 10, 40, n, 10, n, 39.5, 40.5},
        {"ALIGNED", 30, 50, 2, 30, n, 50, n},
        {"FIT", 30, 60, 2, 30, n, 60, 61},
    };
    std::string body = "doc = ezdxf.new('R2010', units=1)\nmsp = doc.modelspace()\n"
                       "from ezdxf.enums import TextEntityAlignment as A\n";
    // ezdxf takes the alignment point first, and for the two stretched alignments the
    // insertion point first and the alignment point second.
    for (const Case& c : cases) {
        const std::string point = "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
        const bool between = std::string(c.align) == "ALIGNED" || std::string(c.align) == "FIT";
        body += "msp.add_text('HEH', dxfattribs={'height': 1}).set_placement(" +
                (between ? "(2, " + std::to_string(c.y) + "), " + point : point) + ", align=A." + c.align + ")\n";
    }
    body += "doc.saveas(sys.argv[1])\n";
    EPicture* top = Import(WriteWithEzdxf("aligned.dxf", body));
    ASSERT_TRUE(top);
    ASSERT_EQ(top->GetChildCount(), int32_t(std::size(cases)));
    for (int32_t i = 0; i < top->GetChildCount(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.align);
        const IRect r = top->GetChild(i)->GetBoundRect(false);
        const double left = std::min(r.left, r.right) / 10000.0, right = std::max(r.left, r.right) / 10000.0;
        const double low = std::min(r.top, r.bottom) / 10000.0, high = std::max(r.top, r.bottom) / 10000.0;
        // "HEH" has no descender: its box runs from the base line to the top of the capitals.
        const auto near = [](double got, double want) {
            if (!std::isnan(want)) {
                EXPECT_NEAR(got, want, 0.01);
            }
        };
        near(left, c.left);
        near(right, c.right);
        near((left + right) / 2, c.centre);
        near(low, c.base);
        near(high, c.top);
    }
}

} // namespace

namespace {

// The attributes of a block insertion come in as the texts they show; an invisible one does not,
// and neither is told as left out.
TEST_F(DxfEntitiesImport, AttributesOfInsertionsComeInAsTheirTexts)
{
    const std::string path = WriteWithEzdxf("attributes.dxf", R"(
doc = ezdxf.new('R2000', units=1)
block = doc.blocks.new('PLAQUE')
block.add_lwpolyline([(0, 0), (4, 0), (4, 2), (0, 2)], close=True)
msp = doc.modelspace()
plate = msp.add_blockref('PLAQUE', (10, 10))
plate.add_attrib('NUM', 'B-7', (11, 11), dxfattribs={'height': 0.5})
plate.add_attrib('CACHE', 'secret', (11, 12), dxfattribs={'height': 0.5, 'flags': 1})
doc.saveas(sys.argv[1])
)");
    EPicture* top = Import(path);
    ASSERT_TRUE(top);
    EXPECT_TRUE(responder.Texts().empty()) << responder.Texts().front();
    std::vector<SElem*> leaves;
    Leaves(top, leaves);
    std::vector<std::string> texts;
    for (SElem* leaf : leaves)
        if (auto* line = dynamic_cast<ETextLine*>(leaf)) {
            texts.push_back(line->GetText());
            const IRect r = line->GetBoundRect(false);
            EXPECT_NEAR(std::min(r.left, r.right), 110000, 500);
            EXPECT_NEAR(std::min(r.top, r.bottom), 110000, 100);
        }
    EXPECT_EQ(texts, std::vector<std::string>{"B-7"});
}

} // namespace
