// What every element answers through the element base: selection, hit tests, bounds, moves
// and scaling, alignment, attributes, the non-printable marker and the output helpers.

#include "elements/RecordCodes.h"
#include "support/FixedViewMapping.h"

#include "colours/elements/PenBrushInfo.h"
#include "elements/SElem.h"
#include "geometry/Matrice.h"
#include "geometry/Units.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/imaging/Bitmap.h"
#include "settings/ModelSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A view at one document unit per pixel, origin (0, 0), 1000 pixels high: client y of a
// document y is 1001 - y.
struct UnitView : FixedViewMapping {
    UnitView() : FixedViewMapping(1.0, 1000, 1000) {}
};

// Writes the field directly, past the setters that normalise, and returns the element so that a
// call can be chained to it.
SElem& WithBounds(SElem& e, IRect bounds)
{
    e.m_bounds = bounds;
    return e;
}

TEST(SElemSelection, HitTestReaches10PixelsOutsideTheBounds)
{
    UnitView view;
    SElem e;
    WithBounds(e, {100, 100, 200, 200}); // client x 100..200, y 801..901
    const struct {
        // The widened area includes its left and upper edges but not the opposite ones: x from 90
        // to 209 and y from 791 to 910 hit, 210 and 911 miss.
        int32_t x, y;
        bool hit;
    } cases[] = {{150, 850, true}, {90, 850, true},   {89, 850, false}, {209, 850, true}, {210, 850, false},
                 {150, 791, true}, {150, 790, false}, {150, 910, true}, {150, 911, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(e.HitTest(&view, c.x, c.y, 0), c.hit) << c.x << "," << c.y;
        // A miss also deselects. The same element runs through all the cases, so a selection left
        // over from the hit before would show here.
        EXPECT_EQ(e.SelectIfHit(&view, c.x, c.y, 0), c.hit);
        EXPECT_EQ(e.IsSelected(), c.hit);
    }
    // ContainsPoint has no margin: x = 100 is inside, while 99 and the right edge 200 are not.
    EXPECT_TRUE(e.ContainsPoint(&view, 100, 801));
    EXPECT_FALSE(e.ContainsPoint(&view, 99, 850));
    EXPECT_FALSE(e.ContainsPoint(&view, 200, 850));
}

TEST(SElemSelection, LockedElementIsNeverHitOrSelected)
{
    UnitView view;
    SElem e;
    WithBounds(e, {100, 100, 200, 200});
    e.SetLocked(true);
    EXPECT_TRUE(e.IsLocked());
    EXPECT_FALSE(e.HitTest(&view, 150, 850, 0));
    EXPECT_FALSE(e.ContainsPoint(&view, 150, 850));
    // Set directly, since Select refuses a locked element. This checks that a selection already
    // present is cleared, even with a rectangle that covers the element.
    e.m_selected = 1;
    EXPECT_FALSE(e.SelectIfInRect(&view, {0, 0, 1000, 1000}));
    EXPECT_FALSE(e.IsSelected());
    e.Select(true);
    EXPECT_FALSE(e.IsSelected());
    EXPECT_EQ(e.GetIfSelected(), nullptr);
}

TEST(SElemSelection, SelectIfInRectWantsBothCornersInside)
{
    UnitView view;
    SElem e;
    WithBounds(e, {100, 100, 200, 200});
    // In client pixels the element spans x 100 to 200 and y 801 to 901. Both corners must lie
    // inside a rectangle whose right edge is excluded, so 201 is the smallest right edge that
    // selects it.
    const struct {
        IRect rect;
        bool selected;
    } cases[] = {{{0, 0, 1000, 1000}, true},
                 {{1000, 1000, 0, 0}, true}, // normalised first
                 {{100, 801, 201, 902}, true},
                 {{100, 801, 200, 902}, false}, // right edge excluded
                 {{150, 0, 1000, 1000}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(e.SelectIfInRect(&view, c.rect), c.selected);
        EXPECT_EQ(e.IsSelected(), c.selected);
    }
    // The last case missed and so left the element unselected.
    EXPECT_EQ(e.GetIfSelected(), nullptr);
    e.Select(true);
    EXPECT_EQ(e.GetIfSelected(), &e);
    e.Deselect();
    EXPECT_FALSE(e.IsSelectedIn(nullptr));
}

TEST(SElemAttributes, CapJoinAndMiterFallBackToValidValues)
{
    // Each value goes to both setters, so a valid cap is also tried as a join and the reverse.
    // What is not valid for the property becomes 0: 0x100 stays as a cap but gives join 0, and 7
    // gives 0 for both.
    const struct {
        int32_t stored, cap, join;
    } cases[] = {{0, 0, 0},           {0x100, 0x100, 0},   {0x200, 0x200, 0},
                 {0x1000, 0, 0x1000}, {0x2000, 0, 0x2000}, {7, 0, 0}};
    for (const auto& c : cases) {
        SElem e;
        e.SetLineCap(c.stored);
        e.SetLineJoin(c.stored);
        EXPECT_EQ(e.GetLineCap(), c.cap) << c.stored;
        EXPECT_EQ(e.GetLineJoin(), c.join) << c.stored;
        // The field itself holds the fallback too, not only the value returned.
        EXPECT_EQ(e.m_lineCap, c.cap);
        EXPECT_EQ(e.m_lineJoin, c.join);
    }
    SElem e;
    // A negative limit comes back as 1, while 3.5 is kept as given.
    e.SetMiterLimit(-2.0f);
    EXPECT_EQ(e.GetMiterLimit(), 1.0f);
    e.SetMiterLimit(3.5f);
    EXPECT_EQ(e.GetMiterLimit(), 3.5f);
}

TEST(SElemAttributes, EngraveDepthOfTheBaseIsAlwaysZeroAndOnePass)
{
    SElem e;
    // The base stores depth and passes in its machining data, but its getter does not read them
    // back: it answers depth 0 and one pass whatever was set.
    e.SetEngraveDepth({2.5, 4, 0});
    EXPECT_EQ(e.m_machining.engraveDepth, 2.5);
    EXPECT_EQ(e.m_machining.passes, 4);
    const EngraveDepth got = e.GetEngraveDepth();
    EXPECT_EQ(got.depth, 0.0);
    EXPECT_EQ(got.passes, 1);
}

TEST(SElemAttributes, NumberTemplateMarkerIsExactlyOne)
{
    SElem e;
    EXPECT_FALSE(e.IsNumberTemplate());
    e.SetNumberTemplate(true);
    EXPECT_TRUE(e.IsNumberTemplate());
    // Passing false does not take the marker away; once set, it stays set through this method.
    e.SetNumberTemplate(false);
    EXPECT_TRUE(e.IsNumberTemplate());
    // The marker is a double compared for exact equality, so a value only just above 1 does not
    // count.
    e.m_machining.numberTemplate = 1.0000001;
    EXPECT_FALSE(e.IsNumberTemplate());
}

TEST(SElemAttributes, ConstructionAndResetDefaults)
{
    SElem e;
    EXPECT_EQ(e.m_tag, 0);
    EXPECT_EQ(e.m_tag2, -1);
    EXPECT_EQ(e.m_schemaRead, 105);
    EXPECT_EQ(e.m_printable, 1);
    EXPECT_EQ(e.m_selectionSet, 1);
    EXPECT_EQ(e.m_closed, 1);
    EXPECT_EQ(e.m_recordVersion, 2);
    EXPECT_EQ(e.m_miterLimit, 10.0f);
    EXPECT_EQ(e.m_bounds, IRect{});
    e.m_tag = 5;
    e.m_deleted = 1;
    e.m_printable = 0;
    e.m_bounds = {1, 2, 3, 4};
    // A reset is not a return to the constructed state: the tag becomes -1, where construction
    // gives 0, and m_printable and the bounds keep their values.
    e.ResetAttributes();
    EXPECT_EQ(e.m_tag, -1);
    EXPECT_EQ(e.m_deleted, 0);
    EXPECT_EQ(e.m_printable, 0);
    EXPECT_EQ(e.m_bounds, (IRect{1, 2, 3, 4}));
}

TEST(SElemAttributes, BaseHasNoPenOrBrushOfItsOwn)
{
    SElem e;
    // The base has nowhere to keep a pen colour, so the call has no effect and the query still
    // reports 0.
    e.SetPenColor(0x123456, 0);
    PenBrushInfo info;
    // Preset to a value the call would not give, so that the 3 expected below must have been
    // written by it.
    info.brushHatch = -1;
    EXPECT_TRUE(e.GetPenBrushInfo(info));
    EXPECT_EQ(info.penColor, 0u);
    EXPECT_EQ(info.penStyle, 0u);
    EXPECT_EQ(info.brushStyle, 0u);
    EXPECT_EQ(info.penWidth, 0);
    EXPECT_EQ(info.brushColor, 0xFFFFFFu);
    EXPECT_EQ(info.brushHatch, 3);
    EXPECT_TRUE(e.IsFilled());
    EXPECT_FALSE(e.IsPenNull());
}

// ---- Bounds and transforms ------------------------------------------------------------------

TEST(SElemTransforms, ResizeToRectDeletesOnlyWhenBothSidesAreBelowFiveUnits)
{
    // Sides are compared by their size: {10, 10, 6, 6} has sides of -4 and counts as 4 by 4. A
    // side of exactly 5 is enough to keep the element.
    const struct {
        IRect rect;
        bool deleted;
    } cases[] = {{{0, 0, 4, 4}, true},
                 {{0, 0, 4, 10}, false},
                 {{0, 0, 10, 4}, false},
                 {{10, 10, 6, 6}, true},
                 {{0, 0, 5, 4}, false}};
    for (const auto& c : cases) {
        SElem e;
        e.ResizeToRect(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, 1.0, 1.0, 0);
        EXPECT_EQ(e.m_deleted != 0, c.deleted);
        // The bounds come out in order even for the reversed rectangle and for an element marked
        // deleted.
        EXPECT_LE(e.m_bounds.left, e.m_bounds.right);
        EXPECT_LE(e.m_bounds.top, e.m_bounds.bottom);
    }
}

TEST(SElemTransforms, ScaleAboutTruncatesAndNormalises)
{
    // The factor -1 maps 10..30 to -10..-30, which has to be swapped. About (10, 20) the right
    // edge becomes 10 + 2 * 20 = 50. Halving 31 and 41 gives 15.5 and 20.5, truncated to 15 and
    // 20.
    const struct {
        IRect bounds;
        int32_t cx, cy;
        double factor;
        IRect expected;
    } cases[] = {
        {{10, 20, 30, 40}, 0, 0, -1.0, {-30, -40, -10, -20}},
        {{10, 20, 30, 40}, 10, 20, 2.0, {10, 20, 50, 60}},
        {{10, 20, 31, 41}, 0, 0, 0.5, {5, 10, 15, 20}},
    };
    for (const auto& c : cases) {
        SElem e;
        WithBounds(e, c.bounds).ScaleAbout(c.cx, c.cy, c.factor, 0);
        EXPECT_EQ(e.m_bounds, c.expected);
    }
}

TEST(SElemTransforms, BoundsAreKeptNormalised)
{
    SElem e;
    e.SetBoundRect({30, 40, 10, 20});
    EXPECT_EQ(e.m_bounds, (IRect{10, 20, 30, 40}));
    // Despite its name, the raw setter puts the edges in order as well.
    e.SetBoundRectRaw(5, 6, 1, 2);
    EXPECT_EQ(e.m_bounds, (IRect{1, 2, 5, 6}));
    // Only a direct write can leave the edges reversed. GetBoundRect(true) returns them in order
    // and also corrects the stored field, on which the calls below rely.
    e.m_bounds = {9, 9, 1, 1};
    EXPECT_EQ(e.GetBoundRect(true), (IRect{1, 1, 9, 9}));
    EXPECT_EQ(e.m_bounds, (IRect{1, 1, 9, 9}));
    EXPECT_EQ(e.GetExtent(0, false), (IRect{1, 1, 9, 9}));
    EXPECT_EQ(e.GetAnchorPoint(), (IPoint{9, 9}));
    e.ClearBoundRect();
    EXPECT_EQ(e.m_bounds, IRect{});
}

TEST(SElemTransforms, AlignmentsMoveOneEdgeOrCentre)
{
    // The element is 20 wide and 40 high, so centring on 1000 leaves 10 or 20 on each side. With y
    // growing upward the lower edge is the field named top: AlignBottom(0) sets top to 0, and
    // AlignTop(0) sets bottom to 0.
    const struct {
        const char* what;
        std::function<void(SElem&)> align;
        IRect expected;
    } cases[] = {
        {"centre x", [](SElem& e) { e.AlignCenterX(1000); }, {990, 100, 1010, 140}},
        {"centre y", [](SElem& e) { e.AlignCenterY(1000); }, {0, 980, 20, 1020}},
        {"left", [](SElem& e) { e.AlignLeft(-50); }, {-50, 100, -30, 140}},
        {"right", [](SElem& e) { e.AlignRight(-50); }, {-70, 100, -50, 140}},
        {"lower edge", [](SElem& e) { e.AlignBottom(0); }, {0, 0, 20, 40}},
        {"upper edge", [](SElem& e) { e.AlignTop(0); }, {0, -40, 20, 0}},
    };
    for (const auto& c : cases) {
        SElem e;
        WithBounds(e, {0, 100, 20, 140});
        c.align(e);
        EXPECT_EQ(e.m_bounds, c.expected) << c.what;
    }
}

TEST(SElemTransforms, MoveOffsetsTheBounds)
{
    SElem e;
    // Only the difference between the two points matters: (1005 - 5, -5 - 5) = (1000, -10).
    WithBounds(e, {0, 0, 10, 10}).Move(5, 5, 1005, -5);
    EXPECT_EQ(e.m_bounds, (IRect{1000, -10, 1010, 0}));
}

TEST(SElemTransforms, IsOpenPathOnlyForPaths)
{
    SElem e;
    // Even with the closed flag at 0 the base says no, as an open path has to be a path in the
    // first place.
    e.m_closed = 0;
    EXPECT_FALSE(e.IsOpenPath());
}

// ---- Distortion working copies ---------------------------------------------------------------

TEST(SElemDistortion, ClearStatesKeepsTheStartingStatesUnlessAskedToo)
{
    SElem e;
    // The copy holds a copy of its own, so clearing has to cope with more than one level.
    auto nested = std::make_unique<SElem>();
    nested->m_distorted.push_back(std::make_unique<SElem>());
    SElem* nestedRaw = nested.get();
    e.m_distorted.push_back(std::move(nested));
    e.m_distortReference.push_back(std::make_unique<SElem>());
    e.m_distortStart.push_back(std::make_unique<SElem>());
    (void)nestedRaw;
    // With false the working and reference copies go but the starting states stay; only true
    // releases those too.
    e.DistortClearStates(false);
    EXPECT_TRUE(e.m_distorted.empty());
    EXPECT_TRUE(e.m_distortReference.empty());
    EXPECT_EQ(e.m_distortStart.size(), 1u);
    e.DistortClearStates(true);
    EXPECT_TRUE(e.m_distortStart.empty());
}

// ---- Drawing and output ------------------------------------------------------------------

TEST(SElemDrawing, InvalidatesItsBoundsWidenedBy10Pixels)
{
    UnitView view;
    SElem e;
    WithBounds(e, {100, 100, 200, 200}).InvalidateIn(&view);
    // The bounds are x 100 to 200 and y 801 to 901 in client pixels, and 10 are added on every
    // side.
    EXPECT_EQ(view.GetPendingRepaint(), (IRect{90, 791, 210, 911}));
    // Stops the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(view.repaints.empty());
    EXPECT_TRUE(view.repaints.back().erase);
}

// The marker covers the square that the element's size allows at its upper-left corner, at
// most 64 pixels wide; printable elements draw nothing.
TEST(SElemDrawing, NonPrintableMarkerSquare)
{
    const plat::gdi::Color background = plat::gdi::MakeColor(0, 0, 255);
    const struct {
        IRect bounds;
        double scale;
        bool printable;
        IRect expected; // client pixels, right and bottom excluded; empty: nothing drawn
    } cases[] = {
        // 1000 units wide, 20000 high: a 1000-unit square, 10 pixels at 100 units per pixel.
        {{0, 0, 1000, 20000}, 100.0, false, {0, 1, 10, 11}},
        // Large element: 6400 units = 64 pixels.
        {{0, 0, 20000, 20000}, 100.0, false, {0, 1, 64, 65}},
        // Wider than 64 pixels at this zoom: 64 pixels from the upper-left corner.
        {{0, 0, 20000, 20000}, 10.0, false, {0, 1, 64, 65}},
        {{0, 0, 20000, 20000}, 100.0, true, {}},
    };
    for (const auto& c : cases) {
        FixedViewMapping view;
        view.SetClientSize(200, 200);
        view.scaleX = view.scaleY = c.scale;
        // Puts the element's upper edge at the top of the 200-pixel client area whatever the
        // scale. The mapping adds one pixel, hence row 1 in the expected squares.
        view.originY = c.bounds.bottom - static_cast<int32_t>(200 * c.scale);
        auto dc = plat::gdi::DC::CreateRaster(200, 200, background);
        SElem e;
        WithBounds(e, c.bounds);
        e.m_printable = c.printable ? 1 : 0;
        e.Draw(&view, dc.get(), IRect{}, plat::gdi::rop::CopyPen);
        // The marker ends at column 64 and row 65 at most, so a 100 by 100 corner of the picture
        // is enough to see any excess.
        for (int32_t y = 0; y < 100; ++y)
            for (int32_t x = 0; x < 100; ++x) {
                const bool inside = x >= c.expected.left && x < c.expected.right && y >= c.expected.top &&
                                    y < c.expected.bottom;
                // A pixel counts as drawn when it differs from the blue background, so the
                // marker's own colours don't matter. The assertion ends the test at the first
                // wrong pixel instead of reporting thousands.
                ASSERT_EQ(dc->GetPixel(x, y) != background, inside) << x << "," << y;
            }
    }
}

TEST(SElemDrawing, TrackerPreviewDrawsTheTransformedBoundsInTheActiveView)
{
    SElem e;
    WithBounds(e, {100, 100, 200, 300});
    Matrice m;
    m.SetIdentity();
    m.m02 = 50;
    plat::gdi::RecordingDC dc;
    {
        // Without an active view there is no mapping to client pixels, so nothing is drawn. The
        // braces end this scope before the next view is made active.
        ActiveViewMappingScope none(nullptr);
        e.DrawTrackerPreview(&dc, m, 0, 0, 0, 0);
        EXPECT_TRUE(dc.CallsNamed("Rectangle").empty());
    }

    UnitView view;
    ActiveViewMappingScope active(&view);
    e.DrawTrackerPreview(&dc, m, 0, 0, 0, 0);
    const auto calls = dc.CallsNamed("Rectangle");
    ASSERT_EQ(calls.size(), 1u);
    // The matrix shifts x by 50, giving 150 and 250. The y values 100 and 300 map to 901 and 701,
    // and they are passed on in that order without being normalised.
    EXPECT_EQ(calls[0].arguments, "150,901,250,701");
}

TEST(SElemOutput, RenderToBitmapMakesABlack24BitPicture)
{
    SElem e;
    plat::imaging::Bitmap bitmap;
    // The size comes from the second rectangle, 40 - 10 by 30 - 20, not from the first. The base
    // draws nothing into the picture, so it stays black although white is passed.
    ASSERT_TRUE(e.RenderToBitmap(bitmap, 0xFFFFFF, {0, 0, 1, 1}, {10, 20, 40, 30}, 0, 0, 0, nullptr));
    EXPECT_TRUE(plat::imaging::IsAllocated(bitmap));
    EXPECT_EQ(bitmap.width, 30);
    EXPECT_EQ(bitmap.height, 10);
    EXPECT_EQ(bitmap.bitsPerPixel, 24);
    EXPECT_EQ(bitmap.GetPixelColor(5, 5), 0u);

    plat::imaging::Bitmap empty;
    // An empty rectangle is refused before any pixels are allocated.
    EXPECT_FALSE(e.RenderToBitmap(empty, 0, {}, {0, 0, 0, 0}, 0, 0, 0, nullptr));
    EXPECT_FALSE(plat::imaging::IsAllocated(empty));
}

TEST(SElemOutput, DescribesSelectionPrintingAndBounds)
{
    const ScopedGeometrySettings unit;
    ScopedSettings settings;
    EditGeometrySettings().MeasureUnit = 5; // mm
    EditSettings().displayPrecision = 1;
    FixedViewMapping view;
    SElem e;
    WithBounds(e, {10000, 5000, 25000, 20000});
    // The description is appended, so a line already in the list must survive in front.
    std::vector<std::string> lines{"before"};
    e.GetDescription(&view, lines);
    // At 10000 units to the inch, 10000 gives 25.4 mm and 5000 gives 12.7 mm. The upper edge,
    // Dessus, is the larger y, 20000 or 50.8 mm, which is held in the field named bottom.
    const std::vector<std::string> expected = {
        "before",
        "Sélectionné.",
        "Impression permise.",
        " --Bound-- ",
        "Gauche ------------>25.4 ",
        "Dessus ------------->50.8 ",
        "Droite --------------->63.5 ",
        "Dessous ----------->12.7 ",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
