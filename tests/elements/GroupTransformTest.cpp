// Transforms, pen and brush settings, descriptions, gradients and distortion of a group.

#include "GroupTestSupport.h"

#include "elements/SGradient.h"

#include <string>

namespace {

class GroupTransform : public GroupSettings {
protected:
    // A group of a 100-unit square at (0, 0) and a 200-unit square at (1000, 1000).
    static std::unique_ptr<EPicture> TwoSquares(int32_t kind = EPicture::Plain)
    {
        auto group = std::make_unique<EPicture>(kind);
        Add(*group, MakeSquare(0, 0, 100));
        Add(*group, MakeSquare(1000, 1000, 200));
        // Adding children leaves the group's own bounds empty; this call sets them to the union,
        // (0, 0) to (1200, 1200), which the expected values below start from.
        group->Recalc(0);
        return group;
    }

    static IRect BoundsOf(SElem& e) { return e.GetBoundRect(false); }
    // The cast is unchecked, so pass an EShape such as a path; a FakeBitmap derives straight from
    // SElem and has no gradient rectangle.
    static IRect FillRectOf(SElem& e) { return static_cast<EShape&>(e).m_gradientRect; }
};

// A text line whose characters become one empty group each when the distortion takes it.
class SplittingLine : public FakeTextLine {
public:
    // The group keeps a clone, so without this override the inherited Clone would put a plain
    // FakeTextLine in the group and the splitting below would never run.
    std::unique_ptr<SElem> Clone() override
    {
        auto copy = std::make_unique<SplittingLine>();
        copy->m_tag = m_tag;
        copy->m_bounds = m_bounds;
        return copy;
    }
    // Plays the part of a text line that breaks into characters. m_tag holds the character count,
    // and that many empty groups are inserted right behind the line, which stays in the list
    // itself. Without an owner there is nowhere to insert, so the line is left as it was.
    void DistortSaveState(int32_t, int32_t index, EPicture* owner) override
    {
        if (!owner)
            return;
        for (int32_t n = 0; n < m_tag; ++n)
            owner->InsertChild(index + 1, std::make_unique<EPicture>());
        // Reset after the loop, which still needs the count. From here on a service that reads
        // m_tag sees a line with no characters.
        m_tag = 0;
    }
};

// A leaf that counts what reaches it through the element interface.
class CountingLeaf : public SElem {
public:
    // Counters belong to the test and are shared by the original and its clones, so a call on a
    // group's copy shows up in the test's local. They are dereferenced without a null check: set
    // both before a group forwards cuts or outlines to the leaf.
    int* cuts = nullptr;
    int* trackerOutlines = nullptr;
    bool shadow = false;
    std::unique_ptr<SElem> Clone() override
    {
        auto copy = std::make_unique<CountingLeaf>();
        copy->cuts = cuts;
        copy->trackerOutlines = trackerOutlines;
        copy->shadow = shadow;
        return copy;
    }
    bool IsShadow() override { return shadow; }
    void AppendToCutJob(int32_t, int32_t, CutOutput*, CCutInfo*) override { ++*cuts; }
    void DrawTrackerOutline(ViewMapping*, bool, plat::gdi::DC*) override { ++*trackerOutlines; }
};

// A bitmap as far as a group can tell.
class FakeBitmap : public SElem {
public:
    bool IsBitmap() override { return true; }
    std::unique_ptr<SElem> Clone() override
    {
        auto copy = std::make_unique<FakeBitmap>();
        copy->m_bounds = m_bounds;
        return copy;
    }
};

// A move passes an offset, here (50, -10), so the far corner goes from (1200, 1200) to (1250,
// 1190). The children's fill rectangle follows the bounds of the whole group, not their own.
TEST_F(GroupTransform, MovesAndScalesTheChildrenAndItsBounds)
{
    auto group = TwoSquares();
    group->Move(0, 0, 50, -10);
    EXPECT_EQ(BoundsOf(*group), (IRect{50, -10, 1250, 1190}));
    EXPECT_EQ(BoundsOf(*group->GetChild(1)), (IRect{1050, 990, 1250, 1190}));
    EXPECT_EQ(FillRectOf(*group->GetChild(0)), (IRect{50, -10, 1250, 1190}));

    // Scaling by 2 about the group's corner keeps that corner fixed: the right edge becomes 50 +
    // 1200 * 2 = 2450 and the bottom -10 + 1200 * 2 = 2390.
    group->ScaleAbout(50, -10, 2.0, 0);
    EXPECT_EQ(BoundsOf(*group), (IRect{50, -10, 2450, 2390}));
    EXPECT_EQ(BoundsOf(*group->GetChild(0)), (IRect{50, -10, 250, 190}));
    EXPECT_EQ(FillRectOf(*group->GetChild(1)), (IRect{50, -10, 2450, 2390}));
}

TEST_F(GroupTransform, MovingAGroupWithEmptyBoundsMovesOnlyTheChildren)
{
    // Recalc is left out on purpose of the case: the bounds stay empty, and neither they nor the
    // child's fill rectangle may pick up the offset.
    EPicture group;
    Add(group, MakeSquare(0, 0, 100));
    group.Move(0, 0, 10, 10);
    EXPECT_EQ(BoundsOf(group), IRect{});
    EXPECT_EQ(BoundsOf(*group.GetChild(0)), (IRect{10, 10, 110, 110}));
    EXPECT_EQ(FillRectOf(*group.GetChild(0)), IRect{});
}

TEST_F(GroupTransform, ResizePlacesEachChildByTheFactors)
{
    auto group = TwoSquares();
    // Children are placed by target corner plus old position times factor: the second square
    // starts at 100 + 1000 * 0.5 = 600 and its side shrinks from 200 to 100.
    group->ResizeToRect(100, 100, 700, 700, 0.5, 0.5, 0);
    EXPECT_EQ(BoundsOf(*group), (IRect{100, 100, 700, 700}));
    EXPECT_EQ(BoundsOf(*group->GetChild(0)), (IRect{100, 100, 150, 150}));
    EXPECT_EQ(BoundsOf(*group->GetChild(1)), (IRect{600, 600, 700, 700}));
    EXPECT_EQ(group->m_deleted, 0);

    // At this size the group counts as gone: the resize sets m_deleted on the group itself, where
    // the resize before it left the flag at 0.
    group->ResizeToRect(0, 0, 3, 3, 0.001, 0.001, 0);
    EXPECT_EQ(group->m_deleted, 1);
}

TEST_F(GroupTransform, RotateMirrorAndSlantRecalculateFromTheChildren)
{
    auto group = TwoSquares();
    // A quarter turn takes (x, y) to (-y, x), so the x range 0 to 1200 becomes -1200 to 0. The
    // horizontal edges are allowed one unit of rounding.
    group->Rotate(0, 0, 3.14159265358979323846 / 2.0);
    const IRect rotated = BoundsOf(*group);
    EXPECT_NEAR(rotated.left, -1200, 1);
    EXPECT_NEAR(rotated.right, 0, 1);
    EXPECT_EQ(rotated.top, 0);

    auto mirrored = TwoSquares();
    mirrored->Mirror(0, 0, 0, 100, 0, 0); // across the y axis
    EXPECT_EQ(BoundsOf(*mirrored), (IRect{-1200, 0, 0, 1200}));

    auto slanted = TwoSquares();
    // Only the direction is checked here: the slant has to push the right edge beyond the original
    // 1200.
    slanted->Slant(0, 0, 0.5, 0, 0);
    EXPECT_GT(BoundsOf(*slanted).right, 1200);
}

TEST_F(GroupTransform, MirrorFlipsBitmapsByTheirOwnOperation)
{
    struct Flip {
        bool horizontal;
    };
    std::vector<Flip> flips;
    // The replacement records the flip direction instead of touching pixels. It refers to the
    // local vector, so it must not outlive the test; TearDown overwrites it with the saved
    // services.
    LeafServices().mirrorBitmap = [&flips](SElem&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                           bool horizontal) { flips.push_back({horizontal}); };
    auto group = TwoSquares();
    FakeBitmap bitmap;
    bitmap.m_bounds = {0, 0, 10, 10};
    Add(*group, bitmap);
    // The first axis runs along y and must ask for a horizontal flip; the second runs along x and
    // must ask for a vertical one. The two squares cause no service call, hence exactly two
    // records.
    group->Mirror(0, 0, 0, 100, 1200, 0);
    group->Mirror(0, 0, 100, 0, 0, 1200);
    ASSERT_EQ(flips.size(), 2u);
    EXPECT_TRUE(flips[0].horizontal);
    EXPECT_FALSE(flips[1].horizontal);
}

TEST_F(GroupTransform, ForwardsPenAndBrushSettingsToEveryChild)
{
    EPicture nested;
    Add(nested, MakeSquare(0, 0, 10));
    auto group = TwoSquares();
    Add(*group, nested);
    group->SetPenColor(0x123456, 7);
    group->SetBrushColor(0x654321, 7);
    group->SetBrushStyle(plat::gdi::brush::Hatched, 7);
    group->SetBrushHatch(4, 7);
    group->SetPenStyle(plat::gdi::pen::Dot, 7);
    group->SetPenWidth(33, 7);
    // Reads the leaf inside the group's own copy of the nested group. The local `nested` was only
    // the source of that copy and does not see the settings.
    auto& leaf = *static_cast<EPicture&>(*group->GetChild(2)).GetChild(0);
    for (SElem* e : {group->GetChild(0), &leaf}) {
        EXPECT_EQ(e->GetPenColor(), 0x123456u);
        EXPECT_EQ(e->GetBrushColor(), 0x654321u);
        EXPECT_EQ(e->GetBrushStyle(), plat::gdi::brush::Hatched);
        EXPECT_EQ(e->GetBrushHatch(), 4);
        EXPECT_EQ(e->GetPenStyle(), plat::gdi::pen::Dot);
        EXPECT_EQ(e->GetPenWidth(), 33);
    }
    // The group also answers for itself with the values it was given, not just through its
    // children.
    EXPECT_EQ(group->GetBrushHatch(), 4);
    EXPECT_EQ(group->GetBrushStyle(), plat::gdi::brush::Hatched);

    group->SetLineCap(0x100);
    group->SetLineJoin(0x2000);
    group->SetMiterLimit(3.0f);
    EXPECT_EQ(leaf.GetLineCap(), 0x100);
    EXPECT_EQ(leaf.GetLineJoin(), 0x2000);
    EXPECT_EQ(leaf.GetMiterLimit(), 3.0f);
    EXPECT_EQ(group->GetLineCap(), 0x100);
}

TEST_F(GroupTransform, PenAndBrushQuestionsOfAnEmptyAndAFilledGroup)
{
    EPicture empty;
    // With no child to ask, the group falls back to fixed answers: hatch 3, style 0, and neither
    // pen nor brush null.
    EXPECT_EQ(empty.GetBrushHatch(), 3);
    EXPECT_EQ(empty.GetBrushStyle(), 0u);
    EXPECT_FALSE(empty.IsPenNull());
    EXPECT_FALSE(empty.IsBrushNull());

    auto group = TwoSquares();
    EXPECT_FALSE(group->IsPenNull());
    // Changing one child is enough: the first square keeps its pen, yet the group's answer turns
    // from false to true.
    group->GetChild(1)->SetPenStyle(plat::gdi::pen::Null, 0);
    group->GetChild(0)->SetBrushStyle(plat::gdi::brush::Null, 0);
    EXPECT_TRUE(group->IsPenNull());
    EXPECT_TRUE(group->IsBrushNull());
}

TEST_F(GroupTransform, DescribesItsKindAndChildCount)
{
    EPicture empty;
    std::vector<std::string> lines;
    empty.GetDescription(nullptr, lines);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Groupe :");
    EXPECT_EQ(lines.back(), "Nb d'éléments dans le groupe  :0");

    auto group = TwoSquares(EPicture::NonZero);
    // This text goes directly in front of the child count in the last line, so its trailing space
    // is what separates "logo" from "2".
    group->InfoText(11) = "logo ";
    // Emptied so that front() cannot read the heading of the first group.
    lines.clear();
    group->GetDescription(nullptr, lines);
    EXPECT_EQ(lines.front(), "Groupe avec transparence :");
    EXPECT_EQ(lines.back(), "Nb d'éléments dans le groupe  :logo 2");
}

// A leaf is filled relative to the group that directly holds it. The outer square gets the union
// (0, 0) to (5100, 5100), while the nested square gets just its own group's 5000 to 5100. The
// bitmap is there because it is no EShape and has no gradient fields to set.
TEST_F(GroupTransform, GradientsAreLaidOverTheBoundsOfEachLeafsGroup)
{
    EPicture nested;
    Add(nested, MakeSquare(5000, 5000, 100));
    auto group = TwoSquares();
    Add(*group, nested);
    FakeBitmap bitmap;
    Add(*group, bitmap);
    group->Recalc(0);
    SGradient gradient;
    group->ApplyGradient(gradient);

    auto& square = static_cast<EShape&>(*group->GetChild(0));
    auto& inner = static_cast<EShape&>(*static_cast<EPicture&>(*group->GetChild(2)).GetChild(0));
    EXPECT_EQ(square.m_gradientFlag, 1);
    EXPECT_NE(square.m_gradient, nullptr);
    EXPECT_EQ(square.m_useGradientRect, 1);
    EXPECT_EQ(square.m_gradientRect, (IRect{0, 0, 5100, 5100}));
    EXPECT_EQ(inner.m_gradientRect, (IRect{5000, 5000, 5100, 5100}));

    // The corners come in reversed order and must be stored normalised, left below right and top
    // below bottom. The rectangle also passes through the nested group down to its leaf.
    group->SetChildrenFillRect({9, 9, 1, 1});
    EXPECT_EQ(inner.m_gradientRect, (IRect{1, 1, 9, 9}));
}

TEST_F(GroupTransform, AGradientForOneChildReachesOnlyThatChild)
{
    auto group = TwoSquares();
    SGradient gradient;
    // The index counts from 0, so 2 is one past the last child and must change nothing.
    group->ApplyGradientToChild(2, gradient);
    EXPECT_EQ(static_cast<EShape&>(*group->GetChild(0)).m_gradientFlag, 0);
    EXPECT_EQ(static_cast<EShape&>(*group->GetChild(1)).m_gradientFlag, 0);
    group->ApplyGradientToChild(1, gradient);
    EXPECT_EQ(static_cast<EShape&>(*group->GetChild(0)).m_gradientFlag, 0);
    EXPECT_EQ(static_cast<EShape&>(*group->GetChild(1)).m_gradientFlag, 1);
}

TEST_F(GroupTransform, AnswersAboutClipMasks)
{
    auto group = TwoSquares();
    EXPECT_FALSE(group->HasClipMaskChild());
    // Marking sets m_whiteMask on the children, and that is what makes the group report a clip
    // mask child.
    group->MarkChildrenAsClip();
    EXPECT_TRUE(group->HasClipMaskChild());
    EXPECT_EQ(static_cast<EShape&>(*group->GetChild(1)).m_whiteMask, 1);
}

TEST_F(GroupTransform, AddsUpTheSegmentCountsOfItsLeaves)
{
    auto group = TwoSquares();
    int32_t counts[7] = {};
    // The counters come back through reference arguments; the fourth holds the lines, and the
    // others are not checked.
    group->CountSegments(counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], counts[6]);
    EXPECT_EQ(counts[3], 8); // four lines in each square
}

