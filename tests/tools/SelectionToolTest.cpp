// The selection tool and its tracker, driven through the view.

#include "ToolTestSupport.h"

#include "app/CCalquerixApp.h"
#include "elements/CSuperPath.h"
#include "elements/CTemplate.h"
#include "elements/EPicture.h"
#include "elements/ETextLine.h"
#include "fonts/window/DEcritureEnCercle.h"
#include "fonts/window/RecherchePolice.h"
#include "geometry/Matrice.h"
#include "geometry/Rects.h"
#include "platform/gdi/Region.h"
#include "platform/ui/RectTracker.h"
#include "platform/ui/ScriptedResponder.h"
#include "settings/ModelSettings.h"
#include "settings/StaticInit.h"
#include "support/PathBuilders.h"
#include "tools/SSelTracker.h"
#include "tools/SToolSel.h"
#include "tools/ToolList.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class SelectionTool : public ToolFixture {
protected:
    IPoint At(int32_t x, int32_t y) { return ToolFixture::At({x, y}); }
};

TEST_F(SelectionTool, ClickSelectsShiftClickAddsAndEmptySpaceDeselects)
{
    EPath* first = AddRectangle(1000, 1000, 2000, 2000);
    EPath* second = AddRectangle(3000, 1000, 4000, 2000);
    Choose(1);
    Click(At(1000, 1500));
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    Click(At(3000, 1500), MouseFlag::Shift);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    Click(At(6000, 5000));
    EXPECT_FALSE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
}

TEST_F(SelectionTool, RubberBandSelectsWhatLiesInside)
{
    EPath* inside = AddRectangle(1000, 1000, 2000, 2000);
    EPath* outside = AddRectangle(10000, 10000, 12000, 12000);
    Choose(1);
    Drag(At(500, 2500), At(2500, 500));
    EXPECT_TRUE(inside->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_NE(doc.selTracker, nullptr);
}

TEST_F(SelectionTool, CornerHandleKeepsProportionsSideHandleStretchesOneWay)
{
    AddRectangle(1000, 1000, 3000, 2000, true);
    doc.RefreshSelection(&view);
    ASSERT_NE(doc.selTracker, nullptr);
    auto& tracker = dynamic_cast<SSelTracker&>(*doc.selTracker);
    tracker.SetView(&view);
    const plat::Rect start = tracker.rect; // 200 x 100 pixels

    // Top right dragged 60 pixels right and 10 up: the width dominates, the height follows.
    plat::Rect proposed = start;
    proposed.right += 60;
    proposed.top -= 10;
    tracker.AdjustRect(plat::ui::RectTracker::HitTopRight, proposed);
    const double widthRatio = double(proposed.right - proposed.left) / (start.right - start.left);
    const double heightRatio = double(proposed.bottom - proposed.top) / (start.bottom - start.top);
    EXPECT_NEAR(widthRatio, 1.3, 0.02);
    EXPECT_NEAR(heightRatio, widthRatio, 0.02);
    EXPECT_EQ(proposed.bottom, start.bottom);
    EXPECT_EQ(proposed.left, start.left);

    // The right side only changes the width.
    proposed = start;
    proposed.right += 60;
    tracker.AdjustRect(plat::ui::RectTracker::HitRight, proposed);
    EXPECT_EQ(proposed.top, start.top);
    EXPECT_EQ(proposed.bottom, start.bottom);
    EXPECT_EQ(proposed.right, start.right + 60);
}

TEST_F(SelectionTool, ShiftMoveMoreVerticalThanHorizontalKeepsTheSelectionsX)
{
    AddRectangle(1000, 1000, 3000, 2000, true);
    doc.RefreshSelection(&view);
    auto& tracker = dynamic_cast<SSelTracker&>(*doc.selTracker);
    tracker.SetView(&view);
    plat::Rect proposed = tracker.rect;
    const plat::Rect start = tracker.rect;
    proposed.left += 5, proposed.right += 5, proposed.top -= 40, proposed.bottom -= 40;
    ShiftHeld = 1;
    tracker.AdjustRect(plat::ui::RectTracker::HitMiddle, proposed);
    ShiftHeld = 0;
    EXPECT_EQ(proposed.left, start.left);
    EXPECT_EQ(proposed.top, start.top - 40);
}

TEST_F(SelectionTool, LinesShowOnlyTheHandlesAlongThem)
{
    SSelTracker vertical({100, 100, 100, 200}, plat::ui::RectTracker::ResizeOutside);
    EXPECT_EQ(vertical.GetHandleMask(), (1u << 4) | (1u << 6));
    SSelTracker horizontal({100, 100, 200, 100}, plat::ui::RectTracker::ResizeOutside);
    EXPECT_EQ(horizontal.GetHandleMask(), (1u << 5) | (1u << 7));
}

// The arrow keys move the selection by one pixel, fifteen with Ctrl, in document units as the
// view maps a pixel: the document points of client (0, 0) and (step, 0) or (0, step), each
// rounded to the nearest unit with halves up. At 0.6 units a pixel one step is 1 unit, never 0;
// upwards the rows are counted from the client bottom, so a row's length depends on where the
// rows fall.
TEST_F(SelectionTool, ArrowStepIsOnePixelOrFifteenWithCtrlInTheViewsUnits)
{
    EPath* path = AddRectangle(1000, 1000, 3000, 2000, true);
    Choose(1);
    const auto nearest = [](double value) { return static_cast<int32_t>(std::floor(value + 0.5)); };
    struct Case {
        double scale;
        int32_t clientBottom;
        bool control;
        int32_t right, up; // expected, in document units
    };
    const Case cases[] = {
        {0.6, 501, false, 1, 1},     // 300.6 - 300.0: 301 - 300
        {0.6, 501, true, 9, 9},      // 300.6 - 291.6: 301 - 292
        {0.6, 502, false, 1, 0},     // 301.2 - 300.6: 301 - 301, a row that rounds away
        {1.5, 101, false, 2, 2},     // 151.5 - 150.0: halves round up
        {10.0, 101, true, 150, 150}, // an exact scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.clientBottom) +
                     (c.control ? " Ctrl" : ""));
        view.scaleX = view.scaleY = c.scale;
        view.clientBottom = c.clientBottom;
        view.clientHeight = c.clientBottom - 1;
        const int32_t step = c.control ? 15 : 1;
        // The lengths from the mapping's definition, not from the view's conversion.
        const int32_t right = nearest(step * c.scale) - nearest(0.0);
        const int32_t up = nearest(c.clientBottom * c.scale) - nearest((c.clientBottom - step) * c.scale);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(up, c.up);
        SToolSel::ControlKeyDown = c.control ? +[] { return true; } : +[] { return false; };
        const IRect before = path->GetBoundRect(false);
        view.OnKeyDown(ToolKey::Right, 1, 0);
        EXPECT_EQ(path->GetBoundRect(false).left - before.left, right);
        view.OnKeyDown(ToolKey::Up, 1, 0);
        EXPECT_EQ(path->GetBoundRect(false).top - before.top, up) << "up increases y";
        view.OnKeyDown(ToolKey::Left, 1, 0);
        view.OnKeyDown(ToolKey::Down, 1, 0);
        EXPECT_EQ(path->GetBoundRect(false), before);
    }
    SToolSel::ControlKeyDown = +[] { return false; };
}

