// The group element: construction, children, copies and the information block.

#include "GroupTestSupport.h"

#include "elements/CUndo.h"
#include "elements/EEllipse.h"
#include "elements/SGradient.h"
#include "platform/Errors.h"

namespace {

using GroupChildren = GroupSettings;

// A new group holds the non-empty defaults "UNKNOW" in text 1 and a single byte of value 1 in text
// 9, so code that looks for unset texts cannot test them for emptiness.
TEST_F(GroupChildren, StartsEmptyWithItsKindAndTheInformationDefaults)
{
    EPicture group(EPicture::EvenOdd);
    EXPECT_EQ(group.GetGroupKind(), 1);
    EXPECT_EQ(group.GetChildCount(), 0);
    EXPECT_EQ(group.m_elementKind, 3);
    EXPECT_TRUE(group.IsPicture());
    EXPECT_EQ(group.InfoText(1), "UNKNOW");
    EXPECT_EQ(group.InfoText(9), std::string(1, '\x01'));
    EXPECT_EQ(group.m_infoFlag, 1);
    EXPECT_EQ(group.m_machining.passes, 1);
    EXPECT_EQ(group.m_machining.numberTemplate, 0.0);

    // The corners arrive with the larger values first, 300, 200 before 100, 50, and the bounds
    // come out ordered with left below right and top below bottom.
    EPicture framed(300, 200, 100, 50, EPicture::Plain);
    EXPECT_EQ(framed.GetBoundRect(false), (IRect{100, 50, 300, 200}));
}

TEST_F(GroupChildren, ResetInfoRestoresOnlyTheTextsItOwns)
{
    EPicture group;
    // Each text gets a value with its own number in it, so a reset that touches the wrong index
    // shows up as a mismatch on that index.
    for (int n = 1; n <= 18; ++n)
        group.InfoText(n) = "t" + std::to_string(n);
    group.m_infoNumber = 7;
    group.m_infoValue = 2.5;
    group.m_infoFlag = 0;
    group.m_infoCount = 9;
    group.ResetInfo();
    EXPECT_EQ(group.m_infoNumber, 0);
    EXPECT_EQ(group.m_infoValue, 0.0);
    EXPECT_EQ(group.m_infoFlag, 1);
    EXPECT_EQ(group.m_infoCount, 0);
    // Texts 1 and 9 are in neither list because their defaults are not empty. These four go back
    // to empty, while the twelve below must survive the reset.
    for (int n : {2, 3, 4, 12})
        EXPECT_EQ(group.InfoText(n), "") << n;
    for (int n : {5, 6, 7, 8, 10, 11, 13, 14, 15, 16, 17, 18})
        EXPECT_EQ(group.InfoText(n), "t" + std::to_string(n)) << n;
}

TEST_F(GroupChildren, AddsDeselectedCopiesAndKeepsTheOriginals)
{
    EPicture group;
    auto path = MakeSquare(0, 0, 100);
    path->Select(true);
    group.AddChildCopy(*path, nullptr);
    ASSERT_EQ(group.GetChildCount(), 1);
    // The pointers must differ because the group owns a copy. Deselecting that copy must not reach
    // the caller's path, which stays selected.
    EXPECT_NE(group.GetChild(0), path.get());
    EXPECT_FALSE(group.GetChild(0)->IsSelected());
    EXPECT_TRUE(path->IsSelected());
}

// An ellipse changes its type on the way into a group, so code that walks the children meets a
// path here. Pen, brush and the gradient rectangle with its flag have to be carried over one by
// one, and a field left out would change the look.
TEST_F(GroupChildren, CopiesAnEllipseAsAPathOfTheSameLook)
{
    EEllipse ellipse(0, 0, 2000, 1000);
    ellipse.m_pen = {plat::gdi::pen::Solid, 40, 0, 0x0000FF};
    ellipse.m_brush = {plat::gdi::brush::Solid, 0x00FF00, 0};
    ellipse.m_useGradientRect = 1;
    ellipse.m_gradientRect = {1, 2, 3, 4};
    EPicture group;
    group.AddChildCopy(ellipse, nullptr);
    ASSERT_EQ(group.GetChildCount(), 1);
    SElem& child = *group.GetChild(0);
    EXPECT_TRUE(child.IsPath());
    EXPECT_EQ(child.GetPenColor(), 0x0000FFu);
    // The width stays 40 because no scale applies: the copy is made without a view.
    EXPECT_EQ(child.GetPenWidth(), 40);
    EXPECT_EQ(child.GetBrushColor(), 0x00FF00u);
    auto& shape = static_cast<EShape&>(child);
    EXPECT_EQ(shape.m_useGradientRect, 1);
    EXPECT_EQ(shape.m_gradientRect, (IRect{1, 2, 3, 4}));
}

TEST_F(GroupChildren, AppendsTheOutlineInClientPixelsOnlyForTransparencyGroupsWithAView)
{
    ScaledView view(10.0);
    auto square = MakeSquare(0, 0, 100); // client x 0..10, y 991..1001
    EPicture plain;
    plain.AddChildCopy(*square, &view);
    EXPECT_TRUE(plain.m_outlinePoints.empty());

    EPicture transparent(EPicture::EvenOdd);
    // Without a view there is no scale to convert with, so the child is added but leaves no
    // outline. The group therefore ends with two children and one outline, and the two lists
    // cannot be matched by index.
    transparent.AddChildCopy(*square, nullptr);
    EXPECT_TRUE(transparent.m_outlinePoints.empty());
    transparent.AddChildCopy(*square, &view);
    // At 10 units per pixel the side of 100 becomes 10 pixels, and y runs downwards from 1001. The
    // start corner stands once at the front and twice at the end, which makes the count 6 for four
    // corners.
    const PointList expected{{0, 1001}, {10, 1001}, {10, 991}, {0, 991}, {0, 1001}, {0, 1001}};
    EXPECT_EQ(transparent.m_outlinePoints, expected);
    EXPECT_EQ(transparent.m_outlineCounts, std::vector<int32_t>{6});
}

TEST_F(GroupChildren, GivesChildrenByIndexAndRefusesNegativeIndices)
{
    EPicture group;
    Add(group, MakeSquare(0, 0, 10));
    Add(group, MakeSquare(0, 0, 20));
    EXPECT_NE(group.GetChild(1), nullptr);
    // An index equal to the count is an ordinary miss and gives null, for reading and for removing
    // alike. Only a negative index throws.
    EXPECT_EQ(group.GetChild(2), nullptr);
    EXPECT_EQ(group.GetLastChild(), group.GetChild(1));
    EXPECT_THROW(group.GetChild(-1), plat::InvalidArgException);
    EXPECT_THROW(group.RemoveChildAt(-1), plat::InvalidArgException);
    EXPECT_EQ(group.RemoveChildAt(2), nullptr);
}

TEST_F(GroupChildren, RemovingAChildHandsItOverAndShrinksTheGroup)
{
    EPicture group;
    Add(group, MakeSquare(0, 0, 100));
    Add(group, MakeSquare(500, 500, 100));
    EPicture nested;
    Add(nested, MakeSquare(0, 0, 10));
    Add(group, nested);
    group.Recalc(0);
    // The flag is set on the direct children that are shapes; the cast gives null for the others,
    // which are skipped. It is set after Recalc and just before the removal, so that the checks
    // below see what the removal does to it.
    for (auto& child : group.m_children)
        if (auto* shape = dynamic_cast<EShape*>(child.get()))
            shape->m_useGradientRect = 1;
    EXPECT_EQ(group.GetBoundRect(false), (IRect{0, 0, 600, 600}));

    std::unique_ptr<SElem> removed = group.RemoveChildAt(1);
    ASSERT_NE(removed, nullptr);
    // The removed shape loses its use of the shared gradient rectangle, since it no longer lies in
    // the group. The sibling that stays keeps its flag at 1.
    EXPECT_EQ(static_cast<EShape&>(*removed).m_useGradientRect, 0);
    EXPECT_EQ(group.GetChildCount(), 2);
    // The bounds shrink from 600 to 100 without a call to Recalc here, so the removal itself has
    // to bring them up to date.
    EXPECT_EQ(group.GetBoundRect(false), (IRect{0, 0, 100, 100}));
    EXPECT_EQ(static_cast<EShape&>(*group.GetChild(0)).m_useGradientRect, 1);
}

TEST_F(GroupChildren, DeletesOnlyItsOwnChildren)
{
    EPicture group;
    Add(group, MakeSquare(0, 0, 10));
    auto stranger = MakeSquare(0, 0, 10);
    // The stranger is still owned by its unique_ptr. If the group deleted it too, it would be
    // freed twice, so the group must first find the pointer among its children.
    group.DeleteChild(stranger.get());
    EXPECT_EQ(group.GetChildCount(), 1);
    group.DeleteChild(group.GetChild(0));
    EXPECT_EQ(group.GetChildCount(), 0);
}

TEST_F(GroupChildren, RemovesAllChildrenOrHandsThemBack)
{
    EPicture group;
    Add(group, MakeSquare(0, 0, 10));
    Add(group, MakeSquare(0, 0, 20));
    // The address is kept to prove that the very same object is handed back, in its old order, and
    // not a copy of it.
    SElem* second = group.GetChild(1);
    SElem::ElemList handed = group.RemoveChildren(false);
    EXPECT_EQ(group.GetChildCount(), 0);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1].get(), second);

    Add(group, MakeSquare(0, 0, 10));
    // With true the children are destroyed and the returned list is empty; with false, as above,
    // the caller becomes their owner.
    EXPECT_TRUE(group.RemoveChildren(true).empty());
    EXPECT_EQ(group.GetChildCount(), 0);
}

