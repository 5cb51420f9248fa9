// The DXF writer: the exact text of LINE, ARC and CIRCLE entities, pen numbers, the header
// file of the program folder, what reads back, and what ezdxf makes of our files.

#include "DxfTestSupport.h"
#include "support/PathBuilders.h"

#include "elements/ECircle.h"
#include "settings/ProgramFolders.h"
#include "view/SView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

using dxftest::ImportText;
using dxftest::ReadAll;
using dxftest::ScratchFolder;
using dxftest::WriteScratch;

namespace {

// An open path drawn with a solid pen of the colour, whose number the writer gives its entities.
std::unique_ptr<EPath> PenPath(std::vector<int32_t> kinds, PointList points, plat::gdi::Color pen = 0)
{
    auto path = MakePath(std::move(kinds), std::move(points));
    path->SetPenColor(pen, 0);
    return path;
}

class DxfExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        EditProgramFolders().ProgramFolder = (ScratchFolder() / "program").string();
        // An empty program folder: the export finds its header file whatever case its name
        // is spelt in, so one left by an earlier test under another spelling would be found.
        std::filesystem::remove_all(CurrentProgramFolders().ProgramFolder);
        std::filesystem::create_directories(CurrentProgramFolders().ProgramFolder);
    }

    std::string Export(bool selectedOnly = false)
    {
        const std::string path = (ScratchFolder() / "out.dxf").string();
        {
            CDxf writer(path, 0);
            writer.Export(&view, doc, selectedOnly);
        }
        return ReadAll(path);
    }

    // The file's lines without their CR LF; fails on a line not ending so.
    std::vector<std::string> ExportLines(bool selectedOnly = false)
    {
        const std::string text = Export(selectedOnly);
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find("\r\n", start);
            if (end == std::string::npos) {
                ADD_FAILURE() << "line without CR LF: " << text.substr(start);
                break;
            }
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // The entity lines: what lies between the built-in header and the end of the section.
    std::vector<std::string> EntityLines(bool selectedOnly = false)
    {
        std::vector<std::string> lines = ExportLines(selectedOnly);
        if (lines.size() < 8)
            return {};
        return {lines.begin() + 5, lines.end() - 3};
    }

    SDoc doc;
    SView view{&doc};
    ScopedProgramFolders folders_;
};

TEST_F(DxfExport, OneLineIsTheWholeFile)
{
    doc.AddElement(PenPath({PathMoveTo, PathLineTo}, {{0, 0}, {15000, 0}}), false);
    const std::string expected = "0\r\nSECTION\r\n   2\r\nENTITIES\r\n   0\r\n"
                                 "LINE\r\n   8\r\n0\r\n   62\r\n13\r\n   6\r\nCONTINUOUS\r\n"
                                 "   10\r\n0.000000 \r\n   20\r\n0.000000 \r\n"
                                 "   11\r\n1.500000 \r\n   21\r\n0.000000 \r\n   0\r\n"
                                 "ENDSEC\r\n0\r\nEOF\r\n";
    EXPECT_EQ(Export(), expected);
}

