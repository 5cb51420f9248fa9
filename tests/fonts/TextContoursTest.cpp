// Contours of the characters of a text line, kept with the characters, and the contour effect
// reaching text lines and text laid on a path.

#include "TextFixtures.h"

#include "elements/CSuperPath.h"
#include "elements/EPath.h"
#include "imaging/window/CMyPropertyContour.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Much larger than Slack, so a contour 300 outside, one 300 inside and the outline itself cannot
// be taken for one another.
constexpr int32_t ContourDistance = 300;
// Offsets are thinned and rounded: edges land within this of where they should.
constexpr int32_t Slack = 40;

class TextContours : public TextPage {
protected:
    // The contours a character keeps, in document units.
    static std::vector<IRect> ContourBounds(ETextLine& line, const CCaractere& c)
    {
        std::vector<std::unique_ptr<EPath>> withGlyph, glyph;
        // With 0 as the fifth argument the list holds the contours followed by the glyph, with 1
        // the glyph alone. The size of the second list tells where the contours end in the first.
        line.GetCharacterPaths(nullptr, withGlyph, 1, c, 0, 0);
        line.GetCharacterPaths(nullptr, glyph, 1, c, 1, 0);
        std::vector<IRect> bounds;
        // Takes the paths ahead of the glyph's own: of 6 paths with a glyph of 2, the first 4. The
        // condition is a sum because an unsigned subtraction would wrap round if the first list
        // were the shorter one.
        for (std::size_t i = 0; i + glyph.size() < withGlyph.size(); ++i)
            bounds.push_back(withGlyph[i]->GetBoundRect(false));
        return bounds;
    }
    // The outline of an O starts further left than its counter, so sorting by the left edge puts
    // the outline at index 0 and the counter at 1. The tests rely on that order.
    static std::vector<IRect> GlyphBounds(ETextLine& line, const CCaractere& c)
    {
        std::vector<std::unique_ptr<EPath>> glyph;
        line.GetCharacterPaths(nullptr, glyph, 1, c, 1, 0);
        std::vector<IRect> bounds;
        for (auto& path : glyph)
            bounds.push_back(path->GetBoundRect(false));
        // The letter's outline first, then its counter.
        std::sort(bounds.begin(), bounds.end(),
                  [](const IRect& a, const IRect& b) { return a.left < b.left; });
        return bounds;
    }
    // A negative amount shrinks the rectangle: edges 1000 and 5000 moved by -300 become 1300 and
    // 4700.
    static IRect Grown(const IRect& r, int32_t by)
    {
        return {r.left - by, r.top - by, r.right + by, r.bottom + by};
    }
    static bool Near(const IRect& a, const IRect& b)
    {
        return std::abs(a.left - b.left) <= Slack && std::abs(a.top - b.top) <= Slack &&
               std::abs(a.right - b.right) <= Slack && std::abs(a.bottom - b.bottom) <= Slack;
    }
    // Tells that a match exists, not that each contour is matched once, so a test that needs the
    // exact set checks the count too.
    static bool HasNear(const std::vector<IRect>& found, const IRect& wanted)
    {
        return std::any_of(found.begin(), found.end(), [&](const IRect& r) { return Near(r, wanted); });
    }
};