// Groups themselves do not count, and an empty one adds 0. The inner group gives 0 + 1 + 1 = 2,
// and the outer one adds its own square to reach 3.
TEST_F(GroupChildren, CountsTheLeavesOfTheWholeTree)
{
    EPicture group;
    EPicture empty;
    Add(group, empty);
    Add(group, MakeSquare(0, 0, 10));
    Add(group, MakeSquare(0, 0, 20));
    EXPECT_EQ(group.CountChildrenDeep(), 2);

    EPicture outer;
    Add(outer, group);
    Add(outer, MakeSquare(0, 0, 5));
    EXPECT_EQ(outer.CountChildrenDeep(), 3);
}

// A child replaces the best so far only if it is both narrower and lower. From 10 x 10, the child
// of 5 x 20 is narrower but higher and is passed over, then 4 x 4 wins. Without children the
// result is a zero rectangle.
TEST_F(GroupChildren, FindsTheLeafSmallerInBothDirections)
{
    struct Case {
        std::vector<ISize> sizes; // width x height of each child, in order
        ISize expected;
    } cases[] = {
        {{{10, 10}, {5, 20}, {4, 4}}, {4, 4}},
        {{{10, 10}, {5, 20}}, {10, 10}},
        {{}, {0, 0}},
    };
    for (const Case& c : cases) {
        EPicture group;
        for (ISize s : c.sizes) {
            // A diagonal from the origin has bounds exactly as wide and as high as the wanted
            // size.
            auto path = MakePolyline({{0, 0}, {s.cx, s.cy}});
            path->Recalc(0);
            Add(group, std::move(path));
        }
        const IRect r = group.FindSmallestChildRect();
        EXPECT_EQ(r.Width(), c.expected.cx);
        EXPECT_EQ(r.Height(), c.expected.cy);
    }

    // A nested group offers its own smallest leaf; an empty one offers nothing.
    EPicture nested;
    auto tiny = MakePolyline({{0, 0}, {3, 3}});
    tiny->Recalc(0);
    Add(nested, std::move(tiny));
    EPicture group;
    EPicture empty;
    // The empty group comes first on purpose: if its zero rectangle counted, nothing after it
    // could be smaller and the answer would be 0 instead of 3.
    Add(group, empty);
    Add(group, MakeSquare(0, 0, 100));
    Add(group, nested);
    const IRect r = group.FindSmallestChildRect();
    EXPECT_EQ(r.Width(), 3);
}