TEST_F(GroupTransform, DistortionKeepsTheStartingStateUntilItIsTakenBack)
{
    // The line's tag serves as its character count. With a count of 1 the line is not split, so
    // this test sees the saved state alone.
    LeafServices().textLineCharacterCount = [](SElem& line) { return line.m_tag; };
    auto group = TwoSquares();
    FakeTextLine one;
    one.m_tag = 1;
    one.m_bounds = {0, 0, 10, 10};
    Add(*group, one);

    // Saving puts the starting state aside, selects the group and flags the working children as
    // deleted while the distortion runs.
    group->DistortSaveState(0, 0, nullptr);
    EXPECT_EQ(group->m_distortStart.size(), 1u);
    EXPECT_TRUE(group->IsSelected());
    for (auto& child : group->m_children)
        EXPECT_EQ(child->m_deleted, 1);

    // Displaces a child in mid-distortion, so that the check after DistortEnd proves the geometry
    // came from the saved state and not from the current children.
    group->GetChild(0)->Move(0, 0, 7000, 7000);
    group->DistortEnd();
    EXPECT_TRUE(group->m_distortStart.empty());
    EXPECT_EQ(BoundsOf(*group->GetChild(0)), (IRect{0, 0, 100, 100}));
    EXPECT_EQ(group->GetChild(0)->m_deleted, 0);
}