TEST_F(SelectionTool, DeleteKeyRemovesTheSelectionInOneUndoLevel)
{
    AddRectangle(1000, 1000, 3000, 2000, true);
    Choose(1);
    view.OnKeyDown(ToolKey::Delete, 1, 0);
    EXPECT_TRUE(Live().empty());
    doc.Undo(&view, nullptr);
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(SelectionTool, DoubleClickOnASelectedPathChoosesThePointTool)
{
    AddRectangle(1000, 1000, 3000, 2000, true);
    Choose(1);
    view.OnLButtonDblClk(MouseFlag::LButton, At(5000, 5000));
    EXPECT_EQ(CurrentToolId, PointToolId);
}

} // namespace

namespace {

class TrackerDrag : public ToolFixture {
protected:
    // Presses the selection tool on the tracker's handle and drags it by (dx, dy) pixels.
    void DragHandle(int handle, int32_t dx, int32_t dy, uint32_t modifiers = 0)
    {
        doc.RefreshSelection(&view);
        ASSERT_NE(doc.selTracker, nullptr);
        const plat::Rect square = doc.selTracker->GetHandleRect(handle);
        const IPoint start = handle == plat::ui::RectTracker::HitMiddle
                                 ? IPoint{(doc.selTracker->rect.left + doc.selTracker->rect.right) / 2,
                                          (doc.selTracker->rect.top + doc.selTracker->rect.bottom) / 2}
                                 : IPoint{(square.left + square.right) / 2, (square.top + square.bottom) / 2};
        plat::ui::ScriptedTrackSource source(
            {{plat::ui::TrackEvent::Move, {start.x + dx / 2, start.y + dy / 2}},
             {plat::ui::TrackEvent::Move, {start.x + dx, start.y + dy}},
             {plat::ui::TrackEvent::Release, {start.x + dx, start.y + dy}}});
        view.SetTrackSource(&source);
        view.OnLButtonDown(MouseFlag::LButton | modifiers, start);
        view.SetTrackSource(nullptr);
    }