// A group of kind 0 refuses every kind asked of it here, while kinds 1 and 2 may change, even down
// to 0. HasGroupKind is true just for kinds above 0.
TEST_F(GroupChildren, KindChangesOnlyForTransparencyGroups)
{
    struct Case {
        int32_t start, asked, expected;
    } cases[] = {{0, 2, 0}, {0, 1, 0}, {1, 2, 2}, {2, 0, 0}, {2, 1, 1}};
    for (const Case& c : cases) {
        EPicture group(c.start);
        group.SetGroupKind(c.asked);
        EXPECT_EQ(group.GetGroupKind(), c.expected) << c.start << " -> " << c.asked;
        EXPECT_EQ(group.HasGroupKind(), c.expected > 0);
    }
}

TEST_F(GroupChildren, CloneCopiesTheTreeAndLeavesTheOriginalAsItWas)
{
    EPicture group(EPicture::NonZero);
    EEllipse circleLike(0, 0, 1000, 1000);
    Add(group, circleLike);
    Add(group, MakeSquare(2000, 0, 500));
    group.Recalc(0);
    // Only the group is marked deleted, and its child is set to 0 further down, so a 1 on the
    // copied child can only have come from the group.
    group.m_deleted = 1;
    group.m_tag2 = 42;
    group.m_undoLevel = 5;
    group.m_undoAction = 2627;
    group.m_lineCap = 0x200;
    group.m_machining.engraveDepth = 3.0;
    group.m_machining.numberTemplate = 1.0;
    group.InfoText(11) = "eleven";
    group.InfoText(3) = "three";
    group.InfoText(12) = "twelve";
    group.m_infoNumber = 8;
    group.m_infoCount = 4;
    SElem& original = *group.GetChild(1);
    // The history entries hang on the child of the source. The copy must start without them, and
    // the source must still have them afterwards.
    original.m_undoList.push_back(std::make_unique<CUndo>());
    original.m_redoList.push_back(std::make_unique<CUndo>());
    original.m_deleted = 0;

    std::unique_ptr<SElem> cloned = group.Clone();
    auto& copy = static_cast<EPicture&>(*cloned);
    EXPECT_EQ(copy.GetGroupKind(), 2);
    EXPECT_EQ(copy.GetChildCount(), 2);
    EXPECT_TRUE(copy.GetChild(0)->IsPath());
    EXPECT_NE(copy.GetChild(1), &original);
    EXPECT_EQ(copy.GetBoundRect(false), group.GetBoundRect(false));
    EXPECT_EQ(copy.m_deleted, 1);
    // The deleted flag and the line cap are handed down from the group to the copied children,
    // over the child's own values.
    EXPECT_EQ(copy.GetChild(1)->m_deleted, 1);
    EXPECT_TRUE(copy.GetChild(1)->m_undoList.empty());
    EXPECT_EQ(copy.m_tag2, 42);
    EXPECT_EQ(copy.m_undoLevel, 0);
    EXPECT_EQ(copy.m_undoAction, 0);
    EXPECT_EQ(copy.GetLineCap(), 0x200);
    EXPECT_EQ(copy.GetChild(1)->GetLineCap(), 0x200);
    // The machining values are cleared to zero and not set to the defaults of a new group. Of the
    // information block, texts 3 and 11 and the number travel along, but text 12 and the count do
    // not.
    EXPECT_EQ(copy.m_machining.engraveDepth, 0.0);
    EXPECT_EQ(copy.m_machining.numberTemplate, 0.0);
    EXPECT_EQ(copy.InfoText(11), "eleven");
    EXPECT_EQ(copy.InfoText(3), "three");
    EXPECT_EQ(copy.InfoText(12), "");
    EXPECT_EQ(copy.m_infoNumber, 8);
    EXPECT_EQ(copy.m_infoCount, 0);
    EXPECT_FALSE(copy.IsSelected());

    // Cloning is read-only for the source.
    EXPECT_EQ(original.m_undoList.size(), 1u);
    EXPECT_EQ(original.m_redoList.size(), 1u);
    EXPECT_EQ(original.m_deleted, 0);
    EXPECT_TRUE(group.GetChild(0)->IsPath());
}