TEST_F(GroupTransform, DistortionSplitsTextLinesOfSeveralCharacters)
{
    LeafServices().textLineCharacterCount = [](SElem& line) { return line.m_tag; };
    struct Case {
        int32_t characters;
        int32_t childrenAfter;
    } cases[] = {{1, 3}, {2, 5}, {3, 6}};
    for (const Case& c : cases) {
        auto group = TwoSquares();
        SplittingLine line;
        line.m_tag = c.characters;
        line.m_bounds = {0, 0, 10, 10};
        Add(*group, line);
        group->DistortSaveState(0, 0, nullptr);
        EXPECT_EQ(group->GetChildCount(), c.childrenAfter) << c.characters;
    }
}

TEST_F(GroupTransform, PassesCutsAndTrackerOutlinesToItsChildren)
{
    int cuts = 0, outlines = 0;
    CountingLeaf leaf;
    leaf.cuts = &cuts;
    leaf.trackerOutlines = &outlines;
    EPicture nested;
    Add(nested, leaf);
    EPicture group;
    Add(group, leaf);
    Add(group, nested);
    group.AppendToCutJob(0, 0, nullptr, nullptr);
    // One cut comes from the direct leaf and one through the nested group; both copies raise the
    // same counter.
    EXPECT_EQ(cuts, 2);
    group.DrawTrackerOutline(nullptr, false, nullptr);
    EXPECT_EQ(outlines, 2);

    // A transparency group shows no outline of its pieces while it is dragged.
    EPicture transparent(EPicture::EvenOdd);
    Add(transparent, leaf);
    transparent.DrawTrackerOutline(nullptr, false, nullptr);
    // The total is still 2, so the transparency group added nothing to it.
    EXPECT_EQ(outlines, 2);
}