TEST_F(DxfExport, EntitiesOfEachKind)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<SElem>()> make;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"clockwise arc",
         [] {
             return PenPath({PathMoveTo, PathArc}, {{10000, 0}, {0, 0}, {1, 0}, {0, -10000}});
         },
         {"ARC", "   8", "0", "   62", "13", "   6", "CONTINUOUS", "   10", "0.000000 ", "   20", "0.000000 ",
          "   40", "1.000000 ", "   50", "270.000000 ", "   51", "360.000000 ", "   0"}},
        {"counter-clockwise arc",
         [] {
             return PenPath({PathMoveTo, PathArc}, {{10000, 0}, {0, 0}, {0, 0}, {0, 10000}});
         },
         {"ARC", "   8", "0", "   62", "13", "   6", "CONTINUOUS", "   10", "0.000000 ", "   20", "0.000000 ",
          "   40", "1.000000 ", "   50", "0.000000 ", "   51", "90.000000 ", "   0"}},
        {"circle",
         [] {
             auto circle = std::make_unique<ECircle>(10000, 20000, 30000, 40000);
             circle->SetPenColor(0x0000FF, 0);
             return std::unique_ptr<SElem>(std::move(circle));
         },
         {"CIRCLE", "   8", "0", "   62", "2", "   6", "CONTINUOUS", "   10", "2.000000 ", "   20",
          "3.000000 ", "   40", "1.000000 ", "   0"}},
        // A colour outside the pen table is written as 0.
        {"line in another colour",
         [] {
             return PenPath({PathMoveTo, PathLineTo}, {{0, 0}, {0, 10000}}, 0x000001);
         },
         {"LINE", "   8", "0", "   62", "0", "   6", "CONTINUOUS", "   10", "0.000000 ", "   20", "0.000000 ",
          "   11", "0.000000 ", "   21", "1.000000 ", "   0"}},
        // Two sub-paths: nothing between them.
        {"two sub-paths",
         [] {
             return PenPath({PathMoveTo, PathLineTo, PathMoveTo, PathLineTo},
                            {{0, 0}, {10000, 0}, {0, 10000}, {10000, 10000}}, 0x00FF00);
         },
         {"LINE",      "   8",  "0",         "   62", "4",         "   6",  "CONTINUOUS", "   10",
          "0.000000 ", "   20", "0.000000 ", "   11", "1.000000 ", "   21", "0.000000 ",  "   0",
          "LINE",      "   8",  "0",         "   62", "4",         "   6",  "CONTINUOUS", "   10",
          "0.000000 ", "   20", "1.000000 ", "   11", "1.000000 ", "   21", "1.000000 ",  "   0"}},
    };
    for (const Case& c : cases) {
        SDoc::FreeList(doc.elements);
        doc.AddElement(c.make(), false);
        EXPECT_EQ(EntityLines(), c.lines) << c.name;
    }
}

// Curves go out as arcs and lines, the same entities whether the path is selected or the
// whole drawing is exported; a quadratic goes with them as the cubic of the same curve.
TEST_F(DxfExport, CurvesBecomeArcsWithOrWithoutASelection)
{
    const auto circle = [] {
        // A circle of radius 1 inch at (2, 2) in four cubics, then a quadratic out to (4, 2).
        return PenPath({PathMoveTo, PathBezier, PathBezier, PathBezier, PathBezier, PathQuadratic},
                       {{30000, 20000}, {30000, 25523}, {25523, 30000}, {20000, 30000}, {14477, 30000},
                        {10000, 25523}, {10000, 20000}, {10000, 14477}, {14477, 10000}, {20000, 10000},
                        {25523, 10000}, {30000, 14477}, {30000, 20000}, {35000, 25000}, {40000, 20000}});
    };
    doc.AddElement(circle(), false);
    const std::vector<std::string> whole = EntityLines();
    SDoc::FreeList(doc.elements);
    auto selected = circle();
    selected->Select(true);
    doc.AddElement(std::move(selected), false);
    EXPECT_EQ(EntityLines(true), whole);

    int arcs = 0, entities = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (whole[i] == "ARC" || whole[i] == "LINE") {
            ++entities;
            arcs += whole[i] == "ARC";
        }
    }
    EXPECT_GE(arcs, 4);
    EXPECT_GT(entities, arcs - 4) << "the quadratic is written";
    EXPECT_LE(entities, 64) << "a handful of arcs a curve, not runs of short lines";
}

TEST_F(DxfExport, SelectionOnly)
{
    auto selected = PenPath({PathMoveTo, PathLineTo}, {{0, 0}, {10000, 0}});
    selected->Select(true);
    doc.AddElement(std::move(selected), false);
    doc.AddElement(std::make_unique<ECircle>(0, 0, 10000, 10000), false);
    // A selected group writes its members, nested groups included.
    auto inner = std::make_unique<EPicture>();
    auto innerPath = PenPath({PathMoveTo, PathLineTo}, {{0, 0}, {0, 30000}});
    inner->AddChildCopy(*innerPath, nullptr);
    inner->Recalc(1);
    auto outer = std::make_unique<EPicture>();
    auto outerPath = PenPath({PathMoveTo, PathLineTo}, {{0, 0}, {0, 20000}});
    outer->AddChildCopy(*outerPath, nullptr);
    outer->AddChildCopy(*inner, nullptr);
    outer->Recalc(1);
    outer->Select(true);
    doc.AddElement(std::move(outer), false);

    const std::vector<std::string> lines = EntityLines(true);
    std::vector<std::string> kinds, ends;
    for (size_t i = 0; i + 15 < lines.size(); i += 16) {
        kinds.push_back(lines[i]);
        ends.push_back(lines[i + 14]);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"LINE", "LINE", "LINE"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"0.000000 ", "2.000000 ", "3.000000 "}));
}