TEST_F(GroupChildren, CopyFromTakesTheOtherGroupsChildrenKindAndBounds)
{
    EPicture source(EPicture::EvenOdd);
    Add(source, MakeSquare(0, 0, 100));
    Add(source, MakeSquare(50, 50, 100));
    source.Recalc(0);
    source.InfoText(11) = "x";
    source.InfoText(2) = "not copied";
    source.m_deleted = 1;

    EPicture target;
    // This child at 900 must vanish: had it stayed, the count would be 3 and the bounds would
    // reach 910 instead of 150.
    Add(target, MakeSquare(900, 900, 10));
    target.m_outlinePoints = {{1, 1}};
    target.m_outlineCounts = {1};
    target.m_machining.engraveDepth = 2.0;
    target.CopyFrom(source);
    EXPECT_EQ(target.GetGroupKind(), 1);
    EXPECT_EQ(target.GetChildCount(), 2);
    EXPECT_EQ(target.GetBoundRect(false), (IRect{0, 0, 150, 150}));
    EXPECT_EQ(target.InfoText(11), "x");
    EXPECT_EQ(target.InfoText(2), "");
    EXPECT_EQ(target.m_deleted, 1);
    EXPECT_EQ(target.m_machining.engraveDepth, 0.0);
    // The outline is left alone although the children it belonged to are gone, so a caller cannot
    // take it as the outline of the new children.
    EXPECT_EQ(target.m_outlinePoints, (PointList{{1, 1}}));
    EXPECT_EQ(source.GetChildCount(), 2);
}

