// The two drawing passes around the selection, and the reference points.

#include "DocumentFixtures.h"
#include "document/KindProbe.h"
#include "elements/SElem.h"
#include "elements/ViewMapping.h"

#include "platform/gdi/RecordingDC.h"

namespace {

// Writes its name into the shared log when asked to draw.
class DrawLogProbe : public KindProbe {
public:
    // The log is held by reference and shared by the probes of a test, so its entries show the
    // order of drawing across all of them. It must outlive each call to Draw.
    DrawLogProbe(std::vector<int>& log, int id, IRect bounds)
        : KindProbe(KindProbe::Path, bounds), log_(log), id_(id)
    {
    }
    // Nothing reaches the context from here, so calls recorded there come from the document
    // itself.
    void Draw(ViewMapping*, plat::gdi::DC*, const IRect&, int32_t) override { log_.push_back(id_); }

private:
    std::vector<int>& log_;
    int id_;
};

// Lets the document draw probes that only log their number, so that each test can compare which
// elements a pass reached and in which order.
class DrawPasses : public DocumentTest {
protected:
    // Elements are added from the bottom up; the default bounds lie inside the view, so a probe is
    // skipped only for the reason under test.
    SElem* AddProbe(int id, IRect bounds = {1000, 1000, 2000, 2000})
    {
        return Add(std::make_unique<DrawLogProbe>(log, id, bounds));
    }
    std::vector<int> Pass(int pass)
    {
        // Without this the result would also hold the entries of earlier passes.
        log.clear();
        doc.DrawListPass(pass, &view, &dc, view.GetClientRect());
        return log;
    }
    std::vector<int> log;
    plat::gdi::RecordingDC dc{1000, 1000};
};

TEST_F(DrawPasses, SplitAroundTheBottomMostSelectedElement)
{
    AddProbe(1);
    SElem* second = AddProbe(2);
    AddProbe(3);
    SElem* fourth = AddProbe(4);
    second->Select(true);
    fourth->Select(true);
    // The lowest selected element is 2. Pass one stops below it and pass two draws everything from
    // it upwards, including the unselected 3, so together the passes keep the stacking order.
    EXPECT_EQ(Pass(1), (std::vector<int>{1}));
    EXPECT_EQ(Pass(2), (std::vector<int>{2, 3, 4}));
}

TEST_F(DrawPasses, WithoutSelectionPassOneDrawsAllAndPassTwoNone)
{
    AddProbe(1);
    AddProbe(2)->m_deleted = 1;
    AddProbe(3);
    // The deleted 2 is left out. With nothing selected there is no place to split, so the second
    // pass has nothing left to draw.
    EXPECT_EQ(Pass(1), (std::vector<int>{1, 3}));
    EXPECT_TRUE(Pass(2).empty());
}

TEST_F(DrawPasses, ElementsOutsideTheAreaAreSkippedWithTwoUnitsOfSlack)
{
    // The update area covers document units 0..1000 in x: client columns 0..100.
    AddProbe(1, {1001, 1000, 2000, 2000});
    // The area ends at 1000 and the slack carries it to 1002: a left side at 1001 is still drawn,
    // one at 1003 is not.
    AddProbe(2, {1003, 1000, 2000, 2000});
    log.clear();
    doc.DrawListPass(1, &view, &dc, {0, 0, 100, 1000});
    EXPECT_EQ(log, (std::vector<int>{1}));
}

TEST_F(DrawPasses, NoContextDrawsNothing)
{
    AddProbe(1);
    log.clear();
    EXPECT_EQ(doc.DrawListPass(1, &view, nullptr, view.GetClientRect()), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(DrawPasses, ObjectOrderNumbersTheDrawnElementsWhenTheViewAsks)
{
    AddProbe(1);
    AddProbe(2)->m_deleted = 1;
    AddProbe(3);
    // Two elements are drawn here, yet the result is 0, because it counts the numbers written and
    // not the elements.
    EXPECT_EQ(doc.DrawListPass(1, &view, &dc, view.GetClientRect()), 0);
    EXPECT_TRUE(dc.CallsNamed("TextOut").empty());

    view.showObjectOrder = true;
    dc.Clear();
    // The numbers follow what is drawn and not the position in the list: the deleted element uses
    // none up, so the third element gets 2.
    EXPECT_EQ(doc.DrawListPass(1, &view, &dc, view.GetClientRect()), 2);
    const auto numbers = dc.CallsNamed("TextOut");
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_NE(numbers[0].arguments.find("1"), std::string::npos);
    EXPECT_NE(numbers[1].arguments.find("2"), std::string::npos);
    // One point is kept for each number written.
    EXPECT_EQ(doc.orderPoints.size(), 2u);
}

TEST_F(DrawPasses, CopiesPreviewDrawsTheRangeBetweenFirstAndEnd)
{
    SElem::ElemList list;
    std::vector<SElem*> probes;
    for (int id = 1; id <= 4; ++id) {
        list.push_back(std::make_unique<DrawLogProbe>(log, id, IRect{1000, 1000, 2000, 2000}));
        // The elements live on the heap, so these pointers stay valid while the list grows.
        probes.push_back(list.back().get());
    }
    // Selected elements are no stop for the preview.
    probes[1]->Select(true);
    // Never put into the list, to show that a limit that cannot be found counts as no limit.
    DrawLogProbe foreign(log, 99, {1000, 1000, 2000, 2000});

    // The first element is drawn and the end is not: from the second up to the fourth gives 2 and
    // 3. Null leaves that side open, and an end at or below the first gives an empty range.
    struct Case {
        const char* what;
        SElem* first;
        SElem* end;
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {"whole list", nullptr, nullptr, {1, 2, 3, 4}},
        {"from the second", probes[1], nullptr, {2, 3, 4}},
        {"up to the third", nullptr, probes[2], {1, 2}},
        {"second up to the fourth", probes[1], probes[3], {2, 3}},
        {"first not in the list", &foreign, nullptr, {1, 2, 3, 4}},
        {"end not in the list", nullptr, &foreign, {1, 2, 3, 4}},
        {"end below first", probes[2], probes[1], {}},
        {"end is the first", probes[2], probes[2], {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one log, so it is emptied before each of them.
        log.clear();
        doc.DrawCopiesPreview(c.first, c.end, &view, &dc, view.GetClientRect(), list,
                              plat::gdi::rop::CopyPen);
        EXPECT_EQ(log, c.drawn);
    }

    // Deleted elements and elements outside the area are left out; no context, nothing.
    probes[2]->m_deleted = 1;
    log.clear();
    doc.DrawCopiesPreview(nullptr, nullptr, &view, &dc, view.GetClientRect(), list, plat::gdi::rop::CopyPen);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 4}));
    log.clear();
    // Column 500 is unit 5000 at ten units to the column, well to the right of the probes, which
    // end at 2000.
    doc.DrawCopiesPreview(nullptr, nullptr, &view, &dc, {500, 0, 1000, 1000}, list, plat::gdi::rop::CopyPen);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(doc.DrawCopiesPreview(nullptr, nullptr, &view, nullptr, view.GetClientRect(), list,
                                    plat::gdi::rop::CopyPen),
              0);
    EXPECT_TRUE(log.empty());
}

TEST_F(DrawPasses, CurrentReferencePointIsDarkRed)
{
    doc.referencePoints = {{1000, 1000}, {2000, 2000}, {3000, 3000}};
    struct Case {
        int32_t current;
        std::size_t darkRedIndex;
    };
    // The dark red point is the one before the current index, going round at the start: with three
    // points, 1 marks index 0, 2 marks index 1 and 0 marks the last, index 2.
    const Case cases[] = {{0, 2}, {1, 0}, {2, 1}};
    for (const Case& c : cases) {
        dc.Clear();
        doc.currentReferencePoint = c.current;
        doc.DrawReferencePoints(&view, &dc, plat::gdi::rop::CopyPen);
        const auto pens = dc.CallsNamed("SelectPen");
        std::vector<std::string> colours;
        for (const auto& call : pens)
            colours.push_back(call.arguments);
        // One pen per point plus the restoring selections.
        ASSERT_GE(colours.size(), 3u);
        // points counts the coloured pens seen so far, so its value at the dark red one is that
        // point's index. Pens of other colours, such as the one selected back at the end, are
        // passed over.
        std::size_t darkRed = 0, points = 0;
        for (const auto& text : colours) {
            // Red is the lowest byte of a GDI colour, so 0x000080 is dark red and 0x800000 dark
            // blue. The recorded text may hold the number in decimal, where dark red reads 128, or
            // in hexadecimal, and both are accepted.
            if (text.find(std::to_string(0x000080)) != std::string::npos || text.find("000080") != std::string::npos ||
                text.find("128") != std::string::npos) {
                darkRed = points;
                ++points;
            } else if (text.find(std::to_string(0x800000)) != std::string::npos || text.find("800000") != std::string::npos) {
                ++points;
            }
        }
        EXPECT_EQ(points, 3u) << c.current;
        EXPECT_EQ(darkRed, c.darkRedIndex) << c.current;
        // Each point gets one circle, whichever of them is current.
        EXPECT_EQ(dc.CallsNamed("Ellipse").size(), 3u);
    }
}

} // namespace