TEST_F(DxfExport, HeaderFileComesFirst)
{
    // The header file brings its own section start, with whatever case its name is spelt in.
    std::ofstream(std::filesystem::path(CurrentProgramFolders().ProgramFolder) / "ENDXF.LST")
        << "999\nmade here\n0\nSECTION\n   2\nENTITIES\n   0\n";
    doc.AddElement(PenPath({PathMoveTo, PathLineTo}, {{0, 0}, {15000, 0}}), false);
    const std::vector<std::string> lines = ExportLines();
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "999");
    EXPECT_EQ(lines[1], "made here");
    EXPECT_EQ(lines[7], "LINE");
}

TEST_F(DxfExport, ReadsBackAsWritten)
{
    doc.AddElement(PenPath({PathMoveTo, PathLineTo}, {{0, 0}, {15000, 0}}, 0x0000FF), false);
    doc.AddElement(PenPath({PathMoveTo, PathArc}, {{50000, 0}, {40000, 0}, {0, 0}, {40000, 10000}}), false);
    const std::string text = Export();
    SDoc back;
    EPicture* top = ImportText(back, text);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->GetChildCount(), 2);
    auto* line = dynamic_cast<EPath*>(top->GetChild(0));
    auto* arc = dynamic_cast<EPath*>(top->GetChild(1));
    ASSERT_TRUE(line && arc);
    EXPECT_EQ(line->m_points, (PointList{{0, 0}, {15000, 0}}));
    EXPECT_EQ(line->GetPenColor(), 0x0000FFu);
    EXPECT_EQ(arc->m_kinds, (std::vector<int32_t>{PathMoveTo, PathArc}));
    EXPECT_EQ(arc->m_points[1], (IPoint{40000, 0}));
    EXPECT_EQ(arc->m_points[2].x, 0);
    EXPECT_NEAR(arc->m_points[3].x, 40000, 1);
    EXPECT_NEAR(arc->m_points[3].y, 10000, 1);
}

// ezdxf, when it is installed, reads our file and its audit finds no error.
TEST_F(DxfExport, EzdxfAuditsOurFile)
{
    const char* python = "/usr/bin/python3";
    if (std::system((std::string(python) + " -c 'import ezdxf' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed: our DXF files are not checked by ezdxf";
    doc.AddElement(PenPath({PathMoveTo, PathLineTo, PathBezier, PathArc},
                           {{0, 0},
                            {15000, 0},
                            {20000, 5000},
                            {25000, 5000},
                            {30000, 0},
                            {40000, 0},
                            {1, 0},
                            {40000, -10000}},
                           0x0000FF),
                   false);
    doc.AddElement(std::make_unique<ECircle>(10000, 20000, 30000, 40000), false);
    Export();
    const std::string script = "import sys, ezdxf\n"
                               "doc = ezdxf.readfile(sys.argv[1])\n"
                               "auditor = doc.audit()\n"
                               "kinds = sorted(set(e.dxftype() for e in doc.modelspace()))\n"
                               "print(len(auditor.errors), ' '.join(kinds))\n"
                               "sys.exit(1 if auditor.has_errors else 0)\n";
    const std::string scriptPath = WriteScratch("audit.py", script);
    const std::string outputPath = (ScratchFolder() / "audit.txt").string();
    const int status = std::system((std::string(python) + " " + scriptPath + " " +
                                    (ScratchFolder() / "out.dxf").string() + " > " + outputPath + " 2>&1")
                                       .c_str());
    EXPECT_EQ(status, 0) << ReadAll(outputPath);
    EXPECT_EQ(ReadAll(outputPath), "0 ARC CIRCLE LINE\n");
}

} // namespace