    // The first element chosen and drawn through this view (the elements draw their outline
    // through the window's view) on a screen blue on its left half; `start` the middle of the
    // selection's box, where the drag is pressed. The active view is given back at the end.
    void ReadyToDragOnAScreen(std::unique_ptr<plat::gdi::DC>& screen, IPoint& start)
    {
        Choose(1);
        activeWas_ = GetActiveView();
        viewMadeActive_ = true;
        SetActiveView(&view);
        screen = plat::gdi::DC::CreateRaster(800, 600);
        screen->FillSolidRect({0, 0, 400, 600}, plat::gdi::MakeColor(40, 90, 200));
        doc.RefreshSelection(&view);
        ASSERT_NE(doc.selTracker, nullptr);
        start = {(doc.selTracker->rect.left + doc.selTracker->rect.right) / 2,
                 (doc.selTracker->rect.top + doc.selTracker->rect.bottom) / 2};
    }
    void TearDown() override
    {
        if (viewMadeActive_)
            SetActiveView(activeWas_);
        ToolFixture::TearDown();
    }

private:
    SView* activeWas_ = nullptr;
    bool viewMadeActive_ = false;
};

TEST_F(TrackerDrag, CornerDragKeepsTheProportionsOfTheSelection)
{
    EPath* path = AddRectangle(1000, 1000, 3000, 2000, true); // 2 : 1
    Choose(1);
    DragHandle(plat::ui::RectTracker::HitTopRight, 100, -10);
    const IRect bounds = path->GetBoundRect(false);
    const double width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    EXPECT_GT(width, 2500);
    EXPECT_NEAR(width / height, 2.0, 0.05);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GE(doc.docUndoLevel, 1);
}

TEST_F(TrackerDrag, CtrlCornerDragKeepsProportionsAndLeavesTheOriginalInPlace)
{
    EPath* path = AddRectangle(1000, 1000, 3000, 2000, true);
    const IRect original = path->GetBoundRect(false);
    Choose(1);
    DragHandle(plat::ui::RectTracker::HitTopRight, 100, -10, MouseFlag::Control);
    const auto live = Live();
    ASSERT_EQ(live.size(), 2u);
    int untouched = 0;
    for (SElem* element : live) {
        const IRect bounds = element->GetBoundRect(false);
        if (bounds == original) {
            ++untouched;
            continue;
        }
        EXPECT_NEAR(double(bounds.right - bounds.left) / (bounds.bottom - bounds.top), 2.0, 0.05);
    }
    EXPECT_EQ(untouched, 1);
}

TEST_F(TrackerDrag, DraggingNearTheWindowEdgeScrollsTheViewOneStepPerMouseMessage)
{
    // The selection's centre starts at client (200, 450) in the 800 by 600 view.
    const struct {
        int32_t dx, dy;
        int expectedScrolls;
    } cases[] = {
        {300, -100, 0}, // well inside
        {595, 0, 1},    // within 10 pixels of the right edge
        {0, -445, 1},   // near the top
        {-195, 145, 2}, // the lower left corner: both directions
    };
    for (const auto& c : cases) {
        doc.ClearSelection(&view);
        doc.elements.clear();
        AddRectangle(1000, 1000, 3000, 2000, true);
        Choose(1);
        view.dragScrollCount = 0;
        DragHandle(plat::ui::RectTracker::HitMiddle, c.dx, c.dy);
        EXPECT_EQ(view.dragScrollCount, c.expectedScrolls) << c.dx << ", " << c.dy;
    }
}

TEST_F(TrackerDrag, MiddleDragMovesTheSelection)
{
    EPath* path = AddRectangle(1000, 1000, 3000, 2000, true);
    Choose(1);
    DragHandle(plat::ui::RectTracker::HitMiddle, 30, -20);
    const IRect bounds = path->GetBoundRect(false);
    EXPECT_EQ(bounds.right - bounds.left, 2000);
    EXPECT_NEAR(bounds.left, 1300, 10);
    EXPECT_NEAR(bounds.top, 1200, 10);
}

// The mouse's events of a drag with the window's feedback on a raster: at each event it notes
// how many pixels the outline changes and what the outline's drawings keep.
class WatchedTrackSource : public plat::ui::ScriptedTrackSource {
public:
    WatchedTrackSource(std::vector<plat::ui::TrackEvent> events, plat::gdi::DC* screen)
        : ScriptedTrackSource(std::move(events), screen), screen_(screen), background_(Pixels())
    {
    }
    plat::ui::TrackEvent NextEvent() override
    {
        const std::vector<plat::gdi::Color> now = Pixels();
        if (atEvent)
            atEvent(shown.size(), now);
        int changed = 0;
        for (std::size_t i = 0; i < now.size(); ++i)
            changed += now[i] != background_[i];
        shown.push_back(changed);
        kept.push_back(SDoc::SelectionPreviewBytes());
        std::size_t outlines = 0;
        for (const EPath* path : paths)
            outlines += path->m_polyDrawPoints.capacity() + path->m_polyDrawTypes.capacity();
        prepared.push_back(outlines);
        return ScriptedTrackSource::NextEvent();
    }
    std::vector<plat::gdi::Color> Pixels() const
    {
        std::vector<plat::gdi::Color> pixels;
        for (int y = 0; y < 600; y += 1)
            for (int x = 0; x < 800; x += 1)
                pixels.push_back(screen_->GetPixel(x, y));
        return pixels;
    }
    std::vector<int> shown;
    std::vector<std::size_t> kept;
    // Called with each event's number and the screen then.
    std::function<void(std::size_t, const std::vector<plat::gdi::Color>&)> atEvent;
    // The paths watched, and what their prepared outlines hold at each event.
    std::vector<const EPath*> paths;
    std::vector<std::size_t> prepared;