TEST_F(TextContours, OutsideGrowsTheLetterInsideShrinksItBothGiveBoth)
{
    struct Case {
        const char* name;
        bool inside, outside;
        int32_t outerBy, counterBy; // how far the contour of each outline lies outward
        std::size_t count;
    };
    // Away from the letter's ink is outward for the outline but inward for the counter, so the two
    // amounts have opposite signs. The last row holds zeros because the branch for four contours
    // does not read them.
    const Case cases[] = {
        {"outside", false, true, ContourDistance, -ContourDistance, 2},
        {"inside", true, false, -ContourDistance, ContourDistance, 2},
        {"both", true, true, 0, 0, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ETextLine* text = AddText("O", 1000, 20000, 1.0);
        // A reference, so the checks after the build see the character's new values. It holds only
        // while m_chars keeps its storage.
        const CCaractere& o = text->m_chars.front();
        const std::vector<IRect> glyph = GlyphBounds(*text, o);
        ASSERT_EQ(glyph.size(), 2u);

        doc.BuildTextContours(text, 3, nullptr, &view, ContourDistance, 0.0, 2, k.inside, k.outside, false, false,
                              false, 7, 0xFF);

        const std::vector<IRect> contours = ContourBounds(*text, o);
        ASSERT_EQ(contours.size(), k.count);
        if (k.count == 2) {
            EXPECT_TRUE(HasNear(contours, Grown(glyph[0], k.outerBy)));
            EXPECT_TRUE(HasNear(contours, Grown(glyph[1], k.counterBy)));
        } else {
            // Each of the two outlines gets a contour on either side, 300 out and 300 in, which
            // makes the four.
            for (const IRect& g : glyph) {
                EXPECT_TRUE(HasNear(contours, Grown(g, ContourDistance)));
                EXPECT_TRUE(HasNear(contours, Grown(g, -ContourDistance)));
            }
        }
        // m_valueC holds the outside distance and m_valueD the inside one; a side that was not
        // asked for stays at 0.
        EXPECT_EQ(o.m_valueC, k.outside ? ContourDistance : 0.0);
        EXPECT_EQ(o.m_valueD, k.inside ? ContourDistance : 0.0);
    }
}

TEST_F(TextContours, ContoursCarryTheLevelColourTagAndPreviewMark)
{
    ETextLine* text = AddText("AB", 1000, 20000, 0.5);
    doc.BuildTextContours(text, 3, nullptr, &view, 150, 0.0, 2, false, true, false, true, false, 7, 0x00FF00);

    // The line's tag is 100 times the 7 passed in, while the contours below carry the plain 7.
    EXPECT_EQ(text->m_tag, 700);
    EXPECT_TRUE(text->HasPreviewOutlines());
    for (const CCaractere& c : text->m_chars) {
        // A line may hold characters that draw nothing, and these are not expected to have
        // contours.
        if (!text->IsDrawableCharacter(c))
            continue;
        ASSERT_FALSE(c.m_attachedPaths.empty());
        for (const EPath& contour : c.m_attachedPaths) {
            EXPECT_EQ(contour.m_level, 3);
            EXPECT_EQ(contour.m_closed, 1);
            EXPECT_EQ(contour.m_tag, 7);
            EXPECT_EQ(contour.m_pen.color, 0x00FF00u);
            EXPECT_EQ(contour.m_brush.color, 0x00FF00u);
            EXPECT_EQ(contour.m_previewMark, 1);
        }
    }
}

TEST_F(TextContours, ATinyDistanceChangesNothing)
{
    ETextLine* text = AddText("O", 1000, 20000, 1.0);
    text->m_tag = 5;
    // The distance is far below one document unit. The tag was set to 5 beforehand to show that
    // the line itself is left alone too.
    doc.BuildTextContours(text, 1, nullptr, &view, 0.0005, 0.0, 2, false, true, false, false, false, 7, 0);
    EXPECT_EQ(text->m_tag, 5);
    EXPECT_TRUE(text->m_chars.front().m_attachedPaths.empty());
    EXPECT_EQ(text->m_chars.front().m_valueC, 0.0);
}

TEST_F(TextContours, HolesOnlyLeavesTheCountersAndTheLineTag)
{
    ETextLine* text = AddText("O", 1000, 20000, 1.0);
    text->m_tag = 5;
    const CCaractere& o = text->m_chars.front();
    const std::vector<IRect> glyph = GlyphBounds(*text, o);
    // Neither side is asked for here; the last flag alone produces the contour.
    doc.BuildTextContours(text, 1, nullptr, &view, ContourDistance, 0.0, 2, false, false, false, false, true, 7, 0);

    EXPECT_EQ(text->m_tag, 5);
    const std::vector<IRect> contours = ContourBounds(*text, o);
    ASSERT_EQ(contours.size(), 1u);
    // The single contour lies 300 inside the outline, glyph[0], and the counter gets none.
    EXPECT_TRUE(Near(contours.front(), Grown(glyph[0], -ContourDistance)));
}

TEST_F(TextContours, TheContourEffectReachesTextAndTextOnAPath)
{
    ETextLine* text = AddText("O", 1000, 20000, 1.0);
    IRect produced{};
    doc.ContourSelection(true, &view, ContourDistance, 0.0, produced, false, false, false, 2, 0xFF, 2);

    ASSERT_FALSE(text->m_chars.front().m_attachedPaths.empty());
    for (const EPath& contour : text->m_chars.front().m_attachedPaths)
        EXPECT_EQ(contour.m_level, 2);
    // The second round lies twice as far out as the thickness.
    const std::vector<IRect> glyph = GlyphBounds(*text, text->m_chars.front());
    EXPECT_TRUE(HasNear(ContourBounds(*text, text->m_chars.front()), Grown(glyph[0], 2 * ContourDistance)));
    // The reported rectangle must reach at least 560 units left of the outline, two rounds of 300
    // less the slack. It may reach further.
    EXPECT_LE(produced.left, glyph[0].left - 2 * ContourDistance + Slack);
    EXPECT_TRUE(view.contourList.empty()) << "text contours stay with the text";

    // Laid along a path, the laid-out text gets them.
    text->Select(false);
    AddText("AB", 1000, 60000, 0.5);
    auto line = std::make_unique<EPath>();
    line->m_kinds = {PathMoveTo, PathLineTo};
    line->m_points = {{0, 40000}, {60000, 40000}};
    line->Recalc(0);
    Add(std::move(line))->Select(true);
    // AddText recomputed the kinds before the line was selected, so it has to be done again for
    // text and path together.
    doc.RecomputeSelectionKinds(doc.elements);
    CSuperPath* composite = doc.BuildTextOnPath();
    ASSERT_NE(composite, nullptr);
    doc.FitTextToPath(&view, nullptr, 1, 1, composite);
    composite->Select(true);
    IRect more{};
    doc.ContourSelection(true, &view, ContourDistance, 0.0, more, false, false, false, 2, 0xFF, 1);
    // One character with contours is enough, as others in the line may draw nothing.
    bool any = false;
    for (const CCaractere& c : composite->GetTextLine()->m_chars)
        any = any || !c.m_attachedPaths.empty();
    EXPECT_TRUE(any);
}

TEST_F(TextContours, EachRunOfTheContourPageReplacesThePreviousContours)
{
    ETextLine* text = AddText("O", 1000, 20000, 1.0);
    CMyPropertyContour page;
    page.thickness = 0.03;
    page.count = 2;
    page.outside = 1;
    // A global pointer to a local page, so it must be reset before the test returns. The checks
    // below are EXPECT and not ASSERT, so a failed one still lets the reset run.
    ActiveContourPage = &page;
    const auto contours = [&] {
        std::size_t count = 0, previews = 0;
        for (const EPath& contour : text->m_chars.front().m_attachedPaths) {
            ++count;
            previews += contour.m_previewMark != 0 ? 1 : 0;
        }
        return std::pair{count, previews};
    };

    // Two runs with the same settings must leave 4 contours, not 8.
    view.ApplyContour(false);
    view.ApplyContour(false);
    EXPECT_EQ(contours(), (std::pair<std::size_t, std::size_t>{4, 4})) << "two rounds of outline and counter";
    // With true the contours stay, again 4 of them, but no longer carry the preview mark.
    view.ApplyContour(true);
    EXPECT_EQ(contours(), (std::pair<std::size_t, std::size_t>{4, 0}));
    ActiveContourPage = nullptr;
}

} // namespace
