// The EPS and Illustrator frames around the elements: header, prolog, bounding box, which
// elements are written, and the trailer.

#include "support/PathBuilders.h"
#include "support/TextLines.h"
#include "support/ViewDocumentFixtures.h"

#include "elements/EBitmap.h"
#include "elements/EPath.h"
#include "io/CPrn.h"
#include "platform/imaging/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace {

// Counts the lines that end in the given suffix. The size check must come first: for a line
// shorter than the suffix the subtraction would wrap, and compare would throw on a start position
// past the end.
int CountEnding(const std::vector<std::string>& lines, const std::string& end)
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
    }));
}

// Each helper exports the fixture's view and document through a fresh CPrn, so a test can export
// several times and still find the header at index 0.
class EpsExport : public ViewDocumentTest {
protected:
    std::vector<std::string> Eps(bool selectedOnly)
    {
        CPrn prn;
        prn.ExportEps(&view, &doc, selectedOnly);
        return Lines(prn.Text());
    }
    std::vector<std::string> Ai(bool selectedOnly)
    {
        CPrn prn;
        prn.ExportAi(&view, &doc, selectedOnly);
        return Lines(prn.Text());
    }
};

TEST_F(EpsExport, AnEmptyDocumentIsTheHeaderAZeroBoxAndTheTrailer)
{
    const auto lines = Eps(false);
    // ASSERT rather than EXPECT, because the fixed indices below, up to 30, would read past the
    // end of a shorter result.
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0], "%!PS-Adobe-2.0 EPSF-1.2");
    EXPECT_EQ(lines[1], "%%Creator: CALQUERIX 10");
    EXPECT_EQ(lines[2], "%%Title: UNTITLED");
    // English names whatever the user's language.
    EXPECT_TRUE(std::regex_match(
        lines[3], std::regex("%%CreationDate: [A-Z][a-z]+day, [A-Z][a-z]+ [0-9]{2}, [0-9]{4}")))
        << lines[3];
    EXPECT_EQ(lines[4], "%%BoundingBox: 0 0 0 0");
    EXPECT_EQ(lines[5], "%%EndComments");
    EXPECT_EQ(lines[28], "CADDDict begin");
    EXPECT_EQ(lines[29], "end");
    EXPECT_EQ(lines[30], "showpage");
}

TEST_F(EpsExport, ThePrologStrokesOpenPathsWithoutClosingThem)
{
    const auto lines = Eps(false);
    ASSERT_GT(lines.size(), 24u);
    // The half-open range takes indices 6 to 24, the 19 lines after %%EndComments; the size check
    // above keeps begin() + 25 within the vector.
    const std::vector<std::string> prolog(lines.begin() + 6, lines.begin() + 25);
    EXPECT_NE(std::find(prolog.begin(), prolog.end(), "/S    /stroke load def"), prolog.end());
    EXPECT_NE(std::find(prolog.begin(), prolog.end(), "/w   /setlinewidth load def"), prolog.end());
    for (const std::string& line : prolog)
        EXPECT_EQ(line.find("closepath stroke"), std::string::npos) << line;
}

TEST_F(EpsExport, TheBoundingBoxIsInWholePointsThatEncloseTheDrawing)
{
    struct Case {
        IRect box;
        std::string line;
    };
    // 10000 units make 72 points. The low edges round down and the high edges round up: -5 is
    // -0.036 and gives -1, while 10001 is 72.0072 and gives 73. The second case passes its corners
    // swapped and must yield the same box as the first.
    const Case cases[] = {
        {{0, 0, 10000, 10000}, "%%BoundingBox: 0 0 72 72"},
        {{10000, 10000, 0, 0}, "%%BoundingBox: 0 0 72 72"},
        {{-5, 1, 10001, 9999}, "%%BoundingBox: -1 0 73 72"},
        {{-10000, -20000, -5000, -139}, "%%BoundingBox: -72 -144 -36 -1"},
    };
    for (const Case& c : cases) {
        CPrn eps;
        eps.WriteEpsHeader(c.box.left, c.box.top, c.box.right, c.box.bottom);
        EXPECT_EQ(Lines(eps.Text())[4], c.line);
        CPrn ai;
        ai.WriteAiHeader(c.box.left, c.box.top, c.box.right, c.box.bottom);
        EXPECT_EQ(Lines(ai.Text())[4], c.line);
    }
}

TEST_F(EpsExport, OnlyLiveElementsAndInSelectionModeOnlySelectedOnes)
{
    Add(MakeRect(0, 0, 10000, 10000));
    EPath* selected = Add(MakeRect(20000, 0, 30000, 5000));
    EPath* deleted = Add(MakeRect(-50000, 0, -40000, 5000));
    // The flagged rectangle stays in the document. If it were counted, its left edge at -50000
    // would pull the box to about -360 points.
    deleted->m_deleted = 1;
    selected->Select(true);

    // The box holds the ink: the rectangles' pens (30 units) reach half their width outside.
    const auto all = Eps(false);
    // Half a pen is 15 units, or 0.108 points, so the right edge at 30000 becomes 216.108 and
    // rounds up to 217.
    EXPECT_EQ(all[4], "%%BoundingBox: -1 -1 217 73");
    // Each rectangle written contributes one line ending in " m", so the count is the number of
    // paths exported.
    EXPECT_EQ(CountEnding(all, " m"), 2);
    const auto chosen = Eps(true);
    EXPECT_EQ(chosen[4], "%%BoundingBox: 143 -1 217 37");
    EXPECT_EQ(CountEnding(chosen, " m"), 1);
    EXPECT_EQ(chosen.back(), "showpage");

    const auto ai = Ai(true);
    EXPECT_EQ(CountEnding(ai, " m"), 1);
    // This box keeps its fractions: 20000 units less half a pen is 144 - 0.108 = 143.892.
    EXPECT_EQ(ai[5], "%%AI3_TemplateBox: 143.892000 -0.108000 216.108000 36.108000");
}

TEST_F(EpsExport, TheIllustratorFrameAndNoPicture)
{
    auto picture = std::make_unique<EBitmap>();
    ASSERT_EQ(plat::imaging::CreateBitmap(picture->m_imageData->bitmap, 4, 4, 24),
              plat::imaging::status::Success);
    picture->SetPlacementRect({0, 0, 10000, 10000});
    Add(std::move(picture));
    const auto lines = Ai(false);
    ASSERT_EQ(lines.size(), 25u) << "nineteen header lines, nothing for the picture, six trailer lines";
    EXPECT_EQ(lines[0], "%!PS-Adobe-3.0");
    // The picture adds no lines of its own, yet its placement still sets the box, with no pen
    // margin around it.
    EXPECT_EQ(lines[4], "%%BoundingBox: 0 0 72 72");
    EXPECT_EQ(lines[11], "%%IncludeResource: procset Adobe_level2_AI5 1.2 0");
    EXPECT_EQ(lines[12], "%%IncludeResource: procset Adobe_Illustrator_AI5 1.0 0");
    EXPECT_EQ(lines[18], "%%EndSetup");
    EXPECT_EQ(lines[19], "%%PageTrailer");
    EXPECT_EQ(lines[24], "%%EOF");
}

} // namespace