    const std::vector<plat::gdi::Color>& background() const { return background_; }

private:
    plat::gdi::DC* screen_;
    std::vector<plat::gdi::Color> background_;
};

TEST_F(TrackerDrag, TheOutlineFollowsEachMoveAndTheDragLeavesNothingOnTheScreenNorKept)
{
    // Letters over each other, more points than one figure list holds.
    std::vector<EPath*> paths;
    for (int i = 0; i < 1400; ++i) {
        PointList ring;
        for (int k = 0; k < 50; ++k) {
            const double a = 2 * 3.141592653589793 * k / 49;
            ring.push_back({3000 + (i % 40) * 70 + static_cast<int32_t>(300 * std::cos(a)),
                            2000 + (i / 40) * 90 + static_cast<int32_t>(250 * std::sin(a * 2))});
        }
        ring.back() = ring.front();
        paths.push_back(AddPath(MakePolyline(ring, true), true));
    }
    // Among them, paths whose outline is prepared at the drag's start: one with an arc, one of
    // so many segments that it shows its box.
    paths.push_back(AddPath(MakeSegmentPath({3500, 2500},
                                            {{PathBezier, {{4000, 3500}, {4500, 2000}, {5000, 3000}}},
                                             {PathLineTo, {{5000, 4500}}},
                                             {PathArc, {{4500, 4500}, {1, 0}, {4000, 4500}}}}),
                            true));
    PointList zigzag;
    for (int k = 0; k < 600; ++k)
        zigzag.push_back({3200 + k * 4, 2600 + (k % 2) * 300});
    paths.push_back(AddPath(MakePolyline(zigzag), true));
    std::unique_ptr<plat::gdi::DC> screen;
    IPoint start;
    ASSERT_NO_FATAL_FAILURE(ReadyToDragOnAScreen(screen, start));
    std::vector<plat::ui::TrackEvent> events;
    for (int i = 1; i <= 6; ++i)
        events.push_back({plat::ui::TrackEvent::Move, {start.x + 7 * i, start.y - 3 * i}});
    events.push_back({plat::ui::TrackEvent::Release, {start.x + 42, start.y - 18}});
    WatchedTrackSource source(events, screen.get());
    source.paths.assign(paths.begin(), paths.end());
    const IRect before = paths.front()->GetBoundRect(false);
    view.SetTrackSource(&source);
    view.OnLButtonDown(MouseFlag::LButton, start);
    view.SetTrackSource(nullptr);

    ASSERT_EQ(source.shown.size(), events.size());
    // The press prepares the outlines before the first move comes, which then only draws.
    EXPECT_GT(source.prepared[0], 0u);
    EXPECT_EQ(source.shown[0], 0);
    // From the second move on the outline shows where the step before put it, kept meanwhile.
    for (std::size_t i = 2; i < events.size(); ++i) {
        EXPECT_GT(source.shown[i], 0) << i;
        EXPECT_GT(source.kept[i], 0u) << i;
        EXPECT_GT(source.prepared[i], 0u) << i;
    }
    auto untouched = plat::gdi::DC::CreateRaster(800, 600);
    untouched->FillSolidRect({0, 0, 400, 600}, plat::gdi::MakeColor(40, 90, 200));
    EXPECT_TRUE(source.Pixels() == WatchedTrackSource({}, untouched.get()).Pixels()) << "the outline is erased";
    EXPECT_EQ(SDoc::SelectionPreviewBytes(), 0u) << "the drag's end gives back what its drawings kept";
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(paths[i]->m_polyDrawPoints.capacity() + paths[i]->m_polyDrawTypes.capacity(), 0u)
            << "path " << i << " keeps an outline prepared for the drag";
    const IRect after = paths.front()->GetBoundRect(false);
    EXPECT_NEAR(after.left - before.left, 420, 10);
    EXPECT_NEAR(after.top - before.top, 180, 10);
}

// The outline a drag shows with the selection moved by `move` document units, drawn without the
// drag's drawing: each plain path's own figure (moves, lines, cubics) turned point by point
// through the view's conversion and drawn by itself, on a raster clipped to two rectangles
// (the general road of inverted lines), every other element drawing its own preview.
std::vector<plat::gdi::Color> OutlineDrawnAlone(SDoc& doc, SView& view, IPoint move)
{
    auto screen = plat::gdi::DC::CreateRaster(800, 600);
    screen->FillSolidRect({0, 0, 400, 600}, plat::gdi::MakeColor(40, 90, 200));
    plat::gdi::Region clip;
    clip.Combine(plat::gdi::Region::FromRect(0, 0, 800, 600), plat::gdi::Region::FromRect(799, 599, 800, 600),
                 plat::gdi::rgn::Diff);
    screen->SelectClipRgn(&clip);
    screen->SetROP2(plat::gdi::rop::NotXorPen);
    Matrice tracker;
    tracker.SetTranslation(move.x, move.y);
    for (const auto& item : doc.elements) {
        SElem& element = *item;
        if (element.m_deleted || !element.IsSelected())
            continue;
        if (typeid(element) != typeid(EPath)) {
            element.DrawTrackerPreview(screen.get(), tracker, 0, 0, 0, 0);
            continue;
        }
        const auto& path = static_cast<const EPath&>(element);
        std::vector<plat::Point> points;
        std::vector<uint8_t> types;
        std::size_t next = 0;
        auto point = [&] {
            const IPoint p = path.m_points.at(next++);
            return view.DocToClient({p.x + move.x, p.y + move.y});
        };
        for (int32_t kind : path.m_kinds) {
            if (kind == PathBezier) {
                for (int i = 0; i < 3; ++i) {
                    points.push_back(point());
                    types.push_back(plat::gdi::pt::BezierTo);
                }
                continue;
            }
            points.push_back(point());
            types.push_back(kind == PathMoveTo ? plat::gdi::pt::MoveTo : plat::gdi::pt::LineTo);
        }
        screen->PolyDraw(points, types);
    }
    std::vector<plat::gdi::Color> pixels;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            pixels.push_back(screen->GetPixel(x, y));
    return pixels;
}

// A ring of 50 nodes whose every coordinate lies on a half pixel (ten units a pixel): each
// rounding of its points is a tie.
std::unique_ptr<EPath> HalfPixelRing(IPoint centre, int seed)
{
    PointList ring;
    for (int k = 0; k < 50; ++k) {
        const double a = 2 * 3.141592653589793 * k / 49;
        const double r = 120.0 + 30.0 * std::sin(a * (3 + seed % 4));
        ring.push_back({centre.x + 10 * static_cast<int32_t>(std::lround(r * std::cos(a) / 10)) + 5,
                        centre.y + 10 * static_cast<int32_t>(std::lround(r * std::sin(a) / 10)) + 5});
    }
    ring.back() = ring.front();
    return MakePolyline(ring, true);
}

TEST_F(TrackerDrag, EachFrameShowsEachElementsOwnOutlineAtTheStepBefore)
{
    if (TheApp().installedFonts.empty())
        TheApp().EnumerateFonts(1);
    struct Page {
        std::string name;
        int rows;
        bool others;
    };
    // Plain paths only (their outline kept as inverted pixels), and plain paths among a cubic
    // path, a text line and a group (drawn in order around them). The outlines lie apart.
    for (const Page& page : {Page{"plain paths", 12, false}, Page{"with a curve, a text and a group", 5, true}}) {
        SCOPED_TRACE(page.name);
        for (const auto& item : doc.elements)
            item->m_deleted = true;
        for (int i = 0; i < 18 * page.rows; ++i)
            AddPath(HalfPixelRing({300 + (i % 18) * 400, 300 + (i / 18) * 400}, i), true);
        if (page.others) {
            AddPath(MakeSegmentPath({400, 2600}, {{PathBezier, {{1400, 4600}, {2100, 2300}, {3100, 3900}}},
                                                  {PathLineTo, {{3100, 2600}}},
                                                  {PathBezier, {{2400, 2900}, {1200, 2405}, {400, 2600}}}}),
                    true);
            plat::gdi::FontRecord font{};
            font.weight = 400;
            std::strcpy(font.faceName, "Liberation Sans");
            auto text = std::make_unique<ETextLine>();
            text->SetText("Ob", 0.15, 3600, 2600, nullptr, &view, "Liberation Sans", 1, font, 0);
            text->Recalc(0);
            text->Select(true);
            doc.AddElementNoUndo(std::move(text));
            auto group = std::make_unique<EPicture>(EPicture::EvenOdd);
            for (int k = 0; k < 2; ++k) {
                auto ring = HalfPixelRing({6000 + k * 500, 3200 + k * 300}, k);
                ring->Recalc(0);
                group->AddChildCopy(*ring, &view);
            }
            group->Recalc(0);
            group->Select(true);
            doc.AddElementNoUndo(std::move(group));
        }
        doc.RecomputeSelectionKinds(doc.elements);
        std::unique_ptr<plat::gdi::DC> screen;
        IPoint start;
        ASSERT_NO_FATAL_FAILURE(ReadyToDragOnAScreen(screen, start));
        std::vector<plat::ui::TrackEvent> events;
        std::vector<IPoint> moves{{0, 0}};
        for (int i = 1; i <= 5; ++i) {
            const IPoint to{start.x + 7 * i, start.y - 3 * i};
            events.push_back({plat::ui::TrackEvent::Move, to});
            const IPoint a = view.ClientToDoc(start), b = view.ClientToDoc(to);
            moves.push_back({b.x - a.x, b.y - a.y});
        }
        events.push_back({plat::ui::TrackEvent::Release, events.back().point});
        WatchedTrackSource source(events, screen.get());
        // The press shows nothing yet; from the first move on, each frame shows the selection
        // where the step before put it, drawn while the drag holds what it prepared.
        std::vector<int> differing, drawn;
        source.atEvent = [&](std::size_t i, const std::vector<plat::gdi::Color>& now) {
            if (i == 0 || i + 1 > moves.size())
                return;
            const std::vector<plat::gdi::Color> expected = OutlineDrawnAlone(doc, view, moves[i - 1]);
            int wrong = 0, changed = 0;
            // The last pixel lies outside the expectation's clip.
            for (std::size_t k = 0; k + 1 < expected.size(); ++k) {
                wrong += now[k] != expected[k];
                changed += now[k] != source.background()[k];
            }
            differing.push_back(wrong);
            drawn.push_back(changed);
        };
        view.SetTrackSource(&source);
        view.OnLButtonDown(MouseFlag::LButton, start);
        view.SetTrackSource(nullptr);
        ASSERT_EQ(differing.size(), events.size() - 1);
        for (std::size_t i = 0; i < differing.size(); ++i) {
            EXPECT_EQ(differing[i], 0) << "frame " << i + 1;
            EXPECT_GT(drawn[i], 1000) << "frame " << i + 1;
        }
    }
}

} // namespace