TEST_F(GroupChildren, MergesCompoundPathsOnlyIntoATransparencyGroupWithChildren)
{
    EPicture compound;
    Add(compound, MakeSquare(0, 0, 10));
    Add(compound, MakeSquare(100, 0, 10));
    EPicture withNested;
    Add(withNested, compound);

    EPicture plain;
    Add(plain, MakeSquare(0, 0, 5));
    EXPECT_FALSE(plain.AppendChildCopiesFrom(compound));
    EPicture emptyTransparent(EPicture::EvenOdd);
    EXPECT_FALSE(emptyTransparent.AppendChildCopiesFrom(compound));

    EPicture transparent(EPicture::NonZero);
    Add(transparent, MakeSquare(0, 0, 5));
    // One nested group in the source is enough to refuse it, and the refusal must come before
    // anything is copied: the count stays at 1.
    EXPECT_FALSE(transparent.AppendChildCopiesFrom(withNested));
    EXPECT_EQ(transparent.GetChildCount(), 1);
    EXPECT_TRUE(transparent.AppendChildCopiesFrom(compound));
    EXPECT_EQ(transparent.GetChildCount(), 3);
    EXPECT_EQ(transparent.GetBoundRect(false), (IRect{0, 0, 110, 10}));
    // Source and target are the same list here, which grows while it is read. The number to copy
    // has to be fixed beforehand, so that 3 children become 6 and the loop ends.
    EXPECT_TRUE(transparent.AppendChildCopiesFrom(transparent));
    EXPECT_EQ(transparent.GetChildCount(), 6);
}

TEST_F(GroupChildren, SetSchemaStampsTheClassesOfTheWholeTree)
{
    EPicture nested;
    Add(nested, MakeSquare(0, 0, 10));
    EPicture group;
    Add(group, nested);
    // The schema lives in static class records shared by the whole program, not in the elements.
    // The old value is kept and put back at the end, or later tests would run with schema 90.
    const uint32_t before = EPath::StaticClassInfo().schema;
    group.SetSchema(90 | plat::VersionableSchema);
    // FileSchema gives the plain number 90, without the versionable flag that was combined with it
    // above.
    EXPECT_EQ(EPicture::StaticClassInfo().FileSchema(), 90);
    EXPECT_EQ(EPath::StaticClassInfo().FileSchema(), 90);
    group.SetSchema(before);
    EXPECT_EQ(EPath::StaticClassInfo().schema, before);
}

TEST_F(GroupChildren, AnswersItsSmallQuestions)
{
    EPicture group;
    EXPECT_FALSE(group.IsPointInside(0, 0));
    EXPECT_EQ(group.GetPlaceableCount(), 0);
    EXPECT_TRUE(group.IsSameKind(&group));
    auto path = MakeSquare(0, 0, 10);
    // This question has to come before the path is moved into the group, because the pointer is
    // null after the move.
    EXPECT_FALSE(group.IsSameKind(path.get()));
    Add(group, std::move(path));
    EXPECT_EQ(group.GetPlaceableCount(), 1);
    EXPECT_EQ(group.PurgeNestedGroups(), 1);
    EXPECT_TRUE(group.HasNoNestedGroups());
}

} // namespace
