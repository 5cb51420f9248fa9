// Comma HP-GL writing, plain-text import and point-list import.

#include "CommandFileFixture.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "io/CLun.h"
#include "io/CPointxy.h"
#include "io/CTxt.h"

#include <algorithm>

namespace {

// Counts non-overlapping matches wherever they stand in the text, not only at line starts. The
// start text must not be empty: the search would then never move forward and the loop would not
// end.
std::size_t CountLines(const std::string& text, const std::string& start)
{
    std::size_t count = 0;
    for (std::size_t at = 0; (at = text.find(start, at)) != std::string::npos; at += start.size())
        ++count;
    return count;
}

} // namespace

TEST_F(CommandFileTest, LunWritesMillimetres)
{
    struct Case {
        std::vector<IPoint> points;
        const char* expected;
    };
    // Coordinates are 10000 to the inch and come out in millimetres with two decimals: 10000 gives
    // 25.40, and -5 gives -0.0127, written as -0.01. The closing pen-up move is expected even for
    // an empty document.
    const Case cases[] = {
        {{}, "PU 0,0\r\n"},
        {{{0, 0}, {10000, 0}, {10000, 10000}},
         "PU 0.00 ,0.00 \r\nPD 25.40 ,0.00 \r\nPD 25.40 ,25.40 \r\nPU 0,0\r\n"},
        {{{-10000, 20000}, {-5, 0}}, "PU -25.40 ,50.80 \r\nPD -0.01 ,0.00 \r\nPU 0,0\r\n"},
    };
    for (const Case& c : cases) {
        // The cases share one document, so a path left from the case before would be exported
        // again.
        doc.elements.clear();
        if (!c.points.empty())
            Add(Polyline(c.points));
        const std::string path = Path("out.lun");
        CLun writer(path, 0);
        writer.Export(&view, &doc, false);
        // The writer is still in scope here, so Export must have put the whole file on disk by the
        // time it returns.
        EXPECT_EQ(Bytes(path), c.expected);
    }
}

TEST_F(CommandFileTest, LunWritesTextOutlinesFlattened)
{
    const FontEntry& face = DejaVuSans();
    auto text = std::make_unique<ETextLine>();
    text->SetText("O", 1.0, 0, 0, nullptr, nullptr, face.fullName, 1, face.logFont, 1);
    Add(std::move(text));
    const std::string path = Path("text.lun");
    CLun writer(path, 0);
    writer.Export(&view, &doc, false);
    const std::string written = Bytes(path);
    // The letter O is two contours of curves only: both start with a move, and the curves
    // reach the file as many short lines.
    EXPECT_EQ(CountLines(written, "PU "), 3u);
    EXPECT_GT(CountLines(written, "PD "), 40u);
}

TEST_F(CommandFileTest, TxtOneTextLinePerNonEmptyLine)
{
    const FontEntry& face = DejaVuSans();
    // The import takes its font from the shared settings, so the old choice is kept and put back
    // before the first ASSERT, which could leave the test early.
    const TextFontChoice saved = CurrentTextSettings().CurrentTextFont;
    EditTextSettings().CurrentTextFont.name = face.fullName;
    EditTextSettings().CurrentTextFont.kind = 1;
    EditTextSettings().CurrentTextFont.record = face.logFont;
    // The same text on each line, so that the bounds differ only by the line spacing.
    CTxt reader(File("in.txt", "AB\r\n   \r\n  AB \t\nAB"), 1);
    reader.Import(&view);
    EditTextSettings().CurrentTextFont = saved;

    ASSERT_EQ(doc.elements.size(), 3u);
    std::vector<IRect> bounds;
    for (auto& element : doc.elements) {
        ASSERT_TRUE(element->IsTextLine());
        bounds.push_back(element->GetBoundRect(false));
    }
    EXPECT_EQ(bounds[1].left, bounds[0].left);
    EXPECT_EQ(bounds[1].right, bounds[0].right);
    // The second element comes from the third input line, yet lies one step of 12000 from the
    // first: the blank line takes up no space.
    EXPECT_EQ(bounds[1].bottom - bounds[0].bottom, -12000);
    EXPECT_EQ(bounds[2].bottom - bounds[0].bottom, -24000);
    EXPECT_TRUE(doc.elements.back()->IsSelected());
}

TEST_F(CommandFileTest, TxtWithoutTextAddsNothing)
{
    CTxt reader(File("blank.txt", " \r\n\t\r\n"), 1);
    reader.Import(&view);
    EXPECT_TRUE(doc.elements.empty());
}

TEST_F(CommandFileTest, PointListGivesOnePath)
{
    struct Case {
        const char* input;
        std::vector<IPoint> points; // empty: nothing added
        bool closed;
    };
    // One input unit is 10000 document units, so 0.0009 becomes 9, near enough to the start to
    // close the path without moving the point. In "0,0 1;1 2,2" the semicolon drops the waiting 1,
    // the next 1 pairs with 2, and the last 2 is left over.
    const Case cases[] = {
        {"(0,0 1,0 1,1 0,1 0,0)", {{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}, {0, 0}}, true},
        {"(0,0 1,0 1,1)", {{0, 0}, {10000, 0}, {10000, 10000}}, false},
        {"(0.00001,0 1,0 0.0009,0)", {{0, 0}, {10000, 0}, {9, 0}}, true},
        // "1e3" is two numbers; a final lone number is dropped.
        {"(1e3 2,2 7)", {{10000, 30000}, {20000, 20000}}, false},
        {"(-1.5,2 S 3,4 P 5;6 C 7,8)", {{-15000, 20000}, {30000, 40000}, {70000, 80000}}, false},
        // A pair split by a command break is no pair.
        {"(0,0 1;1 2,2)", {{0, 0}, {10000, 20000}}, false},
        {"(1,1)", {}, false},
        {"no digits here", {}, false},
    };
    for (const Case& c : cases) {
        doc.elements.clear();
        CPointxy reader(File("points.txt", c.input), 1);
        // Import reports success even when the input yields no path.
        EXPECT_TRUE(reader.Import(&doc));
        const std::vector<EPath*> paths = Paths();
        if (c.points.empty()) {
            EXPECT_TRUE(paths.empty()) << c.input;
            // Without a path the checks below would index an empty vector.
            continue;
        }
        ASSERT_EQ(paths.size(), 1u) << c.input;
        EXPECT_EQ(paths[0]->m_points, c.points) << c.input;
        EXPECT_EQ(paths[0]->m_kinds.front(), PathMoveTo) << c.input;
        EXPECT_EQ(paths[0]->m_closed != 0, c.closed) << c.input;
    }
}
