// Number production: where the numbered text lines land, how they wrap into columns and fill
// the numbering frames, the borders, one undo for the run, and the runs that must not loop.

#include "DocumentFixtures.h"
#include "document/NumberRun.h"
#include "elements/ETextLine.h"
#include "support/PathBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Runs number production on a document and checks the text lines and borders it leaves in the
// element list. Run makes the settings, the document produces the elements, and Numbers picks out
// the live text lines for comparison by origin, bounds or centre. Expected positions are built
// from measured text heights and widths, so they do not depend on the metrics of a particular
// font.
class NumberProduction : public DocumentTest {
protected:
    // Both ends belong to the run, so 1 to 3 gives three numbers. The spacings are also the offset
    // of the first number from the page origin, and half of them, 1250, is the distance of a
    // border from its text.
    NumberRun Run(int32_t start, int32_t end, const std::string& prefix = "")
    {
        NumberRun run;
        run.start = start;
        run.end = end;
        run.horizontalSpace = 2500;
        run.verticalSpace = 2500;
        run.prefix = prefix;
        run.letterHeight = 1250;
        run.step = 1;
        return run;
    }
    // The live text lines in list order.
    std::vector<ETextLine*> Numbers()
    {
        std::vector<ETextLine*> lines;
        for (auto& element : doc.elements)
            if (!element->m_deleted && element->IsTextLine())
                lines.push_back(static_cast<ETextLine*>(element.get()));
        return lines;
    }
    // The origin comes from the first character, so the line must not be empty. Rounding to the
    // nearest unit allows an exact comparison.
    static IPoint Origin(const ETextLine& line)
    {
        double x = 0.0, y = 0.0;
        ETextLine::GetCharacterOrigin(line.m_chars.front(), x, y);
        return {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
    }
    static int32_t Height(SElem& e)
    {
        const IRect r = e.GetBoundRect(false);
        return r.bottom - r.top;
    }
    static IPoint Centre(SElem& e)
    {
        const IRect r = e.GetBoundRect(false);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
};

TEST_F(NumberProduction, NumbersGoOneUnderAnotherFromTheSpacings)
{
    doc.ProduceNumbers(Run(1, 3, "A-"));
    const auto lines = Numbers();
    ASSERT_EQ(lines.size(), 3u);
    const int32_t h = Height(*lines[0]);
    ASSERT_GT(h, 0);
    const char* texts[] = {"A-1", "A-2", "A-3"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(lines[k]->GetText(), texts[k]);
        // A line starts one text height and one spacing below the line before it: the third, with
        // k = 2, starts at 2500 + 2 * (h + 2500).
        EXPECT_EQ(Origin(*lines[k]), (IPoint{2500, 2500 + k * (h + 2500)})) << texts[k];
    }
}

TEST_F(NumberProduction, NumbersBeyondThePageHeightStartANewColumn)
{
    // The height of a line has to be known before the page height can be chosen, so one number is
    // first produced in a document of its own.
    SDoc scratch;
    scratch.ProduceNumbers(Run(8, 8));
    // A third line would start at 7500 + 2h and end at 7500 + 3h, one unit beyond the page height
    // set from this value.
    const int32_t h = Height(*scratch.elements.front());
    // Two lines fit in a column: after the second the next line would pass the page height.
    doc.pageHeight = 7500 + 3 * h - 1;
    doc.ProduceNumbers(Run(8, 12));
    const auto lines = Numbers();
    ASSERT_EQ(lines.size(), 5u);
    const auto width = [&](int k) {
        const IRect r = lines[k]->GetBoundRect(false);
        return r.right - r.left;
    };
    // A column advances by its widest number and the spacing.
    const int32_t x1 = 2500 + std::max(width(0), width(1)) + 2500;
    const int32_t x2 = x1 + std::max(width(2), width(3)) + 2500;
    // Five numbers at two to a column give 8 and 9, then 10 and 11, then 12 alone at the top of
    // the third.
    const IPoint expected[] = {{2500, 2500}, {2500, 5000 + h}, {x1, 2500}, {x1, 5000 + h}, {x2, 2500}};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(Origin(*lines[k]), expected[k]) << lines[k]->GetText();
    EXPECT_GT(width(2), width(0)) << "\"10\" is wider than \"8\"";
}

TEST_F(NumberProduction, NumbersFillTheFramesInListOrderAndTheLastSetStays)
{
    std::vector<SElem*> frames;
    for (int k = 0; k < 4; ++k) {
        // The frames are 10000 units square and start every 20000, which leaves gaps of 10000
        // between them.
        SElem* frame = Add(MakeRect(k * 20000, 50000, k * 20000 + 10000, 60000));
        frame->SetNumberTemplate(true);
        frames.push_back(frame);
    }
    // This one lies wholly in the first frame, while the next runs from x 5000 to 15000 and so
    // leaves that frame, whose right edge is at 10000.
    SElem* inside = Add(MakeRect(1000, 51000, 2000, 52000));
    SElem* across = Add(MakeRect(5000, 55000, 15000, 56000));
    doc.ProduceNumbers(Run(1, 10));

    EXPECT_TRUE(inside->m_deleted) << "an element inside a frame is emptied at the start";
    EXPECT_FALSE(across->m_deleted);
    for (SElem* frame : frames)
        EXPECT_FALSE(frame->m_deleted);
    const auto lines = Numbers();
    // Ten numbers over four frames make the sets 1 to 4, 5 to 8 and 9 to 10. A full set is emptied
    // when more numbers follow, and the unfinished last one stays in the first two frames.
    ASSERT_EQ(lines.size(), 2u) << "numbers 1 to 8 were emptied with their filled sets";
    EXPECT_EQ(lines[0]->GetText(), "9");
    EXPECT_EQ(lines[1]->GetText(), "10");
    for (int k = 0; k < 2; ++k) {
        const IPoint c = Centre(*lines[k]), f = Centre(*frames[k]);
        // Halving integer bounds can lose half a unit, hence the tolerance of 1.
        EXPECT_NEAR(c.x, f.x, 1);
        EXPECT_NEAR(c.y, f.y, 1);
    }

    // One undo takes the whole run back.
    doc.Undo(&view, nullptr);
    // The element emptied at the start comes back in the same step in which the numbers go.
    EXPECT_TRUE(Numbers().empty());
    EXPECT_FALSE(inside->m_deleted);
}

TEST_F(NumberProduction, ABorderSurroundsEachNumberWithHalfTheSpacings)
{
    SElem* first = Add(MakeRect(40000, 40000, 60000, 50000));
    SElem* second = Add(MakeRect(70000, 40000, 90000, 50000));
    first->SetNumberTemplate(true);
    second->SetNumberTemplate(true);
    NumberRun run = Run(1, 3);
    run.frame = true;
    doc.ProduceNumbers(run);
    // Numbers 1 and 2 filled the set and were emptied with their borders; 3 and its border
    // stay in the first frame.
    std::vector<SElem*> live;
    for (auto& element : doc.elements)
        if (!element->m_deleted && !element->IsNumberTemplate())
            live.push_back(element.get());
    ASSERT_EQ(live.size(), 2u);
    // The border follows its text in the list, so the order of the two live elements is fixed.
    ASSERT_TRUE(live[0]->IsTextLine());
    EXPECT_EQ(static_cast<ETextLine*>(live[0])->GetText(), "3");
    ASSERT_TRUE(live[1]->IsPath());
    const IRect text = live[0]->GetBoundRect(false), border = live[1]->GetBoundRect(false);
    EXPECT_EQ(border.left, text.left - 1250);
    EXPECT_EQ(border.right, text.right + 1250);
    EXPECT_EQ(border.top, text.top - 1250);
    EXPECT_EQ(border.bottom, text.bottom + 1250);
    // The first frame runs from 40000 to 60000 and from 40000 to 50000, so its centre is (50000,
    // 45000).
    EXPECT_NEAR(Centre(*live[0]).x, 50000, 1);
    EXPECT_NEAR(Centre(*live[0]).y, 45000, 1);

    // Without frames every number has its border where it was laid out.
    SDoc page;
    page.ProduceNumbers(run);
    int texts = 0, paths = 0;
    for (auto& element : page.elements) {
        // Each condition adds 0 or 1, so deleted elements do not count.
        texts += element->IsTextLine() && !element->m_deleted;
        paths += element->IsPath() && !element->m_deleted;
    }
    EXPECT_EQ(texts, 3);
    EXPECT_EQ(paths, 3);
}

TEST_F(NumberProduction, RunsThatCouldNeverEndAreRefusedOrEnd)
{
    struct Case {
        const char* name;
        int32_t start, end, step;
        std::size_t numbers;
    };
    // At the top of the int32_t range, adding the step to the current number would overflow. A run
    // from top - 1 to top must stop after two numbers, and one from top - 3 with a step of top
    // after its first. A step of 2 from 1 to 6 gives 1, 3 and 5, without landing on the end.
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {"a step of 0", 1, 3, 0, 0},
        {"a negative step", 1, 3, -2, 0},
        {"the last number at the top of the range", top - 1, top, 1, 2},
        {"a large step past the top", top - 3, top, top, 1},
        {"a step of 2", 1, 6, 2, 3},
    };
    for (const Case& c : cases) {
        SDoc page;
        NumberRun run = Run(c.start, c.end);
        run.step = c.step;
        page.ProduceNumbers(run);
        std::size_t count = 0;
        for (auto& element : page.elements)
            count += element->IsTextLine() && !element->m_deleted;
        EXPECT_EQ(count, c.numbers) << c.name;
    }
}

} // namespace