namespace {

class SelectionToolNeighbours : public ToolFixture {
protected:
    // Presses the selection tool in the middle of the tracker and drags it to the client point.
    void MoveSelectionTo(IPoint target)
    {
        doc.RefreshSelection(&view);
        ASSERT_NE(doc.selTracker, nullptr);
        const IPoint start{(doc.selTracker->rect.left + doc.selTracker->rect.right) / 2,
                           (doc.selTracker->rect.top + doc.selTracker->rect.bottom) / 2};
        plat::ui::ScriptedTrackSource source(
            {{plat::ui::TrackEvent::Move, target}, {plat::ui::TrackEvent::Release, target}});
        view.SetTrackSource(&source);
        view.OnLButtonDown(MouseFlag::LButton, start);
        view.SetTrackSource(nullptr);
    }
    // A drawing placeholder over the square from 0 to 0.5 inch.
    CTemplate* AddPlaceholder(bool filled, int32_t lock)
    {
        auto owned = std::make_unique<CTemplate>(0.0, 0.0, 0.5, 0.5);
        owned->m_type = CTemplate::Drawing;
        owned->m_lock = lock;
        if (filled)
            owned->m_content = std::make_unique<EPath>(1000, 1000, 2000, 2000, 1);
        CTemplate* placeholder = owned.get();
        doc.AddElementNoUndo(std::move(owned));
        return placeholder;
    }
    // A selected group of one square, away from the placeholder.
    EPicture* AddSelectedGroup()
    {
        auto group = std::make_unique<EPicture>(EPicture::EvenOdd);
        EPath square(10000, 10000, 12000, 12000, 1);
        square.Recalc(0);
        group->AddChildCopy(square, &view);
        group->Recalc(0);
        group->Select(true);
        EPicture* raw = group.get();
        doc.AddElementNoUndo(std::move(group));
        doc.AddSelectionKind(raw);
        return raw;
    }