TEST_F(GroupTransform, FindsShadowsOnlyInPlainGroups)
{
    int unused = 0;
    CountingLeaf shadow;
    // Neither counter matters here, but the leaf's methods write through both pointers, so they
    // get a valid target.
    shadow.cuts = shadow.trackerOutlines = &unused;
    shadow.shadow = true;
    EPicture nested;
    Add(nested, shadow);
    EPicture group;
    Add(group, MakeSquare(0, 0, 10));
    EXPECT_FALSE(group.ContainsShadow());
    // The shadow sits one level down, so the answer can turn true only if the search enters nested
    // groups.
    Add(group, nested);
    EXPECT_TRUE(group.ContainsShadow());
    EPicture transparent(EPicture::EvenOdd);
    Add(transparent, shadow);
    EXPECT_FALSE(transparent.ContainsShadow());
}

TEST_F(GroupTransform, CommittingADistortionStartsAgainFromTheSavedState)
{
    auto group = TwoSquares();
    group->DistortCommit(0, 1); // nothing saved: nothing happens
    EXPECT_EQ(group->GetChildCount(), 2);

    group->DistortSaveState(0, 0, nullptr);
    group->GetChild(0)->Move(0, 0, 7000, 7000);
    // Committing first goes back to the saved geometry, which undoes the 7000-unit move, and then
    // saves again, in the children as well. The state therefore remains available for a further
    // commit.
    group->DistortCommit(0, 1);
    EXPECT_EQ(group->m_distortStart.size(), 1u);
    EXPECT_EQ(BoundsOf(*group->GetChild(0)), (IRect{0, 0, 100, 100}));
    EXPECT_EQ(group->GetChild(0)->m_distortStart.size(), 1u);
    EXPECT_EQ(BoundsOf(*group), (IRect{0, 0, 1200, 1200}));

    // Without a replacement this just drops the saved state, in the group and in its children.
    group->DistortReplace(nullptr);
    EXPECT_TRUE(group->m_distortStart.empty());
    EXPECT_TRUE(group->GetChild(0)->m_distortStart.empty());
}

} // namespace
