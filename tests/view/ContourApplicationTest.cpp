// The contour effect on the view's side: previews in the contour list, contours made part of
// the drawing in one undo level, and the commit when the tool changes.

#include "InchSquareFixture.h"
#include "elements/EPath.h"
#include "elements/ETextLine.h"
#include "geometry/Units.h"
#include "imaging/window/CMyPropertyContour.h"
#include "platform/settings/Profile.h"
#include "platform/ui/ScriptedResponder.h"
#include "support/ClipperReference.h"
#include "support/PathBuilders.h"
#include "support/StrokeFontFolderScope.h"
#include "tools/STool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class ContourApplication : public InchSquareTest {
protected:
    void SetUp() override
    {
        InchSquareTest::SetUp();
        page.thickness = 0.1;
        page.count = 2;
        page.colour = 0xFF;
        ActiveContourPage = &page;
    }
    void TearDown() override
    {
        ActiveContourPage = nullptr;
        InchSquareTest::TearDown();
    }

    std::vector<IRect> Previewed()
    {
        std::vector<IRect> bounds;
        for (auto& path : view.contourList)
            bounds.push_back(path->GetBoundRect(false));
        return bounds;
    }

    static int32_t Half(const IRect& r) { return (r.right - r.left) / 2; }

    CMyPropertyContour page;
};

TEST_F(ContourApplication, APreviewFillsTheContourListAndLeavesTheDrawingAlone)
{
    const int32_t levels = doc.docUndoLevel;
    view.showConstruction = true;
    view.ApplyContour(false);
    const std::vector<IRect> previews = Previewed();
    ASSERT_EQ(previews.size(), 2u);
    // Contour k lies k times the thickness outside the square.
    EXPECT_NEAR(previews[0].left, -2000, 40);
    EXPECT_NEAR(previews[1].left, -1000, 40);
    EXPECT_TRUE(Added().empty());
    EXPECT_EQ(doc.docUndoLevel, levels);
    EXPECT_TRUE(view.showConstruction) << "the construction points show as before";
    EXPECT_EQ(plat::Profile::Application().GetInt("Preference", "Outline", -1), 1000);
    EXPECT_NEAR(page.lastBounds.left, -2000, 40);
}

TEST_F(ContourApplication, ApplyingMakesEveryContourPartOfTheDrawingInOneUndoLevel)
{
    struct Case {
        const char* name;
        int32_t outside, inside;
        double thickness;
        std::vector<int32_t> offsets; // of the added contours from the square's side, outward
    };
    const Case cases[] = {
        {"two outer contours", 1, 0, 0.1, {2000, 1000}},
        {"three inner contours, the last ones too", 0, 1, 0.1, {-1000, -2000, -3000}},
        {"a thickness of 0 contours at 0.2", 1, 0, 0.0, {4000, 2000}},
    };
    for (const Case& c : cases) {
        SelectOnlyTheSquare();
        page.outside = c.outside;
        page.inside = c.inside;
        page.thickness = c.thickness;
        page.count = static_cast<int32_t>(c.offsets.size());
        view.ApplyContour(true);
        EXPECT_TRUE(view.contourList.empty()) << c.name;
        const std::vector<IRect> added = Added();
        ASSERT_EQ(added.size(), c.offsets.size()) << c.name;
        std::vector<int32_t> offsets;
        for (const IRect& r : added)
            offsets.push_back(Half(r) - 5000);
        std::sort(offsets.rbegin(), offsets.rend());
        for (std::size_t k = 0; k < offsets.size(); ++k)
            EXPECT_NEAR(offsets[k], c.offsets[k], 40) << c.name;
        EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Contour\tCtrl+Z") << c.name;
        doc.Undo(&view, nullptr);
        EXPECT_TRUE(Added().empty()) << c.name << ": one undo takes every contour back";
    }
}

TEST_F(ContourApplication, OverlappingContoursJoinTheDrawingAsOneOutlineWithoutTheHolesTheyCover)
{
    // A hole in the square, and a smaller square whose contour covers the hole's.
    SElem* hole = Add(MakeRect(3000, 3000, 7000, 7000));
    SElem* inner = Add(MakeRect(3500, 3500, 9500, 9500));
    hole->Select(true);
    inner->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    page.outside = 1;
    page.count = 1;
    view.ApplyContour(true);
    EXPECT_TRUE(view.contourList.empty());
    std::vector<IRect> added;
    for (auto& element : doc.elements)
        if (element.get() != square && element.get() != hole && element.get() != inner && !element->m_deleted)
            added.push_back(element->GetBoundRect(false));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NEAR(added[0].left, -1000, 40);
    EXPECT_NEAR(added[0].right, 11000, 40);
}

// A drawing so large that its contour would reach past the document's coordinate limit: the
// contour applied from the effect sheet makes nothing, says so, and leaves the drawing alone.
TEST_F(ContourApplication, AContourPastTheCoordinateLimitMakesNothingAndSaysSo)
{
    plat::ui::ScriptedResponder messages;
    SElem* huge = Add(MakeRect(-(1 << 28) + 100, 0, (1 << 28) - 100, 10000));
    square->Select(false);
    huge->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    page.outside = 1;
    page.count = 1;
    const IRect before = huge->GetBoundRect(false);
    view.ApplyContour(true);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  "Le contour dépasserait les limites des coordonnées du document : aucun contour n'est créé."});
    std::size_t live = 0;
    for (auto& element : doc.elements)
        live += element->m_deleted ? 0 : 1;
    EXPECT_EQ(live, 2u) << "no contour is added";
    EXPECT_EQ(huge->GetBoundRect(false), before);
}