    plat::ui::ScriptedResponder responder;
};

// Counts the repaints the selection tool asks of the font finder.
struct CountingFontFinder : RecherchePolice {
    void InvalidateDisplay() override { ++repaints; }
    int repaints = 0;
};

TEST_F(SelectionToolNeighbours, EveryPressRepaintsAnOpenFontFinder)
{
    AddRectangle(1000, 1000, 3000, 3000);
    CountingFontFinder finder;
    FontFinderWindow = &finder;
    Choose(1);
    Click(At({2000, 1000})); // on the unselected rectangle: before selecting and at the end
    EXPECT_EQ(finder.repaints, 2);
    Click(At({6000, 5000})); // empty space
    EXPECT_EQ(finder.repaints, 3);
    FontFinderWindow = nullptr;
}

TEST_F(SelectionToolNeighbours, MovingAGroupOntoAnEmptyPlaceholderFillsItAndUndoTakesItBackOut)
{
    CTemplate* placeholder = AddPlaceholder(false, 0);
    EPicture* group = AddSelectedGroup();
    Choose(1);
    MoveSelectionTo(At({2500, 2500}));

    ASSERT_TRUE(placeholder->HasContent());
    EXPECT_TRUE(group->m_deleted);
    EXPECT_TRUE(responder.Texts().empty());
    EXPECT_EQ(doc.docUndoLevel, 2);

    doc.Undo(&view, nullptr);
    const auto live = Live();
    ASSERT_EQ(live.size(), 2u);
    for (SElem* element : live)
        if (auto* restored = dynamic_cast<CTemplate*>(element))
            EXPECT_FALSE(restored->HasContent());
        else
            EXPECT_LT(element->GetBoundRect(false).left, 5000); // where the move left it
}

TEST_F(SelectionToolNeighbours, AFilledPlaceholderAsksFirstAndALockedOneIsLeftAlone)
{
    const struct {
        int32_t lock;
        int32_t scrollLock;
        plat::ui::Answer answer;
        std::size_t questions;
        bool dropped;
    } cases[] = {
        {0, 0, plat::ui::Answer::No, 1, false},
        {0, 0, plat::ui::Answer::Yes, 1, true},
        {1, 0, plat::ui::Answer::Yes, 0, false},
        {1, 1, plat::ui::Answer::Yes, 1, true}, // Scroll Lock opens locked placeholders
    };
    for (const auto& c : cases) {
        doc.ClearSelection(&view);
        doc.elements.clear();
        responder.Clear();
        responder.Script({c.answer});
        EditSettings().TemplateEditMode = c.scrollLock;
        AddPlaceholder(true, c.lock);
        EPicture* group = AddSelectedGroup();
        Choose(1);
        MoveSelectionTo(At({2500, 2500}));
        EditSettings().TemplateEditMode = 0;
        EXPECT_EQ(responder.Texts().size(), c.questions) << c.lock << c.scrollLock;
        EXPECT_EQ(group->m_deleted != 0, c.dropped) << c.lock << c.scrollLock;
    }
}

TEST_F(SelectionToolNeighbours, AmongManyPlaceholdersTheDragFillsTheOneItIsDroppedOn)
{
    // Forty drawing placeholders of half an inch, one inch apart; the group goes on the 25th.
    std::vector<CTemplate*> placeholders;
    for (int i = 0; i < 40; ++i) {
        const double x = 1.0 * (i % 10), y = 1.0 * (i / 10);
        auto owned = std::make_unique<CTemplate>(x, y, x + 0.5, y + 0.5);
        owned->m_type = CTemplate::Drawing;
        placeholders.push_back(owned.get());
        doc.AddElementNoUndo(std::move(owned));
    }
    EPicture* group = AddSelectedGroup();
    Choose(1);
    MoveSelectionTo(At({4 * 10000 + 2500, 2 * 10000 + 2500}));
    EXPECT_TRUE(group->m_deleted);
    for (std::size_t i = 0; i < placeholders.size(); ++i)
        EXPECT_EQ(placeholders[i]->HasContent(), i == 24) << i;
}

// Pages of placeholders (drawing and text, empty or filled, locked, deleted) mixed with
// selected groups, text-less paths and other placeholders, a drop answering the questions from
// a script: the placeholder filled, the element taken and the questions asked are those of
// looking through every element for every selected one. Past 16 placeholders the drop
// searches them through their bounds.
TEST_F(SelectionToolNeighbours, DropThroughTheListOfPlaceholdersAgreesWithLookingThroughEveryElement)
{
    std::mt19937 random(97);
    SToolSel tool(1);
    const int32_t editModeWas = CurrentSettings().TemplateEditMode;
    for (int page = 0; page < 200; ++page) {
        SCOPED_TRACE(page);
        doc.ClearSelection(&view);
        doc.elements.clear();
        responder.Clear();
        const int32_t editMode = random() % 3 == 0 ? 1 : 0;
        EditSettings().TemplateEditMode = editMode;
        const int count = 1 + static_cast<int>(random() % (page < 100 ? 12 : 80));
        for (int i = 0; i < count; ++i) {
            const double x = static_cast<double>(random() % 6) * 0.3;
            const double y = static_cast<double>(random() % 6) * 0.3;
            if (random() % 2 == 0) {
                auto owned = std::make_unique<CTemplate>(x, y, x + 0.5, y + 0.5);
                owned->m_type = random() % 3 == 0 ? CTemplate::Text : CTemplate::Drawing;
                owned->m_lock = random() % 4 == 0 ? 1 : 0;
                if (random() % 3 == 0)
                    owned->m_content = std::make_unique<EPath>(1000, 1000, 2000, 2000, 1);
                owned->m_deleted = random() % 8 == 0 ? 1 : 0;
                doc.AddElementNoUndo(std::move(owned));
                continue;
            }
            const auto left = static_cast<int32_t>(x * 10000.0) + 2000;
            const auto bottom = static_cast<int32_t>(y * 10000.0) + 2000;
            std::unique_ptr<SElem> element;
            if (random() % 4 == 0) {
                element = std::make_unique<EPath>(left, bottom, left + 2000, bottom + 2000, 1);
            } else {
                auto group = std::make_unique<EPicture>(EPicture::EvenOdd);
                EPath square(left, bottom, left + 2000, bottom + 2000, 1);
                square.Recalc(0);
                group->AddChildCopy(square, &view);
                element = std::move(group);
            }
            element->Recalc(0);
            element->Select(random() % 3 != 0);
            SElem* raw = element.get();
            doc.AddElementNoUndo(std::move(element));
            if (raw->IsSelected())
                doc.AddSelectionKind(raw);
        }
        std::vector<plat::ui::Answer> answers;
        for (int k = 0; k < 40; ++k)
            answers.push_back(random() % 2 == 0 ? plat::ui::Answer::Yes : plat::ui::Answer::No);

        // Looking through every element for every selected one, the last placeholder first.
        std::vector<SElem*> order;
        for (auto& owned : doc.elements)
            order.push_back(owned.get());
        std::size_t asked = 0;
        SElem* taken = nullptr;
        CTemplate* filled = nullptr;
        for (SElem* element : order) {
            if (taken)
                break;
            if (element->m_deleted || !element->IsSelected() || element->IsTemplate())
                continue;
            const int32_t type = CTemplate::TypeFilledBy(*element);
            const IRect bounds = element->GetBoundRect(false);
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                auto* placeholder = dynamic_cast<CTemplate*>(*it);
                if (!placeholder || placeholder->m_deleted || placeholder->m_type != type || type < 0)
                    continue;
                if (placeholder->HasContent() && placeholder->m_lock && editMode == 0)
                    continue;
                if (!RectsOverlap(bounds, placeholder->GetBoundRect(false)))
                    continue;
                if (placeholder->HasContent() &&
                    (asked < answers.size() ? answers[asked++] : (++asked, plat::ui::Answer::No)) !=
                        plat::ui::Answer::Yes)
                    continue;
                taken = element;
                filled = placeholder;
                break;
            }
        }
        std::vector<std::size_t> undoBefore;
        for (SElem* element : order)
            undoBefore.push_back(element->m_undoList.size());

        responder.Script(answers);
        tool.DropOnTemplates(&view);
        EditSettings().TemplateEditMode = editModeWas;

        EXPECT_EQ(responder.Texts().size(), asked);
        for (std::size_t k = 0; k < order.size(); ++k) {
            SElem* element = order[k];
            const bool changed = element->m_undoList.size() != undoBefore[k];
            EXPECT_EQ(changed, element == taken || element == filled) << k;
            if (!element->IsTemplate() && element->IsSelected()) {
                EXPECT_EQ(element->m_deleted != 0, element == taken) << k;
            }
        }
    }
}

