// A lettered sign as a user makes it on a program folder filled as at first start: lines of
// Liberation Sans written with quick write, welded through the command router, then an outside
// contour of 0.1 inch applied from the effect sheet. The weld is checked against Clipper's union
// of the letters' outlines, the contour against Clipper's offset of the welded letters: round
// each letter outside, inside each counter. Words stand apart; a second line written over the
// first makes letters that overlap and touch beside letters that meet nothing.

#include "view/ShippedLetteringTest.h"

#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "generated/CommandIds.h"
#include "imaging/window/CMyPropertyContour.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/ClipperReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

struct SignCase {
    const char* name;
    std::vector<std::string> lines;
    // Whether the lines' bounds meet: some letters lie over others.
    bool overlapping;
};

class LetteredSignRoad : public ShippedLetteringTest, public ::testing::WithParamInterface<SignCase> {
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

TEST_P(LetteredSignRoad, TheWeldIsTheLettersUnionAndTheContourTheirOffsetOutsideAndInTheCounters)
{
    ChooseFont("", "Liberation Sans", "1");
    for (const std::string& text : GetParam().lines) {
        // Quick write with a line selected rewrites it: each line is written anew.
        doc.ClearSelection(&view);
        QuickWrite(text, 0x000000);
    }
    // The letters' own outlines, as the lines lie: what the weld unites.
    std::vector<std::unique_ptr<EPath>> outlines;
    std::vector<IRect> lineBounds;
    for (auto& element : doc.elements)
        if (!element->m_deleted && element->IsTextLine()) {
            lineBounds.push_back(element->GetBoundRect(false));
            element->GetTextLine()->ConvertToPaths(nullptr, nullptr, outlines);
        }
    ASSERT_EQ(lineBounds.size(), GetParam().lines.size());
    const bool meet = lineBounds.size() > 1 && lineBounds[0].right >= lineBounds[1].left &&
                      lineBounds[1].right >= lineBounds[0].left &&
                      std::max(lineBounds[0].top, lineBounds[0].bottom) >= std::min(lineBounds[1].top, lineBounds[1].bottom) &&
                      std::max(lineBounds[1].top, lineBounds[1].bottom) >= std::min(lineBounds[0].top, lineBounds[0].bottom);
    ASSERT_EQ(meet, GetParam().overlapping);
    const clipref::Paths union_ = clipref::Region(clipref::Flattened(outlines), ClipperLib::pftNonZero);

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
    const clipref::AreaErrors weld = clipref::Compare(region, union_);
    EXPECT_LE(weld.outside, 0.001 * weld.expected);
    EXPECT_LE(weld.missing, 0.001 * weld.expected);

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

INSTANTIATE_TEST_SUITE_P(
    Lettering, LetteredSignRoad,
    ::testing::Values(SignCase{"WordsApart", {"ENSEIGNES ABDOPQR VITRINES OBJETS"}, false},
                      SignCase{"ALineOverAnother", {"ENSEIGNES ABDOPQR VITRINES OBJETS", "VINYLE  OBAQ"}, true}),
    [](const ::testing::TestParamInfo<SignCase>& info) { return std::string(info.param.name); });