TEST_F(ContourApplication, ChangingTheToolCommitsAPreviewAndWithoutThePageNothingHappens)
{
    view.ApplyContour(false);
    ASSERT_EQ(view.contourList.size(), 2u);
    SetCurrentTool(&view, nullptr, 1, true);
    EXPECT_TRUE(view.contourList.empty());
    EXPECT_EQ(Added().size(), 2u);
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Contour\tCtrl+Z");

    ActiveContourPage = nullptr;
    SelectOnlyTheSquare();
    view.ApplyContour(true);
    SetCurrentTool(&view, nullptr, 1, true);
    EXPECT_TRUE(Added().empty());
}

} // namespace

namespace {

// A line of lettering set tight, so that its contours run into one another, selected alone on
// the page.
class TextContourApplication : public ContourApplication {
protected:
    void SetUp() override
    {
        ContourApplication::SetUp();
        square->Select(false);
        plat::gdi::FontRecord font{};
        font.weight = 400;
        auto owned = std::make_unique<ETextLine>();
        owned->SetText("mom", 1.0, 20000, 0, nullptr, nullptr, "Liberation Sans", 1, font, 0);
        line = Add(std::move(owned));
        line->Select(true);
        doc.RecomputeSelectionKinds(doc.elements);
        page.outside = 1;
        page.count = 1;
        page.thickness = 0.1;
        page.cornerType = 2;
    }
    std::size_t AttachedOutlines() const
    {
        std::size_t count = 0;
        for (const CCaractere& c : line->m_chars)
            count += c.m_attachedPaths.size();
        return count;
    }
    ETextLine* line = nullptr;
};

} // namespace

TEST_F(TextContourApplication, TheContourOfTextIsOneOutlinePerGroupOfLettersAndUndoTakesItAway)
{
    // The page previews as the user edits it, then applies.
    view.ApplyContour(false);
    ASSERT_GT(AttachedOutlines(), 0u) << "the preview shows the contour on the text";
    view.ApplyContour(true);
    // At 0.1 inch the contours of the three letters meet: one outline round the word.
    std::size_t outer = 0;
    for (const CCaractere& c : line->m_chars)
        for (const EPath& outline : c.m_attachedPaths)
            if (outline.m_clockwise == 1)
                ++outer;
    EXPECT_EQ(outer, 1u);
    EXPECT_EQ(line->m_chars.front().m_attachedPaths.size(), AttachedOutlines())
        << "the welded contour is kept in the first character";
    EXPECT_EQ(doc.GetUndoMenuText(), "&Annule   Contour\tCtrl+Z");

    doc.Undo(&view, nullptr);
    SElem* restored = nullptr;
    for (auto& element : doc.elements)
        if (!element->m_deleted && element->IsTextLine())
            restored = element.get();
    ASSERT_NE(restored, nullptr);
    line = static_cast<ETextLine*>(restored);
    EXPECT_EQ(AttachedOutlines(), 0u) << "undo takes the contour away";
}

// The weld command through the command router, on a program folder with the shipped stroke
// fonts: two lines of lettering laid over one another become their union, checked against
// Clipper1's union of their letters.
TEST_F(TextContourApplication, WeldCommandOnOverlappingLetteringGivesTheirUnion)
{
    StrokeFontFolderScope shipped(ShippedStrokeFontFolder());
    plat::gdi::FontRecord font{};
    font.weight = 400;
    auto owned = std::make_unique<ETextLine>();
    owned->SetText("mom", 1.0, 21500, 500, nullptr, nullptr, "Liberation Sans", 1, font, 0);
    ETextLine* second = Add(std::move(owned));
    second->Select(true);
    doc.RecomputeSelectionKinds(doc.elements);
    // Each line covers the even-odd region of its letters; the weld gives what either covers.
    std::vector<clipref::Paths> lines;
    for (ETextLine* text : {line, second}) {
        std::vector<std::unique_ptr<EPath>> outlines;
        text->ConvertToPaths(&view, nullptr, outlines);
        lines.push_back(clipref::Region(clipref::Flattened(outlines), ClipperLib::pftEvenOdd));
    }
    const clipref::Paths expected = clipref::Boolean(lines[0], lines[1], ClipperLib::ctUnion);

    ASSERT_TRUE(view.Handle(33204));
    std::vector<std::unique_ptr<EPath>> welded;
    for (auto& element : doc.elements)
        if (!element->m_deleted && element->IsPath() && element.get() != square)
            welded.emplace_back(static_cast<EPath*>(element->Clone().release()));
    ASSERT_FALSE(welded.empty());
    const clipref::Paths result = clipref::Flattened(welded);
    EXPECT_EQ(clipref::CrossingPairs(result), 0u);
    const clipref::AreaErrors errors = clipref::Compare(clipref::Region(result, ClipperLib::pftEvenOdd), expected);
    EXPECT_LE(errors.outside, 0.001 * errors.expected);
    EXPECT_LE(errors.missing, 0.001 * errors.expected);
}