TEST_F(SelectionToolNeighbours, PickingATextOnPathCompositeShowsItsLayoutInTheTextOnPathWindow)
{
    auto composite = std::make_unique<CSuperPath>();
    composite->m_path = std::make_unique<EPath>(1000, 1000, 3000, 3000, 1);
    composite->m_path->Recalc(1);
    composite->m_straightText = std::make_unique<ETextLine>();
    ETextLine& line = *composite->m_straightText;
    line.m_flagB = 1;
    line.m_optionM = 0;
    line.m_optionN = 1;
    line.m_valueA = 2500.0;
    line.m_valueB = 5000.0;
    composite->m_shownText = std::make_unique<ETextLine>();
    composite->m_shownText->CopyFrom(line);
    composite->Recalc(1);
    doc.AddElementNoUndo(std::move(composite));
    AddRectangle(5000, 1000, 6000, 2000);
    TextOnCircleWindow.reset();

    Choose(1);
    Click(At({2000, 1000}));
    ASSERT_TRUE(TextOnCircleWindow);
    EXPECT_TRUE(TextOnCircleWindow->IsShown());
    EXPECT_EQ(TextOnCircleWindow->placement, 1);
    EXPECT_EQ(TextOnCircleWindow->direction, 0);
    EXPECT_EQ(TextOnCircleWindow->inside, 1);
    EXPECT_DOUBLE_EQ(TextOnCircleWindow->shift, 0.25);
    EXPECT_DOUBLE_EQ(TextOnCircleWindow->distance, 0.5);

    Click(At({5000, 1500}));
    EXPECT_FALSE(TextOnCircleWindow->IsShown());
    TextOnCircleWindow.reset();
}

TEST_F(SelectionToolNeighbours, DoubleClickOnAPlaceholderIsTakenByItAndALockedOneLeavesTheSelection)
{
    CTemplate* placeholder = AddPlaceholder(true, 1);
    placeholder->Select(true);
    doc.AddSelectionKind(placeholder);
    Choose(1);
    view.OnLButtonDblClk(MouseFlag::LButton, At({2500, 2500}));
    EXPECT_FALSE(placeholder->IsSelected());
    EXPECT_EQ(CurrentToolId, SelectionToolId);
}

} // namespace
