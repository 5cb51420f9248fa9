// A lettered sign as a user makes it on a program folder filled as at first start: a line of
// Liberation Sans written with quick write, welded through the command router, then an outside
// contour of 0.1 inch applied from the effect sheet. The contour is checked against Clipper's
// offset of the welded letters: round each letter outside, inside each counter.

#include "view/ShippedLetteringTest.h"

#include "elements/EPath.h"
#include "generated/CommandIds.h"
#include "imaging/window/CMyPropertyContour.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/ClipperReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

class LetteredSignRoad : public ShippedLetteringTest {
protected:
    LetteredSignRoad() : ShippedLetteringTest("calquerix-sign-road") {}
    void SetUp() override
    {
        ShippedLetteringTest::SetUp();
        pageWas = ActiveContourPage;
        page.thickness = 0.1;
        page.count = 1;
        page.outside = 1;
        page.cornerType = 2;
        ActiveContourPage = &page;
    }
    void TearDown() override
    {
        ActiveContourPage = pageWas;
        view.contourList.clear();
        ShippedLetteringTest::TearDown();
    }

    std::vector<std::unique_ptr<EPath>> LivePathsExcept(const std::set<const SElem*>& left)
    {
        std::vector<std::unique_ptr<EPath>> paths;
        for (auto& element : doc.elements)
            if (!element->m_deleted && element->IsPath() && left.count(element.get()) == 0)
                paths.emplace_back(static_cast<EPath*>(element->Clone().release()));
        return paths;
    }

    CMyPropertyContour page;
    CMyPropertyContour* pageWas = nullptr;
    plat::ui::ScriptedResponder messages;
};

} // namespace

TEST_F(LetteredSignRoad, TheContourOfTheWeldedLetteringIsTheirOffsetOutsideAndInTheCounters)
{
    ChooseFont("", "Liberation Sans", "1");
    QuickWrite("ENSEIGNES ABDOPQR VITRINES OBJETS", 0x000000);
    doc.SelectAll();
    doc.RefreshSelection(&view);
    ASSERT_TRUE(view.RunCommand(cmd::Weld));
    std::set<const SElem*> welded;
    for (auto& element : doc.elements)
        if (!element->m_deleted)
            welded.insert(element.get());
    const std::vector<std::unique_ptr<EPath>> letters = LivePathsExcept({});
    ASSERT_GT(letters.size(), 30u) << "the letters and their counters as paths";
    const clipref::Paths region = clipref::Region(clipref::Flattened(letters), ClipperLib::pftEvenOdd);

    doc.SelectAll();
    doc.RefreshSelection(&view);
    view.ApplyContour(true);
    const std::vector<std::unique_ptr<EPath>> contours = LivePathsExcept(welded);
    ASSERT_FALSE(contours.empty());
    const clipref::Paths expected = clipref::Offset(region, 1000.0, ClipperLib::jtRound, 2.0, 5.0);
    const clipref::AreaErrors errors =
        clipref::Compare(clipref::Region(clipref::Flattened(contours), ClipperLib::pftEvenOdd), expected);
    EXPECT_LE(errors.outside, 0.005 * errors.expected);
    EXPECT_LE(errors.missing, 0.005 * errors.expected);
}
